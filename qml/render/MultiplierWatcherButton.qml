import QtQuick
import Nl 1.0

// Warns when the output size is not a multiple of 8, which the video encoders
// need, and rounds the offending sides up on click. With crop & scale the
// export size is the output, otherwise the crop area is.
SimpleButton {
    id: watcher

    property int exportSizeW: WebcamGlobal.exportSizeW
    property int exportSizeH: WebcamGlobal.exportSizeH
    property int cropAreaW: WebcamGlobal.cropAreaW
    property int cropAreaH: WebcamGlobal.cropAreaH
    readonly property bool cropAndScale: WebcamGlobal.videoExportPolicy === Nl.ExportPolicyCroppedAndResized
    readonly property bool ahtung: cropAndScale ? (exportSizeW % 8 !== 0 || exportSizeH % 8 !== 0)
                                                : (cropAreaW % 8 !== 0 || cropAreaH % 8 !== 0)

    function fix() {
        if (cropAndScale) {
            // The height follows from the width and the crop area's aspect.
            WebcamGlobal.exportSizeW = WebcamGlobal.roundUp(exportSizeW)
            return
        }
        if (cropAreaW % 8 !== 0)
            WebcamGlobal.cropAreaW = WebcamGlobal.roundUp(cropAreaW)
        if (cropAreaH % 8 !== 0)
            WebcamGlobal.cropAreaH = WebcamGlobal.roundUp(cropAreaH)
    }

    objectName: "multiplierWatcherButton"
    width: DefFontSizeNormal_x3
    height: DefFontSizeNormal_x3
    paddings: 0
    iconSize: DefFontSizeNormal_Pltr
    active: MainWindow.projectLoaded
    icon: ahtung ? "svgicons/warn.svg" : "svgicons/okay-bw.svg"
    toolTip: ahtung ? qsTr("Invalid size. Size must be a multiple of 8. Click this button to fix it")
                    : qsTr("Frame size is OK")
    onButtonClick: if (ahtung) fix()
}
