#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class ASlider : public QQuickItem
{
    Q_OBJECT
public:
    explicit ASlider(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
