/*
 * Lets QML choose the mouse cursor shown over an item through a property.
 */
#pragma once

#include <QPoint>
#include <QQuickItem>

// Sets the mouse cursor over its area.
class CursorShapeArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Qt::CursorShape cursorShape READ cursorShape WRITE setCursorShape NOTIFY cursorShapeChanged)
    Q_PROPERTY(QPoint hotPoint READ hotPoint CONSTANT)

public:
    explicit CursorShapeArea(QQuickItem *parent = nullptr);

    Qt::CursorShape cursorShape() const;
    void setCursorShape(Qt::CursorShape shape);
    QPoint hotPoint() const;

signals:
    void cursorShapeChanged();

private:
    // No Qt::CursorShape is -1, so the first shape set is applied whichever it is.
    int m_lastShape = -1;
};
