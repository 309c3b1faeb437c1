import QtQuick
import Nl 1.0

// The Video scene's player view.
Item {
    id: preview
    objectName: "videoPreview"

    property bool dialogMode: false
    readonly property bool gotSource: WebcamGlobal.playerSource !== ""
}
