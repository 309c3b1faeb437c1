#include "bufferplayer.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/notifyer.h"

#include <QPainter>

namespace {

constexpr int watchdogIntervalMs = 1000;
// Silent beats the watchdog lets pass; the next one marks the player not connected.
constexpr int silentTicksAllowed = 4;
constexpr int defaultIntensity = 20;
constexpr double vectorscopeScaleBase = 255.0;
constexpr double vectorscopeScaleShare = 0.6;

bool sizeReported(const ScopeParameters &params)
{
    const ScopeParameters initial;
    return params.width != initial.width || params.height != initial.height;
}

} // namespace

BufferPlayer::BufferPlayer(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setClip(true);
    setWidth(RAMdefFrameWidth);
    setHeight(RAMdefFrameHeight);
    // Grey and blend cost nothing until one of them is asked for.
    m_effect.setEnabled(false);
    m_watchdog.setInterval(watchdogIntervalMs);
    connect(&m_watchdog, &QTimer::timeout, this, &BufferPlayer::watchdogTick);
    m_watchdog.start();
}

void BufferPlayer::paint(QPainter *painter)
{
    m_silentTicks = 0;
    if (!painter || !m_connected || m_paused || m_picture.isNull())
        return;
    if (smooth()) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    QRectF target(0, 0, width(), height());
    if (m_mode == Nl::VectorscopeImage) {
        // The plot is drawn in pixels around the picture's centre, and the
        // picture may have been rendered at the other scope's size:
        // stretched, the circle would no longer meet the ring and the targets.
        target = QRectF(QPointF(int(width() - m_picture.width()) / 2, int(height() - m_picture.height()) / 2),
            QSizeF(m_picture.size()));
    }
    if (m_rotate) {
        const QPointF centre = target.center();
        painter->translate(centre);
        painter->rotate(180);
        painter->translate(-centre);
    }
    m_effect.draw(painter, target, m_picture);
}

void BufferPlayer::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    emit connectedChanged();
}

void BufferPlayer::setPaused(bool paused)
{
    m_paused = paused;
    emit pausedChanged();
}

void BufferPlayer::setCoordSystemWidth(int width)
{
    if (m_coordSystemWidth == width)
        return;
    m_coordSystemWidth = width;
    emit coordSystemWidthChanged();
}

void BufferPlayer::setCoordSystemHeight(int height)
{
    if (m_coordSystemHeight == height)
        return;
    m_coordSystemHeight = height;
    emit coordSystemHeightChanged();
}

void BufferPlayer::setGrayscale(bool grayscale)
{
    m_grayscale = grayscale;
    m_effect.setGrayscale(grayscale);
    if (grayscale) {
        // Grey set last wins over the blend mode; blend keeps its value.
        m_effect.setBlendType(Nl::NoBlend);
        m_effect.setEnabled(true);
    } else if (m_blend == Nl::NoBlend) {
        m_effect.setEnabled(false);
    }
    updateScreen();
    emit grayscaleChanged();
}

void BufferPlayer::setBlend(int blend)
{
    m_blend = blend;
    m_effect.setBlendType(blend);
    if (blend > Nl::NoBlend) {
        m_effect.setGrayscale(false);
        m_effect.setEnabled(true);
    } else if (!m_grayscale) {
        m_effect.setEnabled(false);
    }
    updateScreen();
    emit blendChanged();
}

void BufferPlayer::setMode(int mode)
{
    m_mode = mode;
    // Only the notifier of the current mode feeds the player.
    disconnect(m_notifyerConnection);
    m_notifyerConnection = {};
    if (mode == Nl::FullScaleImage && liveFrameNotifyer)
        m_notifyerConnection = connect(liveFrameNotifyer, &Notifyer::bufferAvail, this, &BufferPlayer::getFrame);
    else if ((mode == Nl::WaveformImage || mode == Nl::VectorscopeImage) && previewNotifyer)
        m_notifyerConnection = connect(previewNotifyer, &Notifyer::bufferAvail, this, &BufferPlayer::getPreview);
    emit modeChanged();
}

void BufferPlayer::setSettings(const QVariantMap &settings)
{
    m_settings = settings;
    emit settingsChanged();
}

void BufferPlayer::setRotate(bool rotate)
{
    m_rotate = rotate;
    emit rotateChanged();
}

void BufferPlayer::updateScreen()
{
    if (!m_paused)
        update();
}

void BufferPlayer::getFrame(int indx)
{
    Q_UNUSED(indx)
    if (m_mode != Nl::FullScaleImage)
        return;
    FrameDims fullSize;
    {
        BufferTryLocker lock(liveFrameMutex);
        if (!lock)
            return;
        // A player without a picture shares the frame instead of swapping in
        // its null one: a second announcement of the same frame would hand
        // that null to the live view and report the camera gone.
        if (m_picture.isNull())
            m_picture = liveFrameImage;
        else
            m_picture.swap(liveFrameImage);
        fullSize = liveFrameSize;
    }
    // Announced once the lock is free: the views react at once.
    setCoordSystemWidth(fullSize.width);
    setCoordSystemHeight(fullSize.height);
    if (m_picture.isNull()) {
        setConnected(false);
        return;
    }
    if (int(width()) != m_picture.width() || int(height()) != m_picture.height())
        setSize(QSizeF(m_picture.size()));
    setConnected(true);
    updateScreen();
}

void BufferPlayer::getPreview(int indx)
{
    const int w = int(width());
    const int h = int(height());
    if (m_mode == Nl::WaveformImage && indx == 0) {
        BufferTryLocker lock(previewMutex);
        if (lock) {
            m_picture.swap(previewImage);
            ScopeParams.width = w;
            ScopeParams.height = h;
            bool isNumber = false;
            const int intensity = m_settings.value(QStringLiteral("intencity")).toInt(&isNumber);
            ScopeParams.intensity = isNumber ? intensity : defaultIntensity;
            ScopeParams.composite = m_settings.value(QStringLiteral("composite")).toBool();
            ScopeParams.luminance = m_settings.value(QStringLiteral("luminance")).toBool();
        }
    } else if (m_mode == Nl::VectorscopeImage && indx == 1) {
        bool targetsTaken = false;
        {
            BufferTryLocker lock(previewMutex);
            if (lock) {
                // Until some player has reported a size the picture is
                // rendered for nobody, so the player keeps what it shows.
                if (sizeReported(ScopeParams)) {
                    m_picture.swap(previewImage2);
                    if (w != ScopeParams.width || h != ScopeParams.height || vectorscopeDataPending) {
                        m_literas = previewDataMap;
                        vectorscopeDataPending = false;
                        targetsTaken = true;
                    }
                    ScopeParams.scale = qMax(1.0, height() / vectorscopeScaleBase * vectorscopeScaleShare);
                }
                ScopeParams.width = w;
                ScopeParams.height = h;
            }
        }
        if (targetsTaken)
            emit literasChanged();
    } else {
        // The other scope's turn: this player is not fed now.
        setConnected(false);
        return;
    }
    // A busy buffer keeps the previous picture, which still counts as live.
    setConnected(true);
    updateScreen();
}

void BufferPlayer::watchdogTick()
{
    if (m_silentTicks < silentTicksAllowed) {
        ++m_silentTicks;
        return;
    }
    setConnected(false);
    updateScreen();
}
