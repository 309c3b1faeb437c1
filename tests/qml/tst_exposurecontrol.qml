import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The RAW exposure row of the layers list and its dialog, opened through the
// root scene's dialog host. With ZV_SHOT_DIR set it saves
// exposurecontrol_*_step<N>_<locale>.png.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    Loader {
        id: scene
        anchors.fill: parent
        source: "qrc:/ZorvaneRoot.qml"
    }

    SignalSpy { id: jobSpy; target: MainWindow; signalName: "currentRobotJobChanged" }

    TestCase {
        id: testCase
        name: "ExposureControl"
        when: windowShown && scene.status === Loader.Ready

        property var layers: null

        function part(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function shoot(item, name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/exposurecontrol_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        // A click on the track beside the handle: one step towards that side.
        function stepSlider(slider, up) {
            const x = up ? slider.trackX + slider.trackWidth - 2 : slider.trackX + 2
            mouseClick(slider, x, slider.height - DefFontSizeNormal)
        }

        function checkBoxOf(slider) {
            for (let i = 0; i < slider.children.length; ++i) {
                const row = slider.children[i]
                for (let k = 0; k < row.children.length; ++k) {
                    if (row.children[k].checkBoxClick !== undefined)
                        return row.children[k]
                }
            }
            return null
        }

        // The host loads its page asynchronously: wait for the new one.
        function openDialog() {
            const dialogHost = part(scene.item, "dialogHost")
            MainWindow.qmlDialogUrl = ""
            tryVerify(() => dialogHost.page === null, 30000)
            const row = part(layers, "layersExposureControl")
            mouseClick(part(row, "exposureControlButton"))
            compare(MainWindow.qmlDialogUrl, "ExposureControl.qml")
            tryVerify(() => dialogHost.page !== null && dialogHost.loader.status === Loader.Ready, 30000)
            const dialog = dialogHost.page
            compare(dialog.objectName, "exposureControlDialog")
            waitForRendering(dialog)
            return dialog
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.mainTabsState = "captureUIisOn"
            WebcamGlobal.rightPanelPinned = true
            WebcamGlobal.rightPanelExpanded = true
            WebcamGlobal.connected = true
            part(scene.item, "captureControlsTabs").showTab("layers", 1)
            layers = part(scene.item, "layersSettings")
            tryVerify(() => layers.visible, 30000)
        }

        function cleanupTestCase() {
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.connected = false
            MainWindow.closeProject()
        }

        function init() {
            layers.myTab = Nl.TimingTab
            WebcamGlobal.digitalExposure = digitalExposureDef
            WebcamGlobal.applyDigitalExposure = false
            WebcamGlobal.preserveHighlights = false
            WebcamGlobal.preserveHighlightsValue = 0
            WebcamGlobal.applyCameraWB = false
            WebcamGlobal.cropRAWtoCoordSystem = true
            WebcamGlobal.updateRAWImageType = Nl.UpdateRAWNone
        }

        function cleanup() {
            MainWindow.qmlDialogUrl = ""
        }

        function test_the_exposure_row_is_in_the_timing_layers_only_with_its_marks_following_the_settings() {
            const row = part(layers, "layersExposureControl")
            verify(row.visible)
            // Above the sight row, below the paths.
            verify(row.y > part(layers, "layerPaths").y)
            verify(row.y < part(layers, "layerSight").y)
            compare(row.highlightsCoin.opacity, 0.2)
            compare(row.cropCoin.opacity, 1.0)
            WebcamGlobal.preserveHighlights = true
            WebcamGlobal.applyDigitalExposure = true
            WebcamGlobal.applyCameraWB = true
            WebcamGlobal.cropRAWtoCoordSystem = false
            compare(row.highlightsCoin.opacity, 1.0)
            compare(row.exposureCoin.opacity, 1.0)
            compare(row.cameraWBCoin.opacity, 1.0)
            compare(row.cropCoin.opacity, 0.2)
            waitForRendering(layers)
            shoot(layers, "layers")
            layers.myTab = Nl.CaptureTab
            verify(!row.visible)
        }

        function test_the_compensation_stays_between_0_3_and_8_0() {
            const dialog = openDialog()
            const slider = dialog.body.exposureSlider
            WebcamGlobal.applyDigitalExposure = true
            WebcamGlobal.digitalExposure = digitalExposureMin
            dialog.body.load()
            compare(slider.minimum, 3)
            compare(slider.maximum, 80)
            compare(slider.displayedValue, "0.3")
            stepSlider(slider, false)
            compare(WebcamGlobal.digitalExposure, 3)
            compare(slider.displayedValue, "0.3")
            stepSlider(slider, true)
            compare(WebcamGlobal.digitalExposure, 4)
            compare(slider.displayedValue, "0.4")
            WebcamGlobal.digitalExposure = digitalExposureMax
            dialog.body.load()
            stepSlider(slider, true)
            compare(WebcamGlobal.digitalExposure, 80)
            compare(slider.displayedValue, "8.0")
            compare(slider.toolTip, qsTranslate("DigitalExposureCompensationCtrl",
                                          "Digital Exposure Compensation. Applies to the captured RAW frame. Min: %1, Max: +%2")
                                .arg("0.3").arg("8.0"))
            shoot(dialog, "dialog")
        }

        function test_turning_the_compensation_off_keeps_its_value() {
            WebcamGlobal.applyDigitalExposure = true
            WebcamGlobal.digitalExposure = 25
            const dialog = openDialog()
            const slider = dialog.body.exposureSlider
            compare(slider.value, 25)
            verify(slider.checked)
            const box = checkBoxOf(slider)
            verify(box !== null)
            mouseClick(box)
            verify(!WebcamGlobal.applyDigitalExposure)
            compare(WebcamGlobal.digitalExposure, 25)
            mouseClick(box)
            verify(WebcamGlobal.applyDigitalExposure)
            compare(slider.value, 25)
            compare(WebcamGlobal.digitalExposure, 25)
        }

        function test_highlights_white_balance_and_crop_reach_the_shared_state() {
            const dialog = openDialog()
            const body = dialog.body
            mouseClick(checkBoxOf(body.highlightsSlider))
            verify(WebcamGlobal.preserveHighlights)
            stepSlider(body.highlightsSlider, true)
            compare(WebcamGlobal.preserveHighlightsValue, 1)
            compare(body.highlightsSlider.displayedValue, "0.0")
            WebcamGlobal.preserveHighlightsValue = 60
            body.load()
            compare(body.highlightsSlider.displayedValue, "0.6")
            mouseClick(body.cameraWBCheck)
            verify(WebcamGlobal.applyCameraWB)
            mouseClick(body.cropCheck)
            verify(!WebcamGlobal.cropRAWtoCoordSystem)
        }

        function currentCaption(index) {
            return qsTranslate("ExposureControl", "Apply exposure settings to the current frame only (#%1)").arg(index)
        }

        function allCaption(count) {
            return qsTranslate("ExposureControl", "Apply  exposure settings to all frames (%1)").arg(count)
        }

        function test_captions_name_the_current_frame_and_the_frame_count() {
            verify(QmlTest.generateFrames(FramesModel, "/tmp/zv_exposure_tmb", 0))
            const dialog = openDialog()
            compare(FramesModel.currentIndex, -1)
            compare(dialog.currentCaption.text, currentCaption(-1))
            compare(dialog.allCaption.text, allCaption(0))
            verify(QmlTest.generateFrames(FramesModel, QmlTest.shotDir !== "" ? QmlTest.shotDir + "/tmb"
                                                                              : "/tmp/zv_exposure_tmb", 6))
            FramesModel.currentIndex = 2
            compare(dialog.currentCaption.text, currentCaption(2))
            compare(dialog.allCaption.text, allCaption(6))
            FramesModel.clear()
        }

        // The job's own progress page replaces the dialog while it runs.
        function test_the_apply_buttons_start_the_update_of_their_frames_and_close() {
            FramesModel.clear()
            let dialog = openDialog()
            jobSpy.clear()
            mouseClick(dialog.currentButton)
            compare(WebcamGlobal.updateRAWImageType, Nl.UpdateRAWCurrentOnly)
            verify(MainWindow.qmlDialogUrl !== "ExposureControl.qml")
            tryVerify(() => jobSpy.count > 0, 30000, "the update job started")
            tryVerify(() => MainWindow.currentRobotJob === Nl.NoJob, 30000)

            dialog = openDialog()
            jobSpy.clear()
            const cacheSpy = createTemporaryObject(signalSpy, testCase, { target: WebcamGlobal, signalName: "clearCache" })
            mouseClick(dialog.allButton)
            compare(cacheSpy.count, 1)
            compare(WebcamGlobal.updateRAWImageType, Nl.UpdateRAWAll)
            verify(MainWindow.qmlDialogUrl !== "ExposureControl.qml")
            tryVerify(() => jobSpy.count > 0, 30000, "the update job started")
            tryVerify(() => MainWindow.currentRobotJob === Nl.NoJob, 30000)

            dialog = openDialog()
            jobSpy.clear()
            mouseClick(dialog.saveButton)
            compare(MainWindow.qmlDialogUrl, "")
            compare(jobSpy.count, 0)
        }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
