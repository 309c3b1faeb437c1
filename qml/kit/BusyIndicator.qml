import QtQuick
import CycloBarC 1.0

// A spinning ring, shown only while active.
Item {
    id: busy

    property bool active: false
    property bool showBody: true
    property color bodyColor: Qt.lighter(staticFrameColor, 1.1)
    property color backgroundColor: bodyColor
    property bool showHumbers: true
    property string suffix: ""
    property string text: ring.value + suffix

    width: DefFontSizeNormal_x2Half
    height: width
    visible: active

    Rectangle {
        visible: busy.showBody
        anchors.centerIn: parent
        width: parent.width - 2 * DefFontSizeNano
        height: width
        radius: width / 2
        color: busy.backgroundColor
        Text {
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            visible: busy.showHumbers
            text: busy.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            // "100%" is wider than the ring at some size steps; shrink rather than spill.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            font.pixelSize: DefFontSizeSmaler
            color: "white"
        }
    }

    CycloBarC {
        id: ring
        anchors.fill: parent
        size: DefFontSizeNano
        color: staticFrameColor
        NumberAnimation on value {
            running: busy.active && busy.visible
            from: 0
            to: 100
            duration: 1800
            loops: Animation.Infinite
        }
    }
}
