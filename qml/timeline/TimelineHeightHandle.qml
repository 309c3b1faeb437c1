import QtQuick

// A grip in the timeline's command row: dragging it up makes the timeline
// taller, down makes it shorter. The main window keeps the height in bounds.
Item {
    id: handle
    objectName: "timelineHeightHandle"

    readonly property bool dragging: drag.active
    // The height when the drag began: the grip moves with the timeline's top
    // edge, so the drag is measured in scene coordinates from there.
    property int startHeight: 0

    width: DefFontSizeNormal
    height: DefFontSizeNormal_x2Half

    Column {
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: Math.max(4, Math.round(handle.width * 0.5))
                height: 1
                color: handle.dragging || hover.hovered ? LinkColor : "#6a6a6a"
            }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.OpenHandCursor
    }

    DragHandler {
        id: drag
        target: null
        xAxis.enabled: false
        cursorShape: Qt.ClosedHandCursor
        onActiveChanged: {
            if (active)
                handle.startHeight = MainWindow.timelineH
        }
        onTranslationChanged: {
            if (active)
                MainWindow.timelineH = handle.startHeight - Math.round(translation.y)
        }
    }
}
