import QtQuick

// The reference picture's scale: a drop-down button showing the scale, with
// its slider in the panel, which opens upwards over the view.
ButtonDropPanel {
    id: imageScaleDropPanel

    readonly property real scaleValue: WebcamGlobal.referenceImageScale
    property alias slider: scaleSlider

    function applyScale(value) {
        WebcamGlobal.referenceImageScale = Math.round(value)
        WebcamGlobal.reloadReferenceImage()
    }

    function restoreDefault() {
        applyScale(referenceImageScaleDef)
        scaleSlider.value = WebcamGlobal.referenceImageScale
        WebcamGlobal.globalDismiss()
    }

    text: Math.round(scaleValue) + "%"
    fontSize: DefFontSizeSmaler
    paddings: DefFontSizeNano
    height: DefFontSizeNormal_x2
    width: Math.max(DefFontSizeNormal_x4, textWidth + 2 * DefFontSizeNano)
    topSide: true
    // The panel opens above the whole tab the button sits in.
    boxTopPadding: -(y + DefFontSizeNano)
    leftSide: true
    showCloseBtn: false
    toolTip: qsTr("Image scale")
    // Over the view above the tabs while open.
    z: isOpen ? 1000 : 0

    Connections {
        target: WebcamGlobal
        function onReferenceImageScaleChanged() {
            if (!scaleSlider.dragActive)
                scaleSlider.value = WebcamGlobal.referenceImageScale
        }
    }

    SliderNew {
        id: scaleSlider
        objectName: "imageScaleSlider"
        width: DefFontSizeNormal_x18
        title: qsTr("Image scale")
        minimum: referenceImageScaleMin
        maximum: referenceImageScaleMax
        defaultValue: referenceImageScaleDef
        step: 1
        showCheckBox: false
        showDefaultsButton: true
        useValue: true
        Component.onCompleted: value = WebcamGlobal.referenceImageScale
        onChangedManually: val => imageScaleDropPanel.applyScale(val)
        onHandlerReleased: val => WebcamGlobal.globalDismiss()
        onDefaultsBtnPressed: imageScaleDropPanel.restoreDefault()
    }
}
