/*
 * Opens real sub windows through a MainWindow and follows them through their life: page and
 * context values, saved place, shared or private state, input, and the order in which things are
 * freed. open() asks the main window for a kind and fetches the window back, and closeAndFree()
 * closes it and carries out the pending deletion at once, so that a check may follow directly.
 * Settings outlast a window and a MainWindow, so init() clears them before each case. main()
 * writes a two-screen layout for the offscreen platform, which has to happen before the
 * QApplication exists.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/subwindow.h"
#include "state/webcamglobal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <memory>

class tst_SubWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void eachKindOpensOnceWithItsPageAndContext_data();
    void eachKindOpensOnceWithItsPageAndContext();
    void valuesOutsideTheKindsOpenNothing();

    void placeIsSavedOnCloseAndRestoredOnReopen();
    void maximizedWindowReopensMaximizedOnItsScreen();
    void windowOfAVanishedScreenComesUpOnThePrimaryScreen_data();
    void windowOfAVanishedScreenComesUpOnThePrimaryScreen();

    void privateSharedStateIsFreedWithItsWindow_data();
    void privateSharedStateIsFreedWithItsWindow();
    void mainViewStartsFromTheMainReferenceScale();
    void mainViewButtonsActOnItsOwnState();

    void quittingClosesTheWindowsAndReopensThemAtTheNextStart();
    void aCloseThatWaitsKeepsTheWindowsUntilItGoesAhead_data();
    void aCloseThatWaitsKeepsTheWindowsUntilItGoesAhead();
    void mainWindowGoingFirstFreesItsWindowsBeforeTheModels();

    void controlsHideWhenThePointerRestsAndReturnWhenItMoves();
    void fullScreenButtonTogglesTheWindow();
    void toolTipsShowInEachWindow();
    void lightboxShowsItsColourOrTheCurrentReference();
    void videoPlayerKeysDriveItsOwnState();
    void previewStacksTheChosenPictureOnTop();

    void screenshots();

private:
    static SubWindow *open(MainWindow &window, int kind);
    static void closeAndFree(QWindow *window);
    static QVariant contextValue(SubWindow *window, const char *name);
    // A project in the folder with one frame whose reference picture is a real file.
    static QString addReferenceFrame(MainWindow &window, const QTemporaryDir &dir, const QImage &picture);
    static QQuickItem *item(SubWindow *window, const char *name);
};

void tst_SubWindow::initTestCase()
{
    // Runs once, ahead of the first MainWindow, because the pages loaded later need the registered
    // QML types.
    Startup::registerQmlTypes();
    createSharedNotifyers();
}

void tst_SubWindow::init()
{
    // Runs before each case and each data row; otherwise a place or size saved by one row would
    // decide where the next row's window comes up.
    SettingsStore().clearSettings();
}

SubWindow *tst_SubWindow::open(MainWindow &window, int kind)
{
    // The request returns no window here, so it is looked up afterwards. The result is null when
    // the kind has no open window.
    window.subWindow(kind);
    return qobject_cast<SubWindow *>(window.openSubWindow(kind));
}

void tst_SubWindow::closeAndFree(QWindow *window)
{
    // A failed check leaves only this helper; the calling test goes on.
    QVERIFY(window->close());
    // The closed window waits for a DeferredDelete event. Sending it here frees the window now, so
    // the pointer passed in must not be used afterwards, and a QPointer to it reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQuickItem *tst_SubWindow::item(SubWindow *window, const char *name)
{
    // Searches by objectName through the whole page. The result is null when the page has no such
    // item or has not created it yet, which some cases use as a check.
    return window->rootObject()->findChild<QQuickItem *>(QString::fromLatin1(name));
}

QVariant tst_SubWindow::contextValue(SubWindow *window, const char *name)
{
    // A name the context does not know gives an invalid QVariant, which reads as 0, an empty
    // string or a null pointer after conversion.
    return window->rootContext()->contextProperty(QString::fromLatin1(name));
}

QString tst_SubWindow::addReferenceFrame(MainWindow &window, const QTemporaryDir &dir, const QImage &picture)
{
    // Set before the picture folders are asked for below, so that they belong to this project.
    window.setProjPath(dir.filePath("take.zvpx"));
    const QString name = QStringLiteral("r1.png");
    QImage captured = picture.copy();
    // The captured picture is the negative of the reference, so the two files never show the same
    // content: white becomes black.
    captured.invertPixels();
    if (!QDir().mkpath(window.refFullDirPath()) || !QDir().mkpath(window.capFullDirPath())
        || !picture.save(window.refFullDirPath() + name) || !captured.save(window.capFullDirPath() + "c1.png"))
        return {};
    window.framesModel()->setLoaded(true);
    window.framesModel()->appendFrame(QVariantMap { { "capFull", "c1.png" }, { "refFull", name } });
    // The new frame must also be the current one, since the lightbox and the preview show the
    // pictures of the current frame.
    window.framesModel()->setCurrentIndex(0);
    return name;
}

void tst_SubWindow::eachKindOpensOnceWithItsPageAndContext_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("titleWord");
    // The number the page knows its window by. It does not follow the order of these rows: the
    // lightbox has 3 and the video player 4.
    QTest::addColumn<int>("winId");
    // True for the kinds that get a WebcamGlobal of their own; the others work on the main
    // window's.
    QTest::addColumn<bool>("privateState");
    // True where the page sees the main window's frames model; only the video player does not.
    QTest::addColumn<bool>("framesModel");

    QTest::newRow("preview") << int(Nl::PreviewWindow) << "prevWndwVisible"
                             << "Preview" << 1 << false << true;
    QTest::newRow("documentation") << int(Nl::HelpWindow) << "helpWndwVisible"
                                   << "User Docs" << 2 << false << true;
    QTest::newRow("video player") << int(Nl::VideoPlayerWindow) << "videoPlayerWndwVisible"
                                  << "Video Player" << 4 << true << false;
    QTest::newRow("lightbox") << int(Nl::LightboxWindow) << "lightboxWndwVisible"
                              << "Lightbox" << 3 << false << true;
    QTest::newRow("main view") << int(Nl::VideoVillageWindow) << "videoVillageWndwVisible"
                               << "Main View" << 5 << true << true;
    QTest::newRow("scopes") << int(Nl::Oscilloscope) << "oscilloscopeWndwVisible"
                            << "Live View Scopes" << 6 << false << true;
}

// Opening twice gives one window; closing frees it and clears its flag; the next call opens it again.
void tst_SubWindow::eachKindOpensOnceWithItsPageAndContext()
{
    QFETCH(int, kind);
    QFETCH(QString, flag);
    QFETCH(QString, titleWord);
    QFETCH(int, winId);
    QFETCH(bool, privateState);
    QFETCH(bool, framesModel);

    // No binding of the page may read a context value gone with the window.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Cannot read property|TypeError|ReferenceError")));
    MainWindow main(nullptr, { "ZorvaneDravik" });
    // The window frees itself after closing, so a QPointer is needed to ask about it later.
    QPointer<SubWindow> window = open(main, kind);
    QVERIFY(window);
    QVERIFY(main.property(qPrintable(flag)).toBool());
    // The second request for an open kind must lead to the same window and not replace it.
    main.subWindow(kind);
    QCOMPARE(main.openSubWindow(kind), window.data());

    QVERIFY2(window->errors().isEmpty(), qPrintable(window->errors().value(0).toString()));
    QVERIFY(window->rootObject());
    QVERIFY(window->isVisible());
    QCOMPARE(window->title(), titleWord + " [ " + versionTitle + " ]");
    const double scale = main.scale();
    // Both sides are cut to whole pixels after scaling, and the width is then halved. A scale of 1
    // gives 512 x 600, a scale of 1.25 gives 1280 / 2 = 640 x 750.
    QCOMPARE(window->minimumSize(),
        QSize(static_cast<int>(std::trunc(1024 * scale)) / 2, static_cast<int>(std::trunc(600 * scale))));
    QCOMPARE(contextValue(window, "winId").toInt(), winId);
    QCOMPARE(contextValue(window, "SubWindow").value<QObject *>(), window.data());
    QCOMPARE(contextValue(window, "MainWindow").value<QObject *>(), &main);
    // Values set on the main window's context must read the same in the sub window's context.
    QCOMPARE(contextValue(window, "DefFontSizeNormal"),
        main.rootContext()->contextProperty(QStringLiteral("DefFontSizeNormal")));
    QCOMPARE(contextValue(window, "wrong").toString(), QStringLiteral("?"));
    QCOMPARE(contextValue(window, "thumbSize").toSizeF(), QSizeF(90, 60));
    QCOMPARE(contextValue(window, "VideoFormatAPNG").toString(), QStringLiteral("apng"));
    auto *global = contextValue(window, "WebcamGlobal").value<WebcamGlobal *>();
    QVERIFY(global);
    // Compares two truths: a private state must be another object than the main one, a shared
    // state must be the very same object.
    QCOMPARE(global == main.webcamGlobal(), !privateState);
    QCOMPARE(window->ownsWebcamGlobal(), privateState);
    QCOMPARE(contextValue(window, "FramesModel").value<QObject *>() == main.framesModel(), framesModel);
    QCOMPARE(window->rootObject()->property("loaded").toBool(), true);
    if (kind == Nl::HelpWindow)
        QVERIFY(item(window, "docsView"));

    // The leading 2 is what the SIGNAL macro puts before a signature. It is written by hand
    // because the name comes from the data row, for example 2prevWndwVisibleChanged().
    QSignalSpy flagChanged(&main, qPrintable(QStringLiteral("2%1Changed()").arg(flag)));
    closeAndFree(window);
    QVERIFY(!window);
    QVERIFY(!main.property(qPrintable(flag)).toBool());
    // How often the signal fires is left open, only that the page hears of the change.
    QVERIFY(flagChanged.count() > 0);
    QVERIFY(!main.openSubWindow(kind));

    // A freed window must leave nothing behind that blocks its kind from opening again.
    QVERIFY(open(main, kind));
    QVERIFY(main.property(qPrintable(flag)).toBool());
}

void tst_SubWindow::valuesOutsideTheKindsOpenNothing()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    QSignalSpy anyFlag(&main, &MainWindow::prevWndwVisibleChanged);
    // The kinds run from 0 to 5, so these values lie just below and just above them.
    for (int kind : { -1, 6, 7 }) {
        main.subWindow(kind);
        QVERIFY(!main.openSubWindow(kind));
    }
    // Looks at the windows of the whole application, which also finds one that was created without
    // being entered under a kind.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows)
        QVERIFY(!qobject_cast<SubWindow *>(window));
    QCOMPARE(anyFlag.count(), 0);
}

void tst_SubWindow::placeIsSavedOnCloseAndRestoredOnReopen()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    SubWindow *window = open(main, Nl::LightboxWindow);
    window->setGeometry(100, 120, 700, 500);
    closeAndFree(window);
    QSettings &settings = main.settingsStore()->settings();
    // The place is written by the close, under a settings group for this kind.
    QCOMPARE(settings.value("subLightboxWindow/geometry").toRect(), QRect(100, 120, 700, 500));
    QCOMPARE(settings.value("subLightboxWindow/maximize").toBool(), false);

    window = open(main, Nl::LightboxWindow);
    // Position and size both come back, in the same MainWindow and without a restart.
    QCOMPARE(window->geometry(), QRect(100, 120, 700, 500));
    QCOMPARE(window->windowStates(), Qt::WindowNoState);
}

void tst_SubWindow::maximizedWindowReopensMaximizedOnItsScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs two screens (the offscreen platform of this test has them)");
    MainWindow main(nullptr, { "ZorvaneDravik" });
    SubWindow *window = open(main, Nl::Oscilloscope);
    // The window is put on the second screen first, 50 and 60 pixels in from its corner, and then
    // maximized there.
    window->setGeometry(QRect(screens.at(1)->geometry().topLeft() + QPoint(50, 60), QSize(600, 640)));
    WindowGeometry::maximizeOn(window, 1);
    QCOMPARE(window->screen(), screens.at(1));
    closeAndFree(window);
    // The screen's number is saved besides the geometry, and the reopened window must come up
    // maximized on that screen.
    QCOMPARE(main.settingsStore()->settings().value("oscilloscopeWindow/screenNumber").toInt(), 1);

    window = open(main, Nl::Oscilloscope);
    QVERIFY(window->windowStates().testFlag(Qt::WindowMaximized));
    QCOMPARE(window->screen(), screens.at(1));
    // The centre is enough to tell which screen the window is on.
    QVERIFY(screens.at(1)->geometry().contains(window->geometry().center()));
}

void tst_SubWindow::windowOfAVanishedScreenComesUpOnThePrimaryScreen_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("normal") << false;
    QTest::newRow("maximized") << true;
}

// The monitor the window was on has been unplugged since: its place lies off
// every screen and its screen number may now name another one.
void tst_SubWindow::windowOfAVanishedScreenComesUpOnThePrimaryScreen()
{
    QFETCH(bool, maximized);
    // The number of a screen that exists, on purpose: with two screens it names the right one,
    // while the saved name fits none. A number trusted alone would put the window on the wrong
    // screen.
    const int lastScreen = static_cast<int>(QGuiApplication::screens().size()) - 1;
    {
        // The store ends with this block, so the values are in place before the MainWindow opens
        // its own settings.
        SettingsStore store;
        QSettings &settings = store.settings();
        // Far outside the two screens that main() lays out, which end at x = 3200 and y = 900.
        settings.setValue("subLightboxWindow/geometry", QRect(9000, 9000, 640, 620));
        settings.setValue("subLightboxWindow/maximize", maximized);
        settings.setValue("subLightboxWindow/screenNumber", lastScreen);
        settings.setValue("subLightboxWindow/screenName", "HDMI-gone");
    }
    MainWindow main(nullptr, { "ZorvaneDravik" });
    SubWindow *window = open(main, Nl::LightboxWindow);
    QScreen *primary = QGuiApplication::primaryScreen();
    QCOMPARE(window->screen(), primary);
    // The whole window has to fit the usable area, not just its corner.
    QVERIFY(primary->availableGeometry().contains(window->geometry()));
    QCOMPARE(window->windowStates().testFlag(Qt::WindowMaximized), maximized);
    // A normal window is moved but not resized: 640 x 620 lies above the minimum of 512 x 600 at
    // scale 1. A maximized one takes its size from the screen.
    if (!maximized)
        QCOMPARE(window->size(), QSize(640, 620));
}

void tst_SubWindow::privateSharedStateIsFreedWithItsWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("video player") << int(Nl::VideoPlayerWindow);
    QTest::newRow("main view") << int(Nl::VideoVillageWindow);
}

void tst_SubWindow::privateSharedStateIsFreedWithItsWindow()
{
    QFETCH(int, kind);
    MainWindow main(nullptr, { "ZorvaneDravik" });
    SubWindow *window = open(main, kind);
    // The QPointer turns null when the object is freed, so the check after closing touches no dead
    // memory.
    QPointer<WebcamGlobal> own = window->webcamGlobal();
    QVERIFY(own);
    QVERIFY(own != main.webcamGlobal());
    closeAndFree(window);
    // The private object must go with its window, while the main window's object stays.
    QVERIFY(!own);
    QVERIFY(main.webcamGlobal());

    // The windows that share the main object leave it alone.
    window = open(main, Nl::LightboxWindow);
    QPointer<WebcamGlobal> shared = window->webcamGlobal();
    closeAndFree(window);
    // If closing had freed the shared object, the pointer would be null and differ from the main
    // window's.
    QCOMPARE(shared.data(), main.webcamGlobal());
}

void tst_SubWindow::mainViewStartsFromTheMainReferenceScale()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    main.webcamGlobal()->setReferenceImageScale(250);
    SubWindow *window = open(main, Nl::VideoVillageWindow);
    WebcamGlobal *own = window->webcamGlobal();
    // The scale is taken over when the window opens. It is a starting value and no link: setting
    // 40 here leaves the main window at 250.
    QCOMPARE(own->referenceImageScale(), 250.0);
    own->setReferenceImageScale(40);
    QCOMPARE(main.webcamGlobal()->referenceImageScale(), 250.0);
}

// The main view's side buttons, zoom panel and tabs work on the window's own
// shared state, not the main window's.
void tst_SubWindow::mainViewButtonsActOnItsOwnState()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    SubWindow *window = open(main, Nl::VideoVillageWindow);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Stops the countdown that hides the controls, since the clicks below need visible buttons.
    window->controlsHideTimer().stop();
    WebcamGlobal *own = window->webcamGlobal();
    const auto click = [window](const char *name) {
        QQuickItem *button = item(window, name);
        // A failed check leaves only the lambda. No click is made then, and the check after the
        // call fails as well.
        QVERIFY2(button && button->isVisible() && button->width() > 0, name);
        // The scene has the same coordinates as the window, so the mapped centre can be clicked
        // directly.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    };
    click("villageRotateButton");
    QVERIFY(own->rotate());
    click("villageGreyButton");
    QVERIFY(own->grayscale());
    // The same clicks must not reach the main window's state.
    QVERIFY(!main.webcamGlobal()->rotate());
    QVERIFY(!main.webcamGlobal()->grayscale());

    // Three more effects are set directly, so that the button below has something to switch off
    // besides the grey.
    own->setFlipFlop(Nl::FadeFlipFlop);
    own->setStackMode(Nl::StackPast);
    own->setBlend(1);
    click("villageAllOffButton");
    QVERIFY(!own->grayscale());
    QCOMPARE(own->flipFlop(), int(Nl::NoFlipFlop));
    QCOMPARE(own->stackMode(), int(Nl::NoStack));
    QCOMPARE(own->blend(), int(Nl::NoBlend));
    // The turn is not one of the effects this button clears, so it is still on from the first
    // click.
    QVERIFY(own->rotate());

    for (const char *name : { "villageFlipFlopPanel", "villageBlendPanel", "villageZoomPanel", "villageTabs" })
        QVERIFY2(item(window, name) && item(window, name)->isVisible(), name);
}

// Windows reopened at start are still open at quit: the close request frees
// them while the shared state and the models they bind to still exist, and
// remembers them for the next start.
void tst_SubWindow::quittingClosesTheWindowsAndReopensThemAtTheNextStart()
{
    {
        MainWindow main(nullptr, { "ZorvaneDravik" });
        main.show();
        QList<QPointer<SubWindow>> windows;
        // Counts through the kinds, which works because their values follow each other without a
        // gap; it opens all six.
        for (int kind = Nl::PreviewWindow; kind <= Nl::Oscilloscope; ++kind)
            windows.append(open(main, kind));
        QCloseEvent event;
        QCoreApplication::sendEvent(&main, &event);
        // A new event starts out accepted, so this shows that the main window did not refuse it.
        // The event was delivered directly, and its answer can be read at once.
        QVERIFY(event.isAccepted());
        // What the event loop does once more after it has been told to quit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<SubWindow> &window : std::as_const(windows))
            QVERIFY(!window);
        // The flag for an open window is cleared by the quit, while the wish to reopen it is
        // remembered separately and read by the next MainWindow.
        QVERIFY(!main.lightboxWndwVisible());
        QSettings &settings = main.settingsStore()->settings();
        QVERIFY(settings.contains("subLightboxWindow/geometry"));
        QVERIFY(settings.contains("videoVillageWindow/geometry"));
    }
    // The first MainWindow is gone at the end of the block, so what this one knows about open
    // windows can only come from the settings.
    MainWindow next(nullptr, { "ZorvaneDravik" });
    QVERIFY(next.openPrevWndwOnStart());
    QVERIFY(next.openLightboxWndwOnStart());
    QVERIFY(next.openOscilloscopyWndwOnStart());
    QVERIFY(next.openVillageWndwOnStart());
}

void tst_SubWindow::aCloseThatWaitsKeepsTheWindowsUntilItGoesAhead_data()
{
    QTest::addColumn<bool>("busy");
    QTest::newRow("a job runs") << true;
    QTest::newRow("the camera is connected") << false;
}

void tst_SubWindow::aCloseThatWaitsKeepsTheWindowsUntilItGoesAhead()
{
    QFETCH(bool, busy);
    MainWindow main(nullptr, { "ZorvaneDravik" });
    main.show();
    WebcamGlobal *global = main.webcamGlobal();
    // Exactly one of the two reasons to wait holds in each row, so each is shown to hold back the
    // close by itself.
    global->setBusy(busy);
    global->setConnected(!busy);
    const QPointer<SubWindow> window = open(main, Nl::LightboxWindow);
    QVERIFY(window);

    QCloseEvent refused;
    QCoreApplication::sendEvent(&main, &refused);
    QVERIFY(!refused.isAccepted());
    // Carries out any deletion the refused close might have asked for. Without this step, a window
    // already marked for deletion would still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QVERIFY(window->isVisible());

    // The job has ended or the camera has gone: the close goes ahead.
    global->setBusy(false);
    // Both reasons are cleared whichever row runs, so one path serves the two.
    global->setConnected(false);
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&main, &accepted);
    QVERIFY(accepted.isAccepted());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

// The seventh request quits without the close procedure, and a window may be
// freed without closing: its windows still go before what they bind to.
void tst_SubWindow::mainWindowGoingFirstFreesItsWindowsBeforeTheModels()
{
    // Held by a pointer so that reset() can destroy it in the middle of the test, while the list
    // that records the order is still there.
    auto main = std::make_unique<MainWindow>(nullptr, QStringList { "ZorvaneDravik" });
    QStringList order;
    // A mix of both sorts: the main view has its own state, the lightbox and the scopes use the
    // main window's.
    for (int kind : { int(Nl::LightboxWindow), int(Nl::VideoVillageWindow), int(Nl::Oscilloscope) }) {
        SubWindow *window = open(*main, kind);
        connect(window, &QObject::destroyed, this, [&order] { order << "window"; });
    }
    // Only the main window's state is watched; the private one of the main view is not recorded.
    connect(main->webcamGlobal(), &QObject::destroyed, this, [&order] { order << "state"; });
    connect(main->framesModel(), &QObject::destroyed, this, [&order] { order << "frames"; });
    main.reset();
    QCOMPARE(order.count("window"), 3);
    // Each must come after the last window. If it was never freed, its index is -1 and the check
    // fails too.
    QVERIFY(order.indexOf("state") > order.lastIndexOf("window"));
    QVERIFY(order.indexOf("frames") > order.lastIndexOf("window"));
    // The place is saved even though no window was closed, only destroyed.
    QCOMPARE(SettingsStore().settings().value("subLightboxWindow/maximize").isValid(), true);
}

void tst_SubWindow::controlsHideWhenThePointerRestsAndReturnWhenItMoves()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    SubWindow *window = open(main, Nl::VideoVillageWindow);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The test ends the pointer's rest itself, as the timer's end would.
    QTimer &rest = window->controlsHideTimer();
    QCOMPARE(rest.interval(), SubWindow::controlsHideDelay);
    // Stopped at once, so that a real timeout cannot fall between the steps below; this is
    // repeated after each move that starts it again.
    rest.stop();
    // The controls are visible before the spy starts, so the first move causes no change signal.
    window->setControlsVisible(true);
    QSignalSpy changed(window, &SubWindow::controlsVisibleChanged);
    QTest::mouseMove(window, QPoint(200, 200));
    QVERIFY(window->controlsVisible());
    QVERIFY(rest.isActive());
    rest.stop();
    // The timeout signal of a QTimer is private and cannot be emitted from outside, but it can be
    // called by its name.
    QVERIFY(QMetaObject::invokeMethod(&rest, "timeout"));
    QVERIFY(!window->controlsVisible());
    QTest::mouseMove(window, QPoint(210, 230));
    QVERIFY(window->controlsVisible());
    QVERIFY(rest.isActive());
    rest.stop();
    // One change for hiding and one for coming back; the first move found the controls visible and
    // adds none.
    QCOMPARE(changed.count(), 2);

    // In full screen the main view's panels follow the controls.
    window->fullscreen();
    QVERIFY(window->isFullscreen());
    auto *left = window->rootObject()->findChild<QQuickItem *>("leftColumn");
    QVERIFY(left);
    window->setControlsVisible(false);
    // The panel counts as gone when it lies fully left of the window edge, with x at minus its
    // width or less. The position is polled because it takes a while to get there.
    QTRY_VERIFY_WITH_TIMEOUT(left->x() <= -left->width(), 30000);
    window->setControlsVisible(true);
    // Back in place means flush with the left edge again.
    QTRY_COMPARE_WITH_TIMEOUT(left->x(), 0.0, 30000);
}

void tst_SubWindow::fullScreenButtonTogglesTheWindow()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    SubWindow *window = open(main, Nl::LightboxWindow);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Watches the change signal as well as the state, because the page's button icon has to follow
    // it.
    QSignalSpy fullscreenChanged(window, &SubWindow::isFullscreenChanged);
    auto *button = window->rootObject()->findChild<QQuickItem *>("fullscreenButton");
    QVERIFY(button);
    QVERIFY(button->isVisible());
    const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    // The window system may answer late, so the state is polled and not read once.
    QTRY_VERIFY_WITH_TIMEOUT(window->isFullscreen(), 30000);
    QVERIFY(fullscreenChanged.count() > 0);
    QVERIFY(button->property("icon").toString().contains("normalscreen"));
    // Entered with the button and left with the key, so both ways are covered in one run.
    QTest::keyClick(window, Qt::Key_F11);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isFullscreen(), 30000);
}

// The tool tip of a window shows only items of its own window, so the hovered
// item must never be announced before its window.
void tst_SubWindow::toolTipsShowInEachWindow()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    SubWindow *window = open(main, Nl::LightboxWindow);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem *button = item(window, "fullscreenButton");
    QQuickItem *tip = item(window, "toolTip");
    QVERIFY(button && tip);
    // Qt drops a move to where the pointer already is (an earlier test may have left it there).
    const QPoint onButton = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseMove(window, onButton + QPoint(-30, 30));
    QTest::mouseMove(window, onButton);
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 30000);
    // 3 is the lightbox's winId. It shows in the main window's state because the lightbox shares
    // that object.
    QCOMPARE(main.webcamGlobal()->currWinId(), 3);
}

void tst_SubWindow::lightboxShowsItsColourOrTheCurrentReference()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    // Set before the window opens, so the first colour check is about the starting value.
    main.setLightboxColor(QColor("#ff9900"));
    SubWindow *window = open(main, Nl::LightboxWindow);
    QQuickItem *root = window->rootObject();
    auto *colour = root->findChild<QQuickItem *>("lightboxColour");
    auto *picture = root->findChild<QQuickItem *>("lightboxPicture");
    QVERIFY(colour && picture);
    QVERIFY(colour->isVisible());
    QCOMPARE(colour->property("color").value<QColor>(), QColor("#ff9900"));
    // Changed while the window is open: the page has to follow without being opened again.
    main.setLightboxColor(QColor("#0000ff"));
    QCOMPARE(colour->property("color").value<QColor>(), QColor("#0000ff"));

    QTemporaryDir dir;
    QImage small(8, 6, QImage::Format_RGB32);
    small.fill(Qt::white);
    const QString name = addReferenceFrame(main, dir, small);
    QVERIFY(!name.isEmpty());
    main.setLightboxMode(Nl::LightboxModePicture);
    QVERIFY(!colour->isVisible());
    // The source must be the full path of the current frame's reference picture, with the prefix
    // the pages put before local files.
    QCOMPARE(picture->property("source").toUrl().toString(), prfx + main.refFullDirPath() + name);
    main.setLightboxMode(Nl::LightboxModeColor);
    // Back to the colour, although the frame still has a reference picture: the mode decides, not
    // the presence of a picture.
    QVERIFY(colour->isVisible());
}

void tst_SubWindow::videoPlayerKeysDriveItsOwnState()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    // With nothing to play, play asks for a video; the user cancels.
    int asked = 0;
    // Stands in for the real file dialog, which would block the test. The empty name it returns
    // means that the user cancelled.
    MainWindow::DesktopCalls calls;
    calls.openFile = [&asked](const QString &, const QString &, const QStringList &) {
        ++asked;
        return QString();
    };
    // Put in place before the first key press, since that already asks for a file.
    main.setDesktopCalls(calls);
    SubWindow *window = open(main, Nl::VideoPlayerWindow);
    // Waits for an active window, because keys go to the item that has focus in one.
    QVERIFY(QTest::qWaitForWindowActive(window));
    WebcamGlobal *own = window->webcamGlobal();
    QVERIFY(!own->videoExtractorAvailale());
    QSignalSpy toggled(own, &WebcamGlobal::togglePlayerPlayPause);
    QSignalSpy stepped(own, &WebcamGlobal::videoPlayerStepRight);
    // Must stay silent: the player's keys belong to the state of its own window.
    QSignalSpy mainToggled(main.webcamGlobal(), &WebcamGlobal::togglePlayerPlayPause);
    QTest::keyClick(window, Qt::Key_Space);
    // The 0 of the number pad does the same as the space bar, which makes two toggles and two
    // questions for a file.
    QTest::keyClick(window, Qt::Key_0, Qt::KeypadModifier);
    QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(stepped.count(), 1);
    QCOMPARE(mainToggled.count(), 0);
    QCOMPARE(asked, 2);
    // A cancelled question leaves the player stopped.
    QVERIFY(!own->playerPlaying());
}

void tst_SubWindow::previewStacksTheChosenPictureOnTop()
{
    MainWindow main(nullptr, { "ZorvaneDravik" });
    QTemporaryDir dir;
    QImage small(8, 6, QImage::Format_RGB32);
    small.fill(Qt::white);
    QVERIFY(!addReferenceFrame(main, dir, small).isEmpty());
    SubWindow *window = open(main, Nl::PreviewWindow);
    QQuickItem *captured = item(window, "capturedPicture");
    QQuickItem *reference = item(window, "referencePicture");
    QQuickItem *referenceTab = item(window, "referenceTab");
    QVERIFY(captured && reference && referenceTab);
    QCOMPARE(captured->property("imageSource").toUrl().toString(), prfx + main.capFullDirPath() + "c1.png");
    QCOMPARE(reference->property("imageSource").toUrl().toString(), prfx + main.refFullDirPath() + "r1.png");
    // Both pictures are on the page from the start, and their z order decides which one is seen.
    // The captured one begins on top.
    QVERIFY(captured->z() > reference->z());
    QVERIFY(item(window, "capturedTab")->property("isToggled").toBool());

    // Called by name because the function exists only in the page's QML.
    QMetaObject::invokeMethod(referenceTab, "externalClick");
    QVERIFY(reference->z() > captured->z());
    QVERIFY(referenceTab->property("isToggled").toBool());
    // The tab's value is a percentage: 80 becomes an opacity of 0.8.
    referenceTab->setProperty("value", 80);
    QCOMPARE(reference->opacity(), 0.8);

    // Also a percentage, 200 giving a factor of 2.0. It is set on the main window's state, which
    // the preview shares.
    main.webcamGlobal()->setReferenceImageScale(200);
    QCOMPARE(reference->property("imageScale").toReal(), 2.0);

    // A notice of the same current pictures loads nothing again (it made the
    // pictures flicker).
    const auto loaded = [](QQuickItem *box) {
        // Loaded means that the picture has a real width and no loading is under way.
        return box->property("imageRealWidth").toInt() > 0 && !box->property("imageLoading").toBool();
    };
    QTRY_VERIFY_WITH_TIMEOUT(loaded(captured), 30000);
    // Remembered to compare after the notices: a picture made anew would be another object.
    QObject *picture = captured->property("item").value<QObject *>();
    emit main.framesModel()->currentCapturedChanged();
    emit main.framesModel()->currentReferenceChanged();
    // Checked without waiting, so that a short reload cannot pass unseen.
    QVERIFY(loaded(captured));
    QCOMPARE(captured->property("item").value<QObject *>(), picture);

    // The framing aids lie over the captured picture, the overlay switches
    // are at hand, and the frame properties open in the side panel.
    QQuickItem *grid = item(window, "previewAlignGrid");
    QVERIFY(grid);
    QTRY_VERIFY_WITH_TIMEOUT(grid->isVisible() && grid->width() > 0, 30000);
    QVERIFY(item(window, "previewScreenControls"));
    // The properties do not exist until the panel is opened, so finding them later shows that the
    // button created them.
    QVERIFY(!item(window, "previewFrameProperties"));
    QQuickItem *side = item(window, "previewSidePanel");
    // The width before opening is the measure for the wider panel below.
    const qreal folded = side->width();
    QMetaObject::invokeMethod(item(window, "previewExpandButton"), "buttonClick");
    QTRY_VERIFY_WITH_TIMEOUT(item(window, "previewFrameProperties"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(side->width() > folded, 30000);

    // A frame without a reference picture shows the blank picture.
    main.framesModel()->appendFrame(QVariantMap { { "capFull", "c1.png" } });
    // Index 1 is the frame just added, which has a captured picture only.
    main.framesModel()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(
        reference->property("imageSource").toUrl().toString().endsWith("images/blanque.png"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(loaded(reference), 30000);
}

// With ZV_SHOT_DIR set: the lightbox in both modes, the scopes, the preview,
// the main view and the bare window frame with its tool tip, at the size step ZV_SIZE_STEP, in the
// language of ZV_LOCALE.
void tst_SubWindow::screenshots()
{
    const QString dir = qEnvironmentVariable("ZV_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("no ZV_SHOT_DIR");
    // Reads as 0 when the variable is unset or is no number.
    const int step = qEnvironmentVariableIntValue("ZV_SIZE_STEP");
    const QString locale = qEnvironmentVariable("ZV_LOCALE", QStringLiteral("en_US"));
    // Installed before the windows are made, so that their texts are translated from the start.
    const QList<QTranslator *> translators = Startup::installTranslators(QCoreApplication::instance(), locale);
    // Has to be stored here, because init() has just cleared the settings, and before the
    // MainWindow is created.
    SettingsStore().addSetting("fontsize", step);
    // Gives names such as scopes_step0_en_US.png, so runs with other steps or languages do not
    // overwrite each other.
    const QString suffix = QStringLiteral("_step%1_%2.png").arg(step).arg(locale);
    QDir().mkpath(dir);

    MainWindow main(nullptr, { "ZorvaneDravik" });
    auto shoot = [&](SubWindow *window, const QString &name) {
        // Grows the window to its minimum where the chosen size is smaller, which happens at the
        // larger size steps; it never shrinks one.
        window->resize(window->size().expandedTo(window->minimumSize()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // An exposed window may still be loading or moving parts of its page; the pause lets it
        // settle before the picture is taken.
        QTest::qWait(300);
        QVERIFY(window->grabWindow().save(QDir(dir).filePath(name + suffix)));
    };

    main.setLightboxColor(QColor("#FF9900"));
    SubWindow *lightbox = open(main, Nl::LightboxWindow);
    lightbox->resize(800, 600);
    shoot(lightbox, "lightbox_colour");

    QTemporaryDir project;
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(QColor("#2a4d6e"));
    for (int x = 0; x < picture.width(); x += 100) {
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixelColor(x, y, Qt::white);
    }
    QVERIFY(!addReferenceFrame(main, project, picture).isEmpty());
    main.setLightboxMode(Nl::LightboxModePicture);
    shoot(lightbox, "lightbox_picture");
    closeAndFree(lightbox);

    SubWindow *scopes = open(main, Nl::Oscilloscope);
    scopes->resize(900, 600);
    shoot(scopes, "scopes");
    closeAndFree(scopes);

    SubWindow *preview = open(main, Nl::PreviewWindow);
    preview->resize(1000, 700);
    // Waits for the captured picture itself, since a fixed pause could be too short for it.
    QTRY_VERIFY_WITH_TIMEOUT(item(preview, "capturedPicture")->property("imageRealWidth").toInt() > 0, 30000);
    shoot(preview, "preview");
    closeAndFree(preview);

    SubWindow *mainView = open(main, Nl::VideoVillageWindow);
    mainView->resize(1000, 700);
    // Keeps the controls in the picture by stopping the timer that would hide them.
    mainView->controlsHideTimer().stop();
    shoot(mainView, "main_view");
    closeAndFree(mainView);

    // The bare frame: the video player's page has nothing else yet.
    SubWindow *frame = open(main, Nl::VideoPlayerWindow);
    frame->resize(QSize(700, 500).expandedTo(frame->minimumSize()));
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    auto *button = frame->rootObject()->findChild<QQuickItem *>("fullscreenButton");
    QVERIFY(button);
    // The pointer itself moves there: under X it would take the hover back from a synthetic move.
    const QPoint onButton = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    // Goes beside the button first and onto it afterwards, so that the second step is a real move
    // that starts the hover.
    QCursor::setPos(frame->mapToGlobal(onButton) + QPoint(-20, 20));
    QTest::qWait(100);
    QCursor::setPos(frame->mapToGlobal(onButton));
    auto *tip = frame->rootObject()->findChild<QQuickItem *>("toolTip");
    QVERIFY(tip);
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 30000);
    shoot(frame, "frame");

    // These translators are this test's to free. They are taken out of the application first, so
    // that it goes back to its own texts.
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Two screens side by side on the offscreen platform, so that a window can
// be put on the second one.
int main(int argc, char *argv[])
{
    // The process id keeps test runs at the same time from sharing, or removing, one another's
    // file.
    const QString config = QDir::temp().filePath(
        QStringLiteral("tst_subwindow_screens_%1.json").arg(QCoreApplication::applicationPid()));
    // Only the plain value is replaced; another platform, or offscreen with options of its own,
    // stays as it was set.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            // The second screen starts at x = 1600, where the first one ends. A ratio of 1 and 96
            // dpi on both keep the tests' coordinates equal to pixels.
            file.write(R"({ "screens": [
                { "name": "left", "x": 0, "y": 0, "width": 1600, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 },
                { "name": "right", "x": 1600, "y": 0, "width": 1600, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
            file.close();
            // The platform is chosen while the QApplication is built, so a later change would have
            // no effect. If the file could not be written, the variable keeps its value and the
            // case for two screens can skip itself.
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        }
    }
    int result = 0;
    {
        // The inner block ends the test object and the application before the layout file is
        // removed; the result lives outside it to be returned.
        QApplication app(argc, argv);
        tst_SubWindow test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    // On other platforms there is no such file, and the call then simply does nothing.
    QFile::remove(config);
    return result;
}

#include "tst_subwindow.moc"
