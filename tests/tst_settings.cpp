/*
 * Exercises the settings store against a real INI file in a temporary folder. All SettingsStore
 * objects work on that same file, so init() empties it before each test, and several tests use a
 * second store to see what was really stored. Plain keys are read with a conversion to the type of
 * their default, while groups come back as maps. Reading the recent projects also checks the
 * entries and removes some from the store, so those tests look at the returned map and at the raw
 * settings.
 */
#include "base/globals.h"
#include "base/settingsstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_Settings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void theStoreLivesInAnIniFileUnderTheUsersConfigFolder();
    void getSettingConvertsToTheTypeOfTheDefault_data();
    void getSettingConvertsToTheTypeOfTheDefault();
    void anUnreadableInactivityLimitDefaultsToARejectedNumberButAStoredOneReadsBack();
    void valuesWrittenByOneStoreAreSeenByAnotherAtOnce();

    void groupSettingStoresUnderTheCleanedNames();
    void otherGroupsComeBackWholeAndClearGroupSettingEmptiesOnlyThatGroup();
    void recentProjectsKeepOnlyEntriesWhoseProjectFileIsStillThere();
    void recentProjectsReportAMissingThumbnailAsEmptyAndKeepAPresentOne();
    void recentProjectsSkipEntriesWithoutNameOrPathOrWithABadPath();

    void clearSettingsForgetsPreferencesWindowPositionsAndRecentProjects();
    void clearSettingRemovesOneKey();

    void localeNameAcceptsOnlyTheSupportedLocales();

private:
    QString writeFile(const QString &name);
    static QVariantMap recentEntry(const QString &name, const QString &path, const QString &thumb);

    // Stands in for the user's config folder.
    QTemporaryDir m_configDir;
    // Holds the project and thumbnail files that recent entries point to. It is kept apart from
    // the settings and is not emptied between tests, so file names differ.
    QTemporaryDir m_files;
};

void tst_Settings::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.base is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.base.debug=true"));
    QVERIFY(m_configDir.isValid());
    QVERIFY(m_files.isValid());
    // Has to run before the first QSettings object is made, since a path set later does not affect
    // existing ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_configDir.path());
}

void tst_Settings::init()
{
    SettingsStore().clearSettings();
}

QString tst_Settings::writeFile(const QString &name)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    // The helper returns a value, so QVERIFY, which returns nothing, cannot be used here; qFatal
    // ends the run instead of letting a test go on without its file.
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// A recent-project entry as the root scene writes it after a project has loaded.
QVariantMap tst_Settings::recentEntry(const QString &name, const QString &path, const QString &thumb)
{
    // Read once, so that the sort key, the time and the date describe the same moment even when a
    // second passes in between.
    const QDateTime now = QDateTime::currentDateTime();
    // The sort key has 14 digits, too many for an int, hence toLongLong(). An empty thumb stands
    // for a project without a thumbnail.
    return {
        { QStringLiteral("sortkey"), now.toString(QStringLiteral("yyyyMMddhhmmss")).toLongLong() },
        { QStringLiteral("lastModifiedTime"), now.toString(QStringLiteral("hh:mm:ss")) },
        { QStringLiteral("lastModifiedDate"), now.toString(QStringLiteral("dd MMMM, dddd yyyy")) },
        { QStringLiteral("name"), name },
        { QStringLiteral("frames"), 12 },
        { QStringLiteral("path"), path },
        { QStringLiteral("framesize"), QStringLiteral("1920 x 1080") },
        { QStringLiteral("tmb"), thumb },
        { QStringLiteral("suffix"), QString() },
    };
}

void tst_Settings::theStoreLivesInAnIniFileUnderTheUsersConfigFolder()
{
    SettingsStore store;
    store.addSetting(QStringLiteral("soundsOn"), true);
    // QSettings writes with a delay; without sync() the file read below might not contain the
    // value yet.
    store.settings().sync();
    // QSettings builds the path as folder, organization and application name, with .conf as the
    // suffix of the native format on Linux.
    const QString expected
        = m_configDir.filePath(organizationName + QLatin1Char('/') + settingsApplicationName + QStringLiteral(".conf"));
    QCOMPARE(store.settings().fileName(), expected);
    QFile file(expected);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("soundsOn=true"));
}

