/*
 * Ties the scene's live-view item to the capture thread and the painter. connects() creates a
 * thread object for one connection, disconnects() only asks it to stop, and
 * disconnectsContinued(), called by its finished signal, deletes it and starts a connection
 * requested in the meantime. Settings travel to the thread through signals and to the painter as
 * posted events; camera news comes back through customEvent(), which turns it into properties and
 * signals. A set m_thread therefore means a connection that is starting, running or still closing,
 * and most methods test it first.
 */
#include "webcamwindow.h"

#include "base/nl.h"
#include "webcamcapturewnd.h"
#include "webcamevent.h"
#include "webcamliveviewthread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>

#include <opencv2/core/version.hpp>

namespace {
// Destroying the item waits for its thread in steps of this length, as a
// disconnect does, at most this many times.
constexpr int threadWaitStepMs = 800;
// Four steps of 800 ms hold up the destruction for at most about 3.2 seconds.
constexpr int destroyWaitSteps = 4;
} // namespace

WebCamWindow::WebCamWindow(QQuickItem *parent)
    : QQuickItem(parent)
    , m_threadFactory([] { return new WebCamLiveViewThread; })
{
    // A starting size only; takeFrameSize() replaces it when the camera's size is known.
    setSize(QSizeF(540, 360));
    setFlag(QQuickItem::ItemHasContents, true);
    setSmooth(false);
    setClip(true);
    // Runs before the painter is created, so setGlobal() cannot connect the blend mode to it yet;
    // the end of this constructor does that.
    setGlobal(new WebcamGlobal(this));
    m_painter = new WebCamCaptureWnd(this);
    connect(m_painter, &WebCamCaptureWnd::setEyedropper, this, &WebCamWindow::setEyedropper);
    connect(m_painter, &WebCamCaptureWnd::mousePressed, this, &WebCamWindow::mousePressed);
    connect(m_painter, &WebCamCaptureWnd::rightClick, this, &WebCamWindow::rightClick);
    connect(this, &WebCamWindow::enableEyedropper, m_painter, &WebCamCaptureWnd::setEyedropperOn);
    if (m_global)
        m_globalConnections << connect(m_global, &WebcamGlobal::currentBlend, m_painter, &WebCamCaptureWnd::setBlend);
}

WebCamWindow::~WebCamWindow()
{
    if (!m_thread)
        return;
    WebCamLiveViewThread *thread = m_thread;
    m_thread = nullptr;
    // Cut before the stop request, so that the thread's finished signal cannot start
    // disconnectsContinued() on an item being destroyed.
    thread->disconnect(this);
    disconnect(thread);
    // Once this returns, the thread can post nothing more to the item or the painter, both of
    // which are about to go.
    thread->setReceivers(nullptr, nullptr);
    thread->requestStop();
    // The thread ends at its next tick; a device that hangs in a read is not
    // waited for longer than a few steps: that thread ends on its own later
    // and frees itself, posting nothing more to this item.
    for (int step = 0; step < destroyWaitSteps && !thread->isFinished(); ++step) {
        qDebug() << "Waiting for Thread to finish...";
        thread->wait(QDeadlineTimer(threadWaitStepMs));
    }
    // A zero deadline does not wait, it only asks whether the thread has ended. Deleting a QThread
    // that still runs would abort the program.
    if (thread->wait(QDeadlineTimer(0))) {
        delete thread;
        return;
    }
    // As a child of this item the thread would be deleted along with it, even while running.
    thread->setParent(nullptr);
    // Connected before the last look, so an end in between still frees it.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // If the finished signal asks for the deletion as well, that does no harm: the object is still
    // deleted once.
    if (thread->wait(QDeadlineTimer(0)))
        thread->deleteLater();
}

QString WebCamWindow::captureLibraryVersion()
{
    // A macro from the headers, so it names the version the program was compiled against.
    return QStringLiteral(CV_VERSION);
}

