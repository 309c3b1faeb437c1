/*
 * Runs one camera connection on its own thread, from opening the device to releasing it. run()
 * opens the source, tries for first frames, then enters an event loop in which a single-shot timer
 * calls accuireEvfImage(), and each tick starts the timer again through continueRunning. A tick
 * applies queued control changes and hands its frame either to the still saver or to publish(),
 * which fills the shared live and scope buffers. The GUI thread leaves atomics, or values under
 * m_requestMutex, for the next tick, and hears back through posted events. The stop flag is never
 * cleared, so each connection needs a new object.
 */
#include "webcamliveviewthread.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/notifyer.h"
#include "base/scopes.h"
#include "webcamevent.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace {

// Counts the retries after the first attempt: 21 reads in all, with 20 pauses of 500 ms by
// default, so about 10 seconds before giving up.
constexpr int firstFrameRetries = 20;
// Compared with "greater than", so the fifth failed read in a row ends the connection.
constexpr int failedReadsBeforeStop = 4;
// The window closes once more than 3999 ms have passed, that is at 4 seconds; the factor 0.25 in
// accuireEvfImage() depends on this length.
constexpr int fpsWindowMs = 3999;
constexpr int scopeSideMax = 800;

// A pixel format's four-character code as V4L2 and OpenCV spell it; OpenCV's
// own helper lives in its video library, which the program does not link.
constexpr int fourcc(char a, char b, char c, char d)
{
    // The first character lands in the lowest byte. Going through quint8 keeps a negative char
    // from spreading its sign bits over the other three bytes.
    return int(quint32(quint8(a)) | quint32(quint8(b)) << 8 | quint32(quint8(c)) << 16 | quint32(quint8(d)) << 24);
}
static_assert(fourcc('M', 'J', 'P', 'G') == 0x47504A4D);

// BGR rows to a 24-bit RGB picture of the same size.
QImage rgbPicture(const cv::Mat &bgr)
{
    QImage picture(bgr.cols, bgr.rows, QImage::Format_RGB888);
    if (picture.isNull())
        return picture;
    // The matrix borrows the picture's memory, so the conversion writes straight into it. The row
    // length must come from the picture, which pads rows to four bytes: 641 pixels take 1923 bytes
    // but a row is 1924 long.
    cv::Mat target(bgr.rows, bgr.cols, CV_8UC3, picture.bits(), size_t(picture.bytesPerLine()));
    cv::cvtColor(bgr, target, cv::COLOR_BGR2RGB);
    return picture;
}

// BGR rows to the 32-bit picture that the live buffer holds, in one pass.
QImage argbPicture(const cv::Mat &bgr)
{
    QImage picture(bgr.cols, bgr.rows, QImage::Format_ARGB32);
    if (picture.isNull())
        return picture;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // On a little-endian machine a 32-bit ARGB pixel lies in memory as blue, green, red, alpha,
    // which is OpenCV's BGRA order; the conversion fills alpha with 255.
    cv::Mat target(bgr.rows, bgr.cols, CV_8UC4, picture.bits(), size_t(picture.bytesPerLine()));
    cv::cvtColor(bgr, target, cv::COLOR_BGR2BGRA);
    return picture;
#else
    return rgbPicture(bgr).convertToFormat(QImage::Format_ARGB32);
#endif
}

qint64 monotonicMs()
{
    // Started once, at the first call, and shared by all threads after that. Only differences
    // between two readings mean anything.
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

} // namespace

WebCamLiveViewThread::WebCamLiveViewThread(QObject *parent)
    : QThread(parent)
    , m_sourceFactory(&makeCameraSource)
    , m_clock(&monotonicMs)
    , m_controlsFactory([](int index) -> std::unique_ptr<ControlAccess> {
        // A test picture stands in for the camera: a real device of the same
        // number must keep its settings.
        if (qEnvironmentVariableIsSet(testCameraVariable))
            return nullptr;
        return std::make_unique<V4l2ControlAccess>(index);
    })
{ }

WebCamLiveViewThread::~WebCamLiveViewThread()
{
    // closeDevice() releases the source but keeps the object, so after a normal run this is a
    // second release; it matters for a source opened through openDevice() without run().
    if (m_source)
        m_source->release();
}

void WebCamLiveViewThread::setSourceFactory(SourceFactory factory)
{
    m_sourceFactory = std::move(factory);
}

void WebCamLiveViewThread::setControlsFactory(ControlsFactory factory)
{
    m_controlsFactory = std::move(factory);
}

void WebCamLiveViewThread::setFirstFramePauses(int retryMs, int giveUpMs)
{
    m_retryPauseMs = retryMs;
    m_giveUpPauseMs = giveUpMs;
}

