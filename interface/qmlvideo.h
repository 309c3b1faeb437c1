/*
 * Declares a Qt Quick item that paints decoded video pictures and lets QML steer the player behind
 * it. Pictures, positions, durations and error texts come in through the public slots, while QML
 * reads and writes the properties, so both sides meet in the private fields. The property getters
 * written inline answer from such a field without asking the player. The fields start with
 * placeholders, among them a size of 640 by 480 and a rate of 24 frames per second.
 */
#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QRect>
#include <QVariantMap>

// A forward declaration is enough because this header only stores and returns a pointer; code that
// calls the player needs the full type.
class VideoPlayer;

// Plays a video file in the scene: the picture scaled and centred in the
// item, the player's state as properties, and on request a small snapshot of
// the paused picture that "image://systemicons/videoimportstart" serves.
// Pictures are taken from the player's newest-picture slot on the GUI thread;
// paint() only reads what the GUI thread left while the scene graph syncs.
class QmlVideo : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(qreal currVideoScale READ currVideoScale NOTIFY videoScaleChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(bool autoLoad READ autoLoad WRITE setAutoLoad NOTIFY autoLoadChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(bool playing READ playing WRITE setPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(qreal volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(int fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(QVariantMap videoSize READ videoSize NOTIFY videoSizeChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(int duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(bool fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(bool antialias READ antialias WRITE setAntialias NOTIFY antialiasChanged)
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
    // True once the source's first picture is in: until then the size and
    // rate are not the video's own and nothing is drawn.
    Q_PROPERTY(bool sourceRead READ sourceRead NOTIFY sourceReadChanged)
    Q_PROPERTY(bool makeScreeshot READ makeScreeshot WRITE setMakeScreeshot NOTIFY makeScreeshotChanged)

public:
    // The values run from 0 to 7 without gaps, so the -1 that m_status and m_fillMode start with
    // is none of them.
    enum Types {
        PreserveAspectFit = 0,
        NoError = 1,
        AccessDenied = 2,
        ServiceMissing = 3,
        NetworkError = 4,
        FormatError = 5,
        ResourceError = 6,
        EndOfMedia = 7
    };
    Q_ENUM(Types)

    explicit QmlVideo(QQuickItem *parent = nullptr);
    ~QmlVideo() override;

    qreal currVideoScale() const { return m_scale; }
    QString source() const { return m_source; }
    void setSource(const QString &source);
    int status() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    bool autoLoad() const { return m_autoLoad; }
    void setAutoLoad(bool value);
    // Neither the paused nor the playing state has a field here, so both are worked out at each
    // call, unlike muted().
    bool paused() const;
    void setPaused(bool value);
    bool playing() const;
    void setPlaying(bool value);
    bool muted() const { return m_muted; }
    void setMuted(bool value);
    qreal volume() const;
    void setVolume(qreal value);
    int fillMode() const { return m_fillMode; }
    void setFillMode(int value);
    QVariantMap videoSize() const;
    QString errorString() const { return m_errorString; }
    int duration();
    int position();
    void setPosition(int ms);
    bool fit() const { return m_fit; }
    void setFit(bool value);
    bool antialias() const { return m_antialias; }
    void setAntialias(bool value);
    // The fraction is cut off, not rounded: a rate of 29.97 reads as 29 in QML, while m_fps keeps
    // the exact value.
    int fps() const { return int(m_fps); }
    bool sourceRead() const { return m_sourceRead; }
    bool makeScreeshot() const { return m_makeScreenshot; }
    void setMakeScreeshot(bool value);

    // Where the picture is drawn, in item coordinates.
    QRect drawingRect() const { return QRect(QPoint(m_x0, m_y0), QPoint(m_x1, m_y1)); }
    QSize pictureSize() const { return m_picture.size(); }
    VideoPlayer *player() const { return m_player; }

    // Qt Quick may call this on its render thread, so it must not change properties or emit
    // signals.
    void paint(QPainter *painter) override;

    Q_INVOKABLE void updateSize();
    Q_INVOKABLE void stepForward() { }
    Q_INVOKABLE void stepBackward() { }

public slots:
    // A decoded picture and the size it was decoded at.
    void refresh(const QImage &frame, QSize srcSize);
    // A slot despite its name; the notification that QML sees is errorStringChanged().
    void errorChanged(const QString &text);
    // The argument has 64 bits but the position property is an int, which in milliseconds ends at
    // 2147483647, a little under 25 days.
    void updatePosition(qint64 pos);
    void updateDuration(qint64 duration);

signals:
    void videoScaleChanged();
    void sourceChanged();
    void statusChanged();
    void autoLoadChanged();
    void pausedChanged();
    void playingChanged();
    void mutedChanged();
    void volumeChanged();
    void fillModeChanged();
    void videoSizeChanged();
    void errorStringChanged();
    void durationChanged();
    void positionChanged();
    void fitChanged();
    void antialiasChanged();
    void fpsChanged();
    void sourceReadChanged();
    void makeScreeshotChanged();
    void contentHeightChanged();

protected:
    // Qt Quick calls this when the item moves or changes size. The base class must be given both
    // rectangles, since it updates the anchors and emits the width and height signals.
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void takeNewestFrame();
    void stopAndHide();
    void startPlaying();
    void handleEndOfMedia();
    void storeSnapshot();

    VideoPlayer *m_player = nullptr;
    // QImage shares its pixels, so assigning a picture here copies none until one of the holders
    // writes to it.
    QImage m_picture;
    bool m_showFrame = true;
    bool m_sourceRead = false;
    // A default QSize is -1 by -1, so neither cached size equals a real one before it is first
    // assigned.
    QSize m_cachedPictureSize;
    QSize m_cachedItemSize;
    bool m_inLayout = false;
    // Both corners belong to the rectangle, as QRect counts them: 0 to 639 is 640 pixels wide and
    // 0 to 479 is 480 high, matching the initial m_videoSize.
    int m_x0 = 0;
    int m_y0 = 0;
    int m_x1 = 639;
    int m_y1 = 479;
    QSize m_videoSize { 640, 480 };
    qreal m_fps = 24.0;
    qreal m_scale = 1.0;
    int m_status = -1;
    bool m_fit = false;
    QString m_source;
    bool m_autoLoad = false;
    qreal m_volume = 0.4;
    int m_fillMode = -1;
    bool m_muted = false;
    QString m_errorString;
    qint64 m_largestDuration = 0;
    int m_position = 0;
    // Zero is a real position, the start of the video, so the empty state needs a negative number.
    int m_pendingPosition = -1;
    bool m_antialias = false;
    bool m_makeScreenshot = false;
};
