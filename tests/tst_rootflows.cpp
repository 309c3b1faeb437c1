// The project flows of the main window's own scene, driven as a user drives
// them: through the main menu and the save question, with the file choosers
// answered by the test.
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Every test function gets a new MainWindow from init(), while the project files in m_dir stay on
// disk until the whole test object goes. The functions therefore use project names of their own,
// and only the rows of saveQuestionAnswered() reuse theirs. Waits of up to 30 seconds stand
// wherever a result may arrive through the event loop; a plain QCOMPARE means the result must be
// there when the call returns.
class tst_RootFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newFromTheMenuCreatesTheFoldersAndNamesTheWindow();
    void openFromTheMenuShowsTheProjectAndReportsIt();
    void saveAndSaveAsFromTheMenuWriteTheProject();
    void recentProjectsKeepTheOpenedProject();
    void quitWithChangesAsksFirst();

    void saveQuestionAnswered_data();
    void saveQuestionAnswered();
    void leavingTheQuestionWithoutAnswerClearsThePendingStep();
    void aFailedSaveClearsThePendingStep();
    void automaticSavesWaitWhileTheQuestionIsOpen();
    void automaticSavesWaitForAConvertedProjectsNewName();
    void progressDialogNeitherReplacesNorClosesAnotherDialog();

private:
    // Runs QML script in the scene and hands back its value; the other helpers and several checks
    // go through it.
    QVariant evaluate(const QString &expression);
    void menu(const QString &entry);
    void makeProject(const QString &name);
    void change();
    bool closing();

    // Holds the project files and their content folders for all test functions.
    QTemporaryDir m_dir;
    // Takes the settings file, so that the user's own settings are neither read nor cleared.
    QTemporaryDir m_config;
    std::unique_ptr<MainWindow> m_window;
    // Belongs to the window, so it is valid only as long as m_window is.
    QQuickItem *m_root = nullptr;
    // The file the next chooser returns. It is used up by one call, and an empty string stands for
    // a cancelled chooser.
    QString m_nextFile;
    // Counts open and save choosers together, for tests that must prove that none appeared.
    int m_chooserCalls = 0;
};

