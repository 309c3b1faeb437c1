// The overlay switches, opacities, grid step and frame rate set through the
// overlay toolbar and the Layers tab of the main window's own scene, saved
// with the project and read back from it.
#include "base/globals.h"
#include "base/nl.h"
#include "base/settingsstore.h"
#include "project/framesmodel.h"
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

// Runs one long scenario against a real main window, which init() opens and cleanup() closes for
// each test. Input goes through mouse and key events, while the results are read from WebcamGlobal
// and the frames model.
class tst_OverlaySettings : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settingsMadeInThePanelsComeBackWithTheSavedProject();

private:
    void click(QQuickItem *target, qreal x, qreal y);
    void click(const QString &name);
    void typeInto(const QString &name, const QString &text);
    void stepSliderDown(QQuickItem *slider);
};

void tst_OverlaySettings::initTestCase()
{
    prepareProcess();
}

void tst_OverlaySettings::init()
{
    openWindow();
}

void tst_OverlaySettings::cleanup()
{
    // A failed test may leave a background operation running, so the window is closed only after
    // it ends. The check for a window covers an init() that could not open one.
    if (m_window)
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    closeWindow();
}

void tst_OverlaySettings::click(QQuickItem *target, qreal x, qreal y)
{
    // A QVERIFY that fails inside a helper returns from the helper only. The calling test is
    // marked as failed but carries on with its next line.
    QVERIFY(target);
    QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
    // The event is sent to the window and not to the item, so Qt Quick picks the receiver by
    // position, as it does for a user. That is why the point is converted to scene coordinates and
    // the item has to be visible.
    const QPoint at = target->mapToScene(QPointF(x, y)).toPoint();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
}

void tst_OverlaySettings::click(const QString &name)
{
    QQuickItem *target = item(name);
    QVERIFY2(target, qPrintable(name));
    click(target, target->width() / 2, target->height() / 2);
}

void tst_OverlaySettings::typeInto(const QString &name, const QString &text)
{
    click(name);
    QQuickItem *input = item(name);
    // Keys go to whatever has focus, so typing before the input has taken it would send the text
    // elsewhere.
    QTRY_VERIFY2_WITH_TIMEOUT(input->property("hasFocus").toBool(), qPrintable(name), 30000);
    // Selecting everything first makes the typed text replace the old value instead of being added
    // to it.
    QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
    // Only Latin-1 text works here, since toLatin1() turns other characters into 0.
    for (const QChar ch : text)
        QTest::keyClick(m_window.get(), ch.toLatin1());
    QTest::keyClick(m_window.get(), Qt::Key_Return);
}

// A click on the track left of the handle lowers the value by one step.
void tst_OverlaySettings::stepSliderDown(QQuickItem *slider)
{
    QVERIFY(slider);
    const qreal x = slider->property("trackX").toReal() + 2;
    const int normal = QQmlEngine::contextForObject(m_root)->contextProperty("DefFontSizeNormal").toInt();
    // The vertical position is counted from the slider's bottom edge, one normal font size up, so
    // it follows the font size in use.
    click(slider, x, slider->height() - normal);
}

