// Capturing frames in the main window's own scene with a project open and the
// picture-sequence test camera: the files and names a press writes, how the
// frame reaches the timeline in each capture mode, and what a failed write
// leaves behind.
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "capture/framesource.h"
#include "capture/stillsaver.h"
#include "project/framesmodel.h"
#include "project/projectsession.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <memory>

// Every test starts with a fresh window, a new project and a connected camera. A press of Enter
// goes through the scene, and its outcome is then looked for in the frames model, the capture
// folders and the project file. The model is polled where the result may arrive after the press
// has returned.
class tst_Capture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void enterWritesBothPicturesAppendsTheFrameSavesAndGoesToTheEnd();
    void prefixedNamesKeepOnlyFileNameCharacters_data();
    void prefixedNamesKeepOnlyFileNameCharacters();
    void replaceWithoutACurrentFrameAppendsTheFrame();
    void replaceWithThreePerPressReplacesTheFramesThatFollow_data();
    void replaceWithThreePerPressReplacesTheFramesThatFollow();
    void replaceTakesTheFrameThatWasCurrentAtThePress();
    void aFailedWriteAddsNoFrameKeepsTheFileAndTellsTheUser();
    void capturesGoOnWhileTheProjectFileIsWritten();

private:
    QVariant evaluate(const QString &expression);
    void addFrames(int count);
    void enter();
    // Presses Enter and waits until the capture is over; returns the time
    // stamps before and after the press, which the names must carry one of.
    QStringList pressEnter();
    // The picture's file name in that row, without a folder. A row without the value gives an
    // empty string.
    QString capFull(int row) const;
    // Waits for queued saves first, so it must not be called while a test holds a write open: it
    // would not return.
    QByteArray projectFile() const;

    QTemporaryDir m_dir;
    // Stands in for the user's configuration folder, so that clearing the settings in init()
    // leaves the real ones alone.
    QTemporaryDir m_config;
    QTemporaryDir m_pictures;
    std::unique_ptr<MainWindow> m_window;
    // This pointer and the two below are borrowed from m_window and hold only between init() and
    // cleanup().
    QQuickItem *m_root = nullptr;
    WebcamGlobal *m_global = nullptr;
    FramesModel *m_frames = nullptr;
    QString m_projectFile;
    // Counts the runs of init() to number the project folders; data rows count too.
    int m_project = 0;
};

void tst_Capture::initTestCase()
{
    // Set before anything here opens the settings, because the location is taken from the
    // environment.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QML_IMPORT_PATH"))
        qputenv("QML_IMPORT_PATH", QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
    Startup::registerQmlTypes();
    createSharedNotifyers();
    OpenCvFrameSource::setModuleFolders({ QStringLiteral(ZV_CAPTURE_MODULE_DIR) });

    // Three pictures, repeated through links so that the sequence outlasts
    // the test at the live view's rate.
    for (int i = 0; i < 3; ++i) {
        // The three pictures have the hues 0, 100 and 200, and the top left quarter of each is
        // painted white.
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 100, 200, 220));
        QPainter(&picture).fillRect(0, 0, 160, 90, Qt::white);
        QVERIFY(picture.save(m_pictures.filePath(QStringLiteral("source%1.png").arg(i))));
    }
    // Links cost far less than copies. They run from p00000.png to p05999.png and repeat the three
    // pictures in turn: p00004.png points to source1.png, since 4 % 3 is 1.
    for (int i = 0; i < 6000; ++i) {
        const QString link = m_pictures.filePath(QStringLiteral("p%1.png").arg(i, 5, 10, QLatin1Char('0')));
        QVERIFY(QFile::link(m_pictures.filePath(QStringLiteral("source%1.png").arg(i % 3)), link));
    }
    // %05d matches the five digits, padded with zeros, of the link names made above.
    qputenv(testCameraVariable, ("pictures:" + m_pictures.filePath(QStringLiteral("p%05d.png"))).toLocal8Bit());
}

void tst_Capture::cleanupTestCase()
{
    qunsetenv(testCameraVariable);
}

