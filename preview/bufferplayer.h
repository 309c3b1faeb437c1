#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class BufferPlayer : public QQuickItem
{
    Q_OBJECT
public:
    explicit BufferPlayer(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
