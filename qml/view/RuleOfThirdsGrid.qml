import QtQuick

// Two lines each way, a third of the side in from either edge.
Item {
    id: thirds

    property color gridColor: "#FFFFFF"
    property real gridLineWidth: 1

    // Whole pixels, so both lines of a pair sit equally sharp.
    readonly property int thirdW: Math.floor(width / 3)
    readonly property int thirdH: Math.floor(height / 3)

    Rectangle {
        objectName: "thirdLeft"
        x: thirds.thirdW
        width: thirds.gridLineWidth
        height: thirds.height
        color: thirds.gridColor
    }
    Rectangle {
        objectName: "thirdRight"
        x: thirds.width - thirds.thirdW - width
        width: thirds.gridLineWidth
        height: thirds.height
        color: thirds.gridColor
    }
    Rectangle {
        objectName: "thirdTop"
        y: thirds.thirdH
        width: thirds.width
        height: thirds.gridLineWidth
        color: thirds.gridColor
    }
    Rectangle {
        objectName: "thirdBottom"
        y: thirds.height - thirds.thirdH - height
        width: thirds.width
        height: thirds.gridLineWidth
        color: thirds.gridColor
    }
}
