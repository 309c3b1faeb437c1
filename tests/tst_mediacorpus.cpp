// Every file of the media corpus (photos and clips as cameras, phones and
// other programs write them, and special files) taken the ways it reaches a
// project: imported or split into frames, shown by the RAM preview and
// rendered. Each picture is compared with the one ImageMagick or FFmpeg's
// command-line tool shows, turned upright as they turn it.
#include "base/globals.h"
#include "base/nl.h"

#include "jobfixture.h"
#include "mediacorpus.h"
#include "testclip.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>

extern "C" {
#include <libavutil/log.h>
}

namespace {
enum class Kind {
    // Imported as a frame; `frames` is unused.
    Photo,
    // Split from its picture `first` on into `frames` frames, each carrying
    // its index (tests/testclip.h).
    IndexedClip,
    // Split from the start into `frames` frames, compared picture by picture.
    Clip,
    // Imported, then split: refused with `message`, after which the program goes on.
    SpecialFile,
};

// A re-encoded JPEG of the highest quality or a lossless PNG; a picture
// decoded from a video and stored as JPEG, which subsamples its colours once
// more (sharp colour edges lose most); a reduced decode.
constexpr double samePicture = 1.5;
constexpr double storedSharpColours = 6.0;
constexpr double reduced = 6.0;
} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_MediaCorpus : public QObject, public JobFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyFileReachesTheProjectAsOtherProgramsShowIt_data();
    void everyFileReachesTheProjectAsOtherProgramsShowIt();

private:
    QString file(const QString &name) const { return m_corpus.filePath(name); }
    // Splits `frames` pictures from `startMs` on at `fps`, as the player hands a video over.
    bool split(const QString &path, double fps, qint64 startMs, int frames);
    void checkPhoto(const QString &path, const QString &plain);
    void checkClip(const QString &path, double fps, int first, int frames, bool indexed);
    void checkSpecialFile(const QString &path, const QString &message);

    QTemporaryDir m_corpus;
};

void tst_MediaCorpus::initTestCase()
{
    const QStringList missing = mediacorpus::missingTools({ "convert", "ffmpeg", "mkfifo" });
    if (!missing.isEmpty())
        QSKIP(qPrintable("missing: " + missing.join(' ')));
    av_log_set_level(AV_LOG_QUIET);
    createSharedNotifyers();
    RamPreviewWorker::registerTypes();
    QVERIFY(m_corpus.isValid());
    const QString failure = mediacorpus::make(m_corpus.path(), { "photos", "clips" });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void tst_MediaCorpus::cleanupTestCase()
{
    mediacorpus::removeLatin1Photo(m_corpus.path());
}

void tst_MediaCorpus::init()
{
    setUpJobs(this);
    m_frames->setLoaded(true);
    QVERIFY(QDir().mkpath(capDir() + "tmb"));
}

void tst_MediaCorpus::cleanup()
{
    tearDownJobs();
}

void tst_MediaCorpus::everyFileReachesTheProjectAsOtherProgramsShowIt_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("message");
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("JPEG orientation %d", n)
            << Kind::Photo << QStringLiteral("photos/orient%1.jpg").arg(n) << 0.0 << 0 << 0 << QString();
    QTest::newRow("61 MP JPEG") << Kind::Photo << "photos/big.jpg" << 0.0 << 0 << 0 << QString();
    QTest::newRow("lossless WebP") << Kind::Photo << "photos/lossless.webp" << 0.0 << 0 << 0 << QString();
    QTest::newRow("GIF") << Kind::Photo << "photos/anim.gif" << 0.0 << 0 << 0 << QString();
    // Stands for "caf\xe9.jpg", a copy of orient1.jpg under a name that is not UTF-8.
    QTest::newRow("Latin-1 name") << Kind::Photo << "latin1" << 0.0 << 0 << 0 << QString();

    // Across a key frame (every 12th picture) at every rate.
    for (const auto &[rate, fps] :
        QList<std::pair<QString, double>> { { "24000_1001", 24000.0 / 1001 }, { "24", 24.0 }, { "25", 25.0 },
            { "30000_1001", 30000.0 / 1001 }, { "30", 30.0 }, { "50", 50.0 }, { "60000_1001", 60000.0 / 1001 } })
        QTest::addRow("H.264/MP4 at %s fps", qPrintable(rate))
            << Kind::IndexedClip << QStringLiteral("clips/rate-%1.mp4").arg(rate) << fps << 5 << 15 << QString();
    QTest::newRow("MPEG-2 program stream") << Kind::IndexedClip << "clips/mpeg2.mpeg" << 25.0 << 5 << 15 << QString();
    QTest::newRow("H.264 in MPEG-TS") << Kind::IndexedClip << "clips/h264.ts" << 25.0 << 5 << 15 << QString();
    QTest::newRow("VP9 in WebM") << Kind::IndexedClip << "clips/vp9.webm" << 25.0 << 5 << 15 << QString();
    QTest::newRow("MJPEG in AVI") << Kind::IndexedClip << "clips/mjpeg.avi" << 25.0 << 5 << 15 << QString();
    QTest::newRow("phone MP4, -90 degrees") << Kind::Clip << "clips/phone.mp4" << 25.0 << 0 << 5 << QString();
    QTest::newRow("MOV, 270 degrees") << Kind::Clip << "clips/turned.mov" << 25.0 << 0 << 5 << QString();

    QTest::newRow("FIFO") << Kind::SpecialFile << "photos/fifo.jpg" << 25.0 << 0 << 5
                          << "Image '%1' does not exists, is not a file or is not readable\n"
                             "Cannot access video file: %1";
}

