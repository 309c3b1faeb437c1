// Photos as cameras, phones and other programs write them, imported as
// frames: stored upright and without loss, and shown that way by every reader
// of the project's pictures (thumbnail, RAM preview, render); special files,
// oversized headers and unusable folders are reported.
#include "base/globals.h"
#include "base/nl.h"
#include "base/picturefile.h"
#include "jobs/jobrunner.h"
#include "preview/rampreviewworker.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include "jobfixture.h"
#include "mediacorpus.h"
#include "mediareadback.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_PhotoImport : public QObject, public JobFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void importedPhotosAreStoredAndShownUpright_data();
    void importedPhotosAreStoredAndShownUpright();
    void a61MegapixelPhotoImportsShowsAndRenders();
    void specialFilesAreReportedAndNeverBlockTheJob();
    void aHeaderClaimingTooManyPixelsIsRefusedWithItsSize();
    void importedFramesExtendTheRangeAsCapturesDo_data();
    void importedFramesExtendTheRangeAsCapturesDo();
    void anUnusableProjectFolderIsNamed();

private:
    QString photo(const QString &name) const { return m_corpus.filePath(QStringLiteral("photos/") + name); }

    QTemporaryDir m_corpus;
};

void tst_PhotoImport::initTestCase()
{
    const QStringList missing = mediacorpus::missingTools({ "convert", "ffmpeg", "mkfifo" });
    if (!missing.isEmpty())
        QSKIP(qPrintable("missing: " + missing.join(' ')));
    createSharedNotifyers();
    RamPreviewWorker::registerTypes();
    QVERIFY(m_corpus.isValid());
    const QString failure = mediacorpus::make(m_corpus.path(), { "photos" });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void tst_PhotoImport::cleanupTestCase()
{
    mediacorpus::removeLatin1Photo(m_corpus.path());
}

void tst_PhotoImport::init()
{
    setUpJobs(this);
    QVERIFY(QDir().mkpath(capDir() + "tmb"));
}

void tst_PhotoImport::cleanup()
{
    tearDownJobs();
}

void tst_PhotoImport::importedPhotosAreStoredAndShownUpright_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("keepsBytes");
    QTest::addColumn<bool>("deep");
    QTest::newRow("JPEG orientation 1") << "orient1.jpg"
                                        << "jpg" << true << false;
    for (int n = 2; n <= 8; ++n)
        QTest::addRow("JPEG orientation %d", n) << QStringLiteral("orient%1.jpg").arg(n) << "jpg" << false << false;
    QTest::newRow("lossless WebP") << "lossless.webp"
                                   << "webp" << true << false;
    QTest::newRow("16-bit PNG") << "deep16.png"
                                << "png" << true << true;
    QTest::newRow("16-bit TIFF") << "deep16.tif"
                                 << "tif" << true << true;
    QTest::newRow("16-bit TIFF orientation 6") << "deep16-6.tif"
                                               << "png" << false << true;
    QTest::newRow("GIF") << "anim.gif"
                         << "png" << false << false;
    // Stands for "caf\xe9.jpg", a copy of orient1.jpg under a name that is not UTF-8.
    QTest::newRow("Latin-1 name") << "latin1"
                                  << "jpg" << true << false;
}

