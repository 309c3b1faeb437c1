/*
 * Builds real main windows and checks what they do with preferences, close requests, project
 * folders, titles and progress. A test typically makes a window, attaches signal spies, calls
 * setters or sends a close event, then compares properties and signal counts. The QML types are
 * registered once before the first window. The stored settings are shared by the windows, so they
 * are cleared before each test; within a test they are the means by which one window leaves its
 * state to the next. Several tests fix not only a value but whether its signal also comes when
 * nothing changed.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each test builds its own window, so that flags and counters start fresh. What outlives a window
// is the settings store and the global folder paths.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstStartAppliesTheDefaultPreferences();
    void storedPreferencesAreApplied();
    void theTimingAndVideoScenesAreMadeWhenFirstShown();

    void closeProcedure_data();
    void closeProcedure();
    void seventhRequestQuitsWhateverTheState();
    void closeSavesTheWindowStateForTheNextStart();

    void titleNamesDeviceThreadsAndProject();
    void dialogPageSignals();
    void timelineHeightIsClampedToHalfTheWindow();
    void maskToolSizeIsScaledAndBounded();
    void visibilitySettersAlwaysNotifyStartFlagsOnlyOnChange();

    void projectFoldersAreCreatedAndPublishedThreeWays();
    void derivationWithoutUpdateSignalKeepsFolderSignalsQuiet();
    void folderInfoCountsPicturesAndVideos();
    void folderInfoWithoutProjectInspectsNothing();

    void progressAndJobMessages();
    void projectChangesMarkTheWindowOnlyWhileAProjectIsLoaded();

private:
    static void addFrames(FramesModel *model, int count);
    static bool requestClose(MainWindow &window);
};

// Runs once, ahead of the tests: a window has its root QML object as soon as it is constructed, so
// the types have to be known by then.
void tst_MainWindow::initTestCase()
{
    Startup::registerQmlTypes();
    createSharedNotifyers();
}

// Qt Test calls this before each test and each data row. Without it, the state saved by a closing
// window would decide how the next test's window opens.
void tst_MainWindow::init()
{
    SettingsStore().clearSettings();
}

// Appends entries with bare names, f0.png, f1.png and so on. No picture files are made; the close
// tests need just a row count that can drop to 0.
void tst_MainWindow::addFrames(FramesModel *model, int count)
{
    for (int i = 0; i < count; ++i)
        model->appendFrame(QVariantMap { { "capFull", QStringLiteral("f%1.png").arg(i) } });
}

// Sends the event straight to the window and returns its verdict. A QCloseEvent starts out
// accepted, so false means that the window refused it. Since nothing here destroys the window, a
// test can ask it again. sendEvent() works at once and does not take ownership, so the event may
// live on the stack.
bool tst_MainWindow::requestClose(MainWindow &window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

// Relies on init() having emptied the store: the values compared here are the defaults that apply
// when no setting is found.
void tst_MainWindow::firstStartAppliesTheDefaultPreferences()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    WebcamGlobal *global = window.webcamGlobal();
    QVERIFY(window.windowStates().testFlag(Qt::WindowMaximized));
    QCOMPARE(window.minimumSize(), QSize(1024, 600));
    QVERIFY(window.performAutosave());
    QCOMPARE(window.autosaveDelay(), 3);
    QVERIFY(global->showToolTips());
    QVERIFY(global->jumpToLastFrame());
    QVERIFY(!global->soundsOn());
    QVERIFY(!global->inactivityWatchOn());
    QVERIFY(window.rootObject());
    // Without a project the folder is the home directory, with the closing slash that the project
    // paths also carry.
    QCOMPARE(window.projDirPath(), QDir::homePath() + "/");
}

void tst_MainWindow::storedPreferencesAreApplied()
{
    {
        SettingsStore store;
        store.addSetting("autosaveDelay", 90);
        store.addSetting("soundsOn", true);
        store.addSetting("previewWindowVisible", true);
    }
    MainWindow window(nullptr, { "ZorvaneDravik" });
    // 90 was stored, yet 60 comes back: a stored delay is limited when it is read, not just when a
    // user enters it.
    QCOMPARE(window.autosaveDelay(), 60);
    QVERIFY(window.webcamGlobal()->soundsOn());
    QVERIFY(window.openPrevWndwOnStart());
}

// The start makes only what the Capture scene shows; the Timing scene's view
// and pane and the Video scene's pane come with the first visit to their
// scene and stay after it.
void tst_MainWindow::theTimingAndVideoScenesAreMadeWhenFirstShown()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QObject *root = window.rootObject();
    QVERIFY(root);
    // Searches by object name on each call instead of keeping pointers, because the parts come
    // into being while the test runs.
    const auto part = [root](const char *name) { return root->findChild<QObject *>(QLatin1String(name)); };
    QVERIFY(part("captureControlsPane"));
    for (const char *name : { "ramPreview", "renderPane", "videoPane" })
        QVERIFY2(!part(name), name);

    WebcamGlobal *global = window.webcamGlobal();
    global->setMainTabsState(QStringLiteral("timingUIisOn"));
    // The scene may be built after the state change has returned, so the test keeps processing
    // events until both parts exist.
    QTRY_VERIFY(part("renderPane") && part("ramPreview"));
    QObject *const renderPane = part("renderPane");
    // The pane must have been given the view made along with it, not merely exist beside it.
    QCOMPARE(renderPane->property("ramPreviewItem").value<QObject *>(), part("ramPreview"));
    QVERIFY(!part("videoPane"));
    global->setMainTabsState(QStringLiteral("playbackUIisOn"));
    QTRY_VERIFY(part("videoPane"));
    global->setMainTabsState(QStringLiteral("timingUIisOn"));
    // The same pointer as before the visit to the other scene: the pane was kept, not destroyed
    // and built again.
    QCOMPARE(part("renderPane"), renderPane);
}

// What one close request does in each state.
void tst_MainWindow::closeProcedure_data()
{
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("asksToConfirm");
    QTest::addColumn<bool>("asksToDisconnect");
    QTest::addColumn<bool>("framesKept");

    QTest::newRow("clean project quits") << false << false << 0 << false << false << true << false << false << false;
    QTest::newRow("dirty project asks") << true << false << 0 << false << false << false << true << false << true;
    // Same dirty project as the row above; forcing turns the question into a finished close, and
    // the frames go.
    QTest::newRow("forced quit skips the question")
        << true << true << 0 << false << false << true << false << false << false;
    // Progress ranks above force: even on a clean project the close is refused, with the question
    // asked and the frames kept.
    QTest::newRow("progress shown refuses even forced")
        << false << true << 5 << false << false << false << true << false << true;
    // Refused in silence: neither the question nor the request to disconnect is expected.
    QTest::newRow("busy refuses and keeps the frames")
        << false << false << 0 << true << false << false << false << false << true;
    QTest::newRow("camera disconnects first") << false << false << 0 << false << true << false << false << true << true;
}

void tst_MainWindow::closeProcedure()
{
    QFETCH(bool, dirty);
    QFETCH(bool, force);
    QFETCH(int, progress);
    QFETCH(bool, busy);
    QFETCH(bool, camera);
    QFETCH(bool, accepted);
    QFETCH(bool, asksToConfirm);
    QFETCH(bool, asksToDisconnect);
    QFETCH(bool, framesKept);

    MainWindow window(nullptr, { "ZorvaneDravik" });
    WebcamGlobal *global = window.webcamGlobal();
    addFrames(window.framesModel(), 3);
    window.setAllowQuietExit(!dirty);
    window.setProgressTotal(progress);
    global->setBusy(busy);
    global->setConnected(camera);
    // The spies are attached after the state has been set up, so signals from the setters above
    // are not counted as answers to the close request.
    QSignalSpy confirm(&window, &MainWindow::confirmClose);
    QSignalSpy disconnectAsked(global, &WebcamGlobal::capturingDeviceDisconnect);

    if (force) {
        // quit() gives no event whose answer could be read, so forced rows are judged by the
        // signals and the frame count below. The call also turns allowQuietExit on, which the
        // dirty row had turned off.
        window.quit(true);
        QCOMPARE(window.allowQuietExit(), true);
    } else {
        QCOMPARE(requestClose(window), accepted);
    }
    QCOMPARE(confirm.count() > 0, asksToConfirm);
    QCOMPARE(disconnectAsked.count() > 0, asksToDisconnect);
    if (asksToConfirm)
        QCOMPARE(global->afterConfirmAction(), int(Nl::QuitAfterConfirm));
    // A close that goes through empties the frames model, so 0 rows against 3 tells a finished
    // close from a refused one.
    QCOMPARE(window.framesModel()->rowCount(), framesKept ? 3 : 0);
    if (asksToDisconnect)
        QVERIFY(global->closeWhenDisconnected());
    if (busy || camera) {
        // Once the camera has gone or the work is done, the next request ends the program.
        QVERIFY(requestClose(window));
    }
}

// The project stays dirty throughout, so the first six requests are refused, each with a question.
// The seventh is accepted without a seventh question.
void tst_MainWindow::seventhRequestQuitsWhateverTheState()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    window.setAllowQuietExit(false);
    QSignalSpy confirm(&window, &MainWindow::confirmClose);
    for (int i = 0; i < 6; ++i)
        QVERIFY(!requestClose(window));
    QCOMPARE(confirm.count(), 6);
    QVERIFY(requestClose(window));
    // init() emptied the store, so the missing key shows that this way out did not save the window
    // state.
    QVERIFY(!SettingsStore().settings().contains("mainwindow/maximized"));
}

void tst_MainWindow::closeSavesTheWindowStateForTheNextStart()
{
    {
        MainWindow window(nullptr, { "ZorvaneDravik" });
        window.show();
        // A first start opens maximized, so the window is made normal before it gets the geometry
        // that is to be saved.
        window.showNormal();
        window.setGeometry(30, 40, 1100, 700);
        window.setPrevWndwVisible(true);
        window.setOscilloscopeWndwVisible(true);
        QVERIFY(requestClose(window));
    }
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QVERIFY(window.openPrevWndwOnStart());
    QVERIFY(window.openOscilloscopyWndwOnStart());
    // The counterpart to the two checks above: the lightbox was not shown in the first window, so
    // its flag must stay off.
    QVERIFY(!window.openLightboxWndwOnStart());
    // As far as this machine's screen holds it (the headless one is narrower).
    QCOMPARE(
        window.geometry(), WindowGeometry::fittedInto(QRect(30, 40, 1100, 700), window.screen()->availableGeometry()));
    QVERIFY(!window.windowStates().testFlag(Qt::WindowMaximized));
}

void tst_MainWindow::titleNamesDeviceThreadsAndProject()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    // The part ends in a space and the project part starts with one, so the full title has two in
    // between: with 8 threads, "[DSLR] [8]  - [ walk ]".
    const QString threads = QStringLiteral("[%1] ").arg(QThread::idealThreadCount());
    QCOMPARE(window.title(), "Zorvane Dravik 3.9.7.0 [Webcam] " + threads);
    QCOMPARE(window.currentCapturingDeviceType(), QStringLiteral("Webcam"));

    window.setCurrentCapturingDevice(Nl::NoCapturingDevice);
    QCOMPARE(window.title(), "Zorvane Dravik 3.9.7.0 [] " + threads);
    window.setCurrentCapturingDevice(Nl::CapturingDeviceCanonEOS);
    QVERIFY(window.title().contains("[DSLR]"));

    QTemporaryDir dir;
    window.setProjPath(dir.filePath("walk.zvpx"));
    window.setProjectLoaded(true);
    QCOMPARE(window.title(), "Zorvane Dravik 3.9.7.0 [DSLR] " + threads + " - [ walk ]");
    window.webcamGlobal()->setGridOn(true); // a project setting: marks the project modified
    QVERIFY(window.title().endsWith(" - [ walk ]*"));
}

void tst_MainWindow::dialogPageSignals()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QSignalSpy url(&window, &MainWindow::qmlDialogUrlChanged);
    QSignalSpy visible(&window, &MainWindow::qmlDialogVisibleChanged);

    // The address does not change, so its signal stays quiet, yet the visibility signal comes even
    // though the dialog was not visible.
    window.setQmlDialogUrl(QString());
    QCOMPARE(url.count(), 0);
    QCOMPARE(visible.count(), 1);
    QVERIFY(!window.qmlDialogVisible());

    window.exportVideoPolicyDialog();
    QCOMPARE(window.qmlDialogUrl(), QStringLiteral("ExportPolicyDialog_Video.qml"));
    QCOMPARE(url.count(), 1);
    QVERIFY(window.qmlDialogVisible());

    window.exportVideoPolicyDialog();
    QCOMPARE(url.count(), 1);
    // One visibility signal per call, three in total, while the address was announced just once.
    // Opening the same page again therefore still reaches whoever listens for visibility.
    QCOMPARE(visible.count(), 3);
}

void tst_MainWindow::timelineHeightIsClampedToHalfTheWindow()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    // A first start sets a minimum of 1024 by 600, which is lowered here so that it does not stand
    // in the way of the 200 pixel height below.
    window.setMinimumSize(QSize(100, 100));
    window.resize(1200, 1400);
    window.setTimelineH(10000);
    // 10000 is cut to half the window height, 1400 / 2 = 700.
    QCOMPARE(window.timelineH(), 700);
    window.resize(1200, 200);
    // Half of 200 would be 100, but the lower bound is 14 x 13 = 182. The height follows the
    // resize without another call to the setter.
    QCOMPARE(window.timelineH(), 14 * 13); // the minimum wins over half of 200
}

void tst_MainWindow::maskToolSizeIsScaledAndBounded()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    // The bounds of 10 and 180 expected below are those for a scale of 1.0, so the scale is
    // checked first.
    QCOMPARE(window.scale(), 1.0);
    QSignalSpy spy(&window, &MainWindow::maskToolSizeChanged);
    window.setMaskToolSize(5);
    QCOMPARE(window.maskToolSize(), 10);
    window.setMaskToolSize(500);
    QCOMPARE(window.maskToolSize(), 180);
    window.setMaskToolSize(500);
    // Three calls, three signals: the last one repeats 500 and leaves the size at 180, but still
    // notifies.
    QCOMPARE(spy.count(), 3);
}

void tst_MainWindow::visibilitySettersAlwaysNotifyStartFlagsOnlyOnChange()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QSignalSpy visible(&window, &MainWindow::prevWndwVisibleChanged);
    QSignalSpy onStart(&window, &MainWindow::openLightboxWndwOnStartChanged);
    QSignalSpy quiet(&window, &MainWindow::allowQuietExitChanged);
    window.setPrevWndwVisible(false);
    window.setPrevWndwVisible(false);
    // The flag is already off, so this call sends nothing; the one signal counted comes from the
    // next line. The window setter above, in contrast, notifies for both of its equal calls.
    window.setOpenLightboxWndwOnStart(false);
    window.setOpenLightboxWndwOnStart(true);
    window.setAllowQuietExit(true);
    QCOMPARE(visible.count(), 2);
    QCOMPARE(onStart.count(), 1);
    QCOMPARE(quiet.count(), 1);
}

void tst_MainWindow::projectFoldersAreCreatedAndPublishedThreeWays()
{
    QTemporaryDir dir;
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QSignalSpy contents(&window, &MainWindow::projContntDirPathChanged);
    // The name holds a second dot on purpose: only the last suffix is cut off, so the project is
    // "take.final" and its folder "take.final_files".
    window.setProjPath(dir.filePath("take.final.zvpx"));

    const QString root = QDir::cleanPath(dir.path()) + "/";
    const QString content = root + "take.final_files/";
    QCOMPARE(window.projDirPath(), root);
    QCOMPARE(window.projName(), QStringLiteral("take.final"));
    QCOMPARE(window.projContntDirPath(), content);
    QCOMPARE(window.capFullDirPath(), content + "cap/");
    QCOMPARE(window.capTumbDirPath(), content + "cap/tmb/");
    QCOMPARE(window.refTumbDirPath(), content + "ref/tmb/");
    QCOMPARE(window.videoDirPath(), content + "video/");
    QCOMPARE(window.extractedDirPath(), content + "tmp/extracted/");
    QCOMPARE(window.sessionLogPath(), content + "tmp/session.log");
    QCOMPARE(window.camPresetsFullDirPath(), content + "cap/presets/");
    QCOMPARE(contents.count(), 1);
    for (const char *folder :
        { "cap/tmb", "cap/meta", "cap/presets", "ref/tmb", "bg", "video", "tmp/cache", "tmp/extracted" })
        QVERIFY2(QFileInfo(content + QLatin1String(folder)).isDir(), folder);
    // These two are known as paths but not made in advance: setting the project path creates
    // neither the tiff folder nor the log file.
    QVERIFY(!QFileInfo(content + "cap/tiff").exists());
    QVERIFY(!QFile::exists(content + "tmp/session.log"));

    // The second way: the globals must agree with the window's own properties. The third, below,
    // is the frames model's table from role name to folder.
    QCOMPARE(projectContentDirPath, content);
    QCOMPARE(projectCapDirPath, content + "cap/");
    QCOMPARE(projectRefDirPath, content + "ref/");
    QCOMPARE(projectBgDirPath, content + "bg/");
    QCOMPARE(projectExtractedDirPath, content + "tmp/extracted/");

    const QHash<QString, QString> folders = window.framesModel()->roleFolders();
    QCOMPARE(folders.value("capFull"), content + "cap/");
    QCOMPARE(folders.value("capTumb"), content + "cap/tmb/");
    QCOMPARE(folders.value("refFull"), content + "ref/");
    QCOMPARE(folders.value("refTumb"), content + "ref/tmb/");
    QCOMPARE(folders.value(QString()), content + "bg/");
    // The project's folder is stored as soon as the path is set, without waiting for the window to
    // close.
    QCOMPARE(SettingsStore().getSetting(lastProjDirPathKey, QString()).toString(), root);
}

void tst_MainWindow::derivationWithoutUpdateSignalKeepsFolderSignalsQuiet()
{
    QTemporaryDir dir;
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QSignalSpy name(&window, &MainWindow::projNameChanged);
    QSignalSpy dirPath(&window, &MainWindow::projDirPathChanged);
    QSignalSpy extracted(&window, &MainWindow::extractedDirPathChanged);
    QSignalSpy cap(&window, &MainWindow::capFullDirPathChanged);
    QSignalSpy video(&window, &MainWindow::videoDirPathChanged);
    QSignalSpy contents(&window, &MainWindow::projContntDirPathChanged);
    // With false as second argument the name, project folder and extracted folder are still
    // announced, while the capture, video and content folders change without a signal.
    window.setProjPath(dir.filePath("walk.zvpx"), false);
    QCOMPARE(name.count(), 1);
    QCOMPARE(dirPath.count(), 1);
    QCOMPARE(extracted.count(), 1);
    QCOMPARE(cap.count(), 0);
    QCOMPARE(video.count(), 0);
    QCOMPARE(contents.count(), 0);
}

void tst_MainWindow::folderInfoCountsPicturesAndVideos()
{
    QTemporaryDir dir;
    MainWindow window(nullptr, { "ZorvaneDravik" });
    window.setProjPath(dir.filePath("walk.zvpx"));
    const QString content = window.projContntDirPath();
    // Two of the three files in cap count as pictures: the suffix check ignores case, so a.JPG is
    // in, and notes.txt is out. In video both the mkv and the webp count.
    for (const char *name : { "cap/a.JPG", "cap/b.png", "cap/notes.txt", "video/v.mkv", "video/w.webp" }) {
        QFile file(content + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder named like a picture; the count of 2 below holds only if directories are left out.
    QVERIFY(QDir().mkpath(content + "cap/x.png"));

    QTemporaryDir other;
    const QVariantMap info = window.projectDirInfo(content);
    QCOMPARE(info.value("capCount").toInt(), 2);
    QCOMPARE(info.value("vidCount").toInt(), 2);
    QCOMPARE(info.value("rawCount").toInt(), 0);
    QCOMPARE(info.value("capOn").toBool(), true);
    QCOMPARE(info.value("tifOn").toBool(), false);
    QCOMPARE(info.value("projectname").toString(), QStringLiteral("walk"));
    // An unrelated folder still gives "walk": the name comes from the window's project, not from
    // the folder inspected.
    QCOMPARE(window.projectDirInfo(other.path()).value("projectname").toString(), QStringLiteral("walk"));

    const QVariantMap missing = window.projectDirInfo(dir.filePath("nothing"));
    QCOMPARE(missing.size(), 13);
    // For a folder that does not exist the count is left out of the map instead of being 0, so a
    // caller has to test for the key.
    QVERIFY(!missing.contains("capCount"));
}

void tst_MainWindow::folderInfoWithoutProjectInspectsNothing()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    const QVariantMap info = window.projectDirInfo();
    QVERIFY(!info.contains("root"));
    QCOMPARE(info.size(), 13);
}

void tst_MainWindow::progressAndJobMessages()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    QSignalSpy total(&window, &MainWindow::progressTotalChanged);
    QSignalSpy errors(&window, &MainWindow::robotErrorCountChanged);
    window.setProgressTotal(0);
    QCOMPARE(total.count(), 1);

    window.setErrorString("done", Nl::Info);
    // Even a message of the Info kind raises the error count.
    QCOMPARE(window.robotErrorCount(), 1);
    QCOMPARE(window.errorString(), QStringLiteral("done"));
    window.setRobotErrorCount(1);
    // Setting the count to the 1 it already has sends no second signal, unlike the progress total
    // above, whose setter is expected to notify when given 0 on a new window.
    QCOMPARE(errors.count(), 1);

    // FramesModel progress reaches the window.
    window.setProgressCurrent(3);
    window.increaseProgressCurrent();
    QCOMPARE(window.progressCurrent(), 4);
}

void tst_MainWindow::projectChangesMarkTheWindowOnlyWhileAProjectIsLoaded()
{
    MainWindow window(nullptr, { "ZorvaneDravik" });
    // No project is loaded yet, so this change must not mark anything.
    window.webcamGlobal()->setGridOn(true);
    QVERIFY(window.allowQuietExit());
    window.setProjectLoaded(true);
    // Switches the grid back off, as repeating true would be no change. Now that a project is
    // loaded, it blocks the quiet exit and leaves autosave running.
    window.webcamGlobal()->setGridOn(false);
    QVERIFY(!window.allowQuietExit());
    QVERIFY(!window.pauseAutosave());
    QVERIFY(window.webcamGlobal()->projectChanged());
    window.webcamGlobal()->setProjectChanged(false); // a save
    // Clearing the changed flag on the global object works back on the window: quiet exit is
    // allowed again and the star leaves the title.
    QVERIFY(window.allowQuietExit());
    QVERIFY(!window.title().endsWith("*"));
}

// Supplies main() with the application object the windows need; the moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
