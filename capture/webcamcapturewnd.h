#pragma once

#include "base/qchromakey.h"

#include <QColor>
#include <QImage>
#include <QMutex>
#include <QPointF>
#include <QQuickPaintedItem>

// Shows the live camera picture as the child of the live-view item: on each
// new-frame event it copies the shared live frame, sizes itself and its
// parent to it and announces the frame to the scope player. paint() may run
// on the render thread, so it only draws a copy of the state taken under a
// mutex; colour picking and signals happen on the GUI thread.
class WebCamCaptureWnd : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit WebCamCaptureWnd(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    // What lies beneath the live picture, for the blend modes to compose with;
    // a null picture composes with nothing.
    void setBackdrop(const QImage &backdrop);
    QImage picture() const;
    bool hasPicture() const;
    bool isLive() const;
    bool isRotated() const;
    bool isSmooth() const;
    QChromaKey effect() const;

signals:
    void refreshme();
    void setEyedropper(QPoint mouse, QColor colour);
    void mousePressed(QPoint mouse);
    void rightClick(QPoint mouse);

public slots:
    void setEyedropperOn(bool one) { m_eyedropperOn = one; }
    void setBlend(int blend);

protected:
    void customEvent(QEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void takeNewFrame();
    void resizeTo(int width, int height);

    QQuickItem *m_parentItem = nullptr;
    int m_width = 360;
    int m_height = 250;
    bool m_eyedropperOn = false;

    mutable QMutex m_stateMutex; // what paint() reads, written on the GUI thread
    QImage m_picture;
    QImage m_backdrop;
    bool m_live = true;
    bool m_hasPicture = false;
    bool m_smooth = false;
    bool m_rotate = false;
    QChromaKey m_effect;
};
