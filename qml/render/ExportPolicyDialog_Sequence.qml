import QtQuick

// The export policy with the picture sequence's output size.
ExportPolicyDialog {
    title: qsTr("Sequence")
    mustBeMultipleOfEight: false
    exportSizeW: WebcamGlobal.sequenceExportSizeW
    exportSizeH: WebcamGlobal.sequenceExportSizeH
    propertyNameW: "sequenceExportSizeW"
    propertyNameH: "sequenceExportSizeH"
}
