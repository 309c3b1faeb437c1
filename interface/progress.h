#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class Progress : public QQuickItem
{
    Q_OBJECT
public:
    explicit Progress(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
