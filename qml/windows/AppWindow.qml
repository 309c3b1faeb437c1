import QtQuick

// The frame of every secondary window's page: the window's background, its
// tool tips and key handler, and a full-screen toggle at the top right. The
// page's own items go on top of it.
Rectangle {
    id: appWindow

    property bool loaded: false
    property bool showWindowControls: true
    property int availWidth: width
    property int availHeight: height
    property alias fullscreenButtonTint: fullscreenButton.tint
    property alias fullscreenButtonWidth: fullscreenButton.width
    // Page items that see every key first; a key they leave unaccepted goes
    // on to the key handler.
    property var pageKeys: []

    width: SubWindow.windowSize.width
    height: SubWindow.windowSize.height
    color: globalFonColor

    function ok(value) {
        return value !== undefined
    }

    function checkVal(value, defaultValue) {
        if (value !== undefined)
            return value
        if (defaultValue !== undefined)
            return defaultValue
        return wrong
    }

    function find(array, item) {
        if (!array)
            return false
        for (let i = 0; i < array.length; ++i) {
            if (array[i] === item)
                return true
        }
        return false
    }

    function toggleFullscreen() {
        if (SubWindow.isFullscreen)
            SubWindow.normal()
        else
            SubWindow.fullscreen()
    }

    Component.onCompleted: loaded = true

    KeyShortcuts {
        id: keyHandler
        Keys.forwardTo: appWindow.pageKeys
    }

    SimpleButton {
        id: fullscreenButton
        objectName: "fullscreenButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: DefFontSizeMicro
        z: 900
        visible: appWindow.showWindowControls
        width: DefFontSizeNormal_x3
        height: DefFontSizeNormal_x3
        paddings: 0
        iconSize: DefFontSizeNormal_x2
        icon: SubWindow.isFullscreen ? "svgicons/normalscreen.svg" : "svgicons/fullscreen.svg"
        toolTip: qsTr("Fullscreen")
        prefereTooltipSide: -1
        onButtonClick: appWindow.toggleFullscreen()
    }

    ToolTip {
        objectName: "toolTip"
        root: appWindow
    }
}
