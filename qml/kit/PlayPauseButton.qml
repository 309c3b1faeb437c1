import QtQuick
import Nl 1.0

SimpleButton {
    toolTip: qsTr("Click to resume")
    prefereTooltipSide: Nl.OnTop
    tint: "#99000000"
    radius: DefFontSizeNano
    height: DefFontSizeNormal_x6
    paddings: DefFontSizeNormal_x3
    iconSize: DefFontSizeNormal_x2
}
