import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The camera controls pane and the display's connection overlays in the root
// scene, driven by clicks and keys with the live test source connected: each
// control reaches the live-view item and the shared state.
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

    SignalSpy { id: frameSizeSpy; target: WebcamGlobal; signalName: "setFrameSize" }
    SignalSpy { id: readSpy; target: WebcamGlobal; signalName: "updateWebcamSettings" }
    SignalSpy { id: disconnectSpy; target: WebcamGlobal; signalName: "capturingDeviceDisconnect" }
    SignalSpy { id: messageTimerSpy; signalName: "runningChanged" }

    TestCase {
        id: testCase
        name: "CameraControls"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property var pane: null

        function part(name, from) {
            const found = findChild(from ? from : root, name)
            verify(found !== null, name)
            return found
        }

        function camera() {
            return root.capturingDeviceObject
        }

        // Scrolls the pane's controls so that the item shows, as the wheel would.
        function reveal(item) {
            const flick = pane.scroller
            const top = item.mapToItem(flick.contentItem, 0, 0).y
            const wanted = top - Math.max(0, (flick.height - item.height) / 2)
            flick.contentY = Math.max(0, Math.min(wanted, flick.contentHeight - flick.height))
            const shownTop = item.mapToItem(flick, 0, 0).y
            verify(shownTop >= -0.5 && shownTop + item.height <= flick.height + 0.5, item.objectName + " shows")
        }

        function press(item) {
            reveal(item)
            mouseClick(item)
        }

        function connectCamera() {
            if (!QmlTest.liveTestSourceAvailable())
                skip("the live test source is not available")
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "videotest:1280x720@30")
            WebcamGlobal.capturingDeviceConnect()
            waitForConnection()
        }

        function waitForConnection() {
            tryVerify(() => WebcamGlobal.connected, 30000, "the live test camera connects")
            tryVerify(() => WebcamGlobal.ready && WebcamGlobal.coordSystemWidth === 1280, 30000)
        }

        function disconnectCamera() {
            WebcamGlobal.capturingDeviceDisconnect()
            tryVerify(() => !WebcamGlobal.connected, 30000)
            tryVerify(() => !camera().threadIsRunning, 30000)
        }

        function controls() {
            tryVerify(() => pane.controls.item !== null && pane.controls.item.resolution !== undefined, 30000,
                      "the camera's controls file")
            return pane.controls.item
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
            pane = part("captureControlsPane")
            tryVerify(() => pane.expanded)
            // A rate that is no preset, set before the camera comes.
            WebcamGlobal.powerFactor = 40
            connectCamera()
        }

        function cleanupTestCase() {
            if (camera().threadIsRunning)
                disconnectCamera()
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
            WebcamGlobal.rotate = false
            WebcamGlobal.grayscale = false
            WebcamGlobal.smoothRender = false
            WebcamGlobal.crop = false
            MainWindow.closeProject()
        }

        function init() {
            if (!WebcamGlobal.connected)
                connectCamera()
            MainWindow.qmlDialogUrl = ""
            pane.tabs.showTab("camera")
        }

        function test_a_rate_of_no_preset_shows_max_once_connected() {
            const power = controls().powerFactor
            verify(power.visible)
            compare(power.buttons.selectedIndex, 2)
            compare(camera().powerFactor, 40, "showing it does not change it")
        }

        function test_each_switch_reaches_the_live_view_item_data() {
            return [
                { tag: "rotation", box: "rotateBox", shared: "rotate", item: "rotate" },
                { tag: "grey", box: "grayBox", shared: "grayscale", item: "grayscale" },
                { tag: "smoothing", box: "smoothBox", shared: "smoothRender", item: "renderSmooth" },
                { tag: "crop", box: "cropBox", shared: "crop", item: "" },
            ]
        }

        function test_each_switch_reaches_the_live_view_item(data) {
            const box = part(data.box, pane)
            verify(box.active)
            WebcamGlobal[data.shared] = false
            press(box)
            verify(WebcamGlobal[data.shared], "on in the shared state")
            if (data.item !== "")
                verify(camera()[data.item], "on in the item")
            press(box)
            verify(!WebcamGlobal[data.shared])
            if (data.item !== "")
                verify(!camera()[data.item])
            // The box follows the state when something else sets it.
            WebcamGlobal[data.shared] = true
            verify(box.checked)
            WebcamGlobal[data.shared] = false
            verify(!box.checked)
        }

        function test_each_rate_preset_sets_the_item_rate_data() {
            return [
                { tag: "Min", index: 0, value: 300 },
                { tag: "Middle", index: 1, value: 90 },
                { tag: "Max", index: 2, value: 20 },
            ]
        }

        function test_each_rate_preset_sets_the_item_rate(data) {
            const power = controls().powerFactor
            WebcamGlobal.powerFactor = 40
            const button = power.buttons.children[0].contentItem.children[data.index]
            verify(button !== undefined, "button " + data.tag)
            press(button)
            compare(WebcamGlobal.powerFactor, data.value)
            compare(camera().powerFactor, data.value)
            compare(power.buttons.selectedIndex, data.index)
        }

        function test_a_resolution_the_camera_cannot_give_leaves_the_delivered_size_shown() {
            const list = controls().resolution
            compare(list.listCount, 16)
            compare(list.selectedText, "1280x720")
            press(list)
            tryVerify(() => list.listShown)
            // The open list lives on the scene root.
            const entry = findEntry(root, "4K Ultra HD")
            verify(entry !== null, "the 4K entry")
            frameSizeSpy.clear()
            const frames = QmlTest.frameCounter(camera())
            verify(frames !== null, "the camera item's pictures are counted")
            mouseClick(entry)
            const seen = frames.count
            compare(frameSizeSpy.count, 1)
            compare(frameSizeSpy.signalArguments[0][0], 4096)
            compare(frameSizeSpy.signalArguments[0][1], 2160)
            // The camera takes the request before it grabs its next picture:
            // the second picture shown from here on was grabbed after it.
            tryVerify(() => frames.count >= seen + 2, 60000, "the camera goes on after the request")
            verify(WebcamGlobal.connected)
            compare(list.selectedText, Math.round(WebcamGlobal.coordSystemWidth) + "x"
                    + Math.round(WebcamGlobal.coordSystemHeight))
            compare(list.selectedText, "1280x720")
        }

        function findEntry(item, text) {
            if (item.text === text && item.isCurrent !== undefined && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findEntry(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function test_the_settings_buttons_read_the_camera_and_hide_the_driver_dialog() {
            const props = controls().properties
            verify(!props.settingsButton.visible, "no driver dialog on this system")
            readSpy.clear()
            press(props.readButton)
            compare(readSpy.count, 1)
        }

        // The page once the scene's dialog host shows it where it will stay.
        function openedDialog(name) {
            const hostItem = part("dialogHost")
            let page = null
            tryVerify(() => hostItem.visible && hostItem.loader.status === Loader.Ready
                      && (page = hostItem.page) !== null && page.objectName === name && page.visible && page.width > 0,
                      30000, name)
            waitForRendering(page)
            return page
        }

        function test_a_right_click_on_the_view_offers_the_disconnect_overlay_and_its_dialog_disconnects() {
            const overlay = part("displayDisconnector")
            const view = part("cameraBox")
            verify(!overlay.visible)
            mouseClick(view, view.width / 2, view.height / 2, Qt.RightButton)
            tryVerify(() => overlay.visible, 30000, "offered by a right click")
            mouseClick(view, view.width / 2, view.height / 2, Qt.RightButton)
            tryVerify(() => !overlay.visible, 30000, "taken back by the next one")
            mouseClick(view, view.width / 2, view.height / 2, Qt.RightButton)
            tryVerify(() => overlay.visible)
            mouseClick(overlay.closeButton)
            verify(!overlay.visible, "closed")

            // Disconnect, answered No: still connected.
            mouseClick(view, view.width / 2, view.height / 2, Qt.RightButton)
            tryVerify(() => overlay.visible)
            mouseClick(overlay.disconnectButton)
            verify(!overlay.visible)
            compare(MainWindow.qmlDialogUrl, "CamDisconnectConfirmDialog.qml")
            let dialog = openedDialog("camDisconnectConfirmDialog")
            verify(dialog.text.indexOf(WebcamGlobal.cameraName) >= 0)
            disconnectSpy.clear()
            mouseClick(dialog.cancelButton)
            compare(MainWindow.qmlDialogUrl, "")
            compare(disconnectSpy.count, 0, "nothing asked the camera to go")
            verify(WebcamGlobal.connected)

            // Answered Yes with the keyboard.
            mouseClick(view, view.width / 2, view.height / 2, Qt.RightButton)
            tryVerify(() => overlay.visible)
            mouseClick(overlay.disconnectButton)
            dialog = openedDialog("camDisconnectConfirmDialog")
            keyClick(Qt.Key_Return)
            tryVerify(() => MainWindow.qmlDialogUrl === "", 30000, "the dialog took the key")
            tryVerify(() => !WebcamGlobal.connected, 30000, "disconnected by the dialog")
            tryVerify(() => !camera().threadIsRunning, 30000)
            verify(!overlay.visible)
        }

        function test_the_connections_box_connects_and_leaves_when_connected() {
            if (WebcamGlobal.connected)
                disconnectCamera()
            const box = part("connectionsBox")
            const text = part("notConnectedText", box)
            verify(text.visible)
            verify(text.text.indexOf(WebcamGlobal.cameraName) > 0)
            compare(part("timingHint", box).visible, FramesModel.framesCount > 0)
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "videotest:1280x720@30")
            const button = part("connectButton", part("connectionsConnectBox", box))
            const offline = button.text
            mouseClick(button)
            waitForConnection()
            verify(!text.visible, "gone once connected")
            verify(part("connectButton", pane.connectBox).text !== offline, "the pane's button turned to disconnect")
        }

        // The test ends the message's wait itself, by the timer's signal.
        function test_a_camera_message_goes_three_and_a_half_seconds_after_the_first() {
            const label = part("cameraMessage")
            const timer = part("cameraMessageTimer")
            compare(timer.interval, 3500)
            // The connect's own messages out of the way first.
            timer.stop()
            WebcamGlobal.cameraMessageText = ""
            WebcamGlobal.cameraMessageText = "first"
            verify(label.visible)
            verify(timer.running)
            messageTimerSpy.target = timer
            messageTimerSpy.clear()
            WebcamGlobal.cameraMessageText = "second"
            compare(messageTimerSpy.count, 0, "the first one's wait goes on, not started again")
            timer.triggered()
            compare(WebcamGlobal.cameraMessageText, "", "cleared when the first wait ends")
            verify(!label.visible)
            timer.stop()
            messageTimerSpy.target = null
        }

        function test_zz_a_short_window_switches_the_histogram_off_for_good() {
            WebcamGlobal.histogramOn = true
            const tall = scene.height
            scene.height = Math.round(360 * DpiScale)
            tryVerify(() => pane.scroller.height <= DefFontSizeNormal_x3, 30000, "the controls are squeezed")
            tryVerify(() => !WebcamGlobal.histogramOn, 30000)
            // Taller than at the start: the capture features at the pane's
            // foot leave the controls a single row there.
            scene.height = tall + Math.round(100 * DpiScale)
            tryVerify(() => pane.scroller.height > DefFontSizeNormal_x3, 30000, "the controls have room again")
            verify(!WebcamGlobal.histogramOn, "growing does not switch it back on")
            WebcamGlobal.histogramOn = true
            mouseClick(pane.histogramButton)
            verify(!WebcamGlobal.histogramOn)
            mouseClick(pane.histogramButton)
            verify(WebcamGlobal.histogramOn)
        }

        function shoot(item, name) {
            wait(400)
            const file = QmlTest.shotDir + "/cameracontrols_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_zzz_screenshots() {
            if (QmlTest.shotDir === "")
                skip("no screenshot folder")
            const c = controls()
            shoot(scene, "connected")
            c.properties.section.open = true
            wait(300)
            pane.scroller.contentY = 0
            shoot(pane, "pane_top")
            const flick = pane.scroller
            const sectionTop = c.properties.section.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.min(sectionTop, flick.contentHeight - flick.height)
            shoot(pane, "pane_camera_controls")
            pane.scroller.contentY = pane.scroller.contentHeight - pane.scroller.height
            shoot(pane, "pane_bottom")
            pane.scroller.contentY = 0
            press(c.resolution)
            shoot(scene, "resolution_list")
            WebcamGlobal.globalDismiss()
            pane.tabs.showTab("layers")
            shoot(pane, "layers_tab")
            pane.tabs.showTab("camera")
            const view = part("cameraBox")
            mouseClick(view, view.width / 2, view.height / 2, Qt.RightButton)
            shoot(scene, "disconnector")
            mouseClick(part("displayDisconnector").disconnectButton)
            shoot(scene, "disconnect_dialog")
            keyClick(Qt.Key_Return)
            tryVerify(() => !WebcamGlobal.connected, 30000)
            tryVerify(() => !camera().threadIsRunning, 30000)
            shoot(scene, "disconnected")
        }
    }
}
