import QtQuick

// A column of tools beside the capture scene's main view. When the tools are
// taller than the room, the column scrolls with the wheel and its scroll bar;
// it never takes the drags of its tools (the zoom slider is one of them).
Item {
    id: toolColumn

    default property alias tools: column.data
    property alias flickable: flick
    property alias scrollBar: bar
    // The width of the tools' column, without the scroll bar.
    property real toolsWidth: DefFontSizeNormal_x3
    readonly property bool scrolling: flick.contentHeight > flick.height + 1

    width: flick.width + (bar.visible ? bar.width + DefFontSizePico : 0)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            if (!toolColumn.scrolling) {
                wheel.accepted = false
                return
            }
            bar.scrollBy(-wheel.angleDelta.y / 120 * DefFontSizeNormal_x3)
        }
    }

    Flickable {
        id: flick
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: toolColumn.toolsWidth
        contentWidth: width
        contentHeight: column.height
        interactive: false
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // A column that was scrolled and then got room enough shows its top.
        onHeightChanged: {
            if (!toolColumn.scrolling)
                contentY = 0
            else
                contentY = Math.min(contentY, contentHeight - height)
        }

        Column {
            id: column
            width: toolColumn.toolsWidth
            spacing: DefFontSizeNano
        }
    }

    ScrollBarG {
        id: bar
        objectName: "toolColumnScrollBar"
        anchors.right: undefined
        anchors.left: flick.right
        anchors.leftMargin: DefFontSizePico
        target: flick
    }
}
