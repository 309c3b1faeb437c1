import QtQuick
import Nl 1.0

// Shows or hides a side panel.
SimpleButton {
    id: button

    property bool expanded: false
    property color shadowColor: "#10000000"

    width: DefFontSizeNormal_Pltr
    height: DefFontSizeNormal_x22
    radius: width / 2
    showText: false
    iconSize: Math.min(DefFontSizeNormal_x2, width)
    icon: expanded ? "svgicons/right.svg" : "svgicons/left.svg"
    toolTip: expanded ? qsTr("Hide panel") : qsTr("Show panel")
    prefereTooltipSide: Nl.OnLeft
    tint: MainWindow.globalFonColor

    Rectangle {
        anchors.fill: parent
        anchors.margins: -DefFontSizeNano
        radius: width / 2
        color: button.shadowColor
        visible: button.expanded
        z: -1
    }
}
