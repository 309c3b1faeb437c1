import QtQuick
import Nl 1.0

// The filters preview switch. The realtime mode belongs to another owner, so
// a click leaves it alone.
SimpleButton {
    id: filtersControls

    readonly property bool filtersOn: WebcamGlobal.postProcessing === Nl.NonRealtimeProcessing

    objectName: "filtersControls"
    height: DefFontSizeNormal_x3
    active: MainWindow.projectLoaded
    isToggled: filtersOn
    icon: filtersOn ? "svgicons/okay-bw.svg" : "svgicons/none-bw.svg"
    iconSize: DefFontSizeNormal_Pltr
    text: filtersOn ? qsTr("Filters On") : qsTr("Filters Off")
    toolTip: qsTr("Filters preview")

    onButtonClick: {
        if (WebcamGlobal.postProcessing === Nl.NonRealtimeProcessing)
            WebcamGlobal.postProcessing = Nl.NoProcessing
        else if (WebcamGlobal.postProcessing === Nl.NoProcessing)
            WebcamGlobal.postProcessing = Nl.NonRealtimeProcessing
    }
}
