import QtQuick
import Nl 1.0

// The base of the kit's buttons, titles, fields and check boxes: the hover and
// tool-tip protocol and the common state.
Rectangle {
    id: control

    property bool active: true
    property bool isCurrent: ListView.isCurrentItem
    property bool completed: false
    property int cursorShape: Qt.PointingHandCursor
    property string icon: ""
    property bool showIcon: true
    property bool showText: true
    property bool toolTipsOn: true
    property string toolTip: ""
    property int prefereTooltipSide: Nl.OnTop
    property int tooltipWordWrap: Text.WordWrap
    property int toolTipStartDelay: 1000
    property int toggleType: Nl.NoToggle
    property bool isToggled: false

    width: 80
    height: DefFontSizeNormal_x2Half
    radius: globalCorner
    color: "transparent"

    function hoverIn() {
        if (WebcamGlobal.showToolTips && toolTipsOn) {
            // The window first: each window's tool tip tests it when the item changes.
            WebcamGlobal.currWinId = winId
            WebcamGlobal.hoveredItem = control
        }
    }

    function hoverOut() {
        if (WebcamGlobal.hoveredItem === control)
            WebcamGlobal.hoveredItem = null
    }

    // The scene's key handler holds the focus whenever no text input edits.
    function giveFocusBack() {
        if (typeof keyHandler !== "undefined" && keyHandler)
            keyHandler.forceActiveFocus()
    }

    onActiveChanged: {
        if (!active)
            hoverOut()
    }
}
