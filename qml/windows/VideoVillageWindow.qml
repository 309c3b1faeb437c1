import QtQuick

// A second live view for another monitor, with its own shared state object:
// what its buttons change stays in this window.
AppWindow {
    id: village

    // In full screen the panels slide out while the pointer rests.
    readonly property bool panelsShown: !SubWindow.isFullscreen || SubWindow.controlsVisible
    readonly property int sideWidth: DefFontSizeNormal_x5
    readonly property int tabsHeight: DefFontSizeNormal_x3

    function rescale() {
        if (village.loaded && pictureArea.width > 0 && pictureArea.height > 0) {
            WebcamGlobal.calculateDisplayAndCoordSystemScale(pictureArea.width, pictureArea.height)
            WebcamGlobal.resize = true
        }
    }

    onLoadedChanged: rescale()
    onWidthChanged: rescale()
    onHeightChanged: rescale()

    Item {
        id: pictureArea
        objectName: "pictureArea"
        anchors.fill: parent
        anchors.leftMargin: village.panelsShown ? village.sideWidth : 0
        anchors.rightMargin: village.panelsShown ? village.sideWidth : 0
        anchors.bottomMargin: village.panelsShown ? village.tabsHeight : 0
        clip: true

        BufferPlayerBox {
            anchors.centerIn: parent
        }
    }

    Rectangle {
        id: leftColumn
        objectName: "leftColumn"
        y: 0
        x: village.panelsShown ? 0 : -width
        width: village.sideWidth
        height: parent.height - (village.panelsShown ? village.tabsHeight : 0)
        color: GlobalDarkColor
        Behavior on x { NumberAnimation { duration: 200 } }
    }

    Rectangle {
        id: zoomPanel
        objectName: "zoomPanel"
        y: 0
        x: village.panelsShown ? parent.width - width : parent.width
        width: village.sideWidth
        height: leftColumn.height
        color: GlobalDarkColor
        Behavior on x { NumberAnimation { duration: 200 } }
    }

    Rectangle {
        id: tabsBar
        objectName: "tabsBar"
        x: 0
        y: village.panelsShown ? parent.height - height : parent.height
        width: parent.width
        height: village.tabsHeight
        color: GlobalDarkerColor
        Behavior on y { NumberAnimation { duration: 200 } }
    }
}
