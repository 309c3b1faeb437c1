import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// What the root scene hands the parts it holds instead of their reaching for
// it: the side panes' width state, the capture object, the Timing scene's
// picture, and the frame chosen in the exposure sheet.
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

    // A capture object as the camera window offers it, without a camera.
    QtObject {
        id: fakeDevice
        property bool threadIsRunning: false
        property VeltoListModel listOfCameras: VeltoListModel {}
    }

    TestCase {
        id: testCase
        name: "SceneBindings"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item

        function part(name, under) {
            const found = findChild(under || root, name)
            verify(found !== null, name)
            return found
        }

        function cleanup() {
            WebcamGlobal.rightPanelPinned = true
            WebcamGlobal.mainTabsState = "captureUIisOn"
        }

        function test_the_side_panes_follow_the_panel_data() {
            return [
                { tag: "pinned", pinned: true, expanded: false, open: true },
                { tag: "sliding and out", pinned: false, expanded: true, open: true },
                { tag: "sliding and in", pinned: false, expanded: false, open: false }
            ]
        }

        // The Timing and Video panes are made on the first visit to their scene.
        function visitTheScenes() {
            for (const state of ["timingUIisOn", "playbackUIisOn", "captureUIisOn"])
                WebcamGlobal.mainTabsState = state
        }

        function test_the_side_panes_follow_the_panel(data) {
            visitTheScenes()
            WebcamGlobal.rightPanelPinned = data.pinned
            WebcamGlobal.rightPanelExpanded = data.expanded
            for (const name of ["captureControlsPane", "renderPane", "videoPane"])
                compare(part(name).expanded, data.open, name)
        }

        function test_the_capture_object_reaches_the_panes_the_display_and_the_histogram() {
            const holders = [["captureControlsPane", "device"], ["display", "device"], ["compactConnectBox", "device"],
                             ["connectionsConnectBox", "device"], ["liveHistogramBox", "target"]]
            const previous = root.capturingDeviceObject
            for (const device of [previous, fakeDevice]) {
                root.capturingDeviceObject = device
                for (const [name, property] of holders)
                    verify(part(name)[property] === device, name)
            }
            root.capturingDeviceObject = previous
        }

        function test_the_render_pane_reads_the_timing_scenes_picture() {
            visitTheScenes()
            verify(part("renderPane").ramPreviewItem === part("ramPreview"), "the render pane's picture")
        }

        function test_a_frame_chosen_in_the_exposure_sheet_is_centred_in_the_timeline() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 20000)
            MainWindow.qmlDialogUrl = ""
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 80))
            WebcamGlobal.mainTabsState = "timingUIisOn"
            const strip = part("timeline").strip
            tryCompare(strip, "count", 80, 20000)
            const middle = () => strip.indexAt(strip.contentX + strip.width / 2, strip.contentY + strip.height / 2)
            for (const index of [60, 20]) {
                part("renderPane").frameChosen(index)
                tryVerify(() => Math.abs(middle() - index) <= 1, 10000, "frame " + index + " in the middle")
            }
            FramesModel.clear()
            MainWindow.closeProject()
        }
    }
}
