/*
 * Keeps preferences in one QSettings object and turns what comes back into the type a caller
 * expects. Plain reads take their type from the default passed in, so the table of defaults also
 * fixes the type of each key listed there. Grouped reads return a whole group as a map, and the
 * recent-projects group takes a path of its own that filters entries and drops dead ones from the
 * store. The interface locale is picked once at construction and then held beside the store, so
 * the two can differ while the program runs.
 */
#include "settingsstore.h"

#include "baselog.h"
#include "globals.h"
#include "nl.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QUrl>

namespace {

// QFileInfo follows links, so isFile() alone would accept a link to a regular file; the last test
// rejects it. An empty path fails at exists().
bool isReadableRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isReadable() && info.isFile() && !info.isSymLink();
}

QString typeNameOf(const QVariant &value)
{
    return QString::fromLatin1(value.metaType().name());
}

} // namespace

// The locale is read from m_settings, which works because m_settings is declared before
// m_localeName and is therefore constructed first.
SettingsStore::SettingsStore(QObject *parent)
    : QObject(parent)
    , m_settings(organizationName, settingsApplicationName)
    , m_localeName(chooseLocaleName(systemLocale(), m_settings.value(LanguageLocaleKey)))
{ }

QVariant SettingsStore::getSetting(const QString &param, const QVariant &defval) const
{
    // An absent key yields defval itself, which then passes through the same conversion.
    // Text-based settings backends hand numbers and booleans back as strings, hence the conversion
    // by the default's type.
    const QVariant value = m_settings.value(param, defval);
    bool ok = false;
    switch (defval.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int: {
        const int number = value.toInt(&ok);
        if (ok)
            return number;
        qCDebug(lcBase)
            << QStringLiteral("MainWindow::getSetting: Failed to convert from type %1 to int").arg(typeNameOf(value));
        // A stored value that does not convert gives 0, not defval: "abc" read with a default of 7
        // returns 0.
        return 0;
    }
    case QMetaType::Double: {
        const double number = value.toDouble(&ok);
        if (ok)
            return number;
        qCDebug(lcBase) << QStringLiteral("MainWindow::getSetting: Failed to convert from type %1 to double")
                               .arg(typeNameOf(value));
        return 0.0;
    }
    case QMetaType::QString:
        return value.toString();
    // An invalid default also lands here, so a key without a table entry comes back unconverted,
    // or invalid when it is not stored.
    default:
        qCDebug(lcBase) << QStringLiteral("MainWindow::getSetting: Type %1").arg(typeNameOf(value));
        return value;
    }
}

QVariant SettingsStore::getSettingOrDefault(const QString &key) const
{
    return getSetting(key, defaultValue(key));
}

void SettingsStore::addSetting(const QString &param, const QVariant &value)
{
    m_settings.setValue(param, value);
}

void SettingsStore::clearSetting(const QString &key)
{
    qCDebug(lcBase) << QStringLiteral("Clear setting ") + key;
    // QSettings also removes any keys nested below this one.
    m_settings.remove(key);
}

void SettingsStore::clearSettings()
{
    // m_localeName is left alone, so the running program keeps its locale after the store is
    // emptied.
    m_settings.clear();
}

void SettingsStore::setGroupSetting(const QString &groupName, const QString &key, const QVariant &value)
{
    // Each beginGroup needs its endGroup, or later reads and writes through the shared m_settings
    // would land inside this group.
    m_settings.beginGroup(Nl::cleanStr(groupName, false, false));
    m_settings.setValue(Nl::cleanStr(key, false, false), value);
    m_settings.endGroup();
}

QVariantMap SettingsStore::getGroupSetting(const QString &groupName)
{
    if (groupName == LastProjectsKey)
        return recentProjects();

    QVariantMap result;
    m_settings.beginGroup(groupName);
    // childKeys lists direct keys only; nested subgroups are not returned.
    const QStringList keys = m_settings.childKeys();
    for (const QString &key : keys)
        result.insert(key, m_settings.value(key));
    m_settings.endGroup();
    return result;
}

