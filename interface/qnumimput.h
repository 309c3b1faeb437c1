#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class QNumImput : public QQuickItem
{
    Q_OBJECT
public:
    explicit QNumImput(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
