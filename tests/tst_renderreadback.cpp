// What the program writes, read back by two players' own tools: every render
// format and every picture format of the sequence export must give FFmpeg's
// and GStreamer's readers the same frames, frame rate, length and colours.
#include "base/globals.h"
#include "base/nl.h"
#include "jobs/jobrunner.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include "jobfixture.h"
#include "toolreadback.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

using toolreadback::meanDifference;
using toolreadback::Reading;

namespace {

// The two players' pictures of one frame. GStreamer's 8-bit conversion from
// YUV runs about two levels dark (neutral grey 128 comes out as 126, in files
// of FFmpeg's own tool as well), up to 2.8 levels on these colours; a colour
// matrix the players disagree on moves them by 15.
constexpr double playersApartYuv = 4.0;
// For files that keep RGB, no colour conversion lies between the two players, so their pictures
// must be almost equal.
constexpr double playersApartRgb = 0.5;

// Saturated flat fields over a grey ramp: a wrong colour matrix moves the
// fields by several levels. The hues turn with the index, so that a lost,
// doubled or swapped frame shows.
QImage sourcePicture(int index, QSize size)
{
    // For 640 x 480 the four fields are 160 wide and 320 high, and the ramp fills the remaining
    // 160 rows. The picture depends only on index and size, so comparePictures() can paint the
    // source again instead of keeping it.
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int fieldWidth = size.width() / 4;
    const int fieldHeight = size.height() * 2 / 3;
    for (int field = 0; field < 4; ++field)
        painter.fillRect(
            field * fieldWidth, 0, fieldWidth, fieldHeight, QColor::fromHsv((index * 40 + field * 90) % 360, 230, 220));
    QLinearGradient ramp(0, 0, size.width(), 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(0, fieldHeight, size.width(), size.height() - fieldHeight, ramp);
    return picture;
}

QString describe(const Reading &reading)
{
    return QStringLiteral("%1 frames, %2 fps, %3 s %4")
        .arg(reading.frames)
        .arg(reading.frameRate)
        .arg(reading.seconds)
        .arg(reading.error);
}

} // namespace

// Each row builds a project from painted pictures, runs one job and lets both players read the
// result. The readings are first compared as numbers, then picture by picture in
// comparePictures(). init() and tearDownJobs() give each row its own job environment, while the
// check for the tools and the shared notifiers are done once.
class tst_RenderReadBack : public QObject, public JobFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyRenderFormatReadsAlikeInBothPlayers_data();
    void everyRenderFormatReadsAlikeInBothPlayers();
    void everyExportedPictureFormatReadsAlikeInBothPlayers_data();
    void everyExportedPictureFormatReadsAlikeInBothPlayers();

private:
    void makeProject(int frames, QSize size, double fps);
    // Both players' pictures against each other and against the source.
    void comparePictures(const QList<QImage> &ffmpeg, const QList<QImage> &gstreamer, const QList<int> &indexes,
        QSize size, double sourceTolerance, double playersApart);
};

void tst_RenderReadBack::initTestCase()
{
    for (const char *tool : { "ffmpeg", "ffprobe", "gst-launch-1.0", "gst-discoverer-1.0" }) {
        // A skip in initTestCase() skips the whole test program, so none of the rows runs with
        // only one of the players.
        if (!toolreadback::available(QString::fromLatin1(tool)))
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/install-deps.sh --test)").arg(tool)));
    }
    createSharedNotifyers();
}

void tst_RenderReadBack::init()
{
    setUpJobs(this);
    // The stem of the file names expected in the data table, such as movie.avi.
    m_global->setRenderFileName(QStringLiteral("movie"));
    // Cropping without resizing keeps the pixels in place, so a written frame can be compared with
    // its source. A timecode would change the pictures too, hence it is switched off.
    m_global->setVideoExportPolicy(Nl::ExportPolicyCropped);
    m_global->setRenderTimecode(false);
}

void tst_RenderReadBack::cleanup()
{
    tearDownJobs();
}

void tst_RenderReadBack::makeProject(int frames, QSize size, double fps)
{
    const QString captured = m_content + "cap/";
    // Creates the captured folder and its subfolder in one go.
    QVERIFY(QDir().mkpath(captured + "tmb"));
    for (int i = 0; i < frames; ++i) {
        const QString name = QStringLiteral("f%1.png").arg(i);
        // PNG loses nothing, so differences measured later come from the export and the players,
        // not from the input.
        QVERIFY(sourcePicture(i, size).save(captured + name));
        m_frames->appendFrame(QVariantMap { { "capFull", name }, { "capTumb", name } });
    }
    m_frames->setTimelineFps(fps);
    m_frames->setTimelineRangeStart(0);
    // The end is included: 5 frames give the range 0 to 4.
    m_frames->setTimelineRangeEnd(frames - 1);
    m_global->setCropAreaW(size.width());
    m_global->setCropAreaH(size.height());
}

