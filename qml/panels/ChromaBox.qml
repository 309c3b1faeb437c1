import QtQuick
import Nl 1.0

// The chroma key of the filters: similarity, blend and key colour edit the
// shared key at once; the stored setting changes only on apply, so trying a
// colour does not throw away the cached filtered pictures.
Column {
    id: chromaBox

    property string valueName: "chromakey"
    property string defaultValue: ""
    property string value: keyValue(WebcamGlobal.chromakeyColorValue, WebcamGlobal.chromakeyColor)
    property bool active: MainWindow.projectLoaded && WebcamGlobal.postProcessing === Nl.NonRealtimeProcessing
    property bool needUpdateSetting: false
    readonly property alias similaritySlider: similaritySlider
    readonly property alias blendSlider: blendSlider
    readonly property alias hueSlider: hueSlider
    readonly property alias eyedropperButton: eyedropperButton
    readonly property alias applyButton: applyButton
    readonly property alias removeButton: removeButton

    signal applyChroma()
    signal disableChroma()

    function keyValue(values, colour) {
        return values["kill"] + ";" + values["feather"] + ";" + String(colour)
    }

    function refreshSliders() {
        const values = WebcamGlobal.chromakeyColorValue
        similaritySlider.value = values["kill"]
        blendSlider.value = values["feather"]
        hueSlider.value = values["shift"]
        similaritySlider.valueHasChanged = false
        blendSlider.valueHasChanged = false
        hueSlider.valueHasChanged = false
    }

    function apply() {
        needUpdateSetting = false
        applyChroma()
    }

    function restoreDefaultColour() {
        WebcamGlobal.chromakeyColor = Qt.hsla(117 / 360, 0.9, 0.5, 1.0)
        apply()
    }

    // Only a complete stored key is taken over; anything else keeps the key
    // the sliders show.
    function loadStored() {
        const parts = String(WebcamGlobal.getPostProcessSetting(valueName, defaultValue)).split(";")
        if (parts.length === 3) {
            WebcamGlobal.setChromakeyColorKill(parseInt(parts[0], 10))
            WebcamGlobal.setChromakeyColorFeather(parseInt(parts[1], 10))
            WebcamGlobal.setChromakeyColorByName(parts[2])
        }
        refreshSliders()
    }

    objectName: "chromaBox"
    width: DefFontSizeNormal_x22
    spacing: DefFontSizeNano
    opacity: active ? 1.0 : 0.5

    Component.onCompleted: {
        if (MainWindow.projectLoaded)
            loadStored()
        else
            refreshSliders()
    }

    Connections {
        target: WebcamGlobal
        function onChromakeyColorValueChanged() {
            chromaBox.refreshSliders()
            chromaBox.needUpdateSetting = true
        }
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                chromaBox.loadStored()
        }
    }

    Item {
        width: parent.width
        height: Math.max(DefFontSizeNormal_x3, titleText.height)

        Text {
            id: titleText
            anchors.left: parent.left
            anchors.right: buttons.left
            anchors.rightMargin: DefFontSizeNano
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Chromakey Preview")
            wrapMode: Text.WordWrap
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: DefFontSizeNano

            SimpleButton {
                id: eyedropperButton
                objectName: "chromaEyedropper"
                width: DefFontSizeNormal_x3
                height: DefFontSizeNormal_x2Half
                paddings: 0
                active: chromaBox.active
                icon: "svgicons/eyedropper.svg"
                iconSize: DefFontSizeNormal_Pltr
                toolTip: qsTr("Set key color")
                isToggled: WebcamGlobal.eyedropperOn && WebcamGlobal.chromakeyOn
                onButtonClick: {
                    const on = !WebcamGlobal.chromakeyOn
                    WebcamGlobal.eyedropperOn = on
                    WebcamGlobal.chromakeyOn = on
                }
            }
            SimpleButton {
                id: applyButton
                objectName: "chromaApply"
                height: DefFontSizeNormal_x2Half
                active: chromaBox.active
                icon: "svgicons/check.svg"
                iconSize: DefFontSizeNormal_Pltr
                text: qsTr("Apply")
                toolTip: qsTr("Apply keying effect")
                tint: chromaBox.needUpdateSetting ? LinkColor3 : GlobalDarkerColor
                onButtonClick: chromaBox.apply()
            }
            SimpleButton {
                id: removeButton
                objectName: "chromaRemove"
                height: DefFontSizeNormal_x2Half
                active: chromaBox.active
                icon: "svgicons/quit.svg"
                iconSize: DefFontSizeNormal_Pltr
                text: qsTr("Remove")
                toolTip: qsTr("Remove effect")
                onButtonClick: chromaBox.disableChroma()
            }
        }
    }

    SliderNew {
        id: similaritySlider
        objectName: "chromaSimilarity"
        width: parent.width
        title: qsTr("Similarity")
        minimum: 0
        maximum: 100
        defaultValue: 25
        showCheckBox: false
        active: chromaBox.active
        onChangedManually: val => WebcamGlobal.setChromakeyColorKill(Math.round(val))
        onHandlerReleased: chromaBox.needUpdateSetting = true
        onDefaultsBtnPressed: {
            WebcamGlobal.setChromakeyColorKill(Math.round(value))
            chromaBox.restoreDefaultColour()
        }
    }

    SliderNew {
        id: blendSlider
        objectName: "chromaBlend"
        width: parent.width
        title: qsTr("Blend")
        minimum: 0
        maximum: 100
        defaultValue: 10
        showCheckBox: false
        active: chromaBox.active
        onChangedManually: val => WebcamGlobal.setChromakeyColorFeather(Math.round(val))
        onHandlerReleased: chromaBox.needUpdateSetting = true
        onDefaultsBtnPressed: {
            WebcamGlobal.setChromakeyColorFeather(Math.round(value))
            chromaBox.restoreDefaultColour()
        }
    }

    SliderNew {
        id: hueSlider
        objectName: "chromaHue"
        width: parent.width
        title: qsTr("Key Color")
        minimum: 0
        maximum: 360
        defaultValue: 117
        showCheckBox: false
        active: chromaBox.active
        handlerColor: Qt.hsla(value / 360, 0.9, 0.5, 1.0)
        handlerColorHover: handlerColor
        // The shared state's hue strip: a position on this track is a column
        // of that strip, which gives the key colour.
        trackGradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#7b53fe" }
            GradientStop { position: 0.125; color: "#00afff" }
            GradientStop { position: 0.25; color: "#00d87f" }
            GradientStop { position: 0.375; color: "#00ff01" }
            GradientStop { position: 0.5; color: "#7bab00" }
            GradientStop { position: 0.625; color: "#fe4f00" }
            GradientStop { position: 0.75; color: "#fe2280" }
            GradientStop { position: 0.875; color: "#ff00fd" }
            GradientStop { position: 1.0; color: "#7b53fe" }
        }
        onChangedManually: val => WebcamGlobal.setChromakeyColorHue(Math.round(val))
        onHandlerReleased: chromaBox.needUpdateSetting = true
        onDefaultsBtnPressed: chromaBox.restoreDefaultColour()
    }
}
