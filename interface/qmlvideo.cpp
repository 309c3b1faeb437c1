/*
 * Shows the pictures of a VideoPlayer in a QML item and passes playback control on to it. A new
 * frame travels from takeNewestFrame to refresh, which stores it, redoes the layout when the
 * picture size changes and asks for a repaint; paint then draws it into the rectangle that
 * updateSize worked out. Two flags decide whether a frame is shown: m_showFrame, lowered on stop
 * and at the end of media, and m_sourceRead, raised by the first frame of a source. Starting runs
 * through stopAndHide and then startPlaying, so m_showFrame has to be raised again in between.
 */
#include "qmlvideo.h"

#include "base/globals.h"
#include "base/nl.h"
#include "media/videoplayer.h"

#include <QPainter>
#include <QUrl>

#include <cmath>

namespace {
// The player starts a hair after zero, past an empty first picture some files have.
constexpr qint64 startPositionMs = 33;
constexpr QSize snapshotSize { 90, 60 };

QString localPath(const QString &source)
{
    if (!source.startsWith(QLatin1String("file:")))
        return source;
    // The name's bytes as the URL carries them: a name that is not UTF-8
    // (a Latin-1 name from an old disk) still names its file.
    return Nl::urlFileName(QUrl(source));
}
} // namespace

QmlVideo::QmlVideo(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_player(new VideoPlayer(this))
{
    setFlag(ItemClipsChildrenToShape);
    setSmooth(false);
    setAntialiasing(false);
    m_picture = QImage(100, 100, QImage::Format_RGB32);
    m_picture.fill(Qt::black);
    m_player->setVolume(m_volume);
    connect(m_player, &VideoPlayer::frameAvailable, this, &QmlVideo::takeNewestFrame);
    connect(m_player, &VideoPlayer::positionChanged, this, &QmlVideo::updatePosition);
    connect(m_player, &VideoPlayer::durationChanged, this, &QmlVideo::updateDuration);
    connect(m_player, &VideoPlayer::errorOccurred, this,
        [this](VideoPlayer::Error, const QString &text) { errorChanged(text); });
    connect(m_player, &VideoPlayer::endOfMedia, this, &QmlVideo::handleEndOfMedia);
    // The open ends a moment after the source is set, with playing or an error.
    connect(m_player, &VideoPlayer::stateChanged, this, [this] {
        emit pausedChanged();
        emit playingChanged();
    });
    connect(m_player, &VideoPlayer::opened, this, [this] {
        const int ms = m_pendingPosition;
        // Cleared before use so that a held position is applied once; -1 means that none is
        // waiting.
        m_pendingPosition = -1;
        if (ms >= 0)
            setPosition(ms);
    });
}

QmlVideo::~QmlVideo() = default;

void QmlVideo::takeNewestFrame()
{
    const QImage frame = m_player->takeFrame();
    if (!frame.isNull())
        refresh(frame, frame.size());
}

void QmlVideo::refresh(const QImage &frame, QSize srcSize)
{
    if (frame.isNull())
        return;
    if (srcSize != m_videoSize) {
        m_videoSize = srcSize;
        emit videoSizeChanged();
    }
    m_picture = frame;
    if (m_picture.size() != m_cachedPictureSize) {
        m_cachedPictureSize = m_picture.size();
        updateSize();
    }
    if (!m_sourceRead) {
        // A source of the same picture size as the last one skips the
        // layout above, so its own rate is read here.
        m_fps = m_player->frameRate() > 0.0 ? m_player->frameRate() : m_fps;
        emit fpsChanged();
        m_sourceRead = true;
        emit sourceReadChanged();
    }
    update();
}

void QmlVideo::updateSize()
{
    const QSize itemSize { int(width()), int(height()) };
    const QSize picture = m_picture.size();
    // The signals below may lead back here through setFit; a nested call whose sizes match the
    // cached ones stops at once.
    if (m_inLayout && picture == m_cachedPictureSize && itemSize == m_cachedItemSize)
        return;
    m_inLayout = true;
    // A picture that reaches the item's size in either direction turns fitting on, and nothing
    // here turns it off, so setFit(false) holds only for a picture smaller both ways.
    if (picture.width() >= itemSize.width() || picture.height() >= itemSize.height()) {
        m_fit = true;
        emit fitChanged();
        update();
    }
    m_fps = m_player->frameRate() > 0.0 ? m_player->frameRate() : m_fps;
    emit fpsChanged();
    const qreal sx = picture.width() > 0 ? width() / picture.width() : 1.0;
    const qreal sy = picture.height() > 0 ? height() / picture.height() : 1.0;
    // The scale is rounded to hundredths: a 1920x1080 picture in a 640x360 item gets 0.33, is
    // drawn 633x356 and starts at 3, 2.
    const qreal scale = m_fit ? std::floor(qMin(sx, sy) * 100.0 + 0.5) / 100.0 : 1.0;
    const int drawnWidth = int(picture.width() * scale);
    const int drawnHeight = int(picture.height() * scale);
    m_scale = scale;
    emit videoScaleChanged();
    m_x0 = (itemSize.width() - drawnWidth) / 2;
    m_y0 = (itemSize.height() - drawnHeight) / 2;
    // The right and bottom edges are the last pixels inside the rectangle, so paint adds 1 to get
    // the width and height back.
    m_x1 = m_x0 + drawnWidth - 1;
    m_y1 = m_y0 + drawnHeight - 1;
    m_cachedItemSize = itemSize;
    m_inLayout = false;
}

void QmlVideo::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        updateSize();
}

