import QtQuick
import Nl 1.0

// The Timing scene's view: the current frame from the RAM cache, its player
// bar and its tool columns.
Item {
    id: view
    objectName: "ramPreview"

    property Item renderer: null
    property int sourceImageWidth: 0
    property int sourceImageHeight: 0
    property string calculatedRatio: "1"
    readonly property bool shouldRender: false
    readonly property bool framesAvailable: MainWindow.projectLoaded && !FramesModel.playing
    readonly property real areaWidthMax: width
    readonly property real areaHeightMax: height

    signal histoDataChanged()

    function setPause() {}
}