void tst_Settings::getSettingConvertsToTheTypeOfTheDefault_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: the key is absent
    QTest::addColumn<QVariant>("defval");
    QTest::addColumn<QVariant>("expected");
    // The debug message the read must produce; empty when none is expected.
    QTest::addColumn<QString>("debugLine");

    // The inner quotes belong to the message, because qDebug() puts quotes around a QString.
    const QString toInt = QStringLiteral("\"MainWindow::getSetting: Failed to convert from type QString to int\"");
    const QString toDouble
        = QStringLiteral("\"MainWindow::getSetting: Failed to convert from type QString to double\"");

    // Values come back from the INI file as text, so most rows store text.
    QTest::newRow("absent int gives the default") << QVariant() << QVariant(1) << QVariant(1) << QString();
    QTest::newRow("stored number text reads as int") << QVariant("8") << QVariant(1) << QVariant(8) << QString();
    // The default applies only to an absent key. Text that cannot be converted gives 0, not the
    // default 1, together with a debug line.
    QTest::newRow("text that is no number reads as int 0") << QVariant("abc") << QVariant(1) << QVariant(0) << toInt;
    QTest::newRow("stored number reads as text") << QVariant(5) << QVariant("x") << QVariant("5") << QString();
    QTest::newRow("absent text gives the default") << QVariant() << QVariant("x") << QVariant("x") << QString();
    QTest::newRow("stored true text reads as bool")
        << QVariant("true") << QVariant(false) << QVariant(true) << QString();
    QTest::newRow("stored false text reads as bool")
        << QVariant("false") << QVariant(true) << QVariant(false) << QString();
    // The decimal point must be understood whatever the locale of the user is: "0.25" has to
    // become 0.25.
    QTest::newRow("decimal text reads as double in the C locale")
        << QVariant("0.25") << QVariant(0.8) << QVariant(0.25) << QString();
    // The int 3 has to come back as the double 3.0, since the type of the default decides.
    QTest::newRow("whole number reads as double") << QVariant(3) << QVariant(0.8) << QVariant(3.0) << QString();
    QTest::newRow("text that is no number reads as double 0")
        << QVariant("wide") << QVariant(0.8) << QVariant(0.0) << toDouble;
    // An invalid default names no type to convert to, so the list passes through unchanged and its
    // type is only logged.
    QTest::newRow("without a default the stored value is returned unconverted")
        << QVariant(QStringList { "a", "b" }) << QVariant() << QVariant(QStringList { "a", "b" })
        << QStringLiteral("\"MainWindow::getSetting: Type QStringList\"");
    QTest::newRow("an absent key with a list default gives the list")
        << QVariant() << QVariant(QVariantList { 1, 2 }) << QVariant(QVariantList { 1, 2 })
        << QStringLiteral("\"MainWindow::getSetting: Type QVariantList\"");
}

void tst_Settings::getSettingConvertsToTheTypeOfTheDefault()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, defval);
    QFETCH(QVariant, expected);
    QFETCH(QString, debugLine);

    SettingsStore store;
    const QString key = QStringLiteral("fontsize");
    // Rows with an invalid stored value leave the key out, which init() has already made sure is
    // absent.
    if (stored.isValid())
        store.addSetting(key, stored);
    // Must be announced before the read. It also works as a check, because the test fails if the
    // announced message never comes.
    if (!debugLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));

    const QVariant result = store.getSetting(key, defval);
    // The types are compared first, because QVariant treats equal numbers of different types as
    // equal: 3 and 3.0 would pass the next line.
    QCOMPARE(result.metaType(), expected.metaType());
    QCOMPARE(result, expected);
}