void QmlVideo::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, m_antialias);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_picture.isNull() || !m_showFrame || !m_sourceRead) {
        // Source mode replaces the pixels; blending a transparent colour would leave them as they
        // were.
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(QRectF(0, 0, width(), height()), Qt::transparent);
        return;
    }
    painter->drawImage(QRect(m_x0, m_y0, m_x1 - m_x0 + 1, m_y1 - m_y0 + 1), m_picture);
}

// m_picture is kept and just hidden, so a snapshot can still be made from the last frame.
void QmlVideo::stopAndHide()
{
    m_showFrame = false;
    m_player->stop();
    update();
}

void QmlVideo::startPlaying()
{
    m_player->setStartPosition(startPositionMs);
    // A position held for the previous open must not reach the one started here.
    m_pendingPosition = -1;
    m_player->play(localPath(m_source));
}

void QmlVideo::setSource(const QString &source)
{
    // Setting the same source again does nothing, but an empty one goes through and stops the
    // player even when repeated.
    if (source == m_source && !source.isEmpty())
        return;
    stopAndHide();
    m_source = source;
    if (m_sourceRead) {
        m_sourceRead = false;
        emit sourceReadChanged();
        update();
    }
    if (!source.isEmpty()) {
        // Without the reset, a longer earlier source would set the length of this one, since
        // duration keeps the largest value.
        m_largestDuration = 0;
        m_showFrame = true;
        startPlaying();
        emit pausedChanged();
        emit playingChanged();
    }
    emit sourceChanged();
}

void QmlVideo::setAutoLoad(bool value)
{
    if (m_autoLoad == value)
        return;
    m_autoLoad = value;
    emit autoLoadChanged();
}

bool QmlVideo::paused() const
{
    return m_player->isPaused();
}

void QmlVideo::setPaused(bool value)
{
    m_player->setPaused(value);
    emit pausedChanged();
    // Once a snapshot has been requested, the next call takes it, whether that call pauses or
    // resumes, and the request is used up.
    if (m_makeScreenshot) {
        storeSnapshot();
        m_makeScreenshot = false;
        emit makeScreeshotChanged();
    }
}