void tst_Capture::init()
{
    // Before the window is made, so that it starts from defaults and not from what the previous
    // test stored.
    SettingsStore().clearSettings();
    m_window = std::make_unique<MainWindow>(nullptr, QStringList { "ZorvaneDravik" });
    m_root = m_window->rootObject();
    QVERIFY2(m_root, "the scene did not load");
    m_window->resize(1280, 800);
    m_global = m_window->webcamGlobal();
    m_frames = m_window->framesModel();

    // Each test's project sits in a folder of its own.
    const QString folder = m_dir.filePath(QStringLiteral("take%1").arg(++m_project));
    // The number goes up with each run, so the folders are take1, take2 and so on, and files of
    // one test cannot show up in another.
    QVERIFY(QDir().mkpath(folder));
    m_projectFile = folder + QStringLiteral("/take.zvpx");
    MainWindow::ProjectDialogs dialogs;
    // These answers replace real dialogs, which would wait for a user. The path is read when the
    // dialog is asked for, not when this is set.
    dialogs.saveFile = [this](const QString &, const QString &, const QString &) { return m_projectFile; };
    dialogs.critical = [](const QString &, const QString &) {};
    m_window->setProjectDialogs(dialogs);
    // The entry is found by its text, so its place in the menu may change. findIndex gives -1 when
    // no entry has that text.
    const int entry = evaluate("mainMenu.contents.findIndex(e => e.text === \"Create New Project\")").toInt();
    QVERIFY(entry >= 0);
    evaluate(QStringLiteral("mainMenu.run(%1)").arg(entry));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);

    m_global->setPowerFactor(100);
    // Connecting goes through the signal and ends later. Both flags are awaited, so that a press
    // in a test meets a working camera.
    emit m_global->capturingDeviceConnect();
    QTRY_VERIFY_WITH_TIMEOUT(m_global->connected(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_global->ready(), 30000);
}

void tst_Capture::cleanup()
{
    if (m_window) {
        emit m_global->capturingDeviceDisconnect();
        // The camera's thread and any running operation must be over before the window is
        // destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!evaluate("capturingDeviceObject.threadIsRunning").toBool(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    }
    // Cleared first, since the scene's root goes away with the window.
    m_root = nullptr;
    m_window.reset();
}

QVariant tst_Capture::evaluate(const QString &expression)
{
    // Runs in the root object's own context, so that names of the scene such as mainMenu and
    // keyHandler resolve.
    QQmlExpression run(QQmlEngine::contextForObject(m_root), m_root, expression);
    const QVariant value = run.evaluate();
    // An error is only printed and does not end the test, so callers have to check the value they
    // get.
    if (run.hasError())
        qWarning() << run.error().toString();
    return value;
}

void tst_Capture::addFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        // Only the names go into the model; no such files exist. Names like old0.png let a test
        // tell an untouched row from a captured one.
        m_frames->appendFrame({ { "capFull", QStringLiteral("old%1.png").arg(i) },
            { "capTumb", QStringLiteral("old_mini_%1.jpg").arg(i) } });
    }
}

// The key goes to the scene's keyboard handler as the focused window would
// hand it over; the window is not shown, so nothing is drawn.
void tst_Capture::enter()
{
    auto *keys = qobject_cast<QQuickItem *>(evaluate("keyHandler").value<QObject *>());
    QVERIFY(keys && keys->hasFocus());
    // sendEvent() delivers at once, so the scene's handler has run by the time enter() returns.
    // The test that moves a frame right after the press depends on this.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(keys, &press);
    QCoreApplication::sendEvent(keys, &release);
}

QStringList tst_Capture::pressEnter()
{
    // The clock may tick during the press. The name then carries either the stamp read before it
    // or the one read after it, so both are returned.
    const QString before = m_global->timeStamp();
    enter();
    const QString after = m_global->timeStamp();
    // The QTRY macros leave the function with a plain return, which does not compile in one that
    // returns a list; the lambda gives them a void function. On a timeout only the lambda ends,
    // the test is marked as failed and the stamps are still returned. A value of -1 means that no
    // capture is running.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(m_global->capturingInprogress() == -1, 30000); }();
    return { before, after };
}

