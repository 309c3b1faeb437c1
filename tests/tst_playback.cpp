#include "base/globals.h"
#include "base/nl.h"
#include "project/framesmodel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// At 1 fps the timer would first fire after a second, so the test drives
// the ticks itself.
void prepare(FramesModel &model, int count, int rangeStart, int rangeEnd)
{
    for (int i = 0; i < count; ++i)
        model.appendFrame({ { "capFull", QString::number(i) } }, false, -1, false);
    model.setLoaded(true);
    model.setTimelineFps(1);
    model.setTimelineRangeStart(rangeStart);
    model.setTimelineRangeEnd(rangeEnd);
}

} // namespace

class tst_Playback : public QObject
{
    Q_OBJECT

private slots:
    void ticksWalkTheVisibleFramesOfTheRange_data();
    void ticksWalkTheVisibleFramesOfTheRange();
    void stoppingAtTheRangeEndPointsAtTheLastShownFrame();
    void rangeChangedDuringPlaybackStopsIt();
    void flipFlopStopsPlaybackOnTheNextTick();
    void intervalAndDurationFollowTheFrameRate_data();
    void intervalAndDurationFollowTheFrameRate();
    void emptyRangeLeavesTheIntervalAndCannotPlay();
    void startIndexKeepsItsLimits();
    void meterReportsFramesShownAndStopsWhenNoneWere();
    void playbackTimerIsPrecise();
};

void tst_Playback::ticksWalkTheVisibleFramesOfTheRange_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rangeStart");
    QTest::addColumn<int>("rangeEnd");
    QTest::addColumn<QList<int>>("hiddenRows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("pendulum");
    QTest::addColumn<QList<int>>("shown"); // -1: playback stopped

    const QList<int> none;
    QTest::newRow("hidden frames skipped, looped") << 6 << 0 << 5 << QList<int> { 2, 3 } << 5 << int(Nl::Forward)
                                                   << true << false << QList<int> { 0, 1, 4, 5, 0, 1 };
    QTest::newRow("pendulum turns at both ends")
        << 4 << 0 << 3 << none << 0 << int(Nl::Forward) << true << true << QList<int> { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 };
    QTest::newRow("no loop stops after the range end")
        << 4 << 0 << 3 << none << 3 << int(Nl::Forward) << false << false << QList<int> { 0, 1, 2, 3, -1 };
    QTest::newRow("starts from a current frame inside the range")
        << 6 << 0 << 5 << none << 2 << int(Nl::Forward) << true << false << QList<int> { 2, 3, 4, 5, 0 };
    QTest::newRow("inner range") << 6 << 2 << 4 << none << 5 << int(Nl::Forward) << true << false
                                 << QList<int> { 2, 3, 4, 2, 3 };
    QTest::newRow("backwards from the range end, then forwards")
        << 4 << 0 << 3 << none << 0 << int(Nl::Backward) << true << false << QList<int> { 3, 2, 1, 0, 0, 1 };
    QTest::newRow("backwards without loop stops at the start")
        << 4 << 0 << 3 << QList<int> { 1 } << 3 << int(Nl::Backward) << false << false << QList<int> { 3, 2, 0, -1 };
}

void tst_Playback::ticksWalkTheVisibleFramesOfTheRange()
{
    QFETCH(int, count);
    QFETCH(int, rangeStart);
    QFETCH(int, rangeEnd);
    QFETCH(QList<int>, hiddenRows);
    QFETCH(int, current);
    QFETCH(int, direction);
    QFETCH(bool, loop);
    QFETCH(bool, pendulum);
    QFETCH(QList<int>, shown);

    FramesModel model;
    prepare(model, count, rangeStart, rangeEnd);
    for (int row : hiddenRows)
        model.setValue(row, Nl::Hidden, true);
    model.setCurrentIndex(current);
    model.setPlayDirection(direction);
    model.setLoop(loop);
    model.setPendulum(pendulum);

    model.play();
    QVERIFY(!model.paused());
    QTRY_VERIFY(model.playing());
    QList<int> seen;
    while (seen.size() < shown.size()) {
        model.moveIndex();
        seen << model.currentIndex();
        if (!model.playing()) {
            seen << -1;
            break;
        }
    }
    QCOMPARE(seen, shown);
}

