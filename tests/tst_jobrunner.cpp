/*
 * Runs whole render, export, import and raw-update jobs on small generated projects and judges
 * them by the files, messages, signals and progress values they leave. A test first puts pictures
 * into capDir() and frames into m_frames, then adjusts m_global, and only then starts the job, so
 * the settings are in place when work begins. Most tests block in runAndWait(); those that must
 * act while a job is running call runVeltoRobot() themselves and watch jobFinished with a spy.
 * Results are read back with independent readers such as readVideo(), QImage or the identify tool.
 * A few tests call FramePipeline and VeltoRobot functions directly, without a job.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/rawimagehandler.h"
#include "jobs/framepipeline.h"
#include "jobs/jobrunner.h"
#include "jobs/veltorobot.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include "dngfixture.h"
#include "jobfixture.h"
#include "mediareadback.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger than the 320x280 crop that init() sets, so a cropped result can be told from an untouched
// picture by its size alone. exportAll() sets the crop to exactly these values to switch cropping
// off in effect.
constexpr int pictureWidth = 400;
constexpr int pictureHeight = 300;

// The hue tells pictures apart: index 1 gives 37, index 2 gives 74, and from index 10 on it wraps
// (370 becomes 10). The black top left quarter makes the picture unsymmetrical. Tests that compare
// hues must sample outside it, as (300, 200) does in a 400x300 picture.
QImage testPicture(int index, int width = pictureWidth, int height = pictureHeight)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((index * 37) % 360, 200, 220));
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 4, height / 4, Qt::black);
    return picture;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and pairs a slot with its _data()
// twin by name, so both have to be renamed together. QObject must stay the first base class,
// because moc requires that under multiple inheritance. Helpers belong in the plain private
// section, otherwise they would be run as tests.
class tst_JobRunner : public QObject, public JobFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void processingScaleIsARealRatio();
    void fittedPicturesArePaddedToTheVideoSize_data();
    void fittedPicturesArePaddedToTheVideoSize();
    void fileNamesSortWithDigitRunsAsNumbers();

    void renderWritesOneVideoFramePerVisibleFrame_data();
    void renderWritesOneVideoFramePerVisibleFrame();
    void soundTrackLastsAsLongAsThePictures_data();
    void soundTrackLastsAsLongAsThePictures();
    void aFrameThatIsNoRegularFileIsSkippedWithAMessage_data();
    void aFrameThatIsNoRegularFileIsSkippedWithAMessage();
    void animatedPngRenderLoopsAsTheLoopSettingSays();
    void webpRenderHoldsEveryFrameForItsFullDuration_data();
    void webpRenderHoldsEveryFrameForItsFullDuration();
    void burntInTimecodeChangesTheBottomOfThePicture();
    void stoppedRenderReportsTheInterruptionAndLeavesNoFile();
    void stopBeforeTheJobBeginsIsHonoured();
    void aSecondJobIsRefusedWhileOneRunsAndNoProjectRefusesAll();
    void stopProgressStillFreesTheRunnerForTheNextJob();
    void shutdownDuringAJobKeepsTheEventLoopTurning();

    void exportWritesTheNumberedSequenceWithGaps_data();
    void exportWritesTheNumberedSequenceWithGaps();
    void exportReportsPicturesThatCannotBeWritten();
    void exportFlattensTransparencyOnlyWhereTheFormatHasNone_data();
    void exportFlattensTransparencyOnlyWhereTheFormatHasNone();
    void exportKeepsSixteenBitsWhereTheFormatHoldsThem_data();
    void exportKeepsSixteenBitsWhereTheFormatHoldsThem();
    void exportedJpegKeepsTheDateAndCameraButNoOtherMetadata();
    void exportedPngCarriesNoCopiedSrgbProfile();

    void importAddsPicturesInNameOrderWithThumbnails();
    void importNeverOverwritesAndReportsFailedThumbnails();
    void updateFromRawRedevelopsThePictures();

private:
    // Fills the project with `frames` JPEG pictures f0.jpg, f1.jpg and so on, at 12 frames per
    // second, with the range spanning all of them. Call it before hiding frames or narrowing the
    // range, since it sets both ends of the range itself.
    void makeProject(int frames);
    // One frame of the project with `picture` saved under `name`.
    void makeOneFrameProject(const QString &name, const QByteArray &bytes);
    // Exports every frame; the written files in name order.
    QStringList exportAll(int format);

    // Values of progressCurrentSet in order of arrival since init(). It can be empty while a job
    // is starting, so check that before calling last().
    QList<int> m_progress;
};

void tst_JobRunner::initTestCase()
{
    createSharedNotifyers();
    RawImageHandler::registerFormats();
}

// Qt Test calls this before each test and again before each data row, so changes a row makes to
// these settings do not reach the next one. The defaults give a cropped 320x280 AVI named movie.
void tst_JobRunner::init()
{
    // Has to come first: the connection and the settings below use m_runner and m_global, which
    // the fixture provides.
    setUpJobs(this);
    m_progress.clear();
    connect(m_runner, &JobRunner::progressCurrentSet, this, [this](int value) { m_progress << value; });
    m_global->setRenderFormatNameStr(QStringLiteral("avi"));
    m_global->setCropAreaW(320);
    m_global->setCropAreaH(280);
    m_global->setRenderFileName(QStringLiteral("movie"));
    m_global->setVideoExportPolicy(Nl::ExportPolicyCropped);
}

void tst_JobRunner::cleanup()
{
    tearDownJobs();
}

void tst_JobRunner::makeProject(int frames)
{
    // A QVERIFY that fails in a helper returns from the helper only. The calling test carries on
    // with a half-built project, so the first failure in the log is the one to look at.
    QVERIFY(QDir().mkpath(capDir() + "tmb"));
    for (int i = 0; i < frames; ++i) {
        const QString name = QStringLiteral("f%1.jpg").arg(i);
        QVERIFY(testPicture(i).save(capDir() + name, "JPEG", 90));
        // The thumbnail entry is just a name here; no thumbnail file is written into tmb, so tests
        // built on this project cannot rely on one being there.
        m_frames->appendFrame(QVariantMap { { "capFull", name }, { "capTumb", name } });
    }
    m_frames->setTimelineFps(12);
    m_frames->setTimelineRangeStart(0);
    // The range end is inclusive: 14 frames give the range 0 to 13.
    m_frames->setTimelineRangeEnd(frames - 1);
}

void tst_JobRunner::processingScaleIsARealRatio()
{
    // Guards against integer division, which would turn 1080/720 into 1 and 200/300 into 0. A zero
    // divisor has to yield the neutral scale 1.0.
    QCOMPARE(FramePipeline::processingScale(1080, 720), 1.5);
    QCOMPARE(FramePipeline::processingScale(200, 300), 200.0 / 300.0);
    QCOMPARE(FramePipeline::processingScale(1080, 0), 1.0);
}

void tst_JobRunner::fittedPicturesArePaddedToTheVideoSize_data()
{
    // Each row is fitted into 1920x800. Only the cropped policy with a picture that is too small
    // reports margins; fit to height also leaves the width short (1280x720 becomes about 1422x800)
    // but is expected to be padded without a message.
    QTest::addColumn<int>("policy");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("marginMessages");
    QTest::newRow("cropped, larger picture is cut") << int(Nl::ExportPolicyCropped) << QSize(1920, 1080) << 0;
    QTest::newRow("cropped, smaller picture gets margins") << int(Nl::ExportPolicyCropped) << QSize(1280, 720) << 1;
    QTest::newRow("fit to width") << int(Nl::ExportPolicyFitByWidth) << QSize(1280, 720) << 0;
    QTest::newRow("fit to height") << int(Nl::ExportPolicyFitByHeight) << QSize(1280, 720) << 0;
}

void tst_JobRunner::fittedPicturesArePaddedToTheVideoSize()
{
    QFETCH(int, policy);
    QFETCH(QSize, picture);
    QFETCH(int, marginMessages);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    QVERIFY(testPicture(0, picture.width(), picture.height()).save(path));
    FramePipelineSettings settings;
    settings.exportPolicy = policy;
    settings.cropWidth = 1920;
    settings.cropHeight = 800;
    // Without a job there is no runner to fill the settings, so the test gives the video size as
    // the crop and asks for padding explicitly.
    settings.padToVideoSize = true;
    // The 7 comes back as the image number in the message. For the 1280x720 picture the margins
    // are half the difference on each axis: (800 - 720) / 2 = 40 at the top and (1920 - 1280) / 2
    // = 320 at the left.
    const PreparedFrame frame = FramePipeline::prepare(path, 7, false, settings);
    QVERIFY(!frame.loadFailed);
    QCOMPARE(frame.picture.size(), QSize(1920, 800));
    QCOMPARE(frame.picture.format(), QImage::Format_ARGB32);
    QCOMPARE(frame.messages.size(), marginMessages);
    if (marginMessages)
        QCOMPARE(frame.messages.first(), QStringLiteral("Image #7: Margins added (top: 40px, left: 320px)"));
}

void tst_JobRunner::fileNamesSortWithDigitRunsAsNumbers()
{
    // Digit runs count by value, so img002 (2) comes before img9, and img9 before img10. With an
    // equal number the shorter name wins: img10 precedes img10b, and both precede img100.
    const QStringList sorted = VeltoRobot::sortedByName(
        { "/a/img10.png", "/a/img9.png", "/a/img002.png", "/a/Img1.png", "/a/img10b.png", "/a/img100.png" });
    QCOMPARE(sorted,
        QStringList(
            { "/a/Img1.png", "/a/img002.png", "/a/img9.png", "/a/img10.png", "/a/img10b.png", "/a/img100.png" }));
    // Letters compare case-sensitively: capitals come first.
    QCOMPARE(VeltoRobot::sortedByName({ "/b/a.png", "/b/B.png", "/b/b2.png", "/b/A10.png", "/b/A9.png" }),
        QStringList({ "/b/A9.png", "/b/A10.png", "/b/B.png", "/b/a.png", "/b/b2.png" }));
}

void tst_JobRunner::renderWritesOneVideoFramePerVisibleFrame_data()
{
    // Format and suffix are separate columns because one is the setting and the other the ending
    // of the expected file name.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("policy");
    QTest::newRow("avi cropped") << "avi"
                                 << "avi" << int(Nl::ExportPolicyCropped);
    QTest::newRow("avi fit to width") << "avi"
                                      << "avi" << int(Nl::ExportPolicyFitByWidth);
    QTest::newRow("avi fit to height") << "avi"
                                       << "avi" << int(Nl::ExportPolicyFitByHeight);
    QTest::newRow("webm") << "webm"
                          << "webm" << int(Nl::ExportPolicyCropped);
}

void tst_JobRunner::renderWritesOneVideoFramePerVisibleFrame()
{
    QFETCH(QString, format);
    QFETCH(QString, suffix);
    QFETCH(int, policy);
    makeProject(14);
    // One hidden frame would not show whether later ones are still counted properly, so two are
    // hidden, both inside the range. The range in turn leaves out a frame at either end (0 and
    // 13).
    m_frames->hideFrame(3, false);
    m_frames->hideFrame(5, false);
    m_frames->setTimelineRangeStart(1);
    m_frames->setTimelineRangeEnd(12);
    m_global->setRenderFormatNameStr(format);
    m_global->setVideoExportPolicy(policy);
    // Replaces the 12 that makeProject() set, so a render that ignored the project's speed would
    // give 10/12 s instead of 10/6 s.
    m_frames->setTimelineFps(6);

    QVERIFY(runAndWait(Nl::RenderVideo));
    const QString path = m_content + "video/movie." + suffix;
    // The path is published only for a render that ran to its end; the test of a stopped render
    // expects it to be empty.
    QCOMPARE(m_global->lastRenderedPath(), path);
    QVERIFY(!m_messages.contains("Processing image. Robot interrupted"));
    // Frames 1..12 without the hidden frames 3 and 5.
    const VideoReadBack video = readVideo(path);
    QVERIFY(video.opened);
    QCOMPARE(video.frames, 10);
    QCOMPARE(QSize(video.width, video.height), QSize(320, 280));
    // Two durations are checked: the one measured from the content and the one the file states
    // about itself, which gets the wider tolerance. Ten pictures at 6 per second last about 1.667
    // s.
    QVERIFY2(std::abs(video.seconds - 10 / 6.0) < 0.01, qPrintable(QString::number(video.seconds)));
    QVERIFY2(std::abs(video.statedSeconds - 10 / 6.0) < 0.03, qPrintable(QString::number(video.statedSeconds)));
    // The last but one value must be 10, the number of pictures written and not the 12 frames of
    // the range. One more value follows it at the end of the job, hence the mid() instead of
    // last().
    QCOMPARE(m_progress.mid(m_progress.size() - 2, 1), QList<int>({ 10 }));
}

void tst_JobRunner::soundTrackLastsAsLongAsThePictures_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("avi") << "avi";
    QTest::newRow("webm") << "webm";
    QTest::newRow("ogv") << "ogv";
}

void tst_JobRunner::soundTrackLastsAsLongAsThePictures()
{
    QFETCH(QString, format);
    // Not a whole number of seconds: the track must neither stop at the last
    // whole second nor run on past the pictures.
    makeProject(23);
    // Here the format name doubles as the file suffix, which holds for the three formats of the
    // table.
    m_global->setRenderFormatNameStr(format);
    QVERIFY(runAndWait(Nl::RenderVideo));
    const VideoReadBack video = readVideo(m_content + "video/movie." + format);
    QCOMPARE(video.frames, 23);
    // 23 pictures at 12 per second last about 1.917 s, so a track cut to whole seconds would be 1
    // s or 2 s long and miss the limits either way.
    const double pictures = 23 / 12.0;
    // Up to one packet of sound early (MP2 holds 1152 samples), never late.
    QVERIFY2(video.audioSeconds > pictures - 0.03 && video.audioSeconds < pictures + 0.002,
        qPrintable(QString::number(video.audioSeconds)));
    QVERIFY2(std::abs(video.statedSeconds - pictures) < 0.01, qPrintable(QString::number(video.statedSeconds)));
}

void tst_JobRunner::aFrameThatIsNoRegularFileIsSkippedWithAMessage_data()
{
    QTest::addColumn<int>("job");
    QTest::newRow("render") << int(Nl::RenderVideo);
    QTest::newRow("export") << int(Nl::ExportFrames);
}

void tst_JobRunner::aFrameThatIsNoRegularFileIsSkippedWithAMessage()
{
    // Both jobs read the frames' pictures, so both have to step over the odd entry and carry on
    // with the rest.
    QFETCH(int, job);
    makeProject(3);
    // A FIFO in the place of a frame's picture: opening it for reading would
    // wait for a writer for ever, and the job with it.
    const QString fifo = capDir() + "f1.jpg";
    // The JPEG written by makeProject() has to go first, since mkfifo() fails on a name that
    // exists.
    QVERIFY(QFile::remove(fifo));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString target = m_dir->filePath("out");
    QVERIFY(QDir().mkpath(target));
    m_global->setExportPath(target);
    m_global->setExportPicFormat(Nl::ExportPNG);
    m_global->setExportFramesInRangeOnly(false);

    // Started by hand and not through runAndWait(), because a job that hangs must be released
    // below before the test may fail.
    QSignalSpy finished(m_runner, &JobRunner::jobFinished);
    QVERIFY(m_runner->runVeltoRobot(job));
    const bool ended = finished.wait(jobTimeoutMs);
    if (!ended) {
        // Let a reader that does wait go, so that the test can end.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    // Checked only after the release above, because a failing QVERIFY returns at once and would
    // leave the job thread stuck during cleanup().
    QVERIFY(ended);
    QVERIFY2(m_messages.contains("Skipping image " + fifo + ". Not a regular file"), qPrintable(m_messages.join('\n')));
    // The video simply has one picture fewer, while the exported files keep their frame numbers
    // and show a gap at 1.
    if (job == Nl::RenderVideo)
        QCOMPARE(readVideo(m_content + "video/movie.avi").frames, 2);
    else
        QCOMPARE(QDir(target).entryList(QDir::Files), QStringList({ "take_000000.png", "take_000002.png" }));
}

void tst_JobRunner::animatedPngRenderLoopsAsTheLoopSettingSays()
{
    makeProject(2);
    m_global->setRenderFormatNameStr(QStringLiteral("apng"));
    // The loop count lives in the WebP settings but is expected to steer animated PNG as well. The
    // map is a copy, so it has to be set back after the change.
    QVariantMap webp = m_global->webpSettings();
    webp.insert(QStringLiteral("loopcount"), 2);
    m_global->setWebpSettings(webp);
    QVERIFY(runAndWait(Nl::RenderVideo));
    QFile file(m_content + "video/movie.apng");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const qsizetype control = bytes.indexOf("acTL");
    // Offsets count from the chunk name: 4 bytes of name, 4 of frame count, 4 of play count. The
    // play count therefore starts at +8, and 12 bytes must be there before it is read.
    QVERIFY(control > 0 && control + 12 <= bytes.size());
    // acTL: frames, then plays.
    QCOMPARE(qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + control + 8)), 2u);
}

void tst_JobRunner::webpRenderHoldsEveryFrameForItsFullDuration_data()
{
    QTest::addColumn<QList<int>>("hidden");
    QTest::newRow("every frame visible") << QList<int>();
    // The animation ends one frame after the last shown picture, not after the range.
    QTest::newRow("hidden frames in the range") << QList<int>({ 1, 2 });
}

void tst_JobRunner::webpRenderHoldsEveryFrameForItsFullDuration()
{
    QFETCH(QList<int>, hidden);
    makeProject(5);
    for (int index : hidden)
        m_frames->hideFrame(index, false);
    m_global->setRenderFormatNameStr(QStringLiteral("webp"));
    QVERIFY(runAndWait(Nl::RenderVideo));
    const QString path = m_content + "video/movie.webp";
    QCOMPARE(m_global->lastRenderedPath(), path);
    const QList<int> durations = readWebp(path).durations;
    // Five frames in the project less the hidden ones: 5 in the first row, 3 in the second.
    const int shown = 5 - int(hidden.size());
    QCOMPARE(durations.size(), shown);
    int total = 0;
    for (int duration : durations) {
        // At 12 frames per second a picture lasts 83.33 ms, but the durations are whole
        // milliseconds, so a mix of 83 and 84 is right.
        QVERIFY2(duration >= 83 && duration <= 84, qPrintable(QString::number(duration)));
        total += duration;
    }
    // The rounding error must not add up. Five pictures last 416.67 ms, so the sum has to be 417;
    // five times 83 would give 415. With two frames hidden the sum is 250.
    QCOMPARE(total, int(std::lround(shown * 1000 / 12.0)));
}

void tst_JobRunner::burntInTimecodeChangesTheBottomOfThePicture()
{
    // A white ground, so that the black corner of the box can only come from the drawing.
    QImage picture(640, 480, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QRect box;
    QStringList messages;
    QVERIFY(FramePipeline::drawTimecode(picture, { "Sc", "L", 26, 25.0 }, &messages, &box));
    QVERIFY(messages.isEmpty());
    // The box must lie wholly in the lower half of the 480 lines. Its corner is sampled one pixel
    // inward, clear of the edge.
    QVERIFY(box.bottom() < 480 && box.top() > 240);
    QCOMPARE(picture.pixelColor(box.left() + 1, box.top() + 1), QColor(Qt::black));

    // The second half checks that a render with the timecode switched on still yields each frame;
    // the look of the timecode was settled above on the plain picture.
    makeProject(3);
    m_global->setRenderTimecode(true);
    QVERIFY(runAndWait(Nl::RenderVideo));
    QCOMPARE(readVideo(m_content + "video/movie.avi").frames, 3);
}

void tst_JobRunner::stoppedRenderReportsTheInterruptionAndLeavesNoFile()
{
    // Long enough that the render is still busy when the stop arrives. A job that finished earlier
    // would emit jobFinished before the wait() below, which counts only signals that arrive during
    // the wait.
    makeProject(120);
    QSignalSpy finished(m_runner, &JobRunner::jobFinished);
    QVERIFY(m_runner->runVeltoRobot(Nl::RenderVideo));
    // The size is tested first because last() must not be called on an empty list. Waiting for a
    // value above 2 makes sure that the stop hits a render that is already under way.
    QTRY_VERIFY_WITH_TIMEOUT(m_progress.size() > 3 && m_progress.last() > 2, jobTimeoutMs);
    m_runner->breakVeltoRobot();
    QVERIFY(finished.wait(jobTimeoutMs));
    QVERIFY(m_messages.contains("Processing image. Robot interrupted"));
    QVERIFY(m_global->lastRenderedPath().isEmpty());
    // A part-written video must be removed, not left under the final name.
    QVERIFY(!QFile::exists(m_content + "video/movie.avi"));
    QCOMPARE(m_runner->currentRobotJob(), int(Nl::NoJob));
}

void tst_JobRunner::stopBeforeTheJobBeginsIsHonoured()
{
    makeProject(40);
    QSignalSpy finished(m_runner, &JobRunner::jobFinished);
    QVERIFY(m_runner->runVeltoRobot(Nl::RenderVideo));
    // Called with no event loop turn since the start, so the stop can arrive before the job has
    // done anything. It must be remembered and not be wiped when the job begins.
    m_runner->breakVeltoRobot();
    QVERIFY(finished.wait(jobTimeoutMs));
    QVERIFY(m_messages.contains("Processing image. Robot interrupted"));
    QVERIFY(!QFile::exists(m_content + "video/movie.avi"));
}

void tst_JobRunner::aSecondJobIsRefusedWhileOneRunsAndNoProjectRefusesAll()
{
    makeProject(30);
    QSignalSpy finished(m_runner, &JobRunner::jobFinished);
    QVERIFY(m_runner->runVeltoRobot(Nl::RenderVideo));
    // Asked twice on purpose: right after the start, before the runner need report the job as
    // current, and again once it does. Accepting a second job in that first gap would put two jobs
    // on the same project.
    QVERIFY(!m_runner->runVeltoRobot(Nl::ExportFrames));
    QTRY_COMPARE_WITH_TIMEOUT(m_runner->currentRobotJob(), int(Nl::RenderVideo), 30000);
    QVERIFY(!m_runner->runVeltoRobot(Nl::ExportFrames));
    QVERIFY(finished.wait(jobTimeoutMs));
    QVERIFY(QFile::exists(m_content + "video/movie.avi"));

    // From here on the source hands out a default-made Project, which the runner has to treat as
    // no project at all.
    m_runner->setProjectSource([] { return JobRunner::Project(); });
    QVERIFY(!m_runner->runVeltoRobot(Nl::RenderVideo));
}

void tst_JobRunner::stopProgressStillFreesTheRunnerForTheNextJob()
{
    makeProject(60);
    QSignalSpy finished(m_runner, &JobRunner::jobFinished);
    QVERIFY(m_runner->runVeltoRobot(Nl::RenderVideo));
    QTRY_COMPARE_WITH_TIMEOUT(m_runner->currentRobotJob(), int(Nl::RenderVideo), 30000);
    // The current job reads NoJob at once, although the worker is still winding down. The runner
    // is free for another job only after jobFinished, which is why the wait comes before the next
    // render.
    m_runner->stopProgress();
    QCOMPARE(m_runner->currentRobotJob(), int(Nl::NoJob));
    QVERIFY(finished.wait(jobTimeoutMs));
    QVERIFY(!m_runner->veltoRobotThreadStarted());
    QVERIFY(runAndWait(Nl::RenderVideo));
    // All 60 pictures prove that the earlier stop does not linger and cut the next job short.
    QCOMPARE(readVideo(m_content + "video/movie.avi").frames, 60);
}

void tst_JobRunner::shutdownDuringAJobKeepsTheEventLoopTurning()
{
    makeProject(120);
    QVERIFY(m_runner->runVeltoRobot(Nl::RenderVideo));
    QTRY_VERIFY_WITH_TIMEOUT(!m_progress.isEmpty() && m_progress.last() > 1, jobTimeoutMs);
    // Returns only when the worker thread has ended. The interruption message must have arrived by
    // then too, as the test runs no event loop of its own between this call and the check.
    m_runner->shutdown();
    QVERIFY(!m_thread->isRunning());
    QVERIFY(!m_runner->veltoRobotThreadStarted());
    QVERIFY(m_messages.contains("Processing image. Robot interrupted"));
}

void tst_JobRunner::exportWritesTheNumberedSequenceWithGaps_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << int(Nl::ExportPNG) << "png";
    QTest::newRow("jpeg") << int(Nl::ExportJPG) << "jpg";
    QTest::newRow("tiff") << int(Nl::ExportTIFF) << "tif";
    QTest::newRow("webp") << int(Nl::ExportWEBP) << "webp";
    QTest::newRow("bmp") << int(Nl::ExportBMP) << "bmp";
}

void tst_JobRunner::exportWritesTheNumberedSequenceWithGaps()
{
    QFETCH(int, format);
    QFETCH(QString, suffix);
    makeProject(7);
    m_frames->hideFrame(4, false);
    // Range 3 to 5 with frame 4 hidden leaves 3 and 5. The file numbers are the frames' positions
    // in the project, not a count from zero, so a gap stays visible in the sequence.
    m_frames->setTimelineRangeStart(3);
    m_frames->setTimelineRangeEnd(5);
    const QString target = m_dir->filePath("out");
    QVERIFY(QDir().mkpath(target));
    // The test does not create sub; the files are nevertheless expected in the target folder
    // itself.
    m_global->setExportPath(target + "/sub/..");
    m_global->setExportPicFormat(format);
    m_global->setExportFramesInRangeOnly(true);

    QVERIFY(runAndWait(Nl::ExportFrames));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    const QStringList files = QDir(target).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({ "take_000003." + suffix, "take_000005." + suffix }));
    for (const QString &file : files) {
        QImageReader reader(target + "/" + file);
        // size() is asked before read(), so both the stated size and the decoding of the picture
        // data are checked.
        QCOMPARE(reader.size(), QSize(320, 280));
        QVERIFY(!reader.read().isNull());
    }
}

void tst_JobRunner::exportReportsPicturesThatCannotBeWritten()
{
    makeProject(3);
    const QString target = m_dir->filePath("out");
    // A folder in the place of a file: that picture cannot be written.
    QVERIFY(QDir().mkpath(target + "/take_000001.png"));
    m_global->setExportPath(target);
    m_global->setExportPicFormat(Nl::ExportPNG);
    m_global->setExportFramesInRangeOnly(false);
    // runAndWait() succeeds even though a picture fails: the error is told through messages, and
    // the job goes on to frame 2 after failing on frame 1. A closing message then sums up the
    // failure.
    QVERIFY(runAndWait(Nl::ExportFrames));
    QVERIFY(QFile::exists(target + "/take_000000.png"));
    QVERIFY(QFile::exists(target + "/take_000002.png"));
    QCOMPARE(m_messages.filter("Cannot write image").size(), 1);
    QVERIFY(m_messages.last().startsWith("Export failed"));

    // The comparison below is with the complete list, so the messages of the first export have to
    // go.
    m_messages.clear();
    m_global->setExportPath(m_content);
    QVERIFY(runAndWait(Nl::ExportFrames));
    QCOMPARE(m_messages, QStringList("Destination folder is the same as the source folder"));
}

// Takes ready-made file contents, so a test controls each byte of the source. May be called
// repeatedly: every call appends one more frame. It leaves the timeline range alone, which is why
// exportAll() exports without regard to the range.
void tst_JobRunner::makeOneFrameProject(const QString &name, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(capDir() + "tmb"));
    QFile file(capDir() + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    m_frames->appendFrame(QVariantMap { { "capFull", name }, { "capTumb", name } });
    m_frames->setTimelineFps(12);
}

QStringList tst_JobRunner::exportAll(int format)
{
    // A folder per format keeps the listing below free of files from another export.
    const QString target = m_dir->filePath(QStringLiteral("out%1").arg(format));
    if (!QDir().mkpath(target))
        return {};
    m_global->setExportPath(target);
    m_global->setExportPicFormat(format);
    m_global->setExportFramesInRangeOnly(false);
    // Crop and picture size agree, so nothing is cut and a pixel keeps its position from source to
    // export. Tests that compare single pixels depend on this.
    m_global->setCropAreaW(pictureWidth);
    m_global->setCropAreaH(pictureHeight);
    if (!runAndWait(Nl::ExportFrames))
        return {};
    QStringList paths;
    for (const QString &file : QDir(target).entryList(QDir::Files, QDir::Name))
        paths << target + "/" + file;
    return paths;
}

namespace {
QByteArray encoded(const QImage &picture, const char *format)
{
    // The buffer writes straight into these bytes. If the format cannot be written, the result is
    // empty.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(picture) ? bytes : QByteArray();
}

// ImageMagick's reading of `path`, or empty when it is not installed.
QString identify(const QString &format, const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("identify"), { QStringLiteral("-format"), format, path });
    // A tool that does not start, runs beyond 60 s or exits with an error gives a text starting
    // with "<identify failed", so the caller's comparison fails and shows what the tool wrote to
    // its error output.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return QStringLiteral("<identify failed: %1>").arg(QString::fromLocal8Bit(tool.readAllStandardError()));
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The JPEG segments before the picture data: marker and contents.
QList<QPair<int, QByteArray>> jpegSegments(const QByteArray &jpeg)
{
    QList<QPair<int, QByteArray>> segments;
    // Skips the two bytes of the start marker. At least four more bytes are needed for each step:
    // 0xff, the marker and a two-byte length.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg.at(at)) == 0xff) {
        const int marker = uchar(jpeg.at(at + 1));
        // The compressed picture data follows this marker and has no segment structure to walk.
        if (marker == 0xda)
            break;
        // The big-endian length counts its own two bytes but not the marker. A length of 16 means
        // 14 bytes of contents, and the next segment starts 18 bytes on.
        const int length = qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(jpeg.constData() + at + 2));
        segments.append({ marker, jpeg.mid(at + 4, length - 2) });
        at += 2 + length;
    }
    return segments;
}

// A little-endian EXIF block as cameras write it: make, model, date, an
// upright-turning orientation and the shooting date in the EXIF directory.
QByteArray cameraExif()
{
    // The size is passed explicitly here and for the texts below, because the data holds zero
    // bytes at which a plain string constructor would stop. The last four bytes give the offset of
    // the first directory, 8.
    QByteArray tiff("II\x2a\0\x08\0\0\0", 8);
    const auto put16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto put32 = [&](quint32 v) {
        put16(quint16(v & 0xffff));
        put16(quint16(v >> 16));
    };
    const QByteArray make("Fotomaker\0", 10);
    const QByteArray model("FM-100 Mark II\0", 15);
    const QByteArray date("2021:06:05 14:30:07\0", 20);
    // IFD0 at 8 with 5 entries (8 + 2 + 60 + 4 = 74), texts after it, then the EXIF IFD.
    const quint32 texts = 74;
    // The texts take 10 + 15 + 20 = 45 bytes, so they end at 119. The extra byte brings the EXIF
    // directory to the even offset 120; it is appended after the texts below, and both places must
    // change together.
    const quint32 exifIfd = texts + quint32(make.size() + model.size() + date.size()) + 1;
    put16(5);
    // An entry is 12 bytes: tag, type, count, then the value or its offset. Here make lies at 74,
    // model at 84 and date at 99. The comma operator runs the calls from left to right, which the
    // byte order depends on.
    put16(0x010f), put16(2), put32(quint32(make.size())), put32(texts);
    put16(0x0110), put16(2), put32(quint32(model.size())), put32(texts + quint32(make.size()));
    // A 16-bit value sits in the first two bytes of the four-byte field, which in little-endian
    // order is just what put32(6) writes.
    put16(0x0112), put16(3), put32(1), put32(6);
    put16(0x0132), put16(2), put32(quint32(date.size())), put32(texts + quint32(make.size() + model.size()));
    put16(0x8769), put16(4), put32(1), put32(exifIfd);
    // No further directory follows this one; the EXIF directory is reached through its own entry
    // above.
    put32(0);
    tiff += make + model + date;
    tiff.append('\0');
    put16(1);
    // The shooting date reuses the date text at offset 99, so both dates read the same.
    put16(0x9003), put16(2), put32(quint32(date.size())), put32(texts + quint32(make.size() + model.size()));
    put32(0);
    return tiff;
}
} // namespace

void tst_JobRunner::exportFlattensTransparencyOnlyWhereTheFormatHasNone_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("keepsAlpha");
    QTest::newRow("jpeg") << int(Nl::ExportJPG) << false;
    QTest::newRow("bmp") << int(Nl::ExportBMP) << false;
    QTest::newRow("png") << int(Nl::ExportPNG) << true;
    QTest::newRow("tiff") << int(Nl::ExportTIFF) << true;
}

void tst_JobRunner::exportFlattensTransparencyOnlyWhereTheFormatHasNone()
{
    QFETCH(int, format);
    QFETCH(bool, keepsAlpha);
    // Left half: a colour hidden under fully transparent pixels; right half opaque.
    QImage picture(pictureWidth, pictureHeight, QImage::Format_ARGB32);
    // The transparent half has a strong colour of its own. If alpha were merely dropped, the
    // export would show about (250, 40, 200) there instead of black.
    picture.fill(qRgba(250, 40, 200, 0));
    // The painter is a temporary and ends with this statement, so the picture is no longer being
    // painted on when it is encoded.
    QPainter(&picture).fillRect(pictureWidth / 2, 0, pictureWidth / 2, pictureHeight, QColor(30, 160, 90));
    makeOneFrameProject("keyed.png", encoded(picture, "png"));
    const QStringList files = exportAll(format);
    QCOMPARE(files.size(), 1);
    const QString path = files.first();
    const QImage written(path);
    QVERIFY(!written.isNull());
    // Both samples lie in the middle of their half, 100 pixels from the border between them, so
    // JPEG blurring at the border does not reach them. The limits below leave room for lossy
    // compression.
    const QColor hidden = written.pixelColor(pictureWidth / 4, pictureHeight / 2);
    const QColor opaque = written.pixelColor(3 * pictureWidth / 4, pictureHeight / 2);
    if (keepsAlpha) {
        QCOMPARE(hidden.alpha(), 0);
    } else {
        QVERIFY2(hidden.red() < 8 && hidden.green() < 8 && hidden.blue() < 8, qPrintable(hidden.name()));
    }
    QVERIFY2(std::abs(opaque.red() - 30) < 6 && std::abs(opaque.green() - 160) < 6 && std::abs(opaque.blue() - 90) < 6,
        qPrintable(opaque.name()));
}

void tst_JobRunner::exportKeepsSixteenBitsWhereTheFormatHoldsThem_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("depth");
    QTest::newRow("png from png") << int(Nl::ExportPNG) << "png" << 16;
    QTest::newRow("tiff from png") << int(Nl::ExportTIFF) << "png" << 16;
    QTest::newRow("png from tiff") << int(Nl::ExportPNG) << "tiff" << 16;
    QTest::newRow("jpeg holds 8") << int(Nl::ExportJPG) << "png" << 8;
}

void tst_JobRunner::exportKeepsSixteenBitsWhereTheFormatHoldsThem()
{
    QFETCH(int, format);
    QFETCH(QString, source);
    QFETCH(int, depth);
    // Applies to every row, although only some use TIFF.
    if (!QImageWriter::supportedImageFormats().contains("tiff"))
        QSKIP("No TIFF plug-in (qt6-image-formats-plugins)");
    // A smooth 16-bit ramp: the low byte of each level carries information.
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGBX64);
    for (int y = 0; y < pictureHeight; ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(picture.scanLine(y));
        // The factors keep the ramp just below overflow: 399 * 163 = 65037, 299 * 217 = 64883 and
        // 698 * 91 = 63518. The fourth value has to be 65535, as this format requires an opaque
        // filler.
        for (int x = 0; x < pictureWidth; ++x)
            line[x] = qRgba64(quint16(x * 163), quint16(y * 217), quint16((x + y) * 91), 65535);
    }
    makeOneFrameProject("deep." + source, encoded(picture, source.toLatin1().constData()));
    const QStringList files = exportAll(format);
    QCOMPARE(files.size(), 1);
    const QString path = files.first();
    // The stored depth is asked of an outside tool, since QImage would show the depth after
    // loading and not necessarily that of the file.
    QCOMPARE(identify("%z", path), QString::number(depth));
    if (depth == 16) {
        const QImage written(path);
        // A file can claim 16 bits and still hold widened 8-bit levels, so a pixel is compared
        // exactly. Red at x = 201 is 32763; a detour through 8 bits would give 127 * 257 = 32639.
        QCOMPARE(written.pixelColor(201, 123).rgba64(), picture.pixelColor(201, 123).rgba64());
    }
}

void tst_JobRunner::exportedJpegKeepsTheDateAndCameraButNoOtherMetadata()
{
    // A camera JPEG, its orientation already applied to the pixels, and a PNG
    // with a text chunk.
    const QByteArray photo = encoded(testPicture(0), "jpeg");
    const QByteArray exif = QByteArray("Exif\0\0", 6) + cameraExif();
    QByteArray app1("\xff\xe1", 2);
    // The length is big-endian and includes its own two bytes: 144 bytes of contents give 146.
    app1.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff));
    // The metadata segment goes directly behind the two-byte start marker, ahead of everything the
    // encoder wrote.
    makeOneFrameProject("photo.jpg", photo.left(2) + app1 + exif + photo.mid(2));
    QImage described = testPicture(1);
    described.setText("Comment", "made by a drawing program");
    makeOneFrameProject("drawing.png", encoded(described, "png"));

    const QStringList files = exportAll(Nl::ExportJPG);
    QCOMPARE(files.size(), 2);
    const QString fromPhoto = files.at(0);
    const QString fromDrawing = files.at(1);

    // The empty last field is the point of the orientation check: the source says 6, and a copied
    // tag would make viewers turn the exported picture.
    QCOMPARE(
        identify("%[EXIF:Make]|%[EXIF:Model]|%[EXIF:DateTime]|%[EXIF:DateTimeOriginal]|%[EXIF:Orientation]", fromPhoto),
        QStringLiteral("Fotomaker|FM-100 Mark II|2021:06:05 14:30:07|2021:06:05 14:30:07|"));
    QVERIFY(!QImage(fromPhoto).isNull());

    QFile drawing(fromDrawing);
    QVERIFY(drawing.open(QIODevice::ReadOnly));
    // 0xfe is a comment segment, where the text of the PNG would end up, and 0xe1 is the one that
    // holds EXIF. A source without camera data must yield neither.
    for (const auto &segment : jpegSegments(drawing.readAll())) {
        QVERIFY2(segment.first != 0xfe, segment.second.constData());
        QVERIFY(segment.first != 0xe1);
    }
}

void tst_JobRunner::exportedPngCarriesNoCopiedSrgbProfile()
{
    QImage tagged = testPicture(0);
    tagged.setColorSpace(QColorSpace::SRgb);
    const QByteArray bytes = encoded(tagged, "png");
    // Makes sure the source really carries a profile chunk; without it the final check would pass
    // for nothing.
    QVERIFY(bytes.contains("iCCP"));
    makeOneFrameProject("tagged.png", bytes);
    const QStringList files = exportAll(Nl::ExportPNG);
    QCOMPARE(files.size(), 1);
    const QString path = files.first();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("iCCP"));
}

void tst_JobRunner::importAddsPicturesInNameOrderWithThumbnails()
{
    QVERIFY(QDir().mkpath(capDir() + "tmb"));
    const QString source = m_dir->filePath("in/");
    QVERIFY(QDir().mkpath(source));
    // The names are chosen so that plain text order (10, 11, 9) differs from number order (9, 10,
    // 11), and the job gets them in neither.
    QVERIFY(testPicture(1).save(source + "shot10.png"));
    QVERIFY(testPicture(2).save(source + "shot9.jpg"));
    QFile dng(source + "shot11.dng");
    QVERIFY(dng.open(QIODevice::WriteOnly));
    dng.write(makeDng(64, 48));
    dng.close();
    QFile broken(source + "shot2.png");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    QVERIFY(runAndWait(Nl::GenThumbnails,
        { source + "shot11.dng", source + "shot10.png", source + "shot2.png", source + "shot9.jpg" },
        Nl::CapturedImages));
    // The broken file costs exactly one message and no frame; the other three are still imported.
    QVERIFY2(m_messages.size() == 1 && m_messages.first().startsWith("Unable to load image"),
        qPrintable(m_messages.join('\n')));
    QCOMPARE(m_frames->framesCount(), 3);
    const QList<FrameItem> &frames = m_frames->frames();
    // In the expected order: shot9, shot10, then the small raw picture shot11.
    const QList<QSize> sizes
        = { QSize(pictureWidth, pictureHeight), QSize(pictureWidth, pictureHeight), QSize(64, 48) };
    for (int i = 0; i < 3; ++i) {
        const QImage full(capDir() + frames.at(i).capFull);
        QCOMPARE(full.size(), sizes.at(i));
        QVERIFY(!QImage(capDir() + "tmb/" + frames.at(i).capTumb).isNull());
    }
    // shot9 before shot10: the colour of picture 2 comes first.
    const QColor first = QImage(capDir() + frames.at(0).capFull).pixelColor(300, 200);
    // Picture 1 has hue 37 and picture 2 hue 74, so a tolerance of 6 allows for JPEG loss and
    // still tells them apart.
    QVERIFY(std::abs(first.hue() - testPicture(2).pixelColor(300, 200).hue()) < 6);
    // A raw file enters the project as a developed JPEG, and the raw file belonging to it must be
    // found again from that name. Updating from raw files relies on this link.
    QVERIFY(frames.at(2).capFull.endsWith(".jpg"));
    QVERIFY(!VeltoRobot::rawFileFor(capDir(), frames.at(2).capFull).isEmpty());
}

void tst_JobRunner::importNeverOverwritesAndReportsFailedThumbnails()
{
    QVERIFY(QDir().mkpath(capDir() + "tmb"));
    // Makes the second import add a frame, so that both copies of the same source must live side
    // by side under different names.
    m_frames->setAddInsteadOfReplace(true);
    const QString source = m_dir->filePath("a.png");
    QVERIFY(testPicture(1).save(source));
    QVERIFY(runAndWait(Nl::GenThumbnails, { source }, Nl::CapturedImages));
    QVERIFY(runAndWait(Nl::GenThumbnails, { source }, Nl::CapturedImages));
    QCOMPARE(m_frames->framesCount(), 2);
    QVERIFY(m_frames->frames().at(0).capFull != m_frames->frames().at(1).capFull);
    QCOMPARE(QDir(capDir()).entryList(QDir::Files).size(), 2);

    // A folder in the way of every thumbnail name makes the thumbnail fail.
    QDir(capDir()).removeRecursively();
    QVERIFY(QDir().mkpath(capDir()));
    // A regular file takes the name of the thumbnail folder, so no thumbnail can be written below
    // it.
    QFile blocker(capDir() + "tmb");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_messages.clear();
    QVERIFY(runAndWait(Nl::GenThumbnails, { source }, Nl::CapturedImages));
    // The two frames are those of the earlier imports; the model keeps them although their files
    // were deleted above. The failed import must add none.
    QCOMPARE(m_frames->framesCount(), 2);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith("Cannot write the thumbnail"));
    // Only the blocking file is left: the full-size picture of the failed import must not stay
    // behind without a frame.
    QCOMPARE(QDir(capDir()).entryList(QDir::Files), QStringList("tmb"));
}

void tst_JobRunner::updateFromRawRedevelopsThePictures()
{
    QVERIFY(QDir().mkpath(capDir() + "tmb"));
    // The upper-case ending checks that raw files are recognised whatever the case of their
    // suffix.
    const QString source = m_dir->filePath("frame.DNG");
    QFile dng(source);
    QVERIFY(dng.open(QIODevice::WriteOnly));
    dng.write(makeDng(64, 48));
    dng.close();
    QVERIFY(runAndWait(Nl::GenThumbnails, { source }, Nl::CapturedImages));
    QCOMPARE(m_frames->framesCount(), 1);
    const QString name = m_frames->frames().at(0).capFull;
    // Loaded into memory here, before the job rewrites the same file, so the old brightness stays
    // available for the comparison.
    const QImage before(capDir() + name);

    // Set after the import, so the first development runs without it and the second one with it.
    // The difference in brightness then shows that the raw file was really developed anew.
    m_global->setApplyDigitalExposure(true);
    m_global->setDigitalExposure(30);
    m_global->setUpdateRAWImageType(Nl::UpdateRAWAll);
    m_messages.clear();
    // No files are passed: the job finds its work through the frames already in the project.
    QVERIFY(runAndWait(Nl::UpdateFromRAWs, {}, Nl::CapturedImages));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith("Successfully updated image"));
    QCOMPARE(m_frames->framesCount(), 1);
    // The picture is replaced under its old name, with no new frame added, so references to it
    // stay valid.
    QCOMPARE(m_frames->frames().at(0).capFull, name);
    const QImage after(capDir() + name);
    QVERIFY(qGray(after.pixel(40, 24)) > qGray(before.pixel(40, 24)) + 10);
}

// Supplies main() for the class. The .moc include after it has to stay, because a class with
// Q_OBJECT declared in a .cpp file needs its generated code compiled here, and Qt Test finds the
// slots through that code.
QTEST_MAIN(tst_JobRunner)
#include "tst_jobrunner.moc"
