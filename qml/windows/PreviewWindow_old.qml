import QtQuick
import Nl 1.0

// The current captured and reference frames at full size, one over the
// other; the chosen tab's picture is on top and each tab sets its opacity.
AppWindow {
    id: preview

    readonly property bool capturedOnTop: tabs.state !== "reference"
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
        if (!shown)
            return
        capturedSource = pictureOf(Nl.CapFull, FramesModel.currentCaptured, FramesModel.hasCaptured)
        referenceSource = pictureOf(Nl.RefFull, FramesModel.currentReference, FramesModel.hasReference)
    }

    function centre() {
        capturedBox.centralize()
    }

    // Back from playback, both pictures are read again: a frame may have
    // been taken anew meanwhile.
    onShownChanged: {
        if (!shown)
            return
        reload()
        capturedBox.loadImage()
        referenceBox.loadImage()
    }
    Component.onCompleted: reload()

    Connections {
        target: FramesModel
        function onCurrentCapturedChanged() { preview.reload() }
        function onCurrentReferenceChanged() { preview.reload() }
    }

    Flickable {
        id: flick
        objectName: "previewView"
        anchors.left: parent.left
        anchors.right: sidePanel.left
        anchors.top: parent.top
        anchors.bottom: controls.top
        clip: true
        interactive: !preview.scaled
        contentWidth: Math.max(width, capturedBox.width, referenceBox.width)
        contentHeight: Math.max(height, capturedBox.height, referenceBox.height)
        onContentWidthChanged: preview.centre()
        onContentHeightChanged: preview.centre()

        ImageScaleBox {
            id: capturedBox
            objectName: "capturedPicture"
            z: preview.capturedOnTop ? 2 : 1
            visible: preview.shown
            imageSource: preview.capturedSource
            imageScale: preview.scaled ? picScale : 1
            opacity: capturedTab.value / 100
            styleColor: "#e24040"
        }

        ImageScaleBox {
            id: referenceBox
            objectName: "referencePicture"
            z: preview.capturedOnTop ? 1 : 2
            visible: preview.shown
            imageSource: preview.referenceSource
            imageScale: (preview.scaled ? picScale : 1) * preview.referenceScale
            opacity: referenceTab.value / 100
            styleColor: "#93e308"
        }

        // The framing aids over the captured picture, at its shown scale.
        AlignGrid {
            objectName: "previewAlignGrid"
            z: 3
            anchors.centerIn: parent
            width: capturedBox.imageRealWidth * capturedBox.imageScale
            height: capturedBox.imageRealHeight * capturedBox.imageScale
            visible: preview.shown && capturedBox.hasSource && !capturedBox.imageLoading
                     && capturedBox.imageRealWidth > 0
            writesFramePlace: false
            scaleFactor: capturedBox.imageScale
        }
    }

    // The current captured frame in small, with the part the view shows.
    Rectangle {
        id: navigator
        objectName: "previewNavigator"
        readonly property real side: DefFontSizeNormal_x8
        anchors.right: flick.right
        anchors.top: flick.top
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
            x: 1 + flick.visibleArea.xPosition * thumb.paintedWidth
            y: 1 + flick.visibleArea.yPosition * thumb.paintedHeight
            width: flick.visibleArea.widthRatio * thumb.paintedWidth
            height: flick.visibleArea.heightRatio * thumb.paintedHeight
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
                capW: capturedBox.imageRealWidth
                capH: capturedBox.imageRealHeight
                refW: referenceBox.imageRealWidth
                refH: referenceBox.imageRealHeight
                onPreviewCaptured: tabs.state = "captured"
                onPreviewReference: tabs.state = "reference"
            }
        }
    }

    Rectangle {
        id: controls
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // On a narrow window the tools go under the tabs instead of beside them.
        readonly property bool stacked: width - tabs.width - DefFontSizeNormal - 2 * DefFontSizeMicro < tools.widest
        height: (stacked ? tabs.height + DefFontSizeNano + tools.height + overlays.height + DefFontSizeNano
                         : Math.max(tabs.height, tools.height + overlays.height + DefFontSizeNano))
                + 2 * DefFontSizeMicro
        color: GlobalDarkerColor

        // The two pictures' tabs: the chosen one is on top, each slider sets
        // its picture's opacity.
        Item {
            id: tabs
            objectName: "tabs"
            anchors.left: parent.left
            anchors.leftMargin: DefFontSizeMicro
            anchors.top: parent.top
            anchors.topMargin: DefFontSizeMicro
            width: tabRow.width
            height: tabRow.height
            state: "captured"
            states: [State { name: "captured" }, State { name: "reference" }]

            Row {
                id: tabRow
                TabSliderButton {
                    id: capturedTab
                    objectName: "capturedTab"
                    targetState: "captured"
                    targ: capturedBox
                    isToggled: tabs.state === targetState
                    label: qsTr("Captured") + imgSizeValue
                    handlerColor: "#e24040"
                }
                TabSliderButton {
                    id: referenceTab
                    objectName: "referenceTab"
                    targetState: "reference"
                    targ: referenceBox
                    isToggled: tabs.state === targetState
                    label: qsTr("Reference") + imgSizeValue
                    handlerColor: "#93e308"
                }
            }
        }

        Flow {
            id: tools
            readonly property real widest: {
                let most = 0
                for (let i = 0; i < children.length; ++i)
                    most = Math.max(most, children[i].width)
                return most
            }
            x: controls.stacked ? DefFontSizeMicro : tabs.x + tabs.width + DefFontSizeNormal
            y: controls.stacked ? tabs.y + tabs.height + DefFontSizeNano : DefFontSizeMicro
            width: controls.width - x - DefFontSizeMicro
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
