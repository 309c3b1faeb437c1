#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class WheelArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit WheelArea(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
