import QtQuick

// The base of list rows.
Rectangle {
    id: listItem

    property int index: 0
    property bool isCurrent: false
    property alias active: mouse.enabled
    property bool currentIsInactive: true
    property bool mouseEnabled: !(isCurrent && currentIsInactive)
    property bool isSpecial: false
    property bool disabled: false
    property bool highlightable: true
    property bool hovered: false
    property string iconSource: ""
    property alias listItemIcon: iconItem
    property bool cacheIcon: true

    signal itemClick()

    width: ListView.view ? ListView.view.width : DefFontSizeNormal_x15
    height: DefFontSizeNormal_x4
    color: {
        if (isCurrent)
            return GlobalDarkestColor
        const base = Qt.darker(GlobalDarkerColor, index % 2 === 0 ? 1.03 : 1.0)
        return hovered && highlightable ? Qt.darker(base, 1.25) : base
    }

    onIsCurrentChanged: {
        if (!isCurrent)
            hovered = false
    }

    Image {
        id: iconItem
        visible: listItem.iconSource !== ""
        source: listItem.iconSource
        width: DefFontSizeNormal_x3
        height: width
        fillMode: Image.PreserveAspectCrop
        cache: listItem.cacheIcon
        sourceSize.width: 2 * width
        sourceSize.height: 2 * height
        clip: true
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: listItem.mouseEnabled
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onEntered: listItem.hovered = true
        onExited: listItem.hovered = false
        onClicked: listItem.itemClick()
    }
}
