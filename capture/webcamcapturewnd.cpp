/*
 * Shows the live camera picture as a Qt Quick item and reports eyedropper colours and clicks.
 * Events arrive in customEvent(): a new-frame event copies the shared live buffer into m_picture,
 * the others change switches such as pause, rotation, grey or blend mode, and a repaint follows.
 * paint() works from a snapshot of that state. Qt Quick may paint on its render thread, so the
 * state is accessed under m_stateMutex, held only briefly. Where both locks are needed,
 * liveFrameMutex is taken before m_stateMutex; keep that order to avoid a deadlock.
 */
#include "webcamcapturewnd.h"

#include "base/globals.h"
#include "base/notifyer.h"
#include "webcamevent.h"

#include <QPainter>

WebCamCaptureWnd::WebCamCaptureWnd(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_parentItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptHoverEvents(true);
    setFlag(QQuickItem::ItemHasContents, true);
    setClip(true);
    // The raster engine composes the blend modes; other targets lack them.
    setRenderTarget(QQuickPaintedItem::Image);
    // Off until a blend mode of 1 or more, or grey, turns it on.
    m_effect.setEnabled(false);
    resizeTo(m_width, m_height);
    if (m_parentItem) {
        m_parentItem->setSize(QSizeF(m_width, m_height));
        // A string-based connection is resolved at run time: the parent must have a slot with
        // exactly this name, or Qt only prints a warning.
        connect(this, SIGNAL(refreshme()), m_parentItem, SLOT(updateScreen()));
    }
}

// Each side is compared first, so a stream of equally sized frames causes no geometry changes. The
// parent follows this item's size.
void WebCamCaptureWnd::resizeTo(int width, int height)
{
    if (width != int(this->width())) {
        setWidth(width);
        if (m_parentItem)
            m_parentItem->setWidth(width);
    }
    if (height != int(this->height())) {
        setHeight(height);
        if (m_parentItem)
            m_parentItem->setHeight(height);
    }
    m_width = width;
    m_height = height;
}

void WebCamCaptureWnd::setBackdrop(const QImage &backdrop)
{
    QMutexLocker locker(&m_stateMutex);
    m_backdrop = backdrop;
}

QImage WebCamCaptureWnd::picture() const
{
    // The returned image shares its pixels with m_picture. It stays valid because a new frame
    // replaces m_picture and does not draw into it.
    QMutexLocker locker(&m_stateMutex);
    return m_picture;
}

bool WebCamCaptureWnd::hasPicture() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_hasPicture;
}

bool WebCamCaptureWnd::isLive() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_live;
}

bool WebCamCaptureWnd::isRotated() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_rotate;
}

bool WebCamCaptureWnd::isSmooth() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_smooth;
}

QChromaKey WebCamCaptureWnd::effect() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_effect;
}

void WebCamCaptureWnd::setBlend(int blend)
{
    {
        QMutexLocker locker(&m_stateMutex);
        m_effect.setBlendType(blend);
        // Grey needs the effect as well, so choosing blend 0 while grey is on leaves it enabled.
        m_effect.setEnabled(blend >= 1 || m_effect.grayscale());
    }
    update();
}

void WebCamCaptureWnd::customEvent(QEvent *event)
{
    event->accept();
    const auto *camEvent = dynamic_cast<WebCamEvent *>(event);
    if (!camEvent)
        return;
    // New frames and blend modes are handled before the lock below, because their methods lock
    // m_stateMutex themselves and a plain QMutex cannot be locked twice by one thread.
    if (camEvent->type() == QEvent::Type(WebCamEvent::NewLiveFrame)) {
        takeNewFrame();
        return;
    }
    if (camEvent->type() == QEvent::Type(WebCamEvent::BlendMode)) {
        setBlend(camEvent->payload().toInt());
        return;
    }
    {
        QMutexLocker locker(&m_stateMutex);
        switch (int(camEvent->type())) {
        case WebCamEvent::PainterHasPicture:
            m_hasPicture = true;
            break;
        // The old picture stays in m_picture, but paint() fills the area with the dark colour
        // until a frame or event sets the flag again.
        case WebCamEvent::NoConnection:
        case WebCamEvent::LoopEnded:
            m_hasPicture = false;
            break;
        // While paused, takeNewFrame() ignores frames and paint() shows only the dark fill.
        case WebCamEvent::PauseLive:
            m_live = false;
            break;
        case WebCamEvent::ResumeLive:
            m_live = true;
            break;
        case WebCamEvent::RotateOn:
            m_rotate = true;
            break;
        case WebCamEvent::RotateOff:
            m_rotate = false;
            break;
        case WebCamEvent::SmoothOn:
            m_smooth = true;
            break;
        case WebCamEvent::SmoothOff:
            m_smooth = false;
            break;
        case WebCamEvent::GreyOn:
            m_effect.setGrayscale(true);
            m_effect.setEnabled(true);
            break;
        case WebCamEvent::GreyOff:
            // Every new frame size sends grey off again: a chosen blend mode
            // must go on composing.
            m_effect.setEnabled(m_effect.blendType() >= 1);
            m_effect.setGrayscale(false);
            break;
        // Events that change nothing here leave without a repaint.
        default:
            return;
        }
    }
    update();
}

