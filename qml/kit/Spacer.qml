import QtQuick

// A divider stroke centred in a band across the parent.
Item {
    id: spacer

    property int size: 5
    property color strokeColor: "#AA404040"
    property int strokeSize: 1
    property bool vertical: false
    property int padd: 0

    width: vertical ? size : (parent ? parent.width : 0)
    height: vertical ? (parent ? parent.height : 0) : size

    Rectangle {
        color: spacer.strokeColor
        x: spacer.vertical ? (spacer.width - width) / 2 : spacer.padd
        y: spacer.vertical ? spacer.padd : (spacer.height - height) / 2
        width: spacer.vertical ? spacer.strokeSize : Math.max(0, spacer.width - 2 * spacer.padd)
        height: spacer.vertical ? Math.max(0, spacer.height - 2 * spacer.padd) : spacer.strokeSize
    }
}
