import QtQuick
import Nl 1.0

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

    // Black and white, flip-flop, onion skin and blend off at once.
    function allOff() {
        WebcamGlobal.grayscale = false
        WebcamGlobal.flipFlop = Nl.NoFlipFlop
        WebcamGlobal.stackMode = Nl.NoStack
        WebcamGlobal.blend = Nl.NoBlend
    }

    component SideButton: SimpleButton {
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        width: village.sideWidth - 2 * DefFontSizeNano
        height: width
        paddings: 0
        iconSize: DefFontSizeNormal_Pltr
        prefereTooltipSide: Nl.OnRight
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

        // Every button acts on this window's own shared state.
        Column {
            y: DefFontSizeNano
            width: parent.width
            spacing: DefFontSizeNano

            SideButton {
                objectName: "villageRotateButton"
                icon: "svgicons/rotate180.svg"
                toolTip: qsTr("Rotate 180") + "°"
                isToggled: WebcamGlobal.rotate
                onButtonClick: WebcamGlobal.rotate = !WebcamGlobal.rotate
            }
            SideButton {
                objectName: "villageFitButton"
                icon: "svgicons/fit.svg"
                toolTip: qsTr("Fit")
                isToggled: WebcamGlobal.resize
                onButtonClick: {
                    WebcamGlobal.resize = !WebcamGlobal.resize
                    village.rescale()
                }
            }
            SideButton {
                objectName: "villageGreyButton"
                icon: "svgicons/black_white.svg"
                toolTip: qsTr("Black and white")
                isToggled: WebcamGlobal.grayscale
                onButtonClick: WebcamGlobal.grayscale = !WebcamGlobal.grayscale
            }
            ButtonDropPanel {
                objectName: "villageFlipFlopPanel"
                anchors.horizontalCenter: parent.horizontalCenter
                width: village.sideWidth - 2 * DefFontSizeNano
                height: width
                paddings: 0
                icon: "svgicons/flipflop.svg"
                iconSize: DefFontSizeNormal_Pltr
                toolTip: qsTr("Flip-flop")
                isToggled: WebcamGlobal.flipFlop !== Nl.NoFlipFlop

                FlipFlop {}
            }
            ButtonDropPanel {
                objectName: "villageBlendPanel"
                anchors.horizontalCenter: parent.horizontalCenter
                width: village.sideWidth - 2 * DefFontSizeNano
                height: width
                paddings: 0
                icon: "svgicons/blends.svg"
                iconSize: DefFontSizeNormal_Pltr
                toolTip: qsTr("Blend")
                isToggled: WebcamGlobal.blend !== Nl.NoBlend

                BlendModesBox {}
            }
            SideButton {
                objectName: "villageAllOffButton"
                icon: "svgicons/features_off.svg"
                toolTip: qsTr("Black and white, flip-flop, onion skin and blend off")
                onButtonClick: village.allOff()
            }
        }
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

        ZoomSidePanel {
            objectName: "villageZoomPanel"
            anchors.horizontalCenter: parent.horizontalCenter
            y: DefFontSizeNano
            propName: "camScaleFactor"
            active: WebcamGlobal.connected
        }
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

        MainViewTabs {
            objectName: "villageTabs"
            x: village.sideWidth
            tabsWidth: Math.max(DefFontSizeNormal_x8, (tabsBar.width - 2 * village.sideWidth) / 3 - DefFontSizeNano)
            tabsHeight: village.tabsHeight
        }
    }
}
