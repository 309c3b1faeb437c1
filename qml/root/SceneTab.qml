import QtQuick
import Nl 1.0

// One of the scene tabs of the top line: pressed while its scene, or that
// scene's reduced layout, is shown.
Button {
    id: tab

    property string scene: ""

    rezin: false
    defaultWidth: DefFontSizeNormal_x10
    width: DefFontSizeNormal_x10
    height: DefFontSizeNormal_x3 + 5
    radius: globalCorner
    isToggled: WebcamGlobal.mainTabsState === scene || WebcamGlobal.mainTabsState.startsWith(scene + "_")
    prefereTooltipSide: Nl.OnBottom
    onButtonClick: WebcamGlobal.mainTabsState = scene
}
