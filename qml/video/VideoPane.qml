import QtQuick
import Nl 1.0

// The Video scene's right-hand pane: the project's videos.
Item {
    id: pane
    objectName: "videoPane"
}