void tst_Settings::anUnreadableInactivityLimitDefaultsToARejectedNumberButAStoredOneReadsBack()
{
    SettingsStore store;
    // The built-in default is the int 0, which also sets the type for reading: the text "30"
    // stored below comes back as the int 30.
    QCOMPARE(store.getSettingOrDefault(inactivityMaxKey), QVariant(0));
    store.addSetting(inactivityMaxKey, QStringLiteral("30"));
    QCOMPARE(store.getSettingOrDefault(inactivityMaxKey), QVariant(30));
}

void tst_Settings::valuesWrittenByOneStoreAreSeenByAnotherAtOnce()
{
    SettingsStore writer;
    // Made before the value is written, so it cannot simply have loaded it at construction.
    // QSettings objects in one process share their data for the same file, which is why no sync()
    // is needed.
    SettingsStore reader;
    writer.addSetting(QStringLiteral("ramPreviewWidth"), 0.5);
    QCOMPARE(reader.getSettingOrDefault(QStringLiteral("ramPreviewWidth")), QVariant(0.5));
    // This key was never written, so the store's own default answers.
    QCOMPARE(reader.getSettingOrDefault(QStringLiteral("ramPreviewHeight")), QVariant(0.8));
    QCOMPARE(reader.getSettingOrDefault(lastProjDirPathKey), QVariant(QDir::homePath() + QLatin1Char('/')));
}

void tst_Settings::groupSettingStoresUnderTheCleanedNames()
{
    SettingsStore store;
    // Cleaning removes '#' and the brackets and trims the ends, so "  my #film (v2)  " becomes "my
    // film v2" and "book#marks" becomes "bookmarks".
    store.setGroupSetting(QStringLiteral("book#marks"), QStringLiteral("  my #film (v2)  "), 7);
    QCOMPARE(store.getGroupSetting(QStringLiteral("bookmarks")), (QVariantMap { { QStringLiteral("my film v2"), 7 } }));
    // Reading does not find the group under the uncleaned name, so callers have to ask with the
    // cleaned one.
    QVERIFY(store.getGroupSetting(QStringLiteral("book#marks")).isEmpty());
}

void tst_Settings::otherGroupsComeBackWholeAndClearGroupSettingEmptiesOnlyThatGroup()
{
    SettingsStore store;
    store.setGroupSetting(BookmarksGroupKey, QStringLiteral("a"), QStringLiteral("/nowhere/a"));
    // A map as value has to survive as a map next to a plain string in the same group.
    store.setGroupSetting(BookmarksGroupKey, QStringLiteral("b"), QVariantMap { { QStringLiteral("x"), 1 } });
    store.addSetting(QStringLiteral("soundsOn"), true);

    const QVariantMap bookmarks = store.getGroupSetting(BookmarksGroupKey);
    QCOMPARE(bookmarks.value(QStringLiteral("a")), QVariant(QStringLiteral("/nowhere/a")));
    QCOMPARE(bookmarks.value(QStringLiteral("b")), QVariant(QVariantMap { { QStringLiteral("x"), 1 } }));

    store.clearGroupSetting(BookmarksGroupKey);
    QVERIFY(store.getGroupSetting(BookmarksGroupKey).isEmpty());
    // A key outside the group must still be there after the group has been cleared.
    QCOMPARE(store.getSetting(QStringLiteral("soundsOn"), false), QVariant(true));
}

void tst_Settings::recentProjectsKeepOnlyEntriesWhoseProjectFileIsStillThere()
{
    const QString kept = writeFile(QStringLiteral("kept.zvpx"));
    const QString gone = writeFile(QStringLiteral("gone.zvpx"));
    SettingsStore store;
    store.setGroupSetting(LastProjectsKey, QStringLiteral("kept"), recentEntry("kept", kept, QString()));
    store.setGroupSetting(LastProjectsKey, QStringLiteral("gone"), recentEntry("gone", gone, QString()));
    // Removed only after its entry was stored, as when a project is deleted between two sessions.
    QVERIFY(QFile::remove(gone));

    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"%1 is not a file or not readable\"").arg(gone)));
    // This read does the tidying: it returns only the kept entry and drops the other one from the
    // settings as well.
    QCOMPARE(store.getGroupSetting(LastProjectsKey).keys(), QStringList { QStringLiteral("kept") });

    // The entry of the missing project is gone from the store itself.
    SettingsStore other;
    // Looks at the raw settings, since another getGroupSetting() would filter again and could hide
    // a leftover entry.
    QCOMPARE(other.settings().value(LastProjectsKey + QStringLiteral("/kept")).toMap().value("path"), QVariant(kept));
    QVERIFY(!other.settings().contains(LastProjectsKey + QStringLiteral("/gone")));
}

