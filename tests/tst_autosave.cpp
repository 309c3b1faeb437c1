/*
 * Drives MainWindow objects through saves, loads, imports and robot jobs, and checks the state
 * each one leaves behind. A typical test builds a Window, whose file dialogs answer from a string
 * the test sets, fills projects with makeProject, starts an operation and waits for the background
 * work before it looks at the result. Settings go to a temporary folder and are cleared before
 * each test. Project files stay in one folder for the whole run, so tests and data rows must use
 * names that do not collide.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "project/projectsession.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"
#include "testclip.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Loads, saves and imports run on other threads: ample on a loaded two-core machine.
constexpr int waitMs = 30000;
// Renders and splits work through whole clips, so they get four times the wait of a load or save.
constexpr int jobTimeoutMs = 120000;
} // namespace

// The autosave switches, the step that waits behind the save question, the
// automatic saves of a converted project, and how a load ends: whatever way
// it ends, no progress stays and the next frame import runs whole.
class tst_Autosave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void autosaveDelayIsBoundedAndAnEqualValueIsIgnored_data();
    void autosaveDelayIsBoundedAndAnEqualValueIsIgnored();
    void switchingAutosaveOffIsRememberedForTheNextStart();
    void automaticSavesOfAConvertedProjectWaitForItsFirstSaveUnderANewName();
    void aSaveThatWritesNothingDropsTheWaitingStep_data();
    void aSaveThatWritesNothingDropsTheWaitingStep();
    void aNewProjectAskedWithUnsavedChangesKeepsItsWaitingStep();
    void theSaveThatGoesThroughRunsTheWaitingStep_data();
    void theSaveThatGoesThroughRunsTheWaitingStep();
    void everyWayOutOfALoadLeavesNoProgressAndNoHalfOpenProject_data();
    void everyWayOutOfALoadLeavesNoProgressAndNoHalfOpenProject();
    void anImportAfterAStopOrAFailedReadAddsEveryFrame_data();
    void anImportAfterAStopOrAFailedReadAddsEveryFrame();
    void cancellingAnImportWhileItsFilesAreCopiedKeepsTheProjectAsItWas();
    void cancelInTheProgressDialogStopsTheLoadAndClosesTheProject();
    void cancelInTheProgressDialogStopsARunningRender();
    void theProgressDialogOffersTheResultOfAFinishedJob_data();
    void theProgressDialogOffersTheResultOfAFinishedJob();
    void aFinishedJobClosesASplitsDialogUnlessItLeftMessagesAndForgetsTheClipboard_data();
    void aFinishedJobClosesASplitsDialogUnlessItLeftMessagesAndForgetsTheClipboard();

private:
    // A main window whose project dialogs never appear. The dialog functions keep a pointer to
    // this object, so it has to outlive their use and stay where it was built.
    struct Window
    {
        MainWindow window { nullptr, { "ZorvaneDravik" } };
        QString nextFile;
        int saveDialogs = 0;
        Window();
    };
    void makeProject(Window &w, const QString &path, int frames);
    // A project of three frames ready to render them, or to split the first
    // framesAsked pictures of a ten-picture clip into it.
    void prepareJob(Window &w, int job, int framesAsked);
    QString makeLegacyProject(const QString &name, bool withPictures, const QByteArray &version = "2.5");
    static bool requestClose(MainWindow &window);
    static void waitIdle(MainWindow &window);
    static QByteArray contents(const QString &path);
    // The progress dialog as the dialog host shows it, in the window's engine.
    static std::unique_ptr<QObject> progressDialog(MainWindow &window);
    static bool shown(QObject *dialog, const char *button);

    QTemporaryDir m_dir;
    QTemporaryDir m_config;
};

// An answer is handed out once and then cleared. A dialog the test did not expect therefore gets
// an empty name, which is how a cancelled dialog looks to the window.
tst_Autosave::Window::Window()
{
    MainWindow::ProjectDialogs dialogs;
    dialogs.openFile = [this](int, const QString &, const QString &) { return std::exchange(nextFile, {}); };
    dialogs.saveFile = [this](const QString &, const QString &, const QString &) {
        // Counted even when the answer is empty, so a test can tell that the window asked at all.
        ++saveDialogs;
        return std::exchange(nextFile, {});
    };
    dialogs.critical = [](const QString &, const QString &) {};
    window.setProjectDialogs(dialogs);
}

void tst_Autosave::initTestCase()
{
    // Set before the first settings store or window is made, so that the run works on the
    // temporary folder and not on the user's own configuration.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    Startup::registerQmlTypes();
    createSharedNotifyers();
}

void tst_Autosave::init()
{
    // Some tests leave stored values behind, such as autosave switched off or the window state
    // written on quitting. Without the clearing, the next test would start from them.
    SettingsStore().clearSettings();
}

// Creates a project at `path` through New Project, gives it `frames` pictures and saves it,
// leaving it open in the window. A failed check returns from this helper alone; the calling test
// runs on unless it asks QTest::currentTestFailed().
void tst_Autosave::makeProject(Window &w, const QString &path, int frames)
{
    w.nextFile = path;
    QVERIFY(w.window.saveProjectXmlFile(Nl::NewProject));
    QImage picture(16, 12, QImage::Format_RGB32);
    for (int i = 0; i < frames; ++i) {
        // Hues step by 40 degrees, so frames 0 to 8 differ in colour and frame 9 is back at hue 0.
        picture.fill(QColor::fromHsv(i * 40 % 360, 200, 200));
        const QString name = QStringLiteral("f%1.png").arg(i);
        // The same picture serves as full image and as thumbnail, under one name in both folders,
        // because the frame record refers to both.
        QVERIFY(picture.save(w.window.capFullDirPath() + name));
        QVERIFY(picture.save(w.window.capTumbDirPath() + name));
        w.window.framesModel()->appendFrame({ { "capFull", name }, { "capTumb", name } });
    }
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    // Tests build a second project in the same window, and New Project over unsaved changes asks a
    // question instead of creating one. The project must therefore end up saved here.
    QVERIFY(w.window.allowQuietExit());
    // Drops the dialogs used during the setup, so a test counts just those that its own steps
    // cause.
    w.saveDialogs = 0;
}

// Both numbers go into the file name, which keeps the rows apart: a render prepared with 0 and one
// prepared with 10 get separate projects. For a render, `framesAsked` has no other effect.
void tst_Autosave::prepareJob(Window &w, int job, int framesAsked)
{
    makeProject(w, m_dir.filePath(QStringLiteral("job%1_%2.zvpx").arg(job).arg(framesAsked)), 3);
    WebcamGlobal *global = w.window.webcamGlobal();
    FramesModel *frames = w.window.framesModel();
    frames->setTimelineFps(12);
    // Positions 0 to 2 cover the three frames made above, both ends included.
    frames->setTimelineRangeStart(0);
    frames->setTimelineRangeEnd(2);
    global->setCropAreaW(320);
    global->setCropAreaH(280);
    global->setRenderFileName(QStringLiteral("movie"));
    if (job == Nl::SplitVideo) {
        const QString clip
            = testclip::write(m_dir.filePath(QStringLiteral("clip%1").arg(framesAsked)), QStringLiteral("avi"), 10);
        QVERIFY(!clip.isEmpty());
        global->setPlayerSource(QUrl::fromLocalFile(clip).toString());
        global->setImportVideoStart(0);
        // May exceed the ten pictures of the clip: the row that asks for 20 relies on this to make
        // the split leave messages.
        global->_setImportVideoFramesAmount(framesAsked);
        global->setVideoImportTarget(Nl::CapturedImages);
    }
}

// Writes a minimal project in the old format together with its `_files` folder. With pictures, the
// `camera` folder inside gets two images, which become two frames when the project is opened.
// Returns an empty path if the project file cannot be written.
QString tst_Autosave::makeLegacyProject(const QString &name, bool withPictures, const QByteArray &version)
{
    const QString path = m_dir.filePath(name + ".zvp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("<Project><Version ver=\"" + version + "\"/></Project>");
    const QString pictures = m_dir.filePath(name + "_files/camera/");
    QDir().mkpath(m_dir.filePath(name + "_files"));
    if (withPictures) {
        QDir().mkpath(pictures);
        for (const char *picture : { "a.png", "b.png" })
            QImage(20, 10, QImage::Format_RGB32).save(pictures + picture);
    }
    return path;
}

// Delivers the close event directly, so the window's answer is known on return. A QCloseEvent
// starts out accepted, so false means that the window refused it.
bool tst_Autosave::requestClose(MainWindow &window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

// Keeps the event loop running while it waits, so results that worker threads post to the window
// can arrive. On a timeout the test is marked as failed, but the caller still continues.
void tst_Autosave::waitIdle(MainWindow &window)
{
    QTRY_COMPARE_WITH_TIMEOUT(window.currentThreadOperation(), int(Nl::ONoOperation), waitMs);
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray tst_Autosave::contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Created with the window's root context, so the dialog's bindings see the same objects as the
// main scene. The result is null if the QML does not load, which callers check. They declare it
// after the Window, so it is destroyed before the engine it depends on.
std::unique_ptr<QObject> tst_Autosave::progressDialog(MainWindow &window)
{
    QQmlComponent component(window.engine(), QUrl(QStringLiteral("qrc:/LoadDialog.qml")));
    std::unique_ptr<QObject> dialog(component.create(window.rootContext()));
    if (!dialog)
        qWarning() << component.errorString();
    return dialog;
}

// The dialog exposes its buttons as properties. A property that is missing or holds no item counts
// as not shown, and so does a button inside a hidden parent.
bool tst_Autosave::shown(QObject *dialog, const char *button)
{
    const auto *item = qobject_cast<QQuickItem *>(dialog->property(button).value<QObject *>());
    return item && item->isVisible();
}

void tst_Autosave::autosaveDelayIsBoundedAndAnEqualValueIsIgnored_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("notified");
    // The delay starts at 3, so this row ends on the value it began with and still expects a
    // signal. Asking for the current value itself, as the last row does, is the silent case.
    QTest::newRow("below the minimum") << 1 << 3 << true;
    QTest::newRow("above the maximum") << 100 << 60 << true;
    QTest::newRow("within the bounds") << 10 << 10 << true;
    QTest::newRow("the current value") << 3 << 3 << false;
}

void tst_Autosave::autosaveDelayIsBoundedAndAnEqualValueIsIgnored()
{
    QFETCH(int, asked);
    QFETCH(int, stored);
    QFETCH(bool, notified);
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QCOMPARE(window.autosaveDelay(), 3);
    QSignalSpy changed(&window, &MainWindow::autosaveDelayChanged);
    window.setAutosaveDelay(asked);
    QCOMPARE(window.autosaveDelay(), stored);
    QCOMPARE(changed.count(), notified ? 1 : 0);
}

void tst_Autosave::switchingAutosaveOffIsRememberedForTheNextStart()
{
    {
        // The inner scope destroys the first window before the second is built, so the second can
        // know the choice from the stored settings alone.
        MainWindow window(nullptr, { "ZorvaneDravik" });
        QVERIFY(window.performAutosave());
        QSignalSpy changed(&window, &MainWindow::performAutosaveChanged);
        window.setPerformAutosave(false);
        // The repeated call changes nothing and must not signal again, hence a count of one.
        window.setPerformAutosave(false);
        QCOMPARE(changed.count(), 1);
    }
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QVERIFY(!window.performAutosave());
}

// Timer, capture and the preferences all save XML only: none of them may ask
// where the converted project goes, again and again.
void tst_Autosave::automaticSavesOfAConvertedProjectWaitForItsFirstSaveUnderANewName()
{
    const QString legacy = makeLegacyProject("auto", true);
    const QByteArray legacyText = contents(legacy);
    Window w;
    QCOMPARE(w.window.projectFileOpen(legacy), int(Nl::LegacyFile));
    waitIdle(w.window);
    QVERIFY(w.window.legacyProject());
    // Marks the project as changed, so that the automatic saves below have something they could
    // write.
    w.window.projectChanged();

    for (int i = 0; i < 3; ++i)
        QVERIFY(!w.window.saveProjectXmlFile(Nl::SaveProjectXMLonly));
    QCOMPARE(w.saveDialogs, 0);
    QCOMPARE(contents(legacy), legacyText);
    // The skipped saves must leave the changes marked as unsaved, or the user could close the
    // window without being asked.
    QVERIFY(w.window.webcamGlobal()->projectChanged());

    w.nextFile = m_dir.filePath("autonew.zvpx");
    // An explicit save may ask for the new name. It does so once, and the project then counts as
    // converted.
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    QCOMPARE(w.saveDialogs, 1);
    waitIdle(w.window);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.projectLoaded(), waitMs);
    QVERIFY(!w.window.legacyProject());
    w.window.framesModel()->appendFrame({ { "capFull", "late.png" } });
    // Now that the project has a file of its own, the same kind of save that was refused above
    // goes through without a dialog.
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProjectXMLonly));
    QCOMPARE(w.saveDialogs, 1);
    // The file is written in the background, so the queue must be empty before its text is read.
    w.window.projectSession()->saveQueue().waitForIdle();
    // Two frames come from the old project's pictures, and the third is late.png.
    QCOMPARE(contents(m_dir.filePath("autonew.zvpx")).count("<Frame "), 3);
}

namespace {
// Ways for a save to write nothing. The number also goes into the project's file name, so each row
// works on its own file. DialogCancelled needs no setup, as the unanswered dialog already returns
// an empty name.
enum SaveFailure { DialogCancelled, WriteFails, RefusedWhileLoading, ConvertedProjectWaits };
}

void tst_Autosave::aSaveThatWritesNothingDropsTheWaitingStep_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("action");
    QTest::newRow("Save As dialog cancelled, quit waits")
        << int(DialogCancelled) << int(Nl::SaveProjectAs) << int(Nl::QuitAfterConfirm);
    QTest::newRow("file cannot be written, open waits")
        << int(WriteFails) << int(Nl::SaveProject) << int(Nl::OpenProjectAfterConfirm);
    QTest::newRow("refused while the project loads, new project waits")
        << int(RefusedWhileLoading) << int(Nl::SaveProject) << int(Nl::CreateProjectAfterConfirm);
    QTest::newRow("converted project's automatic save skipped, quit waits")
        << int(ConvertedProjectWaits) << int(Nl::SaveProjectXMLonly) << int(Nl::QuitAfterConfirm);
}

// Otherwise the quit, open or new project fires at the next save that goes
// through: after a capture, at the autosave, in the middle of a shoot.
void tst_Autosave::aSaveThatWritesNothingDropsTheWaitingStep()
{
    QFETCH(int, failure);
    QFETCH(int, mode);
    QFETCH(int, action);
    Window w;
    const QString path = m_dir.filePath(QStringLiteral("waiting%1.zvpx").arg(failure));
    makeProject(w, path, 3);
    switch (failure) {
    case WriteFails:
        // A folder in the way of the file's replacement.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        break;
    case RefusedWhileLoading:
        QCOMPARE(w.window.projectFileOpen(path), int(Nl::FileIsOk));
        // The save is refused for the right reason only while the load is still running, so this
        // is confirmed first.
        QCOMPARE(w.window.currentThreadOperation(), int(Nl::OAddFrames));
        break;
    case ConvertedProjectWaits:
        QCOMPARE(w.window.projectFileOpen(makeLegacyProject("waiting", true)), int(Nl::LegacyFile));
        // With the load finished, the refusal below comes from the unconverted project and not
        // from a load in progress.
        waitIdle(w.window);
        break;
    default:
        break;
    }
    // Taken after the setup, because one row has opened the old project in place of the one made
    // first.
    const QString openPath = w.window.projPath();
    WebcamGlobal *global = w.window.webcamGlobal();
    global->setOpenProjectAfterConfirmPath(m_dir.filePath("elsewhere.zvpx"));
    // Sets the waiting step by hand, as though the save question had been answered with Save.
    global->setAfterConfirmAction(action);

    QVERIFY(!w.window.saveProjectXmlFile(mode));
    QCOMPARE(global->afterConfirmAction(), int(Nl::NoAfterConfirmAction));

    // The next save that goes through changes nothing else.
    waitIdle(w.window);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.projectLoaded(), waitMs);
    const int dialogsBefore = w.saveDialogs;
    // Raising and dropping the mark imitates a save that went through. A step still waiting would
    // show below: an open by another path, a new project by another dialog, a quit by the stored
    // window state.
    global->setProjectChanged(true);
    global->setProjectChanged(false);
    QCOMPARE(w.window.projPath(), openPath);
    QCOMPARE(w.saveDialogs, dialogsBefore);
    // This key is written on quitting, and the settings were cleared before the test, so its
    // absence means that no quit ran.
    QVERIFY(!SettingsStore().settings().contains("mainwindow/maximized"));
    // Removing a folder this way works only if it is empty, so this also shows that the failed
    // save left nothing inside it.
    if (failure == WriteFails)
        QVERIFY(QDir().rmdir(path));
}

// The one save that writes nothing on purpose: it is what asks the question.
void tst_Autosave::aNewProjectAskedWithUnsavedChangesKeepsItsWaitingStep()
{
    Window w;
    makeProject(w, m_dir.filePath("asks.zvpx"), 1);
    // Without unsaved changes, New Project would go ahead without the question.
    w.window.projectChanged();
    QSignalSpy asked(&w.window, &MainWindow::confirmClose);
    QVERIFY(!w.window.saveProjectXmlFile(Nl::NewProject));
    QCOMPARE(asked.count(), 1);
    // Nothing in this test sets the step, so the refused save itself must have recorded it.
    QCOMPARE(w.window.webcamGlobal()->afterConfirmAction(), int(Nl::CreateProjectAfterConfirm));
}

void tst_Autosave::theSaveThatGoesThroughRunsTheWaitingStep_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("quit") << int(Nl::QuitAfterConfirm);
    QTest::newRow("open") << int(Nl::OpenProjectAfterConfirm);
    QTest::newRow("new project") << int(Nl::CreateProjectAfterConfirm);
}

// The answer Save of the question: the step follows the save, once.
void tst_Autosave::theSaveThatGoesThroughRunsTheWaitingStep()
{
    QFETCH(int, action);
    const QString other = m_dir.filePath(QStringLiteral("next%1.zvpx").arg(action));
    Window w;
    // The project to be opened later is made first, which leaves the second one as the open
    // project.
    makeProject(w, other, 1);
    makeProject(w, m_dir.filePath(QStringLiteral("current%1.zvpx").arg(action)), 2);
    w.window.projectChanged();
    WebcamGlobal *global = w.window.webcamGlobal();
    global->setOpenProjectAfterConfirmPath(other);
    global->setAfterConfirmAction(action);
    const QString created = m_dir.filePath(QStringLiteral("created%1.zvpx").arg(action));
    // Saving a project that already has a file needs no dialog, so this name is left for the New
    // Project step, if that is the one waiting.
    w.nextFile = created;

    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    waitIdle(w.window);
    QCOMPARE(global->afterConfirmAction(), int(Nl::NoAfterConfirmAction));
    // The three checks from here on tell the steps apart: a quit stores the window state, an open
    // changes the project path, and a new project creates its file. The first and the last also
    // require that the other steps left no such trace.
    QCOMPARE(SettingsStore().settings().contains("mainwindow/maximized"), action == Nl::QuitAfterConfirm);
    if (action == Nl::OpenProjectAfterConfirm)
        QCOMPARE(w.window.projPath(), other);
    QCOMPARE(QFile::exists(created), action == Nl::CreateProjectAfterConfirm);
}

// An empty text means that the test writes no file: the missing file stays missing, and the
// cancelled load gets a real project from makeProject.
void tst_Autosave::everyWayOutOfALoadLeavesNoProgressAndNoHalfOpenProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::newRow("missing file") << "gone.zvpx" << QByteArray() << int(Nl::FileDoesntExists);
    QTest::newRow("no content folder") << "bare.zvpx" << QByteArray("<ZorvaneProject/>") << int(Nl::FileDoesntExists);
    QTest::newRow("malformed") << "broken.zvpx" << QByteArray("<ZorvaneProject>\n<Version major=\"3\"")
                               << int(Nl::FileXMLunparseble);
    QTest::newRow("another program's file")
        << "alien.zvpx" << QByteArray("<Alien><Version major=\"9\"/></Alien>") << int(Nl::NotZorvaneFile);
    QTest::newRow("old version too new") << "future.zvp" << QByteArray("<Project><Version ver=\"3.5\"/></Project>")
                                         << int(Nl::NotZorvaneFile);
    // This one is accepted as an old project, so the load begins and then finds no pictures. It
    // therefore ends like the cancelled load and not like the refused files.
    QTest::newRow("old project without its picture folders")
        << "empty.zvp" << QByteArray("<Project><Version ver=\"2.5\"/></Project>") << int(Nl::LegacyFile);
    QTest::newRow("load cancelled") << "cancel.zvpx" << QByteArray() << int(Nl::FileIsOk);
}

// A progress left showing keeps the progress dialog up, Escape and Return
// from closing it, and the window from quitting until the seventh request.
void tst_Autosave::everyWayOutOfALoadLeavesNoProgressAndNoHalfOpenProject()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    const QString path = m_dir.filePath(name);
    if (!text.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        if (name != "bare.zvpx")
            QVERIFY(QDir().mkpath(m_dir.filePath(QFileInfo(name).completeBaseName() + "_files")));
    }
    Window w;
    if (result == Nl::FileIsOk)
        makeProject(w, path, 6);
    const QString before = m_dir.filePath("before" + QFileInfo(name).completeBaseName() + ".zvpx");
    // Made last, so it is the open project when the file under test is asked for.
    makeProject(w, before, 2);

    QCOMPARE(w.window.projectFileOpen(path), result);
    if (result == Nl::FileIsOk)
        w.window.stopLoadingProject();
    waitIdle(w.window);

    QCOMPARE(w.window.progressTotal(), 0);
    QVERIFY(!w.window.legacyProject());
    // A file refused before the open keeps the open project whole; a load
    // that began and stopped leaves none.
    const bool began = result == Nl::FileIsOk || result == Nl::LegacyFile;
    // For a refused file, the earlier project stays with its path and both frames. After a load
    // that began, there is no path and no frame.
    QCOMPARE(w.window.projectLoaded(), !began);
    QCOMPARE(w.window.projPath(), began ? QString() : before);
    QCOMPARE(w.window.framesModel()->framesCount(), began ? 0 : 2);
    QSignalSpy asked(&w.window, &MainWindow::confirmClose);
    // The first request has to succeed, and without the save question.
    QVERIFY(requestClose(w.window));
    QCOMPARE(asked.count(), 0);
}

void tst_Autosave::anImportAfterAStopOrAFailedReadAddsEveryFrame_data()
{
    QTest::addColumn<bool>("failedRead");
    QTest::newRow("the finished progress dialog closed") << false;
    QTest::newRow("a read that failed") << true;
}

void tst_Autosave::anImportAfterAStopOrAFailedReadAddsEveryFrame()
{
    QFETCH(bool, failedRead);
    const QString source = m_dir.filePath(QStringLiteral("importsource%1.zvpx").arg(failedRead));
    Window w;
    makeProject(w, source, 4);
    const QString path = m_dir.filePath(QStringLiteral("importtarget%1.zvpx").arg(failedRead));
    makeProject(w, path, 1);
    if (failedRead) {
        const QByteArray saved = contents(path);
        {
            // The scope closes the file, which gets the damaged text onto the disk before the
            // window reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<ZorvaneProject>");
        }
        QCOMPARE(w.window.readProjectXmlFile(), int(Nl::FileXMLunparseble));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The good text goes back, so that a shortfall in the import can come only from what the
        // failed read left in the window.
        file.write(saved);
    } else {
        // What the progress dialog's Close does after any finished job.
        w.window.stopLoadingProject();
    }
    // Neither the failed read nor the stop may close the project that is open.
    QVERIFY(w.window.projectLoaded());

    w.nextFile = source;
    QVERIFY(w.window.importFrames());
    waitIdle(w.window);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.projectLoaded(), waitMs);
    // One frame of the target plus four of the source. Both projects have an f0.png, and the
    // shared name must not cost a frame.
    QCOMPARE(w.window.framesModel()->framesCount(), 5);
    QCOMPARE(w.window.projPath(), path);
}

void tst_Autosave::cancellingAnImportWhileItsFilesAreCopiedKeepsTheProjectAsItWas()
{
    const QString source = m_dir.filePath("copysource.zvpx");
    Window w;
    makeProject(w, source, 4);
    const QString path = m_dir.filePath("copytarget.zvpx");
    makeProject(w, path, 2);
    const QByteArray saved = contents(path);
    w.nextFile = source;
    QVERIFY(w.window.importFrames());
    // The stop has to fall into the copying of files, before frames are added, so the phase is
    // confirmed first.
    QCOMPARE(w.window.currentThreadOperation(), int(Nl::OCopyFrames));
    w.window.stopLoadingProject();
    waitIdle(w.window);

    QVERIFY(w.window.projectLoaded());
    QCOMPARE(w.window.framesModel()->framesCount(), 2);
    QCOMPARE(w.window.progressTotal(), 0);
    QCOMPARE(w.window.projPath(), path);
    // The project file must match its earlier text byte for byte, not merely hold the same number
    // of frames.
    QCOMPARE(contents(path), saved);
    // Nothing stays stopped: the next import runs whole.
    w.nextFile = source;
    QVERIFY(w.window.importFrames());
    waitIdle(w.window);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.projectLoaded(), waitMs);
    QCOMPARE(w.window.framesModel()->framesCount(), 6);
}

void tst_Autosave::cancelInTheProgressDialogStopsTheLoadAndClosesTheProject()
{
    const QString path = m_dir.filePath("longload.zvpx");
    {
        Window maker;
        makeProject(maker, path, 0);
        // Records without picture files are quick to make, and 3000 of them keep the load busy
        // long enough to be cancelled from the dialog.
        maker.window.framesModel()->appendFrameRecords(QList<QVariantMap>(3000, QVariantMap { { "static", -1 } }));
        QVERIFY(maker.window.saveProjectXmlFile(Nl::SaveProject));
    }
    Window w;
    QCOMPARE(w.window.projectFileOpen(path), int(Nl::FileIsOk));
    QCOMPARE(w.window.progressTotal(), 3000);
    const std::unique_ptr<QObject> dialog = progressDialog(w.window);
    QVERIFY(dialog);
    QVERIFY(shown(dialog.get(), "stopButton"));
    QSignalSpy closing(w.window.webcamGlobal(), &WebcamGlobal::dialogClosing);

    // The Cancel button's click.
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "close"));
    QVERIFY(!closing.isEmpty());
    waitIdle(w.window);
    QVERIFY(!w.window.projectLoaded());
    QCOMPARE(w.window.framesModel()->framesCount(), 0);
    QCOMPARE(w.window.progressTotal(), 0);
    QCOMPARE(w.window.projPath(), QString());
    QCOMPARE(w.window.qmlDialogUrl(), QString());
}

void tst_Autosave::cancelInTheProgressDialogStopsARunningRender()
{
    Window w;
    makeProject(w, m_dir.filePath("stoprender.zvpx"), 1);
    FramesModel *frames = w.window.framesModel();
    // The 119 added frames reuse the first picture, which makes 120. At 12 frames per second that
    // is a ten-second film, long enough to be stopped halfway.
    for (int i = 0; i < 119; ++i)
        frames->appendFrame({ { "capFull", "f0.png" }, { "capTumb", "f0.png" } });
    frames->setTimelineFps(12);
    frames->setTimelineRangeStart(0);
    frames->setTimelineRangeEnd(119);
    WebcamGlobal *global = w.window.webcamGlobal();
    global->setCropAreaW(320);
    global->setCropAreaH(280);
    global->setRenderFileName(QStringLiteral("stopped"));
    const std::unique_ptr<QObject> dialog = progressDialog(w.window);
    QVERIFY(dialog);

    QVERIFY(w.window.runVeltoRobot(Nl::RenderVideo));
    // Waits until some frames are done, so the cancel meets a render at work and not one that is
    // still starting.
    QTRY_VERIFY_WITH_TIMEOUT(w.window.progressCurrent() > 2, jobTimeoutMs);
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "close"));
    QTRY_COMPARE_WITH_TIMEOUT(w.window.currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    // The end of the job and the end of its thread are awaited separately, because the file checks
    // below make sense only once the thread no longer writes.
    QTRY_VERIFY_WITH_TIMEOUT(!w.window.veltoRobotThreadStarted(), waitMs);
    QVERIFY(global->lastRenderedPath().isEmpty());
    // A stopped render must leave neither a result to offer nor a partial film.
    QVERIFY(!QFile::exists(w.window.videoDirPath() + "stopped.avi"));
}

void tst_Autosave::theProgressDialogOffersTheResultOfAFinishedJob_data()
{
    QTest::addColumn<int>("job");
    QTest::addColumn<bool>("viewVideo");
    QTest::newRow("render") << int(Nl::RenderVideo) << true;
    QTest::newRow("video split") << int(Nl::SplitVideo) << false;
}

void tst_Autosave::aFinishedJobClosesASplitsDialogUnlessItLeftMessagesAndForgetsTheClipboard_data()
{
    QTest::addColumn<int>("job");
    QTest::addColumn<int>("framesAsked");
    QTest::addColumn<QString>("dialogAfter");
    QTest::newRow("render") << int(Nl::RenderVideo) << 0 << QStringLiteral("LoadDialog.qml");
    // An empty name stands for a closed dialog. Four pictures lie within the clip of ten, so this
    // split has nothing to report.
    QTest::newRow("clean split") << int(Nl::SplitVideo) << 4 << QString();
    QTest::newRow("split past the end") << int(Nl::SplitVideo) << 20 << QStringLiteral("LoadDialog.qml");
}

// A render's dialog waits with its result; a split that left no message has
// nothing to show, while one with messages keeps them to be read.
void tst_Autosave::aFinishedJobClosesASplitsDialogUnlessItLeftMessagesAndForgetsTheClipboard()
{
    QFETCH(int, job);
    QFETCH(int, framesAsked);
    QFETCH(QString, dialogAfter);
    Window w;
    prepareJob(w, job, framesAsked);
    if (QTest::currentTestFailed())
        return;
    // Dropping a picture file puts one frame on the clipboard, which the finished job is expected
    // to clear.
    w.window.dropUrls({ QUrl::fromLocalFile(w.window.capFullDirPath() + "f0.png") });
    QCOMPARE(w.window.countClipboardFrames(), 1);
    // Starts the count from zero, so a positive number afterwards belongs to this job.
    w.window.setRobotErrorCount(0);
    w.window.setQmlDialogUrl(QStringLiteral("LoadDialog.qml"));

    QVERIFY(w.window.runVeltoRobot(job));
    QTRY_VERIFY_WITH_TIMEOUT(!w.window.veltoRobotThreadStarted(), jobTimeoutMs);
    QCOMPARE(w.window.qmlDialogUrl(), dialogAfter);
    // Asking for 4 must give no messages and asking for 20 must give some, so the comparison
    // covers both split rows.
    if (job == Nl::SplitVideo)
        QCOMPARE(w.window.robotErrorCount() > 0, framesAsked > 4);
    QCOMPARE(w.window.countClipboardFrames(), 0);
}

// The dialog is open while the job runs, as the scene shows it, and stays
// once the job is done with the way to its result.
void tst_Autosave::theProgressDialogOffersTheResultOfAFinishedJob()
{
    QFETCH(int, job);
    QFETCH(bool, viewVideo);
    Window w;
    // Ten is the whole clip, so the split ends without messages.
    prepareJob(w, job, 10);
    if (QTest::currentTestFailed())
        return;
    WebcamGlobal *global = w.window.webcamGlobal();
    FramesModel *frames = w.window.framesModel();
    const std::unique_ptr<QObject> dialog = progressDialog(w.window);
    QVERIFY(dialog);

    QVERIFY(w.window.runVeltoRobot(job));
    // The dialog learns of the job through its own property, which shows that it follows a job
    // started after it was created.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->property("actualRobotJob").toInt(), job, waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(w.window.currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(w.window.progressTotal(), 0, waitMs);

    QVERIFY(dialog->property("completed").toBool());
    QVERIFY(global->dialogRemainsVisible());
    QCOMPARE(shown(dialog.get(), "viewVideoButton"), viewVideo);
    QVERIFY(!shown(dialog.get(), "viewFramesButton"));
    QVERIFY(shown(dialog.get(), "closeButton"));
    QVERIFY(!shown(dialog.get(), "stopButton"));
    // The project began with three frames, so a higher count means that the split added its
    // pictures.
    if (job == Nl::SplitVideo)
        QVERIFY(frames->framesCount() > 3);
    else
        QVERIFY(QFile::exists(global->lastRenderedPath()));
}

// The test class is declared in this source file, so the moc output with its meta-object code has
// to be included after it.
QTEST_MAIN(tst_Autosave)
#include "tst_autosave.moc"
