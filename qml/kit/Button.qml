import QtQuick
import Nl 1.0

// A button with a two-stop gradient face.
Control {
    id: button

    property string text: ""
    property int fontSize: DefFontSizeNormal
    property bool fontBold: false
    property color fontColor: "#cdcdcd"
    property bool alignLeft: false
    property bool rezin: true
    property int paddings: DefFontSizeNormal_x2
    property int defaultWidth: DefFontSizeNormal_x10
    property bool flat: false
    property bool gradientInverted: false
    property color darkZvet1: GlobalDarkestColor
    property color darkZvet2: "#202020"
    property string toggledIcon: ""
    property bool emitGlobalSignal: true
    property bool dispatchFocusOnClick: false
    property bool confirmable: false
    property bool confirmState: false
    property bool inprogress: false
    property int itemsSpacing: 4
    property color hilightColor: "#33CDCDCD"
    readonly property color btnHoverColor: "#AA525252"
    property alias acceptedButtons: mouse.acceptedButtons
    property alias hoverEnabled: mouse.hoverEnabled
    property alias mouseEnabled: mouse.enabled
    readonly property bool containsMouse: mouse.containsMouse
    property bool isHover: false
    property bool pressing: false
    readonly property bool isNowPressed: mouse.pressed
    property alias iconImage: iconItem
    property alias iconOpacity: iconItem.opacity
    property alias iconRotation: iconItem.rotation

    signal buttonClick()
    signal buttonCancel()
    signal buttonPress()
    signal buttonRelease()
    signal buttonPressAndHold()
    signal buttonEntered()
    signal buttonExited()

    readonly property color topColor: isToggled ? (flat ? "#CC363636" : "#5e5e5e") : (flat ? "#00363636" : darkZvet1)
    readonly property color bottomColor: isToggled ? (flat ? "#CC202020" : "#393939") : (flat ? "#00222222" : darkZvet2)
    readonly property color shownTop: isHover ? (flat ? btnHoverColor : Qt.lighter(topColor, 1.2)) : topColor

    width: rezin ? content.width + paddings : defaultWidth
    height: rezin ? content.height + DefFontSizeNormal_x2 : 30
    opacity: active ? 1.0 : 0.33
    border.width: confirmState ? 2 : flat ? 0 : activeFocus ? 2 : 1
    border.color: confirmState ? activeColor : activeFocus ? LinkColor2 : isToggled ? "#292929" : "#313131"
    gradient: Gradient {
        GradientStop { position: 0.0; color: button.gradientInverted ? button.bottomColor : button.shownTop }
        GradientStop { position: 1.0; color: button.gradientInverted ? button.shownTop : button.bottomColor }
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: parent.radius
        color: button.hilightColor
        visible: button.isToggled && button.toggleType === Nl.ToggleAsTab && button.isCurrent
    }

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: button.alignLeft ? undefined : parent.horizontalCenter
        x: button.alignLeft ? button.paddings / 2 : 0
        spacing: button.itemsSpacing
        Image {
            id: iconItem
            anchors.verticalCenter: parent.verticalCenter
            visible: button.showIcon && source != ""
            source: button.isToggled && button.toggledIcon !== "" ? button.toggledIcon : button.icon
            width: visible ? DefFontSizeNormal_x2 : 0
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
            width: button.rezin ? implicitWidth
                                : Math.min(implicitWidth, button.width - button.paddings - iconItem.width
                                           - (button.confirmState ? DefFontSizeNormal_x2 : 0))
            elide: Text.ElideRight
            font.pixelSize: button.fontSize
            font.bold: button.fontBold
            font.weight: button.fontBold ? Font.Bold : Font.Light
            color: button.fontColor
        }
    }

    Text {
        anchors.right: parent.right
        anchors.rightMargin: DefFontSizeMicro
        anchors.verticalCenter: parent.verticalCenter
        visible: button.confirmState
        text: "?"
        font.pixelSize: button.fontSize
        font.bold: true
        color: activeColor
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.active && !WebcamGlobal.busy
        hoverEnabled: true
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
            button.buttonPressAndHold()
        }
        onClicked: mouseEvent => button.click(mouseEvent.button)
    }

    onEnabledChanged: {
        if (!enabled)
            isHover = false
    }

    function click(which) {
        if (emitGlobalSignal)
            WebcamGlobal.globalDismiss()
        if (dispatchFocusOnClick)
            giveFocusBack()
        if (toggleType === Nl.ToggleAsButton)
            isToggled = !isToggled
        if (which === Qt.RightButton)
            buttonCancel()
        else
            buttonClick()
    }
}
