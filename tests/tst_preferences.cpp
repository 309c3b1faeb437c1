// The preferences dialog of the main window's own scene: what it writes is
// read back by the next start, and closing it leaves a saved project saved.
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "interface/contextvalues.h"
#include "shell/mainwindow.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QProcess>
#include <QQuickItem>
#include <QTest>

namespace {

// Set in a child run of this program: the system locale it runs under, and
// what "Auto" must leave stored, running and chosen at the next start.
const char *const childLocaleVariable = "ZV_PREFS_AUTO_LANGUAGE";

} // namespace

namespace {
// The scene's pages and the settings' effects: ample on a loaded two-core machine.
constexpr int waitMs = 30000;
} // namespace

class tst_Preferences : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyPreferenceSetInTheDialogReadsBackAfterARestart();
    void savingAndClosingLeavesTheSavedProjectUnchanged_data();
    void savingAndClosingLeavesTheSavedProjectUnchanged();
    void autoLanguageHandsTheChoiceToTheSystemLocale_data();
    void autoLanguageHandsTheChoiceToTheSystemLocale();
    void autoLanguageUnderTheSystemLocaleOfAChildRun();

private:
    void restart();
    void openPreferences();
    static QQuickItem *find(QQuickItem *parent, const QString &name);
    void click(const QString &name);
    void typeInto(const QString &name, const QString &text);
};

void tst_Preferences::initTestCase()
{
    prepareProcess();
}

void tst_Preferences::cleanup()
{
    if (m_window)
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    closeWindow();
}

// Quits and starts again on the same settings.
void tst_Preferences::restart()
{
    closeWindow();
    openWindow(false);
}

void tst_Preferences::openPreferences()
{
    // The scene takes the window's size a moment after the window has it: the
    // dialog is centred on the scene.
    QTRY_COMPARE_WITH_TIMEOUT(m_root->size(), QSizeF(m_window->size()), waitMs);
    evaluate(QStringLiteral("appWindow.propertiesBox()"));
    QTRY_VERIFY_WITH_TIMEOUT(find(m_root, QStringLiteral("saveAndCloseButton")), waitMs);
    QQuickItem *button = find(m_root, QStringLiteral("saveAndCloseButton"));
    QTRY_VERIFY_WITH_TIMEOUT(button->hasActiveFocus(), waitMs);
    // The host centres the page once it knows the page's size.
    const auto placed = [&] {
        const QRectF rect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        return QRectF(QPointF(), m_root->size()).contains(rect);
    };
    QTRY_VERIFY_WITH_TIMEOUT(placed(), waitMs);
    QVERIFY(restingCentre(button, waitMs) != QPoint(-1, -1));
}

// Repeated items are visual children only.
QQuickItem *tst_Preferences::find(QQuickItem *parent, const QString &name)
{
    for (QQuickItem *child : parent->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = find(child, name))
            return found;
    }
    return nullptr;
}

void tst_Preferences::click(const QString &name)
{
    QQuickItem *target = find(m_root, name);
    QVERIFY2(target, qPrintable(name));
    QTRY_VERIFY2_WITH_TIMEOUT(target->isVisible() && target->width() > 0, qPrintable(name), waitMs);
    // Placed by its column's next polish when it has just appeared.
    const QPoint at = restingCentre(target, waitMs);
    QVERIFY2(at != QPoint(-1, -1), qPrintable(name + " does not come to rest inside the window"));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
}

void tst_Preferences::typeInto(const QString &name, const QString &text)
{
    click(name);
    QQuickItem *input = find(m_root, name);
    QTRY_VERIFY2_WITH_TIMEOUT(input->property("hasFocus").toBool(), qPrintable(name), waitMs);
    QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : text)
        QTest::keyClick(m_window.get(), ch.toLatin1());
    QTest::keyClick(m_window.get(), Qt::Key_Return);
}

