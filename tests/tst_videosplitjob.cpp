/*
 * Calls VideoSplitJob::run directly and checks which pictures of a clip it hands out, in which
 * order, and what it reports. For a picture the job calls a first callback with the image, which
 * returns a second one; that one is called with a timeline index and answers 1 for stored or 0 for
 * failed. testclip::indexOf reads a picture's number back from its image, so expected results are
 * plain runs of numbers. Most tests go through split(), which logs the add calls as Stored entries
 * and the job's texts in messages. Tests on other containers and rates take their clips from
 * corpus() and are skipped without it.
 */
#include "heldreads.h"
#include "jobs/videosplitjob.h"
#include "mediacorpus.h"
#include "testclip.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <limits>
#include <memory>

#include <sys/stat.h>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// One call of the second callback, failed saves included. The defaulted comparison lets one
// QCOMPARE check place, picture and size together.
struct Stored
{
    int index;
    int frame;
    // Carries the picture number as its width in
    // framesAreAddedInPictureOrderWhenWritesFinishOutOfOrder().
    QSize size;
    bool operator==(const Stored &other) const = default;
};
} // namespace

class TestVideoSplitJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theStepFollowsTheTimelineRateOrTheStreamsExactRate_data();
    void theStepFollowsTheTimelineRateOrTheStreamsExactRate();
    void twoSecondsAtTheClipsRateGiveEveryFrameInOrder();
    void clipsOfEveryRateAndContainerGiveEachSourcePictureOnceInOrder_data();
    void clipsOfEveryRateAndContainerGiveEachSourcePictureOnceInOrder();
    void turnedVideosAreSplitUprightAsFFmpegShowsThem_data();
    void turnedVideosAreSplitUprightAsFFmpegShowsThem();
    void framesAreAddedInPictureOrderWhenWritesFinishOutOfOrder();
    void aStopMidwayKeepsTheFramesTaken();
    void aStopDuringAReadThatWaitsOnTheFileCountsAsAStop();
    void aRangePastTheEndEndsAtTheFilesEnd();
    void aFailedSaveIsCountedAndTheRangeStillEnds();
    void aVideoWithoutADecodablePictureSaysSo();
    void nothingToDoOrNoFileEndsAtOnce_data();
    void nothingToDoOrNoFileEndsAtOnce();

private:
    // A null settings.source means the shared clip. `answer` gets the number of add calls so far,
    // the current one included, and its return value goes back to the job; without it each add
    // succeeds. Without `stop` the run gets a flag that stays false.
    VideoSplitJob::Result split(VideoSplitJob::Settings settings, QList<Stored> *stored,
        const std::function<int(int)> &answer = {}, std::atomic<bool> *stop = nullptr);

    // Clips made by FFmpeg's command-line tool; empty when it is missing.
    QString corpus();

    // Shared by all tests and deleted with the test object, so files made here must have names
    // that don't clash.
    QTemporaryDir dir;
    // Written once in initTestCase(): 75 pictures of 160x120. Tests only read it.
    QString clip;
    QString corpusDir;
    // Tells "not tried yet" from "tried and failed", as corpusDir is empty in both cases.
    bool corpusTried = false;
    // Cleared at the start of each split(), so it holds the texts of the latest run only. Tests
    // that call run() themselves leave it alone.
    QStringList messages;
};

void TestVideoSplitJob::initTestCase()
{
    // Keeps FFmpeg's own log out of the test output; the tests look at the texts the job reports
    // instead.
    av_log_set_level(AV_LOG_QUIET);
    QVERIFY(dir.isValid());
    clip = testclip::write(dir.filePath(QStringLiteral("clip")), QStringLiteral("avi"), 75);
    QVERIFY(QFile::exists(clip));
}

