import QtQuick

// A "name: value" label in one row.
Item {
    id: valueItem

    property string vname: ""
    property string value: ""
    property string separator: ":"
    property bool separatorOn: true
    property string icon: ""
    property bool showValue: true
    property bool active: true
    property int fontSize: DefFontSizeNormal
    property int valueFontSize: DefFontSizeNormal
    property bool valueNameBold: false
    property bool valueBold: false
    property color valueNameColor: controlsTextColor
    property color valueTextColor: "#cdcdcd"
    property color hoverColor: LinkColor
    property string toolTip: ""
    property int prefereTooltipSide: -1
    property int tooltipWordWrap: Text.WordWrap
    property int toolTipStartDelay: 700
    readonly property real valueTextWidth: valueText.width
    readonly property real valueNameTextWidth: nameText.width
    readonly property real textPaintedHeight: Math.max(nameText.paintedHeight, valueText.paintedHeight)
    property int valueCapitalization: Font.MixedCase
    property int spacing: DefFontSizeNano
    property int wrapMode: Text.NoWrap
    property int padding: DefFontSizeNano
    property color sepColor: "#464646"
    property alias row: row
    property bool hovered: false

    signal click()

    width: row.width
    height: Math.max(row.height, DefFontSizeNormal_x2)
    opacity: active ? 1.0 : 0.6

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: valueItem.spacing
        Image {
            visible: valueItem.icon !== ""
            source: valueItem.icon
            width: DefFontSizeNormal_x2
            height: width
            sourceSize.width: 2 * width
            sourceSize.height: 2 * height
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: nameText
            objectName: "valueName"
            visible: valueItem.vname !== ""
            anchors.verticalCenter: parent.verticalCenter
            // The separator only before a value: a bare name ends without it.
            text: valueItem.vname + (valueText.visible ? valueItem.separator : "")
            font.pixelSize: valueItem.fontSize
            font.bold: valueItem.valueNameBold
            color: valueItem.hovered ? valueItem.hoverColor : valueItem.valueNameColor
        }
        Text {
            id: valueText
            visible: valueItem.showValue && valueItem.value !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: valueItem.value
            wrapMode: valueItem.wrapMode
            font.pixelSize: valueItem.valueFontSize
            font.bold: valueItem.valueBold
            font.capitalization: valueItem.valueCapitalization
            color: valueItem.hovered ? valueItem.hoverColor : valueItem.valueTextColor
        }
        Item {
            visible: valueItem.separatorOn
            width: valueItem.padding + 1
            height: valueItem.height
            Rectangle {
                x: valueItem.padding
                width: 1
                height: parent.height
                color: valueItem.sepColor
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: {
            valueItem.hovered = true
            if (WebcamGlobal.showToolTips) {
                WebcamGlobal.currWinId = winId
                WebcamGlobal.hoveredItem = valueItem
            }
        }
        onExited: {
            valueItem.hovered = false
            if (WebcamGlobal.hoveredItem === valueItem)
                WebcamGlobal.hoveredItem = null
        }
        onClicked: valueItem.click()
    }
}
