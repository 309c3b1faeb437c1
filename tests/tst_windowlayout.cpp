// The main window at the program's smallest size and at a large one, with a
// project, the live test camera and a few frames: in every scene the controls
// a user needs lie inside the window, whole, and not on one another. The steps
// run in order on one window. With ZV_SHOT_DIR set, every scene and the
// preferences are saved there, at the size step ZV_SIZE_STEP (else the
// smallest) in the language of ZV_LOCALE (else English).
#include "base/globals.h"
#include "base/nl.h"
#include "capture/framesource.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QLocale>
#include <QQuickItem>
#include <QSettings>
#include <QTest>

// A check that fails ends the step: the rest would only fail after it.
#define INSIDE(...)                                                                                                    \
    do {                                                                                                               \
        verifyInside(__VA_ARGS__);                                                                                     \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

namespace {

// The upper limit of each single wait, in milliseconds. The waits poll and go on as soon as their
// condition holds, so a passing run does not spend it.
constexpr int waitMs = 30000;
constexpr int capturedFrames = 3;

// Maps the item's own rectangle, from 0,0 to its width and height, into scene coordinates. Items
// with different parents can then be compared with one another and with the window, whose content
// starts at 0,0.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString describe(const QRectF &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// Drives one real main window with mouse clicks and key presses and measures where its items end
// up. Size, active tab, camera connection and project carry over from step to step, so each step
// sets the size and the tab it needs itself.
class tst_WindowLayout : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Qt Test runs the slots in the order they are declared. This one stays first: it connects the
    // camera and creates the project that the later scenes are then shown with. When it is
    // skipped, they run without both.
    void theLivePictureFitsAboveTheLayerBarOfANewProject();
    void theCaptureSceneShowsItsPanesApartAndWhole_data();
    void theCaptureSceneShowsItsPanesApartAndWhole();
    void theTimingSceneShowsItsTabsApartAndTheWholeTransport_data();
    void theTimingSceneShowsItsTabsApartAndTheWholeTransport();
    void theVideoAndDocumentationScenesFit_data();
    void theVideoAndDocumentationScenesFit();
    void thePreferencesFitTheWindow_data();
    void thePreferencesFitTheWindow();

private:
    void sizes();
    void resizeTo(const QSize &size);
    void showScene(const QString &tab, int scene);
    // Fails unless the item is shown whole inside the window.
    void verifyInside(const QString &name, QQuickItem *under = nullptr);
    // Fails when the two shown items lie on one another.
    void verifyApart(QQuickItem *a, QQuickItem *b);
    void shot(const QString &step);

    QString m_locale;
    // Stored as the font size setting and repeated in the picture names. An unset or non-numeric
    // ZV_SIZE_STEP gives 0.
    int m_step = 0;
    bool m_cameraAvailable = false;
};

// The order matters: the locale, the translators and the stored settings are in place before
// openWindow, so the window is built with the chosen language and size step and not with leftovers
// of an earlier run.
void tst_WindowLayout::initTestCase()
{
    prepareProcess();
    m_cameraAvailable = prepareLiveTestCamera("videotest:1280x720@30");
    m_locale = qEnvironmentVariable("ZV_LOCALE", QStringLiteral("en_US"));
    m_step = qEnvironmentVariableIntValue("ZV_SIZE_STEP");
    QLocale::setDefault(QLocale(m_locale));
    Startup::installTranslators(QCoreApplication::instance(), m_locale);
    {
        // The settings are cleared first, then the two values written and synced, and the store is
        // gone before the window opens.
        SettingsStore store;
        store.clearSettings();
        store.settings().setValue(LanguageLocaleKey, m_locale);
        store.settings().setValue(fontSizeKey, m_step);
        store.settings().sync();
    }
    openWindow(false);
    m_window->setDesktopCalls({});
    resizeTo(defaultWindowSize);
}

// Winds down in order: the camera is disconnected and its thread has ended, then the running
// operation has finished, and only then the window closes. Without a window, as after a failed
// start, the waits are left out.
void tst_WindowLayout::cleanupTestCase()
{
    if (m_window) {
        WebcamGlobal *global = m_window->webcamGlobal();
        if (global->connected()) {
            emit global->capturingDeviceDisconnect();
            QTRY_VERIFY_WITH_TIMEOUT(!evaluate("capturingDeviceObject.threadIsRunning").toBool(), waitMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    }
    closeWindow();
}

// A step that failed leaves no dialog over the next.
void tst_WindowLayout::cleanup()
{
    if (m_window)
        m_window->setQmlDialogUrl(QString());
}

// The rows shared by the steps that run at both sizes. The smallest comes first, so each such step
// shrinks the window again after the large row of the step before it.
void tst_WindowLayout::sizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest") << defaultWindowSize;
    QTest::newRow("large") << QSize(1920, 1080);
}

// Returns once the new size has arrived everywhere it is needed: first in the window, then in the
// root item, then in a drawn frame, and last when the left column has stopped moving. Measuring
// earlier could read positions of the old layout.
void tst_WindowLayout::resizeTo(const QSize &size)
{
    m_window->resize(size);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), size, waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_root->size(), QSizeF(size), waitMs);
    // Panes slide and columns lay out again.
    QVERIFY(nextFrame());
    QVERIFY(restingCentre(item("leftColumn")) != QPoint(-1, -1));
}

