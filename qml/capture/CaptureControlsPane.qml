import QtQuick
import Nl 1.0

// The capture scene's side pane: the current device's controls and, while
// the panel is out, the capture features and the capture tabs.
CommonCameraControlsPane {
    id: pane

    readonly property alias controls: controlsLoader
    readonly property alias featuresTabs: featuresTabs
    readonly property alias cameraTabs: cameraTabs
    readonly property alias zeitRaffer: cameraTabs.zeitRaffer
    // The device's own controls file, when it has one; the scene binds it.
    property string controlsFile: ""

    objectName: "captureControlsPane"

    // A device without a controls file of its own gets the camera's
    // property settings, which every capture device here offers.
    function loadControls() {
        if (!device)
            return
        const file = controlsFile
        if (file !== "" && MainWindow.fileExists(":/" + file))
            controlsLoader.source = "qrc:/" + file
        else
            controlsLoader.sourceComponent = cameraPropertiesComponent
    }

    Component.onCompleted: loadControls()

    Connections {
        target: pane
        function onDeviceChanged() { pane.loadControls() }
    }

    Component {
        id: cameraPropertiesComponent
        CameraProperties {}
    }

    Loader {
        id: controlsLoader
        width: parent.width
    }

    footer: Column {
        width: parent ? parent.width : 0
        spacing: DefFontSizeNano

        SimpleButton {
            id: featuresHeader
            objectName: "captureFeaturesHeader"
            width: parent.width
            height: DefFontSizeNormal_x2
            alignLeft: true
            text: qsTr("Capture Features")
            icon: "svgicons/up.svg"
            iconSize: DefFontSizeNormal
            iconRotation: featuresColumn.visible ? 180 : 90
            onButtonClick: featuresColumn.visible = !featuresColumn.visible
        }

        Column {
            id: featuresColumn
            objectName: "captureFeaturesColumn"
            width: parent.width
            spacing: DefFontSizeNormal

            CaptureFeaturesTabs {
                id: featuresTabs
                // At the foot of the pane the blend panel has its room above.
                Component.onCompleted: blendModesBox.topSide = true
            }

            CameraTabs {
                id: cameraTabs
            }
        }
    }
}
