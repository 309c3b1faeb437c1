#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class CycloBar : public QQuickItem
{
    Q_OBJECT
public:
    explicit CycloBar(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