void tst_RenderReadBack::comparePictures(const QList<QImage> &ffmpeg, const QList<QImage> &gstreamer,
    const QList<int> &indexes, QSize size, double sourceTolerance, double playersApart)
{
    // GStreamer may deliver fewer pictures, as with the animated PNG, where it shows one. The
    // players are compared on the pictures both have, then all of FFmpeg's against the source.
    QVERIFY(gstreamer.size() <= ffmpeg.size());
    for (int i = 0; i < gstreamer.size(); ++i) {
        const double apart = meanDifference(ffmpeg.at(i), gstreamer.at(i));
        QVERIFY2(
            apart < playersApart, qPrintable(QStringLiteral("frame %1: the players differ by %2").arg(i).arg(apart)));
    }
    for (int i = 0; i < ffmpeg.size(); ++i) {
        // indexes gives the source picture for each position in the file, so a frame in the wrong
        // place is measured against the wrong hues and fails.
        const double off = meanDifference(ffmpeg.at(i), sourcePicture(indexes.at(i), size));
        QVERIFY2(off < sourceTolerance, qPrintable(QStringLiteral("frame %1 is %2 off its source").arg(i).arg(off)));
    }
}

void tst_RenderReadBack::everyRenderFormatReadsAlikeInBothPlayers_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("frames");
    QTest::addColumn<double>("tolerance"); // against the source pictures

    // HD pictures are where a reader that guesses the colour matrix guesses BT.709.
    QTest::newRow("mpeg-4 avi, hd") << "avi"
                                    << "movie.avi" << QSize(1920, 1080) << 12.0 << 5 << 4.0;
    QTest::newRow("mpeg-4 avi") << "avi"
                                << "movie.avi" << QSize(640, 480) << 25.0 << 7 << 4.0;
    QTest::newRow("mjpeg avi, hd") << "mjpg"
                                   << "movie.avi" << QSize(1280, 720) << 12.0 << 5 << 4.0;
    QTest::newRow("webm") << "webm"
                          << "movie.webm" << QSize(640, 480) << 29.97 << 7 << 6.0;
    QTest::newRow("mkv, hd") << "mkv"
                             << "movie.mkv" << QSize(1280, 720) << 12.0 << 5 << 6.0;
    QTest::newRow("ogv, hd") << "ogv"
                             << "movie.ogv" << QSize(1280, 720) << 24.0 << 6 << 6.0;
    // The uncompressed format shares the .avi suffix but has its own file name. It and the
    // animated PNG keep RGB, hence the narrow tolerance.
    QTest::newRow("uncompressed avi") << "raw"
                                      << "movie-uncompressed.avi" << QSize(640, 480) << 12.0 << 5 << 1.0;
    QTest::newRow("apng") << "apng"
                          << "movie.apng" << QSize(640, 480) << 12.0 << 5 << 1.0;
}