void tst_WindowLayout::showScene(const QString &tab, int scene)
{
    // A point of -1,-1 means that the item did not come to rest at a place that can be clicked, so
    // it is checked before the click.
    const QPoint at = restingCentre(item(tab));
    QVERIFY2(at != QPoint(-1, -1), qPrintable(tab));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->webcamGlobal()->currentActiveTab(), scene, waitMs);
}

void tst_WindowLayout::verifyInside(const QString &name, QQuickItem *under)
{
    QQuickItem *target = nullptr;
    // The assignment is part of the polled condition: the item is looked up again on each try, and
    // target holds the one that was found last.
    QTRY_VERIFY2_WITH_TIMEOUT((target = shownItem(name, under)), qPrintable(name + " is not shown"), waitMs);
    QVERIFY2(restingCentre(target) != QPoint(-1, -1), qPrintable(name + " does not come to rest inside the window"));
    // Measured only after the item has come to rest, since a pane still sliding in would be
    // reported as leaving the window.
    const QRectF rect = sceneRect(target);
    QVERIFY2(target->width() > 0 && target->height() > 0, qPrintable(name + " has no size"));
    // Touching the border is allowed: in a window 1920 wide, an item may end at exactly 1920.
    QVERIFY2(QRectF(QPointF(), m_window->size()).contains(rect),
        qPrintable(name + " at " + describe(rect) + " leaves the window"));
}

void tst_WindowLayout::verifyApart(QQuickItem *a, QQuickItem *b)
{
    QVERIFY(a && b);
    const QRectF first = sceneRect(a);
    const QRectF second = sceneRect(b);
    // Shared edges do not count as overlap: an item ending at x 300 and another beginning at 300
    // are apart.
    QVERIFY2(!first.intersects(second),
        qPrintable(
            a->objectName() + " at " + describe(first) + " lies on " + b->objectName() + " at " + describe(second)));
}

