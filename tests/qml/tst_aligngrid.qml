import QtQuick
import QtTest
import "qrc:/"

// The framing overlays: grid counts, safe areas, margins, sight, the crop
// frame's drag and its label; pictures of every overlay over a photograph.
Item {
    id: host
    width: 1200
    height: 800

    // The picture's own pointer tools, under the overlay.
    MouseArea {
        id: pictureTools
        width: 1000
        height: 600
        property int clicks: 0
        onClicked: ++clicks
    }

    AlignGrid {
        id: overlay
        width: 1000
        height: 600
    }

    // A photograph as a picture view shows it, with the overlay laid over
    // the painted picture at the picture's scale.
    Rectangle {
        id: photoView
        visible: false
        width: Math.round(900 * DpiScale)
        height: Math.round(600 * DpiScale)
        color: "#1e1e1e"

        Image {
            id: photo
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            asynchronous: false
        }
        AlignGrid {
            id: photoOverlay
            width: photo.paintedWidth
            height: photo.paintedHeight
            anchors.centerIn: parent
            scaleFactor: photo.sourceSize.width > 0 ? photo.paintedWidth / photo.sourceSize.width : 1
        }
    }

    SignalSpy { id: wSpy; target: WebcamGlobal; signalName: "cropAreaWChanged" }
    SignalSpy { id: hSpy; target: WebcamGlobal; signalName: "cropAreaHChanged" }

    TestCase {
        id: testCase
        name: "AlignGrid"
        when: windowShown

        readonly property string photoFile: "/usr/share/backgrounds/mate/nature/Dune.jpg"

        function part(name, root) {
            const found = findChild(root === undefined ? overlay : root, name)
            verify(found !== null, name)
            return found
        }

        // Geometry in the overlay's coordinates.
        function rectOf(item) {
            const p = item.mapToItem(overlay, 0, 0)
            return { x: p.x, y: p.y, width: item.width, height: item.height }
        }

        function init() {
            overlay.width = 1000
            overlay.height = 600
            overlay.scaleFactor = 1
            overlay.compensationScaleFactor = 1
            overlay.frameShiftX = 0
            overlay.frameShiftY = 0
            WebcamGlobal.cropAreaProportion = 0
            WebcamGlobal.cropAreaW = 540
            WebcamGlobal.cropAreaH = 360
            WebcamGlobal.gridHStep = 300
            WebcamGlobal.gridVStep = 300
            WebcamGlobal.cropAreaOn = true
            WebcamGlobal.techInfoOn = true
            WebcamGlobal.wideCross = false
            WebcamGlobal.crop = false
        }

        function test_grid_line_counts_follow_the_even_rule_data() {
            return [
                { tag: "step 300 at scale 1", step: 300, scale: 1, columns: 4, rows: 2, spacing: 300 },
                { tag: "step 0 draws no lines", step: 0, scale: 1, columns: 0, rows: 0, spacing: 0 },
                { tag: "step 200", step: 200, scale: 1, columns: 6, rows: 4, spacing: 200 },
                { tag: "step 100", step: 100, scale: 1, columns: 10, rows: 6, spacing: 100 },
                { tag: "step 300 at scale 0.5", step: 300, scale: 0.5, columns: 8, rows: 4, spacing: 150 },
                { tag: "negative step", step: -100, scale: 1, columns: 0, rows: 0, spacing: -100 }
            ]
        }

        function test_grid_line_counts_follow_the_even_rule(data) {
            WebcamGlobal.gridHStep = data.step
            WebcamGlobal.gridVStep = data.step
            overlay.scaleFactor = data.scale
            compare(overlay.columns, data.columns, "columns")
            compare(overlay.rows, data.rows, "rows")
            compare(overlay.hSpacing, data.spacing)
            const grid = part("grid")
            compare(grid.width, Math.max(0, data.spacing * data.columns))
            compare(grid.height, Math.max(0, data.spacing * data.rows))
            compare(grid.x, (overlay.width - grid.width) / 2, "centred")
            // One line per column plus the closing line on the right edge,
            // each a spacing apart.
            let vertical = []
            for (let i = 0; i < grid.children.length; ++i) {
                const line = grid.children[i]
                if (line.width === overlay.scaledBorderW && line.height === grid.height && grid.height > 0)
                    vertical.push(line.x)
            }
            vertical.sort((a, b) => a - b)
            compare(vertical.length, data.columns > 0 && data.rows > 0 ? data.columns + 1 : 0)
            for (let c = 1; c < data.columns; ++c)
                compare(vertical[c] - vertical[c - 1], data.spacing)
        }

        function test_line_width_never_falls_below_the_visible_minimum_data() {
            return [
                { tag: "zoomed in 4 times", compensation: 4, width: 0.65 },
                { tag: "zoomed out to half", compensation: 0.5, width: 2 },
                { tag: "not zoomed", compensation: 1, width: 1 },
                { tag: "zoomed in 1.25 times", compensation: 1.25, width: 0.8 }
            ]
        }

        function test_line_width_never_falls_below_the_visible_minimum(data) {
            overlay.compensationScaleFactor = data.compensation
            compare(overlay.scaledBorderW, data.width)
            compare(part("sightHorizontal").height, data.width, "the sight follows")
            compare(part("actionSafe").border.width, data.width, "the safe areas follow")
            compare(part("frameBorder").border.width, data.width + 1, "the frame is a pixel wider")
            compare(part("frameLabel").scale, 1 / data.compensation, "the label keeps its screen size")
        }

        function test_safe_areas_are_inset_from_the_crop_frame() {
            // A frame of 1000 x 600 on the screen: the 2-pixel border is
            // taken off the stored size.
            overlay.width = 1200
            overlay.height = 800
            WebcamGlobal.cropAreaW = 1002
            WebcamGlobal.cropAreaH = 602
            const frame = part("cropFrame")
            compare(frame.width, 1000)
            compare(frame.height, 600)
            compare(frame.x, 100)
            compare(frame.y, 100)
            const action = rectOf(part("actionSafe"))
            fuzzyCompare(action.x, 135, 1e-9)
            fuzzyCompare(action.y, 121, 1e-9)
            fuzzyCompare(action.width, 930, 1e-9)
            fuzzyCompare(action.height, 558, 1e-9)
            const graphics = rectOf(part("graphicsSafe"))
            fuzzyCompare(graphics.x, 150, 1e-9)
            fuzzyCompare(graphics.y, 130, 1e-9)
            fuzzyCompare(graphics.width, 900, 1e-9)
            fuzzyCompare(graphics.height, 540, 1e-9)
            // The ticks are as long as the vertical action-safe inset and
            // cross the middle of each graphics-safe side.
            const top = rectOf(part("tickTop"))
            fuzzyCompare(top.height, 21, 1e-9)
            fuzzyCompare(top.x + top.width / 2, 600, 1e-9)
            fuzzyCompare(top.y + top.height / 2, 130 + overlay.scaledBorderW / 2, 1e-9)
            const right = rectOf(part("tickRight"))
            fuzzyCompare(right.width, 21, 1e-9)
            fuzzyCompare(right.x + right.width / 2, 1050 - overlay.scaledBorderW / 2, 1e-9)
            fuzzyCompare(right.y + right.height / 2, 400, 1e-9)
        }

        function test_margins_cover_exactly_the_outside_of_the_crop_frame_data() {
            return [
                { tag: "centred", shiftX: 0, shiftY: 0 },
                { tag: "moved to the top left corner", shiftX: -1000, shiftY: -1000 },
                { tag: "moved right and down", shiftX: 120, shiftY: 70 },
                { tag: "frame wider than the overlay", shiftX: 0, shiftY: 0, cropW: 1400 }
            ]
        }

        function test_margins_cover_exactly_the_outside_of_the_crop_frame(data) {
            if (data.cropW !== undefined)
                WebcamGlobal.cropAreaW = data.cropW
            overlay.frameShiftX = data.shiftX
            overlay.frameShiftY = data.shiftY
            const f = rectOf(part("cropFrame"))
            verify(f.x >= Math.min(0, overlay.width - f.width) && f.x + f.width <= Math.max(overlay.width, f.width))
            const top = rectOf(part("marginTop"))
            const bottom = rectOf(part("marginBottom"))
            const left = rectOf(part("marginLeft"))
            const right = rectOf(part("marginRight"))
            // Each piece reaches one pixel past the overlay's edges...
            compare([top.x, top.y, top.x + top.width], [-1, -1, overlay.width + 1])
            compare([bottom.x, bottom.x + bottom.width, bottom.y + bottom.height],
                    [-1, overlay.width + 1, overlay.height + 1])
            // ...and meets the frame's edges without overlapping it.
            compare(top.y + top.height, f.y)
            compare(bottom.y, f.y + f.height)
            // A frame reaching past a side leaves nothing to cover there.
            compare([left.x, left.x + left.width, left.y, left.height], [-1, Math.max(-1, f.x), f.y, f.height])
            compare([right.x, right.x + right.width, right.y, right.height],
                    [f.x + f.width, Math.max(f.x + f.width, overlay.width + 1), f.y, f.height])
        }

        function test_sight_lengths_data() {
            return [
                { tag: "short", wide: false, horizontal: (360 - 2) / 8, vertical: (360 - 2) / 8 },
                { tag: "wide", wide: true, horizontal: 1000, vertical: 600 }
            ]
        }

        function test_sight_lengths(data) {
            WebcamGlobal.wideCross = data.wide
            const h = rectOf(part("sightHorizontal"))
            const v = rectOf(part("sightVertical"))
            fuzzyCompare(h.width, data.horizontal, 1e-9)
            fuzzyCompare(v.height, data.vertical, 1e-9)
            // Centred on whole pixels.
            fuzzyCompare(h.x + h.width / 2, 500, 0.5)
            fuzzyCompare(h.y + h.height / 2, 300, 0.5)
            fuzzyCompare(v.x + v.width / 2, 500, 0.5)
            fuzzyCompare(v.y + v.height / 2, 300, 0.5)
        }

        // Points are given in the overlay, which stays put while the frame
        // moves under the pointer.
        function drag(item, fromX, fromY, dx, dy, button) {
            const start = item.mapToItem(overlay, fromX, fromY)
            mousePress(overlay, start.x, start.y, button)
            const steps = 10
            for (let i = 1; i <= steps; ++i)
                mouseMove(overlay, start.x + dx * i / steps, start.y + dy * i / steps, -1, button)
            mouseRelease(overlay, start.x + dx, start.y + dy, button)
        }

        function test_dragging_the_crop_frame_writes_its_place_and_keeps_its_size_data() {
            return [
                { tag: "free size", scale: 1, dx: 100, dy: 50 },
                { tag: "locked to 16:9", scale: 1, dx: -120, dy: 40, proportion: 16 / 9 },
                { tag: "half scale, locked to 16:9", scale: 0.5, dx: 60, dy: -30, proportion: 16 / 9 },
                { tag: "kept inside on the left and the top", scale: 1, dx: -900, dy: -900, inside: true },
                { tag: "kept inside on the right and the bottom", scale: 1, dx: 900, dy: 900, inside: true }
            ]
        }

        function test_dragging_the_crop_frame_writes_its_place_and_keeps_its_size(data) {
            overlay.scaleFactor = data.scale
            WebcamGlobal.cropAreaW = 640
            if (data.proportion !== undefined)
                WebcamGlobal.cropAreaProportion = data.proportion
            else
                WebcamGlobal.cropAreaH = 360
            compare(WebcamGlobal.cropAreaH, 360)
            const frame = part("cropFrame")
            const startX = frame.x
            const startY = frame.y
            compare(WebcamGlobal.cropAreaX, Math.round(startX / data.scale), "the centred place is written")
            wSpy.clear()
            hSpy.clear()
            drag(frame, frame.width / 2, frame.height / 2, data.dx, data.dy, Qt.LeftButton)
            const expectedX = data.inside ? (data.dx < 0 ? 0 : overlay.width - frame.width) : startX + data.dx
            const expectedY = data.inside ? (data.dy < 0 ? 0 : overlay.height - frame.height) : startY + data.dy
            tryCompare(frame, "x", expectedX)
            compare(frame.y, expectedY)
            compare(WebcamGlobal.cropAreaX, Math.round(expectedX / data.scale))
            compare(WebcamGlobal.cropAreaY, Math.round(expectedY / data.scale))
            compare(WebcamGlobal.cropAreaW, 640)
            compare(WebcamGlobal.cropAreaH, 360)
            compare(wSpy.count, 0, "the width was not written")
            compare(hSpy.count, 0, "the height was not written")
            compare(WebcamGlobal.cropAreaProportion, data.proportion === undefined ? 0 : data.proportion)
        }

        function test_a_moved_frame_keeps_its_place_on_the_picture_when_the_view_changes() {
            const frame = part("cropFrame")
            drag(frame, frame.width / 2, frame.height / 2, 100, 40, Qt.LeftButton)
            tryCompare(frame, "x", (1000 - 538) / 2 + 100)
            const placeX = WebcamGlobal.cropAreaX
            const placeY = WebcamGlobal.cropAreaY
            compare(placeX, 331)
            compare(placeY, 161)
            // Twice the zoom, on twice the overlay: the same picture pixel,
            // up to the border's half pixel.
            overlay.width = 2000
            overlay.height = 1200
            overlay.scaleFactor = 2
            verify(Math.abs(WebcamGlobal.cropAreaX - placeX) <= 1, WebcamGlobal.cropAreaX)
            verify(Math.abs(WebcamGlobal.cropAreaY - placeY) <= 1, WebcamGlobal.cropAreaY)
            // Shrinking the view keeps the frame inside it.
            overlay.scaleFactor = 1
            overlay.width = 700
            compare(frame.x, 700 - frame.width)
        }

        function test_a_hidden_overlay_leaves_the_crop_place_alone() {
            overlay.visible = false
            WebcamGlobal.cropAreaX = 77
            WebcamGlobal.cropAreaY = 55
            WebcamGlobal.cropAreaW = 300
            overlay.width = 1500
            compare(WebcamGlobal.cropAreaX, 77)
            compare(WebcamGlobal.cropAreaY, 55)
            // Shown again, it tells where its frame is.
            overlay.visible = true
            compare(WebcamGlobal.cropAreaX, (1500 - 298) / 2)
            compare(WebcamGlobal.cropAreaY, (600 - 358) / 2)
        }

        function test_only_the_left_button_drags_a_shown_frame() {
            const frame = part("cropFrame")
            const startX = frame.x
            // The handler moves the frame while the events are delivered:
            // what has not moved by the release does not move later.
            drag(frame, frame.width / 2, frame.height / 2, 100, 0, Qt.RightButton)
            compare(frame.x, startX, "right button")
            drag(frame, frame.width / 2, frame.height / 2, 100, 0, Qt.MiddleButton)
            compare(frame.x, startX, "middle button")
            // Outside the frame the overlay takes no clicks from the picture.
            pictureTools.clicks = 0
            mouseClick(overlay, startX / 2, overlay.height / 2, Qt.LeftButton)
            compare(pictureTools.clicks, 1, "the picture got the click")
            mouseClick(frame, frame.width / 2, frame.height / 2, Qt.LeftButton)
            compare(frame.x, startX, "a click does not move the frame")
            WebcamGlobal.cropAreaOn = false
            drag(frame, frame.width / 2, frame.height / 2, 100, 0, Qt.LeftButton)
            compare(frame.x, startX, "hidden frame")
        }

        function test_the_label_shows_the_stored_and_the_displayed_size_and_the_ratio() {
            WebcamGlobal.cropAreaW = 640
            WebcamGlobal.cropAreaH = 360
            compare(part("onscreenValue1", part("frameLabel")).value, "640x360")
            compare(part("onscreenValue3", part("frameLabel")).value, "16:9")
            verify(!part("onscreenValue2", part("frameLabel")).visible, "shown only while the sizes differ")
            overlay.scaleFactor = 0.5
            verify(part("onscreenValue2", part("frameLabel")).visible)
            compare(part("onscreenValue2", part("frameLabel")).value, "[320x180]")
            overlay.scaleFactor = 0.333
            compare(part("onscreenValue2", part("frameLabel")).value, "[213x120]")
            WebcamGlobal.cropAreaH = 480
            compare(part("onscreenValue1", part("frameLabel")).value, "640x480")
            compare(part("onscreenValue3", part("frameLabel")).value, "4:3")
            const russian = QmlTest.defaultLocale() === "ru_RU"
            compare(part("onscreenValue1", part("frameLabel")).toolTip, russian ? "Размер кадра" : "Frame size")
            compare(part("onscreenValue2", part("frameLabel")).toolTip, russian ? "Размер на экране" : "Displayed size")
            WebcamGlobal.techInfoOn = false
            verify(!part("frameLabel").visible)
        }

        function test_the_crop_mark_sits_on_the_right_edge_while_cropping() {
            const icon = part("cropIcon")
            verify(!icon.visible)
            WebcamGlobal.crop = true
            verify(icon.visible)
            const frame = part("cropFrame")
            const centre = icon.mapToItem(frame, icon.width / 2, icon.height / 2)
            fuzzyCompare(centre.x, frame.width, 1e-6)
            fuzzyCompare(centre.y, frame.height / 2, 1e-6)
            compare(icon.rotation, -25)
            compare(icon.status, Image.Ready)
        }

        function test_thirds_fill_the_crop_frame() {
            WebcamGlobal.cropAreaW = 302
            WebcamGlobal.cropAreaH = 152
            const thirds = part("thirds")
            compare([thirds.width, thirds.height], [300, 150])
            compare(part("thirdLeft").x, 100)
            compare(part("thirdRight").x, 300 - 100 - 1)
            compare(part("thirdTop").y, 50)
            compare(part("thirdBottom").y, 150 - 50 - 1)
            overlay.compensationScaleFactor = 2
            compare(thirds.gridLineWidth, 0.65)
        }

        function shoot(name) {
            const file = QmlTest.shotDir + "/aligngrid_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            wait(100)
            let done = false
            verify(photoView.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function showOnly(switches) {
            WebcamGlobal.marginsOn = switches.margins === true
            WebcamGlobal.gridOn = switches.grid === true
            WebcamGlobal.crossOn = switches.cross === true
            WebcamGlobal.wideCross = switches.wide === true
            WebcamGlobal.safeAreaOn = switches.safe === true
            WebcamGlobal.cropAreaOn = switches.frame === true
            WebcamGlobal.crop = switches.crop === true
            WebcamGlobal.ruleOfThirdsGridOn = switches.thirds === true
        }

        function test_pictures_of_every_overlay_data() {
            return [
                { tag: "margins", margins: true },
                { tag: "grid", grid: true },
                { tag: "sight_short", cross: true },
                { tag: "sight_wide", cross: true, wide: true },
                { tag: "safe_areas", safe: true },
                { tag: "crop_frame", frame: true, crop: true },
                { tag: "thirds", thirds: true },
                { tag: "all", margins: true, grid: true, cross: true, safe: true, frame: true, crop: true,
                  thirds: true }
            ]
        }

        function test_pictures_of_every_overlay(data) {
            if (QmlTest.shotDir === "")
                skip("no screenshot folder")
            photo.source = "file://" + photoFile
            tryCompare(photo, "status", Image.Ready)
            photoView.visible = true
            overlay.visible = false
            WebcamGlobal.marginsOpacity = 0.5
            // A 4:3 frame on the 16:10 photograph, so margins show at the sides.
            WebcamGlobal.cropAreaW = 1200
            WebcamGlobal.cropAreaH = 900
            showOnly(data)
            shoot(data.tag)
            showOnly({})
            photoView.visible = false
            overlay.visible = true
        }

    }
}
