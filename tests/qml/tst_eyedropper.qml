import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The eyedropper read-out and the mask marker of the root scene, the kit's
// tab slider button, and the eyedropper picking colours off the live test
// camera's picture.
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

    // Tabs whose state the tab slider buttons switch, over a corner of the
    // scene that the tests leave alone.
    Item {
        id: tabsHost
        objectName: "tabs"
        z: 5000
        width: childrenRect.width
        height: childrenRect.height
        states: [State { name: "first" }, State { name: "second" }]

        TabSliderButton {
            id: firstTab
            targetState: "first"
        }
        TabSliderButton {
            id: secondTab
            x: firstTab.width
            targetState: "second"
            targ: QtObject {
                property bool hasSource: true
                property real picScale: 1
                property int imageRealWidth: 0
                property int imageRealHeight: 0
            }
        }
    }

    TestCase {
        id: testCase
        name: "Eyedropper"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item

        function part(name) {
            const found = findChild(root, name)
            verify(found !== null, name)
            return found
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
        }

        function cleanupTestCase() {
            if (root.capturingDeviceObject.threadIsRunning)
                disconnectCamera()
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
            MainWindow.closeProject()
        }

        function cleanup() {
            WebcamGlobal.eyedropperOn = false
            WebcamGlobal.maskToolOn = false
            WebcamGlobal.eyedropperPos = Qt.point(-8000, -8000)
            WebcamGlobal.maskToolPos = Qt.point(-500, -500)
            WebcamGlobal.rotate = false
        }

        // ---- the read-out ----

        function test_the_read_out_shows_only_while_on_and_over_a_picture_data() {
            return [
                { tag: "on, over the picture", on: true, x: 300, y: 200, shown: true },
                { tag: "off", on: false, x: 300, y: 200, shown: false },
                { tag: "x at the edge", on: true, x: 0, y: 200, shown: false },
                { tag: "y at the edge", on: true, x: 300, y: 0, shown: false },
                { tag: "pointer gone", on: true, x: -8000, y: -8000, shown: false },
                { tag: "the corner pixel", on: true, x: 1, y: 1, shown: true }
            ]
        }

        function test_the_read_out_shows_only_while_on_and_over_a_picture(data) {
            const info = part("eyedropperInfo")
            WebcamGlobal.eyedropperOn = data.on
            WebcamGlobal.eyedropperPos = Qt.point(data.x, data.y)
            compare(info.visible, data.shown)
            if (!data.shown)
                return
            compare(info.x, data.x)
            compare(info.y + info.height + DefFontSizePico, data.y)
            verify(info.z > 1000, "above the scene")
            WebcamGlobal.eyedropperOn = false
            verify(!info.visible, "hides as the tool goes off")
        }

        function test_the_read_out_shows_the_picked_colour() {
            const info = part("eyedropperInfo")
            WebcamGlobal.eyedropperOn = true
            WebcamGlobal.eyedropperPos = Qt.point(400, 300)
            WebcamGlobal.eyedropperColor = "#1a2b3c"
            compare(part("eyedropperRed").text, "26")
            compare(part("eyedropperGreen").text, "43")
            compare(part("eyedropperBlue").text, "60")
            compare(part("eyedropperName").text, " (#1A2B3C)")
            verify(Qt.colorEqual(part("eyedropperSwatch").color, "#1a2b3c"))
            compare(info.width, DefFontSizeNormal * 15)
            const name = part("eyedropperName")
            verify(name.mapToItem(info, name.width, 0).x <= info.width, "the name fits the box")
        }

        // ---- the mask marker ----

        function test_the_mask_circle_is_centred_on_the_tool_data() {
            return [
                { tag: "odd size", size: 41, offset: 20 },
                { tag: "even size", size: 40, offset: 20 },
                { tag: "small", size: 11, offset: 5 }
            ]
        }

        function test_the_mask_circle_is_centred_on_the_tool(data) {
            const circle = part("maskCircle")
            const size = MainWindow.maskToolSize
            MainWindow.maskToolSize = data.size
            WebcamGlobal.maskToolOn = true
            WebcamGlobal.maskToolPos = Qt.point(300, 250)
            verify(circle.visible)
            compare(circle.width, data.size)
            compare(circle.height, data.size)
            compare(circle.x, 300 - data.offset)
            compare(circle.y, 250 - data.offset)
            verify(circle.z >= 2000)
            MainWindow.maskToolSize = size
        }

        function test_the_mask_circle_shows_only_while_on_and_over_a_picture() {
            const circle = part("maskCircle")
            WebcamGlobal.maskToolPos = Qt.point(300, 250)
            verify(!circle.visible)
            WebcamGlobal.maskToolOn = true
            verify(circle.visible)
            WebcamGlobal.maskToolPos = Qt.point(0, 250)
            verify(!circle.visible)
            WebcamGlobal.maskToolPos = Qt.point(300, 250)
            WebcamGlobal.eyedropperOn = true
            verify(!circle.visible, "the eyedropper takes the mask tool's place")
            compare(circle.border.color, WebcamGlobal.maskColor)
            verify(Math.abs(circle.color.a - 0.3) < 0.01)
        }

        // ---- the tab slider button ----

        function test_the_tab_slider_button_adds_a_picture_size_above_200_pixels_data() {
            return [
                { tag: "200 wide", w: 200, h: 100, text: "" },
                { tag: "201 wide", w: 201, h: 100, text: " | 201x100" },
                { tag: "no picture", w: 0, h: 0, text: "" }
            ]
        }

        function test_the_tab_slider_button_adds_a_picture_size_above_200_pixels(data) {
            secondTab.targ.imageRealWidth = data.w
            secondTab.targ.imageRealHeight = data.h
            compare(secondTab.imgSizeValue, data.text)
            compare(firstTab.imgSizeValue, "")
        }

        function test_a_tab_slider_button_click_switches_the_tabs_state() {
            compare(firstTab.isToggled, false)
            compare(firstTab.value, 100)
            mouseClick(secondTab, secondTab.width / 2, DefFontSizeMicro)
            compare(tabsHost.state, "second")
            mouseClick(firstTab, firstTab.width / 2, DefFontSizeMicro)
            compare(tabsHost.state, "first")
            firstTab.isToggled = true
            verify(firstTab.z > secondTab.z)
            firstTab.isToggled = false
        }

        // ---- on the live picture ----

        function connectCamera() {
            if (!QmlTest.liveTestSourceAvailable())
                skip("the live test source is not available")
            WebcamGlobal.connected = false
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "videotest:640x360@30")
            WebcamGlobal.capturingDeviceConnect()
            tryVerify(() => WebcamGlobal.connected, 30000, "the live test camera connects")
            tryVerify(() => WebcamGlobal.scaledWidth > 100 && WebcamGlobal.coordSystemScale > 0, 30000)
            tryVerify(() => WebcamGlobal.ready, 30000)
            waitForPictures(part("display").cameraBox.cameraItem.camera)
        }

        // A few more pictures of the live camera, shown after what was asked of it until now.
        function waitForPictures(live) {
            const frames = QmlTest.frameCounter(live)
            verify(frames !== null, "the camera item's pictures are counted")
            tryVerify(() => frames.count >= 2, 60000, "the live picture goes on")
        }

        function disconnectCamera() {
            WebcamGlobal.capturingDeviceDisconnect()
            tryVerify(() => !WebcamGlobal.connected, 30000)
            tryVerify(() => !root.capturingDeviceObject.threadIsRunning, 30000)
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
        }

        function near(a, b) {
            return Math.abs(a - b) <= 4
        }

        // The colours of the scene's picture on a short row through a point:
        // the bars of the test picture move a few pixels a frame.
        function coloursAround(canvas, x, y, reach) {
            const found = []
            for (let dx = -reach; dx <= reach; dx += 2) {
                const c = canvas.pixel(Math.round(x + dx), Math.round(y))
                found.push({ r: Math.round(c.r * 255), g: Math.round(c.g * 255), b: Math.round(c.b * 255) })
            }
            return found
        }

        function pickAt(live, fx, fy) {
            const before = WebcamGlobal.eyedropperPos
            // A small move first, so that the pointer does arrive over the picture.
            mouseMove(live, live.width * fx - 3, live.height * fy)
            mouseMove(live, live.width * fx, live.height * fy)
            const canvas = grabImage(scene)
            const pos = live.mapToItem(root, live.width * fx, live.height * fy)
            tryVerify(() => WebcamGlobal.eyedropperVisible
                            && Math.abs(WebcamGlobal.eyedropperPos.x - pos.x) <= 1
                            && Math.abs(WebcamGlobal.eyedropperPos.y - pos.y) <= 1, 30000, "the eyedropper follows the pointer")
            return { canvas: canvas, pos: pos }
        }

        function shoot(name) {
            wait(400)
            const file = QmlTest.shotDir + "/eyedropper_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_zz_the_eyedropper_reads_the_colour_under_the_pointer_data() {
            return [
                { tag: "upright", rotate: false },
                { tag: "turned 180 degrees", rotate: true }
            ]
        }

        function test_zz_the_eyedropper_reads_the_colour_under_the_pointer(data) {
            if (!WebcamGlobal.connected)
                connectCamera()
            WebcamGlobal.rotate = data.rotate
            const display = part("display")
            const button = part("eyedropperButton")
            mouseClick(button)
            verify(WebcamGlobal.eyedropperOn)
            const live = display.cameraBox.cameraItem.camera
            verify(live.eyedropperOn)
            // Pictures taken after the turn.
            waitForPictures(live)
            const info = part("eyedropperInfo")
            // The colour bars fill the upper two thirds of the test picture.
            for (const fx of [0.07, 0.36, 0.64, 0.93]) {
                const picked = pickAt(live, fx, data.rotate ? 0.7 : 0.3)
                verify(info.visible)
                compare(info.x, WebcamGlobal.eyedropperPos.x)
                compare(info.y + info.height + DefFontSizePico, WebcamGlobal.eyedropperPos.y)
                const c = WebcamGlobal.eyedropperColor
                const shown = { r: Number(part("eyedropperRed").text), g: Number(part("eyedropperGreen").text),
                                b: Number(part("eyedropperBlue").text) }
                compare(shown.r, Math.round(c.r * 255))
                compare(shown.g, Math.round(c.g * 255))
                compare(shown.b, Math.round(c.b * 255))
                for (const channel of [shown.r, shown.g, shown.b])
                    verify(channel < 40 || channel > 150, "a colour bar: " + JSON.stringify(shown))
                // One row lower: the read-out's box ends right at the pointer's row.
                const around = coloursAround(picked.canvas, picked.pos.x, picked.pos.y + 2, 3 * DefFontSizeNormal)
                verify(around.some(p => near(p.r, shown.r) && near(p.g, shown.g) && near(p.b, shown.b)),
                       "the picked colour " + JSON.stringify(shown) + " is on the picture at the pointer: "
                       + JSON.stringify(around))
            }
            if (QmlTest.shotDir !== "" && !data.rotate)
                shoot("read_out_over_live_view")
            mouseClick(button)
            verify(!WebcamGlobal.eyedropperOn)
            verify(!info.visible)
            if (data.rotate)
                disconnectCamera()
        }

        function test_zzz_mask_circle_screenshot() {
            if (QmlTest.shotDir === "")
                skip("no screenshot folder")
            connectCamera()
            MainWindow.maskToolSize = 60
            WebcamGlobal.maskToolOn = true
            const live = part("display").cameraBox.cameraItem.camera
            const pos = live.mapToItem(root, live.width * 0.5, live.height * 0.85)
            WebcamGlobal.maskToolPos = Qt.point(Math.round(pos.x), Math.round(pos.y))
            shoot("mask_circle")
            WebcamGlobal.maskToolOn = false
            disconnectCamera()
        }
    }
}
