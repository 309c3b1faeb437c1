#pragma once

#include <QStringList>

#include <memory>

struct udev;
struct udev_monitor;

// Where device events come from: a descriptor that becomes readable when
// events wait, and the events' actions ("add", "remove", "change", ...).
class DeviceEventSource
{
public:
    virtual ~DeviceEventSource() = default;
    virtual int descriptor() const = 0;
    // The actions that arrived since the last call, oldest first. Never blocks.
    virtual QStringList takeActions() = 0;
};

// The udev monitor of the "video4linux" subsystem.
class UdevEventSource : public DeviceEventSource
{
public:
    // Null when udev cannot be reached (no netlink socket, as in some sandboxes).
    static std::unique_ptr<UdevEventSource> open();
    ~UdevEventSource() override;
    UdevEventSource(const UdevEventSource &) = delete;
    UdevEventSource &operator=(const UdevEventSource &) = delete;

    int descriptor() const override;
    QStringList takeActions() override;

private:
    UdevEventSource(udev *context, udev_monitor *monitor);

    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
};
