#pragma once

#include "base/qchromakey.h"

#include <QImage>
#include <QMetaObject>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QVariantMap>

#include <atomic>

// Shows one of the shared live buffers in a secondary window: the full live
// frame, the waveform or the vectorscope, each taken from its buffer when the
// buffer's notifier fires and stretched to the item. The pictures change
// hands on the GUI thread; paint() only draws the one the item holds.
class BufferPlayer : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(int coordSystemWidth READ coordSystemWidth WRITE setCoordSystemWidth NOTIFY coordSystemWidthChanged)
    Q_PROPERTY(int coordSystemHeight READ coordSystemHeight WRITE setCoordSystemHeight NOTIFY coordSystemHeightChanged)
    Q_PROPERTY(bool grayscale READ grayscale WRITE setGrayscale NOTIFY grayscaleChanged)
    Q_PROPERTY(int blend READ blend WRITE setBlend NOTIFY blendChanged)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QVariantMap settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QVariantMap literas READ literas NOTIFY literasChanged)
    Q_PROPERTY(bool rotate READ rotate WRITE setRotate NOTIFY rotateChanged)

public:
    explicit BufferPlayer(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    bool connected() const { return m_connected; }
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    int coordSystemWidth() const { return m_coordSystemWidth; }
    void setCoordSystemWidth(int width);
    int coordSystemHeight() const { return m_coordSystemHeight; }
    void setCoordSystemHeight(int height);
    bool grayscale() const { return m_grayscale; }
    void setGrayscale(bool grayscale);
    int blend() const { return m_blend; }
    void setBlend(int blend);
    int mode() const { return m_mode; }
    void setMode(int mode);
    QVariantMap settings() const { return m_settings; }
    void setSettings(const QVariantMap &settings);
    QVariantMap literas() const { return m_literas; }
    bool rotate() const { return m_rotate; }
    void setRotate(bool rotate);

    Q_INVOKABLE void updateScreen();

    const QImage &picture() const { return m_picture; }

public slots:
    void getFrame(int indx);
    void getPreview(int indx);
    // One beat of the watchdog (its timer's slot): the fifth beat without a
    // paint in between marks the player not connected.
    void watchdogTick();

signals:
    void connectedChanged();
    void pausedChanged();
    void coordSystemWidthChanged();
    void coordSystemHeightChanged();
    void grayscaleChanged();
    void blendChanged();
    void modeChanged();
    void settingsChanged();
    void literasChanged();
    void rotateChanged();

private:
    void setConnected(bool connected);

    QImage m_picture;
    QVariantMap m_literas;
    QVariantMap m_settings;
    QChromaKey m_effect;
    QTimer m_watchdog;
    QMetaObject::Connection m_notifyerConnection;
    // Reset by paint(), which may run on the render thread.
    std::atomic<int> m_silentTicks { 0 };

    bool m_connected = false;
    bool m_paused = false;
    int m_coordSystemWidth = 10;
    int m_coordSystemHeight = 10;
    bool m_grayscale = false;
    int m_blend = 0;
    int m_mode = 0;
    bool m_rotate = false;
};
