import QtQuick

// The zoom of the timeline's thumbnails: a drop panel whose face reads the
// zoom in percent and holds a slider from 50 % (0) to 100 % (100).
ButtonDropPanel {
    id: scaleControl
    objectName: "timelineScale"

    property alias value: slider.value
    readonly property real factor: factorOf(slider.value)
    readonly property alias slider: slider

    function factorOf(v) {
        return 0.5 + v / 200
    }

    function apply(v) {
        MainWindow.changeScaledThumbSize(factorOf(v))
    }

    // A value the user sets is kept for the next start.
    function setByUser(v) {
        apply(v)
        MainWindow.addSetting("timelinescale", v)
    }

    text: Math.round(factor * 100) + "%"
    toolTip: qsTr("Timeline zoom")
    fontSize: DefFontSizeSmaler
    paddings: DefFontSizeNano * 2
    showCloseBtn: false

    Component.onCompleted: {
        slider.value = timelineScale
        apply(slider.value)
    }

    SliderNew {
        id: slider
        objectName: "timelineScaleSlider"
        width: DefFontSizeNormal_x18
        minimum: 0
        maximum: 100
        defaultValue: 100
        title: qsTr("Timeline zoom")
        toolTip: qsTr("Timeline zoom")
        showCheckBox: false
        displayedValue: scaleControl.text
        // The panel has the track's usual colour.
        trackColor: GlobalDarkestColor
        onChangedManually: val => scaleControl.setByUser(val)
        onDefaultsBtnPressed: scaleControl.setByUser(slider.value)
        onHandlerReleased: WebcamGlobal.globalDismiss()
    }
}
