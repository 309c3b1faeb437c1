import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The guides editor over a photograph in the zoom box of the capture scene,
// driving the real guides model with the mouse: hand strokes, node-by-node
// lines, rectangles, selections and their box, node drags with undo, the
// modifier clicks, the lock and the context menu, at zoom 1x and 2x.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    property real zoom: 1

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    FlickerBox {
        id: view
        objectName: "flickerBox"
        x: Math.round(40 * DpiScale)
        y: Math.round(40 * DpiScale)
        width: Math.round(800 * DpiScale)
        height: Math.round(450 * DpiScale)
        rootItemW: width
        rootItemH: height
        scaleFactor: host.zoom

        Image {
            id: picture
            anchors.fill: parent
            source: "file:///usr/share/backgrounds/mate/nature/GreenMeadow.jpg"
            sourceSize.width: 1280
            fillMode: Image.PreserveAspectCrop
        }

        VectorBox {
            id: editor
            objectName: "vectorBox"
            anchors.centerIn: parent
            width: picture.width * 1.1
            height: picture.height * 1.1
            myTab: Nl.CaptureTab
            scaleFactor: host.zoom
        }
    }

    // The tools as the layers panel shows them.
    GuidesTools {
        id: panelTools
        objectName: "panelTools"
        x: Math.round(880 * DpiScale)
        y: Math.round(40 * DpiScale)
    }

    SignalSpy { id: hideMenuSpy; target: WebcamGlobal; signalName: "hidePathsMenu" }
    SignalSpy { id: keysReleasedSpy; target: WebcamGlobal; signalName: "keysReleased" }

    // As the root scene does.
    Connections {
        target: WebcamGlobal
        function onGlobalDismiss() { CurvesModel.clearSelected() }
    }

    SignalSpy { id: lockedSpy; target: CurvesModel; signalName: "layoutIsLocked" }

    TestCase {
        id: testCase
        name: "GuidesEditor"
        when: windowShown

        // Only the middle half of the editor is in sight at 2x: every point
        // the tests use lies there.
        function pt(fx, fy) {
            return Qt.point(fx * editor.width, fy * editor.height)
        }

        function zooms() {
            return [ { tag: "1x", zoom: 1 }, { tag: "2x", zoom: 2 } ]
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

        function marker(name) {
            const found = findChild(editor, name)
            verify(found !== null, name)
            return found
        }

        function click(p, button) {
            mouseClick(editor, p.x, p.y, button === undefined ? Qt.LeftButton : button)
        }

        // A mouse drag in the editor's coordinates, in even steps.
        function drag(from, to, steps) {
            mousePress(editor, from.x, from.y)
            for (let i = 1; i <= steps; ++i)
                mouseMove(editor, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, -1,
                          Qt.LeftButton)
            mouseRelease(editor, to.x, to.y)
        }

        function setZoom(zoom) {
            host.zoom = zoom
            tryVerify(() => !CurvesModel.busy, 30000)
        }

        // Two rectangles' zigzags: rows 0..3 and 4..7.
        function twoSubpaths() {
            const a = pt(0.32, 0.32), b = pt(0.45, 0.45), c = pt(0.55, 0.55), d = pt(0.68, 0.68)
            CurvesModel.newRect(a.x, a.y, b.x, b.y)
            CurvesModel.newRect(c.x, c.y, d.x, d.y)
            compare(kinds(), [0, 1, 1, 1, 0, 1, 1, 1])
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.currentActiveTab = Nl.CaptureTab
            WebcamGlobal.showToolTips = true
            WebcamGlobal.guidesOpacity = 1
            verify(CurvesModel.loaded)
            tryVerify(() => !CurvesModel.busy, 30000)
            compare(CurvesModel.canvasWidth, editor.width)
            compare(CurvesModel.canvasHeight, editor.height)
        }

        function init() {
            WebcamGlobal.keysReleased()
            WebcamGlobal.globalDismiss()
            CurvesModel.locked = false
            CurvesModel.clearSelected()
            CurvesModel.clearAll()
            tryVerify(() => CurvesModel.count === 0, 30000)
            editor.hideMenu()
            editor.message.active = false
            lockedSpy.clear()
        }

        function test_a_hand_stroke_is_smoothed_into_curves_data() { return zooms() }
        function test_a_hand_stroke_is_smoothed_into_curves(data) {
            setZoom(data.zoom)
            CurvesModel.addNewNodeMode = 1
            const from = pt(0.3, 0.5)
            mousePress(editor, from.x, from.y)
            // About 200 mouse positions along four waves: a line node every fourth.
            const steps = 200
            for (let i = 1; i <= steps; ++i) {
                const p = pt(0.3 + 0.4 * i / steps, 0.5 + 0.12 * Math.sin(i / steps * 8 * Math.PI))
                mouseMove(editor, p.x, p.y, -1, Qt.LeftButton)
            }
            mouseRelease(editor, pt(0.7, 0.5).x, pt(0.7, 0.5).y)
            compare(CurvesModel.addNewNodeMode, 0, "one stroke ends the mode")
            compare(CurvesModel.handDrawnPointType, 0)
            // The stroke's line nodes are replaced by the fitted curves when the job ends.
            tryVerify(() => CurvesModel.count > 1 && kinds().slice(1).every(k => k === 2), 30000, "smoothed")
            const result = kinds()
            compare(result[0], 0)
            verify(CurvesModel.count > 5, "nodes: " + CurvesModel.count)
            verify(CurvesModel.count < 1 + steps / 4, "nodes: " + CurvesModel.count)
            const start = anchor(0)
            fuzzyCompare(start.x, from.x, 1)
            fuzzyCompare(start.y, from.y, 1)
            const end = anchor(CurvesModel.count - 1)
            fuzzyCompare(end.x, pt(0.7, 0.5).x, 2)
        }

        function test_a_rectangle_is_drawn_and_its_selection_box_resized_and_deleted_data() { return zooms() }
        function test_a_rectangle_is_drawn_and_its_selection_box_resized_and_deleted(data) {
            setZoom(data.zoom)
            // The rectangle tool of the context menu.
            const menuAt = pt(0.4, 0.4)
            click(menuAt, Qt.RightButton)
            verify(editor.contextMenu.x >= 0 && editor.contextMenu.y >= 0, "menu shown")
            const rectButton = findChild(editor.contextMenu, "rectButton")
            verify(rectButton !== null)
            mouseClick(rectButton)
            verify(CurvesModel.addrectmode)
            compare(editor.contextMenu.x, editor.deFF, "a tool's click closes the menu")

            const a = pt(0.35, 0.35), b = pt(0.6, 0.6)
            drag(a, b, 10)
            verify(!CurvesModel.addrectmode, "one rectangle ends the mode")
            compare(kinds(), [0, 1, 1, 1])
            fuzzyCompare(anchor(0).x, a.x, 1)
            fuzzyCompare(anchor(3).x, b.x, 1)
            fuzzyCompare(anchor(3).y, b.y, 1)

            // A selection drag around it shows the box.
            verify(!editor.lineEditor.visible)
            drag(pt(0.3, 0.3), pt(0.65, 0.65), 6)
            compare(CurvesModel.selectedCount, 4)
            verify(editor.lineEditor.visible)
            const box = editor.lineEditor.box
            compare(box.x, CurvesModel.selectedRect.x)
            compare(box.width, CurvesModel.selectedRect.width)

            // The corner handle resizes the nodes about the box's top-left corner.
            const rect = CurvesModel.selectedRect
            const before = anchor(3)
            const handle = editor.lineEditor.handle
            const grip = handle.mapToItem(editor, handle.width / 2, handle.height / 2)
            fuzzyCompare(grip.x, rect.x + rect.width, 1)
            const dx = Math.round(0.05 * editor.width), dy = Math.round(0.04 * editor.height)
            drag(grip, Qt.point(grip.x + dx, grip.y + dy), 8)
            tryVerify(() => Math.abs(CurvesModel.selectedRect.width - rect.width - dx) < 0.01, 30000, "resized")
            fuzzyCompare(CurvesModel.selectedRect.height, rect.height + dy, 0.01)
            compare(CurvesModel.selectedRect.x, rect.x)
            verify(CurvesModel.pointsVisible, "markers come back after the drag")
            fuzzyCompare(anchor(3).x, rect.x + (before.x - rect.x) * (rect.width + dx) / rect.width, 0.01)
            fuzzyCompare(anchor(3).y, rect.y + (before.y - rect.y) * (rect.height + dy) / rect.height, 0.01)

            // Dragging the box moves every node by the same step.
            const moved = CurvesModel.selectedRect
            const nodeBefore = anchor(0)
            const inBox = Qt.point(moved.x + moved.width / 2, moved.y + 3)
            drag(inBox, Qt.point(inBox.x - 20, inBox.y + 10), 5)
            tryVerify(() => Math.abs(CurvesModel.selectedRect.x - moved.x + 20) < 0.01, 30000, "moved")
            fuzzyCompare(CurvesModel.selectedRect.y, moved.y + 10, 0.01)
            fuzzyCompare(anchor(0).x, nodeBefore.x - 20, 0.01)
            fuzzyCompare(anchor(0).y, nodeBefore.y + 10, 0.01)

            // Deleting takes a confirming second click; a dismiss disarms the first.
            const remove = editor.lineEditor.deleteButton
            mouseClick(remove)
            verify(remove.text.endsWith("?"))
            compare(CurvesModel.count, 4)
            WebcamGlobal.globalDismiss()
            verify(!remove.text.endsWith("?"))
        }

        function test_the_selection_box_deletes_after_confirmation_data() { return zooms() }
        function test_the_selection_box_deletes_after_confirmation(data) {
            setZoom(data.zoom)
            twoSubpaths()
            drag(pt(0.3, 0.3), pt(0.5, 0.5), 4)
            compare(CurvesModel.selectedCount, 4)
            const remove = editor.lineEditor.deleteButton
            mouseClick(remove)
            compare(CurvesModel.count, 8)
            verify(remove.text.endsWith("?"))
            compare(remove.toolTip, qsTranslate("VectorBoxLineEditor", "Confirm deletion"))
            mouseClick(remove)
            compare(kinds(), [0, 1, 1, 1])
            verify(!remove.text.endsWith("?"))
            verify(!editor.lineEditor.visible)
        }

        function test_a_node_drag_is_undone_in_one_step_data() {
            return [
                { tag: "sideways 1x", zoom: 1, dx: 0.05, dy: 0.02, stored: true },
                { tag: "sideways 2x", zoom: 2, dx: 0.05, dy: 0.02, stored: true },
                { tag: "vertical 1x", zoom: 1, dx: 0, dy: 0.05, stored: false },
                { tag: "vertical 2x", zoom: 2, dx: 0, dy: 0.05, stored: false },
            ]
        }
        function test_a_node_drag_is_undone_in_one_step(data) {
            setZoom(data.zoom)
            const a = pt(0.35, 0.35), b = pt(0.6, 0.6)
            CurvesModel.newRect(a.x, a.y, b.x, b.y)
            const node = marker("nodeMarker2")
            // The marker keeps its size on screen at every zoom.
            const size = node.mapToItem(null, node.width, 0).x - node.mapToItem(null, 0, 0).x
            fuzzyCompare(size, CurvesModel.pointSize, 0.01)

            const start = anchor(2)
            const shift = Qt.point(Math.round(data.dx * editor.width), Math.round(data.dy * editor.height))
            drag(start, Qt.point(start.x + shift.x, start.y + shift.y), 10)
            compare(anchor(2).x, start.x + shift.x)
            compare(anchor(2).y, start.y + shift.y)
            compare(CurvesModel.currentIndex, 2)

            // A second drag of the same node: its first undo restores the
            // place after the first drag, not a step in between.
            const second = anchor(2)
            drag(second, Qt.point(second.x + shift.x, second.y + shift.y), 10)
            compare(anchor(2).x, second.x + shift.x)
            CurvesModel.undo()
            if (data.stored) {
                compare(anchor(2).x, second.x)
                compare(anchor(2).y, second.y)
                CurvesModel.undo()
                compare(anchor(2).x, start.x)
                compare(anchor(2).y, start.y)
            } else {
                compare(anchor(2).x, second.x + shift.x, "a vertical drag stores no state")
                compare(anchor(2).y, second.y + shift.y)
            }
        }

        function test_node_by_node_clicks_add_lines_and_backspace_starts_a_subpath_data() { return zooms() }
        function test_node_by_node_clicks_add_lines_and_backspace_starts_a_subpath(data) {
            setZoom(data.zoom)
            CurvesModel.addNewNodeMode = 2
            verify(editor.startNewPath)
            click(pt(0.32, 0.35))
            click(pt(0.45, 0.4))
            click(pt(0.5, 0.6))
            compare(kinds(), [0, 1, 1])
            fuzzyCompare(anchor(1).x, pt(0.45, 0.4).x, 1)
            compare(CurvesModel.currentIndex, -1, "every release clears the current node")
            WebcamGlobal.key_Backspace()
            click(pt(0.6, 0.35))
            click(pt(0.65, 0.6))
            compare(kinds(), [0, 1, 1, 0, 1])
            compare(CurvesModel.addNewNodeMode, 2, "the mode lasts")
        }

        function test_a_right_release_ends_a_drawing_mode_without_a_node_data() {
            return [
                { tag: "node by node 1x", zoom: 1, mode: 2 },
                { tag: "node by node 2x", zoom: 2, mode: 2 },
                { tag: "hand drawing 1x", zoom: 1, mode: 1 },
            ]
        }
        function test_a_right_release_ends_a_drawing_mode_without_a_node(data) {
            setZoom(data.zoom)
            CurvesModel.addNewNodeMode = data.mode
            click(pt(0.4, 0.4), Qt.RightButton)
            compare(CurvesModel.addNewNodeMode, 0)
            compare(CurvesModel.count, 0)
            compare(editor.contextMenu.x, editor.deFF, "no menu while a mode ends")
            // In plain mode the right button opens the menu at the mouse.
            const at = pt(0.45, 0.42)
            click(at, Qt.RightButton)
            fuzzyCompare(editor.contextMenu.x, at.x, 1)
            fuzzyCompare(editor.contextMenu.y, at.y, 1)
            compare(findChild(editor.contextMenu, "deleteAllButton").visible, false)
            compare(findChild(editor.contextMenu, "pathSmoothingButton").visible, false)
            click(pt(0.35, 0.35))
            compare(editor.contextMenu.x, editor.deFF, "a left release hides it")
        }

        function test_a_label_near_the_editors_corner_turns_over_to_stay_inside() {
            setZoom(1)
            const a = pt(0.1, 0.1), b = pt(0.3, 0.3)
            CurvesModel.newRect(a.x, a.y, b.x, b.y)
            const node = anchor(0)
            click(pt(0.5, 0.5))
            WebcamGlobal.key_Shift()
            mouseMove(editor, node.x, node.y)
            tryCompare(editor.markerLabel, "opacity", 1, 30000)
            const corner = editor.markerLabel.mapToItem(editor, 0, 0)
            verify(corner.x >= 0 && corner.y >= 0, "inside the editor")
            WebcamGlobal.keysReleased()
        }

        function test_modifier_clicks_on_a_node_data() {
            return [
                { tag: "shift turns a line into a curve 1x", zoom: 1, key: "shift", row: 2, kinds: [0, 1, 2, 1] },
                { tag: "shift turns a line into a curve 2x", zoom: 2, key: "shift", row: 2, kinds: [0, 1, 2, 1] },
                { tag: "shift leaves a move node", zoom: 1, key: "shift", row: 0, kinds: [0, 1, 1, 1] },
                { tag: "alt deletes the node 1x", zoom: 1, key: "alt", row: 2, kinds: [0, 1, 1] },
                { tag: "alt deletes the node 2x", zoom: 2, key: "alt", row: 2, kinds: [0, 1, 1] },
                { tag: "a drawing mode duplicates", zoom: 1, key: "", mode: 2, row: 1, kinds: [0, 1, 1, 1, 1] },
            ]
        }
        function test_modifier_clicks_on_a_node(data) {
            setZoom(data.zoom)
            const a = pt(0.35, 0.35), b = pt(0.6, 0.6)
            CurvesModel.newRect(a.x, a.y, b.x, b.y)
            const node = anchor(data.row)
            // Another node hovered before takes no part in this node's label.
            const other = anchor((data.row + 1) % 4)
            mouseMove(editor, other.x, other.y)
            click(pt(0.5, 0.3))
            if (data.key === "shift")
                WebcamGlobal.key_Shift()
            else if (data.key === "alt")
                WebcamGlobal.key_Alt()
            if (data.mode)
                CurvesModel.addNewNodeMode = data.mode
            // Over the node, the label tells what a click does.
            mouseMove(editor, node.x, node.y)
            tryCompare(editor.markerLabel, "opacity", 1, 30000)
            compare(CurvesModel.currentIndex, data.row)
            const expected = qsTranslate("VectorBox", data.key === "shift" ? "Click to change type"
                                       : data.key === "alt" ? "Click to delete node [Backspace]"
                                                            : "Click and drag node to duplicate")
            compare(editor.markerLabel.text, expected)
            const labelCorner = editor.markerLabel.mapToItem(editor, editor.markerLabel.width,
                                                            editor.markerLabel.height)
            fuzzyCompare(labelCorner.x, node.x, 1)
            fuzzyCompare(labelCorner.y, node.y, 1)

            click(node)
            compare(kinds(), data.kinds)
            if (data.key === "shift" && data.row === 2) {
                // The anchor stays; a second click turns the curve back.
                fuzzyCompare(anchor(2).x, node.x, 0.01)
                click(node)
                compare(kinds(), [0, 1, 1, 1])
            }
            WebcamGlobal.keysReleased()
            verify(!editor.changemode && !editor.remmode)
        }

        function test_locked_paths_refuse_drags_and_say_so_data() { return zooms() }
        function test_locked_paths_refuse_drags_and_say_so(data) {
            setZoom(data.zoom)
            const a = pt(0.35, 0.35), b = pt(0.6, 0.6)
            CurvesModel.newRect(a.x, a.y, b.x, b.y)
            CurvesModel.locked = true
            const start = anchor(1)
            drag(start, Qt.point(start.x + 30, start.y + 10), 6)
            compare(anchor(1).x, start.x)
            compare(anchor(1).y, start.y)
            const undoButton = findChild(editor.contextMenu, "undoButton")
            click(pt(0.45, 0.3), Qt.RightButton)
            mouseClick(undoButton)
            verify(lockedSpy.count > 0)
            verify(editor.message.visible)
            compare(editor.message.text, qsTranslate("VectorBox", "Paths are locked"))
            // The message ends by itself, 100 ms a character.
            compare(editor.messageDuration, editor.message.text.length * 100)
            tryVerify(() => !editor.message.visible, 30000)
            CurvesModel.locked = false
        }

        function test_ctrl_click_selects_the_whole_subpath_data() { return zooms() }
        function test_ctrl_click_selects_the_whole_subpath(data) {
            setZoom(data.zoom)
            twoSubpaths()
            WebcamGlobal.key_Control()
            compare(editor.ctrlpressed, true)
            // Inside the second subpath's bounds, off its nodes.
            click(pt(0.65, 0.57))
            compare(CurvesModel.selectedCount, 4)
            for (let i = 0; i < 8; ++i)
                compare(CurvesModel.get(i).selected, i >= 4, "row " + i)
            verify(editor.lineEditor.visible)
            WebcamGlobal.keysReleased()
            // Without Ctrl a click beside the subpaths clears the selection.
            click(pt(0.5, 0.4))
            compare(CurvesModel.selectedCount, 0)
            verify(!editor.lineEditor.visible)
        }

        function test_the_tools_toggle_the_modes_and_delete_all_after_confirmation() {
            const draw = findChild(panelTools, "drawPathButton")
            const byNode = findChild(panelTools, "nodeByNodeButton")
            const all = findChild(panelTools, "deleteAllButton")
            verify(all.visible && findChild(panelTools, "pathSmoothingButton").visible)
            verify(!findChild(panelTools, "guidesFrameInfoButton").visible)

            keysReleasedSpy.clear()
            mouseClick(draw)
            compare(CurvesModel.addNewNodeMode, 1)
            verify(draw.isToggled)
            mouseClick(byNode)
            compare(CurvesModel.addNewNodeMode, 2)
            compare(keysReleasedSpy.count, 0)
            mouseClick(byNode)
            compare(CurvesModel.addNewNodeMode, 0)
            compare(keysReleasedSpy.count, 1, "switching a mode off ends it everywhere")

            // The selection's tools wait for a selection.
            const a = pt(0.35, 0.35), b = pt(0.6, 0.6)
            CurvesModel.newRect(a.x, a.y, b.x, b.y)
            verify(!findChild(panelTools, "curveToLineButton").active)
            CurvesModel.selectLine(0)
            verify(findChild(panelTools, "lineupHorizontalButton").active)
            mouseClick(findChild(panelTools, "lineupHorizontalButton"))
            compare(CurvesModel.selectedCount, 0)
            for (let i = 1; i < 4; ++i)
                fuzzyCompare(anchor(i).y, anchor(0).y, 0.01)

            // Delete all: the first click arms, a right click disarms, the
            // second click deletes; every click closes the editor's menu.
            hideMenuSpy.clear()
            mouseClick(all)
            verify(panelTools.deleteAllArmed)
            compare(CurvesModel.count, 4)
            mouseClick(all, all.width / 2, all.height / 2, Qt.RightButton)
            verify(!panelTools.deleteAllArmed)
            mouseClick(all)
            WebcamGlobal.globalDismiss()
            verify(!panelTools.deleteAllArmed, "a dismiss disarms it")
            mouseClick(all)
            mouseClick(all)
            compare(CurvesModel.count, 0)
            verify(!panelTools.deleteAllArmed)
            compare(hideMenuSpy.count, 5)
        }

        function test_an_empty_drawing_says_no_paths_when_shown() {
            editor.visible = false
            editor.visible = true
            verify(editor.message.visible)
            compare(editor.message.text, qsTranslate("VectorBox", "No paths"))
        }

        // ---- screenshots ----

        function shoot(name) {
            wait(300)
            const file = QmlTest.shotDir + "/guideseditor_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(host.grabToImage(result => { result.saveToFile(file); done = true }))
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
            // A click beside the paths leaves no node current.
            click(pt(0.45, 0.3))
            shoot("unselected_" + data.tag)

            drag(pt(0.3, 0.3), pt(0.54, 0.66), 5)
            // With the label of the change mode, which shows after a pause.
            WebcamGlobal.key_Shift()
            mouseMove(editor, anchor(1).x, anchor(1).y)
            wait(900)
            shoot("selected_" + data.tag)
            WebcamGlobal.keysReleased()

            click(pt(0.6, 0.45), Qt.RightButton)
            mouseMove(findChild(editor.contextMenu, "lineupVerticalButton"))
            shoot("context_menu_" + data.tag)
            WebcamGlobal.hidePathsMenu()

            mouseClick(editor.lineEditor.deleteButton)
            shoot("delete_confirmation_" + data.tag)
        }
    }
}
