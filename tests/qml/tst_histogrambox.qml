import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The histogram box on a still picture's lists, and the live histogram of the
// camera controls pane in the root scene with the live test source.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    // Tall enough for the pane's controls, capture features and histogram.
    height: Math.round(1000 * DpiScale)

    Loader {
        id: scene
        width: host.width
        height: host.height
        active: false
        source: "qrc:/ZorvaneRoot.qml"
    }

    // A picture's four lists: one level holds a share, entry 256 the peak.
    function histogramList(level, share) {
        const list = []
        for (let i = 0; i < 256; ++i)
            list.push(i === level ? share : 0)
        list.push(share)
        return list
    }

    QtObject {
        id: stillPicture
        property var histogramDataY: host.histogramList(120, 0.4)
        property var histogramDataR: host.histogramList(200, 0.9)
        property var histogramDataG: host.histogramList(60, 0.2)
        property var histogramDataB: host.histogramList(30, 0.6)
    }

    Component {
        id: boxComponent
        HistogramBox {
            width: Math.round(300 * DpiScale)
            target: stillPicture
        }
    }

    Item {
        id: boxHost
        anchors.fill: parent
        z: 10
    }

    TestCase {
        name: "HistogramBox"
        when: windowShown

        readonly property var keys: ["histogramYChannelOn", "histogramRChannelOn", "histogramGChannelOn",
            "histogramBChannelOn"]

        function createBox() {
            const box = createTemporaryObject(boxComponent, boxHost)
            verify(box !== null)
            waitForRendering(box)
            return box
        }

        function cleanup() {
            keys.forEach(key => MainWindow.clearSetting(key))
            stillPicture.histogramDataR = host.histogramList(200, 0.9)
        }

        function stored(key) {
            return String(MainWindow.getSetting(key, "unset"))
        }

        function test_a_channel_switched_off_feeds_its_item_two_zeros_and_is_stored_data() {
            return [
                { tag: "luma", box: "yBox", item: "histogramY", list: "histogramDataY", key: "histogramYChannelOn" },
                { tag: "red", box: "rBox", item: "histogramR", list: "histogramDataR", key: "histogramRChannelOn" },
                { tag: "green", box: "gBox", item: "histogramG", list: "histogramDataG", key: "histogramGChannelOn" },
                { tag: "blue", box: "bBox", item: "histogramB", list: "histogramDataB", key: "histogramBChannelOn" },
            ]
        }

        function test_a_channel_switched_off_feeds_its_item_two_zeros_and_is_stored(data) {
            const box = createBox()
            const check = box[data.box]
            const item = box[data.item]
            verify(check.checked, "on by default")
            verify(item.running && item.visible)
            compare(item.histogramData, stillPicture[data.list])

            mouseClick(check)
            verify(!check.checked)
            compare(item.feed, [0, 0])
            verify(!item.running, "not running")
            verify(!item.visible)
            compare(stored(data.key), "false")

            // A still picture sends nothing new: the item takes the list again.
            mouseClick(check)
            verify(check.checked)
            compare(stored(data.key), "true")
            verify(item.running && item.visible)
            compare(item.histogramData, stillPicture[data.list])
        }

        function test_the_channel_switches_are_restored_on_creation() {
            MainWindow.addSetting("histogramRChannelOn", false)
            // As the settings file gives it back after a restart.
            MainWindow.addSetting("histogramBChannelOn", "false")
            const box = createBox()
            verify(box.yBox.checked, "unset means on")
            verify(!box.rBox.checked)
            verify(box.gBox.checked)
            verify(!box.bBox.checked)
            verify(!box.histogramR.visible && !box.histogramB.visible)
            compare(box.histogramR.feed, [0, 0])
            compare(stored("histogramYChannelOn"), "unset", "restoring stores nothing")
        }

        function test_the_wheel_zooms_by_a_tenth_and_the_text_follows() {
            const box = createBox()
            const y = box.histogramY
            compare(box.zoomText.text, "100%")
            mouseWheel(box.plot, box.plot.width / 2, box.plot.height / 2, 0, 120)
            fuzzyCompare(y.maxCoeff, 0.9, 1e-9)
            compare(box.zoomText.text, "110%")
            mouseWheel(box.plot, box.plot.width / 2, box.plot.height / 2, 0, 120)
            fuzzyCompare(y.maxCoeff, 0.8, 1e-9)
            compare(box.zoomText.text, "120%")
            for (const item of [box.histogramR, box.histogramG, box.histogramB])
                fuzzyCompare(item.maxCoeff, 0.8, 1e-9)
            mouseWheel(box.plot, box.plot.width / 2, box.plot.height / 2, 0, -120)
            fuzzyCompare(y.maxCoeff, 0.9, 1e-9)
            mouseWheel(box.plot, box.plot.width / 2, box.plot.height / 2, 0, -120)
            mouseWheel(box.plot, box.plot.width / 2, box.plot.height / 2, 0, -120)
            compare(y.maxCoeff, 1.0, "no lower than full height")
            compare(box.zoomText.text, "100%")
            for (let i = 0; i < 12; ++i)
                mouseWheel(box.plot, box.plot.width / 2, box.plot.height / 2, 0, 120)
            compare(y.maxCoeff, 0.05)
            compare(box.zoomText.text, "195%")
            compare(box.histogramB.maxCoeff, 0.05)
        }

        function test_the_highest_peak_lies_on_top_while_active() {
            const box = createBox()
            fuzzyCompare(box.histogramR.z, 90, 1e-9)
            fuzzyCompare(box.histogramB.z, 60, 1e-9)
            fuzzyCompare(box.histogramY.z, 40, 1e-9)
            fuzzyCompare(box.histogramG.z, 20, 1e-9)
        }

        function test_an_inactive_box_greys_its_channels_and_folds_its_plot() {
            const box = createBox()
            const active = { histogramY: "#aaafafaf", histogramR: "#aaff0000", histogramG: "#aa00b773",
                histogramB: "#aa33aadd" }
            for (const name in active)
                compare(String(box[name].bodyColor), active[name], name)
            compare(String(box.rBox.checkedEyeColor), "#ff0000")
            compare(String(box.gBox.checkedEyeColor), String(NoteColor))
            compare(String(box.bBox.checkedEyeColor), "#33aadd")
            compare(box.histoHeight, DefFontSizeNormal * 7)

            box.active = false
            for (const name in active) {
                compare(String(box[name].bodyColor), "#66212121", name)
                compare(box[name].z, 0, name + " no longer ordered by peak")
            }
            for (const check of [box.rBox, box.gBox, box.bBox])
                compare(String(check.checkedEyeColor), "#cdcdcd")
            tryCompare(box, "histoHeight", 0, 30000)
            verify(!findChild(box, "histogramGradientStrip").visible)

            box.active = true
            tryCompare(box, "histoHeight", DefFontSizeNormal * 7, 30000)
            compare(String(box.histogramR.bodyColor), "#aaff0000")
        }

        function test_a_disconnected_or_paused_box_runs_no_channel() {
            const box = createBox()
            const items = [box.histogramY, box.histogramR, box.histogramG, box.histogramB]
            box.connected = false
            items.forEach(item => verify(!item.running))
            box.connected = true
            box.paused = true
            items.forEach(item => verify(!item.running))
            box.paused = false
            items.forEach(item => verify(item.running))
        }

        function test_a_list_that_came_while_paused_is_shown_once_resumed() {
            const box = createBox()
            const before = stillPicture.histogramDataR
            box.paused = true
            stillPicture.histogramDataR = host.histogramList(10, 0.3)
            compare(box.histogramR.histogramData, before, "dropped while paused")
            box.paused = false
            compare(box.histogramR.histogramData, stillPicture.histogramDataR)
        }
    }

    SignalSpy { id: liveSpy; signalName: "histogramDataYChanged" }

    TestCase {
        id: liveCase
        name: "LiveHistogram"
        when: windowShown

        property var root: null
        property var pane: null

        function camera() {
            return root.capturingDeviceObject
        }

        function part(name, from) {
            const found = findChild(from ? from : root, name)
            verify(found !== null, name)
            return found
        }

        function connectCamera() {
            if (!QmlTest.liveTestSourceAvailable())
                skip("the live test source is not available")
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "videotest:640x480@30")
            WebcamGlobal.capturingDeviceConnect()
            tryVerify(() => WebcamGlobal.connected, 30000, "the live test camera connects")
        }

        function initTestCase() {
            scene.active = true
            tryCompare(scene, "status", Loader.Ready, 30000)
            root = scene.item
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.mainTabsState = "captureUIisOn"
            WebcamGlobal.rightPanelPinned = true
            WebcamGlobal.rightPanelExpanded = true
            WebcamGlobal.histogramOn = true
            pane = part("captureControlsPane")
            tryVerify(() => pane.expanded)
        }

        function cleanupTestCase() {
            if (root && camera().threadIsRunning) {
                WebcamGlobal.capturingDeviceDisconnect()
                tryVerify(() => !camera().threadIsRunning, 30000)
            }
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
            if (root)
                MainWindow.closeProject()
            scene.active = false
        }

        function hasLiveData(item) {
            const list = item.histogramData
            return list.length === 257 && list[256] > 0
        }

        function test_the_pane_histogram_shows_the_live_picture_and_its_button_switches_it() {
            connectCamera()
            WebcamGlobal.histogramOn = true
            const box = pane.histogramBox
            verify(box.target === camera(), "bound to the current camera")
            verify(box.visible && box.active)
            for (const name of ["histogramY", "histogramR", "histogramG", "histogramB"])
                tryVerify(() => hasLiveData(box[name]), 30000, name + " receives live lists")

            mouseClick(pane.histogramButton)
            verify(!WebcamGlobal.histogramOn)
            verify(!camera().histogramOn, "the camera stops counting")
            verify(!box.active)
            tryVerify(() => !box.visible, 30000, "folded away")

            mouseClick(pane.histogramButton)
            verify(WebcamGlobal.histogramOn)
            verify(camera().histogramOn)
            verify(box.visible && box.active)
            liveSpy.target = camera()
            liveSpy.clear()
            tryVerify(() => liveSpy.count > 0, 30000, "new lists arrive again")
            verify(hasLiveData(box.histogramY))
        }

        function test_a_short_window_takes_the_room_but_a_click_there_keeps_the_histogram_on() {
            WebcamGlobal.histogramOn = true
            const tall = scene.height
            scene.height = Math.round(360 * DpiScale)
            tryVerify(() => !WebcamGlobal.histogramOn, 30000, "switched off to make room")
            mouseClick(pane.histogramButton)
            verify(WebcamGlobal.histogramOn)
            tryVerify(() => pane.histogramBox.visible && pane.histogramBox.height > 0, 30000)
            for (let at = pane.histogramBox; at; at = at.parent)
                verify(waitForItemPolished(at, 30000), "laid out")
            verify(WebcamGlobal.histogramOn, "still on once the histogram has taken its room")
            verify(pane.histogramBox.visible)
            scene.height = tall
        }

        function test_z_screenshots() {
            if (QmlTest.shotDir === "")
                skip("no screenshot folder")
            if (!WebcamGlobal.connected)
                connectCamera()
            WebcamGlobal.histogramOn = true
            tryVerify(() => hasLiveData(pane.histogramBox.histogramY), 30000)
            // The capture features folded, as a user makes room for the camera's controls.
            const features = findChild(pane, "captureFeaturesHeader")
            if (features && pane.featuresTabs.visible)
                mouseClick(features)
            wait(1200)
            const file = QmlTest.shotDir + "/histogrambox_pane_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(pane.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }
    }
}
