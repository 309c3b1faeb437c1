import QtQuick
import Nl 1.0

// Opens the frame-size presets.
SimpleButton {
    objectName: "projectPresetsButton"
    height: parent ? parent.height : DefFontSizeNormal_x3
    width: DefFontSizeNormal_x3
    paddings: 0
    icon: "svgicons/project_presets.svg"
    toolTip: qsTr("Project presets")
    prefereTooltipSide: Nl.OnTop
    onButtonClick: WebcamGlobal.showProjectPresets()
}
