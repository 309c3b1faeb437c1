// The RAW exposure dialog and the post-processing settings in the main
// window's own scene: "Apply to All" develops every frame again from its RAW
// file, a filter set in its control reaches the RAM preview's picture at once,
// and both kinds of setting come back with the saved project.
#include "base/globals.h"
#include "base/nl.h"
#include "base/rawimagehandler.h"
#include "base/settingsstore.h"
#include "preview/rampreview.h"
#include "project/framesmodel.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shownmainwindowtest.h"
#include "state/webcamglobal.h"

#include "dngfixture.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Jobs, loads and the scene's pages: ample on a loaded two-core machine.
constexpr int waitMs = 30000;
constexpr int jobTimeoutMs = 60000;
} // namespace

// Drives the main window's real scene with clicks, property changes and jobs, one freshly opened
// window per test function. The helpers check with QVERIFY, which on failure returns from the
// helper alone, so a test that depends on a helper's result has to ask QTest::currentTestFailed()
// before it goes on.
class tst_ExposureApply : public ShownMainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void applyToAllDevelopsEveryFrameAgainFromItsRawFile();
    void aFilterSetInItsControlReachesTheRamPreviewPicture();
    void exposureAndFilterSettingsComeBackWithTheSavedProject();

private:
    void click(QQuickItem *target);
    void createProjectWithRawFrames(int count);
    QObject *createInScene(const QByteArray &qml);
    // Joined to a frame's capFull with nothing in between, so the separator has to come from one
    // of the two.
    QString capDir() const { return projectCapDirPath; }
};

void tst_ExposureApply::initTestCase()
{
    // Done once, ahead of every window that init() opens, since the tests import DNG files through
    // those windows.
    RawImageHandler::registerFormats();
    prepareProcess();
}

void tst_ExposureApply::init()
{
    openWindow();
}

void tst_ExposureApply::cleanup()
{
    // Also reached after a failed test, which may have returned in the middle of a job, so both
    // the robot job and the thread operation have to come to an end before the window closes.
    if (m_window) {
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    }
    closeWindow();
}

// Once the target has come to rest: the dialog host centres its page as it
// loads, and the panels around may still be sliding.
void tst_ExposureApply::click(QQuickItem *target)
{
    QVERIFY(target);
    QVERIFY2(target->isVisible(), qPrintable(target->objectName()));
    const QPoint at = restingCentre(target, waitMs);
    // A point of -1, -1 is how restingCentre() reports that it gave up.
    QVERIFY2(at != QPoint(-1, -1), qPrintable(target->objectName() + " does not come to rest inside the window"));
    // The event goes to the window at a position, not to the item itself, so whatever lies topmost
    // at that point receives it, as with a real pointer.
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, at);
}

// A new project whose frames were imported from DNG files, so each has its
// RAW file beside it.
void tst_ExposureApply::createProjectWithRawFrames(int count)
{
    m_nextFile = m_dir.filePath("exposure.zvpx");
    menu("Create New Project");
    QVERIFY(m_window->projectLoaded());
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("raw%1.dng").arg(i));
        // The QFile goes out of scope with each turn of the loop, which flushes and closes it, so
        // the files are complete before the import job reads them.
        QFile dng(path);
        QVERIFY(dng.open(QIODevice::WriteOnly));
        dng.write(makeDng(64, 48));
        files << path;
    }
    QVERIFY(m_window->runVeltoRobot(Nl::GenThumbnails, files, Nl::CapturedImages));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->framesModel()->framesCount(), count, jobTimeoutMs);
    // The last frame may be in the model while the job is still finishing, so the count alone does
    // not mean that the next job can start.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    // Later clicks go by position, so no dialog page should be left lying over the scene.
    m_window->setQmlDialogUrl(QString());
}

// Builds an object from QML text inside the running scene. The caller owns the result:
// setParentItem() sets only the visual parent, which does not delete it. If the text does not
// compile, the errors are logged and null is returned.
QObject *tst_ExposureApply::createInScene(const QByteArray &qml)
{
    QQmlComponent component(m_window->engine());
    // The URL names no file to load. It sets the base against which types without an import, such
    // as FiltersControls, are looked up.
    component.setData(qml, QUrl("qrc:/exposureapply.qml"));
    // Created in the root item's own context, so names visible there resolve in the new object
    // too.
    QObject *object = component.create(QQmlEngine::contextForObject(m_root));
    if (!object)
        qWarning() << component.errorString();
    if (auto *visual = qobject_cast<QQuickItem *>(object))
        visual->setParentItem(m_root);
    return object;
}