void WebCamLiveViewThread::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void WebCamLiveViewThread::setReceivers(QObject *item, QObject *painter)
{
    // post() holds the same mutex while it posts. Once this returns with nulls, no post is under
    // way and none will follow, so the receivers may be destroyed.
    QMutexLocker locker(&m_requestMutex);
    m_item = item;
    m_painter = painter;
}

void WebCamLiveViewThread::requestStop()
{
    {
        QMutexLocker locker(&m_requestMutex);
        // Set under the mutex, so that pauseUnlessStopped() cannot test the flag, miss the wake-up
        // and then sleep its full time.
        m_stopRequested = true;
        m_stopCondition.wakeAll();
    }
    emit stopRunning();
}

void WebCamLiveViewThread::setFrameSize(int width, int height)
{
    QMutexLocker locker(&m_requestMutex);
    m_requestedWidth = width;
    m_requestedHeight = height;
    // The newest size replaces one not yet sent, and a zero or negative side cancels it.
    m_sizeRequestPending = width > 0 && height > 0;
}

void WebCamLiveViewThread::captureFrame(const QString &frameExt, const QString &fullPath, const QString &tumbPath,
    int frameWidth, int frameHeight, bool crop, bool grayscale, bool rotate)
{
    bool alreadyPending = false;
    {
        QMutexLocker locker(&m_requestMutex);
        // A still whose save has not begun takes the newer names.
        m_still = { frameExt, fullPath, tumbPath, frameWidth, frameHeight, crop, grayscale, rotate };
        alreadyPending = m_stillPending;
        m_stillPending = true;
    }
    // Outside the lock, because post() takes the same mutex, which is not recursive.
    if (alreadyPending)
        post(Target::Item, WebCamEvent::WarningText, tr("Taking a picture. Please wait"));
    else
        emit stillRequested();
}

// Below 34 means the default of 33 ms, 34 to 400 is taken as the interval in milliseconds, and
// 1000 or more pauses. Values from 401 to 999 change nothing. Pausing keeps the interval, so 100
// followed by 1000 still leaves 100 stored.
void WebCamLiveViewThread::setPowerFactor(int pf)
{
    if (pf < 34) {
        m_interval = defaultInterval;
        m_paused = false;
    } else if (pf <= 400) {
        m_interval = pf;
        m_paused = false;
    } else if (pf >= 1000) {
        m_paused = true;
    }
}

void WebCamLiveViewThread::webCameraProperty(int propId, int value)
{
    if (m_paused || propId < 0 || propId >= CameraControls::propertyCount)
        return;
    QMutexLocker locker(&m_requestMutex);
    m_propertyRequests.enqueue({ propId, value });
}

bool WebCamLiveViewThread::post(Target target, int id, const QVariant &payload, bool highPriority)
{
    QMutexLocker locker(&m_requestMutex);
    QObject *receiver = target == Target::Item ? m_item : m_painter;
    if (!receiver)
        return false;
    // Posted with the mutex held, so the receiver cannot be detached and destroyed between the
    // check and the post.
    QCoreApplication::postEvent(
        receiver, new WebCamEvent(id, payload), highPriority ? Qt::HighEventPriority : Qt::NormalEventPriority);
    return true;
}

bool WebCamLiveViewThread::hasItem()
{
    QMutexLocker locker(&m_requestMutex);
    return m_item != nullptr;
}

bool WebCamLiveViewThread::pauseUnlessStopped(int ms)
{
    QMutexLocker locker(&m_requestMutex);
    if (!m_stopRequested && ms > 0)
        m_stopCondition.wait(&m_requestMutex, ms);
    // The answer comes from the flag, not from how the wait ended, so a spurious wake-up only
    // shortens the pause.
    return !m_stopRequested;
}

// May be called again: a source that exists is kept, an open one is not reopened, and controls are
// made only once the device is open.
bool WebCamLiveViewThread::openDevice()
{
    if (!m_source)
        m_source = m_sourceFactory(m_cameraIndex);
    if (m_source && !m_source->isOpened())
        m_source->open();
    const bool opened = m_source && m_source->isOpened();
    if (opened && !m_controls && m_controlsFactory)
        m_controls = std::make_unique<CameraControls>(m_controlsFactory(m_cameraIndex));
    return opened;
}

void WebCamLiveViewThread::closeDevice()
{
    m_controls.reset();
    if (m_source)
        m_source->release();
}

