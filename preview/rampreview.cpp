/*
 * Carries a picture from a worker thread to the screen in rounds. Several setters store their
 * value and call requestImage(), which merges bursts on a single-shot timer; when it fires,
 * actuallyRequestImage() posts name, sizes and settings to the worker's queue. finishedInThread()
 * ends the round: it copies the result under the worker's mutex, reads the numbers stored in the
 * picture, repaints, and starts another round if a trigger came meanwhile. The worker and its
 * thread are made by the first request that comes due, so code that talks to the worker checks for
 * it first.
 */
#include "rampreview.h"

#include "base/globals.h"
#include "base/nl.h"
#include "rampreviewworker.h"

#include <QDebug>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QThread>

#include <cmath>

RamPreview::RamPreview(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_cacheMaxInBytes(int(CAPTURE_CACHE_MAX))
{
    RamPreviewWorker::registerTypes();
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptHoverEvents(true);
    setDrawablePointSize(0);
    setSize(QSizeF(RAMdefFrameWidth, RAMdefFrameHeight));
    setFlag(ItemHasContents, true);
    m_requestTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the delays are promises.
    m_requestTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_requestTimer, &QTimer::timeout, this, &RamPreview::actuallyRequestImage);
    connect(this, &QQuickItem::smoothChanged, this, &RamPreview::handleSmoothChanged);
    connect(this, &RamPreview::mousePressed, this, &RamPreview::addDrawablePoint);
}

RamPreview::~RamPreview()
{
    // The worker ends the picture it is working on; queued requests are dropped.
    if (m_thread) {
        // The order matters: only after wait() has returned is nothing running in the worker, so
        // it can be deleted from this thread, and the thread object goes last.
        m_thread->quit();
        m_thread->wait();
    }
    m_worker.reset();
    delete m_thread;
}

void RamPreview::createWorker()
{
    m_thread = new QThread;
    m_worker = std::make_shared<RamPreviewWorker>();
    // While the worker still belongs to this thread it can be set up by direct calls; after
    // moveToThread() its slots are called through its queue.
    m_worker->setItem(this);
    m_worker->setCacheMax(m_cacheMaxInBytes, false);
    m_worker->moveToThread(m_thread);
    // The request that led here was not sent. The started signal makes a new one with the default
    // delay of 1000 ms, which yields to an earlier one already waiting.
    connect(m_thread, &QThread::started, this, qOverload<>(&RamPreview::requestImage), Qt::QueuedConnection);
    m_thread->start(QThread::HighPriority);
}

int RamPreview::folderParam() const
{
    // Backgrounds win when both flags are set: -1 for backgrounds, 1 for captured, 0 for neither.
    return m_playingBackgrounds ? -1 : (m_playingCaptured ? 1 : 0);
}

void RamPreview::requestImage(int delay)
{
    if (m_requestInFlight) {
        m_requestAgain = true;
        return;
    }
    // A burst of changes becomes one request: an earlier deadline stands.
    const int remaining = requestTimerRemaining();
    // With 300 ms left, a call asking for 800 changes nothing; with 700 left, a call asking for 0
    // restarts the timer at 0. An idle timer reports -1 and is started.
    if (remaining >= 0 && remaining <= delay)
        return;
    startRequestTimer(delay);
}

void RamPreview::startRequestTimer(int delay)
{
    m_requestTimer.start(delay);
}

int RamPreview::requestTimerRemaining() const
{
    return m_requestTimer.isActive() ? m_requestTimer.remainingTime() : -1;
}

void RamPreview::actuallyRequestImage()
{
    if (m_requestInFlight) {
        m_requestAgain = true;
        return;
    }
    if (!m_worker) {
        createWorker();
        return;
    }
    // The worker is still to answer for the picture it caches; the answer
    // asks again.
    if (m_caching) {
        m_requestAgain = true;
        return;
    }
    // Nothing is remembered on this exit: allowing rendering or setting a new name makes a request
    // of its own.
    if (!m_renderAllowed || m_imageName.isEmpty())
        return;
    m_requestInFlight = true;
    m_requestPending = false;
    ++m_requestCount;
    // These travel by position, so the order here is part of the contract with the worker.
    const QList<int> params { m_smoothFlag ? 1 : 0, m_cameraViewWidth, m_cameraViewHeight, m_mirrored ? 1 : 0,
        m_postProcessing == Nl::NonRealtimeProcessing ? 1 : 0, folderParam(), m_imageWidth, m_imageHeight,
        m_forceReload ? 1 : 0, m_scalePolicy };
    // The folders are read here, on the thread that changes them.
    const RamPreviewFolders folders { projectContentDirPath, projectCapDirPath, projectRefDirPath, projectBgDirPath };
    QMetaObject::invokeMethod(m_worker.get(), "requestImage", Qt::QueuedConnection, Q_ARG(QString, m_imageName),
        Q_ARG(qreal, m_scaleFactor), Q_ARG(QList<int>, params), Q_ARG(QVariantMap, m_settings),
        Q_ARG(RamPreviewFolders, folders));
    m_forceReload = false;
}

