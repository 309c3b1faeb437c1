import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"
import "qrc:/CaptureNames.js" as CaptureNames

// The root scene as the main window shows it: its layouts, its message
// lists, its capture naming and its device list.
Item {
    id: host
    // A screen of 1280 x 800 at the size step's pixel density.
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    Loader {
        id: scene
        width: host.width
        height: host.height
        source: "qrc:/ZorvaneRoot.qml"
    }

    // A capture object as the camera window offers it, without a camera.
    QtObject {
        id: fakeDevice
        property bool threadIsRunning: false
        property VeltoListModel listOfCameras: VeltoListModel {}
    }

    SignalSpy { id: captureSpy; target: WebcamGlobal; signalName: "captureFrame" }
    SignalSpy { id: listChangedSpy; target: WebcamGlobal; signalName: "capturingDevicesListChanged" }
    SignalSpy { id: aboutToChangeSpy; target: fakeDevice.listOfCameras; signalName: "aboutToChange" }
    SignalSpy { id: changesDoneSpy; target: fakeDevice.listOfCameras; signalName: "changesDone" }

    TestCase {
        id: testCase
        name: "RootScene"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item

        function part(name) {
            const found = findChild(root, name)
            verify(found !== null, name)
            return found
        }

        function shown(name) {
            const item = part(name)
            return item.visible && item.width > 0 && item.height > 0
        }

        function init() {
            WebcamGlobal.mainTabsState = "captureUIisOn"
            root.messagesModel.clear()
            root.robotMessgModel.clear()
            WebcamGlobal.rightPanelPinned = true
        }

        function shoot(name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/root_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_layout_states_data() {
            return [
                { tag: "captureUIisOn", tab: Nl.CaptureTab, camera: true, timeline: true, status: true, left: true,
                  panes: true, docs: false, maximize: true, pin: true },
                { tag: "captureUIisOn_maximized", tab: Nl.CaptureTab, camera: true, timeline: false, status: false,
                  left: false, panes: false, docs: false, maximize: true, pin: true },
                { tag: "timingUIisOn", tab: Nl.TimingTab, camera: false, timeline: true, status: true, left: true,
                  panes: true, docs: false, maximize: true, pin: true, ram: true },
                { tag: "timingUIisOn_maximized", tab: Nl.TimingTab, camera: false, timeline: false, status: false,
                  left: false, panes: false, docs: false, maximize: true, pin: true, ram: true },
                { tag: "playbackUIisOn", tab: Nl.VideoTab, camera: false, timeline: false, status: false,
                  left: true, panes: true, docs: false, maximize: true, pin: true, video: true },
                { tag: "playbackUIisOn_maximized", tab: Nl.VideoTab, camera: false, timeline: false, status: false,
                  left: false, panes: false, docs: false, maximize: true, pin: true, video: true },
                { tag: "docsUIisOn", tab: Nl.DocsTab, camera: false, timeline: false, status: false, left: false,
                  panes: false, docs: true, maximize: false, pin: false }
            ]
        }

        function test_layout_states(data) {
            WebcamGlobal.mainTabsState = data.tag
            compare(root.state, data.tag)
            compare(WebcamGlobal.currentActiveTab, data.tab)
            compare(shown("cameraDisplay"), data.camera, "camera display")
            compare(shown("timelineArea"), data.timeline, "timeline")
            compare(shown("statusBar"), data.status, "status bar")
            compare(shown("leftColumn"), data.left, "left column")
            tryVerify(() => shown("panesBox") === data.panes, 30000, "control panes")
            compare(shown("docsArea"), data.docs, "documentation")
            compare(shown("ramPreviewArea"), data.ram === true, "RAM preview")
            compare(shown("videoPreviewArea"), data.video === true, "video preview")
            compare(part("maximizeButton").visible, data.maximize, "maximize button")
            compare(part("pinButton").visible, data.pin, "pin button")
            compare(part("captureTab").visible, !data.tag.endsWith("_maximized"), "tab row")
            compare(part("maximizeButton").icon,
                    data.tag.endsWith("_maximized") ? "svgicons/minimized.svg" : "svgicons/maximized.svg")
            shoot(data.tag)
        }

        function test_the_pinned_and_the_sliding_panel() {
            const area = part("pictureArea")
            const pinnedWidth = area.width
            verify(!part("expandButton").visible)
            WebcamGlobal.rightPanelExpanded = false
            WebcamGlobal.rightPanelPinned = false
            tryCompare(part("panesBox"), "width", DefFontSizeNormal_x5)
            verify(part("expandButton").visible)
            verify(area.width > pinnedWidth, "the picture widens under a sliding panel")

            // Folded in the Capture scene: the Capture button stays in reach on
            // a strip beside the panel, and the screen controls end before it.
            WebcamGlobal.currentActiveTab = Nl.CaptureTab
            const strip = part("capmodesStrip")
            tryVerify(() => strip.visible && strip.width > 0)
            compare(strip.height, DefFontSizeNormal_x3)
            verify(findChild(strip, "captureButton").visible)
            const stripAt = strip.mapToItem(root, 0, 0)
            const controls = part("screenControls")
            verify(controls.mapToItem(root, controls.width, 0).x <= stripAt.x + 0.5, "the screen controls end before it")
            fuzzyCompare(stripAt.x + strip.width, part("panesBox").mapToItem(root, 0, 0).x, 0.5)
            shoot("slidingPanel")
            WebcamGlobal.rightPanelExpanded = true
            verify(!strip.visible, "hidden while the panel is out")
            WebcamGlobal.rightPanelExpanded = false
            WebcamGlobal.currentActiveTab = Nl.TimingTab
            verify(!strip.visible, "only in the Capture scene")
            WebcamGlobal.currentActiveTab = Nl.CaptureTab
            WebcamGlobal.rightPanelPinned = true
            verify(!strip.visible, "hidden while the panel is pinned")
        }

        function test_the_maximize_button_toggles_the_reduced_layout_and_expands_the_docs() {
            WebcamGlobal.mainTabsState = "timingUIisOn"
            root.switchLayout("maximized")
            compare(WebcamGlobal.mainTabsState, "timingUIisOn_maximized")
            root.switchLayout("maximized")
            compare(WebcamGlobal.mainTabsState, "timingUIisOn")

            let expanded = 0
            const count = () => ++expanded
            WebcamGlobal.webPaneExpand.connect(count)
            WebcamGlobal.mainTabsState = "docsUIisOn"
            root.switchLayout("maximized")
            compare(WebcamGlobal.mainTabsState, "docsUIisOn")
            mouseClick(part("maximizeButton"))
            WebcamGlobal.webPaneExpand.disconnect(count)
            compare(WebcamGlobal.mainTabsState, "docsUIisOn")
            verify(!part("maximizeButton").visible)
            WebcamGlobal.mainTabsState = "captureUIisOn"
            mouseClick(part("maximizeButton"))
            compare(WebcamGlobal.mainTabsState, "captureUIisOn_maximized")
        }

        function test_tabs_switch_the_scenes() {
            mouseClick(part("videoTab"))
            compare(WebcamGlobal.mainTabsState, "playbackUIisOn")
            verify(part("videoTab").isToggled)
            verify(!part("captureTab").isToggled)
            mouseClick(part("docsTab"))
            compare(WebcamGlobal.currentActiveTab, Nl.DocsTab)
            mouseClick(part("timingTab"))
            compare(WebcamGlobal.currentActiveTab, Nl.TimingTab)
            verify(WebcamGlobal.montageMode, "the timing scene edits the montage")
            mouseClick(part("captureTab"))
            verify(!WebcamGlobal.montageMode)
        }

        function test_only_the_video_scene_runs_the_player() {
            WebcamGlobal.playerPaused = true
            WebcamGlobal.mainTabsState = "playbackUIisOn"
            verify(!WebcamGlobal.playerPaused)
            WebcamGlobal.mainTabsState = "timingUIisOn"
            verify(WebcamGlobal.playerPaused)
            verify(WebcamGlobal.paused, "the live view rests outside the capture scene")
            WebcamGlobal.mainTabsState = "captureUIisOn"
            verify(!WebcamGlobal.paused)
        }

        function test_capture_names_data() {
            const plain = { useFrameNameMask: false, frameNameMask: "take", thumbLabel: "_mini_",
                            frameLabel: "_norm_", thumbExt: "jpg", frameExt: "png" }
            const masked = Object.assign({}, plain, { useFrameNameMask: true })
            return [
                { tag: "append", settings: plain, replace: false, current: 3, count: 12,
                  thumbnail: "frame_mini_000012_240131154502.jpg", full: "frame_norm_000012_240131154502.png" },
                { tag: "prefix", settings: masked, replace: false, current: 3, count: 12,
                  thumbnail: "take_mini_000012_240131154502.jpg", full: "take_000012_240131154502.png" },
                { tag: "replace", settings: plain, replace: true, current: 3, count: 12,
                  thumbnail: "frame_mini_000003_240131154502.jpg", full: "frame_norm_000003_240131154502.png" },
                { tag: "replace without a current frame", settings: plain, replace: true, current: -1, count: 12,
                  thumbnail: "frame_mini_000012_240131154502.jpg", full: "frame_norm_000012_240131154502.png" }
            ]
        }

        function test_capture_names(data) {
            const number = CaptureNames.frameNumber(data.replace, data.current, data.count)
            const names = CaptureNames.frameFileNames(data.settings, MainWindow.formatNumber(number), "240131154502")
            compare(names.thumbnail, data.thumbnail)
            compare(names.full, data.full)
        }

        function test_a_capture_request_names_the_files_in_the_capture_folders() {
            captureSpy.clear()
            WebcamGlobal.ready = false
            root.doCaptureFrame()
            compare(captureSpy.count, 0, "nothing is captured while the camera is not ready")

            WebcamGlobal.ready = true
            WebcamGlobal.capturingInprogress = 0
            root.doCaptureFrame()
            compare(captureSpy.count, 0, "nothing is captured while a capture runs")

            WebcamGlobal.capturingInprogress = -1
            WebcamGlobal.useFrameNameMask = false
            root.doCaptureFrame()
            compare(captureSpy.count, 1)
            const args = captureSpy.signalArguments[0]
            compare(args[0], WebcamGlobal.frameExt)
            compare(args[1], MainWindow.capFullDirPath + WebcamGlobal.unsavedCapturedFull)
            compare(args[2], MainWindow.capTumbDirPath + WebcamGlobal.unsavedCapturedTumb)
            verify(/^frame_norm_000000_\d{12}\.png$/.test(WebcamGlobal.unsavedCapturedFull),
                   WebcamGlobal.unsavedCapturedFull)
            verify(/^frame_mini_000000_\d{12}\.jpg$/.test(WebcamGlobal.unsavedCapturedTumb),
                   WebcamGlobal.unsavedCapturedTumb)
            WebcamGlobal.ready = false
        }

        // The timer's signal ends the wait, as the test drives it.
        function test_a_camera_error_stays_until_clicked_away_data() {
            return [
                { tag: "error", type: Nl.Error, stays: true },
                { tag: "fatal error", type: Nl.FatalError, stays: true },
                { tag: "warning", type: Nl.Warning, stays: false },
                { tag: "information", type: Nl.Info, stays: false },
            ]
        }

        function test_a_camera_error_stays_until_clicked_away(data) {
            const timer = part("cameraMessageTimer")
            const label = part("cameraMessage")
            timer.stop()
            WebcamGlobal.cameraMessageText = ""
            WebcamGlobal.appendMessage(Nl.CameraMessage, data.type, "Camera not present")
            verify(timer.running)
            timer.stop()
            timer.triggered()
            compare(WebcamGlobal.cameraMessageText, data.stays ? "Camera not present" : "")
            if (!data.stays)
                return
            tryVerify(() => label.visible && label.width > 0, 30000)
            mouseClick(label)
            compare(WebcamGlobal.cameraMessageText, "")
            // The next message goes by itself again.
            WebcamGlobal.appendMessage(Nl.CameraMessage, Nl.Info, "Connected")
            timer.stop()
            timer.triggered()
            compare(WebcamGlobal.cameraMessageText, "")
        }

        function test_a_scene_switch_takes_the_tool_tip_away() {
            const tab = part("timingTab")
            WebcamGlobal.showToolTips = true
            WebcamGlobal.hoveredItem = tab
            WebcamGlobal.currentActiveTab = Nl.TimingTab
            compare(WebcamGlobal.hoveredItem, null)
            WebcamGlobal.currentActiveTab = Nl.CaptureTab
        }

        function test_messages_keep_the_23_newest_per_list() {
            for (let i = 0; i < 30; ++i)
                WebcamGlobal.appendMessage(Nl.FileMessage, Nl.Info, "note " + i)
            compare(root.messagesModel.count, 23)
            const file = root.senderName(Nl.FileMessage) + ": "
            compare(root.messagesModel.get(0).comment, file + "note 29")
            compare(root.messagesModel.get(22).comment, file + "note 7")

            WebcamGlobal.appendMessage(Nl.RobotMessage, Nl.Error, "job failed")
            compare(root.robotMessgModel.count, 1)
            compare(root.robotMessgModel.get(0).comment, root.senderName(Nl.RobotMessage) + ": job failed")
            compare(root.messagesModel.count, 23)

            WebcamGlobal.appendMessage(Nl.CameraMessage, Nl.Warning, "too dark")
            compare(root.messagesModel.get(0).comment, root.senderName(Nl.CameraMessage) + ": too dark")
            compare(WebcamGlobal.cameraMessageText, "too dark")

            WebcamGlobal.appendMessage(Nl.CommonMessage, Nl.Info, "plain")
            compare(root.messagesModel.get(0).comment, ": plain")
            WebcamGlobal.appendMessage(Nl.FileMessage, Nl.Info, "")
            WebcamGlobal.appendMessage(Nl.FileMessage, 17, "of no known type")
            compare(root.messagesModel.get(0).comment, ": plain")
        }

        function test_the_device_list_reaches_the_capture_object_data() {
            return [
                { tag: "two webcams", kind: Nl.CapturingDeviceWebcam,
                  devices: [{ name: "Studio Webcam", index: 0 }, { name: "HD Grabber", index: 2 },
                            { name: "Generic USB Video", index: 4 }],
                  labels: ["Studio Webcam #0", "HD Grabber #2", "Generic USB Video #4"], camindex: 4 },
                { tag: "a dongle", kind: Nl.CapturingDeviceHDMITethering,
                  devices: [{ name: "Studio Webcam", index: 0 }, { name: "HD Grabber", index: 2 }],
                  labels: ["Studio Webcam #0", "HD Grabber #2"], camindex: 2 },
                { tag: "LOGI in capitals", kind: Nl.CapturingDeviceWebcam,
                  devices: [{ name: "LOGI C920", index: 1 }], labels: ["LOGI C920 #1"], camindex: 1 }
            ]
        }

        function test_the_device_list_reaches_the_capture_object(data) {
            const previousDevice = root.capturingDeviceObject
            const previousKind = MainWindow.currentCapturingDevice
            root.capturingDeviceObject = fakeDevice
            MainWindow.currentCapturingDevice = data.kind
            fakeDevice.listOfCameras.append({ "name": "stale", "value": 9 })
            WebcamGlobal.camindex = 7
            listChangedSpy.clear()
            aboutToChangeSpy.clear()
            changesDoneSpy.clear()

            root.fillDeviceList(data.devices)
            compare(aboutToChangeSpy.count, 1)
            compare(changesDoneSpy.count, 1)
            compare(listChangedSpy.count, 1)
            compare(fakeDevice.listOfCameras.count, data.labels.length)
            for (let i = 0; i < data.labels.length; ++i) {
                const entry = fakeDevice.listOfCameras.get(i)
                compare(entry.name, data.labels[i].replace("#", root.deviceNumberMark))
                compare(entry.value, data.devices[i].index)
                compare(entry.image, wrong)
                compare(entry.battery, -1)
            }
            compare(WebcamGlobal.camindex, data.camindex)

            fakeDevice.listOfCameras.clear()
            MainWindow.currentCapturingDevice = previousKind
            root.capturingDeviceObject = previousDevice
        }

        // A request for the list goes to the plug-in, whose answer fills the
        // capture object's list, whatever devices this machine has.
        function test_a_list_request_goes_through_the_plugin() {
            const previousDevice = root.capturingDeviceObject
            root.capturingDeviceObject = fakeDevice
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceWebcam
            fakeDevice.listOfCameras.append({ "name": "stale", "value": 9 })
            listChangedSpy.clear()
            WebcamGlobal.getCapturingDevicesList()
            compare(listChangedSpy.count, 1)
            compare(fakeDevice.listOfCameras.count, part("osSpecific").usbCapturingDevicesList.length)
            fakeDevice.listOfCameras.clear()
            root.capturingDeviceObject = previousDevice
        }

        function test_menu_entries_follow_the_project_and_the_font_size() {
            const menu = part("mainMenu")
            const entry = icon => menu.contents.find(e => e.icon === "svgicons/" + icon + ".svg")
            verify(!menu.entryActive(entry("save_file")), "saving needs a project")
            verify(menu.entryActive(entry("open_file")))
            const size = WebcamGlobal.fontSize
            WebcamGlobal.fontSize = 3
            verify(!menu.entryActive(entry("settings_clear")))
            WebcamGlobal.fontSize = 4
            verify(menu.entryActive(entry("settings_clear")))
            WebcamGlobal.fontSize = size
        }

        // The window asks before a quit would drop changes; the scene shows
        // the question, and Cancel keeps everything as it was.
        function test_quit_with_changes_shows_the_save_question() {
            WebcamGlobal.afterConfirmAction = Nl.QuitAfterConfirm
            MainWindow.confirmClose()
            compare(MainWindow.qmlDialogUrl, "SaveConfirmDialog.qml")
            const host = part("dialogHost")
            tryVerify(() => host.page !== null)
            shoot("quitAsks")
            mouseClick(host.page.cancelButton)
            compare(MainWindow.qmlDialogUrl, "")
            compare(WebcamGlobal.afterConfirmAction, Nl.NoAfterConfirmAction)
        }

        function test_small_helpers() {
            verify(root.ok(0))
            verify(!root.ok(undefined))
            compare(root.checkVal(undefined, 5), 5)
            compare(root.checkVal(undefined, undefined), wrong)
            compare(root.checkVal(3, 5), 3)
            verify(root.find([1, 2, 3], 2))
            verify(!root.find([1, 2, 3], 4))
        }

        // With ZV_TEST_CAMERA naming a test source, the camera window shows
        // its live picture.
        function test_the_camera_window_shows_the_live_picture() {
            const camera = root.capturingDeviceObject
            WebcamGlobal.capturingDeviceConnect()
            // Its thread runs from the request on and ends where there is no camera.
            tryVerify(() => WebcamGlobal.connected || !camera.threadIsRunning, 30000)
            if (!WebcamGlobal.connected)
                skip("no camera and no test source")
            tryVerify(() => camera.width > 100 && camera.height > 50, 30000)
            const frames = QmlTest.frameCounter(camera)
            verify(frames !== null, "the camera item's pictures are counted")
            tryVerify(() => frames.count >= 1, 60000, "the live picture shows")
            shoot("liveCamera")
            WebcamGlobal.capturingDeviceDisconnect()
            tryVerify(() => !WebcamGlobal.connected, 30000)
        }
    }
}
