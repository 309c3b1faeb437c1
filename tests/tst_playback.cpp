#include "base/globals.h"
#include "base/nl.h"
#include "checkedframesmodel.h"
#include "project/framesmodel.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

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

// Plays with a clock the test moves: each tick is fired by hand once the clock
// has reached the time the playback timer was armed for.
class DrivenPlayback
{
public:
    DrivenPlayback(FramesModel &model, qreal fps)
    {
        model.setPlaybackClock([this] { return m_nowNs; });
        prepare(model, 10, 0, 9);
        model.setTimelineFps(fps);
        QSignalSpy playing(&model, &FramesModel::playingChanged);
        model.play();
        // Returns as soon as playback has started, before the real timer can fire.
        if (playing.wait(30000) && model.playing())
            m_startNs = m_nowNs;
        m_timer = model.findChild<QTimer *>(QStringLiteral("playbackTimer"));
    }
    bool started() const { return m_timer && m_startNs >= 0; }
    // Fires the next tick at its armed time plus `lateMs`; returns the time
    // since the start of playback in milliseconds.
    double tick(qint64 lateMs = 0)
    {
        m_nowNs += (qint64(m_timer->interval()) + lateMs) * 1000000;
        QMetaObject::invokeMethod(m_timer, "timeout");
        return double(m_nowNs - m_startNs) / 1e6;
    }
    int armedMs() const { return m_timer->interval(); }

private:
    qint64 m_nowNs = 7000000123;
    qint64 m_startNs = -1;
    QTimer *m_timer = nullptr;
};

} // namespace

class tst_Playback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ticksWalkTheVisibleFramesOfTheRange_data();
    void ticksWalkTheVisibleFramesOfTheRange();
    void stoppingAtTheRangeEndPointsAtTheLastShownFrame();
    void rangeChangedDuringPlaybackStopsIt();
    void flipFlopStopsPlaybackOnTheNextTick();
    void intervalAndDurationFollowTheFrameRate_data();
    void intervalAndDurationFollowTheFrameRate();
    void emptyRangeLeavesTheIntervalAndCannotPlay();
    void startIndexKeepsItsLimits();
    void meterReportsFramesShownAndGoesOnUntilPlaybackStops();
    void playbackTimerIsPrecise();
    void ticksKeepToTheTrueFrameRate_data();
    void ticksKeepToTheTrueFrameRate();
    void aLateTickSkipsTheFramesWhoseTimeHasPassed_data();
    void aLateTickSkipsTheFramesWhoseTimeHasPassed();
    void aLateFirstTickShowsTheFirstFrameAndStartsTheSchedule();
    void frameRateChangedDuringPlaybackCountsFromTheLastTick();
};

void tst_Playback::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.project is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.project.debug=true"));
}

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
    CheckedFramesModel checked(&model);
    prepare(model, count, rangeStart, rangeEnd);
    for (int row : hiddenRows)
        model.setValue(row, Nl::Hidden, true);
    model.setCurrentIndex(current);
    model.setPlayDirection(direction);
    model.setLoop(loop);
    model.setPendulum(pendulum);

    model.play();
    QVERIFY(!model.paused());
    QTRY_VERIFY_WITH_TIMEOUT(model.playing(), 30000);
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
    QTRY_VERIFY_WITH_TIMEOUT(model.playing(), 30000);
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
    QTRY_VERIFY_WITH_TIMEOUT(model.playing(), 30000);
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
    QTRY_VERIFY_WITH_TIMEOUT(model.playing(), 30000);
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

void tst_Playback::meterReportsFramesShownAndGoesOnUntilPlaybackStops()
{
    FramesModel model;
    prepare(model, 5, 0, 4);
    model.play();
    QTRY_VERIFY_WITH_TIMEOUT(model.playing(), 30000);
    for (int i = 0; i < 3; ++i)
        model.moveIndex();
    model.setActualFps();
    QCOMPARE(model.actualFps(), 3);
    QSignalSpy fps(&model, &FramesModel::actualFpsChanged);
    model.setActualFps();
    QCOMPARE(fps.count(), 0);
    QCOMPARE(model.actualFps(), 3);

    // That second was a busy one: playback goes on, and so does the meter.
    auto *meter = model.findChild<QTimer *>(QStringLiteral("fpsMeter"));
    QVERIFY(meter);
    QVERIFY(meter->isActive());
    model.moveIndex();
    model.setActualFps();
    QCOMPARE(model.actualFps(), 1);
    model.stop();
    model.setActualFps();
    QVERIFY(!meter->isActive());
}

