import QtQuick

// One overlay of the layers list: a switch and an opacity slider, both bound
// by name to properties of the shared state.
Item {
    id: item

    property string propName: ""
    property string propOpacityName: ""
    property string icon: ""
    property string toolTip: ""
    property bool active: true
    property color refereceColor: LinkColor3
    property string valueName: qsTr("Opacity")
    property real coeff: 100
    default property alias kids: kidsRow.data
    property bool isSilent: false
    property bool lineVisible: true
    readonly property bool switchedOn: propName !== "" && WebcamGlobal[propName] === true
    readonly property alias toggle: toggleButton
    readonly property alias slider: opacitySlider
    // The stored opacity as the slider shows it.
    readonly property int shownValue: propOpacityName !== "" ? Math.round(WebcamGlobal[propOpacityName] * coeff) : 0

    signal sliderButtonReleased()
    signal sliderChanging()

    width: parent ? parent.width : DefFontSizeNormal_x22
    height: content.height + DefFontSizeNormal
    opacity: active ? 1.0 : 0.5

    onShownValueChanged: opacitySlider.value = shownValue
    Component.onCompleted: opacitySlider.value = shownValue

    Column {
        id: content
        width: parent.width
        spacing: DefFontSizeNano

        Item {
            width: parent.width
            height: Math.max(toggleButton.height, nameText.height, kidsRow.height)

            SimpleButton {
                id: toggleButton
                objectName: "layerToggle_" + item.propName
                anchors.verticalCenter: parent.verticalCenter
                width: DefFontSizeNormal_x3
                height: DefFontSizeNormal_x2Half
                paddings: 0
                icon: item.icon
                iconSize: DefFontSizeNormal_Pltr
                toolTip: item.toolTip
                active: item.active && !item.isSilent
                isToggled: item.switchedOn && !item.isSilent
                borderColor: item.refereceColor
                tint: isToggled ? "#3c3c3c" : GlobalDarkestColor
                onButtonClick: WebcamGlobal[item.propName] = !WebcamGlobal[item.propName]
            }

            Text {
                id: nameText
                anchors.left: toggleButton.right
                anchors.leftMargin: DefFontSizeNormal
                anchors.right: kidsRow.left
                anchors.rightMargin: DefFontSizeNano
                anchors.verticalCenter: parent.verticalCenter
                text: item.toolTip
                wrapMode: Text.WordWrap
                font.pixelSize: DefFontSizeNormal
                color: item.switchedOn ? "#cdcdcd" : controlsTextColor
            }

            Row {
                id: kidsRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: DefFontSizeNano
            }
        }

        SliderNew {
            id: opacitySlider
            objectName: "layerOpacity_" + item.propOpacityName
            x: toggleButton.width + DefFontSizeNormal
            width: parent.width - x
            visible: item.propOpacityName !== ""
            minimum: 0
            maximum: 100
            step: 1
            title: item.valueName
            displayedValue: Math.round(value) + "%"
            showCheckBox: false
            showDefaultsButton: false
            handlerWidth: DefFontSizeNormal_Pltr
            handlerHeight: DefFontSizeNormal_Pltr
            handlerRadius: DefFontSizeNormal_Pltr / 2
            active: item.active && !item.isSilent
            onChangedManually: val => {
                WebcamGlobal[item.propOpacityName] = Math.round(val) / item.coeff
                item.sliderChanging()
            }
            onHandlerReleased: {
                item.sliderButtonReleased()
                WebcamGlobal.globalDismiss()
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#2a2a2a"
        visible: item.lineVisible
    }
}
