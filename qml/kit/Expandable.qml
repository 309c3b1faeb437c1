import QtQuick
import Nl 1.0

// A header button and a collapsible area.
Item {
    id: expandable

    property bool open: false
    property string title: ""
    property string toolTip: ""
    default property alias kids: area.data

    width: parent ? parent.width : DefFontSizeNormal_x15
    height: header.height + clipper.height

    SimpleButton {
        id: header
        width: parent.width
        height: DefFontSizeNormal_x2
        alignLeft: true
        text: expandable.title
        toolTip: expandable.toolTip
        prefereTooltipSide: Nl.OnLeft
        icon: "svgicons/up.svg"
        iconSize: DefFontSizeNormal
        iconRotation: expandable.open ? 180 : 90
        Behavior on iconRotation { NumberAnimation { duration: 200 } }
        onButtonClick: expandable.open = !expandable.open
    }

    Item {
        id: clipper
        anchors.top: header.bottom
        width: parent.width
        height: expandable.open ? area.childrenRect.height : 0
        clip: true
        Behavior on height { NumberAnimation { duration: 200 } }
        Item {
            id: area
            width: parent.width
            height: childrenRect.height
        }
    }
}
