import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The Timing scene's render pane over an open project, in a host that stands
// in for the root scene's functions it calls. With ZV_SHOT_DIR set it saves
// renderpane_*_step<N>_<locale>.png.
Rectangle {
    id: appWindow
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)
    color: GlobalDarkestColor

    property bool panelOpen: true
    property var calls: []

    function showRenderedVideo() { calls.push("showRenderedVideo") }
    function postProcessFiltersDialog() { calls.push("postProcessFiltersDialog") }

    RenderPane {
        id: pane
        anchors.right: parent.right
        width: ControlsPanesBoxW
        height: parent.height
    }

    Component {
        id: exportSizeComponent
        ExportSize {}
    }

    // What the job runner was asked to start, in order.
    property var startedJobs: []
    Connections {
        target: MainWindow
        function onCurrentRobotJobChanged() {
            if (MainWindow.currentRobotJob !== Nl.NoJob)
                appWindow.startedJobs.push(MainWindow.currentRobotJob)
        }
    }

    TestCase {
        id: testCase
        name: "RenderPane"
        when: windowShown

        function part(name) {
            const found = findChild(pane, name)
            verify(found !== null, name)
            return found
        }

        function shoot(name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/renderpane_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(pane.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        // Tab pages are laid out before the next frame: click only after it.
        function show(tabs, name) {
            tabs.showTab(name)
            waitForRendering(pane)
        }

        function waitForNoJob() {
            tryVerify(() => !MainWindow.veltoRobotThreadStarted && MainWindow.currentRobotJob === Nl.NoJob, 60000)
            MainWindow.qmlDialogUrl = ""
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const project = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(project !== "")
            compare(MainWindow.projectFileOpen(project), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        function cleanupTestCase() {
            waitForNoJob()
            FramesModel.clear()
            MainWindow.closeProject()
        }

        function init() {
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 9))
            tryVerify(() => FramesModel.currentAction === Nl.ActNoAction && !FramesModel.threading, 30000)
            FramesModel.timelineRangeStart = 0
            FramesModel.timelineRangeEnd = 8
            WebcamGlobal.videoExportPolicy = Nl.ExportPolicyCropped
            WebcamGlobal.cropAreaProportion = 0
            WebcamGlobal.cropAreaW = 640
            WebcamGlobal.cropAreaH = 360
            WebcamGlobal.postProcessing = Nl.NoProcessing
            WebcamGlobal.renderTimecode = false
            WebcamGlobal.videoEffectsString = ""
            WebcamGlobal.renderFormatNameStr = "avi"
            appWindow.calls = []
            appWindow.startedJobs = []
        }

        function test_crop_and_scale_width_1918_is_warned_and_a_click_rounds_it_to_1920() {
            WebcamGlobal.videoExportPolicy = Nl.ExportPolicyCroppedAndResized
            const watcher = pane.multiplierWatcher
            // The shared state keeps multiples of 8 itself; the watcher also
            // guards a size handed to it from elsewhere.
            watcher.exportSizeW = 1918
            verify(watcher.ahtung)
            compare(watcher.icon, "svgicons/warn.svg")
            compare(watcher.toolTip, qsTranslate("MultiplierWatcherButton",
                                                 "Invalid size. Size must be a multiple of 8. Click this button to fix it"))
            mouseClick(watcher)
            compare(WebcamGlobal.exportSizeW, 1920)
            compare(WebcamGlobal.exportSizeH, 1080)
        }

        function test_a_crop_area_off_the_multiple_of_8_is_warned_and_rounded_up_on_click() {
            WebcamGlobal.cropAreaW = 540
            WebcamGlobal.cropAreaH = 362
            const watcher = pane.multiplierWatcher
            verify(watcher.ahtung)
            mouseClick(watcher)
            compare(WebcamGlobal.cropAreaW, 544)
            compare(WebcamGlobal.cropAreaH, 368)
            verify(!watcher.ahtung)
            compare(watcher.toolTip, qsTranslate("MultiplierWatcherButton", "Frame size is OK"))
        }

        function test_a_width_typed_into_the_size_box_reaches_the_shared_state() {
            WebcamGlobal.videoExportPolicy = Nl.ExportPolicyCroppedAndResized
            show(pane.exportTabs, "video")
            show(pane.videoTabs, "sizeAndOptions")
            const box = pane.videoExportBox.exportSize
            verify(box.visible)
            const input = box.widthInput
            input.text = "1918"
            input.applyText()
            compare(WebcamGlobal.exportSizeW, 1920)
            compare(input.value, 1920)
            verify(!pane.multiplierWatcher.ahtung)
            shoot("video_size")
        }

        function test_black_margins_are_marked_when_the_output_aspect_differs_data() {
            return [
                { tag: "1000x563 of 1000x562", w: 1000, h: 563, margins: true },
                { tag: "1000x562 of 1000x562", w: 1000, h: 562, margins: false },
                { tag: "2000x1124 of 1000x562", w: 2000, h: 1124, margins: false }
            ]
        }

        function test_black_margins_are_marked_when_the_output_aspect_differs(data) {
            WebcamGlobal.cropAreaW = 1000
            WebcamGlobal.cropAreaH = 562
            const box = createTemporaryObject(exportSizeComponent, appWindow, {
                "exportSizeW": data.w, "exportSizeH": data.h, "propertyNameW": "" })
            verify(box !== null)
            compare(box.marginWillOccur, data.margins)
            compare(findChild(box, "marginsMarker").visible, data.margins)
            if (data.margins)
                compare(findChild(box, "marginsMarker").toolTip, qsTranslate("ExportSize", "Black margins may occur"))
        }

        function test_a_stored_quality_outside_the_four_steps_becomes_high_data() {
            return [
                { tag: "7", stored: 7, qmax: 2 },
                { tag: "-1", stored: -1, qmax: 2 },
                { tag: "0", stored: 0, qmax: 0 },
                { tag: "3", stored: 3, qmax: 3 }
            ]
        }

        function test_a_stored_quality_outside_the_four_steps_becomes_high(data) {
            MainWindow.addSetting("renderQmax", data.stored)
            WebcamGlobal.renderQmax = 1
            // Read again when the pane comes back.
            pane.visible = false
            pane.visible = true
            compare(WebcamGlobal.renderQmax, data.qmax)
            compare(pane.qualityRow.selectedIndex, data.qmax)
        }

        function test_choosing_a_quality_sets_and_stores_it() {
            show(pane.exportTabs, "video")
            show(pane.videoTabs, "formatAndQuality")
            // The buttons are the delegates of the row's list, in order.
            const list = pane.qualityRow.children[0]
            mouseClick(list.itemAtIndex(0))
            compare(WebcamGlobal.renderQmax, 0)
            compare(Number(MainWindow.getSetting("renderQmax", -1)), 0)
            mouseClick(list.itemAtIndex(3))
            compare(WebcamGlobal.renderQmax, 3)
            compare(Number(MainWindow.getSetting("renderQmax", -1)), 3)
        }

        function test_two_presses_within_800_ms_start_one_render() {
            show(pane.exportTabs, "video")
            WebcamGlobal.playerSource = "/tmp/some.avi"
            WebcamGlobal.playerPlaying = true
            const button = pane.encodeButton
            verify(button.active)
            compare(button.text, qsTranslate("RenderPane", "Encode Video"))
            mouseClick(button)
            // The player lets go of its file, and the source is cleared, not replaced.
            compare(WebcamGlobal.playerSource, "")
            verify(!WebcamGlobal.playerPlaying)
            compare(MainWindow.qmlDialogUrl, "Empty.qml")
            // The render waits out its delay; the test ends the delay itself,
            // stopped and triggered as at the end of its interval.
            const delay = findChild(pane, "renderDelay")
            verify(delay !== null)
            compare(delay.interval, 800)
            verify(pane.renderRunning)
            mouseClick(button)
            verify(pane.renderRunning, "the second press joins the waiting render")
            delay.stop()
            delay.triggered()
            tryVerify(() => appWindow.startedJobs.length > 0, 30000)
            waitForNoJob()
            verify(!pane.renderRunning, "no second render waits")
            compare(appWindow.startedJobs, [Nl.RenderVideo])
        }

        function test_the_pane_states_the_frames_it_renders() {
            show(pane.exportTabs, "video")
            const statement = pane.rangeStatement
            verify(statement.visible)
            const first = FramesModel.startIndex
            const frames = (from, to) => qsTranslate("RenderPane", "Renders frames %1–%2 of %3")
                                             .arg(first + from).arg(first + to).arg(9)
            compare(statement.text, frames(0, 8))
            compare(pane.framesLeftOut, 0)
            FramesModel.timelineRangeStart = 2
            FramesModel.timelineRangeEnd = 5
            compare(pane.framesLeftOut, 5)
            compare(statement.text, frames(2, 5) + ". "
                    + qsTranslate("RenderPane", "Frames outside the range are left out: %1").arg(5))
            verify(Qt.colorEqual(statement.color, activeColor), "said as a warning")
        }

        function test_a_render_names_its_file_by_format_data() {
            return [
                { tag: "AVI", format: "avi", ending: ".avi" },
                { tag: "MJPEG", format: "mjpg", ending: ".avi" },
                { tag: "uncompressed", format: "raw", ending: "-uncompressed.avi" },
                { tag: "WebM", format: "webm", ending: ".webm" },
                { tag: "animated WebP", format: "webp", ending: ".webp" },
            ]
        }

        function test_a_render_names_its_file_by_format(data) {
            compare(MainWindow.renderOutputPath("named", data.format), MainWindow.videoDirPath + "named" + data.ending)
        }

        function test_a_render_over_an_existing_file_asks_before_replacing_it() {
            show(pane.exportTabs, "video")
            WebcamGlobal.renderFileName = "asked"
            const target = MainWindow.renderOutputPath("asked", WebcamGlobal.renderFormatNameStr)
            verify(QmlTest.writeClip(target, 2, 10) !== "", target)
            const question = pane.replaceQuestion
            verify(!question.visible)

            mouseClick(pane.encodeButton)
            verify(!pane.renderRunning, "nothing starts before the answer")
            tryVerify(() => question.visible && question.height > 0, 30000)
            waitForRendering(pane)
            mouseClick(findChild(pane, "renderKeepButton"))
            verify(!question.visible)
            verify(!pane.renderRunning, "kept: no render")

            mouseClick(pane.encodeButton)
            tryVerify(() => question.visible && question.height > 0, 30000)
            waitForRendering(pane)
            mouseClick(findChild(pane, "renderReplaceButton"))
            verify(!question.visible)
            verify(pane.renderRunning)
            const delay = findChild(pane, "renderDelay")
            delay.stop()
            delay.triggered()
            tryVerify(() => appWindow.startedJobs.length > 0, 30000)
            waitForNoJob()
            compare(appWindow.startedJobs, [Nl.RenderVideo])
        }

        function test_an_empty_range_leaves_the_render_button_inactive() {
            verify(pane.encodeButton.active)
            FramesModel.timelineRangeStart = 4
            FramesModel.timelineRangeEnd = 4
            tryCompare(FramesModel, "timelineRangeSize", 0)
            verify(!pane.encodeButton.active)
            mouseClick(pane.encodeButton)
            verify(!pane.renderRunning)
        }

        function test_a_sequence_export_without_a_folder_starts_no_job() {
            show(pane.exportTabs, "sequence")
            WebcamGlobal.exportPath = ""
            WebcamGlobal.exportFramesInRangeOnly = false
            const button = pane.sequenceExportBox.startButton
            verify(button.active)
            // A job would have started with the click itself.
            mouseClick(button)
            compare(appWindow.startedJobs, [])
            verify(!MainWindow.veltoRobotThreadStarted)
            shoot("sequence")
        }

        function test_output_descriptions_follow_the_settings_data() {
            const tr = text => qsTranslate("RenderStringGenerator", text)
            return [
                { tag: "crop", policy: Nl.ExportPolicyCropped, format: "avi", filters: false, timecode: false,
                  effect: "", pic: Nl.ExportPNG, video: "AVI 640x360, " + tr("crop"),
                  sequence: "PNG 640x360, " + tr("crop") },
                { tag: "fit, filters, timecode", policy: Nl.ExportPolicyFitByWidth, format: "webm", filters: true,
                  timecode: true, effect: "", pic: Nl.ExportJPG,
                  video: "WEBM 640x360, " + tr("scale") + ", " + tr("filters") + ", " + tr("timecode"),
                  sequence: "JPG 640x360, " + tr("scale") + ", " + tr("filters") + ", " + tr("timecode") },
                { tag: "crop & scale, effects", policy: Nl.ExportPolicyCroppedAndResized, format: "mkv", filters: false,
                  timecode: false, effect: "gblur=sigma=0.5:steps=1", pic: Nl.ExportTIFF,
                  video: "MKV 1280x720, " + tr("crop & scale") + ", " + tr("effects"),
                  sequence: "TIFF 1920x1080, " + tr("crop & scale") },
                // Animated WebP takes no effects.
                { tag: "webp without effects", policy: Nl.ExportPolicyFitByHeight, format: "webp", filters: false,
                  timecode: false, effect: "gblur=sigma=0.5:steps=1", pic: Nl.ExportBMP,
                  video: "WEBP 640x360, " + tr("scale"), sequence: "BMP 640x360, " + tr("scale") }
            ]
        }

        function test_output_descriptions_follow_the_settings(data) {
            WebcamGlobal.exportSizeW = 1280
            WebcamGlobal.sequenceExportSizeW = 1920
            WebcamGlobal.videoExportPolicy = data.policy
            WebcamGlobal.renderFormatNameStr = data.format
            WebcamGlobal.postProcessing = data.filters ? Nl.NonRealtimeProcessing : Nl.NoProcessing
            WebcamGlobal.renderTimecode = data.timecode
            WebcamGlobal.videoEffectsString = data.effect
            WebcamGlobal.exportPicFormat = data.pic
            compare(pane.gen.videoExpStr, data.video)
            compare(pane.gen.sequeExpStr, data.sequence)
            compare(WebcamGlobal.videoRenderSettsStr, data.video)
            compare(pane.encodeButton.toolTip, data.video)
        }

        function test_the_file_name_is_shown_and_each_edit_stored_cleaned() {
            WebcamGlobal.renderFileName = "first"
            pane.refreshFileName()
            const field = pane.fileNameField
            compare(field.text, "first")
            field.setFocus()
            field.textField.selectAll()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Slash)
            keyClick(Qt.Key_B)
            compare(WebcamGlobal.renderFileName, MainWindow.cleanStr("a/b", true))
            keyClick(Qt.Key_Return)
            compare(WebcamGlobal.renderFileName, MainWindow.cleanStr("a/b", true))
        }

        function test_view_video_and_video_effects_call_the_scene() {
            show(pane.exportTabs, "video")
            show(pane.videoTabs, "formatAndQuality")
            WebcamGlobal.lastRenderedPath = ""
            verify(!pane.viewVideoButton.active)
            WebcamGlobal.lastRenderedPath = "/tmp/rendered.avi"
            verify(pane.viewVideoButton.active)
            mouseClick(pane.viewVideoButton)
            const effects = part("videoEffectsButton")
            verify(effects.active)
            mouseClick(effects)
            compare(appWindow.calls, ["showRenderedVideo", "postProcessFiltersDialog"])
            WebcamGlobal.renderFormatNameStr = "webp"
            verify(!effects.active)
            verify(pane.webpButton.active)
            mouseClick(pane.webpButton)
            verify(pane.webpButton.isOpen)
            shoot("video_webp")
            pane.webpButton.close()
            WebcamGlobal.lastRenderedPath = ""
        }

        function test_filters_wait_while_the_preview_caches() {
            show(pane.upperTabs, "filters")
            WebcamGlobal.postProcessing = Nl.NonRealtimeProcessing
            verify(!pane.filtersBusy.active)
            verify(!pane.filtersCatcher.visible)
            WebcamGlobal.ramPreviewCaching = true
            verify(pane.filtersBusy.active)
            verify(pane.filtersCatcher.visible)
            shoot("filters_busy")
            WebcamGlobal.ramPreviewCaching = false
            verify(!pane.filtersCatcher.visible)
        }

        function test_the_chroma_key_is_stored_on_apply_and_removed_on_disable() {
            show(pane.upperTabs, "filters")
            WebcamGlobal.postProcessing = Nl.NonRealtimeProcessing
            WebcamGlobal.eyedropperOn = true
            WebcamGlobal.chromakeyOn = true
            mouseClick(pane.chromaBox.applyButton)
            verify(!WebcamGlobal.eyedropperOn)
            verify(!WebcamGlobal.chromakeyOn)
            compare(WebcamGlobal.getPostProcessSetting("chromakey", ""), pane.chromaBox.value)
            compare(String(pane.chromaBox.value).split(";").length, 3)
            mouseClick(pane.chromaBox.removeButton)
            compare(WebcamGlobal.getPostProcessSetting("chromakey", "none"), "none")
        }

        function test_the_filter_values_are_those_of_the_filters_table() {
            const contrast = part("contrastValue")
            compare([contrast.minimum, contrast.maximum, contrast.defaultValue], [0, 40, 0])
            compare(contrast.toolTip, qsTranslate("RenderPane", "Min: %1, Max: %2").arg(0).arg(4))
            const denoise = part("denoiseValue")
            compare([denoise.minimum, denoise.maximum, denoise.defaultValue], [0, 100, 0])
            const saturation = part("saturationValue")
            compare([saturation.minimum, saturation.maximum, saturation.defaultValue], [0, 100, 50])
            for (const value of [contrast, denoise, saturation]) {
                verify(value.checked)
                verify(!value.showCheckBox)
                verify(value.showDefaultMark)
            }
        }

        function test_the_exposure_sheet_lets_go_of_the_frames_while_the_model_is_disconnected() {
            show(pane.upperTabs, "exposureSheet")
            compare(pane.expoList.count, 9)
            FramesModel.disconnectModel()
            compare(pane.expoList.model, null)
            FramesModel.connectModel()
            compare(pane.expoList.count, 9)
        }

        function test_screenshots_of_each_tab() {
            WebcamGlobal.postProcessing = Nl.NonRealtimeProcessing
            for (const upper of ["layers", "filters", "exposureSheet"]) {
                show(pane.upperTabs, upper)
                show(pane.exportTabs, "video")
                shoot(upper + "_video")
            }
            show(pane.upperTabs, "exposureSheet")
            FramesModel.playingCaptured = true
            show(pane.exportTabs, "frameInfo")
            shoot("frameinfo")
            FramesModel.playingCaptured = false
            show(pane.exportTabs, "video")
            show(pane.upperTabs, "layers")
        }
    }
}
