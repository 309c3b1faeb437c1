import QtQuick

// A slider button that works as a tab: a click puts the enclosing item
// named "tabs" into this tab's state. The picture it stands for may add
// its size to the label.
SliderButton {
    id: tabSliderButton

    property string targetState: ""
    property var targ: QtObject {
        property bool hasSource: false
        property real picScale: 1
        property int imageRealWidth: 0
        property int imageRealHeight: 0
    }
    readonly property string imgSizeValue: targ && targ.imageRealWidth > 200
                                           ? " | " + targ.imageRealWidth + "x" + targ.imageRealHeight : ""
    // The item whose state the tabs switch; the nearest enclosing "tabs" unless set.
    property Item tabs: null

    function tabsItem() {
        if (tabs)
            return tabs
        for (let item = parent; item; item = item.parent) {
            if (item.objectName === "tabs")
                return item
        }
        return null
    }

    isToggled: false
    value: 100
    paddings: DefFontSizeNormal_x4
    z: isToggled ? 100 : 1

    onSliderButtonClick: {
        const target = tabsItem()
        if (target)
            target.state = targetState
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 2
        color: LinkColor3
        visible: !tabSliderButton.isToggled
    }
}