void tst_PhotoImport::importedPhotosAreStoredAndShownUpright()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(bool, keepsBytes);
    QFETCH(bool, deep);
    const bool latin1 = name == QLatin1String("latin1");
    const QString source = latin1
        ? Nl::decodeFileName(QFile::encodeName(m_corpus.path()) + QByteArray("/photos/caf\xe9.jpg"))
        : photo(name);
    // ImageMagick reads the same picture under a plain name; a GIF's first
    // picture is the frame.
    const QString plain = latin1 ? photo("orient1.jpg") : photo(name);
    const QString imageMagickSource = name.endsWith(".gif") ? plain + "[0]" : plain;
    const QImage expected = mediacorpus::imageMagickPicture(imageMagickSource);
    QVERIFY(!expected.isNull());

    QVERIFY(runAndWait(Nl::GenThumbnails, { source }, Nl::CapturedImages));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QCOMPARE(m_frames->framesCount(), 1);
    const FrameItem frame = m_frames->frames().at(0);
    const QString stored = capDir() + frame.capFull;
    QCOMPARE(QFileInfo(stored).suffix(), suffix);
    QCOMPARE(bytesOf(stored) == bytesOf(plain), keepsBytes);

    // Upright in its pixels: readers that ignore orientation tags (the
    // scene's pictures) show it as they should.
    QImageReader plainReader(stored);
    plainReader.setAutoTransform(false);
    const QImage storedPicture = plainReader.read();
    QCOMPARE(storedPicture.depth() == 64, deep);
    // A turned JPEG is encoded again, at the highest quality.
    const double bound = suffix == QLatin1String("jpg") && !keepsBytes ? 1.5 : 1.0;
    double difference = mediacorpus::meanDifference(storedPicture, expected);
    QVERIFY2(difference >= 0 && difference < bound, qPrintable(QStringLiteral("stored: %1").arg(difference)));

    const QImage thumbnail(capDir() + "tmb/" + frame.capTumb);
    QVERIFY(!thumbnail.isNull());
    difference
        = mediacorpus::meanDifference(thumbnail, mediacorpus::imageMagickPicture(imageMagickSource, thumbnail.size()));
    QVERIFY2(difference >= 0 && difference < 6.0, qPrintable(QStringLiteral("thumbnail: %1").arg(difference)));

    difference = mediacorpus::meanDifference(ramPreview(frame.capFull, expected.size()), expected);
    QVERIFY2(difference >= 0 && difference < bound, qPrintable(QStringLiteral("RAM preview: %1").arg(difference)));
    const QSize half = expected.size() / 2;
    difference = mediacorpus::meanDifference(
        ramPreview(frame.capFull, half), mediacorpus::imageMagickPicture(imageMagickSource, half));
    QVERIFY2(
        difference >= 0 && difference < 6.0, qPrintable(QStringLiteral("reduced RAM preview: %1").arg(difference)));

    difference = mediacorpus::meanDifference(rendered(0, expected.size()), expected);
    QVERIFY2(difference >= 0 && difference < bound,
        qPrintable(QStringLiteral("render: %1 %2").arg(difference).arg(m_messages.join('\n'))));
}

