import QtQuick
import Nl 1.0

// The camera's own image settings: a read button, the driver's settings
// button, the auto-focus switch and the property sliders.
Column {
    id: properties

    readonly property alias autoFocusButton: autoFocus
    readonly property alias readButton: readSettings
    readonly property alias settingsButton: settings
    readonly property alias section: section

    width: parent ? parent.width : DefFontSizeNormal_x15
    spacing: DefFontSizeNano

    Row {
        width: parent.width
        spacing: DefFontSizeNano

        SimpleButton {
            id: readSettings
            objectName: "readCameraSettings"
            width: DefFontSizeNormal_x2
            height: DefFontSizeNormal_x2
            icon: "svgicons/refresh.svg"
            toolTip: qsTr("Read camera settings")
            active: WebcamGlobal.connected
            onButtonClick: WebcamGlobal.updateWebcamSettings()
        }

        WebCameraSettings {
            id: settings
            objectName: "cameraSettingsButton"
            height: DefFontSizeNormal_x2
        }

        Button {
            id: autoFocus
            objectName: "autoFocusButton"

            // The camera's last answer; 0 is off.
            property bool on: true
            readonly property int requestValue: on ? 0 : 1

            height: DefFontSizeNormal_x2
            text: qsTr("Auto Focus") + ": " + (on ? qsTr("ON") : qsTr("OFF"))
            Component.onCompleted: WebcamGlobal.webCameraProperty(Nl.WebcamAutofocus, requestValue)
            onButtonClick: WebcamGlobal.webCameraProperty(Nl.WebcamAutofocus, requestValue)

            Connections {
                target: WebcamGlobal
                function onConnectedChanged() {
                    WebcamGlobal.webCameraProperty(Nl.WebcamAutofocus, -1)
                }
                function onWebCameraPropChanged(propId, camValue) {
                    if (propId !== Nl.WebcamAutofocus)
                        return
                    autoFocus.active = camValue >= 0
                    if (camValue >= 0)
                        autoFocus.on = camValue !== 0
                }
            }
        }
    }

    Expandable {
        id: section
        objectName: "cameraControlsSection"
        title: qsTr("Camera Controls")

        Column {
            width: parent.width
            spacing: DefFontSizeNano

            WebcamSlider {
                id: focusSlider
                objectName: "focusSlider"
                width: parent.width
                title: qsTr("Focus")
                targetProperty: Nl.WebcamFocus
                maximum: 40
                step: 5
                defaultValue: 0
            }
            WebcamSlider {
                id: zoomSlider
                objectName: "zoomSlider"
                width: parent.width
                title: qsTr("Zoom")
                targetProperty: Nl.WebcamZoom
                minimum: 1
                maximum: 100
                defaultValue: 1
            }
            WebcamSlider {
                objectName: "brightnessSlider"
                width: parent.width
                title: qsTr("Brightness")
                targetProperty: Nl.WebcamBrightness
                defaultValue: 128
            }
            WebcamSlider {
                objectName: "contrastSlider"
                width: parent.width
                title: qsTr("Contrast")
                targetProperty: Nl.WebcamContrast
                defaultValue: 32
            }
            WebcamSlider {
                objectName: "saturationSlider"
                width: parent.width
                title: qsTr("Saturation")
                targetProperty: Nl.WebcamSaturation
                defaultValue: 32
            }
            WebcamSlider {
                objectName: "gainSlider"
                width: parent.width
                title: qsTr("Gain")
                targetProperty: Nl.WebcamGain
                maximum: 127
                defaultValue: 26
            }
            WebcamSlider {
                objectName: "sharpnessSlider"
                width: parent.width
                title: qsTr("Sharpness")
                targetProperty: Nl.WebcamSharpness
                defaultValue: 72
            }
        }
    }

    Connections {
        target: WebcamGlobal
        function onFocusNear2() { properties.moveZoom(5) }
        function onFocusFar2() { properties.moveZoom(-5) }
    }

    function moveZoom(by) {
        zoomSlider.value = Math.max(zoomSlider.minimum, Math.min(zoomSlider.maximum, zoomSlider.value + by))
        WebcamGlobal.webCameraProperty(Nl.WebcamZoom, Math.round(zoomSlider.value))
    }
}
