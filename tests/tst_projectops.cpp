/*
 * These tests drive a real MainWindow through its project operations and check the outcome in the
 * window's state, the frames model and the files on disk. File dialogs and error boxes are
 * replaced by callbacks, so a test first sets the path that the next dialog returns and then calls
 * the operation. Loading, copying, importing and cleaning go on after the call returns, so a test
 * waits for the window to be idle before it looks at their results. The tests share one temporary
 * folder, where projects stay after their test ends, while the settings are cleared before each
 * run.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// New, open, save in every mode, close, import and stopping a load, on small
// projects made by the program itself in a temporary folder.
class tst_ProjectOps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void saveOpenSaveGivesTheSameFile();
    void newProjectIsWrittenWithoutFramesAndGetsItsFrameSizeAfterwards();
    void newProjectWithUnsavedChangesAsksFirstAndCreatesAfterTheSave();
    void openWithUnsavedChangesAsksFirstAndOpensAfterTheSave();
    void saveAsCopiesThePicturesAndOpensTheNewProject();
    void saveAsInsideTheOwnContentFolderIsRefused();
    void failedSaveAsKeepsThePathAndName();
    void failedSaveReportsAndKeepsTheFile();
    void saveWhileLoadingIsRefused();
    void saveAndCleanupRemovesOnlyUnusedPictures();
    void cleaningTheExtractedFramesLeavesTheProjectUnsaved();
    void closeResetsTheProjectButKeepsThePreferences();
    void missingPictureKeepsItsNameThroughOpenAndSave();
    void openRefusals_data();
    void openRefusals();
    void aProjectDocumentThatCannotBeReadSaysWhy_data();
    void aProjectDocumentThatCannotBeReadSaysWhy();
    void aFolderOrAMissingFileOnTheCommandLineSaysWhyNothingOpened_data();
    void aFolderOrAMissingFileOnTheCommandLineSaysWhyNothingOpened();
    void commandLineProjectIsOpened();
    void aDottedProjectNameOpensWithTheFolderOfItsLastDot();
    void legacyProjectIsConvertedAndSavedUnderANewName();
    void importAppendsTheOtherProjectsFramesAfterTheOwn();
    void importOfTheProjectIntoItselfIsRefused();
    void stoppingALoadClosesTheProject_data();
    void stoppingALoadClosesTheProject();

private:
    // A main window with its dialogs answered by the test. The callbacks capture this object's
    // address, so it has to stay where it was built. Several tests put one in an inner block, so
    // that the window which wrote a project is gone before another opens it.
    struct Window
    {
        // The argument list holds just a program name, so no project is opened at start.
        MainWindow window { nullptr, { "ZorvaneDravik" } };
        // The answer for the next open or save dialog. It is used up by the first dialog that
        // asks; a later one gets an empty path, as if the user had cancelled.
        QString nextFile;
        // Titles and texts of the error boxes, added in pairs, so the same index in both lists
        // belongs to one box.
        QStringList criticals;
        QStringList criticalTexts;
        // Texts sent through WebcamGlobal::appendMessage since the window was built, including
        // those from makeProject. A test that looks for a new message has to compare with the
        // earlier count or search for its text.
        QStringList messages;
        Window();
    };
    static void addPictures(MainWindow &window, int count, const QString &prefix = "f");
    static void makeProject(Window &w, const QString &path, int frames);
    static QByteArray contents(const QString &path);
    static void waitIdle(MainWindow &window);

    // Files stay here from one test to the next, so a new test needs a project name that no other
    // test relies on. The content folder beside a project is named after it, as in keep.zvpx and
    // keep_files.
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
};

tst_ProjectOps::Window::Window()
{
    MainWindow::ProjectDialogs dialogs;
    // std::exchange hands out the path and empties nextFile in one step, so an operation that asks
    // twice does not get the same file again.
    dialogs.openFile = [this](int, const QString &, const QString &) { return std::exchange(nextFile, {}); };
    dialogs.saveFile
        = [this](const QString &, const QString &, const QString &) { return std::exchange(nextFile, {}); };
    dialogs.critical = [this](const QString &title, const QString &text) {
        criticals << title;
        criticalTexts << text;
    };
    window.setProjectDialogs(dialogs);
    // This can only be connected once the window exists, so messages sent while it is being
    // constructed are not collected.
    QObject::connect(window.webcamGlobal(), &WebcamGlobal::appendMessage, &window,
        [this](int, int, const QString &text) { messages << text; });
}

void tst_ProjectOps::initTestCase()
{
    // The tests run beside others that share the settings folder; projects
    // opened here must not become their last project folder.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    Startup::registerQmlTypes();
    createSharedNotifyers();
}

// Qt Test calls this before each test function and before each row of a data-driven one, so no row
// sees settings left by the row before.
void tst_ProjectOps::init()
{
    SettingsStore().clearSettings();
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray tst_ProjectOps::contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the event loop until no operation is left or 30 seconds have passed. On a timeout the macro
// records the failure and returns from this helper, and the calling test goes on to its next line.
void tst_ProjectOps::waitIdle(MainWindow &window)
{
    QTRY_COMPARE_WITH_TIMEOUT(window.currentThreadOperation(), int(Nl::ONoOperation), 30000);
}

// Pictures on disk and one frame each.
void tst_ProjectOps::addPictures(MainWindow &window, int count, const QString &prefix)
{
    // Small pictures keep the tests quick. The hue moves by 30 degrees per picture, so neighbours
    // differ: picture 0 has hue 0, picture 1 has 30, and picture 12 is back at 0.
    QImage picture(16, 12, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        picture.fill(QColor::fromHsv(i * 30 % 360, 200, 200));
        // Numbering starts at 0 on each call, so a second call for the same project needs another
        // prefix. With "f" and then "g" the names are f0.png and g0.png, and nothing is
        // overwritten.
        const QString name = QStringLiteral("%1%2.png").arg(prefix).arg(i);
        QVERIFY(picture.save(window.capFullDirPath() + name));
        QVERIFY(picture.save(window.capTumbDirPath() + name));
        // The full picture and the thumbnail share a name because they lie in different folders.
        // Tests that need unsaved changes call projectChanged() themselves after adding pictures.
        window.framesModel()->appendFrame({ { "capFull", name }, { "capTumb", name } });
    }
}

// Leaves a saved project with the given number of frames and the author "Ada" open in the window.
// The first save creates the file and folders that addPictures writes into, and the second puts
// the frames and the author in the file. The last check makes sure that a test starts without
// unsaved changes.
void tst_ProjectOps::makeProject(Window &w, const QString &path, int frames)
{
    w.nextFile = path;
    QVERIFY(w.window.saveProjectXmlFile(Nl::NewProject));
    QVERIFY(w.window.projectLoaded());
    addPictures(w.window, frames);
    w.window.webcamGlobal()->setAuthorName("Ada");
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    QVERIFY(w.window.allowQuietExit());
}

// The file a new project writes reads back and saves unchanged, twice over.
void tst_ProjectOps::saveOpenSaveGivesTheSameFile()
{
    const QString path = m_dir.filePath("round.zvpx");
    QByteArray first;
    {
        Window w;
        makeProject(w, path, 3);
        // Frames count from 0, so of the three frames the middle one is mirrored and the last one
        // hidden. This gives the file attributes that a plain project might not show.
        w.window.framesModel()->switchMirroredOnSingleFrame(1);
        w.window.framesModel()->hideFrame(2, false);
        QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
        first = contents(path);
    }
    // The first round reads what the creating window wrote, and the second reads what the first
    // round saved. A value that changes a little with each reading and writing would show up here.
    for (int round = 0; round < 2; ++round) {
        Window w;
        QCOMPARE(w.window.projectFileOpen(path), int(Nl::FileIsOk));
        waitIdle(w.window);
        QVERIFY(w.window.projectLoaded());
        QCOMPARE(w.window.framesModel()->framesCount(), 3);
        QCOMPARE(w.window.webcamGlobal()->authorName(), QStringLiteral("Ada"));
        QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
        QCOMPARE(contents(path), first);
    }
    // Without these two checks the comparison would also hold if both attributes were dropped when
    // the file was first written.
    QVERIFY(first.contains("mirrored=\"1\""));
    QVERIFY(first.contains("hidden=\"1\""));
}

void tst_ProjectOps::newProjectIsWrittenWithoutFramesAndGetsItsFrameSizeAfterwards()
{
    Window w;
    makeProject(w, m_dir.filePath("old.zvpx"), 2);
    // The suffix typed by the user is replaced: fresh.anything becomes fresh.zvpx, with
    // fresh_files beside it.
    w.nextFile = m_dir.filePath("fresh.anything");
    QVERIFY(w.window.saveProjectXmlFile(Nl::NewProject));
    const QString path = m_dir.filePath("fresh.zvpx");
    QCOMPARE(w.window.projPath(), path);
    QCOMPARE(w.window.projName(), QStringLiteral("fresh"));
    QVERIFY(QFileInfo(m_dir.filePath("fresh_files/cap/tmb")).isDir());
    const QByteArray file = contents(path);
    // The window still held two frames and the author "Ada" when the new project was asked for,
    // and neither may reach the new file.
    QVERIFY(!file.contains("<Frame "));
    QVERIFY(!file.contains("Ada"));
    QCOMPARE(w.window.framesModel()->framesCount(), 0);
    QCOMPARE(w.window.webcamGlobal()->cropAreaW(), 1280);
    QCOMPARE(w.window.webcamGlobal()->cropAreaH(), 720);
    QVERIFY(w.window.projectLoaded());
    // The crop area is 1280 by 720 by now, and having that size must not count as an unsaved
    // change.
    QVERIFY(w.window.allowQuietExit());
    QCOMPARE(w.window.webcamGlobal()->presetsBaseDir(), w.window.capFullDirPath());
}

void tst_ProjectOps::newProjectWithUnsavedChangesAsksFirstAndCreatesAfterTheSave()
{
    Window w;
    const QString path = m_dir.filePath("asks.zvpx");
    makeProject(w, path, 1);
    addPictures(w.window, 1, "g");
    w.window.projectChanged();
    QSignalSpy confirm(&w.window, &MainWindow::confirmClose);
    // Set once for the whole sequence. The dialog can give this path a single time, either in the
    // refused call or after the save, so asking twice would lose it.
    w.nextFile = m_dir.filePath("next.zvpx");
    // The refused call creates nothing. It emits confirmClose and remembers in afterConfirmAction
    // what to go on with.
    QVERIFY(!w.window.saveProjectXmlFile(Nl::NewProject));
    QCOMPARE(confirm.count(), 1);
    QCOMPARE(w.window.webcamGlobal()->afterConfirmAction(), int(Nl::CreateProjectAfterConfirm));
    QVERIFY(!QFile::exists(m_dir.filePath("next.zvpx")));

    // Saving stands for the user's answer. It writes the current project first, which is why
    // g0.png must be in the old file, and then carries out the remembered action within the same
    // call, so there is no wait before the new path is checked.
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    QVERIFY(contents(path).contains("g0.png"));
    QCOMPARE(w.window.projPath(), m_dir.filePath("next.zvpx"));
    QVERIFY(QFile::exists(m_dir.filePath("next.zvpx")));
    QCOMPARE(w.window.webcamGlobal()->afterConfirmAction(), int(Nl::NoAfterConfirmAction));
}

void tst_ProjectOps::openWithUnsavedChangesAsksFirstAndOpensAfterTheSave()
{
    const QString other = m_dir.filePath("other.zvpx");
    {
        Window w;
        makeProject(w, other, 2);
    }
    Window w;
    makeProject(w, m_dir.filePath("current.zvpx"), 1);
    addPictures(w.window, 1, "g");
    w.window.projectChanged();
    QSignalSpy confirm(&w.window, &MainWindow::confirmClose);
    // The open reports a cancelled selection although a path was given, because the question about
    // the changes comes first. The two frames counted below are the saved one and the added one.
    QCOMPARE(w.window.projectFileOpen(other), int(Nl::FileSelectionCanceled));
    QCOMPARE(confirm.count(), 1);
    QCOMPARE(w.window.framesModel()->framesCount(), 2);

    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    waitIdle(w.window);
    // The frame count cannot tell the projects apart, since both have two frames by now. The path
    // shows that the other one was opened.
    QCOMPARE(w.window.projPath(), other);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.projectLoaded(), 30000);
    QCOMPARE(w.window.framesModel()->framesCount(), 2);
}

void tst_ProjectOps::saveAsCopiesThePicturesAndOpensTheNewProject()
{
    Window w;
    makeProject(w, m_dir.filePath("first.zvpx"), 2);
    QVERIFY(QDir().mkpath(m_dir.filePath("copies")));
    // The name is cut at its first dot, so my.anim.test is saved as my.zvpx with the folder
    // my_files.
    w.nextFile = m_dir.filePath("copies/my.anim.test");
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProjectAs));
    waitIdle(w.window);
    // The window can be idle before the copy has been opened as the current project, so the loaded
    // state is polled as well.
    QTRY_VERIFY_WITH_TIMEOUT(w.window.projectLoaded(), 30000);
    const QString path = m_dir.filePath("copies/my.zvpx");
    QCOMPARE(w.window.projPath(), path);
    QCOMPARE(w.window.projName(), QStringLiteral("my"));
    QVERIFY(QFile::exists(m_dir.filePath("copies/my_files/cap/f1.png")));
    QVERIFY(QFile::exists(m_dir.filePath("copies/my_files/cap/tmb/f0.png")));
    QCOMPARE(w.window.framesModel()->framesCount(), 2);
    // Frame 1 must find its picture in the new content folder.
    QVERIFY(!w.window.framesModel()->get(1).value("capfullmiss").toBool());
    QVERIFY(QFile::exists(m_dir.filePath("first_files/cap/f1.png")));
}

void tst_ProjectOps::saveAsInsideTheOwnContentFolderIsRefused()
{
    Window w;
    makeProject(w, m_dir.filePath("nest.zvpx"), 1);
    // The target lies in nest_files, the folder that Save As would have to copy, so the copy would
    // end up inside its own source.
    w.nextFile = m_dir.filePath("nest_files/video/inner.zvpx");
    QVERIFY(!w.window.saveProjectXmlFile(Nl::SaveProjectAs));
    QVERIFY(!QFile::exists(w.nextFile));
    QVERIFY(!QFile::exists(m_dir.filePath("nest_files/video/inner.zvpx")));
    QCOMPARE(w.window.projPath(), m_dir.filePath("nest.zvpx"));
    QCOMPARE(w.window.currentThreadOperation(), int(Nl::ONoOperation));
    QVERIFY(!w.messages.isEmpty());
}

// A write error and a copy refused as busy leave the project where it was.
void tst_ProjectOps::failedSaveAsKeepsThePathAndName()
{
    Window w;
    const QString path = m_dir.filePath("keep.zvpx");
    makeProject(w, path, 1);
    // A folder that already has the target's name makes writing the project file fail.
    QVERIFY(QDir().mkpath(m_dir.filePath("blocked.zvpx")));
    w.nextFile = m_dir.filePath("blocked.zvpx");
    QVERIFY(!w.window.saveProjectXmlFile(Nl::SaveProjectAs));
    QCOMPARE(w.window.projPath(), path);
    QCOMPARE(w.window.projName(), QStringLiteral("keep"));
    // The content folder must go back together with the path and name. Otherwise later pictures
    // would land beside the failed target.
    QCOMPARE(w.window.projContntDirPath(), m_dir.filePath("keep_files/"));
    QVERIFY(!w.messages.isEmpty());

    QVERIFY(QDir().mkpath(m_dir.filePath("busy")));
    // The clean-up is started and not waited for, so the Save As below meets an operation that is
    // still running.
    w.window.saveProjectXmlFile(Nl::SaveProjectAndCleanup);
    w.nextFile = m_dir.filePath("busy/other.zvpx");
    QVERIFY(!w.window.saveProjectXmlFile(Nl::SaveProjectAs));
    QCOMPARE(w.window.projPath(), path);
    QCOMPARE(w.window.projName(), QStringLiteral("keep"));
    // The file is looked for after the clean-up has ended, so a Save As that was merely put off
    // would be noticed too.
    waitIdle(w.window);
    QVERIFY(!QFile::exists(m_dir.filePath("busy/other.zvpx")));
}

void tst_ProjectOps::failedSaveReportsAndKeepsTheFile()
{
    Window w;
    const QString path = m_dir.filePath("fails.zvpx");
    makeProject(w, path, 1);
    // A folder in the way of the file's replacement makes the write fail.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    addPictures(w.window, 1, "g");
    w.window.projectChanged();
    // makeProject may have left messages already, so the test looks for growth and not just for a
    // list with something in it.
    const int before = int(w.messages.size());
    QVERIFY(!w.window.saveProjectXmlFile(Nl::SaveProject));
    QVERIFY(w.messages.size() > before);
    // A failed save must leave the project marked as changed, or the window could be closed
    // without a question and g0.png would be lost from the project.
    QVERIFY(w.window.webcamGlobal()->projectChanged());
    QVERIFY(!w.window.allowQuietExit());
    QVERIFY(QFileInfo(path).isDir());
}

void tst_ProjectOps::saveWhileLoadingIsRefused()
{
    const QString path = m_dir.filePath("long.zvpx");
    {
        Window w;
        makeProject(w, path, 6);
    }
    // Taken before the load, so that a refused save which still wrote a half-loaded project would
    // show as a difference.
    const QByteArray saved = contents(path);
    Window w;
    QCOMPARE(w.window.projectFileOpen(path), int(Nl::FileIsOk));
    // The open returns while frames are still being added. The progress total is the number of
    // frames in the file, here 6.
    QCOMPARE(w.window.currentThreadOperation(), int(Nl::OAddFrames));
    QCOMPARE(w.window.progressTotal(), 6);
    // Saving now could write a project with fewer than its six frames. After the refusals the load
    // must still run to its end.
    for (int mode : { Nl::SaveProject, Nl::SaveProjectXMLonly, Nl::SaveProjectAndCleanup })
        QVERIFY(!w.window.saveProjectXmlFile(mode));
    QVERIFY(!w.messages.isEmpty());
    QCOMPARE(contents(path), saved);
    waitIdle(w.window);
    QCOMPARE(w.window.framesModel()->framesCount(), 6);
}

void tst_ProjectOps::saveAndCleanupRemovesOnlyUnusedPictures()
{
    Window w;
    makeProject(w, m_dir.filePath("tidy.zvpx"), 2);
    // One picture that no frame names and one empty file in the folder of extracted frames; both
    // have to go, while the pictures of the two frames stay.
    QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(w.window.capFullDirPath() + "unused.png"));
    QVERIFY(QFile(w.window.extractedDirPath() + "x.png").open(QIODevice::WriteOnly));
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProjectAndCleanup));
    waitIdle(w.window);
    QVERIFY(!QFile::exists(w.window.capFullDirPath() + "unused.png"));
    QVERIFY(!QFile::exists(w.window.extractedDirPath() + "x.png"));
    QVERIFY(QFile::exists(w.window.capFullDirPath() + "f0.png"));
    QVERIFY(QFile::exists(w.window.capTumbDirPath() + "f1.png"));
    // This mode also saves, so the changed mark is cleared.
    QVERIFY(!w.window.webcamGlobal()->projectChanged());
}

void tst_ProjectOps::cleaningTheExtractedFramesLeavesTheProjectUnsaved()
{
    Window w;
    makeProject(w, m_dir.filePath("dirty.zvpx"), 1);
    QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(w.window.capFullDirPath() + "unused.png"));
    QVERIFY(QFile(w.window.extractedDirPath() + "x.png").open(QIODevice::WriteOnly));
    addPictures(w.window, 1, "g");
    w.window.projectChanged();
    // Unlike saving with clean-up, this empties just the folder of extracted frames. The unused
    // picture stays, and since nothing is saved the changed mark must outlive the operation.
    w.window.cleanExtractedDir();
    waitIdle(w.window);
    QVERIFY(!QFile::exists(w.window.extractedDirPath() + "x.png"));
    QVERIFY(QFile::exists(w.window.capFullDirPath() + "unused.png"));
    QVERIFY(w.window.webcamGlobal()->projectChanged());
    QVERIFY(!w.window.allowQuietExit());
}

void tst_ProjectOps::closeResetsTheProjectButKeepsThePreferences()
{
    Window w;
    makeProject(w, m_dir.filePath("prefs.zvpx"), 1);
    WebcamGlobal *global = w.window.webcamGlobal();
    global->setSoundsOn(true);
    global->setBeepWhenCaptured(true);
    global->setShowToolTips(false);
    global->setJumpToLastFrame(false);
    global->setGridHStep(37);
    // The proportion and the export path belong to the project and must fall back to their
    // defaults, unlike the five settings above them, which have to survive the close.
    global->setCropAreaProportion(1.5);
    global->setExportPath(m_dir.path());
    w.window.closeProject();

    QVERIFY(global->soundsOn());
    QVERIFY(global->beepWhenCaptured());
    QVERIFY(!global->showToolTips());
    QVERIFY(!global->jumpToLastFrame());
    QCOMPARE(global->gridHStep(), 37);
    // A new object supplies the expected values, so this test needs no edit when a default
    // changes.
    const WebcamGlobal defaults;
    QCOMPARE(global->authorName(), QString());
    QCOMPARE(global->exportPath(), defaults.exportPath());
    QCOMPARE(global->cropAreaW(), defaults.cropAreaW());
    QCOMPARE(global->cropAreaH(), defaults.cropAreaH());
    QCOMPARE(global->cropAreaProportion(), defaults.cropAreaProportion());
    QVERIFY(!w.window.projectLoaded());
    QCOMPARE(w.window.framesModel()->framesCount(), 0);
    QCOMPARE(w.window.projPath(), QString());
    QCOMPARE(w.window.projName(), QString());
    QVERIFY(QFile::exists(m_dir.filePath("prefs.zvpx")));
}

void tst_ProjectOps::missingPictureKeepsItsNameThroughOpenAndSave()
{
    const QString path = m_dir.filePath("gone.zvpx");
    {
        Window w;
        makeProject(w, path, 2);
    }
    // Just the full picture is removed; its thumbnail stays.
    QVERIFY(QFile::remove(m_dir.filePath("gone_files/cap/f1.png")));
    Window w;
    QCOMPARE(w.window.projectFileOpen(path), int(Nl::FileIsOk));
    waitIdle(w.window);
    const QVariantMap frame = w.window.framesModel()->get(1, false);
    QCOMPARE(frame.value("capFull").toString(), QStringLiteral("f1.png"));
    QVERIFY(frame.value("capfullmiss").toBool());
    // The mark belongs to the single frame, so frame 0, whose picture is still there, must not
    // carry it.
    QVERIFY(!w.window.framesModel()->get(0, false).value("capfullmiss").toBool());
    QVERIFY(w.messages.join('\n').contains("gone_files/cap/f1.png"));
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    // The name has to survive the save, or the frame would lose its link to a picture that may be
    // put back later.
    QVERIFY(contents(path).contains("capFull=\"f1.png\""));
}

// A row without text leaves the file unmade, and contentFolder says whether the matching folder is
// made. The first three rows give the same result code, so the reason text is what separates the
// missing folder from the wrong suffix. From the suffix row on the folder exists, so its absence
// cannot be what stops the open.
void tst_ProjectOps::openRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("contentFolder");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "none.zvpx" << QByteArray() << false << int(Nl::FileDoesntExists) << QString();
    QTest::newRow("no content folder") << "bare.zvpx" << QByteArray("<ZorvaneProject/>") << false
                                       << int(Nl::FileDoesntExists) << "Project folder";
    QTest::newRow("not a project's suffix")
        << "notes.txt" << QByteArray("text") << true << int(Nl::FileDoesntExists) << "unrecognized suffix 'txt'";
    QTest::newRow("malformed") << "broken.zvpx" << QByteArray("<ZorvaneProject>\n<Version major=\"3\"") << true
                               << int(Nl::FileXMLunparseble) << "not a project file";
    QTest::newRow("not XML") << "text.zvpx" << QByteArray("just text") << true << int(Nl::FileXMLunparseble)
                             << "line 1";
    // Well-formed XML with a foreign root element, so it gets past the parser and is refused for
    // what it contains.
    QTest::newRow("another program's file") << "alien.zvpx" << QByteArray("<Alien><Version major=\"9\"/></Alien>")
                                            << true << int(Nl::NotZorvaneFile) << "not a project of this program";
}

// A file that cannot be opened is refused with a box that says why, before
// anything of the open project is let go.
void tst_ProjectOps::openRefusals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(bool, contentFolder);
    QFETCH(int, result);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(name);
    if (!text.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The folder name drops just the last suffix: broken.zvpx gets broken_files.
    if (contentFolder)
        QVERIFY(QDir().mkpath(m_dir.filePath(QFileInfo(name).completeBaseName() + "_files")));
    Window w;
    // Each row keeps a project of its own in the shared folder, such as keptbroken.zvpx for
    // broken.zvpx.
    const QString kept = m_dir.filePath("kept" + QFileInfo(name).completeBaseName() + ".zvpx");
    makeProject(w, kept, 2);
    QVERIFY(w.window.projectLoaded());
    const QByteArray keptFile = contents(kept);

    QCOMPARE(w.window.projectFileOpen(path), result);
    // Comparing the whole list also makes sure that a refusal shows one box and not several.
    QCOMPARE(w.criticals, QStringList({ "Load Project File Problem" }));
    QVERIFY2(w.criticalTexts.first().startsWith("Couldn't open '" + path + "'"), qPrintable(w.criticalTexts.first()));
    QVERIFY2(w.criticalTexts.first().contains(reason), qPrintable(w.criticalTexts.first()));
    // From here on the checks show that the refusal came before any loading began: no progress, no
    // running operation, and the open project unchanged in memory and on disk.
    QCOMPARE(w.window.progressTotal(), 0);
    QCOMPARE(w.window.robotErrorCount(), 0);
    QCOMPARE(w.window.currentThreadOperation(), int(Nl::ONoOperation));
    QVERIFY(w.window.projectLoaded());
    QCOMPARE(w.window.projPath(), kept);
    QCOMPARE(w.window.framesModel()->framesCount(), 2);
    QCOMPARE(contents(kept), keptFile);
    // The refused project's folder must not be given the subfolders of a working project.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QFileInfo(name).completeBaseName() + "_files/captured")));
}

// Both rows end with the same result code. They differ in how the failure is told: a box and no
// progress for the missing file, an error string and a progress total of 100 for the malformed
// one.
void tst_ProjectOps::aProjectDocumentThatCannotBeReadSaysWhy_data()
{
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QStringList>("criticals");
    QTest::addColumn<int>("progressTotal");
    QTest::addColumn<QString>("error");
    QTest::newRow("gone after the check") << true << QStringList { "Load XML File Problem" } << 0 << QString();
    QTest::newRow("malformed") << false << QStringList() << 100 << " at line 2, column";
}

// The file is read again after the open checked it: a file that has gone by
// then gets a box, a malformed one says where the parser stopped.
void tst_ProjectOps::aProjectDocumentThatCannotBeReadSaysWhy()
{
    QFETCH(bool, removed);
    QFETCH(QStringList, criticals);
    QFETCH(int, progressTotal);
    QFETCH(QString, error);
    Window w;
    const QString path = m_dir.filePath(removed ? "gone.zvpx" : "spoilt.zvpx");
    makeProject(w, path, 1);
    QFile file(path);
    if (removed) {
        QVERIFY(file.remove());
    } else {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<ZorvaneProject>\n<Version");
        // Closing writes out the buffered text, so the reader below sees the whole spoilt
        // document.
        file.close();
    }
    // Called directly, without projectFileOpen, whose checks would refuse both files before this
    // reading.
    QCOMPARE(w.window.readProjectXmlFile(), int(Nl::FileXMLunparseble));
    QCOMPARE(w.criticals, criticals);
    if (removed)
        QCOMPARE(w.criticalTexts.first(), "Couldn't open '" + path + "'");
    QCOMPARE(w.window.progressTotal(), progressTotal);
    QVERIFY2(w.window.errorString().contains(error), qPrintable(w.window.errorString()));
}

void tst_ProjectOps::aFolderOrAMissingFileOnTheCommandLineSaysWhyNothingOpened_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("why");
    QTest::newRow("a project's folder") << "folder"
                                        << "is a folder";
    QTest::newRow("a missing file") << "nevermade.zvpx"
                                    << "Cannot find the project file";
}

void tst_ProjectOps::aFolderOrAMissingFileOnTheCommandLineSaysWhyNothingOpened()
{
    QFETCH(QString, argument);
    QFETCH(QString, why);
    const QString path = m_dir.filePath(argument);
    if (argument == "folder")
        QVERIFY(QDir().mkpath(path));
    // The path is handed over during construction, before a handler for appendMessage could be
    // connected. The test therefore reads the messages from the model that the root QML item
    // exposes.
    MainWindow window(nullptr, { "ZorvaneDravik", path });
    QVERIFY(!window.projectLoaded());
    auto *messages
        = qobject_cast<QAbstractItemModel *>(window.rootObject()->property("messagesModel").value<QObject *>());
    QVERIFY(messages);
    // Called again at each poll, so messages that arrive later are seen and the role is looked up
    // once the list has entries.
    const auto shown = [&] {
        // A list model learns its roles from its first entry.
        const int comment = messages->roleNames().key("comment");
        QStringList texts;
        for (int row = 0; row < messages->rowCount(); ++row)
            texts << messages->index(row, 0).data(comment).toString();
        return texts.join('\n');
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(why) && shown().contains(path), qPrintable(shown()), 30000);
}

void tst_ProjectOps::commandLineProjectIsOpened()
{
    const QString path = m_dir.filePath("cli.zvpx");
    {
        Window w;
        makeProject(w, path, 2);
    }
    // Without write permission the project must still open.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    MainWindow window(nullptr, { "ZorvaneDravik", path });
    // The path is known as soon as the constructor returns, while the frames may still be loading.
    QCOMPARE(window.projPath(), path);
    waitIdle(window);
    QVERIFY(window.projectLoaded());
    QCOMPARE(window.framesModel()->framesCount(), 2);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_ProjectOps::aDottedProjectNameOpensWithTheFolderOfItsLastDot()
{
    const QString made = m_dir.filePath("made.zvpx");
    {
        Window w;
        makeProject(w, made, 1);
    }
    // The content folder and the base name are cut at different dots: take.final.zvpx uses
    // take.final_files, but its base name is take. The file can be copied from another project
    // because its frames are found by picture name in the new folder.
    const QString path = m_dir.filePath("take.final.zvpx");
    QVERIFY(QFile::copy(made, path));
    QVERIFY(QDir().mkpath(m_dir.filePath("take.final_files/cap")));
    QVERIFY(QFile::copy(m_dir.filePath("made_files/cap/f0.png"), m_dir.filePath("take.final_files/cap/f0.png")));
    Window w;
    QCOMPARE(w.window.projectFileOpen(path), int(Nl::FileIsOk));
    waitIdle(w.window);
    QCOMPARE(w.window.projContntDirPath(), m_dir.filePath("take.final_files/"));
    QCOMPARE(w.window.projectName(), QStringLiteral("take.final.zvpx"));
    QCOMPARE(w.window.projectBaseName(), QStringLiteral("take"));
    QVERIFY(!w.window.framesModel()->get(0, false).value("capfullmiss").toBool());
}

void tst_ProjectOps::legacyProjectIsConvertedAndSavedUnderANewName()
{
    const QString path = m_dir.filePath("old.zvp");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The old document lists no frames. The two frames expected below come from the two
        // pictures in the camera folder.
        file.write("<Project><Version ver=\"2.5\"/></Project>");
    }
    QVERIFY(QDir().mkpath(m_dir.filePath("old_files/camera")));
    QVERIFY(QDir().mkpath(m_dir.filePath("old_files/web")));
    for (const char *name : { "a.png", "b.jpg" })
        QVERIFY(QImage(20, 10, QImage::Format_RGB32).save(m_dir.filePath("old_files/camera/") + name));

    Window w;
    QCOMPARE(w.window.projectFileOpen(path), int(Nl::LegacyFile));
    waitIdle(w.window);
    QVERIFY(w.window.legacyProject());
    QVERIFY(w.window.projectLoaded());
    QCOMPARE(w.window.framesModel()->framesCount(), 2);
    const QString thumb = w.window.framesModel()->get(0, false).value("capTumb").toString();
    QVERIFY(!thumb.isEmpty());
    // The thumbnail is made during the conversion with a height of 45, so a picture 10 pixels high
    // is scaled up.
    QCOMPARE(QImage(w.window.capTumbDirPath() + thumb).height(), 45);

    QVERIFY(QDir().mkpath(m_dir.filePath("converted")));
    // A plain save of a converted project asks for a file, as Save As does, and goes on with the
    // new project. The old file must keep its exact bytes.
    w.nextFile = m_dir.filePath("converted/new.zvpx");
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    waitIdle(w.window);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.projectLoaded(), 30000);
    QVERIFY(!w.window.legacyProject());
    QCOMPARE(w.window.projPath(), m_dir.filePath("converted/new.zvpx"));
    QCOMPARE(w.window.framesModel()->framesCount(), 2);
    QCOMPARE(contents(m_dir.filePath("converted/new.zvpx")).count("<Frame "), 2);
    QCOMPARE(contents(path), QByteArray("<Project><Version ver=\"2.5\"/></Project>"));
}

void tst_ProjectOps::importAppendsTheOtherProjectsFramesAfterTheOwn()
{
    const QString source = m_dir.filePath("source.zvpx");
    {
        Window w;
        makeProject(w, source, 2);
    }
    Window w;
    const QString path = m_dir.filePath("target.zvpx");
    makeProject(w, path, 1);
    // The import asks for its source through the open dialog.
    w.nextFile = source;
    QVERIFY(w.window.importFrames());
    waitIdle(w.window);
    QTRY_VERIFY_WITH_TIMEOUT(w.window.projectLoaded(), 30000);
    FramesModel *frames = w.window.framesModel();
    QCOMPARE(frames->framesCount(), 3);
    // The target's own f0.png stays; the imported one takes a free name.
    QCOMPARE(frames->get(0, false).value("capFull").toString(), QStringLiteral("f0.png"));
    QCOMPARE(frames->get(1, false).value("capFull").toString(), QStringLiteral("f0_1.png"));
    QCOMPARE(frames->get(2, false).value("capFull").toString(), QStringLiteral("f1.png"));
    // The new name must exist as a file too, not just in the model.
    QVERIFY(QFile::exists(w.window.capFullDirPath() + "f0_1.png"));
    QVERIFY(!frames->get(2, false).value("capfullmiss").toBool());
    // Imported frames are an unsaved change until the save below writes them: one own frame and
    // two imported ones make three.
    QVERIFY(!w.window.allowQuietExit());
    QVERIFY(w.window.saveProjectXmlFile(Nl::SaveProject));
    QCOMPARE(contents(path).count("<Frame "), 3);
}

void tst_ProjectOps::importOfTheProjectIntoItselfIsRefused()
{
    Window w;
    const QString path = m_dir.filePath("self.zvpx");
    makeProject(w, path, 1);
    w.nextFile = path;
    QVERIFY(!w.window.importFrames());
    // The list is searched for a whole entry, so the message has to match this text exactly.
    QVERIFY(w.messages.contains("Cannot import project to itself"));
    QCOMPARE(w.window.framesModel()->framesCount(), 1);
    QCOMPARE(w.window.currentThreadOperation(), int(Nl::ONoOperation));
}

// Both ways of stopping have to end in the same closed state.
void tst_ProjectOps::stoppingALoadClosesTheProject_data()
{
    QTest::addColumn<bool>("byProgress");
    QTest::newRow("stop loading") << false;
    QTest::newRow("stop the progress") << true;
}

void tst_ProjectOps::stoppingALoadClosesTheProject()
{
    QFETCH(bool, byProgress);
    const QString path = m_dir.filePath("stop.zvpx");
    {
        Window w;
        makeProject(w, path, 5);
    }
    Window w;
    QCOMPARE(w.window.projectFileOpen(path), int(Nl::FileIsOk));
    // Stopped right after the open returns, without waiting, so that the load is still under way.
    if (byProgress)
        w.window.stopProgress();
    else
        w.window.stopLoadingProject();
    waitIdle(w.window);
    QVERIFY(!w.window.projectLoaded());
    QCOMPARE(w.window.framesModel()->framesCount(), 0);
    // A stopped load leaves no half-filled project behind: the path and the frames are gone from
    // the window, while the file stays on disk.
    QCOMPARE(w.window.projPath(), QString());
    QCOMPARE(w.window.progressTotal(), 0);
    QVERIFY(QFile::exists(path));
}

// Supplies main() with an application object and runs the private slots. The moc include after it
// is needed because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(tst_ProjectOps)
#include "tst_projectops.moc"