// Ends a round, whether the worker has answered or finishAndClear() or setImageName() cuts it
// short. The result the worker holds is taken over if its mutex can be had in time, the round's
// flags are reset and a remembered trigger becomes a new request.
void RamPreview::finishedInThread()
{
    if (m_worker) {
        m_copyingPicture = true;
        if (m_worker->resultMutex().tryLock(bufferLockTimeoutMs)) {
            // copy() makes a deep copy, so the worker may overwrite its result once the mutex is
            // released.
            const QImage &result = m_worker->result();
            // A picture that arrives after the name was cleared is not shown.
            m_shownPicture = m_imageName.isEmpty() || result.isNull() ? QImage() : result.copy();
            m_worker->resultMutex().unlock();
            if (!m_shownPicture.isNull()) {
                setSize(m_shownPicture.size());
                m_pictureArrived = true;
            }
            emit shownPictureChanged();
        } else {
            // The picture waits in the worker's RAM cache: ask for it again.
            m_requestAgain = true;
        }
        m_requestPending = false;
        m_copyingPicture = false;
    }
    if (m_pictureArrived)
        readStoreText();
    if (m_renderAllowed)
        update();
    setCaching(false);
    // Cleared before the repeat: requestImage() would otherwise take the round as still running
    // and only set m_requestAgain again.
    m_requestInFlight = false;
    if (m_requestAgain) {
        m_requestAgain = false;
        requestImage(0);
    }
}

// Closes the current round first, then posts the clearing. A repeat started by finishedInThread()
// waits on the timer, so the clearing is in the worker's queue before the new request.
void RamPreview::finishAndClear(const QString &key)
{
    finishedInThread();
    if (m_worker)
        QMetaObject::invokeMethod(m_worker.get(), "clearCache", Qt::QueuedConnection, Q_ARG(QString, key));
}

// Takes scale, crop coefficient and source size from the picture's "store" text; the last two of
// its six fields are not read here. With 0.5;0.8;4000;3000;1;1 the scale becomes 0.5, the
// coefficient 0.8 and the source 4000 by 3000. Any other number of fields leaves these values
// alone, and since empty fields are skipped, one blank among the six is enough for that.
void RamPreview::readStoreText()
{
    const QStringList parts = m_shownPicture.text(QStringLiteral("store")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() != 6)
        return;
    // Zero and text that is no number both give the fallback, so a scale of 0 does not get
    // through.
    const auto read = [&parts](int index, double fallback) {
        bool ok = false;
        const double value = parts.at(index).toDouble(&ok);
        return !ok || std::abs(value) < 1e-12 ? fallback : value;
    };
    const double scale = read(0, 1);
    const double coefficient = read(1, 1);
    const double sourceWidth = read(2, 100);
    const double sourceHeight = read(3, 100);
    // A scale of -1 leaves the old value standing, as it does for the source width and height
    // below.
    if (scale != -1 && scale != m_imageScale) {
        m_imageScale = scale;
        emit imageScaleChanged();
        m_pictureArrived = false;
        m_infoChanged = true;
    }
    // A coefficient outside this range is taken only if the scale has stayed the same, because a
    // changed scale has already cleared m_pictureArrived above.
    if ((coefficient > 0 && coefficient <= 1) || m_pictureArrived) {
        m_pictureArrived = false;
        m_infoChanged = true;
        m_currentCroppedCoefX = coefficient;
    }
    bool taken = false;
    if (sourceWidth != -1) {
        m_sourceImageWidth = std::max(1, int(sourceWidth));
        taken = true;
    }
    if (sourceHeight != -1) {
        m_sourceImageHeight = std::max(1, int(sourceHeight));
        taken = true;
    }
    if (taken || m_infoChanged) {
        m_infoChanged = false;
        emit sourceImageInfoChanged();
    }
    setSize(m_shownPicture.size());
    updateHistogram();
    emit newPicRendered();
}

