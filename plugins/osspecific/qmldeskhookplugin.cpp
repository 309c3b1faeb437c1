#include "deskhookplugin.h"

#include <QQmlEngineExtensionPlugin>
#include <QQmlModuleRegistration>
#include <QtQml/qqml.h>

namespace {

void registerOsSpecificTypes()
{
    qmlRegisterType<DeskhookPlugin>("OsSpecific", 1, 0, "OsSpecific");
}

// Known to the engine once the library is loaded; it runs when a scene imports the module.
const QQmlModuleRegistration registration("OsSpecific", registerOsSpecificTypes);

} // namespace

class QmlDeskhookPlugin : public QQmlEngineExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)
public:
    using QQmlEngineExtensionPlugin::QQmlEngineExtensionPlugin;
};

#include "qmldeskhookplugin.moc"
