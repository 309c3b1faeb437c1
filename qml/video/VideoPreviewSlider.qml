import QtQuick

// The player's time line: the handle follows the position and a drag seeks;
// in the import dialog it also shows the chosen range between its two marks.
Item {
    id: slider

    property real duration: 0
    property real position: 0
    property string positionText: ""
    property bool showRange: false
    property real rangeStart: 0
    property real rangeEnd: 0
    property color rangeColorStart: NoteColor
    property color rangeColorEnd: "#33aadd"
    property bool interactive: true
    readonly property bool dragging: handleMouse.drag.active || trackMouse.pressed
    readonly property alias handle: handle
    readonly property alias startMark: startMark
    readonly property alias endMark: endMark

    signal seekRequested(real ms)

    function xOf(ms) {
        return duration > 0 ? Math.max(0, Math.min(1, ms / duration)) * track.width : 0
    }

    function msAt(x) {
        return duration > 0 ? Math.round(Math.max(0, Math.min(1, x / track.width)) * duration) : 0
    }

    height: DefFontSizeNormal_x3 + (showRange ? DefFontSizeNormal_x2 : 0)

    Text {
        id: positionLabel
        y: 0
        x: Math.max(0, Math.min(slider.width - width, handle.x + handle.width / 2 - width / 2))
        visible: slider.duration > 0 && slider.positionText !== ""
        text: slider.positionText
        font.pixelSize: DefFontSizeSmaler
        color: "#cdcdcd"
    }

    Rectangle {
        id: track
        x: 0
        y: DefFontSizeNormal_x2
        width: slider.width
        height: DefFontSizeNano
        radius: height / 2
        color: "#383838"

        Rectangle {
            width: handle.x + handle.width / 2
            height: parent.height
            radius: parent.radius
            color: slider.duration > 0 ? LinkColor3 : "transparent"
        }

        MouseArea {
            id: trackMouse
            enabled: slider.interactive && slider.duration > 0
            anchors.fill: parent
            anchors.topMargin: -DefFontSizeNormal
            anchors.bottomMargin: -DefFontSizeNormal
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => slider.seekRequested(slider.msAt(mouse.x))
            onPositionChanged: mouse => {
                if (pressed)
                    slider.seekRequested(slider.msAt(mouse.x))
            }
        }
    }

    // The range between the marks, shading from the end colour to the start colour.
    Rectangle {
        id: rangeLine
        visible: slider.showRange && slider.duration > 0
        x: startMark.x + startMark.width / 2
        y: track.y + track.height + DefFontSizePico
        width: Math.max(0, endMark.x - startMark.x)
        height: DefFontSizeNano
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: slider.rangeColorEnd }
            GradientStop { position: 1.0; color: slider.rangeColorStart }
        }
    }

    // The labels stand outside the range, so two marks at one place stay readable.
    Item {
        id: startMark
        objectName: "rangeStartMark"
        visible: slider.showRange && slider.duration > 0
        x: slider.xOf(slider.rangeStart) - width / 2
        y: track.y
        width: DefFontSizeMicro
        height: DefFontSizeNormal + startLabel.height
        Behavior on x { NumberAnimation { duration: 300 } }
        Rectangle {
            width: parent.width
            height: DefFontSizeNormal
            color: slider.rangeColorStart
        }
        Text {
            id: startLabel
            anchors.right: parent.right
            y: DefFontSizeNormal
            text: qsTr("Start")
            font.pixelSize: DefFontSizeSmaler
            color: slider.rangeColorStart
        }
    }

    Item {
        id: endMark
        objectName: "rangeEndMark"
        visible: slider.showRange && slider.duration > 0
        x: slider.xOf(slider.rangeEnd) - width / 2
        y: track.y
        width: DefFontSizeMicro
        height: DefFontSizeNormal + endLabel.height
        Behavior on x { NumberAnimation { duration: 300 } }
        Rectangle {
            width: parent.width
            height: DefFontSizeNormal
            color: slider.rangeColorEnd
        }
        Text {
            id: endLabel
            anchors.left: parent.left
            y: DefFontSizeNormal
            text: qsTr("End")
            font.pixelSize: DefFontSizeSmaler
            color: slider.rangeColorEnd
        }
    }

    Rectangle {
        id: handle
        objectName: "videoSliderHandle"
        width: DefFontSizeNormal
        height: DefFontSizeNormal
        radius: width / 2
        y: track.y + track.height / 2 - height / 2
        color: handleMouse.pressed ? LinkColor2 : LinkColor3
        border.color: "#cdcdcd"
        visible: slider.duration > 0

        Binding on x {
            when: !handleMouse.drag.active
            value: slider.xOf(slider.position) - handle.width / 2
        }

        MouseArea {
            id: handleMouse
            enabled: slider.interactive
            anchors.fill: parent
            anchors.margins: -DefFontSizeNano
            cursorShape: Qt.PointingHandCursor
            drag.target: handle
            drag.axis: Drag.XAxis
            drag.minimumX: -handle.width / 2
            drag.maximumX: track.width - handle.width / 2
            onPositionChanged: {
                if (drag.active)
                    slider.seekRequested(slider.msAt(handle.x + handle.width / 2))
            }
        }
    }
}