void RamPreview::updateHistogram()
{
    if (!m_histogramOn || m_shownPicture.isNull())
        return;
    if (m_histoCalc.calculate(m_shownPicture, m_histY, m_histR, m_histG, m_histB))
        emit histogramDataChanged();
}

void RamPreview::paint(QPainter *painter)
{
    if (!painter || !painter->isActive())
        return;
    if (m_shownPicture.isNull() || m_copyingPicture || !m_renderAllowed || m_imageName.isEmpty()) {
        // If the frame cannot be drawn now, it stays owed, and the first later paint with a
        // picture, a non-white colour and a connected source draws it, once. A cleared name
        // cancels the debt.
        m_frameOwed = true;
        if (m_nameCleared) {
            m_nameCleared = false;
            m_frameOwed = false;
        } else if (!m_colorIsWhite && m_sourceConnected) {
            m_frameOwed = false;
            drawColouredFrame(painter);
        }
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, smooth());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth());
    painter->save();
    if (m_mirrored) {
        // Mirrors about the item's middle: x becomes width - x, so at width 400 a pixel at 100
        // lands at 300.
        painter->translate(width(), 0);
        painter->scale(-1, 1);
    }
    const QRectF area(0, 0, width(), height());
    m_effect.draw(painter, area, m_shownPicture.copy(area.toRect()));
    // Restored before the mask points, which are pointer positions in item coordinates and are
    // drawn unmirrored.
    painter->restore();
    if (m_forceReload && m_maskingOn)
        Nl::drawGradientPoints(painter, m_maskColor, Qt::transparent, m_maskPointRadius, m_maskPoints, m_maskPen);
    if (m_nameCleared) {
        m_nameCleared = false;
        m_frameOwed = false;
    } else if (m_frameOwed && !m_colorIsWhite && m_sourceConnected) {
        m_frameOwed = false;
        drawColouredFrame(painter);
    }
}

