import QtQuick

// A row of a message list: an icon and one line of text that expands on click.
Rectangle {
    id: info

    property int index: 0
    property string image: ""
    property string text: ""
    property int padd: 3
    property int minHeight: DefFontSizeNormal_x2
    property int maxHeight: DefFontSizeNormal_x21
    property bool expanded: false
    readonly property bool cut: label.truncated || label.lineCount > 1

    color: index % 2 === 1 ? "#414141" : "#393939"
    height: expanded ? Math.min(label.height + 3 * padd, maxHeight) : minHeight
    clip: true
    Behavior on height { NumberAnimation { duration: 300 } }

    Image {
        id: iconItem
        x: info.padd
        y: (info.minHeight - height) / 2
        width: DefFontSizeNormal_x2
        height: width
        sourceSize.width: 2 * width
        sourceSize.height: 2 * height
        source: info.image
        visible: info.image !== ""
    }

    Text {
        id: label
        x: iconItem.x + iconItem.width + info.padd
        y: info.expanded ? info.padd : (info.minHeight - height) / 2
        width: info.width - x - info.padd
        text: info.text
        font.pixelSize: DefFontSizeSmaler
        elide: info.expanded ? Text.ElideNone : Text.ElideRight
        wrapMode: info.expanded ? Text.WrapAnywhere : Text.NoWrap
        maximumLineCount: info.expanded ? 100 : 1
        color: label.truncated && !info.expanded ? "#02a1fd" : "#CDCDCD"
    }

    TextMetrics {
        id: fullLine
        font: label.font
        text: info.text
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: label.truncated && !info.expanded ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            if (info.expanded)
                info.expanded = false
            else if (label.truncated || fullLine.advanceWidth > label.width)
                info.expanded = true
        }
    }
}
