import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The frame size control on its own: fixed ratios locking the height (the
// shared state derives it), following a proportion set elsewhere, the
// warning when the frame outgrows the camera picture, and the reset on load.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    Rectangle {
        id: toolbar
        x: Math.round(40 * DpiScale)
        y: Math.round(300 * DpiScale)
        width: sizeControl.width + DefFontSizeNormal_x2
        height: sizeControl.height + DefFontSizeNormal
        color: GlobalDarkColor
        radius: globalCorner

        SizeControl {
            id: sizeControl
            objectName: "sizeControl"
            anchors.centerIn: parent
            label: "Frame"
            errorMessage: "The frame is larger than the camera picture"
        }
    }

    ToolTip { id: toolTip; root: host }

    SignalSpy { id: valueSpy; target: sizeControl; signalName: "valueChanged" }

    TestCase {
        id: testCase
        name: "SizeControl"
        when: windowShown

        property Item dropButton: null
        property Item widthInput: null
        property Item heightInput: null

        function part(name) {
            const found = findChild(sizeControl, name)
            verify(found !== null, name)
            return found
        }

        function loadProject() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        // Through the drop-down as a user picks it.
        function pickRatio(index) {
            if (!dropButton.isOpen)
                mouseClick(dropButton)
            verify(dropButton.isOpen)
            const entry = part("sizeRatio_" + index)
            waitForItemPolished(entry.parent)
            mouseClick(entry)
        }

        // What the kit's field does when Enter is pressed.
        function typeInto(input, value) {
            input.text = String(value)
            input.applyText()
        }

        function shoot(name) {
            if (QmlTest.shotDir === "")
                return
            const file = QmlTest.shotDir + "/sizecontrol_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(host.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function initTestCase() {
            WebcamGlobal.showToolTips = true
            loadProject()
            dropButton = part("sizeRatioButton")
            widthInput = part("sizeWidthInput")
            heightInput = part("sizeHeightInput")
        }

        function init() {
            WebcamGlobal.mainTabsState = "captureUIisOn"
            WebcamGlobal.cropAreaProportion = 0
            WebcamGlobal.cropAreaW = 1280
            WebcamGlobal.cropAreaH = 720
            WebcamGlobal.coordSystemWidth = 1920
            WebcamGlobal.coordSystemHeight = 1080
            sizeControl.doChecks = false
            sizeControl.error = false
            sizeControl.active = true
            sizeControl.vertical = false
            dropButton.close()
            tryVerify(() => !dropButton.isOpen, 30000)
            valueSpy.clear()
        }

        function test_the_inputs_show_the_shared_sizes_and_write_them_back() {
            compare(widthInput.value, 1280)
            compare(heightInput.value, 720)
            WebcamGlobal.cropAreaW = 800
            compare(widthInput.value, 800)
            typeInto(widthInput, 1000)
            compare(WebcamGlobal.cropAreaW, 1000)
            typeInto(heightInput, 600)
            compare(WebcamGlobal.cropAreaH, 600)
            compare(WebcamGlobal.cropAreaW, 1000, "no ratio: the width stays")
            compare(valueSpy.count, 2)
        }

        function test_a_fixed_ratio_locks_the_height_and_the_state_derives_it_data() {
            return [
                { tag: "16:9", index: 1, name: "16:9", ratio: 16 / 9, width: 1920, height: 1080 },
                { tag: "4:3", index: 3, name: "4:3", ratio: 4 / 3, width: 1600, height: 1200 },
                { tag: "2.35:1", index: 6, name: "2.35:1", ratio: 2.35, width: 2350, height: 1000 }
            ]
        }

        function test_a_fixed_ratio_locks_the_height_and_the_state_derives_it(data) {
            verify(heightInput.active)
            compare(dropButton.icon, "svgicons/scroll_unlock.svg")
            pickRatio(data.index)
            compare(WebcamGlobal.cropAreaProportion, data.ratio)
            compare(dropButton.text, data.name)
            compare(dropButton.icon, "svgicons/scroll_lock.svg")
            verify(!heightInput.active, "the height is locked")
            verify(!heightInput.editable)
            verify(widthInput.active)
            typeInto(widthInput, data.width)
            compare(WebcamGlobal.cropAreaW, data.width)
            compare(WebcamGlobal.cropAreaH, data.height)
            compare(heightInput.value, data.height, "the derived height is shown")
            compare(valueSpy.count, 1)
            pickRatio(0)
            compare(WebcamGlobal.cropAreaProportion, 0)
            compare(dropButton.text, "")
            verify(heightInput.active, "no ratio: the height is free again")
        }

        function test_a_proportion_set_elsewhere_selects_its_entry_only_when_listed_data() {
            return [
                { tag: "16:9 is listed", value: 16 / 9, name: "16:9" },
                { tag: "1.85 is listed", value: 1.85, name: "1.85:1" },
                { tag: "1.5 is not: 4:3 stays", value: 1.5, name: "4:3" },
                { tag: "1.77 is not 16:9: 4:3 stays", value: 1.77, name: "4:3" }
            ]
        }

        function test_a_proportion_set_elsewhere_selects_its_entry_only_when_listed(data) {
            pickRatio(3)
            compare(dropButton.text, "4:3")
            WebcamGlobal.cropAreaProportion = data.value
            compare(dropButton.text, data.name)
        }

        // limits: the camera picture; the check runs only while doChecks is on.
        function test_a_frame_larger_than_the_camera_picture_warns_data() {
            return [
                { tag: "2000 wide", checks: true, w: 2000, h: 1000, error: true },
                { tag: "1100 high", checks: true, w: 1000, h: 1100, error: true },
                { tag: "exactly the picture", checks: true, w: 1920, h: 1080, error: false },
                { tag: "2000 wide without checks", checks: false, w: 2000, h: 1000, error: false }
            ]
        }

        function test_a_frame_larger_than_the_camera_picture_warns(data) {
            sizeControl.doChecks = data.checks
            typeInto(widthInput, data.w)
            typeInto(heightInput, data.h)
            compare(dropButton.icon === "svgicons/warn.svg", data.error)
            compare(dropButton.toolTip === sizeControl.errorMessage, data.error)
            if (data.error) {
                // The tool tip protocol of the kit, as the pointer entering the button runs it.
                dropButton.hoverIn()
                tryVerify(() => toolTip.visible, 30000, "the warning is shown as tool tip")
                compare(toolTip.target, dropButton)
                shoot("warning")
                dropButton.hoverOut()
            }
            typeInto(widthInput, 1000)
            typeInto(heightInput, 500)
            compare(dropButton.icon, "svgicons/scroll_unlock.svg")
        }

        function test_a_smaller_camera_picture_raises_the_warning_at_once() {
            sizeControl.doChecks = true
            typeInto(widthInput, 1500)
            verify(!sizeControl.error)
            WebcamGlobal.coordSystemWidth = 1280
            verify(sizeControl.error)
            WebcamGlobal.coordSystemWidth = 1920
            verify(!sizeControl.error)
        }

        function test_loading_a_project_resets_the_selection_data() {
            return [
                { tag: "the load signal", load: false },
                { tag: "opening a project", load: true }
            ]
        }

        function test_loading_a_project_resets_the_selection(data) {
            pickRatio(1)
            compare(dropButton.text, "16:9")
            if (data.load) {
                loadProject()
            } else {
                MainWindow.beginLoadProject()
                compare(WebcamGlobal.cropAreaProportion, 16 / 9, "the signal alone leaves the shared ratio")
            }
            compare(dropButton.text, "")
            compare(dropButton.icon, "svgicons/scroll_unlock.svg")
            verify(heightInput.active)
        }

        function test_the_drop_down_hides_in_a_maximized_view_and_vertical_puts_inputs_below() {
            verify(dropButton.visible)
            WebcamGlobal.mainTabsState = "captureUIisOn_maximized"
            verify(!dropButton.visible)
            WebcamGlobal.mainTabsState = "captureUIisOn"
            verify(dropButton.visible)
            const beside = widthInput.mapToItem(sizeControl, 0, 0)
            sizeControl.vertical = true
            const below = widthInput.mapToItem(sizeControl, 0, 0)
            verify(below.y > beside.y)
            verify(below.x < beside.x)
        }

        function test_zz_screenshot_of_the_open_ratio_panel() {
            pickRatio(1)
            mouseClick(dropButton)
            verify(dropButton.isOpen)
            shoot("ratios")
        }
    }
}
