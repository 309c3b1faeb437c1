#pragma once

#include <QQuickItem>

// Turns mouse-wheel turns into signals; the delta is the event's, in eighths
// of a degree, positive away from the user.
class WheelArea : public QQuickItem
{
    Q_OBJECT

public:
    explicit WheelArea(QQuickItem *parent = nullptr);

signals:
    void verticalWheel(int delta);
    void horizontalWheel(int delta);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
