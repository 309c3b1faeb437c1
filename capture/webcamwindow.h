#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class WebCamWindow : public QQuickItem
{
    Q_OBJECT
public:
    explicit WebCamWindow(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
