import QtQuick

// The export policy with the video's output size, which the encoders need
// as a multiple of 8.
ExportPolicyDialog {
    title: qsTr("Video")
    mustBeMultipleOfEight: true
    exportSizeW: WebcamGlobal.exportSizeW
    exportSizeH: WebcamGlobal.exportSizeH
    propertyNameW: "exportSizeW"
    propertyNameH: "exportSizeH"
}
