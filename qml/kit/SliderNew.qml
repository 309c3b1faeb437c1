import QtQuick
import Aslider 1.0
import WheelArea 1.0
import Nl 1.0

// A horizontal slider with a caption line, an optional check box, a handle and
// a defaults button.
Item {
    id: slider

    property alias control: model
    property alias container: model
    property alias minimum: model.minimum
    property alias maximum: model.maximum
    property alias value: model.value
    property alias defaultValue: model.defaultValue
    property alias step: model.step
    property alias displayMultiplyer: model.displayMultiplyer
    property alias rangeStartValue: model.rangeStartValue
    property alias rangeEndValue: model.rangeEndValue
    readonly property real valueMultiplied: model.displayedValue
    property alias displayedValue: valueText.text
    property bool useValue: false
    property int decimals: 0
    property string title: ""
    property string toolTip: ""
    property int prefereTooltipSide: Nl.OnTop
    property int toolTipStartDelay: 1000
    property int tooltipWordWrap: Text.WordWrap
    property bool showText: true
    property alias checked: checkBox.checked
    property bool showCheckBox: true
    property bool showDefaultsButton: true
    property color defButtonColor: GlobalDarkerColor
    property bool showApplyButton: false
    property bool autoFireHandlerReleased: false
    property int handlerWidth: DefFontSizeNormal_x3
    property int handlerHeight: handlerWidth / 2
    property int handlerRadius: 0
    property color handlerColor: "#323232"
    property color handlerColorHover: "#292929"
    property color handlerBorderColor: "transparent"
    property int handlerBorderWidth: 1
    property color normalHandlerColor: LinkColor3
    property color hoverHandlerColor: LinkColor2
    property bool showHandlerRiska: true
    property int riskaWidth: DefFontSizePico
    property color trackColor: "#383838"
    property alias trackGradient: track.gradient
    property bool showDefaultMark: false
    property bool showRange: false
    property color rangeColorStart: "#93e308"
    property color rangeColorEnd: "#33aadd"
    property bool labelVisible: false
    property string valueOne: ""
    property string valueOneTooltip: ""
    property bool valueOneVisible: true
    property string valueTwo: ""
    property string valueTwoTooltip: ""
    property bool valueTwoVisible: true
    property string valueThree: ""
    property string valueThreeName: ""
    property string valueThreeTooltip: ""
    property color valueNameColor: controlsTextColor
    property color valueTextColor: "#cdcdcd"
    property int fontSize: DefFontSizeNormal
    property int textSpacing: DefFontSizeNano
    default property alias kids: kidsBox.data
    property alias kidsBox: kidsBox
    property alias handlerKids: handle.data
    property bool active: true
    property bool isHover: false
    readonly property bool dragActive: handleMouse.drag.active
    property alias handlerX: handle.x
    property bool valueHasChanged: false
    readonly property real trackX: track.x
    readonly property real trackWidth: track.width

    signal changedManually(real val)
    signal handlerReleased(real val)
    signal handlerPressed()
    signal clicked()
    signal checkBoxClicked()
    signal defaultsBtnPressed()

    height: DefFontSizeNormal_x3
    opacity: active ? 1.0 : 0.5

    function placeHandle() {
        if (!handleMouse.drag.active)
            handle.x = Math.max(0, Math.min(model.currentX, track.width)) - handle.width / 2
    }

    function stepBy(up) {
        if (up)
            model.increase()
        else
            model.decrease()
        changedManually(model.value)
        if (autoFireHandlerReleased)
            handlerReleased(model.value)
    }

    Component.onCompleted: {
        model.refresh()
        placeHandle()
        valueHasChanged = false
    }

    Row {
        id: captionLine
        spacing: slider.textSpacing
        height: DefFontSizeNormal_x2Half / 2 + DefFontSizeNano
        visible: slider.showText

        CheckBox {
            id: checkBox
            visible: slider.showCheckBox
            checked: true
            size: DefFontSizeSmaler
            anchors.verticalCenter: parent.verticalCenter
            onCheckBoxClick: slider.checkBoxClicked()
        }
        Text {
            id: titleText
            anchors.verticalCenter: parent.verticalCenter
            text: slider.title
            visible: text !== ""
            font.pixelSize: slider.fontSize
            font.weight: Font.Light
            color: slider.valueNameColor
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: {
                    if (WebcamGlobal.showToolTips) {
                        WebcamGlobal.currWinId = winId
                        WebcamGlobal.hoveredItem = slider
                    }
                }
                onExited: {
                    if (WebcamGlobal.hoveredItem === slider)
                        WebcamGlobal.hoveredItem = null
                }
            }
        }
        Text {
            id: valueText
            anchors.verticalCenter: parent.verticalCenter
            text: (slider.useValue ? model.value : model.displayedValue).toFixed(slider.decimals)
            font.pixelSize: slider.fontSize
            color: slider.valueTextColor
        }
        OnscreenLabel {
            objectName: "sliderLabel"
            anchors.verticalCenter: parent.verticalCenter
            visible: slider.labelVisible && hasValues
            padd: 0
            shadeVisible: false
            valueTextColor: "#999999"
            fontSize: slider.fontSize
            prefereTooltipSide: Nl.OnTop
            valueOne: slider.valueOne
            valueOneTooltip: slider.valueOneTooltip
            valueOneVisible: slider.valueOneVisible
            valueTwo: slider.valueTwo
            valueTwoTooltip: slider.valueTwoTooltip
            valueTwoVisible: slider.valueTwoVisible
            valueThree: slider.valueThree
            valueThreeName: slider.valueThreeName
            valueThreeTooltip: slider.valueThreeTooltip
        }
        SimpleButton {
            visible: slider.showApplyButton && slider.valueHasChanged
            height: DefFontSizeNormal_x2
            text: qsTr("Apply")
            fontSize: DefFontSizeSmaler
            anchors.verticalCenter: parent.verticalCenter
            onButtonClick: {
                slider.changedManually(model.value)
                slider.handlerReleased(model.value)
                slider.valueHasChanged = false
            }
        }
    }

    Aslider {
        id: model
        anchors.left: track.left
        anchors.right: track.right
        anchors.verticalCenter: track.verticalCenter
        height: track.height
        onValueChanged: slider.valueHasChanged = true
        onCurrentXChanged: slider.placeHandle()
    }

    SliderTrack {
        id: track
        anchors.left: parent.left
        anchors.leftMargin: slider.handlerWidth / 2
        anchors.right: defaultsButton.left
        anchors.rightMargin: slider.handlerWidth / 2 + DefFontSizeNano
        y: slider.showText ? captionLine.height + (slider.height - captionLine.height) / 2 - height / 2
                           : slider.height / 2 - height / 2
        height: DefFontSizeMicro
        color: slider.trackColor
        onWidthChanged: {
            model.refresh()
            slider.placeHandle()
        }

        Rectangle {
            visible: slider.showRange
            x: model.rangeStartX
            width: Math.max(0, model.rangeEndX - model.rangeStartX)
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: slider.rangeColorStart }
                GradientStop { position: 1.0; color: slider.rangeColorEnd }
            }
        }
        Rectangle {
            visible: slider.showDefaultMark
            x: model.defaultX - width / 2
            width: 2
            height: parent.height * 2
            anchors.verticalCenter: parent.verticalCenter
            color: activeColor
        }

        Item { id: kidsBox; anchors.fill: parent }

        Rectangle {
            id: dot
            width: DefFontSizeMicro
            height: width
            radius: width / 2
            color: "white"
            opacity: 0
            anchors.verticalCenter: parent.verticalCenter
            NumberAnimation { id: dotFade; target: dot; property: "opacity"; from: 1; to: 0; duration: 400 }
        }

        MouseArea {
            id: trackMouse
            anchors.fill: parent
            anchors.topMargin: -DefFontSizeNormal
            anchors.bottomMargin: -DefFontSizeNormal
            enabled: slider.active && checkBox.checked
            hoverEnabled: true
            onEntered: slider.isHover = true
            onExited: slider.isHover = false
            onClicked: mouseEvent => {
                dot.x = mouseEvent.x - dot.width / 2
                dotFade.restart()
                slider.stepBy(mouseEvent.x >= handle.x)
                slider.clicked()
            }
        }

        WheelArea {
            anchors.fill: trackMouse
            enabled: slider.active && checkBox.checked
            onVerticalWheel: delta => slider.stepBy(delta > 0)
        }

        Rectangle {
            id: handle
            visible: checkBox.checked
            width: slider.handlerWidth
            height: slider.handlerHeight
            radius: slider.handlerRadius
            anchors.verticalCenter: parent.verticalCenter
            color: handleMouse.containsMouse ? slider.handlerColorHover : slider.handlerColor
            border.color: slider.handlerBorderColor
            border.width: slider.handlerBorderWidth

            Rectangle {
                visible: slider.showHandlerRiska
                anchors.centerIn: parent
                width: slider.riskaWidth
                height: parent.height - 2
                color: handleMouse.containsMouse || handleMouse.drag.active ? slider.hoverHandlerColor
                                                                              : slider.normalHandlerColor
            }

            MouseArea {
                id: handleMouse
                anchors.fill: parent
                enabled: slider.active
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                drag.target: handle
                drag.axis: Drag.XAxis
                drag.minimumX: -handle.width / 2
                drag.maximumX: track.width - handle.width / 2
                drag.threshold: 0
                onPressed: slider.handlerPressed()
                onReleased: {
                    slider.changedManually(model.value)
                    slider.handlerReleased(model.value)
                    slider.placeHandle()
                }
            }
            onXChanged: {
                if (handleMouse.drag.active) {
                    model.currentX = Math.round(x + width / 2)
                    slider.changedManually(model.value)
                }
            }
        }
    }

    SimpleButton {
        id: defaultsButton
        anchors.right: parent.right
        y: track.y + track.height / 2 - height / 2
        visible: slider.showDefaultsButton
        width: visible ? DefFontSizeNormal_x2 : 0
        height: DefFontSizeNormal_x2
        radius: width / 2
        paddings: 0
        iconSize: DefFontSizeNormal
        tint: slider.defButtonColor
        icon: "svgicons/quit.svg"
        active: slider.active && checkBox.checked
        toolTip: qsTr("Restore defaults (%1)").arg(model.defaultValue)
        onButtonClick: {
            model.restoreDefaults()
            slider.handlerReleased(model.value)
            slider.defaultsBtnPressed()
            slider.valueHasChanged = false
        }
    }
}
