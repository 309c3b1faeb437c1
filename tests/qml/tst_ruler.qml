import QtQuick
import QtTest
import Progress 1.0
import "qrc:/"

// The timeline's overview rows on their own: the scrollbar with its ruler and
// time read-out over a stand-in strip, and the range control over a stand-in
// frames model.
Rectangle {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(300 * DpiScale)
    color: GlobalDarkestColor

    // A strip of the timeline's size: one thumbnail-wide delegate per frame.
    ListView {
        id: strip
        objectName: "strip"
        width: host.width
        height: Math.round(80 * DpiScale)
        orientation: ListView.Horizontal
        model: 0
        delegate: Rectangle {
            required property int index
            width: Math.round(64 * DpiScale)
            height: strip.height
            color: index % 2 ? "#4F4F4F" : "#75797E"
            Text {
                anchors.centerIn: parent
                text: parent.index
                color: "#F9F9F9"
                font.pixelSize: DefFontSizeSmaler
            }
        }
    }

    Scrollbar {
        id: scrollbar
        y: strip.height + DefFontSizeNormal_x2
        width: host.width
        height: DefFontSizeNormal_x2
        model: FramesModel
        target: strip
        total: Math.max(0, FramesModel.framesCount - 1)
        position: strip.visibleArea.xPosition
        pageSize: strip.visibleArea.widthRatio
        // As the timeline answers a click: the picked frame to the centre.
        onScrollBarClicked: strip.positionViewAtIndex(curListItem, ListView.Center)
        onScrollBarClickedCtrl: strip.positionViewAtIndex(curListItem, ListView.Center)
    }

    // The frames model's side of the range control.
    QtObject {
        id: frames
        property int currentIndex: 0
        property int timelineRangeStart: 0
        property int timelineRangeEnd: 0
    }

    ProgressControl {
        id: range
        y: scrollbar.y + scrollbar.height + DefFontSizeNormal_x2
        x: DefFontSizeNormal
        width: host.width - 2 * DefFontSizeNormal
        height: implicitHeight
        discrete: true
        total: 100
        model: frames
    }

    SignalSpy { id: clickedSpy; target: scrollbar; signalName: "scrollBarClicked" }
    SignalSpy { id: clickedCtrlSpy; target: scrollbar; signalName: "scrollBarClickedCtrl" }

    function fillFrames(count) {
        FramesModel.clear()
        for (let i = 0; i < count; ++i)
            FramesModel.appendFrame({ capFull: "f" + i + ".png" })
        strip.model = FramesModel
    }

    TestCase {
        id: testCase
        name: "Ruler"
        when: windowShown

        function init() {
            strip.model = 0
            FramesModel.clear()
            FramesModel.startIndex = 0
            FramesModel.timelineFps = 25
            clickedSpy.clear()
            clickedCtrlSpy.clear()
            range.total = 100
            range.lockInRange = false
            range.labelDivider = 1
            range.currentLabel = ""
            range.rangeStartLabel = ""
            range.rangeEndLabel = ""
            range.rangeConrolVisible = true
            range.shifted = false
            frames.currentIndex = 0
            frames.timelineRangeStart = 0
            frames.timelineRangeEnd = 100
        }

        function shoot(name) {
            if (QmlTest.shotDir === "")
                return
            wait(200)
            const file = QmlTest.shotDir + "/ruler_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(host.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        // Width per frame in DPI-scaled pixels and the frames per ruler mark.
        function test_ruler_step_follows_the_width_of_a_frame_data() {
            return [
                { tag: "wide frames get a mark each", perFrame: 25, step: 1 },
                { tag: "twenty pixels is still one", perFrame: 20, step: 1 },
                { tag: "just under twenty gives two", perFrame: 19.5, step: 2 },
                { tag: "ten pixels gives two", perFrame: 10, step: 2 },
                { tag: "seven pixels gives five", perFrame: 7, step: 5 },
                { tag: "four pixels gives ten", perFrame: 4, step: 10 },
                { tag: "three pixels gives ten", perFrame: 3, step: 10 },
                { tag: "two pixels gives thirty", perFrame: 2, step: 30 },
                { tag: "half a pixel gives seventy-five", perFrame: 0.5, step: 75 }
            ]
        }

        function test_ruler_step_follows_the_width_of_a_frame(data) {
            const bar = createTemporaryObject(scrollbarComponent, host, { total: 200 })
            bar.width = 200 * data.perFrame * DpiScale
            fuzzyCompare(bar.itemW, data.perFrame * DpiScale, 1e-9)
            compare(bar.rulerSteps, data.step)
        }

        function test_ruler_step_is_one_for_a_single_frame() {
            const bar = createTemporaryObject(scrollbarComponent, host, { total: 0, width: 500 })
            compare(bar.itemW, 0)
            compare(bar.rulerSteps, 1)
        }

        function test_ruler_marks_stand_at_their_frames_and_name_them() {
            fillFrames(101)
            FramesModel.startIndex = 1
            const bar = createTemporaryObject(scrollbarComponent, host,
                                              { total: 100, width: 500 * DpiScale, model: FramesModel })
            compare(bar.rulerSteps, 5)
            const ruler = findChild(bar, "ruler")
            tryVerify(() => ruler.itemAtIndex(3) !== null)
            const mark = ruler.itemAtIndex(3)
            // Frame 15 sits at 15 frame widths; its label counts from the start index.
            fuzzyCompare(mark.x, 15 * bar.itemW, 1e-6)
            compare(mark.number, 16)
            compare(ruler.itemAtIndex(0).number, 1)
        }

        function test_zoomed_out_strip_shows_fewer_marks() {
            fillFrames(400)
            const bar = createTemporaryObject(scrollbarComponent, host,
                                              { total: 399, width: 1600 * DpiScale, model: FramesModel })
            compare(bar.rulerSteps, 10)
            const ruler = findChild(bar, "ruler")
            tryVerify(() => ruler.itemAtIndex(1) !== null)
            compare(ruler.itemAtIndex(1).number, 10)
            fuzzyCompare(ruler.itemAtIndex(1).x, 10 * bar.itemW, 1e-6)
        }

        function test_stripe_follows_the_strip() {
            fillFrames(200)
            strip.positionViewAtBeginning()
            const stripe = findChild(scrollbar, "visiblePart")
            verify(stripe.visible)
            compare(stripe.x, 0)
            fuzzyCompare(stripe.width, scrollbar.width * strip.width / strip.contentWidth, 1)
            strip.contentX = strip.contentWidth / 2
            fuzzyCompare(stripe.x, scrollbar.width / 2, 1)
            strip.positionViewAtEnd()
            fuzzyCompare(stripe.x + stripe.width, scrollbar.width, 1)
        }

        function test_stripe_hides_while_every_frame_is_in_view() {
            fillFrames(3)
            verify(!findChild(scrollbar, "visiblePart").visible)
        }

        function test_click_centres_the_strip_on_the_frame_under_the_pointer_data() {
            return [
                { tag: "left click", button: Qt.LeftButton, modifiers: Qt.NoModifier, ctrl: false, at: 0.25 },
                { tag: "ctrl click", button: Qt.LeftButton, modifiers: Qt.ControlModifier, ctrl: true, at: 0.7 },
                { tag: "right click", button: Qt.RightButton, modifiers: Qt.NoModifier, ctrl: true, at: 0.5 },
                { tag: "end of the bar", button: Qt.LeftButton, modifiers: Qt.NoModifier, ctrl: false, at: 0.999 }
            ]
        }

        function test_click_centres_the_strip_on_the_frame_under_the_pointer(data) {
            fillFrames(200)
            strip.positionViewAtBeginning()
            const x = Math.floor(scrollbar.width * data.at)
            mouseClick(scrollbar, x, scrollbar.height / 2, data.button, data.modifiers)
            const frame = Math.round(x / scrollbar.itemW)
            compare(scrollbar.curListItem, frame)
            compare(clickedSpy.count, data.ctrl ? 0 : 1)
            compare(clickedCtrlSpy.count, data.ctrl ? 1 : 0)
            const centre = strip.indexAt(strip.contentX + strip.width / 2, strip.height / 2)
            verify(Math.abs(centre - frame) <= 1 || strip.atXEnd || strip.atXBeginning,
                   "frame " + frame + " centred, " + centre + " found")
            // The stripe now marks where the strip went.
            fuzzyCompare(findChild(scrollbar, "visiblePart").x, strip.visibleArea.xPosition * scrollbar.width, 1)
        }

        function test_click_on_a_bar_of_one_frame_picks_that_frame() {
            fillFrames(1)
            mouseClick(scrollbar, scrollbar.width / 2, scrollbar.height / 2)
            compare(scrollbar.curListItem, 0)
            compare(clickedSpy.count, 1)
        }

        function test_time_readout_shows_the_time_under_the_pointer_data() {
            return [
                { tag: "ten seconds at half the bar", frames: 500, fps: 25, at: 0.5, text: "00:00:10" },
                { tag: "start of the bar", frames: 500, fps: 25, at: 0, text: "00:00:00" },
                { tag: "end of the bar", frames: 500, fps: 25, at: 0.999, text: "00:00:19" },
                { tag: "minutes", frames: 300, fps: 2, at: 0.5, text: "00:01:15" },
                { tag: "one hour", frames: 40, fps: 0.01, at: 0.9, text: "01:00:00" },
                { tag: "hours and minutes", frames: 40, fps: 0.01, at: 0.915, text: "01:01:00" },
                { tag: "no rate gives zero", frames: 50, fps: 0, at: 0.5, text: "00:00:00" }
            ]
        }

        function test_time_readout_shows_the_time_under_the_pointer(data) {
            fillFrames(data.frames)
            FramesModel.timelineFps = data.fps
            const bar = createTemporaryObject(scrollbarComponent, host,
                                              { y: scrollbar.y, width: 1000, total: data.frames - 1 })
            const readout = findChild(bar, "timeReadout")
            const line = findChild(bar, "hoverLine")
            const x = Math.round(bar.width * data.at)
            mouseMove(bar, x, bar.height / 2)
            tryVerify(() => line.visible)
            compare(line.x, x)
            compare(readout.text, data.text)
            verify(readout.visible)
            verify(inside(readout, bar), "the read-out stays over the bar")
            mouseMove(host, 1, host.height - 1)
            tryVerify(() => !line.visible)
        }

        function inside(item, area) {
            const p = item.mapToItem(area, 0, 0)
            return p.x >= -0.5 && p.x + item.width <= area.width + 0.5
        }

        function handle(name) {
            const found = findChild(range, name)
            verify(found !== null, name)
            return found
        }

        function knobCentre(item) {
            const p = item.mapToItem(range, item.width / 2, item.knobOnTop ? item.knobSize / 2
                                                                         : item.height - item.knobSize / 2)
            return p
        }

        // Drags a handle by its knob so that its centre ends at x (in the control).
        function drag(item, x, release = true) {
            const p = knobCentre(item)
            mousePress(range, p.x, p.y)
            const steps = 4
            for (let i = 1; i <= steps; ++i)
                mouseMove(range, p.x + (x - p.x) * i / steps, p.y)
            if (release)
                mouseRelease(range, x, p.y)
            return p
        }

        function frameX(value) {
            return range.width * value / range.total
        }

        function test_range_handles_are_dragged_both_ways_and_clamped_data() {
            return [
                { tag: "start to the right", handle: "rangeStartHandle", to: 30, value: 30 },
                { tag: "start back to the left", handle: "rangeStartHandle", from: 50, to: 10, value: 10 },
                { tag: "start cannot pass the end", handle: "rangeStartHandle", to: 90, value: 60 },
                { tag: "start stops at the left edge", handle: "rangeStartHandle", from: 20, to: -15, value: 0 },
                { tag: "end to the left", handle: "rangeEndHandle", to: 40, value: 40 },
                { tag: "end back to the right", handle: "rangeEndHandle", from: 30, to: 80, value: 80 },
                { tag: "end cannot pass the start", handle: "rangeEndHandle", to: 5, value: 20 },
                { tag: "end stops at the right edge", handle: "rangeEndHandle", to: 130, value: 100 }
            ]
        }

        function test_range_handles_are_dragged_both_ways_and_clamped(data) {
            const isStart = data.handle === "rangeStartHandle"
            const from = data.from !== undefined ? data.from : -1
            frames.timelineRangeStart = isStart && from >= 0 ? from : 20
            frames.timelineRangeEnd = !isStart && from >= 0 ? from : 60
            const item = handle(data.handle)
            compare(isStart ? range.rangeStart : range.rangeEnd, isStart ? frames.timelineRangeStart
                                                                        : frames.timelineRangeEnd)
            drag(item, frameX(data.to) + 1)
            compare(isStart ? frames.timelineRangeStart : frames.timelineRangeEnd, data.value)
            compare(isStart ? range.rangeStart : range.rangeEnd, data.value)
            verify(range.rangeStart <= range.rangeEnd)
            // On release the handle snaps to its whole frame and says its value.
            fuzzyCompare(item.x + item.width / 2, frameX(data.value), 1e-6)
            compare(item.labelText, String(data.value))
            verify(range.uninteractive)
        }

        function test_every_step_of_a_drag_reaches_the_model() {
            frames.timelineRangeStart = 0
            frames.timelineRangeEnd = 100
            const item = handle("rangeEndHandle")
            const p = knobCentre(item)
            mousePress(range, p.x, p.y)
            mouseMove(range, p.x - 10, p.y)
            mouseMove(range, frameX(70) + 1, p.y)
            verify(range.endInteractive)
            compare(frames.timelineRangeEnd, 70)
            mouseMove(range, frameX(55) + 1, p.y)
            compare(frames.timelineRangeEnd, 55)
            mouseRelease(range, frameX(55) + 1, p.y)
            verify(!range.endInteractive)
        }

        function test_playback_does_not_move_the_current_handle_while_it_is_dragged() {
            frames.currentIndex = 10
            compare(range.current, 10)
            const item = handle("currentHandle")
            const p = drag(item, frameX(40) + 1, false)
            verify(range.currentInteractive)
            compare(frames.currentIndex, 40)
            frames.currentIndex = 41 // a playback tick
            compare(range.current, 40)
            fuzzyCompare(item.x + item.width / 2, frameX(40) + 1, 1)
            mouseRelease(range, frameX(40) + 1, p.y)
            frames.currentIndex = 12
            compare(range.current, 12)
            fuzzyCompare(item.x + item.width / 2, frameX(12), 1e-6)
        }

        function test_model_moves_handles_that_are_not_dragged() {
            frames.timelineRangeStart = 5
            frames.timelineRangeEnd = 77
            frames.currentIndex = 33
            fuzzyCompare(handle("rangeStartHandle").x + handle("rangeStartHandle").width / 2, frameX(5), 1e-6)
            fuzzyCompare(handle("rangeEndHandle").x + handle("rangeEndHandle").width / 2, frameX(77), 1e-6)
            fuzzyCompare(handle("currentHandle").x + handle("currentHandle").width / 2, frameX(33), 1e-6)
            // Labels at the ends of the bar stay whole.
            frames.timelineRangeStart = 0
            frames.timelineRangeEnd = 100
            frames.currentIndex = 100
            for (const name of ["rangeStartHandle", "rangeEndHandle", "currentHandle"])
                verify(inside(findChild(handle(name), "handleLabel"), range), name)
            frames.timelineRangeEnd = 77
            // A new frame count moves the handles to the pixels of their frames.
            range.total = 200
            fuzzyCompare(handle("rangeEndHandle").x + handle("rangeEndHandle").width / 2, range.width * 77 / 200, 1e-6)
        }

        function test_current_handle_stays_in_the_range_when_locked() {
            frames.timelineRangeStart = 20
            frames.timelineRangeEnd = 50
            frames.currentIndex = 30
            range.lockInRange = true
            drag(handle("currentHandle"), frameX(80))
            compare(frames.currentIndex, 50)
            range.lockInRange = false
            drag(handle("currentHandle"), frameX(80) + 1)
            compare(frames.currentIndex, 80)
        }

        function test_range_handles_hide_with_the_range() {
            range.rangeConrolVisible = false
            verify(!handle("rangeStartHandle").visible)
            verify(!handle("rangeEndHandle").visible)
            verify(handle("currentHandle").visible)
        }

        function test_handle_labels_data() {
            return [
                { tag: "values", divider: 1, start: 20, current: "20", startText: "20", endText: "60" },
                { tag: "divided", divider: 4, start: 21, current: "5", startText: "5", endText: "15" },
                { tag: "no divider shows the value", divider: 0, start: 21, current: "21", startText: "21",
                  endText: "60" },
                { tag: "given texts", divider: 1, start: 20, currentLabel: "21", startLabel: "21", endLabel: "61",
                  current: "21", startText: "21", endText: "61" }
            ]
        }

        function test_handle_labels(data) {
            frames.timelineRangeStart = data.start
            frames.timelineRangeEnd = 60
            frames.currentIndex = data.start
            range.labelDivider = data.divider
            range.currentLabel = data.currentLabel || ""
            range.rangeStartLabel = data.startLabel || ""
            range.rangeEndLabel = data.endLabel || ""
            compare(handle("currentHandle").labelText, data.current)
            compare(range.startLabel, data.startText)
            compare(range.endLabel, data.endText)
            compare(handle("rangeStartHandle").labelText, data.startText)
        }

        function test_shifted_range_labels_stand_beside_their_handles() {
            frames.timelineRangeStart = 30
            frames.timelineRangeEnd = 70
            range.shifted = true
            const startLabel = findChild(handle("rangeStartHandle"), "handleLabel")
            const endLabel = findChild(handle("rangeEndHandle"), "handleLabel")
            const currentLabel = findChild(handle("currentHandle"), "handleLabel")
            compare(startLabel.state, "onLeft")
            verify(startLabel.mapToItem(range, startLabel.width, 0).x <= frameX(30))
            compare(endLabel.state, "onRight")
            verify(endLabel.mapToItem(range, 0, 0).x >= frameX(70))
            compare(currentLabel.state, "normal")
            range.shifted = false
            compare(startLabel.state, "normal")
            const p = startLabel.mapToItem(range, startLabel.width / 2, startLabel.height)
            fuzzyCompare(p.x, frameX(30), 1)
            verify(p.y <= handle("rangeStartHandle").y, "above its handle")
        }

        function test_screenshot() {
            fillFrames(240)
            FramesModel.timelineFps = 12
            strip.positionViewAtIndex(60, ListView.Beginning)
            frames.timelineRangeStart = 24
            frames.timelineRangeEnd = 80
            frames.currentIndex = 47
            WebcamGlobal.showToolTips = true
            mouseMove(scrollbar, scrollbar.width * 0.85, scrollbar.height / 2)
            tryVerify(() => tip.visible, 30000)
            shoot("scrollbar_range")
            mouseMove(host, 1, host.height - 1)

            // Few frames: a mark for each, the whole strip in view, the
            // range over every frame and the pointer at the left edge.
            fillFrames(12)
            range.total = 11
            frames.timelineRangeStart = 0
            frames.timelineRangeEnd = 11
            frames.currentIndex = 4
            mouseMove(scrollbar, 2, scrollbar.height / 2)
            tryVerify(() => findChild(scrollbar, "hoverLine").visible)
            shoot("few_frames")
            mouseMove(host, 1, host.height - 1)
        }
    }

    Component {
        id: scrollbarComponent
        Scrollbar {
            height: DefFontSizeNormal_x2
        }
    }

    ToolTip {
        id: tip
        root: host
    }
}
