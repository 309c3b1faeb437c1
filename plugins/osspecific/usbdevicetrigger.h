#pragma once

#include "deviceeventsource.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

// Turns device events into signals. The scene refreshes its device list on
// deviceChanged() alone, so an arrival or a removal is followed by it.
class UsbDeviceTrigger : public QObject
{
    Q_OBJECT
public:
    // Without a source nothing is reported.
    explicit UsbDeviceTrigger(std::unique_ptr<DeviceEventSource> source, QObject *parent = nullptr);
    ~UsbDeviceTrigger() override;

signals:
    void deviceInserted();
    void deviceChanged();
    void deviceRemoved();

private:
    void readEvents();

    std::unique_ptr<DeviceEventSource> m_source;
    QSocketNotifier *m_notifier = nullptr;
};