void tst_RootFlows::initTestCase()
{
    // Has to come before the first SettingsStore in init(), because QSettings takes its folder
    // from this variable.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    // The device-list module sits in the build folder, above the tests.
    if (qEnvironmentVariableIsEmpty("QML_IMPORT_PATH"))
        qputenv("QML_IMPORT_PATH", QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
    // The scene is loaded by the MainWindow constructor in init(), so its QML types have to be
    // registered by then.
    Startup::registerQmlTypes();
    createSharedNotifyers();
}

void tst_RootFlows::init()
{
    // Clears what the previous function stored, such as recent projects, before the new window can
    // read it.
    SettingsStore().clearSettings();
    m_window = std::make_unique<MainWindow>(nullptr, QStringList { "ZorvaneDravik" });
    m_root = m_window->rootObject();
    QVERIFY2(m_root, "the scene did not load");
    m_window->resize(1280, 800);
    MainWindow::ProjectDialogs dialogs;
    // std::exchange hands out the file and leaves an empty name behind. A test that sets
    // m_nextFile once and opens two choosers thus gets the file from the first and a cancel from
    // the second.
    const auto answer = [this] {
        ++m_chooserCalls;
        return std::exchange(m_nextFile, {});
    };
    dialogs.openFile = [answer](int, const QString &, const QString &) { return answer(); };
    dialogs.saveFile = [answer](const QString &, const QString &, const QString &) { return answer(); };
    // Error messages are swallowed, so that no box waits for a click during the run.
    dialogs.critical = [](const QString &, const QString &) {};
    // Has to happen before the first menu entry runs, or a real file chooser could open. The
    // functions capture this object, which outlives the window because cleanup() destroys the
    // window first.
    m_window->setProjectDialogs(dialogs);
    m_chooserCalls = 0;
}

void tst_RootFlows::cleanup()
{
    // The window must not be destroyed while a thread operation is still running. The check for
    // null covers an init() that ended before the window was made.
    if (m_window)
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    m_root = nullptr;
    m_window.reset();
}

QVariant tst_RootFlows::evaluate(const QString &expression)
{
    // The root object's own context makes ids of the scene such as mainMenu, dialog and
    // messagesModel visible to the expression.
    QQmlExpression run(QQmlEngine::contextForObject(m_root), m_root, expression);
    const QVariant value = run.evaluate();
    // An error is only printed and the value stays invalid, which callers then read as 0, false or
    // an empty string.
    if (run.hasError())
        qWarning() << run.error().toString();
    return value;
}

// Runs a main-menu entry the way a click on it does.
void tst_RootFlows::menu(const QString &entry)
{
    // Entries are found by their visible text, so a renamed entry has to be renamed here too.
    // findIndex gives -1 when no entry matches.
    const QString find = QStringLiteral("mainMenu.contents.findIndex(e => e.text === \"%1\")").arg(entry);
    const int index = evaluate(find).toInt();
    // A failing QVERIFY2 leaves this helper only. The function is marked as failed, but the
    // calling test goes on with its next line.
    QVERIFY2(index >= 0, qPrintable(entry));
    evaluate(QStringLiteral("mainMenu.run(%1)").arg(index));
}

void tst_RootFlows::makeProject(const QString &name)
{
    // The answer must be in place before the menu runs, because the chooser is called during the
    // entry. Call this only without unsaved changes; otherwise the save question comes first and
    // no project is made at once.
    m_nextFile = m_dir.filePath(name + ".zvpx");
    menu("Create New Project");
    QVERIFY(m_window->projectLoaded());
}

void tst_RootFlows::change()
{
    // Adding to the current width gives a value that differs from it whatever the default is, so
    // the setter sees a real change.
    m_window->webcamGlobal()->setCropAreaW(m_window->webcamGlobal()->cropAreaW() + 2);
    QVERIFY(m_window->webcamGlobal()->projectChanged());
}

// Once the close procedure has run, a further request closes without asking.
bool tst_RootFlows::closing()
{
    // A confirmClose signal means that the window still asks; none means that it closes. The spy
    // has to exist before quit() is called.
    QSignalSpy asked(m_window.get(), &MainWindow::confirmClose);
    // Without unsaved changes a quit would have nothing to ask about, and the answer would say
    // nothing about the close procedure. The project stays marked as changed afterwards, so checks
    // of that flag belong before a call of closing().
    m_window->webcamGlobal()->setProjectChanged(true);
    m_window->projectChanged();
    m_window->quit(false);
    const bool closed = asked.isEmpty();
    // Takes away the question this request may have opened, so that it cannot disturb the steps
    // that follow.
    m_window->setQmlDialogUrl(QString());
    return closed;
}

void tst_RootFlows::newFromTheMenuCreatesTheFoldersAndNamesTheWindow()
{
    makeProject("first");
    // The content folder is named after the project file: first.zvpx gets first_files, with cap
    // and ref inside it.
    const QString content = m_dir.filePath("first_files");
    QVERIFY(QFileInfo(m_dir.filePath("first.zvpx")).isFile());
    QVERIFY(QFileInfo(content + "/cap").isDir());
    QVERIFY(QFileInfo(content + "/ref").isDir());
    // The path ends with a slash, so file names can be appended to it directly.
    QCOMPARE(m_window->capFullDirPath(), QDir(content + "/cap").absolutePath() + "/");
    QVERIFY2(m_window->title().contains("[ first ]"), qPrintable(m_window->title()));
    // A capture press takes one frame until the user chooses more.
    QCOMPARE(m_window->framesModel()->shootMultipleFrames(), 0);
}

void tst_RootFlows::openFromTheMenuShowsTheProjectAndReportsIt()
{
    makeProject("second");
    // Closing first makes sure that the title and the loaded state seen below come from the
    // opening and not from the creation.
    m_window->closeProject();
    QVERIFY(!m_window->title().contains("second"));

    m_nextFile = m_dir.filePath("second.zvpx");
    menu("Open Project");
    // Opening finishes later than the menu call, unlike creating, so the loaded state is waited
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), 30000);
    QVERIFY2(m_window->title().contains("[ second ]"), qPrintable(m_window->title()));
    QCOMPARE(evaluate("messagesModel.get(0).comment").toString(), QStringLiteral("File: Project loaded"));

    // The file name was used up by the opening above, so this chooser counts as cancelled. It must
    // add no message: the count stays at 1.
    menu("Open Project");
    QCOMPARE(evaluate("messagesModel.count").toInt(), 1);
    m_nextFile = m_dir.filePath("missing.zvpx");
    menu("Open Project");
    // Row 0 holds the latest message, here the one for the missing file instead of the one for the
    // loaded project.
    QCOMPARE(evaluate("messagesModel.get(0).comment").toString(), QStringLiteral("File: Project file not found"));
}