VideoSplitJob::Result TestVideoSplitJob::split(VideoSplitJob::Settings settings, QList<Stored> *stored,
    const std::function<int(int)> &answer, std::atomic<bool> *stop)
{
    // The job gets the flag itself, not a copy, as an atomic can't be copied. A local is enough
    // because run() returns only when the split has ended.
    std::atomic<bool> never { false };
    messages.clear();
    // The row "no frames" relies on this: its null source becomes a file that exists, so only the
    // count is left to object to.
    settings.source = settings.source.isNull() ? clip : settings.source;
    return VideoSplitJob::run(
        settings,
        [&](const QImage &picture, int) -> VideoSplitJob::AddFrame {
            // On a pool thread: only what this picture owns.
            const int frame = testclip::indexOf(picture.scaled(160, 120));
            // Frame and size are copied into the returned callback, which is called after this one
            // has returned and must not reach for `picture` any more.
            const QSize size = picture.size();
            return [&, frame, size](int index) {
                // The list has no lock, so this counts on the add calls coming one after another,
                // unlike the first callback's.
                stored->append({ index, frame, size });
                // Counted after the append: the first call passes 1, so answer(3) is about the
                // entry at position 2.
                return answer ? answer(int(stored->size())) : 1;
            };
        },
        stop ? *stop : never, [](int) {}, [this](const QString &text, int) { messages << text; });
}

QString TestVideoSplitJob::corpus()
{
    // Set before anything can fail, so a missing tool or a script that ran into its time limit
    // costs time once and not again in each data row.
    if (!corpusTried) {
        corpusTried = true;
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            return {};
        QProcess script;
        script.start(QStringLiteral("bash"),
            { QStringLiteral(ZV_TEST_DATA "/../media-corpus.sh"), dir.path(), QStringLiteral("clips") });
        // waitForFinished() is false after four minutes or when bash can't be started. A crashed
        // process is ruled out separately, since its exit code means nothing.
        if (script.waitForFinished(240000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0)
            corpusDir = dir.filePath(QStringLiteral("clips"));
        else
            qWarning() << script.readAllStandardError();
    }
    return corpusDir;
}

// A streamNum of 0 stands for a stream that states no rate.
void TestVideoSplitJob::theStepFollowsTheTimelineRateOrTheStreamsExactRate_data()
{
    QTest::addColumn<double>("fps");
    QTest::addColumn<int>("streamNum");
    QTest::addColumn<int>("streamDen");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::newRow("25") << 25.0 << 0 << 1 << 25 << 1;
    // Half the stream's rate has to stay exactly 25/2; rounding to 12 or 13 would drift away from
    // the timeline.
    QTest::newRow("12.5 stays fractional") << 12.5 << 25 << 1 << 25 << 2;
    // 30000/1001 is 29.97003, so the timeline's 29.97 is a rounded form of it and the stream's
    // exact fraction is used.
    QTest::newRow("29.97 on an NTSC stream") << 29.97 << 30000 << 1001 << 30000 << 1001;
    QTest::newRow("23.976 on an NTSC stream") << 23.976 << 24000 << 1001 << 24000 << 1001;
    // With no stream rate to fall back on, the decimal number itself becomes the fraction
    // 2997/100.
    QTest::newRow("29.97 without a stream rate") << 29.97 << 0 << 1 << 2997 << 100;
    QTest::newRow("60 above the old floor") << 60.0 << 60 << 1 << 60 << 1;
    QTest::newRow("below 1") << 0.5 << 25 << 1 << 1 << 1;
    // Ends at 1/1 like the rates below 1. It needs its own row because comparisons with NaN are
    // false, so a plain "less than 1" check would let it through.
    QTest::newRow("not a number") << std::nan("") << 25 << 1 << 1 << 1;
}

void TestVideoSplitJob::theStepFollowsTheTimelineRateOrTheStreamsExactRate()
{
    QFETCH(double, fps);
    QFETCH(int, streamNum);
    QFETCH(int, streamDen);
    QFETCH(int, num);
    QFETCH(int, den);
    const AVRational rate = VideoSplitJob::stepRate(fps, { streamNum, streamDen });
    // Compared as pairs because AVRational is a C struct without a comparison. Numerator and
    // denominator must match as they are: 50/2 would not pass for 25/1.
    QCOMPARE(QPair(rate.num, rate.den), QPair(num, den));
}

void TestVideoSplitJob::twoSecondsAtTheClipsRateGiveEveryFrameInOrder()
{
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    settings.frameCount = 50;
    // Not 0, so that an index counted from the start of the timeline instead of the insert point
    // is noticed: picture 0 belongs at 7, picture 49 at 56.
    settings.insertIndex = 7;
    // Halves 160x120 to 80x60. split() scales the picture back up before reading its number, but
    // notes the size as delivered.
    settings.scale = 0.5;
    const VideoSplitJob::Result result = split(settings, &stored);
    QCOMPARE(result.stored, 50);
    QCOMPARE(result.failed, 0);
    // 50 of the 75 pictures are taken, so the range is filled before the file ends.
    QVERIFY(!result.reachedEnd);
    QCOMPARE(stored.size(), 50);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(stored[i], (Stored { 7 + i, i, QSize(80, 60) }));
}

void TestVideoSplitJob::clipsOfEveryRateAndContainerGiveEachSourcePictureOnceInOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("fps");
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // The rate clips last 2 s, the others 3 s at 25 fps with a key frame every 12 pictures.
    const QList<QPair<QString, double>> rates { { QStringLiteral("24000_1001"), 23.976 },
        { QStringLiteral("24"), 24.0 }, { QStringLiteral("25"), 25.0 }, { QStringLiteral("30000_1001"), 29.97 },
        { QStringLiteral("30"), 30.0 }, { QStringLiteral("50"), 50.0 }, { QStringLiteral("60000_1001"), 59.94 } };
    for (const auto &[name, fps] : rates) {
        // The fractional rates need rounding up: 2 * 23.976 is 47.952 for 48 pictures, 2 * 59.94
        // is 119.88 for 120. Whole rates come out exact, 2 * 25 being 50.
        const int all = int(std::ceil(2 * fps));
        QTest::addRow("%s fps, all", qPrintable(name))
            << QStringLiteral("rate-%1.mp4").arg(name) << fps << qint64(0) << 0 << all;
    }
    // Picture 29 begins at 0.968 s and picture 30 at 1.001 s. A start at 1.000 s must give 30, the
    // nearer one, which leaves 30 of the 60.
    QTest::newRow("29.97 fps from 1 s") << QStringLiteral("rate-30000_1001.mp4") << 29.97 << qint64(1000) << 30 << 30;
    for (const QString &name : { QStringLiteral("mpeg2.mpeg"), QStringLiteral("h264.ts"), QStringLiteral("vp9.webm"),
             QStringLiteral("mjpeg.avi") }) {
        QTest::addRow("%s, all", qPrintable(name)) << name << 25.0 << qint64(0) << 0 << 75;
        // 1.52 s * 25 is picture 38, leaving 75 - 38 = 37. With key frames 12 apart the last one
        // before it is 36, so 36 and 37 have to be decoded but not handed out.
        QTest::addRow("%s, from 1.52 s", qPrintable(name)) << name << 25.0 << qint64(1520) << 38 << 37;
    }
    // Where the program stream's packets carry the times of earlier pictures.
    QTest::newRow("mpeg2.mpeg, from 1.92 s") << QStringLiteral("mpeg2.mpeg") << 25.0 << qint64(1920) << 48 << 27;
}

