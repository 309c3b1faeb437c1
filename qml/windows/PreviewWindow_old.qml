import QtQuick
import Nl 1.0

// The current captured and reference frames at full size, one over the
// other; the chosen tab's picture is on top and each tab sets its opacity.
AppWindow {
    id: preview

    readonly property bool capturedOnTop: layerTabs.currentTabName !== "reference"
    readonly property bool scaled: WebcamGlobal.previewImageScaled
    readonly property real referenceScale: WebcamGlobal.referenceImageScale / 100
    // During playback the frames change too fast to load; the pictures come
    // back when it stops.
    readonly property bool shown: !FramesModel.playing
    property string capturedSource: ""
    property string referenceSource: ""

    // A frame without that picture shows the blank one.
    function pictureOf(role, name, present) {
        return present && name !== "" ? MainWindow.buildImagePath(role, name) : "images/blanque.png"
    }

    // A picture that stays the same is not loaded again: the frames model
    // tells of the current pictures more often than they change.
    function reload() {
        if (!shown) {
            capturedSource = ""
            referenceSource = ""
            return
        }
        capturedSource = pictureOf(Nl.CapFull, FramesModel.currentCaptured, FramesModel.hasCaptured)
        referenceSource = pictureOf(Nl.RefFull, FramesModel.currentReference, FramesModel.hasReference)
    }

    function centre() {
        view.contentX = Math.max(0, (view.contentWidth - view.width) / 2)
        view.contentY = Math.max(0, (view.contentHeight - view.height) / 2)
    }

    onShownChanged: reload()
    Component.onCompleted: reload()

    Connections {
        target: FramesModel
        function onCurrentCapturedChanged() { preview.reload() }
        function onCurrentReferenceChanged() { preview.reload() }
    }

    Flickable {
        id: view
        objectName: "previewView"
        anchors.left: parent.left
        anchors.right: sidePanel.left
        anchors.top: parent.top
        anchors.bottom: controls.top
        clip: true
        interactive: !preview.scaled
        contentWidth: preview.scaled ? width : Math.max(width, captured.implicitWidth,
                                                          reference.implicitWidth * preview.referenceScale)
        contentHeight: preview.scaled ? height : Math.max(height, captured.implicitHeight,
                                                            reference.implicitHeight * preview.referenceScale)
        onContentWidthChanged: preview.centre()
        onContentHeightChanged: preview.centre()

        Image {
            id: captured
            objectName: "capturedPicture"
            anchors.fill: parent
            z: preview.capturedOnTop ? 2 : 1
            visible: preview.shown
            source: preview.capturedSource
            opacity: capturedOpacity.value / 100
            asynchronous: true
            cache: false
            fillMode: preview.scaled ? Image.PreserveAspectFit : Image.Pad
            smooth: true
        }

        Image {
            id: reference
            objectName: "referencePicture"
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            z: preview.capturedOnTop ? 1 : 2
            scale: preview.referenceScale
            visible: preview.shown
            source: preview.referenceSource
            opacity: referenceOpacity.value / 100
            asynchronous: true
            cache: false
            fillMode: preview.scaled ? Image.PreserveAspectFit : Image.Pad
            smooth: true
        }

        // The framing aids over the captured picture, at its shown scale.
        AlignGrid {
            objectName: "previewAlignGrid"
            z: 3
            anchors.centerIn: parent
            width: captured.paintedWidth
            height: captured.paintedHeight
            visible: preview.shown && captured.status === Image.Ready
            writesFramePlace: false
            scaleFactor: captured.implicitWidth > 0 ? captured.paintedWidth / captured.implicitWidth : 1
        }
    }

    // The current captured frame in small, with the part the view shows.
    Rectangle {
        id: navigator
        objectName: "previewNavigator"
        readonly property real side: DefFontSizeNormal_x8
        anchors.right: view.right
        anchors.top: view.top
        anchors.margins: DefFontSizeNormal
        width: thumb.paintedWidth + 2
        height: thumb.paintedHeight + 2
        visible: preview.shown && thumb.status === Image.Ready
        color: "#99000000"
        border.color: "#444444"

        Image {
            id: thumb
            x: 1
            y: 1
            width: navigator.side
            height: navigator.side
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: FramesModel.hasCaptured && FramesModel.currentCapturedThumb !== ""
                    ? MainWindow.buildImagePath(Nl.CapTumb, FramesModel.currentCapturedThumb) : ""
        }
        Rectangle {
            objectName: "previewNavigatorArea"
            x: 1 + view.visibleArea.xPosition * thumb.paintedWidth
            y: 1 + view.visibleArea.yPosition * thumb.paintedHeight
            width: view.visibleArea.widthRatio * thumb.paintedWidth
            height: view.visibleArea.heightRatio * thumb.paintedHeight
            color: "transparent"
            border.color: activeColor
        }
    }

    // The frame properties, in a panel that folds to its button.
    Rectangle {
        id: sidePanel
        objectName: "previewSidePanel"
        property bool expanded: false
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: controls.top
        width: expanded ? ControlsPanesBoxW : expandButton.width + 2 * DefFontSizeNano
        color: GlobalDarkerColor

        Behavior on width { NumberAnimation { duration: 200 } }

        ExpandBtn {
            id: expandButton
            objectName: "previewExpandButton"
            x: DefFontSizeNano
            anchors.verticalCenter: parent.verticalCenter
            expanded: sidePanel.expanded
            onButtonClick: sidePanel.expanded = !sidePanel.expanded
        }

        Loader {
            anchors.left: expandButton.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: DefFontSizeNormal
            active: sidePanel.expanded
            sourceComponent: FramePropertiesPanel {
                objectName: "previewFrameProperties"
                capW: captured.implicitWidth
                capH: captured.implicitHeight
                refW: reference.implicitWidth
                refH: reference.implicitHeight
                onPreviewCaptured: layerTabs.currentTabName = "captured"
                onPreviewReference: layerTabs.currentTabName = "reference"
            }
        }
    }

    Rectangle {
        id: controls
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(layerTabs.height, tools.height + overlays.height + DefFontSizeNano) + 2 * DefFontSizeMicro
        color: GlobalDarkerColor

        TabBox {
            id: layerTabs
            objectName: "layerTabs"
            anchors.left: parent.left
            anchors.leftMargin: DefFontSizeMicro
            anchors.top: parent.top
            anchors.topMargin: DefFontSizeMicro
            width: DefFontSizeNormal_x22
            height: tabHeight + DefFontSizeNormal_x4

            Tab {
                name: "captured"
                label: qsTr("Captured")
                SliderNew {
                    id: capturedOpacity
                    objectName: "capturedOpacity"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: DefFontSizeMicro
                    title: qsTr("Opacity")
                    minimum: 0
                    maximum: 100
                    value: 100
                    defaultValue: 100
                    showCheckBox: false
                    handlerColor: "#e24040"
                }
            }
            Tab {
                name: "reference"
                label: qsTr("Reference")
                SliderNew {
                    id: referenceOpacity
                    objectName: "referenceOpacity"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: DefFontSizeMicro
                    title: qsTr("Opacity")
                    minimum: 0
                    maximum: 100
                    value: 50
                    defaultValue: 50
                    showCheckBox: false
                    handlerColor: "#93e308"
                }
            }
        }

        Flow {
            id: tools
            anchors.left: layerTabs.right
            anchors.leftMargin: DefFontSizeNormal
            anchors.right: parent.right
            anchors.rightMargin: DefFontSizeMicro
            anchors.top: parent.top
            anchors.topMargin: DefFontSizeMicro
            spacing: DefFontSizeNormal

            CheckBox {
                objectName: "scaleCheck"
                label: qsTr("Scale")
                checked: WebcamGlobal.previewImageScaled
                onCheckBoxClick: {
                    WebcamGlobal.previewImageScaled = checked
                    checked = Qt.binding(() => WebcamGlobal.previewImageScaled)
                }
            }
            SimpleButton {
                text: qsTr("Center image")
                rezin: true
                active: !preview.scaled
                onButtonClick: preview.centre()
            }
            OpenWithExternalEditor {
                openThis: FramesModel.hasCaptured
                          ? MainWindow.buildImagePath(Nl.CapFull, FramesModel.currentCaptured, true) : ""
            }
            OpenWithExternalEditor {
                openThis: FramesModel.hasReference
                          ? MainWindow.buildImagePath(Nl.RefFull, FramesModel.currentReference, true) : ""
                toolTip: qsTr("Open reference image with %1").arg(MainWindow.externalEditorName)
            }
        }

        // The switches of the overlays drawn over the pictures.
        ScreenControls {
            id: overlays
            objectName: "previewScreenControls"
            anchors.left: tools.left
            anchors.right: tools.right
            anchors.top: tools.bottom
            anchors.topMargin: DefFontSizeNano
            height: DefFontSizeNormal_x3
            fullControlsSet: false
        }
    }
}
