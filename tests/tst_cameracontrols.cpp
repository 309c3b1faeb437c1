/*
 * Tests how a slider value from 0 to 255 reaches a camera control and how the control's own value
 * comes back on that scale. The early tests drive CameraControls directly over a fake control
 * table, so a test can call request and then look in the shared table to see what was written. The
 * later ones go through a live view thread and a whole window, with scripted frames in place of a
 * camera. Answers come as a list of numbers, where -1 stands for a failed read or write and an
 * empty list for no answer at all.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/notifyer.h"
#include "capture/cameracontrols.h"
#include "capture/webcamliveviewthread.h"
#include "capture/webcamwindow.h"
#include "fakecontroltable.h"
#include "scriptedframesource.h"
#include "state/webcamglobal.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <linux/videodev2.h>

namespace {

// The items must be non-empty and in ascending order, since the range is taken from the first and
// last of them. The range has to be read before the list is moved into the info.
CameraControlInfo menuControl(QList<int> items)
{
    CameraControlInfo info;
    info.kind = CameraControlInfo::Menu;
    info.minimum = items.first();
    info.maximum = items.last();
    info.menuItems = std::move(items);
    return info;
}

// A switch is a 0..1 range with its kind changed, so off is 0 and on is 1.
CameraControlInfo switchControl()
{
    CameraControlInfo info = rangedControl(0, 1);
    info.kind = CameraControlInfo::Boolean;
    return info;
}

// A webcam of the common kind: ranges of its own, a four-way exposure menu
// and an auto-focus switch.
std::shared_ptr<ControlTable> webcamTable()
{
    auto table = std::make_shared<ControlTable>();
    // The stored 0 is the middle of -64..64 and reads as slider value 128, which later tests
    // expect as the brightness answer.
    table->add(V4L2_CID_BRIGHTNESS, rangedControl(-64, 64), 0);
    table->add(V4L2_CID_CONTRAST, rangedControl(0, 255), 32);
    table->add(V4L2_CID_ZOOM_ABSOLUTE, rangedControl(100, 500, 10), 100);
    table->add(V4L2_CID_EXPOSURE_AUTO,
        menuControl({ V4L2_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL, V4L2_EXPOSURE_SHUTTER_PRIORITY,
            V4L2_EXPOSURE_APERTURE_PRIORITY }),
        V4L2_EXPOSURE_APERTURE_PRIORITY);
    table->add(V4L2_CID_FOCUS_AUTO, switchControl(), 1);
    return table;
}

// Picks the values reported for one property out of the recorded signals, in order of arrival. The
// first signal argument is the property id and the second the value; answers for other properties
// are skipped, so they cannot upset a comparison.
QList<qreal> answers(const QSignalSpy &spy, int propId)
{
    QList<qreal> values;
    for (const QList<QVariant> &call : spy) {
        if (call.at(0).toInt() == propId)
            values << call.at(1).toReal();
    }
    return values;
}

} // namespace

class TestCameraControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test and cleanupTestCase once after the last, so the
    // shared notifyers exist for the whole run.
    void initTestCase() { createSharedNotifyers(); }
    void cleanupTestCase() { destroySharedNotifyers(); }
    void sliderValuesLandOnTheControlsRangeAndStep_data();
    void sliderValuesLandOnTheControlsRangeAndStep();
    void aWrittenValueReadsBackAsTheSameSliderValue_data();
    void aWrittenValueReadsBackAsTheSameSliderValue();
    void autoExposureChoosesManualOrAperturePriorityFromTheMenu();
    void autoExposureFallsBackToFullAutoWithoutAperturePriority();
    void autoFocusIsASwitchThatAnswersWithItsReadBack();
    void requestsAnswerAsTheInterfaceExpects_data();
    void requestsAnswerAsTheInterfaceExpects();
    void aMissingDeviceNodeAnswersEveryRequestWithFailure();
    void requestsWhilePausedAreIgnored();
    void aCameraUnpluggedMidViewIsReportedAndReconnectsWhenBack();
};

void TestCameraControls::sliderValuesLandOnTheControlsRangeAndStep_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("control");

    QTest::newRow("-64..64 bottom") << -64 << 64 << 1 << 0 << -64;
    // 128 of 255 over a span of 128 is 64.25, and -64 + 64.25 rounds to 0.
    QTest::newRow("-64..64 middle") << -64 << 64 << 1 << 128 << 0;
    QTest::newRow("-64..64 top") << -64 << 64 << 1 << 255 << 64;
    QTest::newRow("0..255 is the slider itself") << 0 << 255 << 1 << 77 << 77;
    // 128 of 255 over a span of 400 is about 200.8, which gives 300.8 and lands on the step at
    // 300.
    QTest::newRow("step 10 rounds to the nearest step") << 100 << 500 << 10 << 128 << 300;
    // The top of the slider is 505, halfway between the steps 500 and 510. 510 lies outside the
    // range, so the last whole step inside it is expected.
    QTest::newRow("step 10 never passes the maximum") << 100 << 505 << 10 << 255 << 500;
    // Minimum and maximum are equal, so the span is zero and the slider position must not matter.
    QTest::newRow("a single-valued control") << 5 << 5 << 1 << 200 << 5;
}

void TestCameraControls::sliderValuesLandOnTheControlsRangeAndStep()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, slider);
    QFETCH(int, control);
    QCOMPARE(CameraControls::toControl(rangedControl(minimum, maximum, step), slider), control);
}

// The slider has 256 positions but brightness only 129 values, so not every position can survive
// the round trip. A new row needs a slider value that does: 128 is written as 0, which reads back
// as 127.5, rounded to 128.
void TestCameraControls::aWrittenValueReadsBackAsTheSameSliderValue_data()
{
    QTest::addColumn<int>("propId");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("control");

    QTest::newRow("brightness -64..64") << int(Nl::WebcamBrightness) << 128 << 0;
    QTest::newRow("brightness bottom") << int(Nl::WebcamBrightness) << 0 << -64;
    QTest::newRow("contrast 0..255") << int(Nl::WebcamContrast) << 200 << 200;
    QTest::newRow("zoom top") << int(Nl::WebcamZoom) << 255 << 500;
}

void TestCameraControls::aWrittenValueReadsBackAsTheSameSliderValue()
{
    QFETCH(int, propId);
    QFETCH(int, slider);
    QFETCH(int, control);
    auto table = webcamTable();
    CameraControls controls(std::make_unique<FakeControlAccess>(table));
    QVERIFY(controls.write(propId, slider));
    // Any property other than brightness and contrast is looked up as zoom, so a row for a further
    // property needs its own branch here.
    const quint32 id = propId == Nl::WebcamBrightness ? V4L2_CID_BRIGHTNESS
        : propId == Nl::WebcamContrast                ? V4L2_CID_CONTRAST
                                                      : V4L2_CID_ZOOM_ABSOLUTE;
    QCOMPARE(table->value(id), control);
    QCOMPARE(controls.read(propId), qreal(slider));
}

void TestCameraControls::autoExposureChoosesManualOrAperturePriorityFromTheMenu()
{
    auto table = webcamTable();
    CameraControls controls(std::make_unique<FakeControlAccess>(table));
    QCOMPARE(controls.request(Nl::WebcamAutoExposure, 0), QList<qreal> { 0.0 });
    QCOMPARE(table->value(V4L2_CID_EXPOSURE_AUTO), int(V4L2_EXPOSURE_MANUAL));
    QCOMPARE(controls.request(Nl::WebcamAutoExposure, 1), QList<qreal> { 1.0 });
    QCOMPARE(table->value(V4L2_CID_EXPOSURE_AUTO), int(V4L2_EXPOSURE_APERTURE_PRIORITY));
}

void TestCameraControls::autoExposureFallsBackToFullAutoWithoutAperturePriority()
{
    auto table = std::make_shared<ControlTable>();
    // The control starts at 1, manual, so the check for full auto below passes only if the request
    // really changed it.
    table->add(V4L2_CID_EXPOSURE_AUTO, menuControl({ V4L2_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL }), 1);
    CameraControls controls(std::make_unique<FakeControlAccess>(table));
    QCOMPARE(controls.request(Nl::WebcamAutoExposure, 1), QList<qreal> { 1.0 });
    QCOMPARE(table->value(V4L2_CID_EXPOSURE_AUTO), int(V4L2_EXPOSURE_AUTO));

    // A menu of manual alone cannot switch to automatic: refused, then the
    // value read back.
    auto manualOnly = std::make_shared<ControlTable>();
    manualOnly->add(V4L2_CID_EXPOSURE_AUTO, menuControl({ V4L2_EXPOSURE_MANUAL }), V4L2_EXPOSURE_MANUAL);
    CameraControls fixed(std::make_unique<FakeControlAccess>(manualOnly));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The 0.0 is the read-back: the control is still on manual.
    QCOMPARE(fixed.request(Nl::WebcamAutoExposure, 1), (QList<qreal> { -1.0, 0.0 }));
    // The refusal comes from looking at the menu, before any write is tried on the device.
    QCOMPARE(manualOnly->writeCount(), 0);
}

void TestCameraControls::autoFocusIsASwitchThatAnswersWithItsReadBack()
{
    auto table = webcamTable();
    CameraControls controls(std::make_unique<FakeControlAccess>(table));
    QCOMPARE(controls.request(Nl::WebcamAutofocus, 0), QList<qreal> { 0.0 });
    QCOMPARE(table->value(V4L2_CID_FOCUS_AUTO), 0);
    // A switch is not scaled like a range: 200 counts as on, is stored as 1 and is answered as 1.
    QCOMPARE(controls.request(Nl::WebcamAutofocus, 200), QList<qreal> { 1.0 });
    QCOMPARE(table->value(V4L2_CID_FOCUS_AUTO), 1);
}

// The writes column counts attempts that reach the control table, including those it refuses. That
// separates a refused write, with -1 and one attempt, from a missing control, with -1 and none.
void TestCameraControls::requestsAnswerAsTheInterfaceExpects_data()
{
    QTest::addColumn<int>("propId");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<qreal>>("expected");
    QTest::addColumn<int>("writes");

    QTest::newRow("a taken write is not answered") << int(Nl::WebcamBrightness) << 200 << QList<qreal>() << 1;
    QTest::newRow("a negative value is a read") << int(Nl::WebcamBrightness) << -1 << QList<qreal> { 128.0 } << 0;
    QTest::newRow("above 255 does nothing") << int(Nl::WebcamBrightness) << 300 << QList<qreal>() << 0;
    QTest::newRow("an unknown property does nothing") << 11 << 10 << QList<qreal>() << 0;
    QTest::newRow("a refused write answers -1") << int(Nl::WebcamSaturation) << 10 << QList<qreal> { -1.0 } << 1;
    QTest::newRow("a refused auto focus answers -1, then its value")
        << int(Nl::WebcamAutofocus) << 0 << QList<qreal> { -1.0, 1.0 } << 1;
    QTest::newRow("a missing control cannot be written") << int(Nl::WebcamGain) << 10 << QList<qreal> { -1.0 } << 0;
    QTest::newRow("a missing control reads as -1") << int(Nl::WebcamGain) << -1 << QList<qreal> { -1.0 } << 0;
}

void TestCameraControls::requestsAnswerAsTheInterfaceExpects()
{
    QFETCH(int, propId);
    QFETCH(int, value);
    QFETCH(QList<qreal>, expected);
    QFETCH(int, writes);
    auto table = webcamTable();
    table->add(V4L2_CID_SATURATION, rangedControl(0, 100), 50, true);
    // Focus is added a second time, now refusing writes, and this entry has to replace the one
    // from webcamTable for the refused auto focus row to hold.
    table->add(V4L2_CID_FOCUS_AUTO, switchControl(), 1, true);
    CameraControls controls(std::make_unique<FakeControlAccess>(table));
    QCOMPARE(controls.request(propId, value), expected);
    QCOMPARE(table->writeCount(), writes);
}

void TestCameraControls::aMissingDeviceNodeAnswersEveryRequestWithFailure()
{
    // Uses the real V4L2 access and relies on the machine having no video device numbered 299.
    CameraControls controls(std::make_unique<V4l2ControlAccess>(299));
    QCOMPARE(controls.request(Nl::WebcamBrightness, -1), QList<qreal> { -1.0 });
    // Auto focus answers twice, first for the failed write and then for the read-back, which fails
    // as well.
    QCOMPARE(controls.request(Nl::WebcamAutofocus, 1), (QList<qreal> { -1.0, -1.0 }));
}

// The thread is never started: the test calls its methods itself, so frames and requests follow
// one another in a fixed order.
void TestCameraControls::requestsWhilePausedAreIgnored()
{
    auto record = std::make_shared<ScriptRecord>();
    record->frameAt = [](int) { return solidFrame(64, 48, 1, 2, 3); };
    auto table = webcamTable();
    EventRecorder item;
    WebCamLiveViewThread thread;
    thread.setSourceFactory([record](int) { return std::make_unique<ScriptedFrameSource>(record); });
    thread.setControlsFactory([table](int) { return std::make_unique<FakeControlAccess>(table); });
    thread.setReceivers(&item, nullptr);
    QVERIFY(thread.openDevice());
    QSignalSpy spy(&thread, &WebCamLiveViewThread::webCameraPropChanged);

    // Both requests are made while paused. A frame is taken before and after the power factor
    // drops to 90, so a request that was merely held back would show up as an answer or a write.
    thread.setPowerFactor(1000);
    thread.webCameraProperty(Nl::WebcamBrightness, -1);
    thread.webCameraProperty(Nl::WebcamContrast, 10);
    thread.accuireEvfImage();
    thread.setPowerFactor(90);
    thread.accuireEvfImage();
    QCOMPARE(spy.size(), 0);
    QCOMPARE(table->writeCount(), 0);

    // The same read is answered once the pause is over, which shows that the silence above came
    // from the pause and not from a spy or table that was wired wrongly.
    thread.webCameraProperty(Nl::WebcamBrightness, -1);
    thread.accuireEvfImage();
    QCOMPARE(answers(spy, Nl::WebcamBrightness), QList<qreal> { 128.0 });
    thread.requestStop();
}

void TestCameraControls::aCameraUnpluggedMidViewIsReportedAndReconnectsWhenBack()
{
    auto record = std::make_shared<ScriptRecord>();
    // The flag is atomic because the test flips it while the live view thread may be reading it,
    // and shared so that the frame callback keeps it alive.
    auto unplugged = std::make_shared<std::atomic<bool>>(false);
    record->frameAt = [unplugged](int) { return *unplugged ? cv::Mat() : solidFrame(320, 240, 10, 20, 30); };
    auto table = webcamTable();

    WebCamWindow item;
    // Record and table are captured by value, so a thread made for the reconnection sees the same
    // scripted camera and control values as the first one.
    item.setThreadFactory([record, table] {
        auto *thread = new WebCamLiveViewThread;
        thread->setSourceFactory([record](int) { return std::make_unique<ScriptedFrameSource>(record); });
        thread->setControlsFactory([table](int) { return std::make_unique<FakeControlAccess>(table); });
        thread->setFirstFramePauses(5, 5);
        return thread;
    });
    QSignalSpy messages(&item, &WebCamWindow::message);
    QSignalSpy propAnswers(item.global(), &WebcamGlobal::webCameraPropChanged);
    item.connects();
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);

    *unplugged = true;
    // Losing the frames must end the thread by itself, as nothing here asks it to stop. The wait
    // keeps the event loop running, and the state and last message are checked only after it.
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
    QVERIFY(!item.connected());
    QVERIFY(!item.busy());
    QCOMPARE(messages.last().at(0).toInt(), int(Nl::Error));
    QCOMPARE(messages.last().at(1).toString(),
        QStringLiteral("Camera not present, not connected or not supported. Check hardware connection"));

    *unplugged = false;
    item.connects();
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);
    // The controls of the reconnected camera answer again.
    emit item.global()->webCameraProperty(Nl::WebcamBrightness, -1);
    // The list must hold exactly one value, so a brightness answer left from the first connection
    // would fail this too.
    QTRY_COMPARE_WITH_TIMEOUT(answers(propAnswers, Nl::WebcamBrightness), QList<qreal> { 128.0 }, 30000);
    // Waits for the thread to end before the window and the shared objects go out of scope.
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

// Supplies main and the application object whose event loop the waits above depend on. The moc
// include that follows is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestCameraControls)
#include "tst_cameracontrols.moc"
