import QtQuick
import Nl 1.0

// The frame of a device's controls: the connection at the top, the camera's
// controls and the layer settings by tabs, and the live histogram with its
// switch.
Item {
    id: frame

    // Whether the scene shows the pane at its full width, the height of the
    // scene's window and the object that drives the capture device: the scene
    // binds all three.
    property bool expanded: true
    property real windowHeight: 0
    property var device: null
    // The camera tab's scrolling content.
    default property alias content: column.data
    // Below the scrolling controls, always in view; it scrolls on its own
    // when the pane is too short for it.
    property alias footer: footerContent.data
    readonly property alias tabs: paneTabs
    readonly property alias scroller: scroller
    readonly property alias layersSettings: layersSettings
    readonly property alias connectBox: connectBox
    readonly property alias histogramButton: histogramButton
    readonly property alias histogramBox: histogramBox

    clip: true

    // The room the controls and the histogram share, when the rule last looked.
    property real sharedRoom: -1

    // A short window takes the histogram's room for the controls; growing it
    // again leaves the histogram off. The histogram taking its room from the
    // controls leaves the room they share as it was: switched on in a short
    // window, it stays on.
    function makeRoom() {
        const room = scroller.height + histogramArea.height
        if (Math.abs(room - sharedRoom) < 0.5)
            return
        sharedRoom = room
        if (expanded && scroller.height <= DefFontSizeNormal_x3 && WebcamGlobal.histogramOn)
            WebcamGlobal.histogramOn = false
    }

    // A change of the window's height, not its first value, shares the room anew.
    Connections {
        target: frame
        function onWindowHeightChanged() { frame.makeRoom() }
    }

    WebCameraConnectBox {
        id: connectBox
        objectName: "compactConnectBox"
        compact: true
        device: frame.device
        anchors.top: parent.top
        anchors.topMargin: DefFontSizeNormal
        x: DefFontSizeNormal
        width: parent.width - 2 * DefFontSizeNormal
        visible: frame.expanded
    }

    TabBox {
        id: paneTabs
        objectName: "captureControlsTabs"
        anchors.top: connectBox.bottom
        anchors.topMargin: DefFontSizeNano
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: histogramArea.top
        anchors.bottomMargin: DefFontSizeNano
        visible: frame.expanded

        Tab {
            name: "camera"
            label: qsTr("Camera")

            Item {
                anchors.fill: parent
                anchors.margins: DefFontSizeNormal

                // The controls scroll; what the footer holds stays in view.
                Flickable {
                    id: scroller
                    objectName: "cameraControlsScroller"
                    anchors.top: parent.top
                    anchors.bottom: footerArea.top
                    anchors.bottomMargin: footerArea.height > 0 ? DefFontSizeNano : 0
                    width: parent.width
                    contentWidth: width
                    contentHeight: column.height
                    interactive: contentHeight > height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    onHeightChanged: frame.makeRoom()

                    Column {
                        id: column
                        width: scroller.width - (scrollBar.visible ? scrollBar.width + DefFontSizeNano : 0)
                        spacing: DefFontSizeNormal
                    }
                }

                ScrollBarG {
                    id: scrollBar
                    target: scroller
                }

                // The footer keeps the room of a row of controls above it; a
                // pane shorter than that scrolls the footer instead of
                // drawing it over the connection and the tabs.
                Flickable {
                    id: footerArea
                    objectName: "captureFooterScroller"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Math.max(0, Math.min(footerContent.height, parent.height - DefFontSizeNormal_x3))
                    contentWidth: width
                    contentHeight: footerContent.height
                    interactive: contentHeight > height + 0.5
                    boundsBehavior: Flickable.StopAtBounds
                    // Only a scrolling footer clips: the panels its buttons
                    // open reach out of it.
                    clip: interactive

                    Item {
                        id: footerContent
                        // The bar lies over the right edge: a width that made
                        // room for it would change the height it depends on.
                        width: footerArea.width
                        height: childrenRect.height
                    }
                }

                ScrollBarG {
                    id: footerScrollBar
                    target: footerArea
                }
            }
        }

        Tab {
            name: "layers"
            label: qsTr("Layers")
            toolTip: qsTr("Layers settings")

            LayersSettings {
                id: layersSettings
                anchors.fill: parent
                anchors.margins: DefFontSizeNormal
                myTab: Nl.CaptureTab
            }
        }
    }

    // The live picture's histogram; it closes over its own animation.
    Item {
        id: histogramArea
        anchors.bottom: histogramButton.top
        anchors.bottomMargin: DefFontSizeNano
        x: DefFontSizeNormal
        width: parent.width - 2 * DefFontSizeNormal
        height: histogramBox.visible ? histogramBox.height : 0
        visible: frame.expanded

        HistogramBox {
            id: histogramBox
            objectName: "liveHistogramBox"
            width: parent.width
            target: frame.device
            active: WebcamGlobal.histogramOn
            connected: WebcamGlobal.connected
            visible: WebcamGlobal.histogramOn || histoHeight > 0
        }
    }

    SimpleButton {
        id: histogramButton
        objectName: "histogramButton"
        anchors.left: parent.left
        anchors.leftMargin: DefFontSizeNormal
        // The expand button sits in the bottom corner of a sliding panel.
        anchors.bottom: parent.bottom
        anchors.bottomMargin: WebcamGlobal.rightPanelPinned ? DefFontSizeNano : DefFontSizeNormal_x3
        height: DefFontSizeNormal_x2
        width: textWidth + iconSize + 2 * paddings
        visible: frame.expanded
        icon: "svgicons/scopes.svg"
        iconSize: DefFontSizeNormal
        text: qsTr("Histogram")
        isToggled: WebcamGlobal.histogramOn
        textColor: WebcamGlobal.histogramOn ? activeColor : "#cdcdcd"
        onButtonClick: WebcamGlobal.histogramOn = !WebcamGlobal.histogramOn
    }
}
