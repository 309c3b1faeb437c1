/*
 * Keeps two paths apart: the trigger's events are passed on as signals, while the device list is
 * rebuilt only when getDevices() is called.
 */
#include "deskhookplugin.h"

DeskhookPlugin::DeskhookPlugin(QQuickItem *parent)
    : DeskhookPlugin(QStringLiteral("/dev"), VideoDevices::queryNode, UdevEventSource::open(), parent)
{ }

DeskhookPlugin::DeskhookPlugin(
    const QString &deviceRoot, VideoDevices::Query query, std::unique_ptr<DeviceEventSource> events, QQuickItem *parent)
    : QQuickItem(parent)
    , m_deviceRoot(deviceRoot)
    , m_query(std::move(query))
    , m_trigger(std::make_unique<UsbDeviceTrigger>(std::move(events)))
{
    connect(m_trigger.get(), &UsbDeviceTrigger::deviceInserted, this, &DeskhookPlugin::deviceInserted);
    connect(m_trigger.get(), &UsbDeviceTrigger::deviceChanged, this, &DeskhookPlugin::deviceChanged);
    connect(m_trigger.get(), &UsbDeviceTrigger::deviceRemoved, this, &DeskhookPlugin::deviceRemoved);
}

DeskhookPlugin::~DeskhookPlugin() = default;

void DeskhookPlugin::getDevices()
{
    // Empty until the first call. Each call asks the matching nodes again, in the caller's thread,
    // and replaces the whole list.
    m_devices = VideoDevices::list(m_deviceRoot, m_query);
    emit usbCapturingDevicesListChanged();
}