void WebCamLiveViewThread::run()
{
    m_clockStart = m_clock();
    if (!openDevice()) {
        const QString why = m_source ? m_source->errorString() : QString();
        closeDevice();
        post(Target::Item, WebCamEvent::CameraMissing, why);
        return;
    }

    bool gotFrame = false;
    for (int attempt = 0; attempt <= firstFrameRetries && !m_stopRequested; ++attempt) {
        if (attempt > 0 && !pauseUnlessStopped(m_retryPauseMs))
            break;
        // grabFrame() also publishes, so the first good frame is shown before the timer loop
        // starts.
        gotFrame = grabFrame();
        if (gotFrame)
            break;
    }
    // One good frame is not enough: if this second read fails, the device is given up as if no
    // frame had come.
    if (gotFrame && !m_stopRequested)
        gotFrame = grabFrame();
    if (!gotFrame && !m_stopRequested) {
        closeDevice();
        post(Target::Item, WebCamEvent::CameraMissing);
        // A receiver that answers CameraMissing with requestStop() cuts this pause short.
        pauseUnlessStopped(m_giveUpPauseMs);
        return;
    }

    if (!m_stopRequested) {
        m_tickCounter = 0;
        // With the sizes back at zero, the next published frame counts as a new size and is
        // announced again.
        m_currentWidth = m_currentHeight = m_displayedWidth = m_displayedHeight = 0;

        // Loop and timer are created here so that they belong to the capture thread; this object
        // itself belongs to the thread that made it.
        QEventLoop loop;
        QTimer timer;
        // Each tick starts the next one, so slow reads cannot pile up timeouts.
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        // Queued, because a direct quit() arriving just before exec() would have no effect, while
        // a queued one is delivered once the loop runs.
        connect(this, &WebCamLiveViewThread::stopRunning, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        connect(this, &WebCamLiveViewThread::stopRunning, &timer, &QTimer::stop, Qt::QueuedConnection);
        connect(
            this, &WebCamLiveViewThread::continueRunning, &timer, qOverload<int>(&QTimer::start), Qt::DirectConnection);
        // Must be direct: an automatic connection would run the tick on the thread that owns this
        // object, usually the GUI thread.
        connect(&timer, &QTimer::timeout, this, &WebCamLiveViewThread::accuireEvfImage, Qt::DirectConnection);
        // The timer as context makes the lambda run on the capture thread, where the timer may be
        // started. Starting it with 0 replaces whatever wait is left.
        connect(
            this, &WebCamLiveViewThread::stillRequested, &timer, [&timer] { timer.start(0); }, Qt::QueuedConnection);
        m_loop = &loop;
        m_timer = &timer;
        m_loopRunning = true;
        // A stop asked for before the connections above would otherwise be lost.
        if (!m_stopRequested) {
            timer.start(m_interval);
            loop.exec();
        }
        m_loop = nullptr;
        m_timer = nullptr;
    }

    // Also reached when a stop came during the first-frame attempts, without the loop ever having
    // run.
    post(Target::Painter, WebCamEvent::LoopEnded, 0);
    m_loopRunning = false;
    m_interval = defaultInterval;
    m_tickCounter = 0;
    m_currentWidth = m_currentHeight = m_displayedWidth = m_displayedHeight = 0;
    qDebug() << "Closed web camera thread";
    closeDevice();
}

void WebCamLiveViewThread::accuireEvfImage()
{
    const qint64 tickStart = m_clock();
    if (m_stopRequested) {
        if (m_loop)
            m_loop->quit();
        return;
    }
    applyPropertyRequests();

    bool stillPending = false;
    {
        QMutexLocker locker(&m_requestMutex);
        stillPending = m_stillPending;
    }
    // A still is taken while paused too, or capture would stay busy for ever.
    if (m_paused && !stillPending) {
        emit continueRunning(pausedInterval);
        return;
    }

    // Only failed reads raise the counter. A frame of another pixel layout, or a detached item,
    // also makes grabFrame() return false but does not bring the stop nearer.
    if (!grabFrame() && m_failedReads > failedReadsBeforeStop) {
        post(Target::Item, WebCamEvent::CameraMissing);
        m_failedReads = 0;
        m_stopRequested = true;
        emit stopRunning();
        if (m_loop)
            m_loop->quit();
    }
    // Counts ticks, including those whose read failed; paused ticks without a still return before
    // this.
    ++m_tickCounter;

    const qint64 now = m_clock();
    if (now - m_clockStart > fpsWindowMs) {
        m_clockStart = now;
        // 120 ticks in the four-second window give 30. The fraction is kept here, as publish()
        // uses it to pace the histogram, while the event carries the whole number.
        m_fps = m_tickCounter * 0.25;
        m_tickCounter = 0;
        post(Target::Item, WebCamEvent::FramesPerSecond, int(m_fps));
    }
    if (m_stopRequested)
        return;
    // The next tick is due one interval after this one began, so a camera
    // that delivers at the interval's rate keeps its rate.
    const int spent = int(qBound<qint64>(0, m_clock() - tickStart, m_interval));
    // With an interval of 33 and 20 ms spent, the timer gets 13. A tick of 50 ms is bounded to 33
    // and gives 0, so the next follows at once and lost time is not made up.
    emit continueRunning(m_paused ? pausedInterval : m_interval - spent);
}

void WebCamLiveViewThread::applyPropertyRequests()
{
    QQueue<std::pair<int, int>> requests;
    {
        QMutexLocker locker(&m_requestMutex);
        // Taking the whole queue at once keeps the GUI thread from waiting on slow device calls.
        // Requests taken while there is no open device or no controls are dropped.
        requests.swap(m_propertyRequests);
    }
    // The controls are touched here, between two reads of the same thread,
    // so a control change never runs into a frame read or a format change.
    if (!m_source || !m_source->isOpened() || !m_controls)
        return;
    for (const auto &[propId, value] : requests) {
        for (qreal answer : m_controls->request(propId, value))
            emit webCameraPropChanged(propId, answer);
    }
}

void WebCamLiveViewThread::sendSizeRequest()
{
    int width = 0;
    int height = 0;
    {
        QMutexLocker locker(&m_requestMutex);
        if (!m_sizeRequestPending)
            return;
        m_sizeRequestPending = false;
        width = m_requestedWidth;
        height = m_requestedHeight;
    }
    // The current size is that of the last published frame, so asking for what the camera already
    // delivers does not touch the device.
    if (width == m_currentWidth && height == m_currentHeight)
        return;
    // Uncompressed frames of this size exceed USB 2 at a usable rate.
    if (width >= 1280 || height >= 720)
        m_source->set(cv::CAP_PROP_FOURCC, fourcc('M', 'J', 'P', 'G'));
    // Set after the pixel format, since the sizes a camera offers depend on it. The results are
    // not checked: publish() goes by the size of the frames that really arrive.
    m_source->set(cv::CAP_PROP_FRAME_WIDTH, width);
    m_source->set(cv::CAP_PROP_FRAME_HEIGHT, height);
}

// True means that a usable frame was saved or published. The mutex is held only to look at the
// flags, not during a read, so the GUI thread can queue requests while the camera blocks.
bool WebCamLiveViewThread::grabFrame()
{
    if (!m_source || !m_source->isOpened() || !hasItem())
        return false;
    sendSizeRequest();

    bool stillPending = false;
    {
        QMutexLocker locker(&m_requestMutex);
        stillPending = m_stillPending;
    }
    cv::Mat frame;
    if (stillPending) {
        // Frames the driver queued before the press show an older scene.
        const int queued = qBound(0, int(m_source->get(cv::CAP_PROP_BUFFERSIZE)), 4);
        for (int i = 0; i < queued; ++i)
            m_source->read(frame);
        // Start from an empty matrix, so that a discarded frame cannot be taken for the still.
        frame = cv::Mat();
    }
    if (!m_source->read(frame) || frame.empty()) {
        ++m_failedReads;
        return false;
    }
    m_failedReads = 0;
    if (frame.channels() != 3 || frame.depth() != CV_8U)
        return false;

    // A press that came while this read waited for or decoded its frame is
    // answered with that frame: it is no older than the picture on screen at
    // the press, and reading another would keep the user waiting a frame
    // longer, after this one had been published for nothing.
    if (!stillPending) {
        QMutexLocker locker(&m_requestMutex);
        stillPending = m_stillPending;
    }
    if (stillPending) {
        // The still gets the frame at full size and is not published; the live picture stays as it
        // was for this tick.
        takeStill(frame);
        return true;
    }
    publish(frame);
    return true;
}

void WebCamLiveViewThread::takeStill(const cv::Mat &frame)
{
    StillRequest request;
    {
        QMutexLocker locker(&m_requestMutex);
        // Copied, so that the save runs without the mutex, which the callback's post() needs. The
        // pending flag stays set until the save is over, and a press meanwhile gets the waiting
        // message.
        request = m_still;
    }
    StillSaver::save(rgbPicture(frame), request,
        [this](int id, const QVariant &payload, bool high) { post(Target::Item, id, payload, high); });
    QMutexLocker locker(&m_requestMutex);
    m_stillPending = false;
}

void WebCamLiveViewThread::publish(const cv::Mat &frame)
{
    const int fullWidth = frame.cols;
    const int fullHeight = frame.rows;
    const int availWidth = qMax(1, m_availWidth.load());
    const int availHeight = qMax(1, m_availHeight.load());

    // Shares the pixels with the caller's frame. Shrinking changes the size and thus allocates new
    // memory, so the original stays intact.
    cv::Mat fitted = frame;
    // Frames are only shrunk, never enlarged: 1920x1080 in an area of 960x800 becomes 960x540,
    // while 640x480 passes unchanged.
    if (availWidth < fullWidth || availHeight < fullHeight) {
        const QSize size = QSize(fullWidth, fullHeight).scaled(availWidth, availHeight, Qt::KeepAspectRatio);
        cv::resize(frame, fitted, cv::Size(qMax(1, size.width()), qMax(1, size.height())), 0, 0,
            m_smoothScaling ? cv::INTER_AREA : cv::INTER_NEAREST);
    }
    QImage picture = argbPicture(fitted);
    if (picture.isNull())
        return;

    if (m_histogramOn) {
        // About once a second: at 30 fps, 30 frames are counted and the next one is measured.
        // Until the first rate is known m_fps is 0 and each frame is measured.
        if (m_histogramCounter >= m_fps) {
            if (m_histoCalc.calculate(picture, m_histogramY, m_histogramR, m_histogramG, m_histogramB)) {
                post(Target::Item, WebCamEvent::HistogramY, m_histogramY);
                post(Target::Item, WebCamEvent::HistogramR, m_histogramR);
                post(Target::Item, WebCamEvent::HistogramG, m_histogramG);
                post(Target::Item, WebCamEvent::HistogramB, m_histogramB);
            }
            m_histogramCounter = 0;
        } else {
            ++m_histogramCounter;
        }
    }

    if (fullWidth != m_currentWidth || fullHeight != m_currentHeight) {
        m_currentWidth = fullWidth;
        m_currentHeight = fullHeight;
        m_displayedWidth = picture.width();
        m_displayedHeight = picture.height();
        // The sizes travel with the event: the item never reads them from this thread.
        post(Target::Item, WebCamEvent::FrameSizeKnown,
            QVariantMap { { QStringLiteral("width"), m_currentWidth }, { QStringLiteral("height"), m_currentHeight },
                { QStringLiteral("displayWidth"), m_displayedWidth },
                { QStringLiteral("displayHeight"), m_displayedHeight } },
            true);
    }

    // Scope pictures are rendered outside the buffer locks; only the
    // parameters are read and the results swapped in under them.
    const bool scopeDue = m_scopeCounter >= scopeFrameInterval;
    ScopeParameters params;
    bool haveParams = false;
    // If the preview buffer is busy, here or when storing the results, the counter is not reset
    // and the next frame tries again.
    if (scopeDue) {
        BufferTryLocker previewLock(previewMutex);
        if (previewLock) {
            params = ScopeParams;
            haveParams = true;
        }
    }
    VectorscopeResult vectorscope;
    QImage waveform;
    if (haveParams) {
        // The side bounds both dimensions: 1280x720 is reduced to 800x450, and an upright 600x900
        // to 400x600.
        const int side = qMin(picture.width(), scopeSideMax);
        const QImage scaled = picture.width() > side || picture.height() > side
            ? picture.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation)
            : picture;
        waveform = Scopes::renderWaveform(
            scaled, params.width, params.height, params.composite, params.luminance, params.intensity);
        vectorscope = Scopes::renderVectorscope(scaled, params.width, params.height, params.scale);
    }

    {
        // A busy live buffer costs this frame: it is dropped without an event rather than holding
        // up the camera.
        BufferTryLocker liveLock(liveFrameMutex);
        if (!liveLock)
            return;
        // Height comes first, and both are the camera's size, not that of the fitted picture
        // stored below.
        liveFrameSize = { fullHeight, fullWidth };
        {
            BufferTryLocker previewLock(previewMutex);
            if (previewLock && haveParams) {
                m_scopeCounter = 0;
                // Swapping only exchanges handles, and the old pictures are freed after the locks
                // are released.
                previewImage.swap(waveform);
                previewImage2.swap(vectorscope.image);
                previewDataMap = vectorscope.targets;
                if (previewNotifyer)
                    previewNotifyer->notify();
            }
            ++m_scopeCounter;
        }
        liveFrameImage.swap(picture);
    }
    // Announced only once published, so the painter never shows a stale picture.
    if (!liveFrameCopying)
        post(Target::Painter, WebCamEvent::NewLiveFrame, 0);
}