void RamPreview::drawColouredFrame(QPainter *painter) const
{
    painter->setBrush(Qt::transparent);
    painter->setPen(QPen(m_color, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRect(QRect(12, 12, int(width() - 24), int(height() - 24)));
}

void RamPreview::hoverMoveEvent(QHoverEvent *event)
{
    if (m_eyedropperOn || m_maskingOn) {
        // Sampled here on the GUI thread, not while painting.
        const QPointF position = event->position();
        const QPoint p = position.toPoint();
        // Rounding can push a position past the edge: 399.6 becomes 400, outside a picture 400
        // wide, and pixelColor() is only valid for points inside.
        if (!m_shownPicture.isNull() && p.x() >= 0 && p.y() >= 0 && p.x() < m_shownPicture.width()
            && p.y() < m_shownPicture.height()) {
            QColor colour = m_shownPicture.pixelColor(p);
            colour.setAlpha(255);
            emit setEyedropper(mapToScene(position).toPoint(), colour);
        }
        update();
    }
    event->accept();
}

void RamPreview::hoverLeaveEvent(QHoverEvent *event)
{
    emit setEyedropper(QPoint(-1, -1), QColor(Qt::black));
    event->accept();
}

void RamPreview::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        emit rightClick(point);
    else if (event->button() == Qt::LeftButton)
        emit mousePressed(point);
    event->accept();
}

void RamPreview::evokeMousePressEvent(int button, int x, int y)
{
    if (button == 2)
        emit rightClick(QPoint(x, y));
    else if (button == 1)
        emit mousePressed(QPoint(x, y));
}

void RamPreview::addDrawablePoint(QPoint point)
{
    if (!m_maskingOn)
        return;
    if (width() != m_penSetForWidth) {
        m_penSetForWidth = width();
        m_maskPen = QPen(QBrush(m_maskColor), m_drawablePointSize, Qt::SolidLine, Qt::RoundCap);
    }
    m_maskPoints.append(point);
    // Besides going to the worker with the next request, the flag is what makes paint() draw the
    // points.
    m_forceReload = true;
    if (m_renderAllowed)
        update();
}

void RamPreview::setDrawablePointSize(int size)
{
    m_drawablePointSize = size;
    m_maskPointRadius = size / 2;
    m_maskPen = QPen(QBrush(m_maskColor), size, Qt::SolidLine, Qt::RoundCap);
    emit drawablePointSizeChanged();
}

// The value changes at once, but the signal for false waits a second. If caching starts again
// within it, readers who follow the signal find true both times and do not flicker.
void RamPreview::setCaching(bool cache)
{
    m_caching = cache;
    if (cache)
        emit cachingChanged();
    else
        QTimer::singleShot(1000, this, &RamPreview::emitCaching);
}

void RamPreview::setProportion(qreal prop)
{
    if (prop == m_proportion)
        return;
    m_proportion = prop;
    emit proportionChanged();
}

void RamPreview::imageSizeChanged(int we, int he)
{
    if (we != m_imageWidth) {
        m_imageWidth = we;
        setScale(1);
        emit imageWidthChanged();
    }
    if (he != m_imageHeight) {
        m_imageHeight = he;
        setScale(1);
        emit imageHeightChanged();
    }
    setScale(1);
}

void RamPreview::setCacheUsedPercent(qreal p)
{
    m_cacheUsedPercent = p;
    emit cacheUsedPercentChanged();
}

void RamPreview::repaint()
{
    if (!m_renderAllowed)
        return;
    // Without this flag the histogram is redone only when a picture with usable store text
    // arrives.
    if (m_forceUpdateHisogram)
        updateHistogram();
    update();
}

void RamPreview::setCacheMaxInBytes(int cmax)
{
    m_cacheMaxInBytes = cmax;
    emit cacheMaxInBytesChanged();
    if (m_worker)
        QMetaObject::invokeMethod(
            m_worker.get(), "setCacheMax", Qt::QueuedConnection, Q_ARG(int, cmax), Q_ARG(bool, false));
}

void RamPreview::clearCurrentInCache()
{
    if (m_imageName.isEmpty())
        return;
    Nl::setUseDiskCache(false);
    qDebug() << "Clear cache on clearCurrentInCache";
    finishAndClear(RamPreviewWorker::cacheKey(folderParam(), m_imageName, false, {}));
}

void RamPreview::clearCache(const QString &remkeys)
{
    if (m_worker)
        finishAndClear(remkeys);
}

void RamPreview::reload()
{
    requestImage(0);
}

void RamPreview::forceUpdateCurrentImage()
{
    m_forceReload = true;
    requestImage(1000);
}

void RamPreview::setHistogramOn(bool on)
{
    m_histogramOn = on;
    emit histogramOnChanged();
}

void RamPreview::setSourceConnected(bool connected)
{
    m_sourceConnected = connected;
    emit sourceConnectedChanged();
}

void RamPreview::setMirrored(bool mirrored)
{
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    emit mirroredChanged();
    update();
}

void RamPreview::setImageWidth(int width)
{
    if (width == m_imageWidth)
        return;
    m_imageWidth = width;
    setScale(1);
    emit imageWidthChanged();
}

void RamPreview::setImageHeight(int height)
{
    if (height == m_imageHeight)
        return;
    m_imageHeight = height;
    setScale(1);
    emit imageHeightChanged();
}

void RamPreview::setScaleFactor(qreal factor)
{
    // Zero and negative factors are refused, and so is a change within rounding error: at factor
    // 2000 the tolerance is 2e-9, at 0.5 it is 1e-12.
    if (factor <= 0 || std::abs(factor - m_scaleFactor) <= 1e-12 * std::max(std::abs(factor), 1.0))
        return;
    m_scaleFactor = factor;
    emit scaleFactorChanged();
    if (m_worker)
        finishAndClear(QString());
}

void RamPreview::setImageName(const QString &name)
{
    if (name != m_imageName) {
        m_imageName = name;
        emit imageNameChanged();
        if (name.isEmpty()) {
            m_nameCleared = true;
            // The flags are dropped first so that finishedInThread() does not repeat a request for
            // the old name. A lock timeout there can still cause a repeat, but
            // actuallyRequestImage() ends it at the empty name.
            m_requestInFlight = false;
            m_requestAgain = false;
            finishedInThread();
            m_shownPicture = QImage();
            emit shownPictureChanged();
            update();
        } else {
            requestImage(0);
        }
    }
    emit sourceImageInfoChanged();
}

void RamPreview::setRenderAllowed(bool allowed)
{
    m_renderAllowed = allowed;
    m_effect.setEnabled(allowed);
    requestImage(0);
    emit renderAllowedChanged();
}

void RamPreview::setPlayingCaptured(bool captured)
{
    m_playingCaptured = captured;
    emit playingCapturedChanged();
}

void RamPreview::setPlayingBackgrounds(bool backgrounds)
{
    m_playingBackgrounds = backgrounds;
    emit playingBackgroundsChanged();
}

void RamPreview::setCameraViewWidth(int width)
{
    if (width < 10 || width == m_cameraViewWidth)
        return;
    m_cameraViewWidth = width;
    emit cameraViewWidthChanged();
    // If this starts a repeat at 0 ms, that one stands: the 1000 ms request below does not push
    // back an earlier deadline.
    if (m_worker)
        finishAndClear(QString());
    m_requestPending = true;
    requestImage(1000);
}

void RamPreview::setCameraViewHeight(int height)
{
    if (height < 10 || height == m_cameraViewHeight)
        return;
    m_cameraViewHeight = height;
    emit cameraViewHeightChanged();
    if (m_worker)
        finishAndClear(QString());
    m_requestPending = true;
    requestImage(1000);
}

void RamPreview::setPostProcessing(int mode)
{
    if (mode == m_postProcessing || mode < Nl::NoProcessing || mode > Nl::NonRealtimeProcessing)
        return;
    m_postProcessing = mode;
    emit postProcessingChanged();
    m_requestPending = true;
    requestImage(800);
}

void RamPreview::setForceUpdateHisogram(bool force)
{
    m_forceUpdateHisogram = force;
    emit forceUpdateHisogramChanged();
}

void RamPreview::setSettings(const QVariantMap &settings)
{
    // Filters apply to captured pictures only.
    if (!m_playingCaptured)
        return;
    // Queued ahead of the request below, so the worker handles the clearing before the new
    // settings reach it.
    if (!settings.isEmpty() && settings != m_settings && m_worker)
        QMetaObject::invokeMethod(m_worker.get(), "clearCache", Qt::QueuedConnection, Q_ARG(QString, filterKeyPrefix));
    m_settings = settings;
    m_requestPending = true;
    requestImage(800);
    emit settingsChanged();
}

void RamPreview::setRunning(bool running)
{
    m_running = running;
    if (m_thread) {
        // Not IdlePriority: Linux runs that as SCHED_IDLE, which gets no
        // time at all while the machine is busy, so a hidden layer's picture
        // never ended and destroying the item waited for it for ever.
        m_thread->setPriority(running ? QThread::NormalPriority : QThread::LowestPriority);
        m_effect.setEnabled(running);
    }
    update();
    emit runningChanged();
}

void RamPreview::setColor(const QColor &color)
{
    m_color = color;
    // White means that paint() draws no frame. The comparison includes alpha, so a translucent
    // white counts as a colour.
    m_colorIsWhite = color == QColor(Qt::white);
    emit colorChanged();
}

void RamPreview::setMaskColor(const QColor &color)
{
    QColor masked = color;
    masked.setAlpha(100);
    // Compared after the alpha is forced to 100, so setting the same opaque red twice changes
    // nothing the second time.
    if (masked == m_maskColor)
        return;
    m_maskColor = masked;
    m_forceReload = true;
    emit maskColorChanged();
}

void RamPreview::setBlend(int blend)
{
    if (blend == m_blend)
        return;
    m_blend = blend;
    m_effect.setBlendType(blend);
    m_effect.setEnabled(blend != Nl::NoBlend);
    emit blendChanged();
}

void RamPreview::setEyedropperOn(bool on)
{
    m_eyedropperOn = on;
    // Eyedropper and masking exclude each other. Both members are written before either signal
    // goes out, so handlers find the pair already settled.
    if (on && m_maskingOn) {
        m_maskingOn = false;
        emit maskingOnChanged();
    }
    emit eyedropperOnChanged();
}

void RamPreview::setMaskingOn(bool on)
{
    m_maskingOn = on;
    if (on && m_eyedropperOn) {
        m_eyedropperOn = false;
        emit eyedropperOnChanged();
    }
    emit maskingOnChanged();
}

void RamPreview::setScalePolicy(int policy)
{
    // Takes effect with the next request; no request is made here.
    m_scalePolicy = policy;
    emit scalePolicyChanged();
}