// Fits the picture into 90x60 with its proportions kept, so 640x480 is stored as 80x60.
void QmlVideo::storeSnapshot()
{
    // The image provider may hold the lock; a missed snapshot keeps the old one.
    if (BufferTryLocker lock(videoSnapshotMutex); lock)
        videoSnapshotImage = m_picture.scaled(snapshotSize, Qt::KeepAspectRatio, Qt::FastTransformation);
}

bool QmlVideo::playing() const
{
    return m_player->isPlaying();
}

// Stopping gives up the place in the file: a later true plays the source again from the start
// position. While the player is already playing, true just repeats the signals.
void QmlVideo::setPlaying(bool value)
{
    if (value) {
        if (!m_player->isPlaying()) {
            stopAndHide();
            m_showFrame = true;
            if (!m_source.isEmpty())
                startPlaying();
        }
    } else {
        stopAndHide();
    }
    emit pausedChanged();
    emit playingChanged();
}

void QmlVideo::setMuted(bool value)
{
    if (m_muted == value)
        return;
    m_muted = value;
    m_player->setMuted(value);
    emit mutedChanged();
}

qreal QmlVideo::volume() const
{
    return m_player->hasAudio() ? m_player->volume() : 0.0;
}

void QmlVideo::setVolume(qreal value)
{
    m_volume = qBound(0.0, value, 1.0);
    m_player->setVolume(m_volume);
    emit volumeChanged();
}

void QmlVideo::setFillMode(int value)
{
    if (m_fillMode == value)
        return;
    m_fillMode = value;
    emit fillModeChanged();
}

QVariantMap QmlVideo::videoSize() const
{
    return { { QStringLiteral("width"), m_videoSize.width() }, { QStringLiteral("height"), m_videoSize.height() } };
}

int QmlVideo::duration()
{
    // Some files state a shorter length than they play; the longest seen holds.
    m_largestDuration = qMax(m_largestDuration, m_player->duration());
    return int(m_largestDuration);
}

// Reading has effects: it may raise the stored duration, stops a playing file that has reached its
// length, and records the result in m_position, which updatePosition compares with before it
// signals.
int QmlVideo::position()
{
    int pos = int(m_player->position());
    const int length = duration();
    if (length > 0 && pos >= length) {
        if (m_player->isPlaying())
            stopAndHide();
        pos = length;
    }
    m_position = pos;
    return pos;
}

void QmlVideo::setPosition(int ms)
{
    // Asked while the file is still opening: taken once its length is known.
    if (m_player->isPlaying() && !m_player->isOpened()) {
        m_pendingPosition = ms;
        return;
    }
    // Zero and positions past the duration are ignored rather than moved to the nearest end.
    if (m_player->isSeekable() && ms > 0 && ms <= duration())
        m_player->seek(ms);
}

void QmlVideo::setFit(bool value)
{
    m_fit = value;
    emit fitChanged();
    updateSize();
    update();
}

void QmlVideo::setAntialias(bool value)
{
    if (m_antialias == value)
        return;
    m_antialias = value;
    setAntialiasing(value);
    setSmooth(value);
    update();
}

void QmlVideo::setMakeScreeshot(bool value)
{
    m_makeScreenshot = value;
    emit makeScreeshotChanged();
}

void QmlVideo::errorChanged(const QString &text)
{
    m_errorString = text;
    emit errorStringChanged();
}

void QmlVideo::updatePosition(qint64 pos)
{
    if (int(pos) == m_position)
        return;
    m_position = int(pos);
    emit positionChanged();
    emit pausedChanged();
    emit playingChanged();
}

void QmlVideo::updateDuration(qint64)
{
    emit durationChanged();
}

// Hides the last frame without calling stop, and signals the position so that bindings read it
// again.
void QmlVideo::handleEndOfMedia()
{
    m_showFrame = false;
    update();
    emit positionChanged();
    emit pausedChanged();
    emit playingChanged();
}
