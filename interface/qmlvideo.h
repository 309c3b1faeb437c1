#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class QmlVideo : public QQuickItem
{
    Q_OBJECT
public:
    explicit QmlVideo(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
