import QtQuick
import Nl 1.0

// The RAW development settings, and the ways to develop frames again with
// them. The settings are stored as they change; the buttons only decide
// which frames are developed now.
DialogDarkBox {
    id: dialog

    readonly property alias body: body
    readonly property alias saveButton: saveButton
    readonly property alias currentButton: currentButton
    readonly property alias allButton: allButton
    readonly property alias currentCaption: currentCaption
    readonly property alias allCaption: allCaption

    function close() {
        WebcamGlobal.dialogClosing()
    }

    function applyToCurrent() {
        WebcamGlobal.updateRAWImageType = Nl.UpdateRAWCurrentOnly
        MainWindow.updateRAWPreviews()
        close()
    }

    function applyToAll() {
        // Cached pictures would otherwise show the old development.
        WebcamGlobal.clearCache()
        WebcamGlobal.updateRAWImageType = Nl.UpdateRAWAll
        MainWindow.updateRAWPreviews()
        close()
    }

    objectName: "exposureControlDialog"
    width: Math.max(content.width, buttonsRow.width) + DefFontSizeNormal_x4
    height: content.height + DefFontSizeNormal_x4

    Column {
        id: content
        anchors.centerIn: parent
        spacing: DefFontSizeNormal_x2

        Column {
            spacing: DefFontSizeNano
            Text {
                text: qsTr("Exposure Control")
                font.pixelSize: DefFontSizeBigger
                color: "#cdcdcd"
            }
            Text {
                text: qsTr("Applicable to RAW frames only")
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }
        }

        DigitalExposureCompensationCtrl {
            id: body
            width: Math.max(DefFontSizeNormal_x22 * 2, buttonsRow.width)
        }

        Row {
            id: buttonsRow
            spacing: DefFontSizeNormal_x2

            Column {
                width: DefFontSizeNormal_x22 * 0.75
                spacing: DefFontSizeNano
                SimpleButton {
                    id: saveButton
                    objectName: "exposureSaveButton"
                    text: qsTr("Save")
                    onButtonClick: dialog.close()
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Apply when capturing or import RAW")
                    font.pixelSize: DefFontSizeSmaler
                    color: controlsTextColor
                }
            }
            Column {
                width: DefFontSizeNormal_x22 * 0.75
                spacing: DefFontSizeNano
                SimpleButton {
                    id: currentButton
                    objectName: "exposureCurrentButton"
                    text: qsTr("Apply to Current Frame")
                    onButtonClick: dialog.applyToCurrent()
                }
                Text {
                    id: currentCaption
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Apply exposure settings to the current frame only (#%1)").arg(FramesModel.currentIndex)
                    font.pixelSize: DefFontSizeSmaler
                    color: controlsTextColor
                }
            }
            Column {
                width: DefFontSizeNormal_x22 * 0.75
                spacing: DefFontSizeNano
                SimpleButton {
                    id: allButton
                    objectName: "exposureAllButton"
                    text: qsTr("Apply to All")
                    onButtonClick: dialog.applyToAll()
                }
                Text {
                    id: allCaption
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: qsTr("Apply  exposure settings to all frames (%1)").arg(FramesModel.framesCount)
                    font.pixelSize: DefFontSizeSmaler
                    color: controlsTextColor
                }
            }
        }
    }
}