// Does nothing unless ZV_SHOT_DIR is set, so the checks do not depend on it. When it is set, a
// folder that cannot be made or a picture that cannot be saved fails the step.
void tst_WindowLayout::shot(const QString &step)
{
    const QString folder = qEnvironmentVariable("ZV_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(nextFrame());
    // Size, step and locale are part of the name, so runs with other settings can share a folder,
    // as in layout_capture_1920x1080_step0_en_US.png.
    const QString name = QStringLiteral("layout_%1_%2x%3_step%4_%5.png")
                             .arg(step)
                             .arg(m_window->width())
                             .arg(m_window->height())
                             .arg(m_step)
                             .arg(m_locale);
    QVERIFY(m_window->grabWindow().save(QDir(folder).filePath(name)));
}

// The camera connected first, the project created then: the picture takes
// the project's frame size and must still fit above the layer bar.
void tst_WindowLayout::theLivePictureFitsAboveTheLayerBarOfANewProject()
{
    if (!m_cameraAvailable)
        QSKIP("GStreamer's test source is not installed (gstreamer1.0-plugins-base)");
    WebcamGlobal *global = m_window->webcamGlobal();
    global->setRightPanelPinned(true);
    global->setRightPanelExpanded(true);
    shot("start");
    QQuickItem *connect = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((connect = shownItem("connectButton", item("connectionsConnectBox"))), waitMs);
    const QPoint at = restingCentre(connect);
    QVERIFY(at != QPoint(-1, -1));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
    QTRY_VERIFY_WITH_TIMEOUT(global->connected() && global->ready(), waitMs);

    const QString folder = m_dir.filePath("film");
    QVERIFY(QDir().mkpath(folder));
    // Set before the click on the new project button, with the folder already made, so that the
    // path is ready when the program asks for a file.
    m_nextFile = folder + "/film.zvpx";
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, restingCentre(item("newProjectButton")));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    // The camera has to be ready again after the project has loaded, or the picture could be
    // measured before it takes the new frame size.
    QTRY_VERIFY_WITH_TIMEOUT(global->ready(), waitMs);

    // Polled until true. Both items are looked up on each try, and a missing item or frame counts
    // as not fitting yet instead of failing at once.
    const auto fits = [this] {
        QQuickItem *picture = shownItem("liveViewLayer");
        QQuickItem *bar = shownItem("mainViewTabs");
        if (!picture || !bar || !nextFrame())
            return false;
        // Half a pixel is left for rounding: with the bar's top at 600, a picture ending at 600.4
        // passes and one ending at 600.6 does not.
        return sceneRect(picture).bottom() <= sceneRect(bar).top() + 0.5;
    };
    // The result is kept and checked only after the picture is saved, so a failing layout can be
    // looked at too.
    const bool fitted = QTest::qWaitFor(fits, waitMs);
    shot("new_project_live");
    QVERIFY2(fitted,
        qPrintable("the live picture at " + describe(sceneRect(shownItem("liveViewLayer"))) + " reaches under "
            + describe(sceneRect(shownItem("mainViewTabs")))));

    FramesModel *frames = m_window->framesModel();
    // Return is pressed only when the camera is ready, no capture is running (-1) and no frame is
    // being saved. The count then has to reach 1, 2 and 3 in turn, so a lost key press fails at
    // its own frame.
    for (int i = 0; i < capturedFrames; ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(
            global->ready() && global->capturingInprogress() == -1 && !global->savingFrame(), waitMs);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(frames->framesCount(), i + 1, waitMs);
    }
    // The loop waits for an idle capture before each key press, so the last frame needs its own
    // wait here before the picture is measured again.
    QTRY_VERIFY_WITH_TIMEOUT(global->capturingInprogress() == -1, waitMs);
    QVERIFY2(QTest::qWaitFor(fits, waitMs), "the live picture reaches under the layer bar after a capture");
}

void tst_WindowLayout::theCaptureSceneShowsItsPanesApartAndWhole_data()
{
    sizes();
}

void tst_WindowLayout::theCaptureSceneShowsItsPanesApartAndWhole()
{
    QFETCH(QSize, size);
    resizeTo(size);
    showScene("captureTab", Nl::CaptureTab);
    shot("capture");
    for (const char *name : { "saveAsButton", "windowsButton", "fullscreenButton", "capturedTab", "referenceTab",
             "liveViewTab", "compactConnectBox", "captureControlsTabs" })
        INSIDE(name);
    // An item that is not shown arrives as null and fails the check, so this also requires both to
    // be visible.
    verifyApart(shownItem("windowsButton"), shownItem("aboutAndProperties"));
}

void tst_WindowLayout::theTimingSceneShowsItsTabsApartAndTheWholeTransport_data()
{
    sizes();
}

