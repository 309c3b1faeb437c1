/*
 * Runs the live view item with a scripted camera in place of a device and checks what it does with
 * connections, events and frames. WebCamWindow gets its capture threads from a factory, each
 * thread reads from a source that follows a shared script record, and its reports reach the item
 * as events. Connection tests wait for those events by polling. Painter tests need no thread: they
 * put a picture into the shared live frame and then post the event that makes the painter fetch
 * it. The shared notifyers have to exist before the first test.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/notifyer.h"
#include "capture/webcamcapturewnd.h"
#include "capture/webcamevent.h"
#include "capture/webcamliveviewthread.h"
#include "capture/webcamwindow.h"
#include "scriptedframesource.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The item calls this factory for each connection, so a reconnect gets a new thread that follows
// the same script. The record is captured as a shared pointer, which keeps it alive for a thread
// that outlives the test's item.
WebCamWindow::ThreadFactory scriptedThreads(std::shared_ptr<ScriptRecord> record)
{
    return [record] {
        auto *thread = new WebCamLiveViewThread;
        thread->setSourceFactory([record](int) { return std::make_unique<ScriptedFrameSource>(record); });
        // Short pauses before the first frame keep the many connecting tests quick.
        thread->setFirstFramePauses(5, 5);
        return thread;
    };
}

// Each read gives the same 320 x 240 picture, so a connection reports that size. The delay slows
// down reading where a test posts events of its own meanwhile.
std::shared_ptr<ScriptRecord> steadyCamera(int delayMs = 0)
{
    auto record = std::make_shared<ScriptRecord>();
    record->frameAt = [](int) { return solidFrame(320, 240, 10, 20, 30); };
    record->readDelayMs = delayMs;
    return record;
}

// postEvent() takes ownership, so the event has to come from the heap. sendPostedEvents() then
// delivers it at once, along with whatever was already queued for the receiver, and the effect can
// be checked right after the call.
void post(QObject *receiver, int id, const QVariant &payload = QVariant())
{
    QCoreApplication::postEvent(receiver, new WebCamEvent(id, payload));
    QCoreApplication::sendPostedEvents(receiver);
}

QVariantMap sizes(int w, int h, int dw, int dh)
{
    return { { "width", w }, { "height", h }, { "displayWidth", dw }, { "displayHeight", dh } };
}

// Does the part of the capture thread: it swaps the picture under the mutex but tells nobody. A
// painter takes it only after a NewLiveFrame event.
void publishLiveFrame(const QImage &picture)
{
    QMutexLocker locker(&liveFrameMutex);
    liveFrameImage = picture;
}

} // namespace

// The first and last slots are hooks of QtTest that run once around all the others, so the
// notifyers are shared by the whole run.
class TestWebCamWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { createSharedNotifyers(); }
    void cleanupTestCase() { destroySharedNotifyers(); }
    void connectingThenDisconnectingResetsBusyConnectedAndFps();
    void aDeviceThatFailsAtOnceLeavesTheItemReadyForTheNextConnect();
    void disconnectingAStalledDeviceReturnsAtOnceAndKeepsTheNextConnect();
    void aReconnectHandsTheThreadThePowerFactor();
    void destroyingTheItemStopsAndFreesItsThread_data();
    void destroyingTheItemStopsAndFreesItsThread();
    void aLateEventAfterReleaseIsIgnored();
    void theFrameRateEventFollowsTheConnection();
    void aSecondFrameSizeEventUpdatesSizesWithoutReconnecting();
    void pausingSendsTheTimerSettingsAndKeepsThePowerFactor();
    void writesWithoutAThreadChangeNothing();
    void thePainterSizesItselfAndItsParentToTheFrame();
    void aPausedPainterTakesNoFrame();
    void theEyedropperSamplesOnTheGuiThread();
    void greyAndBlendEventsSwitchThePaintersEffect();
};

void TestWebCamWindow::connectingThenDisconnectingResetsBusyConnectedAndFps()
{
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(steadyCamera()));
    QSignalSpy messages(&item, &WebCamWindow::message);
    item.connects();
    // connects() only starts the thread. The item is busy at once, but becomes connected when the
    // thread's events arrive, which needs the event loop.
    QVERIFY(item.busy());
    QVERIFY(item.global()->busy());
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);
    QVERIFY(!item.busy());
    QCOMPARE(item.coordSystemWidth(), 320.0);
    QCOMPARE(item.global()->coordSystemWidth(), 320.0);
    QCOMPARE(messages.at(0).at(0).toInt(), int(Nl::Info));

    item.disconnects();
    // The thread ends some time after disconnects() has returned, so the reset state is read once
    // it is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
    QVERIFY(!item.connected());
    QVERIFY(!item.busy());
    QCOMPARE(item.fps(), 0);
    QCOMPARE(item.firmWareVer(), QString());
}

void TestWebCamWindow::aDeviceThatFailsAtOnceLeavesTheItemReadyForTheNextConnect()
{
    auto record = steadyCamera();
    // Set without the lock because no thread uses the record yet; the same holds below, where the
    // thread has already ended.
    record->opens = false;
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(record));
    QSignalSpy messages(&item, &WebCamWindow::message);
    item.connects();
    // Nobody calls disconnects() here: after a failed open the item has to let go of its thread
    // and its busy state by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
    QVERIFY(!item.busy());
    QCOMPARE(messages.last().at(0).toInt(), int(Nl::Error));

    record->opens = true;
    item.connects();
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

void TestWebCamWindow::disconnectingAStalledDeviceReturnsAtOnceAndKeepsTheNextConnect()
{
    auto record = steadyCamera();
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(record));
    item.connects();
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);
    {
        // The capture thread is reading the record by now, so the switch has to be made under its
        // mutex.
        QMutexLocker locker(&record->mutex);
        record->holdReads = true;
    }
    // The capture thread hangs in a read of the device.
    QTRY_COMPARE_WITH_TIMEOUT(record->heldReadCount(), 1, 30000);
    item.disconnects();
    item.connects();
    // Both returned while the read still hangs: neither waited for the thread.
    QCOMPARE(record->heldReadCount(), 1);
    // connected() alone could still describe the old connection. Two changes counted from here
    // mean that the old one was dropped and a new one made, which can only happen after the held
    // read is released.
    QSignalSpy connectedChanges(&item, &WebCamWindow::connectedChanged);
    record->releaseReads();
    QTRY_VERIFY_WITH_TIMEOUT(connectedChanges.size() >= 2 && item.connected(), 30000);
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

void TestWebCamWindow::aReconnectHandsTheThreadThePowerFactor()
{
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(steadyCamera()));
    // Set while there is no thread to receive it, so the item has to remember the value and hand
    // it over when it creates one.
    item.setPowerFactor(200);
    item.connects();
    QVERIFY(item.captureThread());
    QCOMPARE(item.captureThread()->interval(), 200);
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

void TestWebCamWindow::destroyingTheItemStopsAndFreesItsThread_data()
{
    QTest::addColumn<bool>("stalled");
    QTest::newRow("a steady camera: freed with the item") << false;
    QTest::newRow("a read that hangs: freed once it returns") << true;
}

// Covers both ways a thread can go: together with the item when it stops promptly, or on its own
// later when it is stuck in a read that the destructor must not wait for.
void TestWebCamWindow::destroyingTheItemStopsAndFreesItsThread()
{
    QFETCH(bool, stalled);
    auto record = steadyCamera();
    auto item = std::make_unique<WebCamWindow>();
    item->setThreadFactory(scriptedThreads(record));
    item->connects();
    QTRY_VERIFY_WITH_TIMEOUT(item->connected(), 30000);
    // A QPointer turns null when its object is deleted, which makes the moment of deletion visible
    // without touching freed memory.
    const QPointer<WebCamLiveViewThread> thread = item->captureThread();
    QVERIFY(thread);
    if (stalled) {
        {
            QMutexLocker locker(&record->mutex);
            record->holdReads = true;
        }
        // Wait until the read is really held; otherwise the item could be destroyed before the
        // stall and the row would repeat the steady case.
        QTRY_COMPARE_WITH_TIMEOUT(record->heldReadCount(), 1, 30000);
    }
    item.reset();
    if (!stalled) {
        QVERIFY(!thread);
        return;
    }
    QVERIFY(thread);
    record->releaseReads();
    // Polling runs the event loop, so a deletion that is deferred to it can take place.
    QTRY_VERIFY_WITH_TIMEOUT(!thread, 30000);
}

void TestWebCamWindow::aLateEventAfterReleaseIsIgnored()
{
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(steadyCamera()));
    item.connects();
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
    QSignalSpy fpsChanges(&item, &WebCamWindow::fpsChanged);
    // Lives on the stack and goes out with sendEvent(), since the event queue would delete it. It
    // is marked accepted first, so finding it ignored afterwards shows that the item refused it.
    WebCamEvent late(WebCamEvent::FramesPerSecond, 30);
    late.setAccepted(true);
    QCoreApplication::sendEvent(&item, &late);
    QVERIFY(!late.isAccepted());
    QCOMPARE(item.fps(), 0);
    QCOMPARE(fpsChanges.size(), 0);
}

void TestWebCamWindow::theFrameRateEventFollowsTheConnection()
{
    auto record = steadyCamera(5);
    record->opens = true;
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(record));
    item.connects();
    QVERIFY(!item.connected());
    // A rate that arrives before the connection stands is dropped, and fps stays 0.
    post(&item, WebCamEvent::FramesPerSecond, 30);
    QCOMPARE(item.fps(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);
    // Fractions are cut, not rounded: 27.75 shows as 27 where rounding would give 28. A payload
    // that is not a number leaves the last rate in place.
    post(&item, WebCamEvent::FramesPerSecond, 27.75);
    QCOMPARE(item.fps(), 27);
    post(&item, WebCamEvent::FramesPerSecond, QStringLiteral("fast"));
    QCOMPARE(item.fps(), 27);
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

void TestWebCamWindow::aSecondFrameSizeEventUpdatesSizesWithoutReconnecting()
{
    auto record = steadyCamera(5);
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(record));
    item.connects();
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);
    QSignalSpy connectedChanges(&item, &WebCamWindow::connectedChanged);
    QSignalSpy coordChanges(&item, &WebCamWindow::coordSystemChanged);
    // The first pair becomes the coordinate system and the second the size of the item, so a 1920
    // x 1080 frame is shown at 960 x 540. Both coordinates change with a single signal, and
    // connected is not announced again.
    post(&item, WebCamEvent::FrameSizeKnown, sizes(1920, 1080, 960, 540));
    QCOMPARE(item.coordSystemWidth(), 1920.0);
    QCOMPARE(item.coordSystemHeight(), 1080.0);
    QCOMPARE(item.width(), 960.0);
    QCOMPARE(item.height(), 540.0);
    QCOMPARE(coordChanges.size(), 1);
    QCOMPARE(connectedChanges.size(), 0);
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

void TestWebCamWindow::pausingSendsTheTimerSettingsAndKeepsThePowerFactor()
{
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(steadyCamera(5)));
    item.setPowerFactor(90);
    item.connects();
    // Attached after the factor was set, so the spy sees only what pausing and resuming send.
    QSignalSpy factors(&item, &WebCamWindow::powerFactorChanged);
    item.setPaused(true);
    QVERIFY(item.captureThread()->paused());
    item.setPaused(false);
    QCOMPARE(factors.size(), 2);
    // Pausing sends 1000 as a temporary factor and resuming sends the stored 90 again.
    // powerFactor() itself never takes the 1000.
    QCOMPARE(factors.at(0).at(0).toInt(), 1000);
    QCOMPARE(factors.at(1).at(0).toInt(), 90);
    QCOMPARE(item.powerFactor(), 90);
    QCOMPARE(item.captureThread()->interval(), 90);
    // Writing an unchanged factor still announces it, so two writes raise the count from 2 to 4.
    item.setPowerFactor(90);
    item.setPowerFactor(90);
    QCOMPARE(factors.size(), 4);
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

void TestWebCamWindow::writesWithoutAThreadChangeNothing()
{
    WebCamWindow item;
    QSignalSpy paused(&item, &WebCamWindow::pausedChanged);
    QSignalSpy width(&item, &WebCamWindow::availWidthChanged);
    // Pausing needs a thread to act on; without one the property stays false and no signal is
    // sent. Writing the width it already has is silent as well.
    item.setPaused(true);
    item.setAvailWidth(item.availWidth());
    QVERIFY(!item.paused());
    QCOMPARE(paused.size(), 0);
    QCOMPARE(width.size(), 0);
    item.disconnects();
    QCOMPARE(item.firmWareVer(), QString());
}

void TestWebCamWindow::thePainterSizesItselfAndItsParentToTheFrame()
{
    WebCamWindow item;
    WebCamCaptureWnd *painter = item.painter();
    // The size of an item that has not seen a frame; the first frame replaces it for painter and
    // parent alike.
    QCOMPARE(item.size(), QSizeF(360, 250));
    QImage frame(640, 480, QImage::Format_ARGB32);
    frame.fill(Qt::red);
    publishLiveFrame(frame);
    QSignalSpy widthChanges(painter, &QQuickItem::widthChanged);
    post(painter, WebCamEvent::NewLiveFrame, 0);
    QCOMPARE(painter->size(), QSizeF(640, 480));
    QCOMPARE(item.size(), QSizeF(640, 480));
    QCOMPARE(liveFrameMirrorSize.width, 640);
    // A second frame of the same size must not resize again, so the width has changed once in
    // total.
    post(painter, WebCamEvent::NewLiveFrame, 0);
    QCOMPARE(widthChanges.size(), 1);
    QVERIFY(painter->hasPicture());
    post(painter, WebCamEvent::LoopEnded, 0);
    QVERIFY(!painter->hasPicture());
}

void TestWebCamWindow::aPausedPainterTakesNoFrame()
{
    WebCamWindow item;
    WebCamCaptureWnd *painter = item.painter();
    QSignalSpy frames(liveFrameNotifyer, &Notifyer::bufferAvail);
    // The pixels are never filled because only the size of the picture is checked.
    publishLiveFrame(QImage(100, 80, QImage::Format_ARGB32));
    post(painter, WebCamEvent::PauseLive);
    // While paused the painter neither copies the frame nor signals bufferAvail, so whoever waits
    // for that signal is not told of a frame that was not taken. The same frame is taken after
    // resuming.
    post(painter, WebCamEvent::NewLiveFrame, 0);
    QVERIFY(painter->picture().isNull());
    QCOMPARE(frames.size(), 0);
    post(painter, WebCamEvent::ResumeLive);
    post(painter, WebCamEvent::NewLiveFrame, 0);
    QCOMPARE(painter->picture().size(), QSize(100, 80));
    QCOMPARE(frames.size(), 1);
}

void TestWebCamWindow::theEyedropperSamplesOnTheGuiThread()
{
    WebCamWindow item;
    WebCamCaptureWnd *painter = item.painter();
    QImage frame(20, 10, QImage::Format_ARGB32);
    frame.fill(Qt::black);
    // The two coloured pixels are placed so that a half turn maps one onto the other; the rest is
    // black, so a position that is off by one is noticed.
    frame.setPixelColor(18, 8, Qt::green);
    frame.setPixelColor(2, 2, Qt::blue);
    publishLiveFrame(frame);
    post(painter, WebCamEvent::NewLiveFrame, 0);
    item.setEyedropperOn(true);
    QSignalSpy samples(&item, &WebCamWindow::setEyedropper);

    const auto hover = [painter](QPointF at) {
        QHoverEvent event(QEvent::HoverMove, at, at, at);
        QCoreApplication::sendEvent(painter, &event);
    };
    // On the left edge no sample is taken. Turned by the rule used below, x = 0 would become 20,
    // while the last column is 19.
    hover(QPointF(0, 5));
    QCOMPARE(samples.size(), 0);
    hover(QPointF(2, 2));
    QCOMPARE(samples.last().at(1).value<QColor>(), QColor(Qt::blue));
    post(painter, WebCamEvent::RotateOn);
    // The same hover position now reads the opposite pixel: (20 - 2, 10 - 2) = (18, 8), which is
    // green.
    hover(QPointF(2, 2));
    QCOMPARE(samples.last().at(1).value<QColor>(), QColor(Qt::green));

    // Leaving the picture sends one last sample, white and at a position far outside, so the
    // listener does not keep the last colour.
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(2, 2));
    QCoreApplication::sendEvent(painter, &leave);
    QCOMPARE(samples.last().at(0).toPoint(), QPoint(-8000, -8000));
    QCOMPARE(samples.last().at(1).value<QColor>(), QColor(Qt::white));
}

// The effect is needed while grey is on or a blend mode is chosen, and may be disabled only when
// both are off. The steps go through the combinations to show that neither setting clears the
// other.
void TestWebCamWindow::greyAndBlendEventsSwitchThePaintersEffect()
{
    WebCamWindow item;
    WebCamCaptureWnd *painter = item.painter();
    post(painter, WebCamEvent::BlendMode, 0);
    QVERIFY(!painter->effect().isEnabled());
    post(painter, WebCamEvent::BlendMode, 1);
    QVERIFY(painter->effect().isEnabled());
    QCOMPARE(painter->effect().blendType(), 1);
    item.setGrayscale(true);
    // setGrayscale() reaches the painter as a posted event, so the queue is emptied before each
    // check. The blend mode set through global() further down shows its effect without that step.
    QCoreApplication::sendPostedEvents(painter);
    QVERIFY(painter->effect().grayscale());
    // Grey off, as each new frame size sends it, leaves the blend mode composing.
    item.setGrayscale(false);
    QCoreApplication::sendPostedEvents(painter);
    QVERIFY(!painter->effect().grayscale());
    QVERIFY(painter->effect().isEnabled());
    QCOMPARE(painter->effect().blendType(), 1);
    // No blend mode leaves grey on.
    item.setGrayscale(true);
    QCoreApplication::sendPostedEvents(painter);
    // Blend 0 removes the blend mode only; grey still needs the effect, so it stays enabled until
    // grey is off too.
    item.global()->setBlend(0);
    QVERIFY(painter->effect().isEnabled());
    QVERIFY(painter->effect().grayscale());
    item.setGrayscale(false);
    QCoreApplication::sendPostedEvents(painter);
    QVERIFY(!painter->effect().isEnabled());
    item.global()->setBlend(5);
    QCOMPARE(painter->effect().blendType(), 5);
    QVERIFY(painter->effect().isEnabled());
}

// As the test class is declared in this .cpp file, its moc output is included after it.
QTEST_MAIN(TestWebCamWindow)
#include "tst_webcamwindow.moc"