void TestVideoSplitJob::clipsOfEveryRateAndContainerGiveEachSourcePictureOnceInOrder()
{
    QFETCH(QString, file);
    QFETCH(double, fps);
    QFETCH(qint64, startMs);
    QFETCH(int, first);
    QFETCH(int, count);
    const QString folder = corpus();
    // Each test has to do this itself, as QSKIP only leaves the function it stands in.
    if (folder.isEmpty())
        QSKIP("FFmpeg's command-line tool is needed to make the clips");
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    settings.source = folder + QLatin1Char('/') + file;
    // The timeline runs at the clip's own rate, so one step is one source picture.
    settings.timelineFps = fps;
    settings.startMs = startMs;
    settings.frameCount = count;
    const VideoSplitJob::Result result = split(settings, &stored);
    // Checked first, so that a failed run shows its reason rather than a difference in the lists.
    QCOMPARE(messages, QStringList());
    QList<int> taken;
    QList<int> expected;
    for (int i = 0; i < stored.size(); ++i)
        taken << stored[i].frame;
    for (int i = 0; i < count; ++i)
        expected << first + i;
    // Comparing whole lists catches a missing, a repeated and a swapped picture alike.
    QCOMPARE(taken, expected);
    QCOMPARE(result.stored, count);
}

void TestVideoSplitJob::turnedVideosAreSplitUprightAsFFmpegShowsThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("phone MP4, -90 degrees") << QStringLiteral("phone.mp4");
    QTest::newRow("MOV, 270 degrees") << QStringLiteral("turned.mov");
}

