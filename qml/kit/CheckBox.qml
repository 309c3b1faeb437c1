import QtQuick

// A round knob with a round eye and an optional label at the right.
Control {
    id: box

    property bool checked: false
    property string label: ""
    property int fontPointSize: DefFontSizeNormal
    property int size: DefFontSizeSmaler_2 - 1
    property string checkType: ""
    property color defaulyCheckedEyeColor: defaultGrayColor
    property color checkedEyeColor: defaulyCheckedEyeColor
    property bool isHover: false
    property bool textBold: false
    property color textColor: controlsTextColor

    signal checkBoxClick()

    width: knob.width + (labelText.visible ? DefFontSizeNano + labelText.implicitWidth : 0)
    height: Math.max(knob.height, labelText.visible ? labelText.implicitHeight : 0)
    opacity: active ? 1.0 : 0.4

    Rectangle {
        id: knob
        anchors.verticalCenter: parent.verticalCenter
        width: box.size
        height: width
        radius: width / 2
        color: mouse.pressed ? "#404040" : box.isHover ? "#242424" : GlobalDarkestColor
        Rectangle {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            radius: width / 2
            color: box.checked ? box.checkedEyeColor : box.isHover ? "#585858" : "#414141"
        }
    }

    Text {
        id: labelText
        anchors.left: knob.right
        anchors.leftMargin: DefFontSizeNano
        anchors.verticalCenter: parent.verticalCenter
        visible: box.label !== ""
        text: box.label
        font.pixelSize: box.fontPointSize
        font.weight: box.textBold ? Font.Bold : Font.Light
        color: box.textColor
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: box.active
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: box.cursorShape
        onEntered: {
            box.isHover = true
            box.hoverIn()
        }
        onExited: {
            box.isHover = false
            box.hoverOut()
        }
        onClicked: mouseEvent => {
            if (mouseEvent.button === Qt.LeftButton && box.checkType !== "group")
                box.checked = !box.checked
            box.checkBoxClick()
        }
    }
}