void WebCamWindow::setBusy(bool v)
{
    if (m_busy == v)
        return;
    m_busy = v;
    // The shared object is updated before the signal, so a handler of busyChanged reads the same
    // value in both places.
    if (m_global)
        m_global->setBusy(v);
    emit busyChanged();
}

// Carries no value: on and off are separate event numbers. High priority overtakes normal events
// already waiting for the painter.
void WebCamWindow::postToPainter(int id, bool highPriority)
{
    QCoreApplication::postEvent(
        m_painter, new WebCamEvent(id), highPriority ? Qt::HighEventPriority : Qt::NormalEventPriority);
}

// Does not return early on an unchanged value, because takeFrameSize() calls it with the stored
// one to pass it on to the painter. Without a connection the value is only kept until then.
void WebCamWindow::setRotate(bool v)
{
    m_rotate = v;
    if (m_thread && m_painter)
        postToPainter(v ? WebCamEvent::RotateOn : WebCamEvent::RotateOff);
    emit rotateChanged();
}

void WebCamWindow::setPaused(bool v)
{
    if (!m_thread)
        return;
    m_paused = v;
    // High priority puts the change ahead of new-frame events that are still queued.
    postToPainter(v ? WebCamEvent::PauseLive : WebCamEvent::ResumeLive, true);
    emit pausedChanged();
    if (v) {
        m_savedPowerFactor = m_powerFactor;
        // The thread takes 1000 or more as a pause. Only the signal carries it; m_powerFactor
        // keeps the working value, so with 100 set, pausing sends 1000 and resuming sends 100
        // again.
        emit powerFactorChanged(1000);
    } else {
        emit powerFactorChanged(m_savedPowerFactor);
    }
}

// Concerns the painter only. The thread's choice of scaling follows the item's own smooth
// property, which startThread() connects.
void WebCamWindow::setRenderSmooth(bool v)
{
    m_renderSmooth = v;
    if (m_thread && m_painter)
        postToPainter(v ? WebCamEvent::SmoothOn : WebCamEvent::SmoothOff);
    emit renderSmoothChanged();
}

void WebCamWindow::setHistogramOn(bool v)
{
    // Until the timer loop runs the call has no effect: neither the stored value nor the signal
    // changes.
    if (!m_thread || !m_thread->loopRunning())
        return;
    m_histogramOn = v;
    m_thread->setHistogramOn(v);
    emit histogramOnChanged();
}

void WebCamWindow::setGrayscale(bool v)
{
    m_grayscale = v;
    emit grayscaleChanged();
    // Posted without a connection too, unlike rotation and smoothing.
    postToPainter(v ? WebCamEvent::GreyOn : WebCamEvent::GreyOff);
}

void WebCamWindow::setFocusFrameOn(bool v)
{
    m_focusFrameOn = v;
    emit focusFrameOnChanged();
}

// Accepts null, which leaves the item without a shared object. While a thread exists its property
// signals are moved to the new object, so the object can be exchanged during a connection.
void WebCamWindow::setGlobal(WebcamGlobal *global)
{
    // The list may still hold connections of threads already deleted; disconnecting those does
    // nothing.
    for (const QMetaObject::Connection &connection : std::as_const(m_globalConnections))
        disconnect(connection);
    m_globalConnections.clear();
    m_global = global;
    emit globalChanged();
    if (!m_global)
        return;
    m_globalConnections << connect(
        m_global, &WebcamGlobal::cameraSettingsJustLoaded, this, &WebCamWindow::loadCameraSettings);
    if (m_painter)
        m_globalConnections << connect(m_global, &WebcamGlobal::currentBlend, m_painter, &WebCamCaptureWnd::setBlend);
    if (m_thread) {
        m_globalConnections << connect(
            m_global, &WebcamGlobal::webCameraProperty, m_thread, &WebCamLiveViewThread::webCameraProperty);
        m_globalConnections << connect(
            m_thread, &WebCamLiveViewThread::webCameraPropChanged, m_global, &WebcamGlobal::webCameraPropChanged);
    }
}

