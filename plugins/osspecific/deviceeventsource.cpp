#include "deviceeventsource.h"

#include <QtGlobal>

#include <libudev.h>

std::unique_ptr<UdevEventSource> UdevEventSource::open()
{
    udev *context = udev_new();
    if (!context) {
        qWarning("UdevEventSource::open: udev is not available");
        return nullptr;
    }
    // The "udev" group reports a node after its rules have run, when it can be opened.
    udev_monitor *monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "video4linux", nullptr) < 0
        || udev_monitor_enable_receiving(monitor) < 0) {
        qWarning("UdevEventSource::open: cannot monitor video devices");
        udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    return std::unique_ptr<UdevEventSource>(new UdevEventSource(context, monitor));
}

UdevEventSource::UdevEventSource(udev *context, udev_monitor *monitor)
    : m_udev(context)
    , m_monitor(monitor)
{ }

UdevEventSource::~UdevEventSource()
{
    udev_monitor_unref(m_monitor);
    udev_unref(m_udev);
}

int UdevEventSource::descriptor() const
{
    return udev_monitor_get_fd(m_monitor);
}

QStringList UdevEventSource::takeActions()
{
    QStringList actions;
    // The monitor's socket does not block: this ends when no event is left.
    while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
        if (const char *action = udev_device_get_action(device))
            actions << QString::fromLatin1(action);
        udev_device_unref(device);
    }
    return actions;
}