void tst_OverlaySettings::settingsMadeInThePanelsComeBackWithTheSavedProject()
{
    WebcamGlobal *global = m_window->webcamGlobal();
    // The same path is set again before Open Project, so the project read back is the one written
    // here.
    m_nextFile = m_dir.filePath("overlays.zvpx");
    menu("Create New Project");
    QVERIFY(m_window->projectLoaded());
    global->setMainTabsState("captureUIisOn");
    global->setRightPanelPinned(true);
    global->setRightPanelExpanded(true);

    // Every switch of the toolbar turned on from its default.
    const QList<std::pair<QString, const char *>> toggles
        = { { "toggleSight", "crossOn" }, { "toggleSafeAreas", "safeAreaOn" }, { "toggleMargins", "marginsOn" },
              { "toggleThirds", "ruleOfThirdsGridOn" }, { "toggleGrid", "gridOn" }, { "togglePaths", "guidesOn" } };
    for (const auto &[button, property] : toggles) {
        // Starting from false makes the result independent of the default: one click must give
        // true.
        global->setProperty(property, false);
        click(button);
        QVERIFY2(global->property(property).toBool(), property);
    }
    // The safe areas need the frame border and turned it on.
    QVERIFY(global->cropAreaOn());
    // This switch goes the other way, from on to off, so the saved project also has to carry a
    // false value.
    click("toggleTechInfo");
    QVERIFY(!global->techInfoOn());

    // Each opacity one step down from full in the Layers tab; the margins from half.
    QQuickItem *tabs = item("captureControlsTabs");
    QVERIFY(tabs);
    // Functions defined in QML take their arguments as QVariant, so the invocation must wrap both
    // to find a match.
    QMetaObject::invokeMethod(tabs, "showTab", Q_ARG(QVariant, QVariant("layers")), Q_ARG(QVariant, QVariant(1)));
    QQuickItem *list = item("layersSettings");
    QTRY_VERIFY_WITH_TIMEOUT(list && list->isVisible(), 30000);
    auto *scroller = item("layersScroller");
    QVERIFY(scroller);
    const QStringList opacities = { "sightOpacity", "safeAreaOpacity", "frameBorderOpacity", "marginsOpacity",
        "thirdsGridOpacity", "gridOpacity", "guidesOpacity" };
    QVariantMap expected;
    for (const QString &property : opacities) {
        // Margins start from a different value, so a mix-up between the margins and another
        // opacity would show after loading.
        global->setProperty(qPrintable(property), property == "marginsOpacity" ? 0.5 : 1.0);
        QQuickItem *slider = item("layerOpacity_" + property);
        QVERIFY2(slider, qPrintable(property));
        // Into view, as the user scrolls.
        const qreal top = slider->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF()).y();
        const qreal room = scroller->property("contentHeight").toReal() - scroller->height();
        // Puts the slider's top in the middle of the view where possible. With a view 400 high and
        // content 1000 high, a slider at 700 scrolls to 500, and one at 100 would give -100 and
        // stays at 0. The inner maximum matters when the content is shorter than the view:
        // std::clamp requires that the upper bound is not below the lower one.
        scroller->setProperty("contentY", std::clamp(top - scroller->height() / 2, 0.0, std::max(0.0, room)));
        QCoreApplication::processEvents();
        stepSliderDown(slider);
        const qreal value = global->property(qPrintable(property)).toReal();
        // One step is 0.01. The comparison is fuzzy because such fractions have no exact binary
        // form.
        QVERIFY2(qFuzzyCompare(value, property == "marginsOpacity" ? 0.49 : 0.99),
            qPrintable(property + " " + QString::number(value)));
        // Keeps the value the state really holds, so the check after loading compares with what
        // was saved.
        expected.insert(property, value);
    }

    // Grid step and frame rate typed in the toolbar's panels.
    global->setGridOn(true);
    click("gridStepPanel");
    typeInto("gridStepInput", "25");
    // A single input sets both the horizontal and the vertical step.
    QCOMPARE(global->gridHStep(), 25);
    QCOMPARE(global->gridVStep(), 25);
    click("fpsPanel");
    typeInto("fpsInput", "12.5");
    QCOMPARE(m_window->framesModel()->timelineFps(), 12.5);

    menu("Save Project");
    // The project may be closed only once the save has finished.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    m_window->closeProject();
    QVERIFY(!m_window->projectLoaded());

    // Other values in the state, which reading must replace.
    for (const auto &[button, property] : toggles)
        global->setProperty(property, false);
    global->setCropAreaOn(false);
    global->setTechInfoOn(true);
    for (const QString &property : opacities)
        global->setProperty(qPrintable(property), 0.25);
    global->setGridHStep(300);
    global->setGridVStep(300);
    // Each value set in this block differs from the saved one, so a setting that loading skips
    // cannot pass by chance.
    m_window->framesModel()->setTimelineFps(25);

    m_nextFile = m_dir.filePath("overlays.zvpx");
    menu("Open Project");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), 30000);
    // The project can count as loaded while an operation is still running, hence the second wait
    // before reading the values.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), 30000);
    for (const auto &[button, property] : toggles)
        QVERIFY2(global->property(property).toBool(), property);
    QVERIFY(global->cropAreaOn());
    QVERIFY(!global->techInfoOn());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(global->property(qPrintable(it.key())).toReal(), it.value().toReal());
    QCOMPARE(global->gridHStep(), 25);
    QCOMPARE(global->gridVStep(), 25);
    QCOMPARE(m_window->framesModel()->timelineFps(), 12.5);
    // And the toolbar shows them.
    QCOMPARE(item("fpsInput")->property("value").toReal(), 12.5);
    QCOMPARE(item("gridStepInput")->property("value").toInt(), 25);
}

QTEST_MAIN(tst_OverlaySettings)

#include "tst_overlaysettings.moc"
