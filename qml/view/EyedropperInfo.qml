import QtQuick

// The floating read-out of the colour under the eyedropper: a swatch, the
// red, green and blue numbers and the colour's name, just above the pointer.
Item {
    id: eyedropperInfo

    property color colorValue: "#FFFFFF"
    property int colorR: 255
    property int colorG: 255
    property int colorB: 255
    property string colorName: "#FFFFFF"

    visible: WebcamGlobal.eyedropperOn && WebcamGlobal.eyedropperVisible
    x: WebcamGlobal.eyedropperPos.x
    y: WebcamGlobal.eyedropperPos.y - height - DefFontSizePico
    z: 1999
    width: DefFontSizeNormal * 15
    height: DefFontSizeNormal_x2

    Rectangle {
        anchors.fill: parent
        anchors.margins: -DefFontSizePico
        radius: globalCorner
        color: "#000000"
    }

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: DefFontSizeNano

        Rectangle {
            objectName: "eyedropperSwatch"
            anchors.verticalCenter: parent.verticalCenter
            width: eyedropperInfo.height - DefFontSizeNano
            height: width
            color: eyedropperInfo.colorValue
            border.width: 1
            border.color: "#22FFFFFF"
        }
        Text {
            objectName: "eyedropperRed"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: DefFontSizeNormal
            color: "#FF0000"
            text: eyedropperInfo.colorR
        }
        Text {
            objectName: "eyedropperGreen"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: DefFontSizeNormal
            color: "#00FF00"
            text: eyedropperInfo.colorG
        }
        Text {
            objectName: "eyedropperBlue"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: DefFontSizeNormal
            color: LinkColor
            text: eyedropperInfo.colorB
        }
        Text {
            objectName: "eyedropperName"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: DefFontSizeNormal
            color: LinkColor
            text: " (" + eyedropperInfo.colorName + ")"
        }
    }
}
