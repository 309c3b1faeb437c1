// The picture switches of the camera controls set by clicks in the main
// window's own scene, saved with the project and read back from it.
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The base class brings the window, the item lookup and the menu helper. Each test function gets
// its own window, opened in init() and closed in cleanup().
class tst_CameraSettings : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchesClickedInTheCameraPanelComeBackWithTheSavedProject();

private:
    void clickInView(const QString &name);
};

void tst_CameraSettings::initTestCase()
{
    prepareProcess();
}

void tst_CameraSettings::init()
{
    openWindow();
}

void tst_CameraSettings::cleanup()
{
    // There may be no window when init() failed. The pretended camera is switched off and any
    // running operation waited for before the window closes.
    if (m_window) {
        m_window->webcamGlobal()->setConnected(false);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    }
    closeWindow();
}

// Scrolls the camera controls so that the item shows, as the user would, and clicks it.
void tst_CameraSettings::clickInView(const QString &name)
{
    QQuickItem *target = item(name);
    QVERIFY2(target, qPrintable(name));
    auto *scroller = item("cameraControlsScroller");
    QVERIFY(scroller);
    // Measured against the scrolled content, not the view, so the result does not depend on how
    // far the panel is scrolled already.
    const qreal top = target->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF()).y();
    // The farthest the content can scroll. It is negative when the content is shorter than the
    // view, which std::max below turns into 0, because std::clamp needs its low bound not above
    // its high one. With a view of 400, content of 1000 and an item at 700, room is 600 and
    // contentY becomes 500.
    const qreal room = scroller->property("contentHeight").toReal() - scroller->height();
    scroller->setProperty("contentY", std::clamp(top - scroller->height() / 2, 0.0, std::max(0.0, room)));
    QCoreApplication::processEvents();
    QVERIFY2(target->isVisible(), qPrintable(name));
    // Half the height serves for x as well, so a wide row of 200 by 20 is clicked at (10, 10),
    // near its left end.
    const QPoint at = target->mapToScene(QPointF(target->height() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
}

void tst_CameraSettings::switchesClickedInTheCameraPanelComeBackWithTheSavedProject()
{
    WebcamGlobal *global = m_window->webcamGlobal();
    m_nextFile = m_dir.filePath("camera.zvpx");
    menu("Create New Project");
    QVERIFY(m_window->projectLoaded());
    global->setMainTabsState("captureUIisOn");
    global->setRightPanelPinned(true);
    global->setRightPanelExpanded(true);
    // The switches wait for a camera; the state says there is one.
    global->setConnected(true);
    QTRY_VERIFY_WITH_TIMEOUT(item("rotateBox") && item("rotateBox")->property("active").toBool(), 30000);

    const QList<std::pair<QString, const char *>> switches = { { "rotateBox", "rotate" }, { "grayBox", "grayscale" },
        { "smoothBox", "smoothRender" }, { "cropBox", "crop" } };
    for (const auto &[box, property] : switches) {
        // Each switch starts from off, so that a click that toggles it must leave it on, whatever
        // its default was.
        global->setProperty(property, false);
        clickInView(box);
        QVERIFY2(global->property(property).toBool(), property);
    }

    menu("Save Project");
    // The save has to be over before the project is closed.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    m_window->closeProject();
    QVERIFY(!m_window->projectLoaded());

    // Other values in the state, which reading must replace.
    for (const auto &[box, property] : switches)
        global->setProperty(property, false);

    m_nextFile = m_dir.filePath("camera.zvpx");
    menu("Open Project");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), 30000);
    // The values are compared only once the project is loaded and no operation is left running.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    for (const auto &[box, property] : switches) {
        QVERIFY2(global->property(property).toBool(), property);
        // And the panel shows them.
        QVERIFY2(item(box)->property("checked").toBool(), qPrintable(box));
    }
}

QTEST_MAIN(tst_CameraSettings)

#include "tst_camerasettings.moc"