QString tst_Capture::capFull(int row) const
{
    return m_frames->get(row).value(QStringLiteral("capFull")).toString();
}

QByteArray tst_Capture::projectFile() const
{
    m_window->projectSession()->saveQueue().waitForIdle();
    QFile file(m_projectFile);
    // A file that cannot be opened gives empty bytes, so a polled contains() is simply false and
    // is tried again.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_Capture::enterWritesBothPicturesAppendsTheFrameSavesAndGoesToTheEnd()
{
    addFrames(2);
    // The first frame is current, so that arriving at row 2 in the end shows a real jump.
    m_frames->setCurrentIndex(0);
    m_global->setJumpToLastFrame(true);
    // With cropping off the saved picture keeps the camera's 320 by 180, which is compared below.
    m_global->setCrop(false);
    const QStringList stamps = pressEnter();
    QTRY_COMPARE_WITH_TIMEOUT(m_frames->framesCount(), 3, 30000);

    const QString name = capFull(2);
    QString stamp;
    for (const QString &candidate : stamps) {
        // The number in the name is the row the frame gets: two frames were there, so the new one
        // is 000002.
        if (name == QStringLiteral("frame_norm_000002_%1.png").arg(candidate))
            stamp = candidate;
    }
    QVERIFY2(!stamp.isEmpty(), qPrintable(name + " carries none of " + stamps.join(' ')));
    // The thumbnail must carry the same stamp as the picture, not just one of the two candidates.
    const QString thumbnail = QStringLiteral("frame_mini_000002_%1.jpg").arg(stamp);
    QCOMPARE(m_frames->get(2).value(QStringLiteral("capTumb")).toString(), thumbnail);

    // The folder path ends with a separator, so the name is simply appended.
    const QString full = m_window->capFullDirPath() + name;
    QVERIFY2(QFileInfo(full).absolutePath().endsWith(QLatin1String("/cap")), qPrintable(full));
    QCOMPARE(QImage(full).size(), QSize(320, 180));
    QCOMPARE(QImage(m_window->capTumbDirPath() + thumbnail).size(),
        StillSaver::thumbnailSize(QSize(320, 180), Nl::dpiScale()));

    // The project is saved in the background, so the file is read again until the name is in it.
    QTRY_VERIFY_WITH_TIMEOUT(projectFile().contains(name.toUtf8()), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_frames->currentIndex(), 2, 30000);
}

void tst_Capture::prefixedNamesKeepOnlyFileNameCharacters_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("thumbnail");
    // The expected names stop before the time stamp, which differs from run to run.
    QTest::newRow("plain") << "take"
                           << "take_000000_"
                           << "take_mini_000000_";
    // Slashes are dropped and spaces become underscores: "../../a b/c" turns into "....a_bc". The
    // dots stay, but without slashes they cannot lead out of the folder.
    QTest::newRow("folders and spaces") << "../../a b/c"
                                        << "....a_bc_000000_"
                                        << "....a_bc_mini_000000_";
    QTest::newRow("control characters") << QStringLiteral("x\u0001y\u007f") << "xy_000000_"
                                        << "xy_mini_000000_";
    // Both characters are dropped, which leaves an empty prefix, and then the default names are
    // used.
    QTest::newRow("nothing left") << "/\\"
                                  << "frame_norm_000000_"
                                  << "frame_mini_000000_";
}

void tst_Capture::prefixedNamesKeepOnlyFileNameCharacters()
{
    QFETCH(QString, prefix);
    QFETCH(QString, full);
    QFETCH(QString, thumbnail);
    m_global->setUseFrameNameMask(true);
    m_global->setFrameNameMask(prefix);
    pressEnter();
    QTRY_COMPARE_WITH_TIMEOUT(m_frames->framesCount(), 1, 30000);
    const QString name = capFull(0);
    QVERIFY2(name.startsWith(full), qPrintable(name));
    QVERIFY(m_frames->get(0).value(QStringLiteral("capTumb")).toString().startsWith(thumbnail));
    QVERIFY(QFile::exists(m_window->capFullDirPath() + name));
    // Nothing went anywhere but the capture folders.
    QCOMPARE(QFileInfo(m_projectFile).dir().entryList(QDir::Files), QStringList { QStringLiteral("take.zvpx") });
}

