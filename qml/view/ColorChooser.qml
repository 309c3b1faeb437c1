import QtQuick
import Nl 1.0

// A colour swatch that opens a panel of preset colours and a hue slider.
ButtonDropPanel {
    id: chooser

    property var target: null
    property string propertyName: ""
    property color color: "#00FF00"
    property ListModel model: ListModel {}
    property int size: DefFontSizeNormal_x2
    property int contentWidth: DefFontSizeNormal_x15
    property bool fanned: false

    width: size
    height: size
    radius: size / 2
    tint: color
    showText: false
    showCloseBtn: false
    toolTip: qsTr("Color")
    active: MainWindow.lightboxMode === Nl.LightboxModeColor
    onButtonClick: fanned = isOpen

    function setColor(c) {
        if (target && propertyName !== "") {
            target[propertyName] = c
            WebcamGlobal.changed()
        }
    }

    onColorChanged: {
        if (!hueSlider.dragActive)
            hueSlider.value = WebcamGlobal.hsla(color).hue
    }

    Column {
        spacing: DefFontSizeNano
        width: chooser.contentWidth

        Row {
            spacing: chooser.fanned ? DefFontSizeNano : -DefFontSizeNormal
            Behavior on spacing { NumberAnimation { duration: 300 } }
            Repeater {
                model: chooser.model
                delegate: SimpleButton {
                    required property var model
                    width: DefFontSizeNormal_x2
                    height: width
                    radius: width / 2
                    tint: model.color
                    border.width: 1
                    border.color: "#121212"
                    onButtonClick: chooser.setColor(model.color)
                }
            }
        }

        SliderNew {
            id: hueSlider
            width: chooser.contentWidth
            minimum: 0
            maximum: 360
            title: qsTr("Color")
            showCheckBox: false
            showDefaultsButton: false
            handlerWidth: DefFontSizeNormal_Pltr
            handlerHeight: DefFontSizeNormal_Pltr
            handlerRadius: DefFontSizeNormal_Pltr / 2
            handlerColor: chooser.color
            handlerColorHover: chooser.color
            showHandlerRiska: false
            displayedValue: {
                const rgb = WebcamGlobal.colorToRgb(chooser.color)
                return "R: " + rgb.r + " G: " + rgb.g + " B: " + rgb.b
            }
            trackGradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0 / 6; color: Qt.hsla(0 / 6, 1.0, 0.5, 1) }
                GradientStop { position: 1 / 6; color: Qt.hsla(1 / 6, 1.0, 0.5, 1) }
                GradientStop { position: 2 / 6; color: Qt.hsla(2 / 6, 1.0, 0.5, 1) }
                GradientStop { position: 3 / 6; color: Qt.hsla(3 / 6, 1.0, 0.5, 1) }
                GradientStop { position: 4 / 6; color: Qt.hsla(4 / 6, 1.0, 0.5, 1) }
                GradientStop { position: 5 / 6; color: Qt.hsla(5 / 6, 1.0, 0.5, 1) }
                GradientStop { position: 6 / 6; color: Qt.hsla(6 / 6, 1.0, 0.5, 1) }
            }
            onChangedManually: val => chooser.setColor(Qt.hsla(val / 360, 1.0, 0.5, 1))
            onHandlerReleased: {
                WebcamGlobal.globalDismiss()
                chooser.fanned = false
            }
        }
    }
}
