import QtQuick

// A section heading.
Control {
    id: title

    property string text: ""
    property int leftMargin: DefFontSizeNormal
    default property alias kids: kidsRow.data
    property int titleWidth: label.implicitWidth + DefFontSizeNormal_x2
    property bool textBold: true
    property int textAlign: Text.AlignLeft
    property alias txtWidth: label.width
    property color textColor: controlsTextColor

    height: DefFontSizeNormal_x4
    clip: true
    showIcon: false
    opacity: active ? 1.0 : 0.3

    Image {
        id: iconItem
        visible: title.showIcon && title.icon !== ""
        source: title.icon
        x: DefFontSizeNano
        anchors.verticalCenter: parent.verticalCenter
        height: DefFontSizeNormal_x2Half
        width: height
        sourceSize.width: 2 * width
        sourceSize.height: 2 * height
    }

    Text {
        id: label
        x: iconItem.visible ? iconItem.x + iconItem.width + DefFontSizeMicro : title.leftMargin
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, title.width - x - (kidsRow.width > 0 ? kidsRow.width + DefFontSizeNormal_x2 : DefFontSizeNano))
        text: title.text
        elide: Text.ElideRight
        horizontalAlignment: title.textAlign
        font.pixelSize: DefFontSizeNormal
        font.bold: title.textBold
        color: title.textColor
    }

    Row {
        id: kidsRow
        x: Math.max(label.x + label.implicitWidth + DefFontSizeNormal, title.width - width - DefFontSizeNormal)
        anchors.verticalCenter: parent.verticalCenter
        spacing: DefFontSizeNano
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: {
            title.hoverIn()
            MainWindow.userIsActive()
        }
        onExited: title.hoverOut()
    }
}
