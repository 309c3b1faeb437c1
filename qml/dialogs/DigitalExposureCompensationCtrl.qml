import QtQuick
import Nl 1.0

// The RAW development settings. Every control writes the shared state at
// once; the values are read back whenever a project or camera may have
// brought others.
Column {
    id: ctrl

    readonly property alias highlightsSlider: highlightsSlider
    readonly property alias exposureSlider: exposureSlider
    readonly property alias cameraWBCheck: cameraWBCheck
    readonly property alias cropCheck: cropCheck

    function load() {
        highlightsSlider.value = WebcamGlobal.preserveHighlightsValue
        highlightsSlider.checked = WebcamGlobal.preserveHighlights
        highlightsSlider.valueHasChanged = false
        exposureSlider.value = WebcamGlobal.digitalExposure
        exposureSlider.checked = WebcamGlobal.applyDigitalExposure
        exposureSlider.valueHasChanged = false
        cameraWBCheck.checked = WebcamGlobal.applyCameraWB
        cropCheck.checked = WebcamGlobal.cropRAWtoCoordSystem
    }

    objectName: "digitalExposureCompensationCtrl"
    width: DefFontSizeNormal_x22 * 2
    spacing: DefFontSizeNormal

    Component.onCompleted: load()

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                ctrl.load()
        }
    }
    Connections {
        target: WebcamGlobal
        function onConnectedChanged() { ctrl.load() }
    }

    SliderNew {
        id: highlightsSlider
        objectName: "preserveHighlightsSlider"
        width: parent.width
        title: qsTr("Preserve Highlights")
        minimum: 0
        maximum: 100
        defaultValue: 0
        displayMultiplyer: 0.01
        decimals: 1
        toolTip: qsTr("Preserve highlights when lighten the image. Min: %1, Max: %2").arg((0).toFixed(1)).arg((1).toFixed(1))
        onChangedManually: val => WebcamGlobal.preserveHighlightsValue = Math.round(val)
        onCheckBoxClicked: WebcamGlobal.preserveHighlights = checked
        onDefaultsBtnPressed: {
            WebcamGlobal.preserveHighlightsValue = 0
            ctrl.load()
        }
    }

    SliderNew {
        id: exposureSlider
        objectName: "digitalExposureSlider"
        width: parent.width
        title: qsTr("Digital Exposure Compensation")
        minimum: digitalExposureMin
        maximum: digitalExposureMax
        defaultValue: digitalExposureDef
        displayMultiplyer: 0.1
        decimals: 1
        toolTip: qsTr("Digital Exposure Compensation. Applies to the captured RAW frame. Min: %1, Max: +%2")
                 .arg((digitalExposureMin / 10).toFixed(1)).arg((digitalExposureMax / 10).toFixed(1))
        onChangedManually: val => WebcamGlobal.digitalExposure = Math.round(val)
        onCheckBoxClicked: WebcamGlobal.applyDigitalExposure = checked
        onDefaultsBtnPressed: {
            WebcamGlobal.digitalExposure = digitalExposureDef
            ctrl.load()
        }
    }

    CheckBox {
        id: cameraWBCheck
        objectName: "cameraWBCheck"
        label: qsTr("Use Camera WB")
        toolTip: qsTr("Apply camera white balance (WB)")
        onCheckBoxClick: WebcamGlobal.applyCameraWB = checked
    }

    CheckBox {
        id: cropCheck
        objectName: "cropRAWCheck"
        label: qsTr("Crop Image")
        toolTip: qsTr("Crop image to L (Large) Image Size (%1 x %2) if actual size of RAW image is bigger")
                 .arg(WebcamGlobal.coordSystemWidth).arg(WebcamGlobal.coordSystemHeight)
        onCheckBoxClick: WebcamGlobal.cropRAWtoCoordSystem = checked
    }
}