void tst_RenderReadBack::everyRenderFormatReadsAlikeInBothPlayers()
{
    QFETCH(QString, format);
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    QFETCH(double, fps);
    QFETCH(int, frames);
    QFETCH(double, tolerance);
    makeProject(frames, size, fps);
    m_global->setRenderFormatNameStr(format);
    QVERIFY(runAndWait(Nl::RenderVideo));
    const QString path = m_content + "video/" + fileName;
    // The job's messages are printed when the file is missing, as they may tell why.
    QVERIFY2(QFile::exists(path), qPrintable(m_messages.join('\n')));

    const Reading ffmpeg = toolreadback::ffmpeg(path, size);
    QVERIFY2(ffmpeg.error.isEmpty(), qPrintable(ffmpeg.error));
    const Reading gstreamer = toolreadback::gstreamer({ "filesrc", "location=" + path }, path, size);
    QVERIFY2(gstreamer.error.isEmpty(), qPrintable(gstreamer.error));
    const QString both = "FFmpeg: " + describe(ffmpeg) + "\nGStreamer: " + describe(gstreamer);

    // The reported frame count and the number of decoded pictures are checked separately; the
    // loops in comparePictures() depend on the second.
    QCOMPARE(ffmpeg.frames, frames);
    QCOMPARE(ffmpeg.pictures.size(), frames);
    QList<int> indexes;
    for (int i = 0; i < frames; ++i)
        indexes << i;
    if (format == "apng") {
        // GStreamer's PNG reader shows an animated PNG's first picture only.
        QCOMPARE(gstreamer.frames, 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // In an animated PNG the acTL chunk begins its data with the frame count, as a big-endian
        // 32-bit number. Skipping the four letters of the chunk name leads to it. indexOf() gives
        // -1 when the chunk is absent, which the check catches before the address is formed.
        const qsizetype control = bytes.indexOf("acTL");
        QVERIFY(control > 0);
        QCOMPARE(
            qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + control + 4)), quint32(frames));
    } else {
        QVERIFY2(gstreamer.frames == frames, qPrintable(both));
        // The tolerance is relative: at 29.97 it is about 0.003, which accepts 30000/1001 but not
        // 30.
        QVERIFY2(std::abs(ffmpeg.frameRate - fps) < fps * 1e-4, qPrintable(both));
        QVERIFY2(std::abs(gstreamer.frameRate - fps) < fps * 1e-4, qPrintable(both));
        // WebM starts the pictures after the sound encoder's priming samples
        // (6.5 ms); a frame missing from the length would be 33 ms or more.
        const double seconds = frames / fps;
        QVERIFY2(std::abs(ffmpeg.seconds - gstreamer.seconds) < 0.002, qPrintable(both));
        QVERIFY2(std::abs(ffmpeg.seconds - seconds) < 0.01, qPrintable(both));
    }
    comparePictures(ffmpeg.pictures, gstreamer.pictures, indexes, size, tolerance,
        format == "raw" || format == "apng" ? playersApartRgb : playersApartYuv);
}

void tst_RenderReadBack::everyExportedPictureFormatReadsAlikeInBothPlayers_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("tolerance");
    // The tolerances follow the format: close to zero where the pictures come back unchanged, a
    // few levels for JPEG and WebP.
    QTest::newRow("png") << int(Nl::ExportPNG) << "png" << 0.01;
    QTest::newRow("jpeg") << int(Nl::ExportJPG) << "jpg" << 2.0;
    QTest::newRow("tiff") << int(Nl::ExportTIFF) << "tif" << 0.01;
    QTest::newRow("webp") << int(Nl::ExportWEBP) << "webp" << 3.0;
    QTest::newRow("bmp") << int(Nl::ExportBMP) << "bmp" << 0.01;
}

void tst_RenderReadBack::everyExportedPictureFormatReadsAlikeInBothPlayers()
{
    QFETCH(int, format);
    QFETCH(QString, suffix);
    QFETCH(double, tolerance);
    const QSize size(640, 480);
    // Must match the list { 0, 1, 2 } handed to comparePictures() below.
    constexpr int frames = 3;
    makeProject(frames, size, 12.0);
    const QString target = m_dir->filePath("sequence");
    QVERIFY(QDir().mkpath(target));
    m_global->setExportPath(target);
    m_global->setExportPicFormat(format);
    m_global->setExportFramesInRangeOnly(false);
    QVERIFY(runAndWait(Nl::ExportFrames));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));

    // Both tools fill in the number themselves, so one pattern serves both: number 0 with suffix
    // png is take_000000.png.
    const QString pattern = target + "/take_%06d." + suffix;
    const Reading ffmpeg = toolreadback::ffmpeg(pattern, size, { "-f", "image2", "-start_number", "0" });
    QVERIFY2(ffmpeg.error.isEmpty(), qPrintable(ffmpeg.error));
    const Reading gstreamer = toolreadback::gstreamer(
        { "multifilesrc", "location=" + pattern, "start-index=0", QStringLiteral("stop-index=%1").arg(frames - 1) },
        QString(), size);
    QVERIFY2(gstreamer.error.isEmpty(), qPrintable(gstreamer.error));
    // Only the pictures are counted: still files carry no frame rate or length to compare.
    QCOMPARE(ffmpeg.pictures.size(), frames);
    QCOMPARE(gstreamer.pictures.size(), frames);
    // JPEG and WebP pictures are converted from YUV by each player, so they get the wider limit.
    comparePictures(ffmpeg.pictures, gstreamer.pictures, { 0, 1, 2 }, size, tolerance,
        suffix == "jpg" || suffix == "webp" ? playersApartYuv : playersApartRgb);
}

QTEST_MAIN(tst_RenderReadBack)
#include "tst_renderreadback.moc"
