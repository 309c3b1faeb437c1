import QtQuick

// The vectorscope's round outline with its two axes.
Item {
    id: cross

    property color lineColor: "#FFFFFF"
    // The axes take the colour of the scope's lines.
    property color axisColor: "#AAFFFFFF"

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: cross.lineColor
        opacity: 0.25
    }

    Rectangle {
        x: Math.floor(cross.width / 2)
        width: 1
        height: cross.height
        color: cross.axisColor
    }

    Rectangle {
        y: Math.floor(cross.height / 2)
        width: cross.width
        height: 1
        color: cross.axisColor
    }
}
