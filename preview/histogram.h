#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class Histogram : public QQuickItem
{
    Q_OBJECT
public:
    explicit Histogram(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
