import QtQuick
import QtTest
import "qrc:/"

// The zoom box of the main views with its side panel and overview: wheel
// zoom bounded by the shared state, middle-button panning inside the zoomed
// picture, clicks reaching the content, the slider mapping and the hint.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    readonly property string photo: "file:///usr/share/backgrounds/gnome/adwaita-l.webp"

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    FlickerBox {
        id: box
        objectName: "flickerBox"
        x: Math.round(300 * DpiScale)
        y: Math.round(200 * DpiScale)
        width: Math.round(400 * DpiScale)
        height: Math.round(260 * DpiScale)
        rootItemW: width
        rootItemH: height
        scaleFactorName: "camScaleFactor"
        scaleFactor: WebcamGlobal.camScaleFactor

        Image {
            anchors.fill: parent
            source: host.photo
            sourceSize.width: 1280
            fillMode: Image.PreserveAspectCrop
        }

        MouseArea {
            id: content
            property var pressedButtons: []
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: mouse => pressedButtons = pressedButtons.concat([mouse.button])
        }
    }

    ZoomSidePanel {
        id: panel
        objectName: "zoomSidePanel"
        anchors.left: box.right
        anchors.leftMargin: DefFontSizeNano
        anchors.top: box.top
        height: box.height
        fonColor: GlobalDarkColor
        propName: "camScaleFactor"
    }

    AreaViewBox {
        id: overview
        objectName: "areaViewBox"
        anchors.left: box.left
        anchors.bottom: box.bottom
        anchors.margins: DefFontSizeNormal
        width: Math.round(box.width / 3)
        source: host.photo
        flipable: box
        targetWidth: box.contentW
        targetHeight: box.contentH
    }

    SignalSpy { id: centralizeSpy; target: WebcamGlobal; signalName: "centralize" }

    TestCase {
        id: testCase
        name: "FlickerBox"
        when: windowShown

        function part(root, name) {
            const found = findChild(root, name)
            verify(found !== null, name)
            return found
        }

        // Where the content sits when it is not panned.
        function centredX() { return (box.contentW - box.width) / 2 }
        function centredY() { return (box.contentH - box.height) / 2 }

        function middleDrag(dx, dy, whileHeld) {
            const x0 = dx >= 0 ? 2 : box.width - 2
            const y0 = dy >= 0 ? 2 : box.height - 2
            mousePress(box, x0, y0, Qt.MiddleButton)
            for (let i = 1; i <= 4; ++i)
                mouseMove(box, x0 + dx * i / 4, y0 + dy * i / 4, -1, Qt.MiddleButton)
            if (whileHeld)
                whileHeld()
            mouseRelease(box, x0 + dx, y0 + dy, Qt.MiddleButton)
        }

        function shoot(name, item) {
            if (QmlTest.shotDir === "")
                return
            const file = QmlTest.shotDir + "/zoom_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function init() {
            panel.active = true
            WebcamGlobal.camScaleFactor = 1.0
            WebcamGlobal.centralize()
            content.pressedButtons = []
            centralizeSpy.clear()
            mouseMove(host, 1, 1)
        }

        function test_a_wheel_step_changes_the_zoom_within_the_shared_bounds_data() {
            return [
                { tag: "up from 1.0", start: 1.0, dx: 0, dy: 120, zoom: 1.1 },
                { tag: "down from 1.0", start: 1.0, dx: 0, dy: -120, zoom: 0.9 },
                { tag: "a small step still counts", start: 1.0, dx: 0, dy: 15, zoom: 1.1 },
                { tag: "up from 3.0 stays at 3.0", start: 3.0, dx: 0, dy: 120, zoom: 3.0 },
                { tag: "down from 0.1 stays at 0.1", start: 0.1, dx: 0, dy: -120, zoom: 0.1 },
                { tag: "a horizontal wheel leaves it", start: 1.5, dx: 120, dy: 0, zoom: 1.5 }
            ]
        }

        function test_a_wheel_step_changes_the_zoom_within_the_shared_bounds(data) {
            WebcamGlobal.camScaleFactor = data.start
            mouseWheel(box, box.width / 2, box.height / 2, data.dx, data.dy)
            fuzzyCompare(WebcamGlobal.camScaleFactor, data.zoom, 1e-9)
            fuzzyCompare(box.scaleFactor, data.zoom, 1e-9)
            fuzzyCompare(box.contentW, box.width * data.zoom, 1e-6)
        }

        // offset: where the pan point ends, each way.
        function test_a_middle_drag_pans_only_inside_the_zoomed_picture_data() {
            const w = Math.round(400 * DpiScale)
            const h = Math.round(260 * DpiScale)
            return [
                { tag: "zoom 0.95 does not pan", zoom: 0.95, dx: 200, dy: 150, ox: 0, oy: 0, moving: false },
                { tag: "zoom 1.0 pans with a limit of 0", zoom: 1.0, dx: 200, dy: -150, ox: 0, oy: 0, moving: true },
                { tag: "zoom 2.0 follows a short drag", zoom: 2.0, dx: 100, dy: -60, ox: 100, oy: -60, moving: true },
                { tag: "zoom 2.0 stops at the right and bottom", zoom: 2.0, dx: w + 150, dy: h + 100, ox: w, oy: h,
                  moving: true },
                { tag: "zoom 2.0 stops at the left and top", zoom: 2.0, dx: -(w + 150), dy: -(h + 100), ox: -w,
                  oy: -h, moving: true },
                { tag: "zoom 1.5 stops at half the size", zoom: 1.5, dx: w, dy: 0, ox: w / 2, oy: 0, moving: true }
            ]
        }

        function test_a_middle_drag_pans_only_inside_the_zoomed_picture(data) {
            WebcamGlobal.camScaleFactor = data.zoom
            let movingWhileHeld = false
            middleDrag(data.dx, data.dy, () => { movingWhileHeld = box.moving })
            compare(movingWhileHeld, data.moving, "moving while the button is held")
            verify(!box.moving)
            fuzzyCompare(box.contentX, centredX() - data.ox / 2, 1)
            fuzzyCompare(box.contentY, centredY() - data.oy / 2, 1)
            compare(content.pressedButtons.length, 0, "the middle button stays away from the content")
        }

        function test_zooming_keeps_the_pan_inside_the_new_bounds_and_below_1_recentres() {
            WebcamGlobal.camScaleFactor = 3.0
            middleDrag(box.width * 2 + 10, 0)
            fuzzyCompare(box.contentX, centredX() - box.width, 1)
            WebcamGlobal.camScaleFactor = 1.5
            fuzzyCompare(box.contentX, centredX() - box.width / 4, 1)
            // A drag back acts at once instead of first winding back a hidden overshoot.
            middleDrag(-10, 0)
            fuzzyCompare(box.contentX, centredX() - (box.width / 2 - 10) / 2, 1)
            WebcamGlobal.camScaleFactor = 0.9
            fuzzyCompare(box.contentX, centredX(), 1e-6)
            WebcamGlobal.camScaleFactor = 2.0
            fuzzyCompare(box.contentX, centredX(), 1e-6)
        }

        function test_the_other_buttons_reach_the_content_data() {
            return [
                { tag: "left at zoom 1", zoom: 1.0, button: Qt.LeftButton },
                { tag: "left at zoom 2", zoom: 2.0, button: Qt.LeftButton },
                { tag: "right at zoom 2", zoom: 2.0, button: Qt.RightButton },
                { tag: "left at zoom 0.5", zoom: 0.5, button: Qt.LeftButton }
            ]
        }

        function test_the_other_buttons_reach_the_content(data) {
            WebcamGlobal.camScaleFactor = data.zoom
            mouseClick(box, box.width / 2, box.height / 2, data.button)
            compare(content.pressedButtons, [data.button])
        }

        function test_the_slider_by_hand_writes_the_zoom_data() {
            return [
                { tag: "90 is 1.0", value: 90, zoom: 1.0 },
                { tag: "0 is the smallest zoom", value: 0, zoom: 0.1 },
                { tag: "190 is 2.0", value: 190, zoom: 2.0 },
                { tag: "45.5 keeps its decimals", value: 45.5, zoom: 0.555 },
                { tag: "300 asks for 3.1, clamped to 3.0", value: 300, zoom: 3.0 }
            ]
        }

        function test_the_slider_by_hand_writes_the_zoom(data) {
            panel.moveSliderByHand(data.value)
            fuzzyCompare(WebcamGlobal.camScaleFactor, data.zoom, 1e-9)
            compare(panel.sliderValue, data.value)
        }

        function test_the_slider_ends_under_the_mouse_and_holds_while_pressed_data() {
            return [
                { tag: "top", top: true, value: 300, zoom: 3.0 },
                { tag: "bottom", top: false, value: 0, zoom: 0.1 }
            ]
        }

        function test_the_slider_ends_under_the_mouse_and_holds_while_pressed(data) {
            const slider = part(panel, "zoomSlider")
            const y = data.top ? 0 : slider.height - 1
            mousePress(slider, slider.width / 2, y)
            fuzzyCompare(WebcamGlobal.camScaleFactor, data.zoom, 1e-9)
            // The bounded zoom coming back would put the slider at 290.
            compare(panel.sliderValue, data.value)
            mouseRelease(slider, slider.width / 2, y)
            mouseWheel(box, box.width / 2, box.height / 2, 0, -120)
            fuzzyCompare(panel.sliderValue, panel.toSlider(WebcamGlobal.camScaleFactor), 1e-9)
        }

        function test_the_panel_follows_a_zoom_set_elsewhere() {
            WebcamGlobal.camScaleFactor = 2.0
            compare(panel.sliderValue, 190)
            compare(part(panel, "zoomPercent").text, "200%")
            WebcamGlobal.camScaleFactor = 0.25
            compare(panel.sliderValue, 15)
            compare(part(panel, "zoomPercent").text, "25%")
        }

        function test_restoring_the_default_returns_to_1_and_recentres_data() {
            return [
                { tag: "restore button" },
                { tag: "double click on the slider" },
                { tag: "panel switched off" }
            ]
        }

        function test_restoring_the_default_returns_to_1_and_recentres(data) {
            WebcamGlobal.camScaleFactor = 2.5
            middleDrag(80, 40)
            verify(Math.abs(box.contentX - centredX()) > 10)
            centralizeSpy.clear()
            if (data.tag === "restore button") {
                mouseClick(part(panel, "zoomRestoreButton"))
            } else if (data.tag === "double click on the slider") {
                const slider = part(panel, "zoomSlider")
                mouseDoubleClickSequence(slider, slider.width / 2, slider.height / 4)
            } else {
                panel.active = false
            }
            compare(WebcamGlobal.camScaleFactor, 1.0)
            compare(panel.sliderValue, 90)
            compare(part(panel, "zoomSlider").defaultValue, 90)
            verify(centralizeSpy.count >= 1)
            compare(box.contentX, centredX())
            compare(box.contentY, centredY())
        }

        function test_centring_puts_a_panned_picture_back_data() {
            return [
                { tag: "the shared signal", byButton: false },
                { tag: "the panel's button", byButton: true }
            ]
        }

        function test_centring_puts_a_panned_picture_back(data) {
            const button = part(panel, "zoomCenterButton")
            verify(!button.active, "nothing to centre at zoom 1")
            WebcamGlobal.camScaleFactor = 2.0
            verify(button.active)
            middleDrag(-120, 70)
            verify(Math.abs(box.contentX - centredX()) > 10)
            if (data.byButton)
                mouseClick(button)
            else
                WebcamGlobal.centralize()
            compare(box.contentX, centredX())
            compare(box.contentY, centredY())
            compare(WebcamGlobal.camScaleFactor, 2.0)
        }

        function test_the_overview_shows_the_visible_part_while_dragging() {
            const marker = part(overview, "areaViewMarker")
            WebcamGlobal.camScaleFactor = 1.0
            middleDrag(50, 0, () => verify(!overview.visible, "nothing hidden at zoom 1"))
            WebcamGlobal.camScaleFactor = 2.0
            verify(!overview.visible)
            middleDrag(box.width / 2, -box.height / 3, () => {
                verify(overview.visible)
                fuzzyCompare(overview.height, overview.width * box.contentH / box.contentW, 1)
                fuzzyCompare(marker.x, box.contentX * overview.width / box.contentW, 1e-6)
                fuzzyCompare(marker.y, box.contentY * overview.height / box.contentH, 1e-6)
                fuzzyCompare(marker.width, overview.width / 2, 1e-6)
                fuzzyCompare(marker.height, overview.height / 2, 1e-6)
                shoot("overview_dragging", host)
            })
            verify(!overview.visible)
        }

        function test_the_hint_fades_in_over_the_bottom_strip_and_out_again() {
            const hint = part(box, "flickerBoxHint")
            const life = part(box, "flickerBoxHintLife")
            compare(hint.opacity, 0)
            // The pointer over the strip starts the hint's fade-in and its life at once.
            mouseMove(box, box.width / 2, box.height / 2)
            verify(!life.running, "not over the middle")
            compare(hint.opacity, 0)
            mouseMove(box, box.width / 2, box.height - 3)
            verify(life.running)
            tryCompare(hint, "opacity", 0.8, 30000)
            shoot("hint", box)
            // Goes by itself while the pointer stays, once its life ends.
            compare(life.interval, 2800)
            life.stop()
            life.triggered()
            tryCompare(hint, "opacity", 0, 30000)
            mouseMove(box, box.width / 2, box.height / 2)
            mouseMove(box, box.width / 2, box.height - 4)
            tryCompare(hint, "opacity", 0.8, 30000)
            mouseMove(box, box.width / 2, box.height / 2)
            tryCompare(hint, "opacity", 0, 30000)
        }

        function test_zz_screenshot_of_the_zoom_panel() {
            WebcamGlobal.camScaleFactor = 1.7
            shoot("panel", host)
        }
    }
}
