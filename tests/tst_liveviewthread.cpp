/*
 * Checks the capture thread against a scripted camera, in which a function from read number to
 * picture takes the place of the device and two event recorders take the place of the receivers.
 * Fixture wires these together. Some tests start the real thread and wait for it; others call
 * openForTicks() and then tick(), which runs the timer step on the test's own thread, so that
 * reads, clock and results follow a fixed order. Results come back as posted events, which have to
 * be delivered before a count is compared. The published picture, its mutex and its copying flag
 * are globals shared between the tests.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "capture/webcamevent.h"
#include "capture/webcamliveviewthread.h"
#include "fakecontroltable.h"
#include "scriptedframesource.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/videodev2.h>
#include <opencv2/videoio.hpp>

namespace {

// The capture thread on a loaded two-core machine.
constexpr int waitMs = 30000;

using Record = std::shared_ptr<ScriptRecord>;

// Wraps a frame function in a record that the test and the camera source share. The function gets
// the number of the read, counted from 0, and an empty cv::Mat makes that read a failed one.
Record script(std::function<cv::Mat(int)> frameAt)
{
    auto record = std::make_shared<ScriptRecord>();
    record->frameAt = std::move(frameAt);
    return record;
}

// Takes the read number and ignores it, so that &grey640 can be handed to script() as it is.
cv::Mat grey640(int)
{
    return solidFrame(640, 480, 90, 90, 90);
}

// The member order matters: C++ destroys members in reverse, so the thread goes before the two
// recorders it posts to.
struct Fixture
{
    Record record;
    EventRecorder item;
    EventRecorder painter;
    WebCamLiveViewThread thread;
    qint64 now = 0;

    explicit Fixture(Record r)
        : record(std::move(r))
    {
        // The lambda copies the pointer from the member because r has been moved from by now. A
        // source made here writes to the same record the test reads, and the shared pointer keeps
        // that record alive for both.
        thread.setSourceFactory([rec = record](int) { return std::make_unique<ScriptedFrameSource>(rec); });
        thread.setReceivers(&item, &painter);
        thread.setFirstFramePauses(5, 5);
        // Larger than the scripted frames, which reach 1280 by 720, so the room for display limits
        // nothing unless a test sets less.
        thread.setAvailWidth(4000);
        thread.setAvailHeight(4000);
    }
    ~Fixture()
    {
        // A started thread has to end before the members go: its clock and receivers live in this
        // object, and Qt aborts the program when a running QThread is destroyed. For a thread that
        // was not started, wait() returns at once.
        thread.requestStop();
        thread.wait(30000);
    }
    // Drives the timer tick on this thread with a clock the test sets.
    void openForTicks()
    {
        // The lambda reads the member at each call, so a test moves time on by assigning to now.
        // It is set first, so that opening the device already runs on the test's clock.
        thread.setClock([this] { return now; });
        QVERIFY(thread.openDevice());
    }
    // Runs n timer steps by direct calls, then delivers what they posted, so that the recorders'
    // counts are up to date on return.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            thread.accuireEvfImage();
        QCoreApplication::sendPostedEvents();
    }
    // wait() blocks this thread's event loop, so events from the capture thread pile up meanwhile
    // and are delivered here before the caller counts them. Returns false if the thread still runs
    // after ms milliseconds.
    bool runUntilFinished(int ms)
    {
        const bool done = thread.wait(ms);
        QCoreApplication::sendPostedEvents();
        return done;
    }
};

} // namespace

// Qt Test runs the private slots as tests, in this order; a slot whose name ends in _data fills
// the table for the slot of the same name without it.
class TestLiveViewThread : public QObject
{
    Q_OBJECT

private slots:
    void aCameraWhoseFirstFrameComesLateStillConnects();
    void aCameraWithoutFirstFrameWithin21ReadsIsReportedMissing();
    void aStopDuringTheFirstFrameWaitEndsTheThreadAtOnce();
    void consecutiveFailedReadsStopTheLoopAtTheFifth_data();
    void consecutiveFailedReadsStopTheLoopAtTheFifth();
    void aTickAfterAStopRequestReadsNothing();
    void thePowerFactorSetsIntervalAndPause_data();
    void thePowerFactorSetsIntervalAndPause();
    void theFrameRateIsTicksTimesAQuarter();
    void anIgnoredSizeRequestIsSentOnceAndReportsNoNewSize();
    void aSizeChangeMidStreamIsReportedWithTheNewSizes();
    void framesWithFourChannelsAreSkippedWithoutCountingAsFailures();
    void aPendingStillLeavesTheLiveImageUnchanged();
    void aStillIsTakenWhilePaused();
    void aStillDropsTheFramesQueuedBeforeThePress();
    void aNewFrameIsAnnouncedOnlyWhenPublished();
    void cameraPropertiesAreAppliedOnTheCaptureThread();
    void theLiveHistogramIsPostedForTheFirstFrames();
};

void TestLiveViewThread::aCameraWhoseFirstFrameComesLateStillConnects()
{
    // Reads 0 to 5 are empty and the seventh gives a picture, well before the 21 empty reads at
    // which the next test expects the thread to give up.
    Fixture f(script([](int n) { return n < 6 ? cv::Mat() : grey640(n); }));
    f.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(f.thread.loopRunning(), waitMs);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f.item.count(WebCamEvent::CameraMissing), 0);
    QVERIFY(f.item.count(WebCamEvent::FrameSizeKnown) >= 1);
    QCOMPARE(f.item.last(WebCamEvent::FrameSizeKnown).toMap().value("width").toInt(), 640);
}

void TestLiveViewThread::aCameraWithoutFirstFrameWithin21ReadsIsReportedMissing()
{
    Fixture f(script([](int) { return cv::Mat(); }));
    f.thread.start();
    QVERIFY(f.runUntilFinished(waitMs));
    // No stop is requested here: after the 21st empty read the thread ends by itself, with one
    // report and without having entered the loop.
    QCOMPARE(f.record->readCount(), 21);
    QCOMPARE(f.item.count(WebCamEvent::CameraMissing), 1);
    QVERIFY(!f.thread.loopRunning());
}

void TestLiveViewThread::aStopDuringTheFirstFrameWaitEndsTheThreadAtOnce()
{
    Fixture f(script([](int) { return cv::Mat(); }));
    // Pauses of an hour: only a stop that ends them lets the thread finish
    // within the test's limit.
    f.thread.setFirstFramePauses(3600000, 3600000);
    f.thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(f.record->readCount() >= 1, waitMs);
    f.thread.requestStop();
    QVERIFY(f.runUntilFinished(waitMs));
    // One read has been seen before the stop; the limit leaves room for one more that was already
    // on its way.
    QVERIFY(f.record->readCount() < 3);
}

void TestLiveViewThread::consecutiveFailedReadsStopTheLoopAtTheFifth_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("stops");
    QTest::newRow("four failures, then frames again") << 4 << false;
    QTest::newRow("five failures") << 5 << true;
}

void TestLiveViewThread::consecutiveFailedReadsStopTheLoopAtTheFifth()
{
    QFETCH(int, failures);
    QFETCH(bool, stops);
    // Reads 0 to 4 work and the failures start at read 5. With four of them, reads 5 to 8 are
    // empty and 9 to 11 work again; with five, reads 5 to 9 are empty and the three ticks left
    // over must not add a second report.
    Fixture f(script([failures](int n) { return n >= 5 && n < 5 + failures ? cv::Mat() : grey640(n); }));
    f.openForTicks();
    f.tick(5 + failures + 3);
    QCOMPARE(f.item.count(WebCamEvent::CameraMissing), stops ? 1 : 0);
    QCOMPARE(f.thread.stopRequested(), stops);
}

void TestLiveViewThread::aTickAfterAStopRequestReadsNothing()
{
    Fixture f(script(&grey640));
    f.openForTicks();
    f.tick();
    const int reads = f.record->readCount();
    f.thread.requestStop();
    f.tick(3);
    QCOMPARE(f.record->readCount(), reads);
}

void TestLiveViewThread::thePowerFactorSetsIntervalAndPause_data()
{
    QTest::addColumn<QList<int>>("factors");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("paused");
    QTest::newRow("below 34 gives 33 ms") << QList<int> { 20 } << 33 << false;
    QTest::newRow("34 to 400 is the interval") << QList<int> { 250 } << 250 << false;
    // 250 sets the interval, then 450 falls in the ignored range and leaves it at 250. Two factors
    // are needed to tell "ignored" from "set to some default".
    QTest::newRow("401 to 999 is ignored") << QList<int> { 250, 450 } << 250 << false;
    QTest::newRow("1000 pauses and keeps the interval") << QList<int> { 250, 1000 } << 250 << true;
    QTest::newRow("300 after a pause resumes") << QList<int> { 1000, 300 } << 300 << false;
}

void TestLiveViewThread::thePowerFactorSetsIntervalAndPause()
{
    QFETCH(QList<int>, factors);
    QFETCH(int, interval);
    QFETCH(bool, paused);
    // Neither started nor given a camera: the setter's effect can be read back without a running
    // loop.
    WebCamLiveViewThread thread;
    for (int pf : factors)
        thread.setPowerFactor(pf);
    QCOMPARE(thread.interval(), interval);
    QCOMPARE(thread.paused(), paused);
}

void TestLiveViewThread::theFrameRateIsTicksTimesAQuarter()
{
    Fixture f(script(&grey640));
    f.openForTicks();
    f.tick(99);
    QCOMPARE(f.item.count(WebCamEvent::FramesPerSecond), 0);
    // The clock stood at 0 for 99 ticks, so no rate was due. The 100th tick finds 4200 ms gone and
    // reports 100 x 0.25 = 25; dividing by the 4.2 s really elapsed would give about 23.8.
    f.now = 4200;
    f.tick();
    QCOMPARE(f.item.count(WebCamEvent::FramesPerSecond), 1);
    QCOMPARE(f.item.last(WebCamEvent::FramesPerSecond).toInt(), 25);
}

void TestLiveViewThread::anIgnoredSizeRequestIsSentOnceAndReportsNoNewSize()
{
    Fixture f(script(&grey640));
    f.openForTicks();
    f.tick();
    QCOMPARE(f.record->setCount(cv::CAP_PROP_FRAME_WIDTH), 0);
    f.thread.setFrameSize(1920, 1080);
    // The script goes on giving 640 by 480, so the request is never met. Six ticks must still send
    // it just once, and the single size report is the one from the first frame.
    f.tick(6);
    QCOMPARE(f.record->setCount(cv::CAP_PROP_FRAME_WIDTH), 1);
    QCOMPARE(f.record->setCount(cv::CAP_PROP_FRAME_HEIGHT), 1);
    QCOMPARE(f.record->setCount(cv::CAP_PROP_FOURCC), 1);
    QCOMPARE(f.item.count(WebCamEvent::FrameSizeKnown), 1);
}

void TestLiveViewThread::aSizeChangeMidStreamIsReportedWithTheNewSizes()
{
    // Reads 0 to 2 are 640 by 480, later ones 1280 by 720. To fit a room of 640 by 640 the new
    // frame is halved, since 640 / 1280 = 0.5, which gives 640 by 360.
    Fixture f(script([](int n) { return n < 3 ? grey640(n) : solidFrame(1280, 720, 1, 2, 3); }));
    f.openForTicks();
    f.thread.setAvailWidth(640);
    f.thread.setAvailHeight(640);
    f.tick(5);
    QCOMPARE(f.item.count(WebCamEvent::FrameSizeKnown), 2);
    const QVariantMap sizes = f.item.last(WebCamEvent::FrameSizeKnown).toMap();
    QCOMPARE(sizes.value("width").toInt(), 1280);
    QCOMPARE(sizes.value("height").toInt(), 720);
    QCOMPARE(sizes.value("displayWidth").toInt(), 640);
    QCOMPARE(sizes.value("displayHeight").toInt(), 360);
}

void TestLiveViewThread::framesWithFourChannelsAreSkippedWithoutCountingAsFailures()
{
    Fixture f(script([](int n) { return n == 0 ? grey640(n) : solidFrame(640, 480, 1, 2, 3, 4); }));
    f.openForTicks();
    // One good frame, then eleven with four channels. That is more than the five failures in a row
    // that would stop the loop, so a missing report proves they are not counted.
    f.tick(12);
    QCOMPARE(f.item.count(WebCamEvent::CameraMissing), 0);
    QCOMPARE(f.painter.count(WebCamEvent::NewLiveFrame), 1);
}

void TestLiveViewThread::aPendingStillLeavesTheLiveImageUnchanged()
{
    QTemporaryDir dir;
    Fixture f(script([](int n) { return solidFrame(320, 240, n, n, n); }));
    f.openForTicks();
    f.tick();
    // QImage's cache key changes when the picture is replaced or altered, so an equal key after
    // the next tick means the live image was left alone.
    const qint64 published = liveFrameImage.cacheKey();
    const int announced = f.painter.count(WebCamEvent::NewLiveFrame);
    f.thread.captureFrame("png", dir.filePath("f.png"), dir.filePath("t.jpg"), 0, 0, false, false, false);
    f.tick();
    QCOMPARE(liveFrameImage.cacheKey(), published);
    QCOMPARE(f.painter.count(WebCamEvent::NewLiveFrame), announced);
    QCOMPARE(f.item.count(WebCamEvent::StillSaved), 1);
    QVERIFY(QFile::exists(dir.filePath("f.png")));
    QVERIFY(QFile::exists(dir.filePath("t.jpg")));
}

void TestLiveViewThread::aStillIsTakenWhilePaused()
{
    QTemporaryDir dir;
    Fixture f(script(&grey640));
    f.openForTicks();
    f.tick();
    f.thread.setPowerFactor(1000);
    f.tick();
    const int reads = f.record->readCount();
    f.thread.captureFrame("png", dir.filePath("f.png"), dir.filePath("t.jpg"), 0, 0, false, false, false);
    f.tick();
    QCOMPARE(f.item.count(WebCamEvent::StillSaved), 1);
    // The tick before took the still with a single read; these two must add none, which shows that
    // the pause outlasts the still.
    f.tick(2);
    QCOMPARE(f.record->readCount(), reads + 1);
}

void TestLiveViewThread::aStillDropsTheFramesQueuedBeforeThePress()
{
    QTemporaryDir dir;
    Fixture f(script([](int n) { return solidFrame(64, 48, 0, 0, 10 * n); }));
    f.openForTicks();
    // Two frames may wait in the camera's queue. The first tick reads frame 0, the still drops 1
    // and 2 and saves 3, whose red value is 10 x 3 = 30.
    f.record->properties[cv::CAP_PROP_BUFFERSIZE] = 2;
    f.tick();
    f.thread.captureFrame("png", dir.filePath("f.png"), dir.filePath("t.jpg"), 0, 0, false, false, false);
    f.tick();
    const QImage still(dir.filePath("f.png"));
    QCOMPARE(qRed(still.pixel(0, 0)), 30);
}

void TestLiveViewThread::aNewFrameIsAnnouncedOnlyWhenPublished()
{
    Fixture f(script(&grey640));
    f.openForTicks();
    {
        // The tick runs on the thread that already holds the mutex, so it must try the lock and
        // give up; waiting for it would hang the test.
        QMutexLocker held(&liveFrameMutex);
        f.tick();
    }
    QCOMPARE(f.painter.count(WebCamEvent::NewLiveFrame), 0);
    liveFrameCopying = true;
    f.tick();
    // Reset before the comparison, because a failing QCOMPARE returns from the test and would
    // leave the global flag set for the tests that follow.
    liveFrameCopying = false;
    QCOMPARE(f.painter.count(WebCamEvent::NewLiveFrame), 0);
    f.tick();
    QCOMPARE(f.painter.count(WebCamEvent::NewLiveFrame), 1);
    QCOMPARE(liveFrameImage.size(), QSize(640, 480));
}

void TestLiveViewThread::cameraPropertiesAreAppliedOnTheCaptureThread()
{
    Fixture f(script(&grey640));
    auto table = std::make_shared<ControlTable>();
    table->add(V4L2_CID_BRIGHTNESS, rangedControl(0, 255), 128);
    f.thread.setControlsFactory([table](int) { return std::make_unique<FakeControlAccess>(table); });
    f.openForTicks();
    QSignalSpy answers(&f.thread, &WebCamLiveViewThread::webCameraPropChanged);
    f.thread.webCameraProperty(Nl::WebcamBrightness, 42);
    // Still the old value: the call only queues the change, and the next tick writes it to the
    // camera.
    QCOMPARE(table->value(V4L2_CID_BRIGHTNESS), 128);
    f.tick();
    QCOMPARE(table->value(V4L2_CID_BRIGHTNESS), 42);
    // A write the camera takes is not answered.
    QCOMPARE(answers.size(), 0);
}

void TestLiveViewThread::theLiveHistogramIsPostedForTheFirstFrames()
{
    // A frame of one colour puts its pixels into a single bin, so that bin holds the full share of
    // 1.0.
    Fixture f(script([](int) { return solidFrame(64, 48, 0, 0, 255); }));
    f.openForTicks();
    f.tick();
    QCOMPARE(f.item.count(WebCamEvent::HistogramY), 1);
    const QVariantList luma = f.item.last(WebCamEvent::HistogramY).toList();
    QCOMPARE(luma.size(), 257);
    QCOMPARE(luma.at(95).toDouble(), 1.0);
}

// Supplies main() with the application object that event delivery needs. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLiveViewThread)
#include "tst_liveviewthread.moc"