void tst_Settings::recentProjectsReportAMissingThumbnailAsEmptyAndKeepAPresentOne()
{
    const QString project = writeFile(QStringLiteral("film.zvpx"));
    const QString thumb = writeFile(QStringLiteral("thumb.jpg"));
    // Written and removed again, so the path is well formed but certainly has no file.
    const QString deletedThumb = writeFile(QStringLiteral("deleted.jpg"));
    QVERIFY(QFile::remove(deletedThumb));
    // A folder exists but is no file, so it must not pass as a thumbnail.
    const QString folderThumb = m_files.path();

    SettingsStore store;
    // Thumbnails may be stored with the prefix or as a plain path. Both are recognized as present
    // and come back in the form they were stored in.
    store.setGroupSetting(LastProjectsKey, QStringLiteral("url"), recentEntry("url", project, prfx + thumb));
    store.setGroupSetting(LastProjectsKey, QStringLiteral("path"), recentEntry("path", project, thumb));
    store.setGroupSetting(LastProjectsKey, QStringLiteral("deleted"), recentEntry("deleted", project, deletedThumb));
    store.setGroupSetting(LastProjectsKey, QStringLiteral("folder"), recentEntry("folder", project, folderThumb));

    const QVariantMap entries = store.getGroupSetting(LastProjectsKey);
    auto thumbOf = [&](const char *key) { return entries.value(QLatin1String(key)).toMap().value("tmb").toString(); };
    // A missing thumbnail empties only its own field; the project is still listed, so all four
    // entries return.
    QCOMPARE(entries.size(), 4);
    QCOMPARE(thumbOf("url"), prfx + thumb);
    QCOMPARE(thumbOf("path"), thumb);
    QCOMPARE(thumbOf("deleted"), QString());
    QCOMPARE(thumbOf("folder"), QString());
    QCOMPARE(entries.value("url").toMap().value("framesize"), QVariant(QStringLiteral("1920 x 1080")));
}

void tst_Settings::recentProjectsSkipEntriesWithoutNameOrPathOrWithABadPath()
{
    const QString project = writeFile(QStringLiteral("ok.zvpx"));
    SettingsStore store;
    // Each entry starts from a valid one and breaks a single thing, so that each is rejected for
    // its own reason.
    QVariantMap withoutName = recentEntry("x", project, QString());
    withoutName.remove(QStringLiteral("name"));
    QVariantMap numericPath = recentEntry("n", project, QString());
    // A number could be converted to text, but the path has to be a string from the start.
    numericPath.insert(QStringLiteral("path"), 42);
    store.setGroupSetting(LastProjectsKey, QStringLiteral("noname"), withoutName);
    store.setGroupSetting(LastProjectsKey, QStringLiteral("numeric"), numericPath);
    store.setGroupSetting(LastProjectsKey, QStringLiteral("empty"), recentEntry("e", QString(), QString()));
    // This path exists and can be read, yet it is a folder and not a project file.
    store.setGroupSetting(LastProjectsKey, QStringLiteral("folder"), recentEntry("f", m_files.path(), QString()));
    store.setGroupSetting(LastProjectsKey, QStringLiteral("blank"), QVariantMap());
    store.setGroupSetting(LastProjectsKey, QStringLiteral("ok"), recentEntry("ok", project, QString()));

    QTest::ignoreMessage(QtDebugMsg, "getGroupSetting: begin wrong object:");
    QTest::ignoreMessage(QtDebugMsg, "getGroupSetting: end wrong object:");
    QTest::ignoreMessage(QtDebugMsg, "getGroupSetting: object.path is not a string");
    QTest::ignoreMessage(QtDebugMsg, "getGroupSetting: empty path");
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("\"%1 is not a file or not readable\"").arg(m_files.path())));
    // An entry without a name is dumped field by field. Nine fields less the name leave eight
    // lines, and the pattern matches any of them.
    for (qsizetype field = 0; field < withoutName.size(); ++field)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\"\\w+\" QVariant")));
    QCOMPARE(store.getGroupSetting(LastProjectsKey).keys(), QStringList { QStringLiteral("ok") });
    // Only a path that is not a file is forgotten; the malformed entries stay as they were.
    QVERIFY(store.settings().contains(LastProjectsKey + QStringLiteral("/numeric")));
    // The folder entry takes the same way as a deleted project and is removed from the store.
    QVERIFY(!store.settings().contains(LastProjectsKey + QStringLiteral("/folder")));
}