void tst_Capture::replaceWithoutACurrentFrameAppendsTheFrame()
{
    m_frames->setCaptureMode(Nl::CaptureModeReplace);
    // The precondition: a new project has no current frame, so there is nothing to replace and the
    // picture becomes row 0.
    QCOMPARE(m_frames->currentIndex(), -1);
    pressEnter();
    QTRY_COMPARE_WITH_TIMEOUT(m_frames->framesCount(), 1, 30000);
    QVERIFY(capFull(0).startsWith(QLatin1String("frame_norm_000000_")));
    QTRY_VERIFY_WITH_TIMEOUT(projectFile().contains(capFull(0).toUtf8()), 30000);
}

void tst_Capture::replaceWithThreePerPressReplacesTheFramesThatFollow_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("framesAfter");
    QTest::addColumn<int>("firstReplaced");
    // Three frames are replaced per press, but only rows 8 and 9 are left from the current one.
    // The start moves back to 10 - 3 = 7 and the count stays at 10.
    QTest::newRow("ten frames from the ninth") << 10 << 8 << 10 << 7;
    // Enough frames follow here, so rows 2 to 4 are replaced from the current one on.
    QTest::newRow("ten frames from the third") << 10 << 2 << 10 << 2;
    // Moving back stops at row 0. Two frames cannot hold three pictures, so the list grows to 3.
    QTest::newRow("two frames from the second") << 2 << 1 << 3 << 0;
    QTest::newRow("one frame") << 1 << 0 << 3 << 0;
}

void tst_Capture::replaceWithThreePerPressReplacesTheFramesThatFollow()
{
    QFETCH(int, frames);
    QFETCH(int, current);
    QFETCH(int, framesAfter);
    QFETCH(int, firstReplaced);
    addFrames(frames);
    m_frames->setCurrentIndex(current);
    m_frames->setCaptureMode(Nl::CaptureModeReplace);
    // The setting counts the frames added to the first one: 2 here means three per press, the 3 in
    // the row check below.
    m_frames->setShootMultipleFrames(2);
    pressEnter();
    QTRY_VERIFY_WITH_TIMEOUT(capFull(firstReplaced).startsWith(QLatin1String("frame_norm_")), 30000);
    QCOMPARE(m_frames->framesCount(), framesAfter);
    for (int row = 0; row < framesAfter; ++row) {
        const bool replaced = row >= firstReplaced && row < firstReplaced + 3;
        // The rows replaced by one press all share one picture file, and every other row must keep
        // its old name.
        QCOMPARE(capFull(row), replaced ? capFull(firstReplaced) : QStringLiteral("old%1.png").arg(row));
    }
    QVERIFY(QFile::exists(m_window->capFullDirPath() + capFull(firstReplaced)));
}

void tst_Capture::replaceTakesTheFrameThatWasCurrentAtThePress()
{
    addFrames(3);
    m_frames->setCurrentIndex(1);
    m_frames->setCaptureMode(Nl::CaptureModeReplace);
    // The guid goes along with the frame when it moves, so it tells which frame was replaced,
    // wherever it ends up.
    const int guid = m_frames->get(1, false).value(QStringLiteral("guid")).toInt();
    // The frame moves and another becomes current before the still arrives.
    enter();
    // enter() is used and not pressEnter(), which would wait until the capture is over. After the
    // move the rows are old0, old2, old1, and the picture has to land in the last of them.
    m_frames->moveSingleFrame(1, 2, true, false);
    m_frames->setCurrentIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_global->capturingInprogress() == -1, 30000);
    // The name keeps 000001, the frame's row at the press, although the frame sits in row 2 by
    // now.
    QTRY_VERIFY_WITH_TIMEOUT(capFull(2).startsWith(QLatin1String("frame_norm_000001_")), 30000);
    QCOMPARE(m_frames->get(2, false).value(QStringLiteral("guid")).toInt(), guid);
    QCOMPARE(capFull(0), QStringLiteral("old0.png"));
    QCOMPARE(capFull(1), QStringLiteral("old2.png"));
    QCOMPARE(m_frames->framesCount(), 3);
}