void WebCamWindow::setPowerFactor(int v)
{
    m_powerFactor = v;
    emit powerFactorChanged(v);
}

void WebCamWindow::setAvailWidth(int v)
{
    // The early return stops a repeated layout pass from signalling the thread again; a new value
    // reaches its atomic through the signal.
    if (m_availWidth == v)
        return;
    m_availWidth = v;
    emit availWidthChanged(v);
}

void WebCamWindow::setAvailHeight(int v)
{
    if (m_availHeight == v)
        return;
    m_availHeight = v;
    emit availHeightChanged(v);
}

void WebCamWindow::setEyedropperOn(bool v)
{
    m_eyedropperOn = v;
    emit enableEyedropper(v);
    emit eyedropperOnChanged();
}

void WebCamWindow::setBackdrop(const QVariant &backdrop)
{
    // A variant that holds no picture yields a null one, which removes the backdrop.
    m_painter->setBackdrop(backdrop.value<QImage>());
    // Repaint now, since a paused or closed camera brings no new frame to cause it.
    m_painter->update();
}

// Because m_thread stays set until the old thread has ended, a connect right after a disconnect
// arrives while it is closing and is remembered; without a thread it starts at once, and during a
// running connection it is only logged.
void WebCamWindow::connects(bool getListOnly)
{
    Q_UNUSED(getListOnly)
    if (m_thread) {
        if (m_thread->stopRequested()) {
            // The previous connection is still closing; this one follows it.
            m_connectPending = true;
            return;
        }
        qDebug() << "Cannot start - thread is already running";
        return;
    }
    emit message(Nl::Info, tr("Connecting..."));
    startThread();
}

void WebCamWindow::startThread()
{
    // Stays busy until the first frame size arrives in takeFrameSize(), or until the thread ends
    // without one.
    setBusy(true);
    m_thread = m_threadFactory();
    m_thread->setParent(this);
    // Needed before the start: without an item the thread reads no frames and would report the
    // camera as missing.
    m_thread->setReceivers(this, m_painter);
    m_thread->setAvailWidth(m_availWidth);
    m_thread->setAvailHeight(m_availHeight);
    m_thread->setCameraIndex(m_global ? m_global->camindex() : 0);
    // A pause set during an earlier connection carries over, as 1000 makes the new thread start
    // paused.
    m_thread->setPowerFactor(m_paused ? 1000 : m_powerFactor);
    m_thread->setSmoothScaling(smooth());

    // Everything is connected before the thread starts: a device that fails
    // at once must still reach disconnectsContinued().
    WebCamLiveViewThread *thread = m_thread;
    // The thread object belongs to the GUI thread, so these slots run there and not on the capture
    // thread; that is why they only store atomics or queue requests.
    connect(this, &WebCamWindow::availWidthChanged, thread, &WebCamLiveViewThread::setAvailWidth);
    connect(this, &WebCamWindow::availHeightChanged, thread, &WebCamLiveViewThread::setAvailHeight);
    connect(this, &WebCamWindow::powerFactorChanged, thread, &WebCamLiveViewThread::setPowerFactor);
    connect(this, &QQuickItem::smoothChanged, thread, &WebCamLiveViewThread::setSmoothScaling);
    // Emitted on the capture thread and delivered through this item's event loop, so the clean-up
    // runs on the GUI thread.
    connect(thread, &QThread::finished, this, &WebCamWindow::disconnectsContinued);
    if (m_global) {
        m_globalConnections << connect(
            m_global, &WebcamGlobal::webCameraProperty, thread, &WebCamLiveViewThread::webCameraProperty);
        m_globalConnections << connect(
            thread, &WebCamLiveViewThread::webCameraPropChanged, m_global, &WebcamGlobal::webCameraPropChanged);
    } else {
        qDebug() << "WebCamWindow::init failed to conect to global";
    }
    thread->start(QThread::HighestPriority);
}

void WebCamWindow::disconnects()
{
    m_firmWareVer.clear();
    emit firmWareVerChanged();
    // Returns at once. The thread object lives on until its finished signal has been handled.
    if (m_thread)
        m_thread->requestStop();
}

