import QtQuick
import Nl 1.0

// One number of the post-processing settings. At its default the key leaves
// the map, so the processor skips the step instead of running it for nothing.
SliderNew {
    id: ppValue

    // The key of the post-processing settings this slider edits.
    property string valueName: ""

    function setValue() {
        if (valueName === "")
            return
        if (value !== defaultValue)
            WebcamGlobal.setPostProcessSetting(valueName, value)
        else
            WebcamGlobal.removePostProcessSetting(valueName)
    }

    function loadValue() {
        value = Number(WebcamGlobal.getPostProcessSetting(valueName, defaultValue))
        valueHasChanged = false
    }

    showApplyButton: true
    active: MainWindow.projectLoaded && WebcamGlobal.postProcessing === Nl.NonRealtimeProcessing

    onHandlerReleased: setValue()
    onCheckBoxClicked: setValue()
    onDefaultsBtnPressed: WebcamGlobal.removePostProcessSetting(valueName)

    Component.onCompleted: {
        if (MainWindow.projectLoaded)
            loadValue()
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                ppValue.loadValue()
        }
    }
}