void tst_ExposureApply::applyToAllDevelopsEveryFrameAgainFromItsRawFile()
{
    createProjectWithRawFrames(2);
    if (QTest::currentTestFailed())
        return;
    WebcamGlobal *global = m_window->webcamGlobal();
    // Names and pixels are taken before the job runs, because developing the frames again may
    // overwrite the same files.
    const QList<FrameItem> frames = m_window->framesModel()->frames();
    QList<QImage> before;
    for (const FrameItem &frame : frames)
        before << QImage(capDir() + frame.capFull);
    QVERIFY(!before.first().isNull());

    // The exposure row of the Layers list as the Timing scene shows it.
    global->setMainTabsState("captureUIisOn");
    global->setRightPanelPinned(true);
    global->setRightPanelExpanded(true);
    QTRY_VERIFY_WITH_TIMEOUT(m_root->findChild<QQuickItem *>("captureControlsTabs"), waitMs);
    QQuickItem *tabs = item("captureControlsTabs");
    // Functions written in QML without typed parameters take QVariant, so the arguments are
    // wrapped to match.
    QMetaObject::invokeMethod(tabs, "showTab", Q_ARG(QVariant, QVariant("layers")), Q_ARG(QVariant, QVariant(1)));
    QQuickItem *layers = item("layersSettings");
    QTRY_VERIFY_WITH_TIMEOUT(layers && layers->isVisible(), waitMs);
    layers->setProperty("myTab", int(Nl::TimingTab));
    click(item("exposureControlButton"));
    QCOMPARE(m_window->qmlDialogUrl(), QStringLiteral("ExposureControl.qml"));
    // The host loads its page in the background: the button of the page it
    // hands out once loaded whole.
    QQuickItem *allButton = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(dialogPage() && (allButton = dialogPage()->findChild<QQuickItem *>("exposureAllButton"))
            && allButton->isVisible(),
        waitMs);

    global->setApplyDigitalExposure(true);
    global->setDigitalExposure(30);
    click(allButton);
    QCOMPARE(global->updateRAWImageType(), int(Nl::UpdateRAWAll));
    // The start has to be seen first. Waiting for NoJob straight after the click could succeed
    // before the job had begun, and the old pictures would be compared with themselves.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->currentRobotJob() == Nl::UpdateFromRAWs, waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentRobotJob(), int(Nl::NoJob), jobTimeoutMs);
    QCOMPARE(m_window->framesModel()->framesCount(), 2);
    for (int i = 0; i < frames.size(); ++i) {
        const QImage after(capDir() + m_window->framesModel()->frames().at(i).capFull);
        // The file name is read from the model again, in case the job changed it. The sampled
        // pixel lies inside the 64 x 48 picture, and its grey value must rise by more than 10:
        // from 100, 110 fails and 111 passes.
        QVERIFY2(qGray(after.pixel(40, 24)) > qGray(before.at(i).pixel(40, 24)) + 10, qPrintable(QString::number(i)));
    }
}

