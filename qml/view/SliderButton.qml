import QtQuick
import Nl 1.0

// A tab-like button that holds a slider for one numeric property of the shared state.
Button {
    id: sliderButton

    property string propertyName: ""
    property real targetProperty: 0
    property alias label: slider.title
    property alias value: slider.value
    property alias handlerColor: slider.handlerColor
    property alias valueOne: slider.valueOne
    property alias valueTwo: slider.valueTwo
    property alias valueThree: slider.valueThree
    property alias textSpacing: slider.textSpacing
    property bool scrollOn: true

    signal sliderButtonClick()

    rezin: false
    width: DefFontSizeNormal_x18
    height: DefFontSizeNormal_x4
    toggleType: Nl.ToggleAsTab
    border.color: isToggled ? LinkColor3 : "#313131"
    border.width: isToggled ? 2 : 1

    function externalClick() {
        click(Qt.LeftButton)
    }

    onButtonClick: sliderButtonClick()

    onTargetPropertyChanged: {
        if (propertyName !== "")
            MainWindow.addSetting(propertyName, targetProperty)
        slider.value = targetProperty
    }

    SliderNew {
        id: slider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: DefFontSizeNano
        anchors.verticalCenter: parent.verticalCenter
        minimum: 0
        maximum: 100
        defaultValue: 0
        showCheckBox: false
        showDefaultsButton: false
        handlerWidth: DefFontSizeNormal_Pltr
        handlerHeight: DefFontSizeNormal_Pltr
        handlerRadius: DefFontSizeNormal_Pltr / 2
        active: sliderButton.active
        onChangedManually: val => {
            if (sliderButton.propertyName !== "" && WebcamGlobal[sliderButton.propertyName] !== undefined)
                WebcamGlobal[sliderButton.propertyName] = val
        }
        onClicked: sliderButton.sliderButtonClick()
        onHandlerPressed: sliderButton.sliderButtonClick()
        Component.onCompleted: {
            if (sliderButton.propertyName !== "")
                value = MainWindow.getSetting(sliderButton.propertyName, 100)
        }
    }
}
