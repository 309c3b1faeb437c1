#pragma once

#include "usbdevicetrigger.h"
#include "videodevices.h"

#include <QQuickItem>
#include <QVariantList>

#include <memory>

// The scene's item "OsSpecific": the video-input devices of the machine and
// the news that one was plugged in, changed or removed.
class DeskhookPlugin : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QVariantList usbCapturingDevicesList READ usbCapturingDevicesList NOTIFY usbCapturingDevicesListChanged)
public:
    // The machine's devices under "/dev", events from udev.
    explicit DeskhookPlugin(QQuickItem *parent = nullptr);
    // Devices under deviceRoot as query describes them, events from events (none when null).
    DeskhookPlugin(const QString &deviceRoot, VideoDevices::Query query, std::unique_ptr<DeviceEventSource> events,
        QQuickItem *parent = nullptr);
    ~DeskhookPlugin() override;

    QVariantList usbCapturingDevicesList() const { return m_devices; }

    // Lists the devices now; the change signal follows every call, also when
    // nothing changed.
    Q_INVOKABLE void getDevices();

signals:
    void usbCapturingDevicesListChanged();
    void deviceInserted();
    void deviceChanged();
    void deviceRemoved();
    // Part of the scene's interface; the device list has nothing to tell the user.
    void message(int mtype, QString mtext);

private:
    QString m_deviceRoot;
    VideoDevices::Query m_query;
    QVariantList m_devices;
    std::unique_ptr<UsbDeviceTrigger> m_trigger;
};
