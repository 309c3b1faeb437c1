import QtQuick

// An optional label followed by the value in a coloured chip.
Control {
    id: coloredValue

    property string label: ""
    property string value: ""
    property int coloredType: 0
    property color powerColor: activeColor
    property color valueColor: "white"
    property int boxRadius: globalCorner
    property bool circle: false
    property int padding: DefFontSizeMicro
    property int pixelSize: DefFontSizeNormal
    property bool valueFontBold: false
    property bool allUppercaseValue: false
    property bool showSeparator: false
    property bool clickable: false

    signal clicked()

    color: "transparent"
    visible: value !== wrong
    width: row.width
    height: row.height
    opacity: active ? 1.0 : 0.6
    cursorShape: clickable ? Qt.PointingHandCursor : Qt.ArrowCursor

    Row {
        id: row
        spacing: DefFontSizeNano
        Text {
            visible: coloredValue.label !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: coloredValue.label
            font.pixelSize: coloredValue.pixelSize
            color: controlsTextColor
        }
        Rectangle {
            id: chip
            visible: coloredValue.value !== ""
            anchors.verticalCenter: parent.verticalCenter
            readonly property real side: Math.max(chipText.implicitWidth, chipText.implicitHeight + 4)
                                         + 2 * coloredValue.padding
            width: side
            height: coloredValue.circle ? side : chipText.implicitHeight + 4
            radius: coloredValue.circle ? width / 2 : coloredValue.boxRadius
            color: coloredValue.coloredType === 0 ? coloredValue.powerColor : GlobalDarkestColor
            Text {
                id: chipText
                anchors.centerIn: parent
                text: coloredValue.value
                font.pixelSize: coloredValue.pixelSize
                font.bold: coloredValue.valueFontBold
                font.capitalization: coloredValue.allUppercaseValue ? Font.AllUppercase : Font.MixedCase
                color: coloredValue.valueColor
            }
        }
        Rectangle {
            visible: coloredValue.showSeparator
            width: 1
            height: chip.height
            color: "#484848"
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: coloredValue.clickable
        hoverEnabled: true
        cursorShape: coloredValue.cursorShape
        onEntered: coloredValue.hoverIn()
        onExited: coloredValue.hoverOut()
        onClicked: coloredValue.clicked()
    }
}
