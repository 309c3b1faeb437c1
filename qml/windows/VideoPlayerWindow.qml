import QtQuick

// A video in a window of its own, driven by its own shared state object.
AppWindow {
    id: player

    readonly property alias preview: preview

    pageKeys: [playerKeys]

    Component.onCompleted: WebcamGlobal.videoExtractorAvailale = false
    Component.onDestruction: MainWindow.videoPlayerWndwVisible = false

    VideoPreview {
        id: preview
        anchors.fill: parent
        anchors.margins: DefFontSizeNano
        anchors.topMargin: DefFontSizeNormal_x3 + DefFontSizeMicro
    }

    Item {
        id: playerKeys
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Space || (event.key === Qt.Key_0 && (event.modifiers & Qt.KeypadModifier)))
                WebcamGlobal.togglePlayerPlayPause()
            else if (event.key === Qt.Key_O && (event.modifiers & Qt.ControlModifier))
                preview.openVideo()
            else if (event.key === Qt.Key_Left && !event.isAutoRepeat)
                WebcamGlobal.videoPlayerStepLeft()
            else if (event.key === Qt.Key_Right && !event.isAutoRepeat)
                WebcamGlobal.videoPlayerStepRight()
            else if (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right)
                event.accepted = false
        }
    }
}
