import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The Timing scene's view in the root scene: playback of a generated project
// through the player bar (looped, as a pendulum and to the range end), the
// range presets and the range warner, the direction and reference switches,
// the filters switch and the stored display-area size with its handle.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    // Draws the project's pictures, saved by grabbing. It sits under the scene.
    Rectangle {
        id: maker
        z: -1
        property string label: ""
        Text {
            anchors.centerIn: parent
            text: maker.label
            color: "#ffffff"
            style: Text.Outline
            font.pixelSize: Math.max(12, parent.height / 4)
        }
    }

    Loader {
        id: scene
        width: host.width
        height: host.height
        source: "qrc:/ZorvaneRoot.qml"
    }

    // Every frame the player shows, in order, and the direction it went in.
    property var shown: []
    property var directions: []
    Connections {
        target: FramesModel
        function onCurrentIndexChanged() {
            if (FramesModel.playing) {
                host.shown.push(FramesModel.currentIndex)
                host.directions.push(FramesModel.playDirection)
            }
        }
    }

    SignalSpy { id: maximizeSpy; target: WebcamGlobal; signalName: "maximizeRange" }

    TestCase {
        id: testCase
        name: "RamView"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property var view: null
        property var bar: null
        readonly property int frameCount: 48

        function part(name, parentItem) {
            const found = findChild(parentItem === undefined ? root : parentItem, name)
            verify(found !== null, name)
            return found
        }

        function savePicture(path, w, h, colour, label) {
            maker.width = w
            maker.height = h
            maker.color = colour
            maker.label = label
            let done = false
            verify(maker.grabToImage(result => { done = result.saveToFile(path) }, Qt.size(w, h)))
            tryVerify(() => done, 30000, path)
        }

        function makeFrames(count) {
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, count))
            for (let i = 0; i < count; ++i) {
                const name = "frame_" + String(i).padStart(4, "0") + "_norm_.png"
                if (!MainWindow.fileExists(MainWindow.capFullDirPath + name))
                    savePicture(MainWindow.capFullDirPath + name, 640, 360, Qt.hsva((i * 0.07) % 1, 0.6, 0.7, 1),
                                String(i))
            }
            FramesModel.timelineRangeStart = 0
            FramesModel.timelineRangeEnd = count - 1
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            makeFrames(frameCount)
            WebcamGlobal.mainTabsState = "timingUIisOn"
            WebcamGlobal.rightPanelPinned = true
            view = part("ramPreview")
            bar = part("ramPlayerBar", view)
            tryVerify(() => view.shouldRender, 30000)
        }

        function cleanupTestCase() {
            FramesModel.stop()
            FramesModel.clear()
            MainWindow.closeProject()
        }

        function init() {
            if (FramesModel.playing)
                FramesModel.stop()
            tryVerify(() => !FramesModel.playing)
            if (FramesModel.framesCount !== frameCount)
                makeFrames(frameCount)
            FramesModel.timelineFps = 24
            FramesModel.playDirection = Nl.Forward
            FramesModel.loop = false
            FramesModel.pendulum = false
            FramesModel.timelineRangeStart = 0
            FramesModel.timelineRangeEnd = frameCount - 1
            FramesModel.currentIndex = 0
            WebcamGlobal.globalDismiss()
            maximizeSpy.clear()
            host.shown = []
            host.directions = []
        }

        function play() {
            const button = part("ramPlayButton", bar)
            verify(button.active)
            mouseClick(button)
            tryVerify(() => FramesModel.playing, 30000, "playing")
        }

        function stopPlaying() {
            mouseClick(part("ramPlayButton", bar))
            tryVerify(() => !FramesModel.playing, 30000, "stopped")
        }

        function test_the_scene_reaches_the_preview_item_as_renderer() {
            compare(view.renderer, part("ramRenderer", view))
            compare(root.ramPreviewVisible, true)
            // The item takes the display area's share as its frame size.
            const area = part("ramDisplayArea", view)
            compare(WebcamGlobal.ramPreviewWidth, Math.round(area.width * view.fractionW))
            tryVerify(() => view.sourceImageWidth === 640 && view.sourceImageHeight === 360, 30000)
            verify(view.renderer.width <= WebcamGlobal.ramPreviewWidth + 1)
            verify(view.renderer.height <= WebcamGlobal.ramPreviewHeight + 1)
            // The frame size is checked against the captured pictures' size.
            const controls = part("screenControlsBar")
            compare(controls.refSizeW, 640)
            compare(controls.refSizeH, 360)
        }

        // A looped range starts again at its start; without loop it stops at its end.
        // From first to last, each frame after the one before.
        function verifyClimbs(shown, first, last) {
            compare(shown[0], first, "from the first: " + shown)
            compare(shown[shown.length - 1], last, "to the last: " + shown)
            for (let i = 1; i < shown.length; ++i)
                verify(shown[i] > shown[i - 1], "climbing: " + shown)
        }

        function test_the_player_loops_the_range_and_measures_its_rate() {
            FramesModel.loop = true
            FramesModel.timelineRangeStart = 30
            FramesModel.timelineRangeEnd = 41
            play()
            tryVerify(() => host.shown.lastIndexOf(30) > host.shown.indexOf(41) && host.shown.indexOf(41) >= 0, 30000,
                      "came back to the range start: " + host.shown)
            // The meter's first second starts at the press, before the first frame. It
            // shows what was shown: never more than the rate asked for, fewer
            // pictures only where a busy machine made some late.
            tryVerify(() => FramesModel.actualFps > 0 && FramesModel.actualFps <= 24 + 3, 30000,
                      "rate " + FramesModel.actualFps)
            compare(part("ramActualFps", bar).value, "FPS " + FramesModel.actualFps.toFixed(2))
            stopPlaying()
            // A frame whose time passed while the machine was busy is skipped:
            // each round climbs from where it starts, the first from the range start.
            compare(host.shown[0], 30, "from the range start: " + host.shown)
            const rounds = host.shown.filter((index, i) => i > 0 && index < host.shown[i - 1]).length
            verify(rounds >= 1, "came round: " + host.shown)
            verify(host.shown.every(i => i >= 30 && i <= 41), "inside the range: " + host.shown)
        }

        function test_the_player_swings_as_a_pendulum() {
            FramesModel.loop = true
            const pendulum = part("ramPendulumButton", bar)
            verify(pendulum.active)
            mouseClick(pendulum)
            verify(FramesModel.pendulum)
            FramesModel.timelineRangeStart = 10
            FramesModel.timelineRangeEnd = 16
            // The swing shows in the direction, which turns at the end and
            // again at the start; a loop would go round forward all along.
            // The frames shown cannot tell: a busy machine skips late ones,
            // the turning ones too, and a loop skipping frames looks alike.
            play()
            tryVerify(() => {
                const back = host.directions.indexOf(Nl.Backward)
                return back >= 0 && host.directions.indexOf(Nl.Forward, back) > back
            }, 30000, "swung: " + host.directions)
            stopPlaying()
            verify(host.shown.every(index => index >= 10 && index <= 16), "inside the range: " + host.shown)
        }

        function test_without_loop_the_player_stops_at_the_range_end() {
            const loopButton = part("ramLoopButton", bar)
            compare(loopButton.toolTip, qsTranslate("RamPlayerBar", "No Loop"))
            // The pendulum waits for the loop.
            verify(!part("ramPendulumButton", bar).active)
            FramesModel.timelineRangeStart = 20
            FramesModel.timelineRangeEnd = 27
            play()
            tryVerify(() => !FramesModel.playing, 30000, "stopped by itself")
            compare(FramesModel.currentIndex, 27)
            verifyClimbs(host.shown, 20, 27)
            compare(part("ramFrameNumber", bar).text, "27")
            mouseClick(loopButton)
            verify(FramesModel.loop)
            compare(loopButton.toolTip, qsTranslate("RamPlayerBar", "Loop"))
        }

        function test_without_frames_the_read_outs_show_dashes() {
            FramesModel.clear()
            tryCompare(FramesModel, "framesCount", 0)
            compare(part("ramFrameNumber", bar).text, "")
            compare(part("ramFrameCounter", bar).children[0].text, "-------")
            compare(part("ramRangeSize", bar).text, "-")
            compare(part("ramSourceSize", bar).value, "-")
            // The frames come back for the next test, and the strip's late
            // move to the last frame is let pass now, not in its playback.
            makeFrames(frameCount)
            const timer = part("stripLoadedTimer")
            if (timer.running) {
                timer.stop()
                timer.triggered()
            }
        }

        function test_a_range_of_one_frame_cannot_be_played() {
            FramesModel.timelineRangeStart = 5
            FramesModel.timelineRangeEnd = 5
            verify(!part("ramPlayButton", bar).active)
            compare(part("ramRangeSize", bar).text, "?")
        }

        function test_range_presets_set_the_range_data() {
            return [
                { tag: "last frames of 48", frames: 48, entry: "ramRangeLastFrames", start: 36, end: 47 },
                { tag: "last frames of 5", frames: 5, entry: "ramRangeLastFrames", start: 0, end: 4 },
                { tag: "last second at 24 fps", frames: 48, entry: "ramRangeLastSecond", start: 24, end: 47 },
                { tag: "last second of 5", frames: 5, entry: "ramRangeLastSecond", start: 0, end: 4 },
                { tag: "all", frames: 48, entry: "ramRangeAll", start: 0, end: 47 },
            ]
        }
        function test_range_presets_set_the_range(data) {
            if (data.frames !== frameCount)
                makeFrames(data.frames)
            FramesModel.timelineRangeStart = 1
            FramesModel.timelineRangeEnd = 2
            const menu = part("ramRangeMenu", bar)
            mouseClick(menu)
            tryVerify(() => menu.isOpen)
            const entry = part(data.entry, menu)
            verify(entry.visible)
            mouseClick(entry)
            compare(FramesModel.timelineRangeStart, data.start)
            compare(FramesModel.timelineRangeEnd, data.end)
            compare(part("ramRangeStart", bar).text, String(data.start + FramesModel.startIndex))
            compare(part("ramRangeEnd", bar).text, String(data.end + FramesModel.startIndex))
            tryVerify(() => !menu.isOpen)
        }

        function test_the_menu_texts_name_the_counts() {
            const menu = part("ramRangeMenu", bar)
            compare(part("ramRangeAll", menu).text, qsTranslate("RamPlayerBar", "All (%1)").arg(48))
            compare(part("ramRangeLastFrames", menu).text, qsTranslate("RamPlayerBar", "Last %1 frames").arg(12))
            compare(part("ramRangeLastSecond", menu).text,
                    qsTranslate("RamPlayerBar", "Last Second (%1 frames)").arg(24))
        }

        function test_auto_extend_is_switched_and_stored() {
            const menu = part("ramRangeMenu", bar)
            const auto = part("ramRangeAutoExtend", menu)
            const before = FramesModel.autoMaximizeRange
            FramesModel.timelineRangeEnd = 10
            mouseClick(menu)
            tryVerify(() => menu.isOpen)
            mouseClick(auto)
            compare(FramesModel.autoMaximizeRange, !before)
            compare(String(MainWindow.getSetting("autoMaximizeRange", before)), String(!before))
            if (!before)
                compare(FramesModel.timelineRangeEnd, 47, "switched on, the range reaches the last frame")
            mouseClick(auto)
            compare(FramesModel.autoMaximizeRange, before)
            if (before)
                compare(FramesModel.timelineRangeEnd, 47, "switched on, the range reaches the last frame")
            compare(String(MainWindow.getSetting("autoMaximizeRange", !before)), String(before))
        }

        function test_range_inputs_set_the_range() {
            const start = part("ramRangeStart", bar)
            start.value = 12
            start.valueChangedManually()
            compare(FramesModel.timelineRangeStart, 12)
            const end = part("ramRangeEnd", bar)
            end.value = 30
            end.valueChangedManually()
            compare(FramesModel.timelineRangeEnd, 30)
            compare(part("ramRangeSize", bar).text, "19")
            // The fields follow the model after a manual change too.
            FramesModel.timelineRangeStart = 3
            compare(start.value, 3)
        }

        function test_the_range_warner_data() {
            return [
                { tag: "range of twelve", start: 4, end: 15, warns: false, maximized: false },
                { tag: "range of one", start: 7, end: 7, warns: true, maximized: true },
            ]
        }
        function test_the_range_warner(data) {
            FramesModel.timelineRangeStart = data.start
            FramesModel.timelineRangeEnd = data.end
            const warner = part("rangeWarnerButton", bar)
            compare(warner.ahtung, data.warns)
            compare(warner.toolTip, data.warns
                    ? qsTranslate("RangeWarnerButton", "Specified range is too narrow. Increase it with range selection tool or click this button")
                    : qsTranslate("RangeWarnerButton", "Range is OK"))
            mouseClick(warner)
            compare(maximizeSpy.count, data.maximized ? 1 : 0)
            compare(FramesModel.timelineRangeStart, data.maximized ? 0 : data.start)
            compare(FramesModel.timelineRangeEnd, data.maximized ? 47 : data.end)
        }

        function test_the_direction_button_data() {
            return [
                { tag: "forward", from: Nl.Forward, to: Nl.Backward, text: "Backward" },
                { tag: "backward", from: Nl.Backward, to: Nl.Forward, text: "Forward" },
                { tag: "no direction", from: Nl.NoDirection, to: Nl.Forward, text: "Forward" },
            ]
        }
        function test_the_direction_button(data) {
            FramesModel.playDirection = data.from
            const button = part("ramDirectionButton", bar)
            mouseClick(button)
            compare(FramesModel.playDirection, data.to)
            compare(button.toolTip, qsTranslate("RamPlayerBar", "Play direction") + ": "
                    + qsTranslate("RamPlayerBar", data.text))
        }

        function test_reference_pictures_turn_the_double_timeline_on() {
            FramesModel.playingCaptured = true
            FramesModel.doubleDecker = false
            const reference = part("ramReferenceButton", view)
            const captured = part("ramCapturedButton", view)
            verify(captured.isToggled && !reference.isToggled)
            mouseClick(reference)
            verify(!FramesModel.playingCaptured)
            verify(FramesModel.doubleDecker)
            verify(reference.isToggled)
            mouseClick(captured)
            verify(FramesModel.playingCaptured)
            verify(FramesModel.doubleDecker, "switching back leaves it on")
        }

        function test_the_filters_switch_in_the_tool_column_data() {
            return [
                { tag: "off to on", from: Nl.NoProcessing, to: Nl.NonRealtimeProcessing },
                { tag: "on to off", from: Nl.NonRealtimeProcessing, to: Nl.NoProcessing },
                { tag: "realtime stays", from: Nl.RealtimeProcessing, to: Nl.RealtimeProcessing },
            ]
        }
        function test_the_filters_switch_in_the_tool_column(data) {
            WebcamGlobal.postProcessing = data.from
            const filters = part("ramFiltersControls", view)
            verify(filters.visible && filters.active)
            mouseClick(filters)
            compare(WebcamGlobal.postProcessing, data.to)
            compare(view.renderer.postProcessing, data.to, "the preview item follows")
            WebcamGlobal.postProcessing = Nl.NoProcessing
        }

        function test_the_tool_column_rests_while_playing() {
            FramesModel.loop = true
            play()
            verify(!part("ramSmoothingButton", view).active)
            verify(!part("ramReloadButton", view).active)
            verify(!part("ramEyedropperButton", view).active)
            verify(!part("ramResizeHandle", view).visible)
            verify(!view.renderer.histogramOn)
            stopPlaying()
            verify(part("ramReloadButton", view).active)
            verify(view.renderer.histogramOn)
        }

        function test_stored_display_fractions_are_clamped_data() {
            return [
                { tag: "too wide", stored: 1.5, expected: 1.0 },
                { tag: "too narrow", stored: 0.05, expected: 0.1 },
                { tag: "in range", stored: 0.5, expected: 0.5 },
                { tag: "missing", stored: undefined, expected: 0.8 },
            ]
        }
        function test_stored_display_fractions_are_clamped(data) {
            for (const key of ["ramPreviewWidth", "ramPreviewHeight"]) {
                if (data.stored === undefined)
                    MainWindow.clearSetting(key)
                else
                    MainWindow.addSetting(key, data.stored)
            }
            view.startup()
            fuzzyCompare(view.fractionW, data.expected, 1e-9)
            fuzzyCompare(view.fractionH, data.expected, 1e-9)
            const area = part("ramDisplayArea", view)
            compare(WebcamGlobal.ramPreviewWidth, Math.round(area.width * data.expected))
            compare(WebcamGlobal.ramPreviewHeight, Math.round(area.height * data.expected))
            compare(view.renderer.cameraViewWidth, WebcamGlobal.ramPreviewWidth)
            MainWindow.addSetting("ramPreviewWidth", 0.8)
            MainWindow.addSetting("ramPreviewHeight", 0.8)
            view.startup()
        }

        function test_the_handle_resizes_the_display_area() {
            MainWindow.addSetting("ramPreviewWidth", 0.8)
            MainWindow.addSetting("ramPreviewHeight", 0.8)
            view.startup()
            const handle = part("ramResizeHandle", view)
            const area = part("ramDisplayArea", view)
            tryVerify(() => handle.visible)
            // The display size shows as a frame with the handle at its corner.
            const sizeFrame = part("ramDisplaySizeFrame", view)
            verify(sizeFrame.visible)
            verify(sizeFrame.border.width > 0)
            fuzzyCompare(sizeFrame.width, area.width * 0.8, 1)
            const corner = handle.mapToItem(sizeFrame, handle.width / 2, handle.height / 2)
            fuzzyCompare(corner.x, sizeFrame.width, 1)
            fuzzyCompare(corner.y, sizeFrame.height, 1)
            const frame = part("ramDragFrame", view)
            const dx = -Math.round(area.width * 0.1), dy = -Math.round(area.height * 0.1)
            const at = handle.mapToItem(view, handle.width / 2, handle.height / 2)
            mousePress(view, at.x, at.y)
            verify(view.resizeMode)
            // The drag starts with the first move.
            mouseMove(view, at.x - 1, at.y - 1, -1, Qt.LeftButton)
            mouseMove(view, at.x + dx, at.y + dy, -1, Qt.LeftButton)
            verify(frame.visible)
            const shownW = frame.width, shownH = frame.height
            fuzzyCompare(shownW, area.width * 0.8 + 2 * dx, 2)
            fuzzyCompare(shownH, area.height * 0.8 + 2 * dy, 2)
            compare(part("ramDragFrameText", view).text, qsTranslate("QRamPreview", "Display Area") + ": "
                    + Math.round(shownW) + " x " + Math.round(shownH))
            mouseRelease(view, at.x + dx, at.y + dy)
            verify(!view.resizeMode)
            verify(view.busy, "busy a moment after the release")
            fuzzyCompare(Number(MainWindow.getSetting("ramPreviewWidth", 0.5)), shownW / area.width, 1e-6)
            fuzzyCompare(Number(MainWindow.getSetting("ramPreviewHeight", 0.5)), shownH / area.height, 1e-6)
            compare(WebcamGlobal.ramPreviewWidth, Math.round(shownW))
            compare(WebcamGlobal.ramPreviewHeight, Math.round(shownH))
            // The handle is back at the display frame's corner.
            const centre = handle.mapToItem(area, handle.width / 2, handle.height / 2)
            fuzzyCompare(centre.x, (area.width + shownW) / 2, 1)
            fuzzyCompare(centre.y, (area.height + shownH) / 2, 1)
            tryVerify(() => !view.handleReleased, 30000)
            MainWindow.addSetting("ramPreviewWidth", 0.8)
            MainWindow.addSetting("ramPreviewHeight", 0.8)
            view.startup()
        }

        // ---- screenshots ----

        function shoot(name) {
            wait(300)
            const file = QmlTest.shotDir + "/ramview_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_screenshots() {
            if (QmlTest.shotDir === "")
                skip("no screenshots wanted")
            tryVerify(() => view.sourceImageWidth === 640, 30000)
            wait(500)
            shoot("still")
            FramesModel.loop = true
            play()
            wait(1500)
            shoot("playing")
            stopPlaying()
            FramesModel.timelineRangeStart = 6
            FramesModel.timelineRangeEnd = 6
            const menu = part("ramRangeMenu", bar)
            mouseClick(menu)
            tryVerify(() => menu.isOpen)
            shoot("range_menu")
            WebcamGlobal.globalDismiss()
        }
    }
}