void tst_ExposureApply::aFilterSetInItsControlReachesTheRamPreviewPicture()
{
    createProjectWithRawFrames(1);
    if (QTest::currentTestFailed())
        return;
    WebcamGlobal *global = m_window->webcamGlobal();
    const QString name = m_window->framesModel()->frames().at(0).capFull;
    // The frame's name is spliced in between two raw literals as the imageName string. The
    // preview's settings are bindings, so a change in the global object reaches it without further
    // calls. The unique_ptr deletes the scene before cleanup() closes the window.
    std::unique_ptr<QObject> scene(createInScene(QByteArray(R"(
import QtQuick
import CRamPreview 1.0
Item {
    width: 400; height: 300
    // Over the scene's panels and dialogs.
    z: 5000
    property alias preview: preview
    property alias filters: filters
    property alias saturation: saturation
    CRamPreview {
        id: preview
        width: 320; height: 240
        playingCaptured: true
        imageWidth: 320; imageHeight: 240
        cameraViewWidth: 320; cameraViewHeight: 240
        imageName: ")")
        + name.toUtf8() + R"("
        postProcessing: WebcamGlobal.postProcessing
        settings: WebcamGlobal.postProcessSettings
    }
    FiltersControls { id: filters; y: 250; objectName: "testFilters" }
    PostProcessValue {
        id: saturation
        y: 250; x: 150; width: 240
        valueName: "saturation"
        minimum: 0; maximum: 100; defaultValue: 50
    }
}
)"));
    QVERIFY(scene);
    auto *preview = scene->property("preview").value<RamPreview *>();
    QVERIFY(preview);
    // Samples one pixel right of the middle, at 240, 120 in a 320 x 240 picture. The result is -1
    // while there is no picture, which keeps "not loaded yet" apart from a true grey of 0.
    const auto saturationOf = [preview] {
        const QImage shown = preview->shownPicture();
        return shown.isNull() ? -1 : shown.pixelColor(shown.width() * 3 / 4, shown.height() / 2).hslSaturation();
    };
    // The picture must show colour first, or its later loss would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(saturationOf() > 60, waitMs);

    // Switched off beforehand, so that the click is what turns processing on.
    global->setPostProcessing(Nl::NoProcessing);
    click(scene->property("filters").value<QQuickItem *>());
    QCOMPARE(global->postProcessing(), int(Nl::NonRealtimeProcessing));
    auto *saturation = scene->property("saturation").value<QQuickItem *>();
    saturation->setProperty("value", 0);
    // Setting the value from C++ involves no pointer release, so the release handler is called by
    // name to finish the change as a user's drag would.
    QMetaObject::invokeMethod(saturation, "handlerReleased", Q_ARG(qreal, 0));
    QCOMPARE(global->postProcessSettings().value("saturation").toInt(), 0);
    // The lower bound rejects the -1 of a missing picture, which would otherwise pass as a
    // colourless one.
    QTRY_VERIFY_WITH_TIMEOUT(saturationOf() >= 0 && saturationOf() < 10, waitMs);

    // Back at its default the key leaves the map and the colour returns.
    saturation->setProperty("value", 50);
    QMetaObject::invokeMethod(saturation, "handlerReleased", Q_ARG(qreal, 50));
    QVERIFY(!global->postProcessSettings().contains("saturation"));
    QTRY_VERIFY_WITH_TIMEOUT(saturationOf() > 60, waitMs);
}

void tst_ExposureApply::exposureAndFilterSettingsComeBackWithTheSavedProject()
{
    m_nextFile = m_dir.filePath("settings.zvpx");
    menu("Create New Project");
    QVERIFY(m_window->projectLoaded());
    WebcamGlobal *global = m_window->webcamGlobal();
    global->setDigitalExposure(27);
    global->setApplyDigitalExposure(true);
    global->setPreserveHighlights(true);
    global->setPreserveHighlightsValue(40);
    global->setApplyCameraWB(true);
    global->setCropRAWtoCoordSystem(false);
    global->setPostProcessSetting("contrast", 12);
    global->setPostProcessSetting("denoise", 30);
    global->setPostProcessSetting("saturation", 80);
    global->setPostProcessSetting("chromakey", "40;7;#0000ff");
    // The background filter's text follows the project's background values.
    global->setBackgroundPreviewScale(1.5);
    global->setBackgroundOn(false);
    // Copied after the background values are set, so that it holds the map as it is about to be
    // saved.
    const QVariantMap filters = global->postProcessSettings();

    menu("Save Project");
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    m_window->closeProject();
    QVERIFY(!m_window->projectLoaded());
    // The global object outlives the project, so each setting is moved off its saved value, 27 to
    // 10 for instance. Otherwise a load that restored nothing would still pass.
    global->setDigitalExposure(10);
    global->setApplyDigitalExposure(false);
    global->setPreserveHighlights(false);
    global->setPreserveHighlightsValue(0);
    global->setApplyCameraWB(false);
    global->setCropRAWtoCoordSystem(true);
    global->setPostProcessSettings({});

    m_nextFile = m_dir.filePath("settings.zvpx");
    menu("Open Project");
    QTRY_VERIFY_WITH_TIMEOUT(m_window->projectLoaded(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentThreadOperation(), int(Nl::ONoOperation), waitMs);
    QCOMPARE(global->digitalExposure(), 27);
    QVERIFY(global->applyDigitalExposure());
    QVERIFY(global->preserveHighlights());
    QCOMPARE(global->preserveHighlightsValue(), 40);
    QVERIFY(global->applyCameraWB());
    QVERIFY(!global->cropRAWtoCoordSystem());
    const QVariantMap read = global->postProcessSettings();
    // Compared as text, since a number may come back from the file as another type: 12 and "12"
    // count as equal. A lost key reads as an empty string and fails, while additional keys in the
    // loaded map are ignored.
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        QCOMPARE(read.value(it.key()).toString(), it.value().toString());
}

QTEST_MAIN(tst_ExposureApply)

#include "tst_exposureapply.moc"
