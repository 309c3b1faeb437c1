import QtQuick
import "KitIds.js" as KitIds

// One page of a TabBox.
Item {
    id: page

    property string name: KitIds.nextTabName()
    property string label: ""
    property string icon: ""
    property string toolTip: ""
    property int prefereTooltipSide: -1
    property int tooltipWordWrap: Text.WordWrap
    property bool active: true
    property alias connector: connectorItem

    anchors.fill: parent
    visible: false

    Item {
        id: connectorItem
        property string icon: page.icon
        property string toolTip: page.toolTip
    }

    MouseArea {
        anchors.fill: parent
        visible: !page.active
        z: 1000
        hoverEnabled: true
    }
}