void tst_PhotoImport::a61MegapixelPhotoImportsShowsAndRenders()
{
    QVERIFY(runAndWait(Nl::GenThumbnails, { photo("big.jpg") }, Nl::CapturedImages));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QCOMPARE(m_frames->framesCount(), 1);
    const FrameItem frame = m_frames->frames().at(0);
    QCOMPARE(bytesOf(capDir() + frame.capFull), bytesOf(photo("big.jpg")));
    const QSize shown(480, 320);
    const QImage expected = mediacorpus::imageMagickPicture(photo("big.jpg"), shown);
    const QImage thumbnail(capDir() + "tmb/" + frame.capTumb);
    double difference = mediacorpus::meanDifference(
        thumbnail, expected.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QVERIFY2(difference >= 0 && difference < 4.0, qPrintable(QStringLiteral("thumbnail: %1").arg(difference)));
    difference = mediacorpus::meanDifference(ramPreview(frame.capFull, shown), expected);
    QVERIFY2(difference >= 0 && difference < 4.0, qPrintable(QStringLiteral("RAM preview: %1").arg(difference)));

    m_frames->setTimelineFps(12);
    m_frames->setTimelineRangeStart(0);
    m_frames->setTimelineRangeEnd(0);
    m_global->setRenderFormatNameStr(QStringLiteral("avi"));
    m_global->setRenderFileName(QStringLiteral("movie"));
    m_global->setVideoExportPolicy(Nl::ExportPolicyFitByWidth);
    m_global->setCropAreaW(shown.width());
    m_global->setCropAreaH(shown.height());
    QVERIFY(runAndWait(Nl::RenderVideo));
    QVERIFY2(m_messages.filter("Skipping image").isEmpty(), qPrintable(m_messages.join('\n')));
    const QString video = m_content + "video/movie.avi";
    QCOMPARE(readVideo(video).frames, 1);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", { "-v", "error", "-i", video, "-frames:v", "1", "-f", "image2pipe", "-vcodec", "png", "-" });
    QVERIFY(ffmpeg.waitForFinished(60000));
    difference = mediacorpus::meanDifference(QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG"), expected);
    QVERIFY2(difference >= 0 && difference < 8.0, qPrintable(QStringLiteral("render: %1").arg(difference)));
}

void tst_PhotoImport::specialFilesAreReportedAndNeverBlockTheJob()
{
    // Read, the FIFO would hold the job (and every later one) for ever.
    QVERIFY(
        runAndWait(Nl::GenThumbnails, { photo("fifo.jpg"), "/dev/zero", photo("orient1.jpg") }, Nl::CapturedImages));
    QCOMPARE(m_frames->framesCount(), 1);
    QCOMPARE(m_messages,
        QStringList({ QStringLiteral("Image '%1' does not exists, is not a file or is not readable").arg("/dev/zero"),
            QStringLiteral("Image '%1' does not exists, is not a file or is not readable").arg(photo("fifo.jpg")) }));

    // As a project frame, the RAM preview gives no picture and goes on.
    QVERIFY(QFile::link(photo("fifo.jpg"), capDir() + "pipe.jpg"));
    QVERIFY(ramPreview("pipe.jpg", QSize(96, 96)).isNull());
    QVERIFY(!ramPreview(m_frames->frames().at(0).capFull, QSize(96, 96)).isNull());
}

void tst_PhotoImport::aHeaderClaimingTooManyPixelsIsRefusedWithItsSize()
{
    QVERIFY(runAndWait(Nl::GenThumbnails, { photo("bomb.jpg") }, Nl::CapturedImages));
    QCOMPARE(m_frames->framesCount(), 0);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains("60000 x 60000") && m_messages.first().contains("megapixels"),
        qPrintable(m_messages.first()));
}

void tst_PhotoImport::importedFramesExtendTheRangeAsCapturesDo_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("rangeEnd");
    QTest::newRow("range follows the timeline") << true << 2;
    QTest::newRow("range kept") << false << 0;
}

void tst_PhotoImport::importedFramesExtendTheRangeAsCapturesDo()
{
    QFETCH(bool, automatic);
    QFETCH(int, rangeEnd);
    m_frames->setLoaded(true);
    m_frames->setAutoMaximizeRange(automatic);
    QVERIFY(runAndWait(
        Nl::GenThumbnails, { photo("orient1.jpg"), photo("orient2.jpg"), photo("orient3.jpg") }, Nl::CapturedImages));
    QCOMPARE(m_frames->framesCount(), 3);
    QCOMPARE(m_frames->timelineRangeStart(), 0);
    QCOMPARE(m_frames->timelineRangeEnd(), rangeEnd);
}

void tst_PhotoImport::anUnusableProjectFolderIsNamed()
{
    // A file where the project's content folder should be.
    QDir(m_content).removeRecursively();
    QFile blocker(m_dir->filePath("take_files"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(runAndWait(Nl::GenThumbnails, { photo("orient1.jpg") }, Nl::CapturedImages));
    QCOMPARE(m_frames->framesCount(), 0);
    QCOMPARE(m_messages,
        QStringList(QStringLiteral("Cannot store '%1': the project folder '%2' cannot be read or written")
                        .arg(photo("orient1.jpg"), capDir())));
}

QTEST_MAIN(tst_PhotoImport)
#include "tst_photoimport.moc"