void tst_Preferences::everyPreferenceSetInTheDialogReadsBackAfterARestart()
{
    openWindow();
    WebcamGlobal *global = m_window->webcamGlobal();
    // Every switch away from its default, so that only the store can bring it back.
    QVERIFY(global->jumpToLastFrame());
    QVERIFY(!global->soundsOn());
    QVERIFY(global->showToolTips());
    QVERIFY(m_window->performAutosave());
    m_window->setCurrentCapturingDevice(Nl::CapturingDeviceCanonEOS);
    openPreferences();

    click("jumpToLastFrameCheck");
    click("soundsCheck");
    click("beepCheck");
    click("autosaveCheck");
    typeInto("autosaveDelayInput", "10");
    click("inactivityCheck");
    typeInto("inactivityInput", "30");
    click("fontSize_4");
    click("languageRussian");
    click("toolTipsCheck");
    QVERIFY(!global->showToolTips());
    QCOMPARE(global->fontSize(), 4);
    // The device kind closes the dialog: last.
    click("deviceVideoCaptureButton");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->qmlDialogUrl(), QString(), waitMs);

    restart();
    global = m_window->webcamGlobal();
    QVERIFY(!global->jumpToLastFrame());
    QVERIFY(global->soundsOn());
    QVERIFY(global->beepWhenCaptured());
    QVERIFY(!m_window->performAutosave());
    QCOMPARE(m_window->autosaveDelay(), 10);
    QVERIFY(global->inactivityWatchOn());
    QCOMPARE(global->inactivityMaximum(), 30);
    QVERIFY(!global->showToolTips());
    QCOMPARE(m_window->localeName(), QStringLiteral("ru_RU"));
    // The size step takes effect now, in the scene's sizes, in a window that
    // holds it.
    QCOMPARE(global->fontSize(), 4);
    m_window->resize(1920, 1080);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("DefFontSizeNormal")),
        ContextValues::values(4, 100).value(QStringLiteral("DefFontSizeNormal")), waitMs);
    QCOMPARE(SettingsStore().getSetting(currentCapturingDeviceKey, -1).toInt(), int(Nl::CapturingDeviceHDMITethering));
}

void tst_Preferences::savingAndClosingLeavesTheSavedProjectUnchanged_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("the Save and Close button") << false;
    QTest::newRow("Enter") << true;
}

// The save that closes the dialog must not be undone by the request to the
// text fields that follows it: quitting would ask to save again.
void tst_Preferences::savingAndClosingLeavesTheSavedProjectUnchanged()
{
    QFETCH(bool, byKey);
    openWindow();
    WebcamGlobal *global = m_window->webcamGlobal();
    m_nextFile = m_dir.filePath(QStringLiteral("prefs%1.zvpx").arg(byKey));
    menu("Create New Project");
    QVERIFY(m_window->projectLoaded());
    global->setCropAreaW(global->cropAreaW() + 2);
    QVERIFY(global->projectChanged());

    openPreferences();
    if (byKey)
        QTest::keyClick(m_window.get(), Qt::Key_Return);
    else
        click("saveAndCloseButton");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->qmlDialogUrl(), QString(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QVERIFY(!global->projectChanged());
    QVERIFY(m_window->allowQuietExit());
}

void tst_Preferences::autoLanguageHandsTheChoiceToTheSystemLocale_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("nextStart");
    QTest::newRow("a German system: the key goes, English stays until the program ends") << "de_DE"
                                                                                         << ""
                                                                                         << "en_US"
                                                                                         << "de_DE";
    QTest::newRow("an English system: en_US is stored again") << "en_US"
                                                              << "en_US"
                                                              << "en_US"
                                                              << "en_US";
}

// The system locale is read once per process: each case runs in a child run
// of this program under its own.
void tst_Preferences::autoLanguageHandsTheChoiceToTheSystemLocale()
{
    QFETCH(QString, system);
    QFETCH(QString, stored);
    QFETCH(QString, running);
    QFETCH(QString, nextStart);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), system + QStringLiteral(".UTF-8"));
    environment.insert(
        QString::fromLatin1(childLocaleVariable), QStringList { system, stored, running, nextStart }.join('|'));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("autoLanguageUnderTheSystemLocaleOfAChildRun") });
    QVERIFY(child.waitForFinished(240000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(
        output.contains("PASS   : tst_Preferences::autoLanguageUnderTheSystemLocaleOfAChildRun()"), output.constData());
}

void tst_Preferences::autoLanguageUnderTheSystemLocaleOfAChildRun()
{
    const QStringList expected = qEnvironmentVariable(childLocaleVariable).split('|');
    if (expected.size() != 4)
        QSKIP("runs only as the child of autoLanguageHandsTheChoiceToTheSystemLocale");
    QCOMPARE(SettingsStore::systemLocale(), expected.at(0));
    openWindow();
    m_window->setLocaleName(QStringLiteral("en_US"));
    openPreferences();
    click("languageAuto");
    QVERIFY(find(m_root, QStringLiteral("languageNote"))->property("blinking").toBool());
    QCOMPARE(SettingsStore().getSetting(LanguageLocaleKey, QString()).toString(), expected.at(1));
    QCOMPARE(m_window->localeName(), expected.at(2));
    restart();
    QCOMPARE(m_window->localeName(), expected.at(3));
}

QTEST_MAIN(tst_Preferences)

#include "tst_preferences.moc"