void tst_Playback::stoppingAtTheRangeEndPointsAtTheLastShownFrame()
{
    FramesModel model;
    prepare(model, 3, 0, 2);
    model.setLoop(false);
    model.setCurrentIndex(0);
    const int firstGuid = model.pointedGuid();
    model.play();
    QTRY_VERIFY(model.playing());
    model.moveIndex();
    model.moveIndex();
    QCOMPARE(model.pointedGuid(), firstGuid); // playing does not move it
    model.setCurrentIndex(1);
    QCOMPARE(model.pointedGuid(), firstGuid);
    model.moveIndex();
    QVERIFY(!model.playing());
    QVERIFY(model.paused());
    QCOMPARE(model.pointedGuid(), model.frames().at(2).guid);
}

void tst_Playback::rangeChangedDuringPlaybackStopsIt()
{
    FramesModel model;
    prepare(model, 6, 0, 5);
    model.play();
    QTRY_VERIFY(model.playing());
    model.moveIndex();
    model.setTimelineRangeEnd(3);
    model.moveIndex();
    QVERIFY(!model.playing());
}

void tst_Playback::flipFlopStopsPlaybackOnTheNextTick()
{
    FramesModel model;
    prepare(model, 4, 0, 3);
    model.play();
    QTRY_VERIFY(model.playing());
    model.setFlipFlopRunning(true);
    model.moveIndex();
    QVERIFY(!model.playing());
}

void tst_Playback::intervalAndDurationFollowTheFrameRate_data()
{
    QTest::addColumn<qreal>("fps");
    QTest::addColumn<qreal>("stored");
    QTest::addColumn<qreal>("interval");
    QTest::addColumn<qreal>("duration");
    QTest::newRow("23.976") << 23.976 << 23.97 << 41.0 << 10 / 23.97 * 1000;
    QTest::newRow("24") << 24.0 << 24.0 << 41.0 << 10 / 24.0 * 1000;
    QTest::newRow("25") << 25.0 << 25.0 << 40.0 << 400.0;
    QTest::newRow("30") << 30.0 << 30.0 << 33.0 << 10 / 30.0 * 1000;
}

void tst_Playback::intervalAndDurationFollowTheFrameRate()
{
    QFETCH(qreal, fps);
    QFETCH(qreal, stored);
    QFETCH(qreal, interval);
    QFETCH(qreal, duration);
    FramesModel model;
    model.setTimelineRangeEnd(9);
    model.setTimelineFps(fps);
    QCOMPARE(model.timelineFps(), stored);
    QCOMPARE(model.interval(), interval);
    QCOMPARE(model.duration(), duration);
}

void tst_Playback::emptyRangeLeavesTheIntervalAndCannotPlay()
{
    FramesModel model;
    for (int i = 0; i < 5; ++i)
        model.appendFrame({});
    model.setLoaded(true); // the range is row 0 alone
    QCOMPARE(model.timelineRangeSize(), 0);
    QCOMPARE(model.interval(), 0.0);
    model.play();
    QVERIFY(!model.playing());
    QVERIFY(model.paused());

    QTest::ignoreMessage(QtDebugMsg, "Unable start playing. Timeline Fps = 0");
    model.setTimelineFps(0);
}

void tst_Playback::startIndexKeepsItsLimits()
{
    FramesModel model;
    QSignalSpy changed(&model, &FramesModel::startIndexChanged);
    model.setStartIndex(startIndexMax);
    QTest::ignoreMessage(QtDebugMsg, "\"Wrong start index: 30001\"");
    model.setStartIndex(startIndexMax + 1);
    QCOMPARE(model.startIndex(), startIndexMax);
    QCOMPARE(changed.count(), 1);
}

void tst_Playback::meterReportsFramesShownAndStopsWhenNoneWere()
{
    FramesModel model;
    prepare(model, 5, 0, 4);
    model.play();
    QTRY_VERIFY(model.playing());
    for (int i = 0; i < 3; ++i)
        model.moveIndex();
    model.setActualFps();
    QCOMPARE(model.actualFps(), 3);
    QSignalSpy fps(&model, &FramesModel::actualFpsChanged);
    model.setActualFps();
    QCOMPARE(fps.count(), 0);
    QCOMPARE(model.actualFps(), 3);
}

void tst_Playback::playbackTimerIsPrecise()
{
    FramesModel model;
    prepare(model, 30, 0, 29);
    model.setTimelineFps(50);
    QSignalSpy ticks(&model, &FramesModel::currentIndexChanged);
    model.play();
    QTRY_VERIFY(model.playing());
    const auto *timer = model.findChild<QTimer *>(QStringLiteral("playbackTimer"));
    QVERIFY(timer);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(timer->interval() <= 20);
    QTRY_VERIFY(ticks.count() > 5); // the timer itself drives playback
    model.stop();
    QVERIFY(!timer->isActive());
}

QTEST_MAIN(tst_Playback)
#include "tst_playback.moc"
