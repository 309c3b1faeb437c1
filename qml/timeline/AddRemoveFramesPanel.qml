import QtQuick
import Nl 1.0

// The imports that add frames after the current frame or replace frames from
// it on (the frames model's addInsteadOfReplace says which): pictures, picture
// sequences and videos for the captured and the reference row, the frames of
// another project, and an empty frame.
Column {
    id: panel
    objectName: "addRemoveFramesPanel"

    // The imports are started by the main window and the root scene; a build
    // without one of them keeps its buttons off.
    readonly property bool canImportPictures: typeof MainWindow.importPictures === "function"
    readonly property bool canImportVideo: MainWindow.fileExists(":/VideoImportDialog.qml")
    readonly property real labelWidth: Math.max(capturedLabel.implicitWidth, referenceLabel.implicitWidth)

    function importPictures(target, asMask) {
        if (asMask)
            MainWindow.importPictures(target, true)
        else
            MainWindow.importPictures(target)
    }

    function importVideo(target) {
        WebcamGlobal.videoImportTarget = target
        appWindow.videoImportDialog()
    }

    // An empty strip has no frame to clear: there the frame is added.
    function addEmptyFrame() {
        if (FramesModel.addInsteadOfReplace || FramesModel.framesCount === 0) {
            FramesModel.appendFrame({}, false, Math.max(0, FramesModel.currentIndex))
            FramesModel.timelineChanged(Nl.ActInsert)
        } else {
            FramesModel.cleanupCurrentFrame()
        }
    }

    spacing: DefFontSizeNano * 2

    Row {
        spacing: DefFontSizeNano * 2
        Text {
            id: capturedLabel
            width: panel.labelWidth
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Captured:")
            color: controlsTextColor
            font.pixelSize: DefFontSizeNormal
        }
        SimpleButton {
            objectName: "capturedFramesButton"
            text: qsTr("Frames")
            toolTip: qsTr("Import one or more frames")
            active: panel.canImportPictures
            onButtonClick: panel.importPictures(Nl.CapturedImages, false)
        }
        SimpleButton {
            objectName: "capturedSequenceButton"
            text: qsTr("Sequence")
            toolTip: qsTr("Import frames using single file name as a mask")
            active: panel.canImportPictures
            onButtonClick: panel.importPictures(Nl.CapturedImages, true)
        }
        SimpleButton {
            objectName: "capturedVideoButton"
            text: qsTr("Video")
            toolTip: qsTr("Extract video frames")
            active: panel.canImportVideo
            onButtonClick: panel.importVideo(Nl.CapturedImages)
        }
    }

    Row {
        spacing: DefFontSizeNano * 2
        Text {
            id: referenceLabel
            width: panel.labelWidth
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Reference:")
            color: controlsTextColor
            font.pixelSize: DefFontSizeNormal
            opacity: FramesModel.doubleDecker ? 1 : 0.4
        }
        SimpleButton {
            objectName: "referenceFramesButton"
            text: qsTr("Frames")
            toolTip: qsTr("Import one or more frames")
            active: panel.canImportPictures && FramesModel.doubleDecker
            onButtonClick: panel.importPictures(Nl.ReferenceImages, false)
        }
        SimpleButton {
            objectName: "referenceSequenceButton"
            text: qsTr("Sequence")
            toolTip: qsTr("Import frames using single file name as a mask")
            active: panel.canImportPictures && FramesModel.doubleDecker
            onButtonClick: panel.importPictures(Nl.ReferenceImages, true)
        }
        SimpleButton {
            objectName: "referenceVideoButton"
            text: qsTr("Video")
            toolTip: qsTr("Extract video frames")
            active: panel.canImportVideo && FramesModel.doubleDecker
            onButtonClick: panel.importVideo(Nl.ReferenceImages)
        }
    }

    Row {
        spacing: DefFontSizeNano * 2
        SimpleButton {
            objectName: "importProjectButton"
            text: qsTr("Project")
            toolTip: qsTr("Import frames from another project")
            onButtonClick: MainWindow.importFrames()
        }
        SimpleButton {
            objectName: "emptyFrameButton"
            text: qsTr("Empty Frame")
            onButtonClick: panel.addEmptyFrame()
        }
    }
}