// Calls run() itself because it needs the full images, which split() reduces to a number and a
// size.
void TestVideoSplitJob::turnedVideosAreSplitUprightAsFFmpegShowsThem()
{
    QFETCH(QString, file);
    const QString folder = corpus();
    if (folder.isEmpty())
        QSKIP("FFmpeg's command-line tool is needed to make the clips");
    VideoSplitJob::Settings settings;
    settings.source = folder + QLatin1Char('/') + file;
    // 400 ms at 25 fps is picture 10, hence the 10 + i in the comparison below.
    settings.startMs = 400;
    settings.frameCount = 3;
    QList<QImage> pictures;
    std::atomic<bool> never { false };
    const VideoSplitJob::Result result = VideoSplitJob::run(
        settings,
        [&](const QImage &picture, int) -> VideoSplitJob::AddFrame {
            // The image is captured by value, since the reference need not outlive the outer
            // callback.
            return [&, picture](int) {
                pictures << picture;
                return 1;
            };
        },
        never, [](int) {}, [](const QString &, int) {});
    QCOMPARE(result.stored, 3);
    for (int i = 0; i < 3; ++i) {
        // A 160x120 picture turned by a quarter.
        QCOMPARE(pictures[i].size(), QSize(120, 160));
        const double difference
            = mediacorpus::meanDifference(pictures[i], mediacorpus::ffmpegPicture(settings.source, 10 + i));
        // A negative value or NaN fails here as well as a large difference.
        QVERIFY2(difference >= 0.0 && difference < 4.0,
            qPrintable(QStringLiteral("picture %1 differs by %2").arg(i).arg(difference)));
    }
}

// The delay sits in the first callback, which runs on the pool. A picture that is ready early must
// therefore be held back until those before it have been added.
void TestVideoSplitJob::framesAreAddedInPictureOrderWhenWritesFinishOutOfOrder()
{
    VideoSplitJob::Settings settings;
    settings.source = clip;
    settings.frameCount = 24;
    QList<Stored> stored;
    std::atomic<bool> never { false };
    const VideoSplitJob::Result result = VideoSplitJob::run(
        settings,
        [&](const QImage &picture, int number) -> VideoSplitJob::AddFrame {
            // Every third picture takes longest to write, so later ones finish
            // first; where a loaded machine keeps the order, the check only
            // gets weaker, it cannot fail.
            if (number % 3 == 0)
                QThread::msleep(30);
            const int frame = testclip::indexOf(picture.scaled(160, 120));
            return [&, frame, number](int index) {
                stored.append({ index, frame, QSize(number, 0) });
                return 1;
            };
        },
        never, [](int) {}, [](const QString &, int) {});
    QCOMPARE(result.stored, 24);
    for (int i = 0; i < 24; ++i)
        QCOMPARE(stored[i], (Stored { i, i, QSize(i, 0) }));
}

// The flag is set inside the twentieth add call, so 20 frames are certain, and fewer than 50 shows
// that the stop cut the range short.
void TestVideoSplitJob::aStopMidwayKeepsTheFramesTaken()
{
    QList<Stored> stored;
    std::atomic<bool> stop { false };
    VideoSplitJob::Settings settings;
    settings.frameCount = 50;
    const VideoSplitJob::Result result = split(
        settings, &stored,
        [&](int count) {
            if (count == 20)
                stop = true;
            return 1;
        },
        &stop);
    QVERIFY(result.stopped);
    // The pictures already being written when the stop came are kept too.
    QVERIFY2(result.stored >= 20 && result.stored < 50, qPrintable(QString::number(result.stored)));
    QCOMPARE(stored.size(), result.stored);
    // What is kept must be an unbroken run from picture 0, without a gap where the stop came.
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(stored[i].frame, i);
}

void TestVideoSplitJob::aStopDuringAReadThatWaitsOnTheFileCountsAsAStop()
{
    // Declared before `job`, so it is destroyed after the thread object whose callback uses it.
    HeldReads held(std::numeric_limits<int>::max());
    QList<Stored> stored;
    std::atomic<bool> stop { false };
    VideoSplitJob::Settings settings;
    settings.frameCount = 75;
    VideoSplitJob::Result result;
    // From the fifth frame stored on, the file stalls.
    std::unique_ptr<QThread> job(QThread::create([&] {
        // `result`, `stored` and `messages` are written on the job's thread. The test may read
        // them only after wait() has returned.
        result = split(
            settings, &stored,
            [&](int count) {
                if (count == 5)
                    held.hold();
                return 1;
            },
            &stop);
    }));
    job->start();
    // Without this the flag could be set between two reads, and the case of a read already under
    // way would go untested.
    QVERIFY(held.waitForHeldRead());
    stop = true;
    // Limited to a minute, so a job that ignores the stop fails the test instead of hanging it.
    QVERIFY(job->wait(QDeadlineTimer(60000)));
    QCOMPARE(held.abandoned(), 0);
    QVERIFY(held.interrupted() >= 1);
    QVERIFY(result.stopped);
    // A read broken off by the stop must pass neither for the end of the file nor, in the next
    // check, for an error worth a message.
    QVERIFY(!result.reachedEnd);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    QVERIFY(result.stored >= 5 && result.stored < 75);
}

