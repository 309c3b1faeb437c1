import QtQuick

// A level from 0 to 100: a thin bar with texts, or a small battery.
Control {
    id: indicator

    property int level: 0
    property int mode: Qt.Horizontal
    property string text: ""
    property bool looksLikeABattery: true
    property int battW: DefFontSizeNormal
    property int battH: DefFontSizeNormal_x2Half
    property color background: GlobalDarkColor
    property color foreground: "#AA000000"
    property bool invertColors: false
    property string disabledImage: "svgicons/adapter.svg"
    property int mPad: DefFontSizeNano
    readonly property bool normal: level > 0 && level <= 100
    readonly property bool vertical: mode === Qt.Vertical
    readonly property color levelColor: active ? Qt.hsla(Math.abs(level / 300 - (invertColors ? 0.27 : 0.06)), 0.8, 0.32, 1.0)
                                               : controlsTextColor

    width: vertical ? battW : DefFontSizeNormal_x10
    height: vertical ? battH : barRow.height
    cursorShape: Qt.ArrowCursor

    Column {
        id: barRow
        visible: !indicator.vertical && indicator.normal
        width: parent.width
        spacing: indicator.mPad
        Row {
            width: parent.width
            Text {
                width: parent.width - levelText.width
                text: indicator.text
                elide: Text.ElideRight
                font.pixelSize: DefFontSizeSmaler
                color: controlsTextColor
            }
            Text {
                id: levelText
                text: indicator.level + "%"
                font.pixelSize: DefFontSizeSmaler
                color: indicator.levelColor
            }
        }
        Rectangle {
            width: parent.width
            height: indicator.mPad
            color: indicator.foreground
            border.color: indicator.levelColor
            Rectangle {
                width: parent.width * indicator.level / 100
                height: parent.height
                color: indicator.levelColor
            }
        }
    }

    Item {
        visible: indicator.vertical && indicator.normal
        anchors.fill: parent
        Row {
            visible: indicator.looksLikeABattery
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: indicator.battW / 3
            Repeater {
                model: 2
                delegate: Rectangle { width: indicator.battW / 5; height: indicator.mPad; color: indicator.background }
            }
        }
        Rectangle {
            id: body
            y: indicator.mPad
            width: parent.width
            height: parent.height - indicator.mPad
            color: indicator.foreground
            border.color: indicator.levelColor
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.height * indicator.level / 100
                color: indicator.levelColor
            }
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            onEntered: indicator.hoverIn()
            onExited: indicator.hoverOut()
        }
    }

    Image {
        id: adapterImage
        visible: !indicator.normal
        anchors.centerIn: parent
        height: indicator.vertical ? indicator.battH : DefFontSizeNormal_x2
        width: height
        sourceSize.width: 2 * width
        sourceSize.height: 2 * height
        source: indicator.disabledImage
    }
}
