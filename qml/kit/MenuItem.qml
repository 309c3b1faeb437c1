import QtQuick
import Nl 1.0

// One entry of a menu or drop-down list: a tab-style button with square
// corners and optional labels at the left ("comment") and right ("key").
Button {
    id: item

    property string comment: ""
    property string key: ""
    property int iconSize: DefFontSizeNormal_x2
    property color hoverFonColor: "#303030"
    property color normalFonColor: "transparent"
    property color toggledFonColor: "#CC363636"
    property color textColor: "#cdcdcd"
    property color hoverTextColor: LinkColor
    readonly property color shownTextColor: isHover ? hoverTextColor : textColor
    readonly property color faceColor: isHover ? hoverFonColor : isToggled ? toggledFonColor : normalFonColor

    toggleType: Nl.ToggleAsTab
    isToggled: isCurrent
    flat: true
    radius: 0
    rezin: false
    alignLeft: true
    paddings: DefFontSizeNormal
    cursorShape: Qt.PointingHandCursor
    fontColor: shownTextColor
    iconImage.width: iconImage.visible ? iconSize : 0
    gradient: Gradient {
        GradientStop { position: 0.0; color: item.faceColor }
        GradientStop { position: 1.0; color: item.faceColor }
    }

    Text {
        id: commentLabel
        visible: item.comment !== ""
        anchors.left: parent.left
        anchors.leftMargin: DefFontSizeNano
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, item.width / 3)
        elide: Text.ElideRight
        text: item.comment
        font.pixelSize: DefFontSizeSmaler
        color: item.shownTextColor
    }

    Text {
        id: keyLabel
        visible: item.key !== ""
        anchors.right: parent.right
        anchors.rightMargin: DefFontSizeNano
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, item.width / 3)
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        text: item.key
        font.pixelSize: DefFontSizeSmaler
        color: item.shownTextColor
    }
}