void tst_RootFlows::saveAndSaveAsFromTheMenuWriteTheProject()
{
    makeProject("third");
    change();
    // The asterisk at the end of the title marks unsaved changes.
    QVERIFY(m_window->title().endsWith('*'));
    // The project already has a file, so the save needs no chooser answer and is complete when the
    // menu call returns.
    menu("Save Project");
    QVERIFY(!m_window->webcamGlobal()->projectChanged());
    QVERIFY(!m_window->title().endsWith('*'));

    m_nextFile = m_dir.filePath("fourth.zvpx");
    menu("Save Project As");
    // The thread operation has to end and the project has to be loaded under its new name before
    // name and title can be compared.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), 30000);
    QVERIFY(QFileInfo(m_dir.filePath("fourth.zvpx")).isFile());
    QCOMPARE(m_window->projName(), QStringLiteral("fourth"));
    QVERIFY2(m_window->title().contains("[ fourth ]"), qPrintable(m_window->title()));
}

void tst_RootFlows::recentProjectsKeepTheOpenedProject()
{
    makeProject("fifth");
    // Entries are keyed by the project name, without folder or suffix.
    const QVariantMap recent = m_window->getGroupSetting(LastProjectsKey);
    QVERIFY2(recent.contains("fifth"), qPrintable(recent.keys().join(',')));
    const QVariantMap record = recent.value("fifth").toMap();
    QCOMPARE(record.value("path").toString(), m_window->projPath());
    QCOMPARE(record.value("framesize").toString(),
        QStringLiteral("%1 x %2")
            .arg(m_window->webcamGlobal()->cropAreaW())
            .arg(m_window->webcamGlobal()->cropAreaH()));
    // The sort key is the time written as yyyyMMddhhmmss, 4 + 5 x 2 = 14 digits, so comparing the
    // numbers orders the projects by time.
    QCOMPARE(QString::number(record.value("sortkey").toLongLong()).size(), 14);
    // A plain map, which the settings file can hold for the next start.
    const QVariant stored = m_window->settingsStore()->settings().value(LastProjectsKey + "/fifth");
    // The type itself is compared, because a toMap() as used above could also succeed on a value
    // of another type.
    QCOMPARE(stored.metaType(), QMetaType::fromType<QVariantMap>());

    // Checked on its own, since menu() looks for the text only and pays no attention to whether
    // the entry is enabled.
    QVERIFY(evaluate(QStringLiteral("mainMenu.contents.find(e => e.text === \"Recent Projects\").enabled")).toBool());
    menu("Recent Projects");
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("LastProjects.qml"));
}

void tst_RootFlows::quitWithChangesAsksFirst()
{
    makeProject("sixth");
    change();
    menu("Quit");
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("SaveConfirmDialog.qml"));
    // The step is remembered while the question is open, and the project stays loaded until it is
    // answered.
    QCOMPARE(m_window->webcamGlobal()->afterConfirmAction(), int(Nl::QuitAfterConfirm));
    QVERIFY(m_window->projectLoaded());
}

// The save question's three answers, for each step it stands in front of.
// "save": the project is saved, then the step runs; "discard": the step runs
// without saving; "cancel": the project stays open and nothing runs later.
void tst_RootFlows::saveQuestionAnswered_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("answer");
    // Three steps with three answers each give nine rows, and each row makes its projects anew.
    for (const int step :
        { int(Nl::QuitAfterConfirm), int(Nl::OpenProjectAfterConfirm), int(Nl::CreateProjectAfterConfirm) }) {
        for (const char *answer : { "save", "discard", "cancel" }) {
            const QString name = QStringLiteral("step %1, %2").arg(step).arg(QLatin1String(answer));
            QTest::newRow(qPrintable(name)) << step << QString::fromLatin1(answer);
        }
    }
}

