import QtQuick

// The play range under the strip in montage mode: a line under each frame of
// the range and a tick at its first and last frame. Drawn over the strip's
// visible delegates only.
Item {
    id: markers
    property var owner: null
    readonly property ListView view: owner ? owner.strip : null
    readonly property real firstX: frameX(FramesModel.timelineRangeStart, false)
    readonly property real lastX: frameX(FramesModel.timelineRangeEnd, true)

    visible: WebcamGlobal.montageMode && view !== null && view.count > 0
    enabled: false

    // The edge of a frame in this item's coordinates; frames before or after
    // the view map to its edges.
    // A frame with a delegate gives its own place; one without is estimated
    // from the average frame width.
    function frameX(index, rightEdge) {
        if (!view || !owner || view.count === 0)
            return 0
        const item = view.itemAtIndex(index)
        let at
        if (item) {
            at = item.x + (rightEdge ? item.width : 0) - view.contentX
        } else {
            const step = view.contentWidth / view.count
            at = (index + (rightEdge ? 1 : 0)) * step + view.originX - view.contentX
        }
        return Math.max(0, Math.min(width, at))
    }

    Rectangle {
        objectName: "rangeLine"
        x: markers.firstX
        width: Math.max(0, markers.lastX - markers.firstX)
        anchors.bottom: parent.bottom
        height: 2
        color: "#D46901"
    }
    Rectangle {
        x: markers.firstX
        anchors.bottom: parent.bottom
        width: 2
        height: 18
        color: "#D46901"
    }
    Rectangle {
        x: markers.lastX - width
        anchors.bottom: parent.bottom
        width: 2
        height: 18
        color: "#D46901"
    }
}