void tst_Settings::clearSettingsForgetsPreferencesWindowPositionsAndRecentProjects()
{
    const QString project = writeFile(QStringLiteral("clear.zvpx"));
    SettingsStore store;
    store.addSetting(QStringLiteral("showToolTips"), false);
    // A slash in a key puts it into a group of its own, so clearing has to reach groups as well as
    // top-level keys.
    store.addSetting(QStringLiteral("mainwindow/geometry"), QRect(10, 20, 800, 600));
    store.addSetting(QStringLiteral("PreviewWindow/maximize"), true);
    store.setGroupSetting(LastProjectsKey, QStringLiteral("clear"), recentEntry("clear", project, QString()));
    // Shows that the entry was there before, so that the empty group below is the work of
    // clearSettings().
    QCOMPARE(store.getGroupSetting(LastProjectsKey).size(), 1);

    store.clearSettings();

    SettingsStore reopened;
    QVERIFY(reopened.settings().allKeys().isEmpty());
    // The stored value was false, so true can only come from the default.
    QCOMPARE(reopened.getSettingOrDefault(QStringLiteral("showToolTips")), QVariant(true));
    QVERIFY(reopened.getGroupSetting(LastProjectsKey).isEmpty());
}

void tst_Settings::clearSettingRemovesOneKey()
{
    SettingsStore store;
    store.addSetting(QStringLiteral("camera"), QStringLiteral("EOS"));
    store.addSetting(QStringLiteral("lastpdfdir"), QStringLiteral("/tmp"));
    QTest::ignoreMessage(QtDebugMsg, "\"Clear setting camera\"");
    store.clearSetting(QStringLiteral("camera"));
    // The full list of keys is compared, so both a leftover camera key and a lost neighbour would
    // show.
    QCOMPARE(store.settings().allKeys(), QStringList { QStringLiteral("lastpdfdir") });
}

void tst_Settings::localeNameAcceptsOnlyTheSupportedLocales()
{
    SettingsStore store;
    // Counts the signals, which tell a refused locale from an accepted one.
    QSignalSpy changed(&store, &SettingsStore::localeNameChanged);
    const QString before = store.localeName();

    QTest::ignoreMessage(QtDebugMsg, "\"setLocaleName: Wrong locale 'de_DE'\"");
    store.setLocaleName(QStringLiteral("de_DE"));
    QCOMPARE(store.localeName(), before);
    QCOMPARE(changed.count(), 0);
    // A refused locale leaves no trace: the name stays, no signal is sent and nothing is written.
    QVERIFY(!store.settings().contains(LanguageLocaleKey));

    store.setLocaleName(QStringLiteral("en_US"));
    // The second call sets the same locale again and still signals, so the count is 2: the signal
    // follows each accepted call, not each change.
    store.setLocaleName(QStringLiteral("en_US"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(store.getSetting(LanguageLocaleKey, QString()), QVariant(QStringLiteral("en_US")));
    // A new store has to take the locale from the settings, as it would at the next start.
    QCOMPARE(SettingsStore().localeName(), QStringLiteral("en_US"));
}

QTEST_MAIN(tst_Settings)
#include "tst_settings.moc"
