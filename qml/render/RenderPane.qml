import QtQuick
import Nl 1.0

// The Timing scene's right-hand pane: layers, filters and the exposure sheet
// above, the video and picture-sequence export below.
Item {
    id: pane
    objectName: "renderPane"
}
