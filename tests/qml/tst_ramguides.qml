import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The guides editor over the Timing scene's RAM preview in the root scene:
// when it shows, hand strokes and rectangles drawn with the mouse at zoom 1x
// and 2x, selections, and the clicks it passes on to the preview item.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    // Draws the project's pictures, saved by grabbing. It sits under the scene.
    Rectangle {
        id: maker
        z: -1
        property string label: ""
        Image {
            anchors.fill: parent
            source: "file:///usr/share/backgrounds/mate/nature/GreenMeadow.jpg"
            sourceSize.width: 1280
            fillMode: Image.PreserveAspectCrop
        }
        Text {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            text: maker.label
            color: "#ffffff"
            style: Text.Outline
            font.pixelSize: Math.max(12, parent.height / 8)
        }
    }

    Loader {
        id: scene
        width: host.width
        height: host.height
        source: "qrc:/ZorvaneRoot.qml"
    }

    TestCase {
        id: testCase
        name: "RamGuides"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property var view: null
        property var editor: null
        property var place: null
        readonly property int frameCount: 6

        function part(name, parentItem) {
            const found = findChild(parentItem === undefined ? root : parentItem, name)
            verify(found !== null, name)
            return found
        }

        function savePicture(path, w, h, label) {
            maker.width = w
            maker.height = h
            maker.label = label
            let done = false
            verify(maker.grabToImage(result => { done = result.saveToFile(path) }, Qt.size(w, h)))
            tryVerify(() => done, 30000, path)
        }

        function pt(fx, fy) {
            return Qt.point(fx * editor.width, fy * editor.height)
        }

        function kinds() {
            const result = []
            for (let i = 0; i < CurvesModel.count; ++i)
                result.push(CurvesModel.get(i).type)
            return result
        }

        function anchor(row) {
            const node = CurvesModel.get(row)
            return Qt.point(node.x, node.y)
        }

        function drag(from, to, steps) {
            mousePress(editor, from.x, from.y)
            for (let i = 1; i <= steps; ++i)
                mouseMove(editor, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, -1,
                          Qt.LeftButton)
            mouseRelease(editor, to.x, to.y)
        }

        function setZoom(zoom) {
            WebcamGlobal.ramScaleFactor = zoom
            tryCompare(view.renderer, "visible", true)
            tryVerify(() => !CurvesModel.busy && editor.visible, 30000)
            compare(CurvesModel.canvasWidth, editor.width)
            compare(CurvesModel.canvasHeight, editor.height)
        }

        function zooms() {
            return [ { tag: "1x", zoom: 1 }, { tag: "2x", zoom: 2 } ]
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, frameCount))
            for (let i = 0; i < frameCount; ++i)
                savePicture(MainWindow.capFullDirPath + "frame_" + String(i).padStart(4, "0") + "_norm_.png", 960,
                            540, String(i))
            FramesModel.timelineRangeStart = 0
            FramesModel.timelineRangeEnd = frameCount - 1
            FramesModel.currentIndex = 0
            FramesModel.playingCaptured = true
            WebcamGlobal.guidesOn = true
            WebcamGlobal.guidesOpacity = 1
            WebcamGlobal.showToolTips = true
            WebcamGlobal.mainTabsState = "timingUIisOn"
            view = part("ramPreview")
            editor = part("ramVectorBox", view)
            place = part("ramGuidesPlace", view)
            tryVerify(() => view.sourceImageWidth === 960, 30000, "the picture arrived")
            tryVerify(() => editor.visible, 30000)
        }

        function cleanupTestCase() {
            WebcamGlobal.ramScaleFactor = 1
            CurvesModel.clearAll()
            FramesModel.clear()
            MainWindow.closeProject()
        }

        function init() {
            WebcamGlobal.mainTabsState = "timingUIisOn"
            WebcamGlobal.guidesOn = true
            FramesModel.playingCaptured = true
            WebcamGlobal.keysReleased()
            WebcamGlobal.globalDismiss()
            CurvesModel.locked = false
            CurvesModel.clearSelected()
            CurvesModel.clearAll()
            tryVerify(() => CurvesModel.count === 0, 30000)
            editor.hideMenu()
            editor.message.active = false
            MainWindow.qmlDialogUrl = ""
            setZoom(1)
        }

        function test_the_editor_lies_over_the_picture_at_a_tenth_more() {
            const renderer = view.renderer
            fuzzyCompare(editor.width, renderer.width * 1.1, 0.01)
            fuzzyCompare(editor.height, renderer.height * 1.1, 0.01)
            const centre = editor.mapToItem(renderer, editor.width / 2, editor.height / 2)
            fuzzyCompare(centre.x, renderer.width / 2, 0.5)
            fuzzyCompare(centre.y, renderer.height / 2, 0.5)
            compare(editor.myTab, Nl.TimingTab)
            verify(editor.tabActive)
            setZoom(2)
            compare(editor.scaleFactor, 2)
        }

        function test_the_editor_shows_only_over_captured_pictures_with_guides_on_and_comes_back_data() {
            return [
                { tag: "guides off", guides: false, captured: true, tab: "timingUIisOn" },
                { tag: "reference pictures", guides: true, captured: false, tab: "timingUIisOn" },
                { tag: "capture scene", guides: true, captured: true, tab: "captureUIisOn" },
            ]
        }
        function test_the_editor_shows_only_over_captured_pictures_with_guides_on_and_comes_back(data) {
            WebcamGlobal.guidesOn = data.guides
            FramesModel.playingCaptured = data.captured
            WebcamGlobal.mainTabsState = data.tab
            verify(!place.visible)
            // Shown again, it sets its canvas size, which keeps the guides
            // model busy for a moment: the editor stays.
            WebcamGlobal.mainTabsState = "timingUIisOn"
            WebcamGlobal.guidesOn = true
            FramesModel.playingCaptured = true
            verify(place.visible)
            const flickers = Qt.createQmlObject('import QtTest; SignalSpy { signalName: "visibleChanged" }', testCase)
            flickers.target = place
            tryVerify(() => !CurvesModel.busy, 30000, "the guides model has taken the size")
            compare(flickers.count, 0, "the editor stays")
            flickers.destroy()
        }

        function test_a_hand_stroke_is_smoothed_into_curves_data() { return zooms() }
        function test_a_hand_stroke_is_smoothed_into_curves(data) {
            setZoom(data.zoom)
            CurvesModel.addNewNodeMode = 1
            const from = pt(0.3, 0.5)
            mousePress(editor, from.x, from.y)
            const steps = 200
            for (let i = 1; i <= steps; ++i) {
                const p = pt(0.3 + 0.4 * i / steps, 0.5 + 0.12 * Math.sin(i / steps * 8 * Math.PI))
                mouseMove(editor, p.x, p.y, -1, Qt.LeftButton)
            }
            mouseRelease(editor, pt(0.7, 0.5).x, pt(0.7, 0.5).y)
            tryVerify(() => CurvesModel.count > 1 && kinds().slice(1).every(k => k === 2), 30000, "smoothed")
            verify(CurvesModel.count > 5, "nodes: " + CurvesModel.count)
            fuzzyCompare(anchor(0).x, from.x, 1)
            fuzzyCompare(anchor(0).y, from.y, 1)
            // The editor hides while the smoothing job runs and comes back.
            tryVerify(() => place.visible, 30000)
        }

        function test_a_rectangle_is_drawn_and_selected_data() { return zooms() }
        function test_a_rectangle_is_drawn_and_selected(data) {
            setZoom(data.zoom)
            click(pt(0.4, 0.4), Qt.RightButton)
            const rectButton = findChild(editor.contextMenu, "rectButton")
            verify(rectButton !== null)
            mouseClick(rectButton)
            verify(CurvesModel.addrectmode)
            const a = pt(0.35, 0.35), b = pt(0.6, 0.6)
            drag(a, b, 10)
            compare(kinds(), [0, 1, 1, 1])
            fuzzyCompare(anchor(3).x, b.x, 1)
            fuzzyCompare(anchor(3).y, b.y, 1)
            drag(pt(0.3, 0.3), pt(0.65, 0.65), 6)
            compare(CurvesModel.selectedCount, 4)
            verify(editor.lineEditor.visible)
            // Dragging the box runs the model's jobs; the whole step arrives.
            const moved = CurvesModel.selectedRect
            const inBox = Qt.point(moved.x + moved.width / 2, moved.y + 3)
            drag(inBox, Qt.point(inBox.x - 20, inBox.y + 10), 5)
            tryVerify(() => Math.abs(CurvesModel.selectedRect.x - moved.x + 20) < 0.01, 30000, "moved")
            fuzzyCompare(CurvesModel.selectedRect.y, moved.y + 10, 0.01)
            verify(place.visible)
        }

        function click(p, button) {
            mouseClick(editor, p.x, p.y, button === undefined ? Qt.LeftButton : button)
        }

        // A right click over the editor reaches the preview item, which then
        // ends the pointer tools; the frame's properties stay closed.
        function test_clicks_pass_on_to_the_preview_item_data() { return zooms() }
        function test_clicks_pass_on_to_the_preview_item(data) {
            setZoom(data.zoom)
            const renderer = view.renderer
            const rightSpy = createTemporaryQmlObject(
                'import QtTest; SignalSpy { signalName: "rightClick" }', testCase)
            rightSpy.target = renderer
            const leftSpy = createTemporaryQmlObject(
                'import QtTest; SignalSpy { signalName: "mousePressed" }', testCase)
            leftSpy.target = renderer
            WebcamGlobal.eyedropperOn = true
            WebcamGlobal.maskToolOn = true
            const at = pt(0.45, 0.55)
            click(at, Qt.RightButton)
            compare(rightSpy.count, 1)
            const expected = editor.mapToItem(renderer, at.x, at.y)
            fuzzyCompare(rightSpy.signalArguments[0][0].x, expected.x, 1)
            fuzzyCompare(rightSpy.signalArguments[0][0].y, expected.y, 1)
            verify(!WebcamGlobal.eyedropperOn)
            verify(!WebcamGlobal.maskToolOn)
            compare(MainWindow.qmlDialogUrl, "", "no frame properties over the guides")
            WebcamGlobal.hidePathsMenu()

            // A left click takes the eyedropper's colour as the key while keying.
            const keySpy = createTemporaryQmlObject(
                'import QtTest; SignalSpy { signalName: "chromakeyColorChanged" }', testCase)
            keySpy.target = WebcamGlobal
            WebcamGlobal.eyedropperColor = "#d02010"
            click(pt(0.3, 0.3))
            compare(leftSpy.count, 1)
            compare(keySpy.count, 0, "not keying")
            WebcamGlobal.chromakeyOn = true
            click(pt(0.3, 0.3))
            compare(leftSpy.count, 2)
            compare(keySpy.count, 1)
            WebcamGlobal.chromakeyOn = false
        }

        // ---- screenshots ----

        function shoot(name) {
            wait(300)
            const file = QmlTest.shotDir + "/ramguides_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_screenshots_data() { return zooms() }
        function test_screenshots(data) {
            if (QmlTest.shotDir === "")
                skip("no screenshots wanted")
            setZoom(data.zoom)
            const a = pt(0.33, 0.36), b = pt(0.52, 0.62)
            CurvesModel.newRect(a.x, a.y, b.x, b.y)
            CurvesModel.addNewNodeMode = 1
            mousePress(editor, pt(0.55, 0.64).x, pt(0.55, 0.64).y)
            for (let i = 1; i <= 120; ++i) {
                const p = pt(0.55 + 0.13 * i / 120, 0.64 - 0.28 * i / 120 + 0.05 * Math.sin(i / 120 * 3 * Math.PI))
                mouseMove(editor, p.x, p.y, -1, Qt.LeftButton)
            }
            mouseRelease(editor, pt(0.68, 0.36).x, pt(0.68, 0.36).y)
            tryVerify(() => kinds()[kinds().length - 1] === 2, 30000)
            tryVerify(() => place.visible, 30000)
            click(pt(0.45, 0.3))
            shoot("unselected_" + data.tag)
            drag(pt(0.3, 0.3), pt(0.54, 0.66), 5)
            shoot("selected_" + data.tag)
        }
    }
}
