// The render pane in the main window's own Timing scene: the picture-sequence
// export asks for its folder first, and the WebP options set in the pane come
// back with the saved project.
#include "base/nl.h"
#include "shell/mainwindow.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

namespace {
// The scene's panels and the project's saves: ample on a loaded two-core machine.
constexpr int waitMs = 30000;
} // namespace

class tst_RenderPaneWindow : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sequenceExportWithoutAFolderAsksForOneAndStartsNoJob();
    void webpQualitySetThroughTheSliderComesBackWithTheSavedProject();

private:
    void createProjectInTimingScene(const QString &name);
    void click(QQuickItem *target, qreal x, qreal y);
    void click(const QString &name);
    void showTab(const QString &tabBox, const QString &tab);
    void shoot(const QString &name);

    QStringList m_folderQuestions;
    QString m_folderAnswer;
};

void tst_RenderPaneWindow::initTestCase()
{
    prepareProcess();
}

void tst_RenderPaneWindow::init()
{
    openWindow();
    m_folderQuestions.clear();
    m_folderAnswer.clear();
    MainWindow::DesktopCalls calls;
    calls.selectFolder = [this](const QString &caption, const QString &) {
        m_folderQuestions << caption;
        return m_folderAnswer;
    };
    m_window->setDesktopCalls(calls);
}

void tst_RenderPaneWindow::cleanup()
{
    if (m_window) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->veltoRobotThreadStarted(), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    }
    closeWindow();
}

void tst_RenderPaneWindow::createProjectInTimingScene(const QString &name)
{
    m_nextFile = m_dir.filePath(name);
    menu("Create New Project");
    QVERIFY(m_window->projectLoaded());
    WebcamGlobal *global = m_window->webcamGlobal();
    global->setRightPanelPinned(true);
    global->setRightPanelExpanded(true);
    global->setMainTabsState("timingUIisOn");
    QQuickItem *pane = item("renderPane");
    QVERIFY(pane);
    QTRY_VERIFY_WITH_TIMEOUT(pane->isVisible(), waitMs);
}

// Tab pages and panels are laid out and slide over the next frames: the
// click waits until its target rests.
void tst_RenderPaneWindow::click(QQuickItem *target, qreal x, qreal y)
{
    QVERIFY(target);
    QTRY_VERIFY2_WITH_TIMEOUT(target->isVisible(), qPrintable(target->objectName()), waitMs);
    QVERIFY2(restingCentre(target, waitMs) != QPoint(-1, -1),
        qPrintable(target->objectName() + " does not come to rest inside the window"));
    const QPoint at = target->mapToScene(QPointF(x, y)).toPoint();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
}

void tst_RenderPaneWindow::click(const QString &name)
{
    QQuickItem *target = item(name);
    QVERIFY2(target, qPrintable(name));
    click(target, target->width() / 2, target->height() / 2);
}

void tst_RenderPaneWindow::showTab(const QString &tabBox, const QString &tab)
{
    QQuickItem *tabs = item(tabBox);
    QVERIFY(tabs);
    QMetaObject::invokeMethod(tabs, "showTab", Q_ARG(QVariant, QVariant(tab)), Q_ARG(QVariant, QVariant()));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// With ZV_SHOT_DIR set, the whole window as renderpane_window_<name>.png.
void tst_RenderPaneWindow::shoot(const QString &name)
{
    const QString folder = qEnvironmentVariable("ZV_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QVERIFY(nextFrame());
    const QString file = QStringLiteral("%1/renderpane_window_%2.png").arg(folder, name);
    QVERIFY(m_window->grabWindow().save(file));
}

void tst_RenderPaneWindow::sequenceExportWithoutAFolderAsksForOneAndStartsNoJob()
{
    createProjectInTimingScene("sequence.zvpx");
    WebcamGlobal *global = m_window->webcamGlobal();
    global->setExportPath(QString());
    global->setExportFramesInRangeOnly(false);
    showTab("renderExportTabs", "sequence");

    QQuickItem *start = item("startExportButton");
    QVERIFY(start);
    QVERIFY(start->property("active").toBool());
    m_folderAnswer.clear();
    // A job would have started with the click itself.
    click("startExportButton");
    QCOMPARE(m_folderQuestions.size(), 1);
    QVERIFY(!m_window->veltoRobotThreadStarted());
    QCOMPARE(m_window->currentRobotJob(), int(Nl::NoJob));
    QVERIFY(global->exportPath().isEmpty());

    // Answered, the folder is kept and the next press no longer asks.
    m_folderAnswer = m_dir.filePath("frames");
    click("startExportButton");
    QCOMPARE(m_folderQuestions.size(), 2);
    QCOMPARE(global->exportPath(), m_dir.filePath("frames") + "/");
    QVERIFY(!m_window->veltoRobotThreadStarted());
    shoot("sequence");
}

void tst_RenderPaneWindow::webpQualitySetThroughTheSliderComesBackWithTheSavedProject()
{
    createProjectInTimingScene("webp.zvpx");
    WebcamGlobal *global = m_window->webcamGlobal();
    global->setWebpSetting(QStringLiteral("quality"), 75);
    showTab("renderExportTabs", "video");
    showTab("videoOptionsTabs", "formatAndQuality");

    // Animated WebP chosen by its button, then its options opened.
    QQuickItem *formats = item("videoFormatsButtonsRow");
    QVERIFY(formats);
    // The buttons are the delegates of the row's list, items but no QObject
    // children; a pane just made gets them with its first layout.
    const auto findWebpButton = [formats]() -> QQuickItem * {
        QList<QQuickItem *> pending { formats };
        while (!pending.isEmpty()) {
            QQuickItem *next = pending.takeFirst();
            if (next->property("text").toString() == QStringLiteral("WebP"))
                return next;
            pending << next->childItems();
        }
        return nullptr;
    };
    QQuickItem *webpButton = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((webpButton = findWebpButton()), waitMs);
    click(webpButton, webpButton->width() / 2, webpButton->height() / 2);
    QCOMPARE(global->renderFormatNameStr(), QStringLiteral("webp"));
    click("webpSettingsButton");

    // A click left of the quality slider's handle: one step down.
    QQuickItem *slider = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((slider = m_root->findChild<QQuickItem *>("webpQuality")) && slider->isVisible(), waitMs);
    QCOMPARE(slider->property("value").toInt(), 75);
    const int normal = QQmlEngine::contextForObject(m_root)->contextProperty("DefFontSizeNormal").toInt();
    click(slider, slider->property("trackX").toReal() + 2, slider->height() - normal);
    QCOMPARE(global->webpSettings().value("quality").toInt(), 74);

    menu("Save Project");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    m_window->closeProject();
    QVERIFY(!m_window->projectLoaded());
    global->setWebpSetting(QStringLiteral("quality"), 20);

    m_nextFile = m_dir.filePath("webp.zvpx");
    menu("Open Project");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QCOMPARE(global->webpSettings().value("quality").toInt(), 74);
    QCOMPARE(slider->property("value").toInt(), 74);
    shoot("webp");
}

QTEST_MAIN(tst_RenderPaneWindow)

#include "tst_renderpanewindow.moc"
