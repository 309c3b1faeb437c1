import QtQuick

// A video in a window of its own, driven by its own shared state object.
AppWindow {
    id: player

    pageKeys: [playerKeys]

    Component.onCompleted: WebcamGlobal.videoExtractorAvailale = false

    Item {
        id: playerKeys
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Space || (event.key === Qt.Key_0 && (event.modifiers & Qt.KeypadModifier)))
                WebcamGlobal.togglePlayerPlayPause()
            else if (event.key === Qt.Key_Left && !event.isAutoRepeat)
                WebcamGlobal.videoPlayerStepLeft()
            else if (event.key === Qt.Key_Right && !event.isAutoRepeat)
                WebcamGlobal.videoPlayerStepRight()
            else if (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right)
                event.accepted = false
        }
    }
}
