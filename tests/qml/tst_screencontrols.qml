import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The overlay toolbar under the capture scene's view and the Layers tab of the
// capture controls pane, in the root scene: each switch and opacity reaches
// what the overlay draws; the grid step, the frame size and the frame rate
// reach the shared state. (Saving and reopening them runs in
// tst_overlaysettings, where the scene shares the main window's state.)
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    Loader {
        id: scene
        width: host.width
        height: host.height
        source: "qrc:/ZorvaneRoot.qml"
    }

    Component {
        id: bareRow
        LayersListItem {
            width: DefFontSizeNormal_x22
            propName: "techInfoOn"
            toolTip: "info"
        }
    }

    Component {
        id: labelComponent
        OnscreenLabel {
            valueOne: "640x360"
            valueTwo: ""
            valueThree: "16:9"
            valueThreeVisible: false
            valueFour: "25"
            valueFourName: "fps"
        }
    }

    SignalSpy { id: dismissSpy; target: WebcamGlobal; signalName: "globalDismiss" }

    TestCase {
        id: testCase
        name: "ScreenControls"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property var grid: null
        property var bar: null

        function part(name, parentItem) {
            const found = findChild(parentItem === undefined ? root : parentItem, name)
            verify(found !== null, name)
            return found
        }

        function shoot(item, name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/screencontrols_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        // Types into a number input of the kit as the user does: click,
        // select all, type, Enter.
        function typeInto(input, text) {
            mouseClick(input, input.width / 2, input.height / 2)
            tryVerify(() => input.hasFocus, 30000, "the field takes the focus")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            for (const ch of text)
                keyClick(ch === "." ? Qt.Key_Period : Qt.Key_0 + Number(ch))
            keyClick(Qt.Key_Return)
        }

        function openPanel(name) {
            const panel = part(name, bar)
            if (!panel.isOpen)
                mouseClick(panel)
            tryVerify(() => panel.isOpen, 30000, name)
            return panel
        }

        function showLayersTab() {
            const tabs = part("captureControlsTabs")
            tabs.showTab("layers")
            const list = part("layersSettings")
            tryVerify(() => list.visible && list.width > 0, 30000)
            return list
        }

        // Scrolls the layers list so that the item is in view, as the user would.
        function scrollTo(item) {
            const scroller = part("layersScroller")
            const top = item.mapToItem(scroller.contentItem, 0, 0).y
            scroller.contentY = Math.max(0, Math.min(top - DefFontSizeNormal,
                                                     scroller.contentHeight - scroller.height))
            wait(0)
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
            grid = part("alignGrid")
            bar = part("screenControlsBar")
            // A camera picture of 1280 x 720 without a camera.
            WebcamGlobal.width = 1280
            WebcamGlobal.height = 720
            WebcamGlobal.coordSystemWidth = 1280
            WebcamGlobal.coordSystemHeight = 720
            root.rescale()
            tryVerify(() => grid.visible && grid.width > 0, 30000, "the capture scene draws its overlay")
        }

        function cleanupTestCase() {
            WebcamGlobal.connected = false
            MainWindow.closeProject()
        }

        function init() {
            WebcamGlobal.mainTabsState = "captureUIisOn"
            WebcamGlobal.connected = true
            for (const p of ["crossOn", "safeAreaOn", "cropAreaOn", "marginsOn", "ruleOfThirdsGridOn", "gridOn",
                             "guidesOn"])
                WebcamGlobal[p] = false
            WebcamGlobal.techInfoOn = true
            for (const p of ["sightOpacity", "safeAreaOpacity", "frameBorderOpacity", "thirdsGridOpacity",
                             "gridOpacity", "guidesOpacity"])
                WebcamGlobal[p] = 1.0
            WebcamGlobal.marginsOpacity = 0.5
            WebcamGlobal.globalDismiss()
            dismissSpy.clear()
        }

        // The overlay layer each switch shows, and the property of the shared state.
        function switches() {
            return [
                { tag: "sight", button: "toggleSight", row: "layerSight", prop: "crossOn", layer: "sight",
                  opacity: "sightOpacity" },
                { tag: "safe areas", button: "toggleSafeAreas", row: "layerSafeAreas", prop: "safeAreaOn",
                  layer: "safeAreas", opacity: "safeAreaOpacity" },
                { tag: "frame border", button: "toggleFrameBorder", row: "layerFrameBorder", prop: "cropAreaOn",
                  layer: "frameLayer", opacity: "frameBorderOpacity" },
                { tag: "margins", button: "toggleMargins", row: "layerMargins", prop: "marginsOn", layer: "margins",
                  opacity: "marginsOpacity" },
                { tag: "rule of thirds", button: "toggleThirds", row: "layerThirds", prop: "ruleOfThirdsGridOn",
                  layer: "thirds", opacity: "thirdsGridOpacity" },
                { tag: "grid", button: "toggleGrid", row: "layerGrid", prop: "gridOn", layer: "grid",
                  opacity: "gridOpacity" },
                { tag: "paths", button: "togglePaths", row: "layerPaths", prop: "guidesOn", layer: "guidesPlace",
                  opacity: "guidesOpacity" }
            ]
        }

        function layerOf(data) {
            return data.layer === "guidesPlace" ? part("guidesPlace") : part(data.layer, grid)
        }

        function test_each_toolbar_switch_shows_and_hides_its_overlay_data() {
            return switches().concat([{ tag: "technical information", button: "toggleTechInfo", prop: "techInfoOn",
                                        layer: "frameLabel", initial: true }])
        }

        function test_each_toolbar_switch_shows_and_hides_its_overlay(data) {
            // The size label sits in the frame.
            WebcamGlobal.cropAreaOn = data.prop === "techInfoOn"
            const button = part(data.button, bar)
            const layer = layerOf(data)
            const initial = data.initial === true
            compare(WebcamGlobal[data.prop], initial)
            compare(layer.visible, initial)
            mouseClick(button)
            compare(WebcamGlobal[data.prop], !initial)
            compare(button.isToggled, !initial)
            compare(layer.visible, !initial, "the overlay follows the switch")
            mouseClick(button)
            compare(WebcamGlobal[data.prop], initial)
            compare(layer.visible, initial)
        }

        function test_each_layers_row_switches_its_overlay_and_sets_its_opacity_data() {
            return switches()
        }

        function test_each_layers_row_switches_its_overlay_and_sets_its_opacity(data) {
            const list = showLayersTab()
            const row = part(data.row, list)
            scrollTo(row)
            const layer = layerOf(data)
            mouseClick(row.toggle)
            verify(WebcamGlobal[data.prop])
            verify(layer.visible, "the overlay is drawn")
            verify(row.toggle.isToggled)
            // The toolbar shows the same switch.
            verify(part(data.button, bar).isToggled)

            const slider = row.slider
            const before = Math.round(WebcamGlobal[data.opacity] * 100)
            compare(slider.value, before)
            // A click on the track left of the handle steps down by one percent.
            mouseClick(slider, slider.trackX + 2, slider.height - DefFontSizeNormal)
            compare(Math.round(WebcamGlobal[data.opacity] * 100), before - 1)
            if (data.layer !== "guidesPlace")
                compare(layer.opacity, WebcamGlobal[data.opacity], "the overlay takes the opacity")

            // Dragging the handle to the track's middle: about half, and the
            // release dismisses open pop-ups.
            const releasedSpy = createTemporaryObject(signalSpyComponent, testCase,
                                                      { target: row, signalName: "sliderButtonReleased" })
            dismissSpy.clear()
            const y = slider.height - DefFontSizeNormal
            const startX = slider.trackX + slider.handlerX + slider.handlerWidth / 2
            const endX = slider.trackX + slider.trackWidth / 2
            mousePress(slider, startX, y)
            for (let k = 1; k <= 10; ++k)
                mouseMove(slider, startX + (endX - startX) * k / 10, y)
            mouseRelease(slider, endX, y)
            verify(Math.abs(WebcamGlobal[data.opacity] - 0.5) <= 0.06, String(WebcamGlobal[data.opacity]))
            compare(releasedSpy.count, 1)
            compare(dismissSpy.count, 1)

            mouseClick(row.toggle)
            verify(!WebcamGlobal[data.prop])
            verify(!layer.visible)
        }

        Component {
            id: signalSpyComponent
            SignalSpy {}
        }

        function test_the_wide_sight_and_the_paths_extras() {
            const list = showLayersTab()
            scrollTo(part("layerPaths", list))
            WebcamGlobal.crossOn = true
            WebcamGlobal.wideCross = false
            const horizontal = part("sightHorizontal", grid)
            const narrow = horizontal.width
            mouseClick(part("wideSightButton", list))
            verify(WebcamGlobal.wideCross)
            verify(horizontal.width > narrow, "the wide sight spans the overlay")
            mouseClick(part("wideSightButton", list))
            verify(!WebcamGlobal.wideCross)

            const points = WebcamGlobal.pointsVisible
            mouseClick(part("showNodesButton", list))
            compare(WebcamGlobal.pointsVisible, !points)
            const locked = CurvesModel.locked
            mouseClick(part("lockPathsButton", list))
            compare(CurvesModel.locked, !locked)
            mouseClick(part("lockPathsButton", list))
            compare(CurvesModel.locked, locked)
            WebcamGlobal.pointsVisible = points
        }

        function test_a_grid_step_entered_in_either_place_sets_both_steps_data() {
            return [{ tag: "toolbar", inToolbar: true, step: 25 }, { tag: "layers", inToolbar: false, step: 40 }]
        }

        function test_a_grid_step_entered_in_either_place_sets_both_steps(data) {
            WebcamGlobal.gridHStep = 300
            WebcamGlobal.gridVStep = 200
            WebcamGlobal.gridOn = true
            let input
            if (data.inToolbar) {
                openPanel("gridStepPanel")
                input = part("gridStepInput", bar)
            } else {
                input = part("layersGridStep", showLayersTab())
                scrollTo(input)
            }
            compare(input.value, 300)
            typeInto(input, String(data.step))
            compare(WebcamGlobal.gridHStep, data.step)
            compare(WebcamGlobal.gridVStep, data.step)
            verify(part("gridStepPanel", bar).text.indexOf(String(data.step)) === 0, part("gridStepPanel", bar).text)
            // Lines drawn the new step apart.
            compare(grid.hSpacing, data.step * WebcamGlobal.coordSystemScale)
            compare(grid.vSpacing, data.step * WebcamGlobal.coordSystemScale)
            // Set elsewhere, the input follows.
            WebcamGlobal.gridHStep = 120
            compare(input.value, 120)
        }

        function test_the_grid_step_and_margin_opacity_panels_wait_for_their_overlays() {
            WebcamGlobal.gridOn = false
            WebcamGlobal.marginsOn = false
            verify(!part("gridStepPanel", bar).active)
            verify(!part("marginsOpacityPanel", bar).active)
            verify(!part("layersGridStep", showLayersTab()).active)
            WebcamGlobal.gridOn = true
            WebcamGlobal.marginsOn = true
            verify(part("gridStepPanel", bar).active)
            verify(part("marginsOpacityPanel", bar).active)
        }

        function test_the_margin_opacity_slider_of_the_toolbar() {
            WebcamGlobal.marginsOn = true
            const panel = openPanel("marginsOpacityPanel")
            compare(panel.text, "50%")
            const slider = part("marginsOpacitySlider", bar)
            mouseClick(slider, slider.trackX + slider.trackWidth - 2, slider.height / 2)
            compare(WebcamGlobal.marginsOpacity, 0.51)
            compare(part("margins", grid).opacity, 0.51)
            compare(panel.text, "51%")
        }

        function test_the_frame_rate_input_writes_the_timeline_rate_and_follows_it() {
            const panel = openPanel("fpsPanel")
            const input = part("fpsInput", bar)
            typeInto(input, "12.5")
            compare(FramesModel.timelineFps, 12.5)
            verify(panel.text.endsWith(" 12.5"), panel.text)
            // Beyond the range it stays at the limit.
            openPanel("fpsPanel")
            typeInto(input, "2")
            verify(FramesModel.timelineFps >= 4, String(FramesModel.timelineFps))
            FramesModel.timelineFps = 30
            compare(input.value, 30)
            compare(part("fpsSlider", bar).value, 30)
            verify(panel.text.endsWith(" 30"), panel.text)
        }

        function test_the_frame_size_input_writes_the_crop_area() {
            WebcamGlobal.cropAreaProportion = 0
            const sizeControl = part("sizeControl", bar)
            typeInto(part("sizeWidthInput", sizeControl), "600")
            compare(WebcamGlobal.cropAreaW, 600)
            typeInto(part("sizeHeightInput", sizeControl), "400")
            compare(WebcamGlobal.cropAreaH, 400)
            compare(WebcamGlobal.cropAreaW, 600)
            WebcamGlobal.cropAreaOn = true
            const frame = part("cropFrame", grid)
            verify(Math.abs(frame.width + grid.frameBorderW - 600 * grid.scaleFactor) < 1, String(frame.width))
        }

        function test_the_frame_border_shows_the_size_error_only_with_a_camera() {
            const button = part("toggleFrameBorder", bar)
            WebcamGlobal.cropAreaProportion = 0
            WebcamGlobal.cropAreaW = 800
            WebcamGlobal.cropAreaH = 600
            const w = WebcamGlobal.coordSystemWidth
            const h = WebcamGlobal.coordSystemHeight
            WebcamGlobal.coordSystemWidth = 640
            WebcamGlobal.coordSystemHeight = 480
            part("sizeControl", bar).checkFrame()
            verify(button.toolTip.indexOf("800x600") > 0, button.toolTip)
            verify(button.toolTip.indexOf("640x480") > 0, "the error names the camera size: " + button.toolTip)
            compare(button.icon, "svgicons/warn.svg")
            WebcamGlobal.connected = false
            verify(button.toolTip.endsWith(": 800x600"), button.toolTip)
            verify(button.toolTip.indexOf("640x480") < 0, button.toolTip)
            WebcamGlobal.connected = true
            WebcamGlobal.coordSystemWidth = w
            WebcamGlobal.coordSystemHeight = h
            part("sizeControl", bar).checkFrame()
            verify(button.toolTip.endsWith(": 800x600"), button.toolTip)
            compare(button.icon, "svgicons/frame_border.svg")
        }

        function test_in_the_video_scene_the_panels_open_upwards() {
            verify(!part("fpsPanel", bar).topSide)
            WebcamGlobal.mainTabsState = "playbackUIisOn"
            verify(part("fpsPanel", bar).topSide)
            verify(part("gridStepPanel", bar).topSide)
        }

        function test_an_onscreen_label_shows_the_values_with_text_and_switch_on() {
            const label = createTemporaryObject(labelComponent, host)
            const shown = [1, 2, 3, 4].map(i => findChild(label, "onscreenValue" + i).visible)
            compare(shown, [true, false, false, true])
            label.valueThreeVisible = true
            verify(findChild(label, "onscreenValue3").visible)
            label.valueOne = ""
            label.valueThree = ""
            label.valueFour = ""
            tryVerify(() => !label.visible, 30000, "an empty label hides its shade")
            label.valueTwo = "x"
            const second = findChild(label, "onscreenValue2")
            tryVerify(() => label.visible && second.visible && second.width > 0, 30000)
            const clicks = createTemporaryObject(signalSpyComponent, testCase, { target: label, signalName: "click" })
            mouseClick(second)
            compare(clicks.count, 1)
        }

        function test_a_row_without_an_opacity_name_shows_only_its_button() {
            const row = createTemporaryObject(bareRow, host)
            verify(row.toggle.visible)
            verify(!row.slider.visible)
        }

        // Last: the pictures with the overlays on.
        function test_zz_screenshots() {
            for (const p of ["crossOn", "safeAreaOn", "cropAreaOn", "marginsOn", "ruleOfThirdsGridOn", "gridOn"])
                WebcamGlobal[p] = true
            WebcamGlobal.techInfoOn = true
            WebcamGlobal.gridHStep = 60
            WebcamGlobal.gridVStep = 60
            showLayersTab()
            verify(!bar.scrolling, "the toolbar fits: " + bar.entriesWidth + " of " + bar.width)
            shoot(root, "capture_scene")
            shoot(bar, "toolbar")
            shoot(part("panesBox"), "layers_tab")
            openPanel("fpsPanel")
            shoot(root, "fps_panel")
            WebcamGlobal.globalDismiss()
            WebcamGlobal.mainTabsState = "playbackUIisOn"
            // The new layout settling dismisses pop-ups.
            wait(1000)
            openPanel("fpsPanel")
            shoot(root, "video_scene_fps_panel")
            WebcamGlobal.globalDismiss()
        }
    }
}