void WebCamWindow::setFrameSize(int x, int y)
{
    // Without a thread the size is not remembered for a later connection.
    if (m_thread)
        m_thread->setFrameSize(x, y);
}

void WebCamWindow::captureFrame(const QString &frameExt, const QString &fullPath, const QString &tumbPath,
    int frameWidth, int frameHeight, bool crop, bool grayscale, bool rotate)
{
    // The first frame shows before the thread's timer loop starts, and a
    // press in between is taken by the next read like any other. A request
    // that no read will take is answered at once, or the scene would wait
    // for its still for ever.
    if (m_thread && !m_thread->stopRequested()) {
        m_thread->captureFrame(frameExt, fullPath, tumbPath, frameWidth, frameHeight, crop, grayscale, rotate);
        return;
    }
    emit frameSaveError();
}

void WebCamWindow::showSettingsDialog(int show)
{
    if (m_thread && m_thread->loopRunning())
        m_thread->showSettingsDialog(show);
}

void WebCamWindow::printMessage(int err, const QString &text)
{
    Q_UNUSED(err)
    qDebug() << '"' + text + '"';
}

void WebCamWindow::loadCameraSettings()
{
    if (m_global)
        m_cameraSettings = m_global->cameraSettings();
}

void WebCamWindow::updateScreen()
{
    setClip(true);
    update();
}

void WebCamWindow::disconnectsContinued()
{
    WebCamLiveViewThread *thread = m_thread;
    // Ignores a finished signal from any thread other than the current one. A direct call has no
    // sender and passes.
    if (!thread || (sender() && sender() != thread))
        return;
    // finished() arrives when run() has returned; the wait only covers the
    // last instructions of the thread's exit.
    thread->wait();
    // Cleared before the signals below, so that their handlers already find the connection gone.
    m_thread = nullptr;
    thread->disconnect(this);
    disconnect(thread);
    // Allowed only because the wait above has returned; deletion also removes the thread from this
    // item's children.
    delete thread;
    setBusy(false);
    m_fps = 0;
    emit fpsChanged();
    m_connected = false;
    emit connectedChanged();
    // Comes last, because connects() starts a new thread only when m_thread is null. The flag is
    // cleared first, so one request leads to one connection.
    if (m_connectPending) {
        m_connectPending = false;
        connects(false);
    }
}

// Relies on customEvent() having checked m_thread. Stopping a thread that has already asked itself
// to stop is harmless, and its end leads to disconnectsContinued().
void WebCamWindow::clearFirmwareAndStop()
{
    m_firmWareVer.clear();
    emit firmWareVerChanged();
    m_thread->requestStop();
}

// Keeps two sizes apart: the coordinate system is the camera's full frame, the item takes the size
// shown. A 1920x1080 frame fitted to 960x540 gives coordinates up to 1920x1080 in an item of
// 960x540.
void WebCamWindow::takeFrameSize(const QVariantMap &sizes)
{
    m_coordSystemWidth = sizes.value(QStringLiteral("width")).toReal();
    m_coordSystemHeight = sizes.value(QStringLiteral("height")).toReal();
    if (m_global) {
        m_global->setCoordSystemHeight(m_coordSystemHeight);
        m_global->setCoordSystemWidth(m_coordSystemWidth);
    }
    emit coordSystemChanged();
    setWidth(sizes.value(QStringLiteral("displayWidth")).toInt());
    setHeight(sizes.value(QStringLiteral("displayHeight")).toInt());
    // These three send the stored settings to the painter again, since rotation and smoothing
    // chosen before the connection were not posted then.
    setRotate(m_rotate);
    setGrayscale(m_grayscale);
    setRenderSmooth(m_renderSmooth);
    // Connected thus means that a frame has really arrived, not just that the device was opened.
    // Later size changes skip this step.
    if (!m_connected) {
        m_connected = true;
        emit connectedChanged();
        setBusy(false);
    }
}

