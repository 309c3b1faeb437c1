import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The capture feature tabs (flip-flop, onion skin, blend) on their own and
// in the capture controls pane of the root scene. With ZV_SHOT_DIR set it
// saves capturefeatures_*_step<N>_<locale>.png.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    Loader {
        id: scene
        anchors.fill: parent
        source: "qrc:/ZorvaneRoot.qml"
    }

    // The tabs as wide as the panes box, over the scene.
    Rectangle {
        id: tabsHost
        z: 10
        width: ControlsPanesBoxW
        height: 0
        color: GlobalDarkerColor
        visible: false

        CaptureFeaturesTabs {
            id: features
            x: DefFontSizeNormal
            y: DefFontSizeNormal
            width: parent.width - DefFontSizeNormal_x2
        }
    }

    SignalSpy { id: captureSpy; target: WebcamGlobal; signalName: "captureFrame" }

    TestCase {
        id: testCase
        name: "CaptureFeatures"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item

        function part(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function textInputOf(item) {
            if (item.selectAll !== undefined && item.cursorPosition !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = textInputOf(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        function cleanupTestCase() {
            WebcamGlobal.connected = false
            MainWindow.closeProject()
        }

        function init() {
            WebcamGlobal.mainTabsState = "captureUIisOn"
            WebcamGlobal.rightPanelPinned = true
            WebcamGlobal.zeitRafferRunning = false
            WebcamGlobal.connected = true
            WebcamGlobal.stackMode = Nl.NoStack
            WebcamGlobal.stackDepth = 4
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            WebcamGlobal.flipFlopDuration = 1000
            WebcamGlobal.blend = Nl.NoBlend
            WebcamGlobal.globalDismiss()
            tabsHost.height = features.height + DefFontSizeNormal_x2
            tabsHost.visible = true
            showTab("flipFlop")
        }

        function showTab(name) {
            features.showTab(name)
            waitForRendering(features)
        }

        function cleanup() {
            tabsHost.visible = false
        }

        function shoot(item, name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/capturefeatures_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_the_duration_steps_by_half_a_second_between_its_limits() {
            const input = features.flipFlopControls.durationInput
            WebcamGlobal.flipFlopDuration = 500
            compare(input.displayedValue, "0.5", "shown in seconds")
            input.decrease()
            compare(WebcamGlobal.flipFlopDuration, 500)
            input.increase()
            compare(WebcamGlobal.flipFlopDuration, 1000)
            compare(input.displayedValue, "1.0")
            WebcamGlobal.flipFlopDuration = 5000
            input.increase()
            compare(WebcamGlobal.flipFlopDuration, 5000)
            compare(input.displayedValue, "5.0")
        }

        function test_a_typed_duration_snaps_to_the_half_second_data() {
            return [
                { tag: "a step", typed: "2.5", duration: 2500 },
                { tag: "between steps", typed: "1.2", duration: 1000 },
                { tag: "below the least", typed: "0.2", duration: 500 },
                { tag: "the most", typed: "5", duration: 5000 }
            ]
        }

        function test_a_typed_duration_snaps_to_the_half_second(data) {
            const input = features.flipFlopControls.durationInput
            const field = textInputOf(input)
            verify(field !== null)
            field.forceActiveFocus()
            field.selectAll()
            for (const c of data.typed)
                keyClick(c)
            keyClick(Qt.Key_Return)
            compare(WebcamGlobal.flipFlopDuration, data.duration)
            compare(input.displayedValue, (data.duration / 1000).toFixed(1))
        }

        function test_the_flip_flop_buttons_choose_the_mode_data() {
            return [
                { tag: "flash", button: "flipFlopFlash", mode: Nl.FlashFlipFlop },
                { tag: "fade", button: "flipFlopFade", mode: Nl.FadeFlipFlop },
                { tag: "off", button: "flipFlopOff", mode: Nl.NoFlipFlop, from: Nl.FadeFlipFlop }
            ]
        }

        function test_the_flip_flop_buttons_choose_the_mode(data) {
            if (data.from !== undefined)
                WebcamGlobal.flipFlop = data.from
            const button = part(features, data.button)
            mouseClick(button)
            compare(WebcamGlobal.flipFlop, data.mode)
            verify(button.isToggled)
        }

        function test_flip_flop_needs_a_camera_and_a_project() {
            const controls = features.flipFlopControls
            verify(controls.available)
            WebcamGlobal.connected = false
            verify(!controls.flashButton.active)
            verify(!controls.durationInput.active)
            mouseClick(controls.flashButton)
            compare(WebcamGlobal.flipFlop, Nl.NoFlipFlop)
        }

        function test_the_onion_buttons_choose_the_direction_and_lock_the_depth() {
            showTab("onionskin")
            const controls = features.onionskinControls
            verify(controls.depthInput.active, "the depth is set while the onion skin is off")
            controls.depthInput.increase()
            compare(WebcamGlobal.stackDepth, 4, "no more than four frames")
            controls.depthInput.decrease()
            compare(WebcamGlobal.stackDepth, 3)

            mouseClick(controls.pastButton)
            compare(WebcamGlobal.stackMode, Nl.StackPast)
            verify(!controls.depthInput.active)
            mouseClick(controls.futureButton)
            compare(WebcamGlobal.stackMode, Nl.StackFuture)
            verify(controls.futureButton.isToggled && !controls.pastButton.isToggled)
            verify(!controls.depthInput.active)
            mouseClick(controls.offButton)
            compare(WebcamGlobal.stackMode, Nl.NoStack)
            verify(controls.depthInput.active)

            WebcamGlobal.connected = false
            verify(!controls.depthInput.active)
            mouseClick(controls.pastButton)
            compare(WebcamGlobal.stackMode, Nl.NoStack, "no onion skin without a camera")
        }

        function test_the_onion_tool_tips_follow_the_depth() {
            const controls = features.onionskinControls
            WebcamGlobal.stackDepth = 2
            compare(controls.pastButton.toolTip,
                    qsTranslate("Onionskin", "Show current and %1 previous frames").arg(2))
            compare(controls.futureButton.toolTip, qsTranslate("Onionskin", "Show current and %1 next frames").arg(2))
            WebcamGlobal.stackDepth = 3
            verify(controls.pastButton.toolTip.indexOf("3") >= 0)
            verify(controls.futureButton.toolTip.indexOf("3") >= 0)
        }

        function test_the_blend_tab_button_disables_blending() {
            showTab("blend")
            WebcamGlobal.blend = Nl.BlendScreen
            mouseClick(features.disableBlendButton)
            compare(WebcamGlobal.blend, Nl.NoBlend)
            WebcamGlobal.connected = false
            WebcamGlobal.blend = Nl.BlendScreen
            mouseClick(features.disableBlendButton)
            compare(WebcamGlobal.blend, Nl.BlendScreen, "inactive without a camera")
        }

        function test_the_blend_picker_offers_the_twelve_modes_and_sets_one() {
            showTab("blend")
            const box = features.blendModesBox
            compare(box.icon, "svgicons/blends_off.svg")
            compare(box.modes.count, 12)
            for (let value = 0; value < 12; ++value)
                compare(part(box, "blendMode" + value).text, WebcamGlobal.getBlendName(value))
            verify(findChild(box, "blendMode12") === null, "Plus and Xor are not offered")

            mouseClick(box)
            verify(box.isOpen)
            const screen = part(box, "blendMode5")
            mouseClick(screen)
            compare(WebcamGlobal.blend, Nl.BlendScreen)
            verify(screen.isToggled)
            verify(!part(box, "blendMode0").isToggled)
            compare(box.icon, "svgicons/blends.svg")
            compare(box.text, WebcamGlobal.getBlendName(Nl.BlendScreen))
            compare(box.toolTip, qsTranslate("BlendModesBox", "Blend Mode: %1").arg(box.text))
        }

        function test_a_project_load_empties_and_refills_the_blend_picker() {
            const box = features.blendModesBox
            compare(box.modes.count, 12)
            MainWindow.startProjectLoad()
            compare(box.modes.count, 0)
            verify(findChild(box, "blendMode0") === null)
            MainWindow.projLoadedChanged()
            compare(box.modes.count, 12)
            compare(part(box, "blendMode11").text, WebcamGlobal.getBlendName(Nl.BlendExclusion))
        }

        function test_the_tabs_rest_while_time_lapse_runs() {
            const tabs = features
            verify(tabs.active)
            WebcamGlobal.zeitRafferRunning = true
            verify(!tabs.active)
            // The tab buttons carry no names: the last one is Blend.
            mouseClick(tabs, tabs.contentWidth - DefFontSizeNormal, tabs.tabHeight / 2)
            compare(tabs.currentTabName, "flipFlop", "no tab switch while time-lapse runs")
            WebcamGlobal.zeitRafferRunning = false
            mouseClick(tabs, tabs.contentWidth - DefFontSizeNormal, tabs.tabHeight / 2)
            compare(tabs.currentTabName, "blend")
        }

        function test_screenshots_of_the_tabs() {
            if (QmlTest.shotDir === "")
                skip("no screenshots wanted")
            WebcamGlobal.flipFlop = Nl.FadeFlipFlop
            shoot(tabsHost, "flipflop")
            showTab("onionskin")
            WebcamGlobal.stackMode = Nl.StackPast
            shoot(tabsHost, "onionskin")
            showTab("blend")
            WebcamGlobal.blend = Nl.BlendMultiply
            shoot(tabsHost, "blend")
            tabsHost.height = features.height + DefFontSizeNormal_x22
            mouseClick(features.blendModesBox)
            verify(features.blendModesBox.isOpen)
            shoot(tabsHost, "blend_picker")
        }

        function test_a_capture_press_works_after_the_onion_skin_was_rebuilt_while_loading() {
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 12))
            const stack = part(root, "onionStack")
            WebcamGlobal.busy = false
            WebcamGlobal.ready = true
            WebcamGlobal.capturingInprogress = -1
            FramesModel.currentIndex = 6
            WebcamGlobal.stackMode = Nl.StackPast
            verify(stack.loading > 0)
            verify(!WebcamGlobal.ready, "busy while the onion pictures load")
            FramesModel.currentIndex = 0
            captureSpy.clear()
            root.doCaptureFrame()
            compare(captureSpy.count, 1, "the press is not swallowed")
            WebcamGlobal.stackMode = Nl.NoStack
            FramesModel.clear()
        }

        function test_the_capture_pane_holds_the_controls_in_the_capture_scene() {
            const pane = part(root, "captureControlsPane")
            const box = part(root, "panesBox")
            verify(pane.visible)
            tryCompare(box, "width", ControlsPanesBoxW)
            const tabs = part(pane, "captureFeaturesTabs")
            verify(tabs.visible)
            verify(tabs.contentWidth <= pane.width, "the tab row fits the pane")
            verify(pane.controls.item !== null, "the camera's properties")
            verify(pane.cameraTabs.visible)
            const bottom = pane.cameraTabs.mapToItem(pane, 0, pane.cameraTabs.height).y
            verify(bottom <= pane.height, "the column fits the pane: " + bottom + " > " + pane.height)
            shoot(scene, "pane")
            tabs.showTab("blend")
            waitForRendering(tabs)
            mouseClick(tabs.blendModesBox)
            verify(tabs.blendModesBox.isOpen)
            const lastMode = part(tabs.blendModesBox, "blendMode11")
            const corner = lastMode.mapToItem(pane, lastMode.width, lastMode.height)
            verify(corner.x <= pane.width && corner.y <= pane.height, "the open picker fits the pane")
            shoot(scene, "pane_blend_picker")
            WebcamGlobal.globalDismiss()
            tabs.showTab("flipFlop")

            WebcamGlobal.mainTabsState = "timingUIisOn"
            verify(!pane.visible, "only the capture scene shows it")
            WebcamGlobal.mainTabsState = "captureUIisOn"

            WebcamGlobal.rightPanelExpanded = false
            WebcamGlobal.rightPanelPinned = false
            tryCompare(box, "width", DefFontSizeNormal_x5)
            verify(!pane.expanded)
            verify(!tabs.visible, "a slid-in panel shows no controls")
            WebcamGlobal.rightPanelExpanded = true
            tryCompare(box, "width", ControlsPanesBoxW)
            verify(tabs.visible)
            shoot(scene, "pane_sliding")
            WebcamGlobal.rightPanelExpanded = false
        }
    }
}