void tst_Playback::playbackTimerIsPrecise()
{
    FramesModel model;
    prepare(model, 30, 0, 29);
    model.setTimelineFps(50);
    QSignalSpy ticks(&model, &FramesModel::currentIndexChanged);
    model.play();
    QTRY_VERIFY_WITH_TIMEOUT(model.playing(), 30000);
    const auto *timer = model.findChild<QTimer *>(QStringLiteral("playbackTimer"));
    QVERIFY(timer);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    QVERIFY(timer->interval() <= 20);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() > 5, 30000); // the timer itself drives playback
    model.stop();
    QVERIFY(!timer->isActive());
}

void tst_Playback::ticksKeepToTheTrueFrameRate_data()
{
    QTest::addColumn<qreal>("fps");
    QTest::newRow("23.976") << 23.976;
    QTest::newRow("24") << 24.0;
    QTest::newRow("25") << 25.0;
    QTest::newRow("30") << 30.0;
}

void tst_Playback::ticksKeepToTheTrueFrameRate()
{
    QFETCH(qreal, fps);
    FramesModel model;
    DrivenPlayback playback(model, fps);
    QVERIFY(playback.started());
    QSignalSpy shown(&model, &FramesModel::currentIndexChanged);
    const double periodMs = 1000 / model.timelineFps();
    for (int i = 1; i <= 240; ++i) {
        const double lateMs = playback.tick() - i * periodMs;
        // Never early, and late by less than the timer's millisecond: no error adds up.
        QVERIFY2(lateMs > -1e-6 && lateMs < 1, qPrintable(QStringLiteral("tick %1 late by %2 ms").arg(i).arg(lateMs)));
    }
    QCOMPARE(shown.count(), 240);
    QCOMPARE(model.interval(), std::floor(1000 / model.timelineFps())); // whole milliseconds for the interface
}

void tst_Playback::aLateTickSkipsTheFramesWhoseTimeHasPassed_data()
{
    QTest::addColumn<int>("stallMs");
    QTest::newRow("a short stall") << 100;
    QTest::newRow("a stall longer than the range") << 1010;
}

// After a stall the frame due at that moment is shown, the ones in between
// are not, and the next ticks keep the schedule the playback started with.
void tst_Playback::aLateTickSkipsTheFramesWhoseTimeHasPassed()
{
    QFETCH(int, stallMs);
    FramesModel model;
    DrivenPlayback playback(model, 24);
    QVERIFY(playback.started());
    const double periodMs = 1000.0 / 24;
    for (int i = 1; i <= 10; ++i)
        playback.tick();
    QSignalSpy shown(&model, &FramesModel::currentIndexChanged);
    const int before = model.currentIndex();
    const double stalledAt = playback.tick(stallMs);
    const int dueTick = int(stalledAt / periodMs);
    QCOMPARE(shown.count(), 1);
    // Ten frames, looping: each tick is one frame on.
    QCOMPARE(model.currentIndex(), (before + dueTick - 10) % 10);
    for (int i = 1; i <= 20; ++i) {
        const double lateMs = playback.tick() - (dueTick + i) * periodMs;
        QVERIFY2(lateMs > -1e-6 && lateMs < 1, qPrintable(QStringLiteral("tick %1 late by %2 ms").arg(i).arg(lateMs)));
    }
    QCOMPARE(shown.count(), 21);
}

// The first pictures can take long to load: playback still starts at the
// first frame, not at the one the clock would have reached.
void tst_Playback::aLateFirstTickShowsTheFirstFrameAndStartsTheSchedule()
{
    FramesModel model;
    DrivenPlayback playback(model, 24);
    QVERIFY(playback.started());
    const int first = model.currentIndex();
    QSignalSpy shown(&model, &FramesModel::currentIndexChanged);
    const double startedAt = playback.tick(500);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(model.currentIndex(), first);
    const double periodMs = 1000.0 / 24;
    for (int i = 1; i <= 5; ++i) {
        const double lateMs = playback.tick() - (startedAt + i * periodMs);
        QVERIFY2(lateMs > -1e-6 && lateMs < 1, qPrintable(QStringLiteral("tick %1 late by %2 ms").arg(i).arg(lateMs)));
        QCOMPARE(model.currentIndex(), (first + i) % 10);
    }
}

void tst_Playback::frameRateChangedDuringPlaybackCountsFromTheLastTick()
{
    FramesModel model;
    DrivenPlayback playback(model, 25);
    QVERIFY(playback.started());
    for (int i = 1; i < 10; ++i)
        playback.tick();
    QCOMPARE(playback.tick(), 400.0);
    model.setTimelineFps(10);
    QCOMPARE(playback.tick(), 440.0); // armed before the change
    QCOMPARE(playback.tick(), 540.0);
    QCOMPARE(playback.tick(), 640.0);
}

QTEST_MAIN(tst_Playback)
#include "tst_playback.moc"
