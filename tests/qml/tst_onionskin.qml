import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The onion skin over a live-like picture: which frames it shows, in which
// order, when it rebuilds, and how it shares the scene's "ready" state with
// the camera. With ZV_SHOT_DIR set it saves onionskin_*_step<N>_<locale>.png.
Item {
    id: appWindow
    width: Math.round(760 * DpiScale)
    height: Math.round(460 * DpiScale)

    function ok(value) {
        return typeof value !== "undefined"
    }

    readonly property string photos: "/usr/share/backgrounds/mate/nature/"
    readonly property int frameCount: 12
    readonly property int pictureWidth: 640
    readonly property int pictureHeight: 360

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    // What the camera would show: the scene with the puppet one step on.
    FrameArt {
        id: live
        anchors.centerIn: parent
        scale: WebcamGlobal.coordSystemScale
        position: 6
    }

    // The captured layer of the main view.
    Item {
        id: capturedLayer
        anchors.centerIn: parent
        width: WebcamGlobal.scaledWidth
        height: WebcamGlobal.scaledHeight

        Stack {
            id: stack
            objectName: "onionStack"
        }
    }

    // A photograph with a puppet at a frame's place: the captured pictures
    // of the generated project are grabbed from it.
    component FrameArt: Item {
        property int position: 0
        width: appWindow.pictureWidth
        height: appWindow.pictureHeight
        clip: true

        Image {
            anchors.fill: parent
            source: appWindow.photos + "Dune.jpg"
            sourceSize: Qt.size(appWindow.pictureWidth, appWindow.pictureHeight)
            fillMode: Image.PreserveAspectCrop
        }
        // A ball that the animation moves across the dunes.
        Rectangle {
            x: 30 + parent.position * 45
            y: parent.height / 2 - height / 2 + (parent.position % 3 - 1) * 30
            width: 100
            height: 100
            radius: 50
            color: "#d02828"
            border.width: 4
            border.color: "white"
        }
        Text {
            x: 12
            y: 8
            text: parent.position
            color: "white"
            style: Text.Outline
            font.pixelSize: 40
            font.bold: true
        }
    }

    FrameArt {
        id: painter
        x: appWindow.width
    }

    // A capture cropped to half the camera's frame each way.
    FrameArt {
        id: croppedPainter
        x: appWindow.width
        width: appWindow.pictureWidth / 2
        height: appWindow.pictureHeight / 2
    }

    SignalSpy { id: pausedSpy; target: WebcamGlobal; signalName: "pausedChanged" }

    TestCase {
        id: testCase
        name: "Onionskin"
        when: windowShown

        function frameName(i) {
            return "frame_" + String(i).padStart(4, "0") + "_norm_.png"
        }

        function writePictures() {
            for (let i = 0; i < appWindow.frameCount; ++i) {
                painter.position = i
                waitForRendering(painter)
                let done = false
                const file = MainWindow.capFullDirPath + frameName(i)
                verify(painter.grabToImage(result => { done = result.saveToFile(file) }))
                tryVerify(() => done, 30000, file)
            }
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.coordSystemWidth = appWindow.pictureWidth
            WebcamGlobal.coordSystemHeight = appWindow.pictureHeight
            WebcamGlobal.coordSystemScale = Math.min(1.0, appWindow.width * 0.9 / appWindow.pictureWidth,
                                                     appWindow.height * 0.9 / appWindow.pictureHeight)
            writePictures()
        }

        function cleanupTestCase() {
            WebcamGlobal.stackMode = Nl.NoStack
            FramesModel.clear()
            MainWindow.closeProject()
        }

        function init() {
            WebcamGlobal.currentActiveTab = Nl.CaptureTab
            WebcamGlobal.stackMode = Nl.NoStack
            WebcamGlobal.stackDepth = 4
            WebcamGlobal.opacityCaptured = 20
            WebcamGlobal.busy = false
            WebcamGlobal.ready = true
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, appWindow.frameCount))
            FramesModel.currentIndex = 0
            tryCompare(stack, "loading", 0)
        }

        // The frame numbers of the list, bottom to top.
        function shownFrames() {
            const frames = []
            for (let i = 0; i < stack.entries.count; ++i) {
                const url = stack.entries.get(i).url
                verify(url.startsWith(prfx + MainWindow.capFullDirPath), url)
                frames.push(Number(url.match(/frame_(\d+)_norm_/)[1]))
            }
            return frames
        }

        // The pictures as drawn: the stack's own children in stacking order.
        function drawnPictures() {
            const drawn = []
            for (let i = 0; i < stack.children.length; ++i) {
                const child = stack.children[i]
                if (child.source !== undefined && child.visible)
                    drawn.push(Number(String(child.source).match(/frame_(\d+)_norm_/)[1]))
            }
            return drawn
        }

        function show(current, mode, depth) {
            WebcamGlobal.stackDepth = depth
            FramesModel.currentIndex = current
            WebcamGlobal.stackMode = mode
        }

        function shoot(name) {
            if (QmlTest.shotDir === "")
                return
            live.position = FramesModel.currentIndex
            tryCompare(stack, "loading", 0)
            wait(200)
            const file = QmlTest.shotDir + "/onionskin_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(appWindow.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_frame_choice_data() {
            return [
                { tag: "past from frame 2 shows frames 0 and 1, 1 on top", current: 2, mode: Nl.StackPast,
                  depth: 4, frames: [0, 1] },
                { tag: "past from the first frame shows nothing", current: 0, mode: Nl.StackPast, depth: 4,
                  frames: [] },
                { tag: "future from frame 10 of 12 shows only the last frame", current: 10, mode: Nl.StackFuture,
                  depth: 4, frames: [11] },
                { tag: "future from the last frame shows nothing", current: 11, mode: Nl.StackFuture, depth: 4,
                  frames: [] },
                { tag: "future puts the nearest frame on top", current: 4, mode: Nl.StackFuture, depth: 3,
                  frames: [7, 6, 5] },
                { tag: "past keeps a hidden frame of the interval", current: 9, mode: Nl.StackPast, depth: 3,
                  frames: [6, 7, 8] },
                { tag: "a frame without a captured picture is skipped", current: 6, mode: Nl.StackPast, depth: 2,
                  empty: 5, frames: [4] },
                { tag: "off shows nothing", current: 6, mode: Nl.NoStack, depth: 4, frames: [] }
            ]
        }

        function test_frame_choice(data) {
            if (data.empty !== undefined)
                FramesModel.setValue(data.empty, Nl.CapFull, "")
            show(data.current, data.mode, data.depth)
            compare(shownFrames(), data.frames)
            compare(drawnPictures(), data.frames)
            compare(stack.visible, data.mode !== Nl.NoStack)
            tryCompare(stack, "loading", 0)
            for (let i = 0; i < stack.children.length; ++i) {
                const picture = stack.children[i]
                if (picture.source === undefined)
                    continue
                compare(picture.status, Image.Ready, String(picture.source))
                compare(picture.opacity, 0.1)
                verify(picture.implicitWidth <= appWindow.pictureWidth, "decoded at most at the camera's frame size")
                fuzzyCompare(picture.width, appWindow.pictureWidth * WebcamGlobal.coordSystemScale, 1)
            }
        }

        // A cropped capture keeps its own size under the view's scale.
        function test_a_frame_of_another_shape_shows_at_its_own_size() {
            const file = MainWindow.capFullDirPath + frameName(3)
            let done = false
            waitForRendering(croppedPainter)
            verify(croppedPainter.grabToImage(result => { done = result.saveToFile(file) }))
            tryVerify(() => done, 30000, file)
            show(4, Nl.StackPast, 1)
            tryCompare(stack, "loading", 0)
            let picture = null
            for (let i = 0; i < stack.children.length; ++i) {
                if (stack.children[i].source !== undefined && stack.children[i].visible)
                    picture = stack.children[i]
            }
            verify(picture)
            compare(picture.status, Image.Ready)
            const scale = WebcamGlobal.coordSystemScale
            fuzzyCompare(picture.paintedWidth, appWindow.pictureWidth / 2 * scale, 1)
            fuzzyCompare(picture.paintedHeight, appWindow.pictureHeight / 2 * scale, 1)
            // Centred on the layer, as the live picture is.
            fuzzyCompare(picture.x + picture.width / 2, capturedLayer.width / 2, 1)
            WebcamGlobal.stackMode = Nl.NoStack
            painter.position = 3
            waitForRendering(painter)
            done = false
            verify(painter.grabToImage(result => { done = result.saveToFile(file) }))
            tryVerify(() => done, 30000, file)
        }

        function test_every_change_of_frame_depth_or_mode_rebuilds_the_list() {
            show(6, Nl.StackPast, 4)
            compare(shownFrames(), [2, 3, 4, 5])
            WebcamGlobal.stackDepth = 1
            compare(shownFrames(), [5])
            FramesModel.currentIndex = 8
            compare(shownFrames(), [7])
            WebcamGlobal.stackMode = Nl.StackFuture
            compare(shownFrames(), [9])
        }

        function test_stepping_through_frames_pauses_the_live_view_only_for_an_onion_skin() {
            pausedSpy.clear()
            FramesModel.currentIndex = 3
            FramesModel.currentIndex = 4
            compare(pausedSpy.count, 0, "the onion skin is off")
            show(6, Nl.StackPast, 2)
            verify(pausedSpy.count > 0)
            verify(!WebcamGlobal.paused, "resumed after the rebuild")
        }

        function test_a_frame_changed_in_the_timing_scene_waits_for_the_next_change_in_capture() {
            show(4, Nl.StackPast, 2)
            compare(shownFrames(), [2, 3])
            WebcamGlobal.currentActiveTab = Nl.TimingTab
            FramesModel.currentIndex = 8
            compare(shownFrames(), [2, 3])
            WebcamGlobal.currentActiveTab = Nl.CaptureTab
            compare(shownFrames(), [2, 3])
            FramesModel.currentIndex = 9
            compare(shownFrames(), [7, 8])
        }

        function test_a_closed_project_leaves_no_pictures_over_the_view() {
            show(6, Nl.StackPast, 2)
            compare(shownFrames(), [4, 5])
            FramesModel.clear()
            compare(shownFrames(), [])
            compare(drawnPictures(), [])
        }

        function test_the_scene_is_not_ready_while_onion_pictures_load() {
            show(6, Nl.StackPast, 3)
            verify(stack.loading > 0)
            verify(!WebcamGlobal.ready)
            tryCompare(stack, "loading", 0)
            verify(WebcamGlobal.ready)
        }

        // The fault: a rebuild dropped the loading pictures with their
        // "done" reports, so "ready" stayed false and every capture press
        // was ignored from then on.
        function test_a_rebuild_while_pictures_load_gives_ready_back_data() {
            return [
                { tag: "to an empty list", next: 0 },
                { tag: "to another list", next: 9 }
            ]
        }

        function test_a_rebuild_while_pictures_load_gives_ready_back(data) {
            show(6, Nl.StackPast, 4)
            verify(stack.loading > 0)
            verify(!WebcamGlobal.ready)
            FramesModel.currentIndex = data.next
            tryCompare(stack, "loading", 0)
            // The stack decides on readiness as its count of loading pictures
            // changes: with none left, nothing changes it later.
            tryVerify(() => WebcamGlobal.ready, 30000, "capture presses work again")
        }

        function test_the_camera_being_busy_wins_over_the_finished_pictures() {
            show(6, Nl.StackPast, 4)
            verify(!WebcamGlobal.ready)
            // The camera starts a resolution change meanwhile.
            WebcamGlobal.busy = true
            WebcamGlobal.ready = false
            tryCompare(stack, "loading", 0)
            verify(!WebcamGlobal.ready, "the camera is still busy")
            WebcamGlobal.busy = false
            WebcamGlobal.ready = true
            verify(WebcamGlobal.ready)
        }

        function test_a_camera_that_turns_ready_waits_for_the_pictures() {
            WebcamGlobal.busy = true
            WebcamGlobal.ready = false
            show(6, Nl.StackPast, 4)
            verify(stack.loading > 0)
            WebcamGlobal.busy = false
            WebcamGlobal.ready = true
            verify(!WebcamGlobal.ready, "pictures still load")
            tryCompare(stack, "loading", 0)
            verify(WebcamGlobal.ready)
        }

        function test_the_pictures_never_make_a_camera_ready_that_was_not() {
            WebcamGlobal.ready = false
            show(6, Nl.StackPast, 4)
            tryCompare(stack, "loading", 0)
            verify(!WebcamGlobal.ready)
        }

        function test_screenshots() {
            if (QmlTest.shotDir === "")
                skip("no screenshots wanted")
            show(6, Nl.StackPast, 3)
            shoot("past")
            show(6, Nl.StackFuture, 3)
            shoot("future")
            // Stronger than the scene's own 20 %, to see the order.
            WebcamGlobal.opacityCaptured = 100
            show(6, Nl.StackPast, 3)
            shoot("past_at_half")
        }
    }
}
