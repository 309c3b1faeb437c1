import QtQuick
import Nl 1.0

// One camera property on a slider. A manual change goes to the camera; the
// camera's answers for the property move the handle, so the slider shows what
// the camera took, not what was asked.
SliderNew {
    id: slider

    property int targetProperty: Nl.WebcamBrightness

    minimum: 0
    maximum: 255
    step: 1
    showCheckBox: false
    showDefaultMark: true
    showDefaultsButton: false
    active: WebcamGlobal.connected

    Component.onCompleted: value = defaultValue

    onChangedManually: val => WebcamGlobal.webCameraProperty(targetProperty, Math.round(val))

    Connections {
        target: WebcamGlobal
        function onWebCameraPropChanged(propId, camValue) {
            if (propId !== slider.targetProperty || camValue < 0 || camValue > 255)
                return
            slider.active = true
            slider.value = camValue
        }
        function onUpdateWebcamSettings() {
            WebcamGlobal.webCameraProperty(slider.targetProperty, -1)
        }
    }
}
