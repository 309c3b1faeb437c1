/*
 * Watches the source's descriptor from the event loop and turns the waiting actions into signals,
 * oldest first.
 */
#include "usbdevicetrigger.h"

#include <QSocketNotifier>

UsbDeviceTrigger::UsbDeviceTrigger(std::unique_ptr<DeviceEventSource> source, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
{
    if (!m_source)
        return;
    m_notifier = new QSocketNotifier(m_source->descriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UsbDeviceTrigger::readEvents);
}

// Left to ~QObject as a child, the notifier would outlive m_source, since members are destroyed
// first.
UsbDeviceTrigger::~UsbDeviceTrigger()
{
    // The notifier must stop watching before the source closes its descriptor.
    delete m_notifier;
}

void UsbDeviceTrigger::readEvents()
{
    // Waiting "add", "bind", "remove" give inserted, changed, removed, changed: "bind" matches no
    // branch.
    for (const QString &action : m_source->takeActions()) {
        if (action == QLatin1String("add")) {
            emit deviceInserted();
            emit deviceChanged();
        } else if (action == QLatin1String("remove")) {
            emit deviceRemoved();
            emit deviceChanged();
        } else if (action == QLatin1String("change")) {
            emit deviceChanged();
        }
    }
}
