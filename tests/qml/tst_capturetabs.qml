import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The capture tabs in the capture controls pane of the root scene, with the
// live test source connected: the Capture button, what one press takes, the
// frame-name prefix and time-lapse. With ZV_SHOT_DIR set it saves
// capturetabs_*_step<N>_<locale>.png.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    readonly property var focusedItem: Window.activeFocusItem

    Loader {
        id: scene
        width: host.width
        height: host.height
        source: "qrc:/ZorvaneRoot.qml"
    }

    SignalSpy { id: captureSpy; target: WebcamGlobal; signalName: "captureFrame" }
    SignalSpy { id: changedSpy; target: WebcamGlobal; signalName: "changed" }

    TestCase {
        id: testCase
        name: "CaptureTabs"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property var pane: null
        property var tabs: null
        property string projectCopy: ""

        function part(name, from) {
            const found = findChild(from ? from : root, name)
            verify(found !== null, name)
            return found
        }

        function camera() {
            return root.capturingDeviceObject
        }

        function openProject() {
            compare(MainWindow.projectFileOpen(projectCopy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        function connectCamera() {
            if (!QmlTest.liveTestSourceAvailable())
                skip("the live test source is not available")
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "videotest:640x480@30")
            WebcamGlobal.capturingDeviceConnect()
            tryVerify(() => WebcamGlobal.connected, 30000, "the live test camera connects")
            tryVerify(() => WebcamGlobal.ready, 30000)
        }

        function disconnectCamera() {
            WebcamGlobal.capturingDeviceDisconnect()
            tryVerify(() => !WebcamGlobal.connected, 30000)
            tryVerify(() => !camera().threadIsRunning, 30000)
        }

        // The delegate a list view of the kit made for row index, ready for
        // a click (the kit's buttons rest while the scene is busy).
        function listButton(container, index) {
            tryVerify(() => !WebcamGlobal.busy, 30000, "the scene is not busy")
            for (let i = 0; i < container.children.length; ++i) {
                const child = container.children[i]
                if (child.itemAtIndex !== undefined) {
                    tryVerify(() => child.itemAtIndex(index) !== null, 30000, "button " + index)
                    return child.itemAtIndex(index)
                }
            }
            fail("no button list")
        }

        function tabButton(name) {
            for (let k = 0; k < tabs.tabCount; ++k) {
                const button = listButton(tabs, k)
                if (button.model.name === name)
                    return button
            }
            fail("no tab " + name)
        }

        function showTab(name) {
            mouseClick(tabButton(name))
            compare(tabs.currentTabName, name)
            waitForRendering(tabs)
        }

        function openModePanel() {
            const button = tabs.capmodes.modeButton
            if (!button.isOpen)
                mouseClick(button)
            verify(button.isOpen)
            waitForRendering(button)
        }

        function rightEdge(item) {
            return item.mapToItem(pane, item.width, 0).x
        }

        // A capture by the button, up to the new frame on the timeline.
        function captureByButton() {
            if (tabs.currentTabName !== "capmodes")
                showTab("capmodes")
            const before = FramesModel.framesCount
            tryVerify(() => tabs.capmodes.captureButton.active, 30000, "the Capture button is ready")
            mouseClick(tabs.capmodes.captureButton)
            tryVerify(() => FramesModel.framesCount > before && WebcamGlobal.capturingInprogress === -1, 30000,
                      "the frame reaches the timeline")
            // The timeline jumps to the new frame a moment later.
            if (WebcamGlobal.jumpToLastFrame)
                tryCompare(FramesModel, "currentIndex", FramesModel.last(), 30000, "the timeline goes to the new frame")
            return FramesModel.get(FramesModel.last())
        }

        function shoot(name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/capturetabs_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(pane.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            projectCopy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(projectCopy !== "")
            openProject()
            WebcamGlobal.mainTabsState = "captureUIisOn"
            WebcamGlobal.rightPanelPinned = true
            WebcamGlobal.rightPanelExpanded = true
            pane = part("captureControlsPane")
            tryVerify(() => pane.expanded)
            tabs = part("cameraTabs", pane)
            connectCamera()
        }

        function cleanupTestCase() {
            WebcamGlobal.zeitRafferRunning = false
            if (camera().threadIsRunning)
                disconnectCamera()
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
            MainWindow.addSetting("framestocapture", 0)
            MainWindow.addSetting("useFrameNameMask", false)
            MainWindow.closeProject()
        }

        function init() {
            if (!MainWindow.projectLoaded)
                openProject()
            if (!WebcamGlobal.connected)
                connectCamera()
            WebcamGlobal.zeitRafferRunning = false
            WebcamGlobal.globalDismiss()
            // A closing panel still covers the tab row.
            tryVerify(() => !tabs.capmodes.modeButton.isOpen)
            tryVerify(() => WebcamGlobal.capturingInprogress === -1, 30000)
            // The test's frames model is not the project's: it gets frames of its own.
            if (!FramesModel.loaded || FramesModel.framesCount === 0)
                verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 3))
            FramesModel.captureMode = Nl.CaptureModeAppend
            tabs.capmodes.chooseCount(0)
            WebcamGlobal.useFrameNameMask = false
            showTab("capmodes")
            captureSpy.clear()
            changedSpy.clear()
        }

        function test_the_capture_button_captures_a_frame_into_the_project() {
            const button = tabs.capmodes.captureButton
            compare(button.text, qsTranslate("CapmodesTab", "Capture"))
            compare(button.toolTip, qsTranslate("CapmodesTab", "Capture frame") + " [Enter]")
            const frame = captureByButton()
            compare(captureSpy.count, 1)
            verify(frame.capFull.startsWith("frame_norm_"), frame.capFull)
            verify(MainWindow.fileExists(MainWindow.capFullDirPath + frame.capFull), "the picture is on disk")
            verify(MainWindow.fileExists(MainWindow.capTumbDirPath + frame.capTumb), "the thumbnail is on disk")
        }

        function test_the_capture_button_rests_while_a_capture_runs_or_without_camera_or_project() {
            const button = tabs.capmodes.captureButton
            verify(button.active)

            WebcamGlobal.capturingInprogress = 0
            verify(!button.active, "a capture runs")
            mouseClick(button)
            compare(captureSpy.count, 0)
            WebcamGlobal.capturingInprogress = -1
            verify(button.active)

            disconnectCamera()
            verify(!button.active, "no camera")
            mouseClick(button)
            compare(captureSpy.count, 0)
            connectCamera()
            verify(button.active)

            MainWindow.closeProject()
            tryVerify(() => !MainWindow.projectLoaded, 30000)
            verify(!button.active, "no project")
            mouseClick(button)
            compare(captureSpy.count, 0)
            openProject()
            verify(button.active)
        }

        function test_the_mode_panel_sets_the_mode_and_the_frames_per_press_data() {
            return [
                { tag: "add one", mode: 0, count: 0 },
                { tag: "add eight", mode: 0, count: 7 },
                { tag: "replace one", mode: 1, count: 0 },
                { tag: "replace three", mode: 1, count: 2 }
            ]
        }

        function test_the_mode_panel_sets_the_mode_and_the_frames_per_press(data) {
            const capmodes = tabs.capmodes
            openModePanel()
            mouseClick(listButton(capmodes.modeRow, data.mode))
            compare(FramesModel.captureMode, data.mode === 1 ? Nl.CaptureModeReplace : Nl.CaptureModeAppend)
            mouseClick(listButton(capmodes.countRow, data.count))
            compare(FramesModel.shootMultipleFrames, data.count)
            compare(MainWindow.getSetting("framestocapture", -1), data.count)
            verify(listButton(capmodes.countRow, data.count).isToggled)
            verify(listButton(capmodes.modeRow, data.mode).isToggled)

            const button = capmodes.modeButton
            compare(button.text, "(" + (data.count + 1) + ")")
            compare(button.icon, data.mode === 1 ? "svgicons/capture_replace.svg" : "svgicons/capture_add.svg")
            const what = data.mode === 1 ? qsTranslate("CapmodesTab", "replace %1 existing frame(s)")
                                         : qsTranslate("CapmodesTab", "add %1 new frame(s)")
            compare(button.toolTip, qsTranslate("CapmodesTab", "Each time you press Capture button, Zorvane will:")
                    + " " + what.arg(data.count + 1))

            // Reopened, the panel shows the stored choice even after a change behind its back.
            WebcamGlobal.globalDismiss()
            tryVerify(() => !button.isOpen)
            FramesModel.shootMultipleFrames = 5
            openModePanel()
            compare(FramesModel.shootMultipleFrames, data.count)
            verify(listButton(capmodes.countRow, data.count).isToggled)
        }

        function test_cancelling_the_mode_panel_takes_one_frame_per_press() {
            const capmodes = tabs.capmodes
            openModePanel()
            mouseClick(listButton(capmodes.countRow, 4))
            compare(FramesModel.shootMultipleFrames, 4)
            mouseClick(capmodes.modeButton, capmodes.modeButton.width / 2, capmodes.modeButton.height / 2,
                       Qt.RightButton)
            compare(FramesModel.shootMultipleFrames, 0)
            compare(MainWindow.getSetting("framestocapture", -1), 0)
            compare(capmodes.modeButton.text, "(1)")
        }

        function test_a_project_load_takes_the_frames_per_press_from_the_setting() {
            MainWindow.addSetting("framestocapture", 3)
            FramesModel.shootMultipleFrames = 0
            MainWindow.closeProject()
            openProject()
            compare(FramesModel.shootMultipleFrames, 3)
            verify(listButton(tabs.capmodes.countRow, 3).isToggled)
        }

        function test_replacing_several_frames_moves_the_current_frame_back_so_that_they_fit() {
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 10))
            FramesModel.currentIndex = 8
            openModePanel()
            mouseClick(listButton(tabs.capmodes.modeRow, 1))
            mouseClick(listButton(tabs.capmodes.countRow, 2))
            compare(FramesModel.currentIndex, 7, "frames 7, 8 and 9 are replaced")

            // A timeline shorter than a press starts the run at the first frame.
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 2))
            FramesModel.currentIndex = 1
            mouseClick(listButton(tabs.capmodes.countRow, 4))
            compare(FramesModel.currentIndex, 0)
            FramesModel.clear()
            tabs.capmodes.chooseCount(0)
        }

        function test_a_replacing_press_replaces_the_chosen_frames() {
            verify(captureByButton() !== null)
            verify(captureByButton() !== null)
            verify(captureByButton() !== null)
            const count = FramesModel.framesCount
            FramesModel.currentIndex = count - 2
            openModePanel()
            mouseClick(listButton(tabs.capmodes.modeRow, 1))
            mouseClick(listButton(tabs.capmodes.countRow, 1))
            WebcamGlobal.globalDismiss()
            tryVerify(() => !tabs.capmodes.modeButton.isOpen)
            const replaced = FramesModel.get(count - 2).capFull
            captureSpy.clear()
            mouseClick(tabs.capmodes.captureButton)
            tryVerify(() => FramesModel.get(count - 2).capFull !== replaced && WebcamGlobal.capturingInprogress === -1,
                      30000)
            compare(FramesModel.framesCount, count, "nothing appended")
            compare(FramesModel.get(count - 1).capFull, FramesModel.get(count - 2).capFull, "two frames per press")
        }

        function test_the_prefix_check_box_switches_the_prefix_and_keeps_the_choice() {
            showTab("prefx")
            const box = tabs.prefixCheckBox
            compare(box.label, qsTranslate("CameraTabs", "Prefix") + ":")
            verify(!box.checked)
            mouseClick(box)
            verify(WebcamGlobal.useFrameNameMask)
            compare(MainWindow.getSetting("useFrameNameMask", false), true)
            compare(changedSpy.count, 1, "the project is marked changed")
            mouseClick(box)
            verify(!WebcamGlobal.useFrameNameMask)
            compare(MainWindow.getSetting("useFrameNameMask", true), false)
            compare(changedSpy.count, 2)
            WebcamGlobal.useFrameNameMask = true
            verify(box.checked, "the box follows a project's value")
        }

        function test_a_typed_prefix_is_cleaned_and_names_the_next_capture() {
            showTab("prefx")
            WebcamGlobal.frameNameMask = "take"
            tabs.showStoredPrefix()
            mouseClick(tabs.prefixCheckBox)
            verify(WebcamGlobal.useFrameNameMask)
            const field = tabs.prefixField
            mouseClick(field)
            field.textField.selectAll()
            for (const c of "a/b c")
                keyClick(c)
            const cleaned = MainWindow.cleanStr("a/b c", true)
            verify(cleaned.indexOf("/") < 0 && cleaned.indexOf(" ") < 0, cleaned)
            compare(WebcamGlobal.frameNameMask, cleaned, "each keystroke renames")
            compare(field.text, "a/b c", "the field keeps what was typed until Enter")
            changedSpy.clear()
            keyClick(Qt.Key_Return)
            compare(field.text, cleaned, "Enter shows the stored prefix")
            compare(WebcamGlobal.frameNameMask, cleaned)
            compare(changedSpy.count, 1)
            verify(!field.textField.activeFocus)
            const focused = host.focusedItem
            verify(focused !== null && focused.returnAction !== undefined, "the scene's keys have the focus")

            const frame = captureByButton()
            verify(frame.capFull.startsWith(cleaned + "_"), frame.capFull)
            verify(frame.capTumb.startsWith(cleaned + WebcamGlobal.thumbLabel), frame.capTumb)
            verify(MainWindow.fileExists(MainWindow.capFullDirPath + frame.capFull), frame.capFull)
        }

        function test_a_prefix_with_nothing_left_after_cleaning_keeps_the_stored_one() {
            showTab("prefx")
            WebcamGlobal.frameNameMask = "take"
            tabs.showStoredPrefix()
            const field = tabs.prefixField
            mouseClick(field)
            field.textField.selectAll()
            for (const c of "//")
                keyClick(c)
            compare(WebcamGlobal.frameNameMask, "take")
            keyClick(Qt.Key_Return)
            compare(field.text, "take", "Enter puts the stored prefix back")
        }

        function test_the_tabs_stay_while_time_lapse_runs() {
            showTab("zeitraf")
            const zeitRaffer = tabs.zeitRaffer
            zeitRaffer.applyUnit(0)
            zeitRaffer.setFrequency(1)
            const before = FramesModel.framesCount
            mouseClick(zeitRaffer.startButton)
            verify(WebcamGlobal.zeitRafferRunning)
            tryVerify(() => FramesModel.framesCount > before, 30000, "the first shot comes at once")
            mouseClick(tabButton("prefx"))
            compare(tabs.currentTabName, "zeitraf", "no tab switch while time-lapse runs")
            verify(!tabButton("capmodes").active)
            shoot("pane_zeitraf_running")
            mouseClick(zeitRaffer.startButton)
            verify(!WebcamGlobal.zeitRafferRunning)
            showTab("prefx")
        }

        function test_each_tab_fits_the_pane() {
            const featuresBottom = pane.featuresTabs.mapToItem(pane, 0, pane.featuresTabs.height).y
            const tabsBottom = tabs.mapToItem(pane, 0, tabs.height).y
            verify(tabsBottom <= pane.height, "the tabs fit under the pane: " + tabsBottom + " > " + pane.height)
            verify(featuresBottom <= tabs.mapToItem(pane, 0, 0).y, "below the feature tabs")
            verify(rightEdge(listButton(tabs, tabs.tabCount - 1)) <= pane.width, "the tab row fits")

            const capmodes = tabs.capmodes
            verify(rightEdge(capmodes) <= pane.width, "the capture row fits: " + rightEdge(capmodes))
            shoot("pane_capmodes")
            openModePanel()
            const panel = capmodes.modeButton.contentItem
            verify(panel.mapToItem(pane, 0, 0).x >= 0 && rightEdge(panel) <= pane.width,
                   "the open mode panel fits: " + panel.mapToItem(pane, 0, 0).x + ".." + rightEdge(panel))
            verify(panel.mapToItem(pane, 0, 0).y >= 0, "and does not leave the pane at the top")
            shoot("pane_capmodes_panel")
            WebcamGlobal.globalDismiss()
            tryVerify(() => !capmodes.modeButton.isOpen)

            showTab("prefx")
            verify(rightEdge(tabs.prefixField) <= pane.width)
            shoot("pane_prefix")

            showTab("zeitraf")
            verify(rightEdge(tabs.zeitRaffer.startButton) <= pane.width,
                   "the Start button fits: " + rightEdge(tabs.zeitRaffer.startButton))
            shoot("pane_zeitraf")
        }
    }
}
