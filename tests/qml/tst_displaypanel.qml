import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The capture scene's display panel in the root scene: the tool columns
// beside the layered view, each reaching the shared state, their scrolling
// when the room is short, and the battery warnings of a photo camera.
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

    // A photo camera as the capture object offers it, without a camera.
    QtObject {
        id: photoCamera
        property bool threadIsRunning: false
        property bool connected: false
        property int batteryLevel: -1
        property VeltoListModel listOfCameras: VeltoListModel {}
    }

    SignalSpy { id: clearCacheSpy; target: WebcamGlobal; signalName: "clearCache" }
    SignalSpy { id: soundSpy; signalName: "warningSound" }

    TestCase {
        id: testCase
        name: "DisplayPanel"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property var display: null
        property var liveDevice: null

        function part(name) {
            const found = findChild(root, name)
            verify(found !== null, name)
            return found
        }

        // The flickable of the tool column that holds the item.
        function columnOf(item) {
            for (let p = item.parent; p; p = p.parent) {
                if (p.contentY !== undefined && p.interactive !== undefined)
                    return p
            }
            return null
        }

        // Scrolls the item's column so that the whole item shows, as the wheel would.
        function reveal(item) {
            const flick = columnOf(item)
            verify(flick !== null)
            const top = item.mapToItem(flick.contentItem, 0, 0).y
            const wanted = top - Math.max(0, (flick.height - item.height) / 2)
            flick.contentY = Math.max(0, Math.min(wanted, flick.contentHeight - flick.height))
            const shownTop = item.mapToItem(flick, 0, 0).y
            verify(shownTop >= -0.5 && shownTop + item.height <= flick.height + 0.5, item.objectName + " fits its column")
        }

        function press(name) {
            const item = part(name)
            // A tool that just appeared has its place once its column is laid out.
            if (item.parent && item.parent.forceLayout !== undefined)
                item.parent.forceLayout()
            reveal(item)
            mouseClick(item)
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
            display = part("display")
            soundSpy.target = display
            liveDevice = root.capturingDeviceObject
        }

        function cleanupTestCase() {
            if (root.capturingDeviceObject.threadIsRunning)
                disconnectCamera()
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
            MainWindow.closeProject()
        }

        function init() {
            WebcamGlobal.connected = true
            WebcamGlobal.eyedropperOn = false
            WebcamGlobal.grayscale = false
            WebcamGlobal.blend = Nl.NoBlend
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceWebcam
            soundSpy.clear()
        }

        function cleanup() {
            for (const name of ["doubleWarningFirst", "doubleWarningSecond"])
                findChild(display, name).stop()
            WebcamGlobal.connected = false
            if (root.capturingDeviceObject === photoCamera)
                root.capturingDeviceObject = liveDevice
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceWebcam
            photoCamera.batteryLevel = -1
        }

        // ---- the tools ----

        // While a camera connects, the ring turns below the texts that say how.
        function test_the_busy_ring_keeps_off_the_connection_texts() {
            WebcamGlobal.connected = false
            const busy = part("cameraBoxBusy")
            const text = part("notConnectedText")
            busy.active = true
            tryVerify(() => busy.visible && text.visible && text.width > 0, 30000)
            const ring = busy.mapToItem(root, 0, 0, busy.width, busy.height)
            const words = text.mapToItem(root, 0, 0, text.width, text.height)
            verify(ring.y >= words.y + words.height || ring.y + ring.height <= words.y
                   || ring.x >= words.x + words.width || ring.x + ring.width <= words.x,
                   "the ring at " + JSON.stringify(ring) + " lies on the words at " + JSON.stringify(words))
            busy.active = false
        }

        function test_each_toggle_of_the_columns_switches_its_shared_property_data() {
            return [
                { tag: "fit", button: "fitButton", property: "resize" },
                { tag: "black and white", button: "greyButton", property: "grayscale" },
                { tag: "smoothing", button: "smoothingButton", property: "smoothRender" },
                { tag: "rotate", button: "rotateButton", property: "rotate" },
                { tag: "crop", button: "cropButton", property: "crop" },
                { tag: "paths", button: "pathsButton", property: "guidesOn" },
                { tag: "zoom area frame", button: "zoomAreaFrameButton", property: "focusFrameOn", photo: true }
            ]
        }

        function test_each_toggle_of_the_columns_switches_its_shared_property(data) {
            if (data.photo)
                MainWindow.currentCapturingDevice = Nl.CapturingDeviceCanonEOS
            const button = part(data.button)
            verify(button.visible)
            const before = WebcamGlobal[data.property]
            compare(button.isToggled, before)
            press(data.button)
            compare(WebcamGlobal[data.property], !before)
            compare(button.isToggled, !before)
            press(data.button)
            compare(WebcamGlobal[data.property], before)
            compare(button.isToggled, before)
        }

        function test_the_camera_tools_wait_for_a_camera_and_paths_for_a_project_data() {
            return [
                { tag: "fit", button: "fitButton", property: "resize", needs: "camera" },
                { tag: "eyedropper", button: "eyedropperButton", property: "eyedropperOn", needs: "camera" },
                { tag: "black and white", button: "greyButton", property: "grayscale", needs: "camera" },
                { tag: "smoothing", button: "smoothingButton", property: "smoothRender", needs: "camera" },
                { tag: "rotate", button: "rotateButton", property: "rotate", needs: "camera" },
                { tag: "crop", button: "cropButton", property: "crop", needs: "nothing" },
                { tag: "paths", button: "pathsButton", property: "guidesOn", needs: "project" }
            ]
        }

        function test_the_camera_tools_wait_for_a_camera_and_paths_for_a_project(data) {
            WebcamGlobal.connected = false
            const button = part(data.button)
            compare(button.active, data.needs !== "camera")
            const before = WebcamGlobal[data.property]
            press(data.button)
            compare(WebcamGlobal[data.property], data.needs === "camera" ? before : !before)
            if (data.needs !== "camera")
                press(data.button)
            compare(WebcamGlobal[data.property], before)
        }

        function test_the_eyedropper_button_switches_grey_off_both_ways() {
            WebcamGlobal.grayscale = true
            press("eyedropperButton")
            verify(WebcamGlobal.eyedropperOn)
            verify(!WebcamGlobal.grayscale)
            verify(part("eyedropperButton").isToggled)
            // Grey switches the eyedropper off; the eyedropper switched on again keeps grey.
            WebcamGlobal.grayscale = true
            WebcamGlobal.eyedropperOn = true
            press("eyedropperButton")
            verify(!WebcamGlobal.eyedropperOn)
            verify(!WebcamGlobal.grayscale)
        }

        function test_clear_cache_sends_the_shared_signal_only_with_a_camera() {
            clearCacheSpy.clear()
            press("clearCacheButton")
            compare(clearCacheSpy.count, 1)
            WebcamGlobal.connected = false
            press("clearCacheButton")
            compare(clearCacheSpy.count, 1)
        }

        function test_the_frame_rate_badge_shows_the_camera_fps_while_connected() {
            WebcamGlobal.fps = 30
            const badge = part("fpsBadge")
            verify(badge.visible)
            compare(part("fpsText").text, "30")
            WebcamGlobal.fps = 12
            compare(part("fpsText").text, "12")
            WebcamGlobal.connected = false
            verify(!badge.visible)
        }

        function test_the_crop_toggle_shows_the_frame_size() {
            const width = WebcamGlobal.cropAreaW
            const height = WebcamGlobal.cropAreaH
            compare(part("cropLabel").text, " " + width + "x" + height)
            const button = part("cropButton")
            verify(button.width >= part("cropLabel").implicitWidth)
            verify(button.width <= display.rightColumn.width)
        }

        function test_the_window_buttons_are_off_while_their_window_is_open_data() {
            return [
                { tag: "second monitor", button: "secondMonitorButton", flag: "videoVillageWndwVisible" },
                { tag: "scopes", button: "scopesButton", flag: "oscilloscopeWndwVisible" }
            ]
        }

        function test_the_window_buttons_are_off_while_their_window_is_open(data) {
            const button = part(data.button)
            verify(button.active)
            MainWindow[data.flag] = true
            verify(!button.active)
            MainWindow[data.flag] = false
            verify(button.active)
        }

        function test_the_battery_and_zoom_area_tools_show_only_for_a_photo_camera() {
            const battery = part("batteryIndicator")
            const frame = part("zoomAreaFrameButton")
            verify(!battery.visible)
            verify(!frame.visible)
            root.capturingDeviceObject = photoCamera
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceCanonEOS
            verify(battery.visible)
            verify(frame.visible)
            photoCamera.batteryLevel = 64
            compare(battery.level, 64)
            verify(battery.normal)
            photoCamera.batteryLevel = -1
            verify(!battery.normal, "a negative level shows the disabled state")
            photoCamera.batteryLevel = 64
            WebcamGlobal.connected = false
            compare(battery.level, 0)
            verify(!battery.active)
        }

        // ---- the layout ----

        function test_the_columns_frame_the_view_above_the_tabs() {
            const left = display.leftColumn
            const right = display.rightColumn
            const view = display.flickerBox
            const tabs = part("mainViewTabs")
            const tabsTop = tabs.mapToItem(display, 0, 0).y
            verify(left.x + left.width <= view.x)
            verify(view.x + view.width <= right.x)
            verify(right.x + right.width <= display.width + 0.5)
            verify(left.y + left.height <= tabsTop)
            verify(right.y + right.height <= tabsTop)
            compare(tabs.mapToItem(display, 0, 0).x, view.x)
            const zoom = part("zoomSidePanel")
            verify(zoom.mapToItem(display, 0, 0).x >= view.x + view.width)
        }

        function test_short_columns_scroll_and_reach_their_last_tool() {
            // Room for a few tools only.
            scene.height = Math.round(host.height * 0.55)
            for (const column of [display.leftColumn, display.rightColumn]) {
                tryVerify(() => column.scrolling, 30000, column.objectName)
                verify(column.scrollBar.visible)
                const tabsTop = part("mainViewTabs").mapToItem(display, 0, 0).y
                verify(column.y + column.height <= tabsTop, "the column stays above the tabs")
                const flick = column.flickable
                flick.contentY = 0
                mouseWheel(column, column.width / 2, column.height / 2, 0, -120)
                verify(flick.contentY > 0, "the wheel scrolls " + column.objectName)
                for (let i = 0; i < 50; ++i)
                    mouseWheel(column, column.width / 2, column.height / 2, 0, -120)
                compare(flick.contentY, flick.contentHeight - flick.height)
                mouseWheel(column, column.width / 2, column.height / 2, 0, 120)
                verify(flick.contentY < flick.contentHeight - flick.height)
            }
            press("clearCacheButton")
            press("zoomRestoreButton")
            scene.height = host.height
            tryVerify(() => !display.leftColumn.scrolling && !display.rightColumn.scrolling, 30000)
            compare(display.leftColumn.flickable.contentY, 0)
            verify(!display.leftColumn.scrollBar.visible)
        }

        function test_the_guides_place_shows_with_a_camera_guides_and_a_project() {
            const place = part("guidesPlace")
            WebcamGlobal.guidesOn = true
            verify(place.visible)
            fuzzyCompare(place.width, WebcamGlobal.scaledWidth * 1.1, 0.01)
            fuzzyCompare(place.height, WebcamGlobal.scaledHeight * 1.1, 0.01)
            verify(part("vectorBox").visible)
            WebcamGlobal.connected = false
            verify(!place.visible)
            WebcamGlobal.connected = true
            WebcamGlobal.guidesOn = false
            verify(!place.visible)
        }

        // ---- battery warnings ----

        function setBatteryLevel(from, to) {
            root.capturingDeviceObject = photoCamera
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceCanonEOS
            photoCamera.batteryLevel = from
            soundSpy.clear()
            photoCamera.batteryLevel = to
        }

        function sounds() {
            const played = []
            for (let i = 0; i < soundSpy.count; ++i)
                played.push(soundSpy.signalArguments[i][0])
            return played
        }

        function test_a_battery_level_change_sounds_its_warning_data() {
            return [
                { tag: "51 to 50", from: 51, to: 50, sounds: [0] },
                { tag: "60 to 51", from: 60, to: 51, sounds: [] },
                { tag: "32 to 31", from: 32, to: 31, sounds: [0] },
                { tag: "31 to 30", from: 31, to: 30, sounds: [1] },
                { tag: "27 to 26", from: 27, to: 26, sounds: [1] },
                { tag: "100 to 25", from: 100, to: 25, sounds: [1, 1], delayed: true },
                { tag: "100 to 20", from: 100, to: 20, sounds: [1, 1], delayed: true },
                { tag: "100 to 11", from: 100, to: 11, sounds: [1, 1], delayed: true },
                { tag: "100 to 10", from: 100, to: 10, sounds: [] },
                { tag: "100 to 3", from: 100, to: 3, sounds: [] }
            ]
        }

        // The double warning's timers run out when the test says so: stopped,
        // then triggered, as at the end of their interval.
        function warningTimer(name) {
            const timer = findChild(display, name)
            verify(timer !== null, name)
            return timer
        }

        function elapse(timer) {
            verify(timer.running, timer.objectName + " runs")
            timer.stop()
            timer.triggered()
        }

        function test_a_battery_level_change_sounds_its_warning(data) {
            const first = warningTimer("doubleWarningFirst")
            const second = warningTimer("doubleWarningSecond")
            setBatteryLevel(data.from, data.to)
            if (!data.delayed) {
                compare(sounds(), data.sounds)
                verify(!display.warningPending, "nothing follows")
                return
            }
            compare(sounds(), [], "the double warning waits")
            verify(display.warningPending)
            compare(first.interval, 2000, "two seconds before the first sound")
            elapse(first)
            compare(sounds(), [1])
            verify(display.warningPending)
            compare(second.interval, 800, "the second sound a moment later")
            elapse(second)
            compare(sounds(), data.sounds)
            verify(!display.warningPending)
        }

        function test_no_warning_while_the_indicator_is_hidden() {
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceWebcam
            root.capturingDeviceObject = photoCamera
            photoCamera.batteryLevel = 51
            photoCamera.batteryLevel = 50
            photoCamera.batteryLevel = 20
            verify(!display.warningPending)
            compare(soundSpy.count, 0)
        }

        function test_disconnecting_silences_the_rest_of_a_double_warning_data() {
            return [
                { tag: "before the first sound", waitFor: 0, sounds: 0 },
                { tag: "between the sounds", waitFor: 1, sounds: 1 }
            ]
        }

        function test_disconnecting_silences_the_rest_of_a_double_warning(data) {
            const first = warningTimer("doubleWarningFirst")
            const second = warningTimer("doubleWarningSecond")
            setBatteryLevel(100, 22)
            if (data.waitFor > 0)
                elapse(first)
            compare(soundSpy.count, data.waitFor)
            WebcamGlobal.connected = false
            elapse(data.waitFor > 0 ? second : first)
            verify(!display.warningPending)
            compare(soundSpy.count, data.sounds)
        }

        // ---- with the live test camera ----

        function connectCamera() {
            if (!QmlTest.liveTestSourceAvailable())
                skip("the live test source is not available")
            WebcamGlobal.connected = false
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "videotest:640x360@30")
            WebcamGlobal.capturingDeviceConnect()
            tryVerify(() => WebcamGlobal.connected, 30000, "the live test camera connects")
            tryVerify(() => WebcamGlobal.scaledWidth > 100 && WebcamGlobal.coordSystemScale > 0, 30000)
            tryVerify(() => WebcamGlobal.ready, 30000)
            const frames = QmlTest.frameCounter(root.capturingDeviceObject)
            verify(frames !== null, "the camera item's pictures are counted")
            tryVerify(() => frames.count >= 1, 60000, "the live picture shows")
        }

        function disconnectCamera() {
            WebcamGlobal.capturingDeviceDisconnect()
            tryVerify(() => !WebcamGlobal.connected, 30000)
            tryVerify(() => !root.capturingDeviceObject.threadIsRunning, 30000)
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
        }

        function shoot(name) {
            wait(400)
            const file = QmlTest.shotDir + "/displaypanel_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_zz_the_tools_reach_the_live_camera() {
            connectCamera()
            const live = display.cameraBox.cameraItem.camera
            compare(live.rotate, false)
            press("rotateButton")
            verify(live.rotate)
            press("greyButton")
            verify(live.grayscale)
            press("smoothingButton")
            compare(live.renderSmooth, WebcamGlobal.smoothRender)
            press("eyedropperButton")
            verify(live.eyedropperOn)
            verify(!live.grayscale)
            press("rotateButton")
            press("eyedropperButton")
            press("smoothingButton")
            verify(!live.rotate && !live.eyedropperOn)
            disconnectCamera()
        }

        function test_zzz_screenshots() {
            if (QmlTest.shotDir === "")
                skip("no screenshot folder")
            connectCamera()
            WebcamGlobal.fps = 30
            shoot("capture_scene")
            WebcamGlobal.crop = true
            WebcamGlobal.rotate = true
            WebcamGlobal.smoothRender = true
            WebcamGlobal.eyedropperOn = true
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceCanonEOS
            root.capturingDeviceObject.batteryLevel = 64
            shoot("photo_camera_tools_on")
            root.capturingDeviceObject.batteryLevel = -1
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceWebcam
            WebcamGlobal.crop = false
            WebcamGlobal.rotate = false
            WebcamGlobal.eyedropperOn = false
            // The columns when the room is short.
            scene.height = Math.round(host.height * 0.55)
            display.rightColumn.flickable.contentY = display.rightColumn.flickable.contentHeight
                                                     - display.rightColumn.flickable.height
            shoot("short_columns_scrolled")
            scene.height = host.height
            disconnectCamera()
        }
    }
}
