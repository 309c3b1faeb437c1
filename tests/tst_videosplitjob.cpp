#include "jobs/videosplitjob.h"
#include "testclip.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>

extern "C" {
#include <libavutil/log.h>
}

namespace {
struct Stored
{
    int index;
    int frame;
    QSize size;
    bool operator==(const Stored &other) const = default;
};
} // namespace

class TestVideoSplitJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theStepFollowsTheTimelineRateWithinBounds_data();
    void theStepFollowsTheTimelineRateWithinBounds();
    void twoSecondsAtTheClipsRateGiveEveryFrameInOrder();
    void framesAreAddedInPictureOrderWhenWritesFinishOutOfOrder();
    void aStopMidwayKeepsTheFramesTaken();
    void aRangePastTheEndEndsAtTheFilesEnd();
    void aFailedSaveIsCountedAndTheRangeStillEnds();
    void nothingToDoOrNoFileEndsAtOnce_data();
    void nothingToDoOrNoFileEndsAtOnce();

private:
    VideoSplitJob::Result split(VideoSplitJob::Settings settings, QList<Stored> *stored,
        const std::function<int(int)> &answer = {}, std::atomic<bool> *stop = nullptr);

    QTemporaryDir dir;
    QString clip;
    QStringList messages;
};

void TestVideoSplitJob::initTestCase()
{
    av_log_set_level(AV_LOG_QUIET);
    QVERIFY(dir.isValid());
    clip = testclip::write(dir.filePath(QStringLiteral("clip")), QStringLiteral("avi"), 75);
    QVERIFY(QFile::exists(clip));
}

VideoSplitJob::Result TestVideoSplitJob::split(VideoSplitJob::Settings settings, QList<Stored> *stored,
    const std::function<int(int)> &answer, std::atomic<bool> *stop)
{
    std::atomic<bool> never { false };
    messages.clear();
    settings.source = settings.source.isNull() ? clip : settings.source;
    return VideoSplitJob::run(
        settings,
        [&](const QImage &picture, int) -> VideoSplitJob::AddFrame {
            // On a pool thread: only what this picture owns.
            const int frame = testclip::indexOf(picture.scaled(160, 120));
            const QSize size = picture.size();
            return [&, frame, size](int index) {
                stored->append({ index, frame, size });
                return answer ? answer(int(stored->size())) : 1;
            };
        },
        stop ? *stop : never, [](int) {}, [this](const QString &text, int) { messages << text; });
}

void TestVideoSplitJob::theStepFollowsTheTimelineRateWithinBounds_data()
{
    QTest::addColumn<double>("fps");
    QTest::addColumn<qint64>("step");
    QTest::newRow("25") << 25.0 << qint64(40);
    QTest::newRow("12.5 by its whole part") << 12.5 << qint64(83);
    QTest::newRow("60 at the floor") << 60.0 << qint64(20);
    QTest::newRow("100 at the floor") << 100.0 << qint64(20);
    QTest::newRow("below 1") << 0.5 << qint64(1000);
    QTest::newRow("zero") << 0.0 << qint64(1000);
    QTest::newRow("not a number") << std::nan("") << qint64(1000);
}

void TestVideoSplitJob::theStepFollowsTheTimelineRateWithinBounds()
{
    QFETCH(double, fps);
    QFETCH(qint64, step);
    QCOMPARE(VideoSplitJob::stepMs(fps), step);
}

void TestVideoSplitJob::twoSecondsAtTheClipsRateGiveEveryFrameInOrder()
{
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    settings.frameCount = 50;
    settings.insertIndex = 7;
    settings.scale = 0.5;
    const VideoSplitJob::Result result = split(settings, &stored);
    QCOMPARE(result.stored, 50);
    QCOMPARE(result.failed, 0);
    QVERIFY(!result.reachedEnd);
    QCOMPARE(stored.size(), 50);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(stored[i], (Stored { 7 + i, i, QSize(80, 60) }));
}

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
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(stored[i].frame, i);
}

void TestVideoSplitJob::aRangePastTheEndEndsAtTheFilesEnd()
{
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    settings.startMs = 2000;
    settings.frameCount = 200;
    const VideoSplitJob::Result result = split(settings, &stored);
    QVERIFY(result.reachedEnd);
    QCOMPARE(result.stored, 25);
    QCOMPARE(stored.first().frame, 50);
    QCOMPARE(stored.last().frame, 74);
}

void TestVideoSplitJob::aFailedSaveIsCountedAndTheRangeStillEnds()
{
    QList<Stored> stored;
    VideoSplitJob::Settings settings;
    settings.frameCount = 10;
    settings.insertIndex = 0;
    const VideoSplitJob::Result result = split(settings, &stored, [](int count) { return count == 3 ? 0 : 1; });
    QCOMPARE(result.stored, 9);
    QCOMPARE(result.failed, 1);
    QCOMPARE(stored.size(), 10);
    // The failed picture's place goes to the next one.
    QCOMPARE(stored[3], (Stored { 2, 3, QSize(160, 120) }));
    QCOMPARE(messages, QStringList { QStringLiteral("Video decoder: Cannot save image file") });
}

void TestVideoSplitJob::nothingToDoOrNoFileEndsAtOnce_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("no frames") << QString() << 0 << QStringLiteral("Cannot extract 0 frames");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/clip.avi") << 5
                                  << QStringLiteral("Cannot access video file: /nonexistent/clip.avi");
}

void TestVideoSplitJob::nothingToDoOrNoFileEndsAtOnce()
{
    QFETCH(QString, source);
    QFETCH(int, count);
    QFETCH(QString, message);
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
