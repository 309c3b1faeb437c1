import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The timeline's command row, settings column and add panel in the root scene
// on a generated project: every command clicked on the row changes the frames
// as it should and is undone, the zoom spans 50 to 100 %, and the frame
// number field counts from the project's start index.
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

    // The timeline goes to the last frame a moment after a project loads.
    SignalSpy {
        id: gotoEndSpy
        target: WebcamGlobal
        signalName: "timelineGotoEnd"
    }

    TestCase {
        id: testCase
        name: "TimelineToolbar"
        when: windowShown && scene.status === Loader.Ready

        readonly property int frameCount: 10
        property Item timeline: null
        property Item toolbar: null

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            timeline = findChild(scene.item, "timeline")
            verify(timeline !== null)
            toolbar = findChild(timeline, "timelineToolbar")
            verify(toolbar !== null)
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
            gotoEndSpy.clear()
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, frameCount))
            // Let that happen before the test picks its own current frame.
            passLoadedSecond(timeline)
            compare(gotoEndSpy.count, 1)
            // Frames 2 and 4 have a reference picture too.
            FramesModel.setValue(2, Nl.RefTumb, "frame_0002_mini_.jpg")
            FramesModel.setValue(4, Nl.RefTumb, "frame_0004_mini_.jpg")
            FramesModel.startIndex = 0
            FramesModel.duplicateQuantity = 1
            FramesModel.copyModeOn = false
            FramesModel.cutModeOn = false
            FramesModel.deletionConfirmed = false
            FramesModel.currentIndex = 0
            WebcamGlobal.globalDismiss()
            tryCompare(timeline.strip, "count", frameCount)
            idle()
        }

        function idle() {
            tryVerify(() => FramesModel.currentAction === Nl.ActNoAction && !FramesModel.threading, 30000, "idle")
        }

        function frames() {
            const list = []
            for (let i = 0; i < FramesModel.framesCount; ++i) {
                const f = FramesModel.get(i, false)
                list.push({ guid: f.guid, cap: f.capTumb, ref: f.refTumb, hidden: f.hidden, mirrored: f.mirrored })
            }
            return list
        }

        function guids(list) {
            return list.map(f => f.guid)
        }

        // A control of the row by name; "panel/name" for one inside a drop panel.
        function control(path) {
            let item = toolbar
            for (const name of path.split("/")) {
                item = findChild(item, name)
                verify(item !== null, path + " is in the row")
            }
            return item
        }

        // Clicks the named controls of the row (and of its open panels) in turn.
        function clickAll(names) {
            for (const name of names) {
                const item = control(name)
                verify(item.visible && item.active, name + " can be clicked")
                clickOn(item)
                idle()
            }
        }

        // A panel that has just opened lays out its rows at the next polish:
        // until then its buttons lie on top of each other.
        function clickOn(item, button) {
            for (let at = item; at; at = at.parent)
                verify(waitForItemPolished(at, 30000), "laid out")
            mouseClick(item, item.width / 2, item.height / 2, button === undefined ? Qt.LeftButton : button)
        }

        function select(rows) {
            for (const row of rows)
                FramesModel.switchSelectionOnSingleFrame(row)
            compare(FramesModel.selectedCount, rows.length)
        }

        function test_each_command_changes_the_frames_and_is_undone_data() {
            return [
                {
                    tag: "Empty Frame in the Add panel inserts an empty frame after the current one",
                    current: 1, selection: [], clicks: ["addButton", "addButton/emptyFrameButton"], undos: 1,
                    check: (before, after) => {
                        compare(after.length, before.length + 1)
                        compare(after[2].cap, "")
                        verify(guids(before).indexOf(after[2].guid) < 0, "a new frame")
                        compare(guids(after.slice(0, 2).concat(after.slice(3))), guids(before))
                    }
                },
                {
                    tag: "Empty Frame in the Replace panel clears the current frame",
                    current: 1, selection: [], clicks: ["replaceButton", "replaceButton/emptyFrameButton"], undos: 1,
                    check: (before, after) => {
                        compare(guids(after), guids(before))
                        compare(after[1].cap, "")
                        compare(after[0].cap, before[0].cap)
                    }
                },
                {
                    tag: "Duplicate inserts the chosen number of copies after the current frame",
                    current: 2, selection: [],
                    clicks: ["duplicateButton", "duplicateQuantity3", "insertDuplicatesButton"], undos: 3,
                    check: (before, after) => {
                        compare(after.length, before.length + 3)
                        for (let i = 3; i < 6; ++i)
                            compare(after[i].cap, before[2].cap)
                        compare(after[6].guid, before[3].guid)
                    }
                },
                {
                    tag: "Duplicate copies each selected frame",
                    current: 0, selection: [1, 5],
                    clicks: ["duplicateButton", "duplicateQuantity2", "insertDuplicatesButton"], undos: 4,
                    check: (before, after) => {
                        compare(after.length, before.length + 4)
                        const at1 = guids(after).indexOf(before[1].guid)
                        const at5 = guids(after).indexOf(before[5].guid)
                        compare([after[at1 + 1].cap, after[at1 + 2].cap], [before[1].cap, before[1].cap])
                        compare([after[at5 + 1].cap, after[at5 + 2].cap], [before[5].cap, before[5].cap])
                    }
                },
                {
                    tag: "Hide hides the current frame and a second click shows it",
                    current: 2, selection: [], clicks: ["hideButton"], again: ["hideButton"],
                    check: (before, after) => {
                        verify(after[2].hidden && !before[2].hidden)
                        compare(after.filter(f => f.hidden).length, before.filter(f => f.hidden).length + 1)
                    }
                },
                {
                    tag: "Hide switches the selected frames",
                    current: 0, selection: [1, 7], clicks: ["hideButton"], again: ["hideButton"],
                    check: (before, after) => {
                        verify(after[1].hidden, "frame 1 is hidden")
                        verify(!after[7].hidden, "hidden frame 7 shows")
                        compare(after[2].hidden, before[2].hidden)
                    }
                },
                {
                    tag: "Mirror mirrors the current frame",
                    current: 3, selection: [], clicks: ["mirrorButton"], undos: 1,
                    check: (before, after) => {
                        verify(after[3].mirrored && !before[3].mirrored)
                        compare(after[8].mirrored, before[8].mirrored)
                    }
                },
                {
                    tag: "Mirror switches the selected frames",
                    current: 0, selection: [2, 8], clicks: ["mirrorButton"], undos: 2,
                    check: (before, after) => {
                        verify(after[2].mirrored, "frame 2 is mirrored")
                        verify(!after[8].mirrored, "mirrored frame 8 is no longer")
                    }
                },
                {
                    tag: "Delete marks on the first click and removes the current frame on the second",
                    current: 3, selection: [], clicks: ["deleteButton", "deleteButton"], undos: 1,
                    check: (before, after) => {
                        compare(guids(after), guids(before).filter(g => g !== before[3].guid))
                    }
                },
                {
                    tag: "Delete removes the selected frames",
                    current: 0, selection: [1, 5], clicks: ["deleteButton", "deleteButton"], undos: 2,
                    check: (before, after) => {
                        compare(guids(after), guids(before).filter(g => g !== before[1].guid && g !== before[5].guid))
                    }
                },
                {
                    tag: "Move puts the selected frames after the current frame",
                    current: 6, selection: [1, 2], clicks: ["moveButton"], undos: 2,
                    check: (before, after) => {
                        const order = guids(after)
                        compare(order.length, before.length)
                        compare(order.indexOf(before[1].guid), order.indexOf(before[6].guid) + 1)
                        compare(order.indexOf(before[2].guid), order.indexOf(before[6].guid) + 2)
                    }
                },
                {
                    tag: "Clear captured empties the captured pictures of the selection",
                    current: 0, selection: [2, 4], clicks: ["clearButton", "clearCapturedButton"], undos: 2,
                    check: (before, after) => {
                        compare([after[2].cap, after[4].cap], ["", ""])
                        compare([after[2].ref, after[4].ref], [before[2].ref, before[4].ref])
                        compare(after[3].cap, before[3].cap)
                    }
                },
                {
                    tag: "Clear reference empties the reference pictures of the selection",
                    current: 0, selection: [2, 4], clicks: ["clearButton", "clearReferenceButton"], undos: 2,
                    check: (before, after) => {
                        compare([after[2].ref, after[4].ref], ["", ""])
                        compare([after[2].cap, after[4].cap], [before[2].cap, before[4].cap])
                    }
                },
                {
                    tag: "Cleanup All empties both pictures of the selection",
                    current: 0, selection: [2, 4], clicks: ["clearButton", "clearAllButton"], undos: 2,
                    check: (before, after) => {
                        compare([after[2].cap, after[2].ref, after[4].cap, after[4].ref], ["", "", "", ""])
                    }
                }
            ]
        }

        function test_each_command_changes_the_frames_and_is_undone(data) {
            FramesModel.currentIndex = data.current
            select(data.selection)
            const before = frames()
            clickAll(data.clicks)
            tryVerify(() => JSON.stringify(frames()) !== JSON.stringify(before), 30000, "the frames changed")
            idle()
            data.check(before, frames())
            if (data.again) {
                select(data.selection)
                clickAll(data.again)
            } else {
                for (let i = 0; i < data.undos; ++i) {
                    idle()
                    FramesModel.undo()
                }
            }
            idle()
            compare(frames(), before, "the frames are back as they were")
        }

        function test_empty_frame_on_an_empty_strip_adds_the_first_frame_data() {
            return [
                { tag: "from the Add panel", panel: "addButton" },
                { tag: "from the Replace panel", panel: "replaceButton" }
            ]
        }

        // There is no current frame to clear: either panel adds one.
        function test_empty_frame_on_an_empty_strip_adds_the_first_frame(data) {
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 0))
            compare(FramesModel.framesCount, 0)
            clickAll([data.panel, data.panel + "/emptyFrameButton"])
            compare(FramesModel.framesCount, 1)
            compare(FramesModel.get(0).capTumb, "")
            FramesModel.undo()
            idle()
            compare(FramesModel.framesCount, 0, "undone")
        }

        function test_the_duplicate_panel_shows_the_chosen_quantity() {
            const duplicate = control("duplicateButton")
            clickOn(duplicate)
            verify(duplicate.isOpen)
            clickOn(control("duplicateQuantity5"))
            compare(FramesModel.duplicateQuantity, 5)
            verify(duplicate.isOpen, "picking a quantity keeps the panel open")
            verify(control("duplicateQuantity5").isToggled)
            verify(!control("duplicateQuantity1").isToggled)
            verify(duplicate.text.indexOf("5") >= 0, duplicate.text)
            verify(control("insertDuplicatesButton").text.indexOf("5") >= 0)
            clickOn(control("closeDuplicatesButton"))
            tryVerify(() => !duplicate.isOpen)
        }

        function test_a_right_click_on_delete_cancels_the_first_click() {
            FramesModel.currentIndex = 2
            const del = control("deleteButton")
            clickOn(del)
            verify(FramesModel.deletionConfirmed)
            verify(del.confirmState)
            clickOn(del, Qt.RightButton)
            verify(!FramesModel.deletionConfirmed)
            clickOn(del)
            compare(FramesModel.framesCount, frameCount, "a click after the cancel only marks again")
        }

        function test_deselect_and_the_counters() {
            select([1, 2, 6])
            compare(control("selectedCountValue").value, "3")
            compare(control("framesTotalValue").value, String(frameCount))
            clickOn(control("deselectButton"))
            idle()
            tryCompare(FramesModel, "selectedCount", 0)
            compare(control("selectedCountValue").value, "0")
        }

        function test_the_buffer_indicator_counts_what_a_paste_would_use() {
            const indicator = control("bufferIndicator")
            verify(!indicator.visible)
            timeline.copyFrames()
            verify(indicator.visible)
            compare(indicator.value, "1")
            compare(indicator.label, qsTranslate("TimelineToolbar", "copy"))
            timeline.dismiss()
            select([1, 3])
            timeline.cutFrames()
            compare(indicator.value, "2")
            compare(indicator.label, qsTranslate("TimelineToolbar", "cut"))
            timeline.dismiss()
            idle()
            verify(!indicator.visible)
        }

        function test_while_playing_the_editing_commands_are_off() {
            const names = ["addButton", "replaceButton", "duplicateButton", "mirrorButton", "deleteButton"]
            for (const name of names)
                verify(control(name).active, name + " on while stopped")
            FramesModel.timelineRangeStart = 0
            FramesModel.timelineRangeEnd = frameCount - 1
            FramesModel.loop = true
            FramesModel.play()
            tryVerify(() => FramesModel.playing, 30000)
            for (const name of names)
                verify(!control(name).active, name + " off while playing")
            FramesModel.stop()
            tryVerify(() => !FramesModel.playing, 30000)
            idle()
        }

        function test_move_needs_a_selection() {
            verify(!control("moveButton").active)
            select([1])
            verify(control("moveButton").active)
        }

        function test_the_shortcut_signals_open_and_close_the_add_panel() {
            const add = control("addButton")
            WebcamGlobal.timelineShowAddBox()
            verify(add.isOpen)
            verify(FramesModel.addInsteadOfReplace)
            verify(findChild(add, "addRemoveFramesPanel").visible)
            WebcamGlobal.timelineHideAddBox()
            tryVerify(() => !add.isOpen)
        }

        function test_the_reference_imports_follow_the_double_row() {
            const add = control("addButton")
            clickOn(add)
            const panel = findChild(add, "addRemoveFramesPanel")
            verify(panel !== null)
            FramesModel.doubleDecker = false
            verify(!findChild(panel, "referenceFramesButton").active)
            verify(!findChild(panel, "referenceVideoButton").active)
            verify(findChild(panel, "importProjectButton").active)
            clickOn(findChild(timeline, "doubleDeckerButton"))
            verify(FramesModel.doubleDecker)
            verify(!WebcamGlobal.timelineCompact)
            compare(String(MainWindow.getSetting("doubleDecker", false)), "true")
            compare(findChild(panel, "referenceFramesButton").active, panel.canImportPictures)
            compare(findChild(panel, "referenceVideoButton").active, panel.canImportVideo)
            clickOn(findChild(timeline, "doubleDeckerButton"))
            verify(!FramesModel.doubleDecker)
            verify(WebcamGlobal.timelineCompact)
            compare(String(MainWindow.getSetting("timelineCompact", false)), "true")
        }

        function test_the_video_buttons_open_the_video_import_for_their_row_data() {
            return [
                { tag: "captured", button: "capturedVideoButton", target: Nl.CapturedImages },
                { tag: "reference", button: "referenceVideoButton", target: Nl.ReferenceImages }
            ]
        }

        function test_the_video_buttons_open_the_video_import_for_their_row(data) {
            FramesModel.doubleDecker = true
            const add = control("addButton")
            clickOn(add)
            if (!findChild(add, "addRemoveFramesPanel").canImportVideo)
                skip("no video import in this build")
            WebcamGlobal.videoImportTarget = Nl.NoTarget
            clickAll(["addButton/" + data.button])
            compare(WebcamGlobal.videoImportTarget, data.target)
            compare(MainWindow.qmlDialogUrl, "VideoImportDialog.qml")
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.videoExtractorOn = false
            FramesModel.doubleDecker = false
        }

        function test_the_frame_number_field_counts_from_the_start_index_data() {
            return [
                { tag: "start index 0", start: 0 },
                { tag: "start index 1", start: 1 },
                { tag: "start index 5", start: 5 }
            ]
        }

        function test_the_frame_number_field_counts_from_the_start_index(data) {
            FramesModel.startIndex = data.start
            const input = control("currentFrameInput")
            const total = control("framesTotalValue")
            compare(total.value, String(frameCount), "Total is the number of frames")
            FramesModel.currentIndex = 0
            compare(input.text, String(data.start), "the first frame reads as the start index")

            function type(text) {
                const editor = fieldEditor(input)
                editor.forceActiveFocus()
                editor.selectAll()
                keyClick(Qt.Key_Delete)
                for (const ch of text)
                    keyClick(ch)
                keyClick(Qt.Key_Return)
            }
            type(String(data.start + 4))
            compare(FramesModel.currentIndex, 4, "typing a frame number goes to that frame")
            compare(input.text, String(data.start + 4))
            type(String(data.start + frameCount - 1))
            compare(FramesModel.currentIndex, frameCount - 1, "the last frame can be reached")
            compare(input.text, String(data.start + frameCount - 1))
            // The field follows the frame chosen elsewhere.
            FramesModel.currentIndex = 2
            compare(input.text, String(data.start + 2))
            // Numbers past either end stay on the frames there are.
            type(String(data.start + frameCount + 3))
            verify(FramesModel.currentIndex >= 0 && FramesModel.currentIndex < frameCount,
                   "index " + FramesModel.currentIndex)
            compare(input.text, String(data.start + FramesModel.currentIndex))
            if (data.start > 0) {
                type("0")
                compare(FramesModel.currentIndex, 0, "a number under the start index goes to the first frame")
                compare(input.text, String(data.start))
            }
            FramesModel.currentIndex = 0
        }

        // The text editor inside a number input.
        function fieldEditor(item) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.input !== undefined && child.input.selectAll !== undefined)
                    return child.input
            }
            fail("no editor in the number input")
            return null
        }

        function test_the_zoom_spans_50_to_100_percent_data() {
            return [
                { tag: "slider at the left end", dx: -4000, value: 0, percent: "50%" },
                { tag: "slider at the right end", dx: 4000, value: 100, percent: "100%" }
            ]
        }

        function test_the_zoom_spans_50_to_100_percent(data) {
            const zoom = findChild(timeline, "timelineScale")
            verify(zoom !== null)
            const slider = zoom.slider
            // The full size first, to compare with.
            slider.value = 100
            zoom.setByUser(100)
            const full = { width: MainWindow.scaledThumbSize.width, height: MainWindow.scaledThumbSize.height }
            slider.value = 50
            zoom.setByUser(50)

            clickOn(zoom)
            verify(zoom.isOpen)
            waitForRendering(slider)
            const captionHeight = DefFontSizeNormal_x2Half / 2 + DefFontSizeNano
            const y = captionHeight + (slider.height - captionHeight) / 2
            const x = slider.trackX + slider.handlerX + slider.handlerWidth / 2
            mouseDrag(slider, x, y, data.dx, 0)
            compare(slider.value, data.value)
            compare(zoom.text, data.percent)
            const factor = data.value === 0 ? 0.5 : 1
            fuzzyCompare(MainWindow.scaledThumbSize.width, full.width * factor, 1)
            fuzzyCompare(MainWindow.scaledThumbSize.height, full.height * factor, 1)
            compare(Number(MainWindow.getSetting("timelinescale", -1)), data.value, "the zoom is kept")
            tryVerify(() => !zoom.isOpen, 30000, "releasing the handle closes the panel")
            slider.value = 100
            zoom.setByUser(100)
        }

        function test_the_indicator_band_marks_static_hidden_and_selected_frames() {
            const band = findChild(timeline, "timelineIndicatorBand")
            verify(band !== null)
            gotoEndSpy.clear()
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 200))
            tryCompare(timeline.strip, "count", 200)
            passLoadedSecond(timeline)
            compare(gotoEndSpy.count, 1)
            idle()
            select([10])
            tryVerify(() => band.visible && band.marks.length === 200, 30000)
            tryVerify(() => band.marks[10] === "g", 30000, "the selected frame is marked")
            compare(band.marks[3], "s")
            compare(band.marks[7], "h")
            compare(band.marks[0], "")
        }

        function test_the_height_handle_makes_the_timeline_taller_when_dragged_up() {
            const handle = findChild(toolbar, "timelineHeightHandle")
            verify(handle !== null)
            const start = MainWindow.timelineH
            mouseDrag(handle, handle.width / 2, handle.height / 2, 0, 20)
            verify(MainWindow.timelineH <= start, "down makes it shorter or keeps it at its least")
            const lower = MainWindow.timelineH
            mouseDrag(handle, handle.width / 2, handle.height / 2, 0, -40)
            verify(MainWindow.timelineH > lower, "up makes it taller")
            MainWindow.timelineH = start
        }

        function saveShot(name) {
            const file = QmlTest.shotDir + "/" + name + "_step" + QmlTest.sizeStep + "_" + QmlTest.defaultLocale()
                         + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_screenshots_of_the_row_and_the_add_panel() {
            if (QmlTest.shotDir === "")
                skip("no screenshots asked for")
            FramesModel.doubleDecker = true
            FramesModel.currentIndex = 4
            select([1, 2])
            timeline.copyFrames()
            wait(300)
            saveShot("toolbar")
            clickOn(control("addButton"))
            wait(300)
            saveShot("addpanel")
            clickOn(control("duplicateButton"))
            wait(300)
            saveShot("duplicatepanel")
            clickOn(findChild(timeline, "timelineScale"))
            wait(300)
            saveShot("zoompanel")
            WebcamGlobal.globalDismiss()
            timeline.dismiss()
            idle()
        }
    }
}