void tst_MediaCorpus::everyFileReachesTheProjectAsOtherProgramsShowIt()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(double, fps);
    QFETCH(int, first);
    QFETCH(int, frames);
    QFETCH(QString, message);
    switch (kind) {
    case Kind::Photo:
        if (name == QLatin1String("latin1"))
            checkPhoto(Nl::decodeFileName(QFile::encodeName(m_corpus.path()) + QByteArray("/photos/caf\xe9.jpg")),
                file("photos/orient1.jpg"));
        else
            checkPhoto(file(name), file(name));
        break;
    case Kind::IndexedClip:
    case Kind::Clip:
        checkClip(file(name), fps, first, frames, kind == Kind::IndexedClip);
        break;
    case Kind::SpecialFile:
        checkSpecialFile(file(name), message);
        break;
    }
}

bool tst_MediaCorpus::split(const QString &path, double fps, qint64 startMs, int frames)
{
    m_frames->setTimelineFps(fps);
    m_global->setPlayerSource(QUrl::fromLocalFile(path).toString());
    m_global->setImportVideoStart(startMs);
    m_global->_setImportVideoFramesAmount(frames);
    m_global->setVideoImportTarget(Nl::CapturedImages);
    return runAndWait(Nl::SplitVideo);
}

// `plain` is the same picture under a name ImageMagick can be given.
void tst_MediaCorpus::checkPhoto(const QString &path, const QString &plain)
{
    // A GIF's first picture is the frame; a large photo is compared as shown.
    const QString source = plain.endsWith(".gif") ? plain + "[0]" : plain;
    QImageReader header(plain);
    const bool large = header.size().width() > 2000;
    const QSize shown = large ? header.size() / 19.8 : QSize();
    const QImage expected = mediacorpus::imageMagickPicture(source, shown);
    QVERIFY(!expected.isNull());
    const double bound = large ? reduced : samePicture;

    QVERIFY(runAndWait(Nl::GenThumbnails, { path }, Nl::CapturedImages));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QCOMPARE(m_frames->framesCount(), 1);
    const QString stored = m_frames->frames().at(0).capFull;
    if (!large) {
        // Upright in its pixels, for the readers that ignore orientation tags.
        QImageReader storedReader(capDir() + stored);
        storedReader.setAutoTransform(false);
        const double difference = mediacorpus::meanDifference(storedReader.read(), expected);
        QVERIFY2(difference >= 0 && difference < bound, qPrintable(QStringLiteral("import: %1").arg(difference)));
    }
    double difference = mediacorpus::meanDifference(ramPreview(stored, expected.size()), expected);
    QVERIFY2(difference >= 0 && difference < bound, qPrintable(QStringLiteral("RAM preview: %1").arg(difference)));
    difference = mediacorpus::meanDifference(
        rendered(0, expected.size(), large ? Nl::ExportPolicyFitByWidth : Nl::ExportPolicyCropped), expected);
    QVERIFY2(difference >= 0 && difference < bound,
        qPrintable(QStringLiteral("render: %1 %2").arg(difference).arg(m_messages.join('\n'))));
}

