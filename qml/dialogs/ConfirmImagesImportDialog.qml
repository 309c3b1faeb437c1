import QtQuick
import Nl 1.0

// Asks whether the pictures taken from the clipboard or from a drop become
// captured or reference frames, added after the current frame or replacing
// the frames from it on. Closing the dialog in any way forgets the pictures.
DialogDarkBox {
    id: dialog

    property int importCount: 0
    readonly property bool importEnabled: importCount > 0
    // Pictures for an empty timeline are always added.
    readonly property bool adding: FramesModel.addInsteadOfReplace || FramesModel.framesCount === 0
    readonly property alias addButton: addButton
    readonly property alias replaceButton: replaceButton
    readonly property alias referenceButton: referenceButton
    readonly property alias capturedButton: capturedButton
    readonly property alias summary: summary

    function update() {
        importCount = MainWindow.countClipboardFrames()
    }

    function importAs(target) {
        MainWindow.robotErrorCount = 0
        // Closing unloads this page and its context: the state object is held first.
        const state = WebcamGlobal
        if (MainWindow.projectLoaded) {
            state.paused = true
            MainWindow.importClipboardFrames(target)
        }
        // The progress of the import shows once this question is gone.
        state.dialogClosing()
    }

    objectName: "confirmImagesImportDialog"
    width: DefFontSizeNormal * 44
    height: column.height + DefFontSizeNormal_x4

    Component.onCompleted: {
        FramesModel.addInsteadOfReplace = true
        // Files copied before the project was open, or kept on the clipboard
        // past an earlier dialog, are taken again.
        if (MainWindow.countClipboardFrames() === 0)
            MainWindow.clipboardChanged()
        update()
    }

    Connections {
        target: MainWindow
        function onWeHaveClipboardFrames() { dialog.update() }
    }

    Connections {
        target: WebcamGlobal
        function onDialogClosing() { MainWindow.clearClipboardFrames() }
    }

    Column {
        id: column
        x: DefFontSizeNormal_x2
        y: DefFontSizeNormal_x2
        width: dialog.width - DefFontSizeNormal_x4
        spacing: DefFontSizeNormal_x2

        Row {
            width: parent.width
            // Room for the dialog host's close button in the top right corner.
            rightPadding: DefFontSizeNormal_x2
            spacing: DefFontSizeNormal

            Row {
                id: modeToggle
                anchors.verticalCenter: parent.verticalCenter
                SimpleButton {
                    id: addButton
                    objectName: "importAddButton"
                    height: DefFontSizeNormal_x3
                    icon: "svgicons/capture_add.svg"
                    text: qsTr("Add")
                    isToggled: dialog.adding
                    onButtonClick: FramesModel.addInsteadOfReplace = true
                }
                SimpleButton {
                    id: replaceButton
                    objectName: "importReplaceButton"
                    height: DefFontSizeNormal_x3
                    icon: "svgicons/capture_replace.svg"
                    text: qsTr("Replace")
                    isToggled: !dialog.adding
                    onButtonClick: FramesModel.addInsteadOfReplace = false
                }
            }
            Text {
                id: summary
                objectName: "importSummary"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - parent.rightPadding - modeToggle.width - parent.spacing
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                font.pixelSize: DefFontSizeNormal
                color: "#cdcdcd"
                text: (dialog.adding ? qsTr("%1 frames from the disk after frame #%2")
                                     : qsTr("%1 frames with images from the disk starting from frame #%2"))
                      .arg(dialog.importCount).arg(Math.max(0, FramesModel.currentIndex))
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: dialog.importEnabled
            spacing: DefFontSizeNormal_x2
            SimpleButton {
                id: referenceButton
                objectName: "importReferenceButton"
                width: DefFontSizeNormal_x11 * 1.6
                height: DefFontSizeNormal_x4
                icon: "svgicons/ram_reference.svg"
                text: qsTr("Reference frames")
                textWidth: width - iconSize - 3 * paddings
                toolTip: qsTr("Load frames as Reference frames")
                borderColor: LinkColor3
                emitGlobalSignal: false
                onButtonClick: dialog.importAs(Nl.ReferenceImages)
            }
            SimpleButton {
                id: capturedButton
                objectName: "importCapturedButton"
                width: DefFontSizeNormal_x11 * 1.6
                height: DefFontSizeNormal_x4
                icon: "svgicons/ram_captured.svg"
                text: qsTr("Captured frames")
                textWidth: width - iconSize - 3 * paddings
                toolTip: qsTr("Load frames as Captured frames")
                borderColor: LinkColor3
                emitGlobalSignal: false
                onButtonClick: dialog.importAs(Nl.CapturedImages)
            }
        }

        Text {
            objectName: "importClipboardEmpty"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !dialog.importEnabled
            font.pixelSize: DefFontSizeBigger
            color: controlsTextColor
            text: qsTr("Clipboard is empty")
        }

        Text {
            objectName: "importSortNote"
            width: parent.width
            visible: dialog.importEnabled
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: DefFontSizeSmaler
            color: controlsTextColor
            text: qsTr("Note, Zorvane will sort the list of images in ascending order (case sensitively)")
        }
    }
}
