import QtQuick
import Nl 1.0

// The short descriptions of what a render or a sequence export will write,
// shown under the export buttons and noted in the render job's caption.
QtObject {
    id: gen

    readonly property bool cropAndScale: WebcamGlobal.videoExportPolicy === Nl.ExportPolicyCroppedAndResized
    readonly property string ifEffects: WebcamGlobal.applyPostProcessEffects ? ", " + qsTr("effects") : ""
    readonly property string ifCropped: WebcamGlobal.videoExportPolicy === Nl.ExportPolicyCropped ? qsTr("crop")
                                        : cropAndScale ? qsTr("crop & scale") : qsTr("scale")
    readonly property string ifFilters: WebcamGlobal.postProcessing === Nl.NonRealtimeProcessing ? ", " + qsTr("filters") : ""
    readonly property string ifTimecode: WebcamGlobal.renderTimecode ? ", " + qsTr("timecode") : ""
    readonly property size videoExpSz: cropAndScale ? WebcamGlobal.exportSize
                                                    : Qt.size(WebcamGlobal.cropAreaW, WebcamGlobal.cropAreaH)
    readonly property size sequeExpSz: cropAndScale ? WebcamGlobal.sequenceExportSize
                                                    : Qt.size(WebcamGlobal.cropAreaW, WebcamGlobal.cropAreaH)
    readonly property string videoExportSettsStr: "%1x%2".arg(videoExpSz.width).arg(videoExpSz.height) + ", " + ifCropped
                                                  + ifFilters + ifTimecode + ifEffects
    readonly property string sequeExportSettsStr: "%1x%2".arg(sequeExpSz.width).arg(sequeExpSz.height) + ", " + ifCropped
                                                  + ifFilters + ifTimecode
    readonly property string sequeExpStr: picFormatName(WebcamGlobal.exportPicFormat) + " " + sequeExportSettsStr
    readonly property string videoExpStr: WebcamGlobal.renderFormatNameStr.toUpperCase() + " " + videoExportSettsStr

    function picFormatName(format) {
        switch (format) {
        case Nl.ExportJPG: return "JPG"
        case Nl.ExportPNG: return "PNG"
        case Nl.ExportTIFF: return "TIFF"
        case Nl.ExportWEBP: return "WEBP"
        case Nl.ExportBMP: return "BMP"
        default: return ""
        }
    }

    Component.onCompleted: WebcamGlobal.videoRenderSettsStr = videoExpStr
    onVideoExpStrChanged: WebcamGlobal.videoRenderSettsStr = videoExpStr
}
