/*
 * Loads a small QML scene around a WebCamera item and checks it in two ways. The first test runs a
 * whole camera session: connect, measure the frame rate, disconnect and wait for the thread to
 * end. The second needs no camera: it puts a still picture in the shared live frame, tells the
 * painter with an event, and compares the grabbed window with a reference drawn by QChromaKey. The
 * shared notifyers and QML types are set up once before either scene is created.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/qchromakey.h"
#include "capture/framesource.h"
#include "capture/webcamcapturewnd.h"
#include "capture/webcamevent.h"
#include "capture/webcamwindow.h"
#include "shell/startup.h"

#include <QDir>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>

#include <opencv2/videoio/registry.hpp>

// The live view as the scene shows it: the live-paced test camera with its
// frame rate, and the live picture blended over a backdrop in every mode.
// With ZV_SCREENSHOT_DIR set, each scene is also saved there as a PNG.
namespace {

// The WebCamera import resolves only after the types are registered. The tests reach the item
// through the camera alias, and the item's place at 10, 10 is repeated in the crop of the blend
// test, so both must change together.
const char *sceneQml = R"(
import QtQuick
import WebCamera 1.0
Rectangle {
    width: 660; height: 420; color: "#393939"
    property alias camera: cam
    property string caption: ""
    WebCamera { id: cam; x: 10; y: 10; availWidth: 640; availHeight: 360 }
    Text {
        x: 12; y: 380; color: "#ffffff"; font.pixelSize: 18
        text: (cam.connected ? "connected" : "not connected") + "  fps " + cam.fps + "  " + caption
    }
}
)";

void saveShot(QQuickView &view, const QString &name)
{
    const QString dir = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    view.grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A registered GStreamer backend does not prove that its test source is installed, so a tiny
// pipeline is actually opened and released again.
bool livePacedSourceAvailable()
{
    if (!cv::videoio_registry::hasBackend(cv::CAP_GSTREAMER))
        return false;
    auto source = OpenCvFrameSource::livePacedTestPicture(64, 48, 30);
    const bool ok = source->open();
    source->release();
    return ok;
}

QImage backdropPicture(const QSize &size)
{
    QImage backdrop(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&backdrop);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 60, 200));
    gradient.setColorAt(0.5, QColor(240, 200, 40));
    gradient.setColorAt(1, QColor(200, 30, 90));
    painter.fillRect(backdrop.rect(), gradient);
    return backdrop;
}

} // namespace

class TestLiveViewScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { destroySharedNotifyers(); }
    void theLivePacedCameraShowsWithItsFrameRate();
    void everyBlendModeShowsAsComposed();
};

void TestLiveViewScene::initTestCase()
{
    createSharedNotifyers();
    Startup::registerQmlTypes();
    OpenCvFrameSource::setModuleFolders({ QStringLiteral(ZV_CAPTURE_MODULE_DIR) });
}

void TestLiveViewScene::theLivePacedCameraShowsWithItsFrameRate()
{
    if (!livePacedSourceAvailable())
        QSKIP("GStreamer's test source is not installed (gstreamer1.0-plugins-base)");
    // Set before the scene is created, so the camera item can find the test source from the start.
    // The width of 640 is checked again after connecting.
    qputenv(testCameraVariable, "videotest:640x360@30");
    QQuickView view;
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    QQmlComponent component(view.engine());
    component.setData(sceneQml, QUrl());
    // Declared after the view and the component, so the scene is destroyed first, while the engine
    // it belongs to still exists.
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    view.setContent(QUrl(), &component, root.data());
    view.show();
    auto *camera = root->property("camera").value<WebCamWindow *>();
    QVERIFY(camera);
    QSignalSpy rates(camera, &WebCamWindow::fpsChanged);
    camera->connects();
    QTRY_VERIFY_WITH_TIMEOUT(camera->connected(), 30000);
    QCOMPARE(camera->coordSystemWidth(), 640.0);
    // The frame rate is measured over four-second windows.
    // The rate a busy machine reaches is the live-view benchmark's business:
    // here it only has to be measured and shown.
    QTRY_VERIFY_WITH_TIMEOUT(rates.size() >= 2, 60000);
    QVERIFY2(camera->fps() > 0, qPrintable(QString::number(camera->fps())));
    saveShot(view, QStringLiteral("liveview"));
    camera->disconnects();
    // Disconnecting does not end the thread at once. Waiting here keeps the camera item from being
    // destroyed while its thread still runs.
    QTRY_VERIFY_WITH_TIMEOUT(!camera->threadIsRunning(), 30000);
    qunsetenv(testCameraVariable);
}

void TestLiveViewScene::everyBlendModeShowsAsComposed()
{
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData(sceneQml, QUrl());
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    view.setContent(QUrl(), &component, root.data());
    view.resize(660, 420);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *camera = root->property("camera").value<WebCamWindow *>();

    // A picture with every hue and level, as a camera frame.
    QImage frame(320, 180, QImage::Format_ARGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixelColor(x, y, QColor::fromHsv(x * 359 / 319, 255 - y, 75 + y));
    {
        // The lock covers only the assignment and is released before the event is delivered below
        // on this same thread, where a handler taking the mutex would otherwise block forever.
        QMutexLocker locker(&liveFrameMutex);
        liveFrameImage = frame;
    }
    WebCamCaptureWnd *painter = camera->painter();
    // The event queue takes ownership, hence the heap allocation. sendPostedEvents() delivers it
    // immediately, so the frame arrives before the first grab.
    QCoreApplication::postEvent(painter, new WebCamEvent(WebCamEvent::NewLiveFrame, 0));
    QCoreApplication::sendPostedEvents(painter);
    const QImage backdrop = backdropPicture(frame.size());
    painter->setBackdrop(backdrop);

    // Counting through the modes relies on the enum values being consecutive from BlendDarken to
    // BlendPlus.
    for (int mode = Nl::BlendDarken; mode <= Nl::BlendPlus; ++mode) {
        camera->global()->setBlend(mode);
        root->setProperty("caption", camera->global()->getBlendName(mode));
        // Each mode starts from a fresh copy; painting detaches it from the shared data, so the
        // backdrop itself stays unchanged.
        QImage expected = backdrop;
        QPainter reference(&expected);
        QChromaKey effect;
        effect.setBlendType(mode);
        effect.draw(&reference, QRectF(QPointF(0, 0), frame.size()), frame);
        reference.end();

        // The grab draws the scene as it stands, the new mode included.
        const QImage shown = view.grabWindow().copy(10, 10, frame.width(), frame.height());
        // Image equality also compares the format, so both sides are brought to RGB32 first. The
        // match is then exact, with no tolerance.
        const QImage shownRgb = shown.convertToFormat(QImage::Format_RGB32);
        const QImage expectedRgb = expected.convertToFormat(QImage::Format_RGB32);
        QVERIFY2(shownRgb == expectedRgb, qPrintable(camera->global()->getBlendName(mode)));
        // The mode is padded to two digits, 3 giving blend-03, so the files sort in mode order.
        saveShot(view, QStringLiteral("blend-%1").arg(mode, 2, 10, QLatin1Char('0')));
    }
}

QTEST_MAIN(TestLiveViewScene)
#include "tst_liveviewscene.moc"
