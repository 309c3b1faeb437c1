#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Keys of the preferences that native code reads or writes. The QML files use
// the same texts; the keys shared with other subsystems live in globals.h.
inline const QString previewWindowVisibleKey = QStringLiteral("previewWindowVisible");
inline const QString lightboxWindowVisibleKey = QStringLiteral("lightboxWindowVisible");
inline const QString oscilloscopyWindowVisibleKey = QStringLiteral("oscilloscopyWindowVisible");
inline const QString villageWindowVisibleKey = QStringLiteral("villageWindowVisible");
inline const QString performAutosaveKey = QStringLiteral("performAutosave");
inline const QString autosaveDelayKey = QStringLiteral("autosaveDelay");
inline const QString soundsOnKey = QStringLiteral("soundsOn");
inline const QString beepWhenCapturedKey = QStringLiteral("beepWhenCaptured");
inline const QString showToolTipsKey = QStringLiteral("showToolTips");
inline const QString inactivityWatcherKey = QStringLiteral("inactivityWatcher");
inline const QString jumpToLastFrameKey = QStringLiteral("jumpToLastFrame");
inline const QString inactivityMaxKey = QStringLiteral("inactivityMax");
inline const QString fontSizeKey = QStringLiteral("fontsize");
inline const QString timelineScaleKey = QStringLiteral("timelinescale");
inline const QString cameraKey = QStringLiteral("camera");
inline const QString currentCapturingDeviceKey = QStringLiteral("currentCapturingDevice");

// The application's preferences, kept in the user's settings store under the
// program's organisation and application names. Every settings object of the
// process opened on that pair sees the same values at once.
class SettingsStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY localeNameChanged)
public:
    explicit SettingsStore(QObject *parent = nullptr);

    // The stored value, or defval when the key is absent, converted to the
    // type of defval (bool, int, double or text); any other default returns
    // the stored value as it is.
    QVariant getSetting(const QString &param, const QVariant &defval) const;
    // getSetting with the default that the program's readers use for the key.
    QVariant getSettingOrDefault(const QString &key) const;
    void addSetting(const QString &param, const QVariant &value);
    void clearSetting(const QString &key);
    // Removes every preference, window geometry and recent project.
    void clearSettings();

    void setGroupSetting(const QString &groupName, const QString &key, const QVariant &value);
    // Every key of the group with its value. Recent-project entries come back
    // only while their project file exists; the entry of a missing project is
    // removed from the store and a missing thumbnail is reported as "".
    QVariantMap getGroupSetting(const QString &groupName);
    void clearGroupSetting(const QString &groupName);

    QString localeName() const { return m_localeName; }
    // Accepts only the supported locales; the new one applies at the next start.
    void setLocaleName(const QString &name);
    static QString systemLocale();
    // The interface locale: the stored "localename" when it is one of the
    // supported locales, else the system's locale name.
    static QString chooseLocaleName(const QString &systemLocaleName, const QVariant &storedLocaleName);

    // The default a key's readers pass, or an invalid value for keys without
    // a fixed one (those whose readers pass a current value or none).
    static QVariant defaultValue(const QString &key);

    // For the window-geometry code, which writes grouped keys of its own.
    QSettings &settings() { return m_settings; }

signals:
    void localeNameChanged();

private:
    QVariantMap recentProjects();

    QSettings m_settings;
    QString m_localeName;
};