void tst_RootFlows::saveQuestionAnswered()
{
    QFETCH(int, step);
    QFETCH(QString, answer);
    // Leaves other.zvpx on disk as the project to open later; it is closed again so that work is
    // the one with unsaved changes.
    makeProject("other");
    m_window->closeProject();
    makeProject("work");
    change();
    // Reads the file as it is on disk, or gives an empty array if it cannot be opened.
    const auto workFile = [this] {
        QFile file(m_dir.filePath("work.zvpx"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken after change() and before the question, so these are the bytes without the change.
    const QByteArray unsaved = workFile();

    switch (step) {
    case Nl::QuitAfterConfirm:
        menu("Quit");
        break;
    case Nl::OpenProjectAfterConfirm:
        // Calls the scene's own function with a path, so this step needs no chooser.
        evaluate(QStringLiteral("openProject(\"%1\")").arg(m_dir.filePath("other.zvpx")));
        break;
    default:
        menu("Create New Project");
        break;
    }
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("SaveConfirmDialog.qml"));
    QCOMPARE(m_window->webcamGlobal()->afterConfirmAction(), step);

    WebcamGlobal *global = m_window->webcamGlobal();
    // Set only now, because the chooser of the create step opens after the question has been
    // answered. The other steps leave the name unused.
    m_nextFile = m_dir.filePath("made.zvpx");
    const QString button = answer == "save" ? "saveButton" : answer == "discard" ? "discardButton" : "cancelButton";
    // The page of the dialog can appear later than its URL, and its buttons cannot be reached
    // before that.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate("dialog.page !== null").toBool(), 30000);
    evaluate(QStringLiteral("dialog.page.%1.buttonClick()").arg(button));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    // Gives a step that was queued behind the answer the chance to run before the results are
    // checked.
    QCoreApplication::processEvents();
    QCOMPARE(global->afterConfirmAction(), int(Nl::NoAfterConfirmAction));

    // One line checks all three answers: with "save" both sides are true, with "discard" and
    // "cancel" the file must still equal the old bytes, so both are false.
    QCOMPARE(workFile() != unsaved, answer == "save");

    if (answer == "cancel") {
        QCOMPARE(m_window->projName(), QStringLiteral("work"));
        QVERIFY(m_window->projectLoaded());
        QVERIFY(global->projectChanged());
        // A later quit must ask again, which shows that the cancelled step did not run in the
        // meantime. This comes last because closing() changes the project state.
        QVERIFY(!closing());
        return;
    }
    switch (step) {
    case Nl::QuitAfterConfirm:
        // closing() marks the project as changed once more, and still no question may come, since
        // the quit has already gone through.
        QVERIFY(closing());
        break;
    case Nl::OpenProjectAfterConfirm:
        QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), 30000);
        QCOMPARE(m_window->projName(), QStringLiteral("other"));
        break;
    default:
        QCOMPARE(m_window->projName(), QStringLiteral("made"));
        QVERIFY(QFileInfo(m_dir.filePath("made.zvpx")).isFile());
        break;
    }
}

// Escape, the close button or another page can take the question away; the
// step it stood for must not run at the next save that follows a capture or
// the autosave timer.
void tst_RootFlows::leavingTheQuestionWithoutAnswerClearsThePendingStep()
{
    makeProject("seventh");
    change();
    menu("Quit");
    QCOMPARE(m_window->webcamGlobal()->afterConfirmAction(), int(Nl::QuitAfterConfirm));

    // What Escape does while a dialog is open.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate("dialog.page !== null").toBool(), 30000);
    m_window->webcamGlobal()->globalDismiss();
    m_window->webcamGlobal()->dialogClosing();
    QCOMPARE(m_window->qmlDialogUrl(), QString());
    QCOMPARE(m_window->webcamGlobal()->afterConfirmAction(), int(Nl::NoAfterConfirmAction));

    // With nothing pending, the autosave really writes the project but must not start the
    // forgotten quit.
    m_window->webcamGlobal()->autosave();
    QVERIFY(!m_window->webcamGlobal()->projectChanged());
    QVERIFY(!closing());

    // Second way out of the question: another page takes its place. The pending step is cleared a
    // little later here, hence the wait.
    change();
    menu("Quit");
    QTRY_VERIFY_WITH_TIMEOUT(evaluate("dialog.page !== null").toBool(), 30000);
    m_window->setQmlDialogUrl(QStringLiteral("About.qml"));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->webcamGlobal()->afterConfirmAction(), int(Nl::NoAfterConfirmAction), 30000);
}