void WebCamWindow::customEvent(QEvent *event)
{
    // Late events of a released thread are dropped.
    if (!m_thread) {
        event->ignore();
        return;
    }
    event->accept();
    // The number alone does not prove the class, so an event of another kind is accepted but
    // otherwise ignored.
    const auto *camEvent = dynamic_cast<WebCamEvent *>(event);
    if (!camEvent)
        return;
    const QVariant &payload = camEvent->payload();
    switch (int(event->type())) {
    case WebCamEvent::LiveViewInitFailed:
        emit message(Nl::Info, tr("Failed to initialize LiveView. Probably your camera does not support this feature"));
        clearFirmwareAndStop();
        break;
    case WebCamEvent::CameraMissing: {
        // The thread names the cause when its source knows one.
        const QString why = payload.toString();
        emit message(Nl::Error,
            why.isEmpty() ? tr("Camera not present, not connected or not supported. Check hardware connection") : why);
        // The stop request also wakes a thread that is pausing after a failed start, so its end is
        // not delayed.
        clearFirmwareAndStop();
        break;
    }
    case WebCamEvent::FramesPerSecond: {
        bool ok = false;
        const double value = payload.toDouble(&ok);
        if (!ok) {
            qDebug() << "Failed to get FPS";
            break;
        }
        // Shows 0 until the first frame size has marked the camera as connected.
        m_fps = m_connected ? int(value) : 0;
        emit fpsChanged();
        break;
    }
    case WebCamEvent::WarningText:
    case WebCamEvent::OtherWarningText:
        emit message(Nl::Warning, payload.toString());
        break;
    case WebCamEvent::NoConnection:
        clearFirmwareAndStop();
        emit message(Nl::Error, tr("No connection with camera"));
        break;
    // The four curves come as separate events, each with its own change signal, so for a moment
    // they may stem from different frames.
    case WebCamEvent::HistogramY:
        m_histogramY = payload.toList();
        emit histogramDataYChanged();
        break;
    case WebCamEvent::HistogramR:
        m_histogramR = payload.toList();
        emit histogramDataRChanged();
        break;
    case WebCamEvent::HistogramG:
        m_histogramG = payload.toList();
        emit histogramDataGChanged();
        break;
    case WebCamEvent::HistogramB:
        m_histogramB = payload.toList();
        emit histogramDataBChanged();
        break;
    case WebCamEvent::ProgressCurrent: {
        bool ok = false;
        const int value = payload.toInt(&ok);
        // A value that is not a number leaves the last progress in place and signals nothing.
        if (ok) {
            m_progressCurrent = value;
            emit progressCurrentChanged();
        }
        break;
    }
    case WebCamEvent::ProgressTotal: {
        bool ok = false;
        const int value = payload.toInt(&ok);
        if (ok) {
            m_progressTotal = value;
            emit progressTotalChanged();
        }
        break;
    }
    case WebCamEvent::ProgressAction:
        m_progressAction = payload.toString();
        emit progressActionChanged();
        break;
    case WebCamEvent::StillSaved:
        // Cleared before frameSaved, so a handler may start the next action at once.
        setBusy(false);
        emit frameSaved();
        break;
    case WebCamEvent::StillNotSaved: {
        // A picture that could not be written says why; the user has to
        // know that the frame is not on the timeline.
        const bool written = payload.typeId() == QMetaType::QString && !payload.toString().isEmpty();
        emit frameSaveError();
        emit message(Nl::Warning, written ? payload.toString() : tr("Failed to receive image from camera"));
        break;
    }
    case WebCamEvent::SetBusy:
        setBusy(true);
        break;
    case WebCamEvent::ClearBusy:
        setBusy(false);
        break;
    case WebCamEvent::FirmwareVersion:
        m_firmWareVer = payload.toString();
        emit firmWareVerChanged();
        break;
    case WebCamEvent::FrameSizeKnown:
        takeFrameSize(payload.toMap());
        break;
    // Numbers meant for the painter, such as pause or rotation, have no effect here.
    default:
        break;
    }
}
