// A capture request always comes to an end for the camera item: a still is
// saved, or the item says it is not, so the scene never waits for ever.
#include "base/globals.h"
#include "capture/webcamliveviewthread.h"
#include "capture/webcamwindow.h"
#include "scriptedframesource.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Three tests go through the camera item and wait for its saved or error signal. The other drives
// the thread object by hand on the test's own thread, so that it decides exactly when each read
// happens.
class TestCaptureRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { createSharedNotifyers(); }
    void cleanupTestCase() { destroySharedNotifyers(); }
    void aPressBeforeTheTimerLoopStartsIsSavedByTheNextRead();
    void aPressDuringAReadIsAnsweredWithThatReadsFrame();
    void aPressWithoutACameraIsAnsweredAtOnce();
    void aFailedWriteTellsWhy();
};

namespace {

// The record is shared between the factory, the sources it leads to and the test, so it lives as
// long as any of them needs it. The camera number is ignored, and short first pauses keep the
// tests quick.
WebCamWindow::ThreadFactory scriptedThreads(std::shared_ptr<ScriptRecord> record)
{
    return [record] {
        auto *thread = new WebCamLiveViewThread;
        thread->setSourceFactory([record](int) { return std::make_unique<ScriptedFrameSource>(record); });
        thread->setFirstFramePauses(5, 5);
        return thread;
    };
}

} // namespace

void TestCaptureRequest::aPressBeforeTheTimerLoopStartsIsSavedByTheNextRead()
{
    QTemporaryDir dir;
    auto record = std::make_shared<ScriptRecord>();
    record->frameAt = [](int) { return solidFrame(64, 36, 10, 20, 30); };
    // Slow reads keep the thread in its first frames while the press comes.
    record->readDelayMs = 150;
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(record));
    QSignalSpy saved(&item, &WebCamWindow::frameSaved);
    QSignalSpy failed(&item, &WebCamWindow::frameSaveError);
    item.connects();
    // The precondition of this test: the press must come before the timer loop runs, otherwise the
    // ordinary path would be tested.
    QVERIFY(!item.captureThread()->loopRunning());
    item.captureFrame("png", dir.filePath("full.png"), dir.filePath("thumb.jpg"), 0, 0, false, false, false);
    // Waiting for the sum ends on either outcome, so a failed save is reported at once by the next
    // check and not by a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(saved.size() + failed.size(), 1, 30000);
    QCOMPARE(saved.size(), 1);
    QVERIFY(QFile::exists(dir.filePath("full.png")));
    item.disconnects();
    // The thread has to be over before the item and the folder go away.
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

void TestCaptureRequest::aPressDuringAReadIsAnsweredWithThatReadsFrame()
{
    QTemporaryDir dir;
    auto record = std::make_shared<ScriptRecord>();
    // Two recorders stand for the item and the painter, so that stills and live frames are counted
    // apart.
    EventRecorder item;
    EventRecorder painter;
    WebCamLiveViewThread thread;
    thread.setSourceFactory([record](int) { return std::make_unique<ScriptedFrameSource>(record); });
    thread.setReceivers(&item, &painter);
    thread.setAvailWidth(4000);
    thread.setAvailHeight(4000);
    // Frame n is red 10 x (n + 1); the press comes while the second frame is
    // being read.
    record->frameAt = [&](int n) {
        // Frames count from 0, so n == 1 is the second read. The request is made from inside that
        // read, after it began and before its frame is handed over.
        if (n == 1)
            thread.captureFrame("png", dir.filePath("f.png"), dir.filePath("t.jpg"), 0, 0, false, false, false);
        return solidFrame(64, 48, 0, 0, 10 * (n + 1));
    };
    QVERIFY(thread.openDevice());
    thread.accuireEvfImage();
    // The thread posts its events and no event loop runs here, so they have to be delivered by
    // hand before each count.
    QCoreApplication::sendPostedEvents();
    const int announced = painter.count(WebCamEvent::NewLiveFrame);

    thread.accuireEvfImage();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(item.count(WebCamEvent::StillSaved), 1);
    // Two reads in all: the still took the frame being read and did not ask for a third.
    QCOMPARE(record->readCount(), 2);
    // The second frame is red 10 x (1 + 1) = 20; the first would give 10.
    QCOMPARE(qRed(QImage(dir.filePath("f.png")).pixel(0, 0)), 20);
    // The frame went into the still, not onto the screen.
    QCOMPARE(painter.count(WebCamEvent::NewLiveFrame), announced);

    // The request is used up: the third frame goes to the screen again and no second still is
    // saved.
    thread.accuireEvfImage();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(item.count(WebCamEvent::StillSaved), 1);
    QCOMPARE(painter.count(WebCamEvent::NewLiveFrame), announced + 1);
}

void TestCaptureRequest::aPressWithoutACameraIsAnsweredAtOnce()
{
    QTemporaryDir dir;
    WebCamWindow item;
    QSignalSpy failed(&item, &WebCamWindow::frameSaveError);
    item.captureFrame("png", dir.filePath("full.png"), dir.filePath("thumb.jpg"), 0, 0, false, false, false);
    // Compared without waiting, so the signal must be emitted inside captureFrame() itself.
    // Nothing was connected, so no thread could answer later.
    QCOMPARE(failed.size(), 1);
}

void TestCaptureRequest::aFailedWriteTellsWhy()
{
    QTemporaryDir dir;
    auto record = std::make_shared<ScriptRecord>();
    record->frameAt = [](int) { return solidFrame(64, 36, 10, 20, 30); };
    WebCamWindow item;
    item.setThreadFactory(scriptedThreads(record));
    QSignalSpy failed(&item, &WebCamWindow::frameSaveError);
    QSignalSpy messages(&item, &WebCamWindow::message);
    item.connects();
    // With the camera connected, the error can only come from the write and not from an absent
    // camera.
    QTRY_VERIFY_WITH_TIMEOUT(item.connected(), 30000);
    // This folder is not created, so neither file can be written.
    const QString gone = dir.filePath("gone/");
    item.captureFrame("png", gone + "full.png", gone + "thumb.jpg", 0, 0, false, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
    QCOMPARE(messages.last().at(1).toString(), QStringLiteral("Error: Failed to save processed image"));
    item.disconnects();
    QTRY_VERIFY_WITH_TIMEOUT(!item.threadIsRunning(), 30000);
}

QTEST_MAIN(TestCaptureRequest)
#include "tst_capturerequest.moc"
