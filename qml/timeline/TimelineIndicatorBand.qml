import QtQuick

// A thin band over the whole animation, one cell per frame: a mark at the top
// for frames in a run of identical frames, at the bottom for selected frames
// and above that for hidden ones. Drawn in one canvas, since a delegate per
// frame would cost as much as the strip it summarises.
Canvas {
    id: band
    objectName: "timelineIndicatorBand"

    readonly property int markHeight: Math.max(2, Math.round(2 * DpiScale))
    readonly property color selectedColor: "#9A0101"
    readonly property color hiddenColor: "#93e308"
    // The marks of the last paint, one text per frame: "s" static, "h"
    // hidden, "g" selected.
    property var marks: []

    height: 3 * markHeight
    renderStrategy: Canvas.Cooperative

    function refresh() {
        if (visible)
            repaintTimer.restart()
    }

    function collect() {
        const list = []
        const count = FramesModel.loaded ? FramesModel.framesCount : 0
        for (let i = 0; i < count; ++i) {
            const frame = FramesModel.get(i, false)
            list.push((frame.static >= 0 ? "s" : "") + (frame.hidden ? "h" : "") + (frame.ingroup ? "g" : ""))
        }
        return list
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.clearRect(0, 0, width, height)
        marks = collect()
        const count = marks.length
        if (count === 0)
            return
        const cell = width / count
        const drawn = Math.max(1, cell)
        for (let i = 0; i < count; ++i) {
            const m = marks[i]
            if (m === "")
                continue
            const x = Math.floor(i * cell)
            if (m.indexOf("s") >= 0) {
                ctx.fillStyle = staticFrameColor
                ctx.fillRect(x, 0, drawn, markHeight)
            }
            if (m.indexOf("h") >= 0) {
                ctx.fillStyle = hiddenColor
                ctx.fillRect(x, markHeight, drawn, markHeight)
            }
            if (m.indexOf("g") >= 0) {
                ctx.fillStyle = selectedColor
                ctx.fillRect(x, 2 * markHeight, drawn, markHeight)
            }
        }
    }

    onVisibleChanged: refresh()
    onWidthChanged: refresh()

    Timer {
        id: repaintTimer
        interval: 100
        onTriggered: band.requestPaint()
    }

    Connections {
        target: FramesModel
        function onDataChanged() { band.refresh() }
        function onRowsInserted() { band.refresh() }
        function onRowsRemoved() { band.refresh() }
        function onRowsMoved() { band.refresh() }
        function onModelReset() { band.refresh() }
        function onLayoutChanged() { band.refresh() }
        function onSelectedCountChanged() { band.refresh() }
        function onLoadedChanged() { band.refresh() }
    }
}
