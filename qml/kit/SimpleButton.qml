import QtQuick

// The most used button: a flat coloured face.
Control {
    id: button

    property color tint: GlobalDarkerColor
    property real hoverCoeff: 1.15
    property real borderCoeff: 1.7
    property color borderColor: Qt.lighter(tint, borderCoeff)
    property string text: ""
    property color textColor: fontColor
    property real textWidth: Math.ceil(label.implicitWidth)
    property int fontSize: DefFontSizeNormal
    property bool fontBold: false
    property color fontColor: "#cdcdcd"
    property int fontCapitalization: Font.MixedCase
    property int paddings: DefFontSizeNormal
    property bool alignLeft: false
    property bool rezin: false
    property bool emitGlobalSignal: true
    property bool preventMouseStealing: false
    property alias hoverEnabled: mouse.hoverEnabled
    property alias drag: mouse.drag
    property alias content: content
    property alias iconImage: iconItem
    property alias iconOpacity: iconItem.opacity
    property alias iconRotation: iconItem.rotation
    property int iconSize: DefFontSizeNormal_x2
    property bool pressing: false
    readonly property bool isNowPressed: mouse.pressed
    readonly property bool containsMouse: mouse.containsMouse
    property bool isHover: false

    signal buttonClick()
    signal buttonDblClick()
    signal buttonCancel()
    signal buttonEntered()
    signal buttonExited()
    signal buttonPress()
    signal buttonRelease()

    width: iconItem.width + (label.visible ? label.width + (iconItem.visible ? content.spacing : 0) : 0) + paddings
    height: DefFontSizeNormal_x2Half
    color: isHover ? Qt.lighter(tint, hoverCoeff) : tint
    border.width: isToggled ? 2 : 0
    border.color: borderColor
    opacity: active ? 1.0 : 0.3

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: button.alignLeft ? undefined : parent.horizontalCenter
        x: button.alignLeft ? button.paddings / 2 : 0
        spacing: DefFontSizeNano
        Image {
            id: iconItem
            anchors.verticalCenter: parent.verticalCenter
            visible: button.showIcon && button.icon !== ""
            source: button.icon
            width: visible ? button.iconSize : 0
            height: width
            sourceSize.width: 2 * width
            sourceSize.height: 2 * height
            smooth: true
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            visible: button.showText && button.text !== ""
            text: button.text
            width: Math.min(implicitWidth, button.textWidth)
            elide: Text.ElideRight
            font.pixelSize: button.fontSize
            font.bold: button.fontBold
            font.capitalization: button.fontCapitalization
            color: button.isHover ? Qt.lighter(button.textColor, button.hoverCoeff) : button.textColor
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.active && !WebcamGlobal.busy
        hoverEnabled: true
        preventStealing: button.preventMouseStealing
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: button.cursorShape
        onEntered: {
            button.isHover = true
            button.hoverIn()
            MainWindow.userIsActive()
            button.buttonEntered()
        }
        onExited: {
            button.isHover = false
            button.hoverOut()
            button.buttonExited()
        }
        onPressed: button.buttonPress()
        onReleased: {
            button.pressing = false
            button.buttonRelease()
        }
        onPressAndHold: mouseEvent => {
            if (mouseEvent.button === Qt.LeftButton)
                button.pressing = true
        }
        onDoubleClicked: button.buttonDblClick()
        onClicked: mouseEvent => button.click(mouseEvent.button)
    }

    onEnabledChanged: {
        if (!enabled)
            isHover = false
    }

    function click(which) {
        if (which === Qt.RightButton)
            buttonCancel()
        else
            buttonClick()
        if (emitGlobalSignal)
            WebcamGlobal.globalDismiss()
    }
}