void tst_WindowLayout::theTimingSceneShowsItsTabsApartAndTheWholeTransport()
{
    QFETCH(QSize, size);
    resizeTo(size);
    showScene("timingTab", Nl::TimingTab);
    // The active tab changes before the scene's controls need to be there, so the play button is
    // awaited before the picture is taken.
    QTRY_VERIFY_WITH_TIMEOUT(shownItem("ramPlayButton"), waitMs);
    shot("timing");
    for (const char *name : { "saveAsButton", "windowsButton", "ramPlayButton", "ramLoopButton", "ramDirectionButton",
             "ramPendulumButton", "renderUpperTabs", "renderExportTabs" })
        INSIDE(name);
    // The player bar is drawn under the side pane: its switches must end
    // before the pane begins. At the smallest size that takes the bar
    // itself dropping its less needed parts first.
    if (size == defaultWindowSize)
        return;
    for (const char *name : { "ramLoopButton", "ramDirectionButton", "ramPendulumButton" }) {
        const QRectF button = sceneRect(shownItem(name));
        const QRectF area = sceneRect(item("pictureArea"));
        QVERIFY2(area.contains(button),
            qPrintable(QStringLiteral("%1 at %2 lies outside the picture area at %3")
                           .arg(name, describe(button), describe(area))));
    }
    verifyApart(shownItem("windowsButton"), shownItem("aboutAndProperties"));
    // The upper tabs end where the export tabs begin: squeezed, their row
    // would lie on the export tabs' row.
    QQuickItem *upper = shownItem("renderUpperTabs");
    // Read by name from the item. A missing property would give 0 and make the next comparison
    // pass at any height, which is why the row height is checked first.
    const qreal row = upper->property("tabHeight").toReal();
    QVERIFY(row > 0);
    // At least three tab rows high: with a tabHeight of 30, the upper tabs need 90 px or more.
    QVERIFY2(upper->height() >= 3 * row,
        qPrintable(QStringLiteral("the layers, filters and exposure sheet get %1 px").arg(upper->height())));
    verifyApart(upper, shownItem("renderExportTabs"));
}

void tst_WindowLayout::theVideoAndDocumentationScenesFit_data()
{
    sizes();
}

void tst_WindowLayout::theVideoAndDocumentationScenesFit()
{
    QFETCH(QSize, size);
    resizeTo(size);
    showScene("videoTab", Nl::VideoTab);
    shot("video");
    INSIDE("saveAsButton");
    INSIDE("windowsButton");
    showScene("docsTab", Nl::DocsTab);
    QTRY_VERIFY_WITH_TIMEOUT(shownItem("docsView"), waitMs);
    shot("docs");
    // Leaves the capture scene active, so the large row and the preferences step begin from it and
    // not from the documentation.
    showScene("captureTab", Nl::CaptureTab);
}

void tst_WindowLayout::thePreferencesFitTheWindow_data()
{
    sizes();
}

void tst_WindowLayout::thePreferencesFitTheWindow()
{
    QFETCH(QSize, size);
    resizeTo(size);
    evaluate(QStringLiteral("appWindow.propertiesBox()"));
    // The page loads in the background; the host centres it once it has its size.
    QQuickItem *button = nullptr;
    // Being shown is not enough: the focus has to be on the button as well. The null check comes
    // first, so hasActiveFocus is not called while the page is still loading.
    QTRY_VERIFY_WITH_TIMEOUT((button = shownItem("saveAndCloseButton")) && button->hasActiveFocus(), waitMs);
    // Comes before the picture because it waits for the button to rest, and with it for the dialog
    // to reach its place.
    INSIDE("saveAndCloseButton");
    shot("preferences");
    INSIDE("propertiesDialog");
    INSIDE("propertiesTabs");
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // The page has to be gone before the step ends, or the next row would resize the window with
    // the old dialog still open.
    QTRY_VERIFY_WITH_TIMEOUT(!dialogPage(), waitMs);
}

QTEST_MAIN(tst_WindowLayout)
#include "tst_windowlayout.moc"