void TestVideoSplitJob::aRangePastTheEndEndsAtTheFilesEnd()
{
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    // 2 s at 25 fps is picture 50, so 25 of the 75 remain, numbers 50 to 74, for the 200 asked
    // for.
    settings.startMs = 2000;
    settings.frameCount = 200;
    const VideoSplitJob::Result result = split(settings, &stored);
    QVERIFY(result.reachedEnd);
    QCOMPARE(result.stored, 25);
    QCOMPARE(stored.first().frame, 50);
    QCOMPARE(stored.last().frame, 74);
    QCOMPARE(
        messages, QStringList { QStringLiteral("Video split: the video ends after 25 of the 200 frames asked for") });
}

void TestVideoSplitJob::aFailedSaveIsCountedAndTheRangeStillEnds()
{
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    settings.frameCount = 10;
    settings.insertIndex = 0;
    // The third add call, for picture 2, reports a failed save.
    const VideoSplitJob::Result result = split(settings, &stored, [](int count) { return count == 3 ? 0 : 1; });
    QCOMPARE(result.stored, 9);
    QCOMPARE(result.failed, 1);
    // Ten calls for ten pictures: a failure uses up one of the range and is not made good by an
    // extra picture. The first four calls ask for the indexes 0, 1, 2 and again 2.
    QCOMPARE(stored.size(), 10);
    // The failed picture's place goes to the next one.
    QCOMPARE(stored[3], (Stored { 2, 3, QSize(160, 120) }));
    QCOMPARE(messages, QStringList { QStringLiteral("Video decoder: Cannot save image file") });
}

void TestVideoSplitJob::aVideoWithoutADecodablePictureSaysSo()
{
    const QString folder = corpus();
    if (folder.isEmpty())
        QSKIP("FFmpeg's command-line tool is needed to make the clips");
    const QString path = dir.filePath(QStringLiteral("noise.mkv"));
    // A missing file would end in a different message, so the test file has to be written before
    // the job's answer means anything.
    QVERIFY(mediacorpus::writeNoisePictures(folder + QStringLiteral("/rate-25.mp4"), path));
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    settings.source = path;
    settings.frameCount = 10;
    const VideoSplitJob::Result result = split(settings, &stored);
    QCOMPARE(result.stored, 0);
    QCOMPARE(messages, QStringList { QStringLiteral("Video decoder: No picture of %1 could be decoded").arg(path) });
}

void TestVideoSplitJob::nothingToDoOrNoFileEndsAtOnce_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("no frames") << QString() << 0 << QStringLiteral("Cannot extract 0 frames");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/clip.avi") << 5
                                  << QStringLiteral("Cannot access video file: /nonexistent/clip.avi");
    // Reading a FIFO would wait for a writer for ever.
    QTest::newRow("FIFO") << QStringLiteral("fifo") << 5 << QStringLiteral("Cannot access video file: %1");
}

void TestVideoSplitJob::nothingToDoOrNoFileEndsAtOnce()
{
    QFETCH(QString, source);
    QFETCH(int, count);
    QFETCH(QString, message);
    if (source == QLatin1String("fifo")) {
        source = dir.filePath(QStringLiteral("fifo.mp4"));
        // mkfifo() fails if the path exists already.
        QFile::remove(source);
        // The owner may read and write it, so the refusal can't come from missing permissions.
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
        message = message.arg(source);
    }
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    settings.source = source;
    settings.frameCount = count;
    const VideoSplitJob::Result result = split(settings, &stored);
    QCOMPARE(result.stored, 0);
    QCOMPARE(messages, QStringList { message });
}

QTEST_GUILESS_MAIN(TestVideoSplitJob)
#include "tst_videosplitjob.moc"
