import QtQuick
import Nl 1.0

// A window of one colour to light a drawing from behind, or the current
// reference picture to trace.
AppWindow {
    id: lightbox

    readonly property bool pictureMode: MainWindow.lightboxMode === Nl.LightboxModePicture
    // Through the main window, which serves only pictures inside the project's folders.
    readonly property string pictureSource: FramesModel.hasReference && FramesModel.currentReference !== ""
                                            ? MainWindow.buildImagePath(Nl.RefFull, FramesModel.currentReference) : ""
    // During playback the current reference changes with every frame; the
    // picture follows again once playback stops.
    property string shownSource: ""

    fullscreenButtonTint: pictureMode ? GlobalDarkerColor : MainWindow.lightboxColor

    function reload() {
        shownSource = ""
        if (pictureMode && !FramesModel.playing)
            shownSource = pictureSource
    }

    function centre() {
        view.contentX = Math.max(0, (view.contentWidth - view.width) / 2)
        view.contentY = Math.max(0, (view.contentHeight - view.height) / 2)
    }

    onPictureSourceChanged: {
        if (!FramesModel.playing)
            reload()
    }
    onPictureModeChanged: reload()
    onWidthChanged: centre()
    onHeightChanged: centre()
    Component.onCompleted: reload()

    Connections {
        target: FramesModel
        function onPlayingChanged() {
            if (!FramesModel.playing)
                lightbox.reload()
        }
    }

    Rectangle {
        id: colourFill
        objectName: "lightboxColour"
        anchors.fill: parent
        visible: !lightbox.pictureMode
        color: MainWindow.lightboxColor
    }

    Flickable {
        id: view
        anchors.fill: parent
        visible: lightbox.pictureMode
        clip: true
        interactive: !WebcamGlobal.previewImageScaled
        contentWidth: WebcamGlobal.previewImageScaled ? width : Math.max(width, picture.implicitWidth)
        contentHeight: WebcamGlobal.previewImageScaled ? height : Math.max(height, picture.implicitHeight)
        onContentWidthChanged: lightbox.centre()
        onContentHeightChanged: lightbox.centre()

        Image {
            id: picture
            objectName: "lightboxPicture"
            anchors.fill: parent
            source: lightbox.shownSource
            asynchronous: true
            cache: false
            fillMode: WebcamGlobal.previewImageScaled ? Image.PreserveAspectFit : Image.Pad
            smooth: true
        }

        AlignGrid {
            objectName: "lightboxAlignGrid"
            anchors.centerIn: picture
            width: picture.paintedWidth
            height: picture.paintedHeight
            visible: picture.status === Image.Ready
            scaleFactor: picture.sourceSize.width > 0 ? picture.paintedWidth / picture.sourceSize.width : 1
        }
    }
}
