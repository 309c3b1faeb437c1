#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class CursorShapeArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit CursorShapeArea(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
