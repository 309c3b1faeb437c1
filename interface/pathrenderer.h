#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class PathRenderer : public QQuickItem
{
    Q_OBJECT
public:
    explicit PathRenderer(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
