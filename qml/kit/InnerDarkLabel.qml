import QtQuick

// A message with optional items under it.
Rectangle {
    id: darkLabel

    property string text: ""
    property int fontSize: DefFontSizeNormal
    property color textColor: "#999999"
    property int fixedWidth: 0
    default property alias kids: kidsArea.data
    property bool showKids: true
    property bool clipContent: false
    property bool clickable: false
    property bool hovered: false

    signal labelClicked()

    color: "#99000000"
    radius: DefFontSizeNano
    width: Math.max(label.width, kidsArea.visible ? kidsArea.childrenRect.width : 0) + DefFontSizeNormal_x2Half
    height: label.height + (kidsArea.visible ? kidsArea.height : 0) + DefFontSizeNormal
    border.width: clickable && hovered ? 2 : blinkBorder.width
    border.color: clickable && hovered ? "#424242" : blinkBorder.color

    QtObject {
        id: blinkBorder
        property int width: 0
        property color color: "transparent"
    }

    function blink() {
        if (blinking.running)
            return
        blinking.start()
    }

    SequentialAnimation {
        id: blinking
        ScriptAction { script: { blinkBorder.width = 2; blinkBorder.color = activeColor } }
        PauseAnimation { duration: 200 }
        ColorAnimation { target: blinkBorder; property: "color"; to: "transparent"; duration: 200 }
        PropertyAction { target: blinkBorder; property: "width"; value: 0 }
    }

    Column {
        anchors.centerIn: parent
        Text {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            width: darkLabel.fixedWidth > 0 ? darkLabel.fixedWidth : Math.min(implicitWidth, DefFontSizeNormal_x22)
            text: darkLabel.text
            wrapMode: Text.WordWrap
            maximumLineCount: 12
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: darkLabel.fontSize
            font.weight: Font.Light
            color: darkLabel.textColor
        }
        Item {
            id: kidsArea
            anchors.horizontalCenter: parent.horizontalCenter
            visible: darkLabel.showKids && children.length > 0
            width: childrenRect.width
            height: children.length > 0 ? children[0].height : 0
            clip: darkLabel.clipContent
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: darkLabel.clickable
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: darkLabel.hovered = true
        onExited: darkLabel.hovered = false
        onClicked: {
            WebcamGlobal.globalDismiss()
            darkLabel.labelClicked()
        }
    }
}
