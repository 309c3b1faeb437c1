import QtQuick

// The first step of a video import: open a video and mark the range to take
// as frames, then ask for the extraction. Leaving it leaves the player paused.
DialogDarkBox {
    id: dialog
    objectName: "videoImportDialog"

    readonly property alias preview: preview

    width: Math.round(DefFontSizeNormal * 78)
    height: Math.round(DefFontSizeNormal * 50)

    Component.onCompleted: {
        if (WebcamGlobal.playerPlaying && !WebcamGlobal.playerPaused)
            WebcamGlobal.playerPaused = true
    }
    Component.onDestruction: WebcamGlobal.playerPaused = true

    VideoPreview {
        id: preview
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: overlayTools.top
        anchors.margins: DefFontSizeNormal
        // The dialog host's close button sits in the top right corner.
        anchors.topMargin: DefFontSizeNormal_x4 - DefFontSizeNormal_x2Half
        anchors.rightMargin: DefFontSizeNormal
        dialogMode: true
    }

    ScreenControls {
        id: overlayTools
        objectName: "importOverlayTools"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: DefFontSizeNano
        height: DefFontSizeNormal_x3
        fullControlsSet: false
        compacto: true
    }
}
