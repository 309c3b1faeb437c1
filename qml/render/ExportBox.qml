import QtQuick
import Nl 1.0

// The options shared by the video and the picture-sequence export: the export
// policy, the burnt-in timecode, the transliteration of file names and, for
// crop & scale, the output size.
Column {
    id: exportBox

    property string title: ""
    property bool showTranslitBtn: true
    property bool mustBeMultipleOfEight: true
    property string propertyNameW: "exportSizeW"
    property string propertyNameH: "exportSizeH"
    property int exportSizeW: WebcamGlobal.exportSizeW
    property int exportSizeH: WebcamGlobal.exportSizeH
    readonly property bool active: MainWindow.projectLoaded
    readonly property alias policyButton: policyButton
    readonly property alias exportSize: exportSize
    readonly property RenderStringGenerator gen: RenderStringGenerator {}

    objectName: "exportBox"
    spacing: DefFontSizeNano

    Flow {
        width: exportBox.width
        spacing: DefFontSizeNano

        SimpleButton {
            id: policyButton
            objectName: "exportPolicyButton"
            height: DefFontSizeNormal_x3
            active: exportBox.active
            icon: WebcamGlobal.videoExportPolicyIcon(WebcamGlobal.videoExportPolicy)
            iconSize: DefFontSizeNormal_Pltr
            text: qsTr("Export Policy (%1)").arg(exportBox.gen.ifCropped)
            onButtonClick: {
                if (exportBox.mustBeMultipleOfEight)
                    MainWindow.exportVideoPolicyDialog()
                else
                    MainWindow.exportSequencePolicyDialog()
            }
        }

        CheckBox {
            objectName: "timecodeCheckBox"
            height: DefFontSizeNormal_x3
            active: exportBox.active
            label: qsTr("Timecode")
            toolTip: qsTr("Burnt-in timecode")
            checked: WebcamGlobal.renderTimecode
            onCheckBoxClick: WebcamGlobal.renderTimecode = checked
        }

        SimpleButton {
            objectName: "translitButton"
            visible: exportBox.showTranslitBtn && MainWindow.localeName === "ru_RU" && !WebcamGlobal.useFrameNameMask
            height: DefFontSizeNormal_x3
            active: exportBox.active
            text: qsTr("Translit")
            isToggled: WebcamGlobal.translitOn
            tint: WebcamGlobal.translitOn ? Qt.darker(GlobalDarkerColor, 1.15) : GlobalDarkerColor
            textColor: WebcamGlobal.translitOn ? activeColor : "#cdcdcd"
            toolTip: qsTr("Transliterate Cyrillic to Latin file names")
            onButtonClick: WebcamGlobal.translitOn = !WebcamGlobal.translitOn
        }
    }

    ExportSize {
        id: exportSize
        visible: WebcamGlobal.videoExportPolicy === Nl.ExportPolicyCroppedAndResized
        active: exportBox.active
        title: exportBox.title
        mustBeMultipleOfEight: exportBox.mustBeMultipleOfEight
        propertyNameW: exportBox.propertyNameW
        propertyNameH: exportBox.propertyNameH
        exportSizeW: exportBox.exportSizeW
        exportSizeH: exportBox.exportSizeH
    }
}