void tst_RootFlows::aFailedSaveClearsThePendingStep()
{
    makeProject("eighth");
    change();
    // A converted older project is saved under a new name only: the save
    // asks for a file, and the user cancels that.
    m_window->setLegacyProject(true);
    menu("Quit");
    QCOMPARE(m_window->webcamGlobal()->afterConfirmAction(), int(Nl::QuitAfterConfirm));
    // An empty name makes the save chooser count as cancelled, so the save below fails.
    m_nextFile.clear();
    m_window->webcamGlobal()->saveProject();
    QCOMPARE(m_window->webcamGlobal()->afterConfirmAction(), int(Nl::NoAfterConfirmAction));

    // An automatic save skips a converted project, so the flag has to go before autosave() can
    // show that a successful save no longer triggers the quit.
    m_window->setLegacyProject(false);
    m_window->webcamGlobal()->autosave();
    QVERIFY(!m_window->webcamGlobal()->projectChanged());
    QVERIFY(!closing());
}

// A save that nobody asked for would run the quit behind the question while
// the user is still deciding.
void tst_RootFlows::automaticSavesWaitWhileTheQuestionIsOpen()
{
    makeProject("question");
    change();
    menu("Quit");
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("SaveConfirmDialog.qml"));
    // The autosave must do nothing at all here: the change stays unsaved, the quit stays pending
    // and the question stays open.
    m_window->webcamGlobal()->autosave();
    QVERIFY(m_window->webcamGlobal()->projectChanged());
    QCOMPARE(m_window->webcamGlobal()->afterConfirmAction(), int(Nl::QuitAfterConfirm));
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("SaveConfirmDialog.qml"));
}

void tst_RootFlows::automaticSavesWaitForAConvertedProjectsNewName()
{
    makeProject("ninth");
    change();
    m_window->setLegacyProject(true);
    const QByteArray before = [this] {
        QFile file(m_dir.filePath("ninth.zvpx"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // makeProject() has already used the chooser once, so counting starts again from zero.
    m_chooserCalls = 0;
    // Both calls must pass without a chooser, without a dialog and without clearing the changed
    // state.
    m_window->webcamGlobal()->autosave();
    m_window->webcamGlobal()->autosave();
    QCOMPARE(m_chooserCalls, 0);
    QCOMPARE(m_window->qmlDialogUrl(), QString());
    QVERIFY(m_window->webcamGlobal()->projectChanged());

    // Saved once under a name of its own, the project saves automatically again.
    m_nextFile = m_dir.filePath("tenth.zvpx");
    // For a converted project the plain save asks for a file too, and gets tenth.zvpx. The save
    // then drops the converted state.
    menu("Save Project");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), 30000);
    QVERIFY(!m_window->legacyProject());
    change();
    m_window->webcamGlobal()->autosave();
    QVERIFY(!m_window->webcamGlobal()->projectChanged());
    QVERIFY(before.size() > 0);
}

void tst_RootFlows::progressDialogNeitherReplacesNorClosesAnotherDialog()
{
    // A total above zero opens the progress dialog and zero closes it, as long as no other dialog
    // is shown.
    m_window->setProgressTotal(5);
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("LoadDialog.qml"));
    m_window->setProgressTotal(0);
    QCOMPARE(m_window->qmlDialogUrl(), QString());

    m_window->setQmlDialogUrl(QStringLiteral("About.qml"));
    m_window->setProgressTotal(5);
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("About.qml"));
    // The end of the progress may close only the progress dialog itself; About.qml was opened by
    // someone else and has to remain.
    m_window->setProgressTotal(0);
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("About.qml"));
}

// The class is declared in a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(tst_RootFlows)

#include "tst_rootflows.moc"