void tst_Capture::aFailedWriteAddsNoFrameKeepsTheFileAndTellsTheUser()
{
    addFrames(1);
    // Saved once beforehand, so that there is a file to compare byte for byte after the failed
    // capture.
    m_window->saveProjectXmlFile(Nl::SaveProjectXMLonly);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    const QByteArray saved = projectFile();
    QVERIFY(!saved.isEmpty());

    // The thumbnails' folder is inside the pictures' one.
    const QString folder = m_window->capFullDirPath();
    // With the folder gone, neither picture can be written.
    QVERIFY(QDir(folder).removeRecursively());
    // Every text the camera box shows: a warning goes again after a while,
    // which a busy machine can make shorter than one look at the box.
    QStringList shown;
    connect(m_global, &WebcamGlobal::cameraMessageTextChanged, this,
        [this, &shown] { shown << m_global->cameraMessageText(); });
    pressEnter();
    // The still is over and has told the user: nothing of it comes later.
    QTRY_VERIFY_WITH_TIMEOUT(shown.contains(QStringLiteral("Error: Failed to save processed image")), 30000);
    // The lambda holds a reference to the local list, and texts of the next press do not belong in
    // it.
    disconnect(m_global, &WebcamGlobal::cameraMessageTextChanged, this, nullptr);
    QCOMPARE(m_frames->framesCount(), 1);
    // Equal bytes show that the failed capture did not change the project file either.
    QCOMPARE(projectFile(), saved);
    // The failed write must not create the folder again.
    QVERIFY(!QFileInfo::exists(folder));

    // Once there is room again, the next press works.
    QVERIFY(QDir().mkpath(m_window->capTumbDirPath()));
    // Making the thumbnails' folder brought back the pictures' folder as its parent, so both files
    // can be written.
    pressEnter();
    QTRY_COMPARE_WITH_TIMEOUT(m_frames->framesCount(), 2, 30000);
    QVERIFY(QFile::exists(folder + capFull(1)));
    QTRY_VERIFY_WITH_TIMEOUT(projectFile().contains(capFull(1).toUtf8()), 30000);
}

// A capture never waits for the project file: while a write is held open the
// next captures still land, and once it ends the file holds every frame.
void tst_Capture::capturesGoOnWhileTheProjectFileIsWritten()
{
    addFrames(1);
    std::promise<void> release;
    // A shared future can be copied, which lets the hook keep its own copy and wait on it each
    // time it runs.
    const std::shared_future<void> released = release.get_future().share();
    // Atomic because the hook counts on the thread that writes while the test reads the count
    // here.
    std::atomic<int> writes { 0 };
    m_window->projectSession()->saveQueue().setBeforeWrite([&writes, released] {
        ++writes;
        released.wait();
    });
    // Also when the test fails half-way: a held write would hold the window's end.
    auto releaseWrites = qScopeGuard([&] {
        // The hook is removed before the held write is let go, so that a following write does not
        // run into it.
        m_window->projectSession()->saveQueue().setBeforeWrite({});
        release.set_value();
    });

    pressEnter();
    // The first write must be held before the next presses, or they might finish before it starts
    // and prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(writes.load(), 1, 30000);
    pressEnter();
    pressEnter();
    QTRY_COMPARE_WITH_TIMEOUT(m_frames->framesCount(), 4, 30000);
    // Still one: the saves asked for by the later presses have not begun while the first is held.
    QCOMPARE(writes.load(), 1);

    release.set_value();
    // The guard would call set_value() a second time, which throws on a promise that already has
    // its value.
    releaseWrites.dismiss();
    m_window->projectSession()->saveQueue().setBeforeWrite({});
    // Only possible after the release, since projectFile() waits for the queue to be idle.
    const QByteArray file = projectFile();
    // One frame from the start and three captured ones. The space after the word keeps longer
    // element names that begin the same way out of the count.
    QCOMPARE(file.count("<Frame "), 4);
    QVERIFY(file.contains(capFull(3).toUtf8()));
}

QTEST_MAIN(tst_Capture)

#include "tst_capture.moc"
