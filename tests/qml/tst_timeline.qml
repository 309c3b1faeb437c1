import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The timeline strip of the root scene on a generated project: picking and
// selecting frames, the two-press delete, copy, cut and paste, the drag
// gestures, and the undo of every edit.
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

    Component {
        id: thumbComponent
        FrameThumb {
            width: 90
            height: 60
            role: Nl.CapTumb
        }
    }

    TestCase {
        id: testCase
        name: "Timeline"
        when: windowShown && scene.status === Loader.Ready

        readonly property int frameCount: 12
        property Item timeline: null
        property ListView strip: null

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            timeline = findChild(scene.item, "timeline")
            verify(timeline !== null)
            strip = timeline.strip
        }

        function cleanupTestCase() {
            FramesModel.clear()
            MainWindow.closeProject()
        }

        // A second after frames load the strip goes to the last one; the
        // test lets that second pass at once, stopped and triggered as at
        // the end of its interval.
        function passLoadedSecond(strip) {
            const timer = findChild(strip, "stripLoadedTimer")
            verify(timer !== null, "the strip's timer")
            if (!timer.running)
                return
            timer.stop()
            timer.triggered()
        }

        function init() {
            WebcamGlobal.mainTabsState = "captureUIisOn"
            WebcamGlobal.timelineInteractive = true
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, frameCount))
            passLoadedSecond(timeline)
            FramesModel.copyModeOn = false
            FramesModel.cutModeOn = false
            FramesModel.deletionConfirmed = false
            tryCompare(strip, "count", frameCount)
            FramesModel.currentIndex = 0
            strip.positionViewAtBeginning()
            waitForRendering(strip)
        }

        function guids() {
            const list = []
            for (let i = 0; i < FramesModel.framesCount; ++i)
                list.push(FramesModel.get(i).guid)
            return list
        }

        function idle() {
            tryVerify(() => FramesModel.currentAction === Nl.ActNoAction && !FramesModel.threading, 30000, "idle")
        }

        function frame(i) {
            const item = strip.itemAtIndex(i)
            verify(item !== null, "frame " + i + " has a delegate")
            return item
        }

        // A point of frame i in the coordinates of the drag selector.
        function pointOf(i) {
            const item = frame(i)
            return timeline.selector.mapFromItem(item, item.width / 2, Math.min(50, timeline.selector.height / 2))
        }

        function selected() {
            const rows = []
            for (let i = 0; i < FramesModel.framesCount; ++i) {
                if (FramesModel.get(i, false).ingroup === true)
                    rows.push(i)
            }
            return rows
        }

        // Undo restores the order before the edit: one step for each frame
        // the edit touched.
        function undoTo(before, steps) {
            for (let i = 0; i < (steps === undefined ? 1 : steps); ++i) {
                idle()
                FramesModel.undo()
            }
            idle()
            compare(guids(), before, "undo restores the frames")
        }

        function test_a_click_picks_the_frame_and_shift_and_ctrl_select() {
            mouseClick(frame(2))
            compare(FramesModel.currentIndex, 2)
            verify(frame(2).isCurrent)

            mouseClick(frame(5), 5, 5, Qt.LeftButton, Qt.ControlModifier)
            compare(selected(), [5])
            compare(FramesModel.currentIndex, 2, "Ctrl does not move the current frame")
            mouseClick(frame(5), 5, 5, Qt.LeftButton, Qt.ControlModifier)
            compare(selected(), [])

            mouseClick(frame(6), 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            compare(selected(), [2, 3, 4, 5, 6])
            verify(findChild(timeline, "cancelSelectionBar").visible)
            mouseClick(findChild(timeline, "cancelSelectionBar"))
            idle()
            tryCompare(FramesModel, "selectedCount", 0)

            // Shift on the current frame itself selects nothing.
            mouseClick(frame(2), 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            compare(selected(), [])
        }

        function test_a_middle_drag_selects_the_range_it_spans() {
            const from = pointOf(1)
            const to = pointOf(4)
            mouseDrag(timeline.selector, from.x, from.y, to.x - from.x, 0, Qt.MiddleButton)
            compare(selected(), [1, 2, 3, 4])
            compare(timeline.dragLeftIndex, -1, "the selector is reset")
            // Starting and ending on one frame does nothing.
            timeline.dismiss()
            idle()
            const same = pointOf(3)
            mouseDrag(timeline.selector, same.x - 10, same.y, 20, 0, Qt.MiddleButton)
            compare(selected(), [])
        }

        function test_delete_takes_two_presses_and_undoes() {
            const before = guids()
            FramesModel.currentIndex = 3
            WebcamGlobal.timelineDeleteFrames()
            verify(FramesModel.deletionConfirmed)
            compare(FramesModel.framesCount, frameCount, "the first press only marks")
            WebcamGlobal.timelineDeleteFrames()
            idle()
            compare(FramesModel.framesCount, frameCount - 1)
            verify(guids().indexOf(before[3]) < 0, "the current frame went")
            undoTo(before)

            // With a selection the selected frames go.
            FramesModel.switchSelectionOnSingleFrame(1)
            FramesModel.switchSelectionOnSingleFrame(8)
            timeline.deleteFrames()
            timeline.deleteFrames()
            idle()
            compare(FramesModel.framesCount, frameCount - 2)
            verify(guids().indexOf(before[1]) < 0 && guids().indexOf(before[8]) < 0)
            undoTo(before, 2)
        }

        // What the strip marks as current is the model's current frame,
        // also after rows came and went before it.
        function compareMarkedFrame(step) {
            waitForRendering(strip)
            tryVerify(() => strip.currentIndex === FramesModel.currentIndex, 30000,
                      step + ": the strip marks " + strip.currentIndex + ", the current frame is "
                      + FramesModel.currentIndex)
            verify(frame(FramesModel.currentIndex).isCurrent, step)
        }

        function test_the_strip_marks_the_current_frame_through_delete_undo_and_redo_data() {
            return [
                { tag: "the current frame deleted", deleted: 3, current: 3 },
                { tag: "a frame before the current one deleted", deleted: 3, current: 5 },
            ]
        }

        function test_the_strip_marks_the_current_frame_through_delete_undo_and_redo(data) {
            FramesModel.currentIndex = data.deleted
            verify(FramesModel.removeSingleFrame(data.deleted, true, true))
            idle()
            FramesModel.currentIndex = data.current
            compareMarkedFrame("deleted")
            FramesModel.undo()
            idle()
            compareMarkedFrame("undone")
            FramesModel.redo()
            idle()
            compareMarkedFrame("redone")
            FramesModel.undo()
            idle()
        }

        function test_a_range_over_every_frame_follows_delete_undo_and_redo() {
            FramesModel.timelineRangeStart = 0
            FramesModel.timelineRangeEnd = frameCount - 1
            FramesModel.currentIndex = 2
            WebcamGlobal.timelineDeleteFrames()
            WebcamGlobal.timelineDeleteFrames()
            idle()
            compare(FramesModel.framesCount, frameCount - 1)
            compare([FramesModel.timelineRangeStart, FramesModel.timelineRangeEnd], [0, frameCount - 2])
            FramesModel.undo()
            idle()
            compare(FramesModel.framesCount, frameCount)
            compare([FramesModel.timelineRangeStart, FramesModel.timelineRangeEnd], [0, frameCount - 1],
                    "undo brings the frame back into the range")
            FramesModel.redo()
            idle()
            compare([FramesModel.timelineRangeStart, FramesModel.timelineRangeEnd], [0, frameCount - 2])
            FramesModel.undo()
            idle()
            // An empty frame added after the last one joins the range.
            FramesModel.currentIndex = frameCount - 1
            FramesModel.appendFrame({}, false, FramesModel.currentIndex)
            idle()
            compare([FramesModel.timelineRangeStart, FramesModel.timelineRangeEnd], [0, frameCount])
            FramesModel.undo()
            idle()
            compare(FramesModel.timelineRangeEnd, frameCount - 1)
        }

        function test_home_and_end_make_the_first_and_the_last_frame_current() {
            const keys = findChild(scene.item, "keyHandler")
            verify(keys !== null)
            keys.forceActiveFocus()
            FramesModel.currentIndex = 5
            keyClick(Qt.Key_End)
            compare(FramesModel.currentIndex, frameCount - 1)
            compareMarkedFrame("End")
            keyClick(Qt.Key_Home)
            compare(FramesModel.currentIndex, 0)
            compareMarkedFrame("Home")
        }

        function test_delete_on_an_empty_strip_marks_nothing() {
            FramesModel.clear()
            timeline.deleteFrames()
            verify(!FramesModel.deletionConfirmed)
        }

        function test_copy_and_paste_insert_one_copy_after_the_current_frame() {
            const before = guids()
            FramesModel.currentIndex = 2
            timeline.copyFrames()
            verify(FramesModel.copyModeOn)
            FramesModel.currentIndex = 6
            timeline.pasteFrames()
            idle()
            verify(!FramesModel.copyModeOn)
            compare(FramesModel.framesCount, frameCount + 1)
            compare(FramesModel.get(7).capTumb, FramesModel.get(2).capTumb, "a copy of frame 2 follows frame 6")
            verify(before.indexOf(FramesModel.get(7).guid) < 0, "the copy has a guid of its own")
            // The buffer is spent: a second paste does nothing.
            const afterPaste = guids()
            timeline.pasteFrames()
            idle()
            compare(guids(), afterPaste)
            undoTo(before)
        }

        function test_cut_and_paste_move_the_frame_after_the_current_frame() {
            const before = guids()
            FramesModel.currentIndex = 2
            timeline.cutFrames()
            verify(FramesModel.cutModeOn)
            FramesModel.currentIndex = 6
            timeline.pasteFrames()
            idle()
            verify(!FramesModel.cutModeOn)
            const after = guids()
            compare(after.length, frameCount)
            compare(after.indexOf(before[2]), after.indexOf(before[6]) + 1)
            undoTo(before)
        }

        function test_copy_and_cut_of_a_selection_paste_the_selection_data() {
            return [
                { tag: "copy", cut: false, count: 14 },
                { tag: "cut", cut: true, count: 12 }
            ]
        }

        function test_copy_and_cut_of_a_selection_paste_the_selection(data) {
            const before = guids()
            FramesModel.switchSelectionOnSingleFrame(1)
            FramesModel.switchSelectionOnSingleFrame(2)
            if (data.cut)
                timeline.cutFrames()
            else
                timeline.copyFrames()
            FramesModel.currentIndex = 8
            timeline.pasteFrames()
            idle()
            tryCompare(FramesModel, "framesCount", data.count)
            const after = guids()
            if (data.cut) {
                compare(after.indexOf(before[1]), after.indexOf(before[8]) + 1)
                compare(after.indexOf(before[2]), after.indexOf(before[8]) + 2)
            } else {
                const at = after.indexOf(before[8])
                compare(FramesModel.get(at + 1).capTumb, "frame_0001_mini_.jpg")
                compare(FramesModel.get(at + 2).capTumb, "frame_0002_mini_.jpg")
            }
            undoTo(before, 2)
        }

        function test_a_left_drag_moves_or_copies_the_frame_data() {
            return [
                { tag: "move forward", from: 2, to: 6, copy: false },
                { tag: "move backward", from: 6, to: 2, copy: false },
                { tag: "copy forward", from: 2, to: 6, copy: true },
                { tag: "copy backward", from: 6, to: 2, copy: true }
            ]
        }

        function test_a_left_drag_moves_or_copies_the_frame(data) {
            WebcamGlobal.timelineInteractive = false
            FramesModel.duplicateQuantity = 2
            const before = guids()
            const from = pointOf(data.from)
            const to = pointOf(data.to)
            mouseDrag(timeline.selector, from.x, from.y, to.x - from.x, 0, Qt.LeftButton,
                      data.copy ? Qt.ControlModifier : Qt.NoModifier)
            idle()
            const after = guids()
            const target = after.indexOf(before[data.to])
            if (data.copy) {
                compare(after.length, frameCount + 2, "duplicateQuantity copies")
                const name = before[data.from]
                compare(FramesModel.get(target + 1).capTumb, FramesModel.get(after.indexOf(name)).capTumb)
                compare(FramesModel.get(target + 2).capTumb, FramesModel.get(after.indexOf(name)).capTumb)
            } else {
                compare(after.length, frameCount)
                compare(after.indexOf(before[data.from]), target + 1, "the frame goes after the target")
            }
            FramesModel.duplicateQuantity = 1
            undoTo(before, data.copy ? 2 : 1)
        }

        function test_a_left_drag_from_a_selected_frame_takes_the_selection_data() {
            return [
                { tag: "move", copy: false, count: 12 },
                { tag: "copy", copy: true, count: 14 }
            ]
        }

        function test_a_left_drag_from_a_selected_frame_takes_the_selection(data) {
            WebcamGlobal.timelineInteractive = false
            const before = guids()
            FramesModel.switchSelectionOnSingleFrame(1)
            FramesModel.switchSelectionOnSingleFrame(3)
            const from = pointOf(1)
            const to = pointOf(7)
            mouseDrag(timeline.selector, from.x, from.y, to.x - from.x, 0, Qt.LeftButton,
                      data.copy ? Qt.ControlModifier : Qt.NoModifier)
            idle()
            tryCompare(FramesModel, "framesCount", data.count)
            const after = guids()
            const at = after.indexOf(before[7])
            if (data.copy) {
                compare([FramesModel.get(at + 1).capTumb, FramesModel.get(at + 2).capTumb].sort(),
                        ["frame_0001_mini_.jpg", "frame_0003_mini_.jpg"])
            } else {
                compare(after.indexOf(before[1]), at + 1)
                compare(after.indexOf(before[3]), at + 2)
            }
            undoTo(before, 2)
        }

        function test_a_drag_on_one_frame_changes_nothing() {
            WebcamGlobal.timelineInteractive = false
            const before = guids()
            const at = pointOf(4)
            mouseDrag(timeline.selector, at.x - 10, at.y, 20, 0, Qt.LeftButton)
            idle()
            compare(guids(), before)
        }

        function test_keys_and_commands_step_and_select() {
            FramesModel.currentIndex = 4
            WebcamGlobal.timelineNextFrame()
            compare(FramesModel.currentIndex, 5)
            WebcamGlobal.timelinePrevFrame()
            WebcamGlobal.timelinePrevFrame()
            compare(FramesModel.currentIndex, 3)
            WebcamGlobal.timelineSelectFrame()
            compare(selected(), [3])
            WebcamGlobal.timelineDismiss()
            idle()
            tryCompare(FramesModel, "selectedCount", 0)
            FramesModel.currentIndex = frameCount - 1
            timeline.nextFrame()
            compare(FramesModel.currentIndex, frameCount - 1, "no step past the last frame")

            FramesModel.timelineRangeStart = 3
            FramesModel.timelineRangeEnd = 5
            WebcamGlobal.maximizeRange()
            compare(FramesModel.timelineRangeStart, 0)
            compare(FramesModel.timelineRangeEnd, frameCount - 1)

            // Duplicate with nothing selected copies the current frame.
            const before = guids()
            FramesModel.currentIndex = 2
            WebcamGlobal.timelineFrameDuplicate()
            idle()
            tryCompare(FramesModel, "framesCount", frameCount + 1)
            undoTo(before)
        }

        // Until its name arrives a thumbnail shows the empty-frame picture,
        // not a grey box.
        function test_a_thumbnail_without_a_name_shows_the_empty_frame_picture() {
            const thumb = createTemporaryObject(thumbComponent, host)
            const picture = findChild(thumb, "thumbPicture")
            tryVerify(() => picture.status === Image.Ready, 30000)
            verify(String(picture.source).endsWith(emptyFrameImage), String(picture.source))
            thumb.name = FramesModel.get(0, false).capTumb
            verify(thumb.hasPicture)
            compare(String(picture.source), thumb.path)
        }

        function test_the_strip_holds_delegates_for_the_visible_frames_only() {
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 400))
            passLoadedSecond(timeline)
            tryCompare(strip, "count", 400)
            let delegates = 0
            const children = strip.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].objectName === "timelineFrame")
                    ++delegates
            }
            verify(delegates < 150, "delegates: " + delegates)
            strip.positionViewAtEnd()
            waitForRendering(strip)
            verify(strip.itemAtIndex(399) !== null)
            verify(strip.itemAtIndex(0) === null, "the first frame's delegate went")
        }

        function test_screenshots_of_the_strip() {
            if (QmlTest.shotDir === "")
                skip("no screenshots asked for")
            WebcamGlobal.mainTabsState = "timingUIisOn"
            FramesModel.timelineRangeStart = 2
            FramesModel.timelineRangeEnd = 9
            FramesModel.currentIndex = 6
            FramesModel.switchSelectionOnSingleFrame(1)
            FramesModel.switchSelectionOnSingleFrame(2)
            strip.positionViewAtBeginning()
            wait(500)
            const file = QmlTest.shotDir + "/timeline_step" + QmlTest.sizeStep + "_" + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
            WebcamGlobal.timelineInteractive = false
            const from = pointOf(4)
            const to = pointOf(9)
            mousePress(timeline.selector, from.x, from.y, Qt.LeftButton, Qt.ControlModifier)
            mouseMove(timeline.selector, (from.x + to.x) / 2, from.y)
            mouseMove(timeline.selector, to.x, to.y)
            wait(200)
            const dragFile = QmlTest.shotDir + "/timeline_drag_step" + QmlTest.sizeStep + "_"
                             + QmlTest.defaultLocale() + ".png"
            done = false
            verify(scene.grabToImage(result => { result.saveToFile(dragFile); done = true }))
            tryVerify(() => done, 30000, dragFile)
            timeline.selector.reset()
            mouseRelease(timeline.selector, to.x, to.y, Qt.LeftButton, Qt.ControlModifier)
            FramesModel.dismiss()
            idle()
        }
    }
}