void tst_MediaCorpus::checkClip(const QString &path, double fps, int first, int frames, bool indexed)
{
    // The start as the player's position shows it: whole milliseconds.
    QVERIFY(split(path, fps, qint64(std::llround(first * 1000.0 / fps)), frames));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QCOMPARE(m_frames->framesCount(), frames);
    QList<int> shown;
    QList<int> expected;
    for (int i = 0; i < frames; ++i) {
        const QImage stored(capDir() + m_frames->frames().at(i).capFull);
        if (indexed) {
            shown << testclip::indexOf(stored);
            expected << first + i;
            continue;
        }
        const double difference = mediacorpus::meanDifference(stored, mediacorpus::ffmpegPicture(path, first + i));
        QVERIFY2(difference >= 0 && difference < storedSharpColours,
            qPrintable(QStringLiteral("split frame %1: %2").arg(i).arg(difference)));
    }
    QCOMPARE(shown, expected);

    const QImage tool = mediacorpus::ffmpegPicture(path, first);
    QVERIFY(!tool.isNull());
    double difference = mediacorpus::meanDifference(ramPreview(m_frames->frames().at(0).capFull, tool.size()), tool);
    QVERIFY2(difference >= 0 && difference < storedSharpColours,
        qPrintable(QStringLiteral("RAM preview: %1").arg(difference)));
    difference = mediacorpus::meanDifference(rendered(0, tool.size()), tool);
    QVERIFY2(difference >= 0 && difference < storedSharpColours,
        qPrintable(QStringLiteral("render: %1 %2").arg(difference).arg(m_messages.join('\n'))));
}

void tst_MediaCorpus::checkSpecialFile(const QString &path, const QString &message)
{
    const QStringList expected = message.arg(path).split('\n');
    const QString photo = file("photos/orient1.jpg");
    QVERIFY(runAndWait(Nl::GenThumbnails, { path, photo }, Nl::CapturedImages));
    QCOMPARE(m_messages, expected.mid(0, 1));
    // The picture after it was imported.
    QCOMPARE(m_frames->framesCount(), 1);
    m_messages.clear();
    QVERIFY(split(path, 25.0, 0, 5));
    QCOMPARE(m_messages, expected.mid(1));
    QCOMPARE(m_frames->framesCount(), 1);

    // As a project frame, the RAM preview gives no picture and goes on.
    QVERIFY(QFile::link(path, capDir() + "special.jpg"));
    QVERIFY(ramPreview("special.jpg", QSize(96, 96)).isNull());
    QVERIFY(!ramPreview(m_frames->frames().at(0).capFull, QSize(96, 96)).isNull());
    // So do the jobs after it.
    m_messages.clear();
    QVERIFY(split(file("clips/rate-25.mp4"), 25.0, 0, 3));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    // From the current frame on, which they replace.
    QCOMPARE(m_frames->framesCount(), 3);
}

QTEST_MAIN(tst_MediaCorpus)
#include "tst_mediacorpus.moc"
