import QtQuick
import Nl 1.0

// The current frame's pictures beside the information about their files.
// The information is gathered again whenever a picture has loaded, so that it
// carries the picture's real size.
DialogDarkBox {
    id: dialog

    readonly property alias panel: panel
    readonly property alias capturedPicture: capturedPicture
    readonly property alias referencePicture: referencePicture

    // A picture that is not on disk comes back as the empty-frame picture:
    // the preview then stays empty.
    function pictureOf(role, name, present) {
        const path = present && name !== "" ? MainWindow.buildImagePath(role, name) : ""
        return path !== emptyFrameImage ? path : ""
    }

    function pictureLoaded() {
        panel.capW = capturedPicture.status === Image.Ready ? capturedPicture.implicitWidth : 0
        panel.capH = capturedPicture.status === Image.Ready ? capturedPicture.implicitHeight : 0
        panel.refW = referencePicture.status === Image.Ready ? referencePicture.implicitWidth : 0
        panel.refH = referencePicture.status === Image.Ready ? referencePicture.implicitHeight : 0
        panel.getData()
    }

    objectName: "framePropertiesDialog"
    width: appWindow.width - DefFontSizeNormal_x4
    height: appWindow.height - DefFontSizeNormal_x4
    state: "capturePreviewIsOn"

    states: [
        State {
            name: "capturePreviewIsOn"
            PropertyChanges { target: capturedPicture; visible: true }
            PropertyChanges { target: referencePicture; visible: false }
        },
        State {
            name: "referencePreviewIsOn"
            PropertyChanges { target: capturedPicture; visible: false }
            PropertyChanges { target: referencePicture; visible: true }
        }
    ]

    Component.onCompleted: panel.getData()

    Rectangle {
        id: previewArea
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: panel.left
        anchors.margins: DefFontSizeNormal
        color: "#101010"
        radius: globalCorner
        clip: true

        Image {
            id: capturedPicture
            anchors.fill: parent
            anchors.margins: DefFontSizeNano
            asynchronous: true
            cache: false
            fillMode: Image.PreserveAspectFit
            mirror: FramesModel.currentMirrored
            source: dialog.pictureOf(Nl.CapFull, FramesModel.currentCaptured, FramesModel.hasCaptured)
            onStatusChanged: {
                if (status === Image.Ready)
                    dialog.pictureLoaded()
            }
        }
        Image {
            id: referencePicture
            anchors.fill: parent
            anchors.margins: DefFontSizeNano
            asynchronous: true
            cache: false
            fillMode: Image.PreserveAspectFit
            mirror: FramesModel.currentMirrored
            source: dialog.pictureOf(Nl.RefFull, FramesModel.currentReference, FramesModel.hasReference)
            onStatusChanged: {
                if (status === Image.Ready)
                    dialog.pictureLoaded()
            }
        }
    }

    FramePropertiesPanel {
        id: panel
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: DefFontSizeNormal
        anchors.topMargin: DefFontSizeNormal_x4
        width: Math.min(DefFontSizeNormal * 36, dialog.width / 2)
        onPreviewCaptured: dialog.state = "capturePreviewIsOn"
        onPreviewReference: dialog.state = "referencePreviewIsOn"
    }
}