QVariantMap SettingsStore::recentProjects()
{
    QVariantMap result;
    m_settings.beginGroup(LastProjectsKey);
    // The list is a copy, so removing an entry inside the loop does not disturb the iteration.
    const QStringList keys = m_settings.childKeys();
    for (const QString &key : keys) {
        const QVariant value = m_settings.value(key);
        QVariantMap entry = value.toMap();
        // A value that is not a map converts to an empty one and is skipped here, but stays in the
        // store.
        if (!value.isValid() || value.isNull() || entry.isEmpty())
            continue;
        if (!entry.contains(QStringLiteral("name")) || !entry.contains(QStringLiteral("path"))) {
            qCDebug(lcBase) << "getGroupSetting: begin wrong object:";
            for (auto it = entry.cbegin(); it != entry.cend(); ++it)
                qCDebug(lcBase) << it.key() << it.value();
            qCDebug(lcBase) << "getGroupSetting: end wrong object:";
            continue;
        }

        // The thumbnail may be stored as a URL; it is converted only for the file check, and a
        // usable one is returned in its stored form. Blanking changes the returned copy, not the
        // store.
        QString thumb = entry.value(QStringLiteral("tmb")).toString();
        if (thumb.startsWith(prfx))
            thumb = QUrl(thumb).toLocalFile();
        if (!isReadableRegularFile(thumb))
            entry.insert(QStringLiteral("tmb"), QString());

        const QVariant path = entry.value(QStringLiteral("path"));
        if (path.typeId() != QMetaType::QString) {
            qCDebug(lcBase) << "getGroupSetting: object.path is not a string";
            continue;
        }
        const QString projectPath = path.toString();
        if (projectPath.isEmpty()) {
            qCDebug(lcBase) << "getGroupSetting: empty path";
            continue;
        }
        if (!isReadableRegularFile(projectPath)) {
            // The key is relative to the open group, so this must run before endGroup. This is the
            // one check that deletes the stored entry; the others only leave it out of the result.
            m_settings.remove(key);
            qCDebug(lcBase) << QStringLiteral("%1 is not a file or not readable").arg(projectPath);
            continue;
        }
        result.insert(key, entry);
    }
    m_settings.endGroup();
    return result;
}

void SettingsStore::clearGroupSetting(const QString &groupName)
{
    m_settings.beginGroup(groupName);
    // Removing an empty key deletes everything in the current group; without the beginGroup above
    // it would clear the entire store.
    m_settings.remove(QString());
    m_settings.endGroup();
}

void SettingsStore::setLocaleName(const QString &name)
{
    if (!supportedLocales.contains(name)) {
        qCDebug(lcBase) << QStringLiteral("setLocaleName: Wrong locale '%1'").arg(name);
        return;
    }
    m_localeName = name;
    // Slots connected directly run before the store is written: they see the new localeName() but
    // still the old stored value.
    emit localeNameChanged();
    m_settings.setValue(LanguageLocaleKey, name);
}

QString SettingsStore::systemLocale()
{
    return QLocale::system().name();
}

QVariant SettingsStore::defaultValue(const QString &key)
{
    // The stored inactivity limit is read as a number: a boolean default would
    // turn every stored limit into 1, which the shared state rejects.
    static const QHash<QString, QVariant> defaults = {
        { previewWindowVisibleKey, false },
        { lightboxWindowVisibleKey, false },
        { oscilloscopyWindowVisibleKey, false },
        { villageWindowVisibleKey, false },
        { soundsOnKey, false },
        { beepWhenCapturedKey, false },
        { showToolTipsKey, true },
        { inactivityWatcherKey, false },
        { jumpToLastFrameKey, true },
        { inactivityMaxKey, 0 },
        { currentCapturingDeviceKey, int(Nl::CapturingDeviceCanonEOS) },
        { QStringLiteral("rightPanelExpanded"), false },
        { QStringLiteral("rightPanelPinned"), true },
        { QStringLiteral("zeitRafferFreq"), 7 },
        { QStringLiteral("zeitRafferType"), 0 },
        { QStringLiteral("lastWebcamIndex"), 0 },
        { QStringLiteral("framestocapture"), 0 },
        { QStringLiteral("useFrameNameMask"), false },
        { QStringLiteral("renderVideoFormat"), VideoFormatMPEG4 },
        { QStringLiteral("renderQmax"), 2 },
        { QStringLiteral("videoExportPolicy"), int(Nl::ExportPolicyCropped) },
        { QStringLiteral("previewpdf"), false },
        { QStringLiteral("pdfpageformat"), 0 },
        { QStringLiteral("autoMaximizeRange"), true },
        { QStringLiteral("doubleDecker"), false },
        { QStringLiteral("ramPreviewWidth"), 0.8 },
        { QStringLiteral("ramPreviewHeight"), 0.8 },
        { QStringLiteral("histogramYChannelOn"), true },
        { QStringLiteral("histogramRChannelOn"), true },
        { QStringLiteral("histogramGChannelOn"), true },
        { QStringLiteral("histogramBChannelOn"), true },
        { QStringLiteral("opacityCaptured"), 100 },
        { QStringLiteral("opacityReference"), 100 },
        { QStringLiteral("opacityLiveView"), 100 },
    };
    // These two defaults depend on the user's system, so they are worked out on each call instead
    // of being held in the static table.
    if (key == LanguageLocaleKey)
        return systemLocale();
    if (key == lastProjDirPathKey)
        return QDir::homePath() + dirSeparator;
    return defaults.value(key);
}

// An absent setting arrives as an invalid variant and fails the type test. The system name is
// returned without a check against supportedLocales, so callers may receive a locale outside that
// list.
QString SettingsStore::chooseLocaleName(const QString &systemLocaleName, const QVariant &storedLocaleName)
{
    if (storedLocaleName.typeId() == QMetaType::QString) {
        const QString stored = storedLocaleName.toString();
        if (supportedLocales.contains(stored))
            return stored;
    }
    return systemLocaleName;
}