void WebCamCaptureWnd::takeNewFrame()
{
    if (!isLive())
        return;
    {
        // Only tries the lock: when the buffer is busy this frame is skipped, so the interface
        // does not wait for it.
        BufferTryLocker lock(liveFrameMutex);
        if (!lock)
            return;
        liveFrameCopying = true;
        // A deep copy: the full-frame scope player takes the buffer itself.
        const QImage copy = liveFrameImage.copy();
        {
            QMutexLocker locker(&m_stateMutex);
            m_picture = copy;
            // An empty copy leaves the flag as it was; paint() tests the image as well.
            if (!copy.isNull())
                m_hasPicture = true;
        }
        if (!copy.isNull()) {
            liveFrameMirrorSize = { copy.height(), copy.width() };
            resizeTo(copy.width(), copy.height());
        }
        update();
        emit refreshme();
    }
    // Sent after the block above has released the buffer, so a thread woken by it does not run
    // into that lock.
    if (liveFrameNotifyer)
        liveFrameNotifyer->notify();
    liveFrameCopying = false;
}

void WebCamCaptureWnd::paint(QPainter *painter)
{
    QImage picture;
    QImage backdrop;
    bool hasPicture = false;
    bool live = true;
    bool smooth = false;
    bool rotate = false;
    QChromaKey effect;
    {
        // Copying under the lock is cheap, as QImage shares its pixels, and lets the slow drawing
        // run without holding up events.
        QMutexLocker locker(&m_stateMutex);
        picture = m_picture;
        backdrop = m_backdrop;
        hasPicture = m_hasPicture;
        live = m_live;
        smooth = m_smooth;
        rotate = m_rotate;
        effect = m_effect;
    }
    const QRectF area(0, 0, int(width()), int(height()));
    if (picture.isNull() || !hasPicture || !live) {
        painter->fillRect(area, GlobalDarkestColor);
        return;
    }
    // The smooth switch affects only edges; image scaling stays unsmoothed in both cases.
    painter->setRenderHint(QPainter::Antialiasing, smooth);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!backdrop.isNull())
        painter->drawImage(area, backdrop);
    // The backdrop is drawn before the turn and so stays upright. Moving the origin to the centre
    // and back makes the half turn map corner (0, 0) to (width, height).
    if (rotate) {
        painter->translate(area.width() / 2, area.height() / 2);
        painter->rotate(180);
        painter->translate(-area.width() / 2, -area.height() / 2);
    }
    effect.draw(painter, area, picture);
}

void WebCamCaptureWnd::hoverMoveEvent(QHoverEvent *event)
{
    event->accept();
    if (!m_eyedropperOn)
        return;
    const QPointF position = event->position();
    const int x = qRound(position.x());
    const int y = qRound(position.y());
    QImage picture;
    bool rotate = false;
    {
        QMutexLocker locker(&m_stateMutex);
        picture = m_picture;
        rotate = m_rotate;
    }
    // Item positions serve as pixel positions because resizeTo() gives the item the frame's size.
    // Position 0 is excluded too: turned, it would give the picture's width or height, one past
    // the last pixel.
    if (picture.isNull() || x <= 0 || y <= 0 || x >= picture.width() || y >= picture.height())
        return;
    // With rotation on, (10, 20) in a 640x480 picture samples (630, 460).
    const QPoint sample = rotate ? QPoint(picture.width() - x, picture.height() - y) : QPoint(x, y);
    // The colour comes from the stored frame, before backdrop, blend or grey are applied.
    emit setEyedropper(mapToScene(position).toPoint(), picture.pixelColor(sample));
}

void WebCamCaptureWnd::hoverLeaveEvent(QHoverEvent *event)
{
    event->accept();
    // Sent on each leave, whether or not the eyedropper is on.
    emit setEyedropper(QPoint(-8000, -8000), Qt::white);
}

void WebCamCaptureWnd::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // Points are in the item's own coordinates, unlike the eyedropper's, which are mapped to the
    // scene.
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        emit rightClick(point);
    else if (event->button() == Qt::LeftButton)
        emit mousePressed(point);
}
