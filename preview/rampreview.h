#pragma once

#include <QQuickItem>

// Registered for QML; grows its behaviour with its subsystem.
class RamPreview : public QQuickItem
{
    Q_OBJECT
public:
    explicit RamPreview(QQuickItem *parent = nullptr)
        : QQuickItem(parent)
    { }
};
