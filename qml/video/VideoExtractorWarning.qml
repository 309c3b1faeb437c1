import QtQuick
import Nl 1.0

// The last word before a video range becomes frames: what the timeline will
// look like, where the frames go and in which row.
DialogDarkBox {
    id: warning
    objectName: "videoExtractorWarning"

    readonly property int amount: WebcamGlobal.importVideoFramesAmount
    readonly property bool hasFrames: FramesModel.framesCount > 0
    readonly property bool adding: FramesModel.addInsteadOfReplace
    readonly property int target: WebcamGlobal.videoImportTarget
    readonly property string snapshot: "image://systemicons/videoimportstart"
    // The frames the preview shows, as the timeline's frames read them.
    property var previewFrames: []
    readonly property alias confirmButton: confirmButton
    readonly property alias cancelButton: cancelButton

    function twoDigits(n) {
        return n < 10 ? "0" + n : String(n)
    }

    function targetWord() {
        if (target === Nl.CapturedImages)
            return qsTr("captured")
        if (target === Nl.ReferenceImages)
            return qsTr("reference")
        return qsTr("?")
    }

    function durationText() {
        const fps = FramesModel.timelineFps
        const total = fps > 0 ? Math.floor(amount / fps) : 0
        const hours = Math.floor(total / 3600)
        const minutes = Math.floor(total / 60) % 60
        return qsTr("Extract %1 %2 at %3 FPS \n(%4 hours, %5 minutes and %6 seconds)").arg(amount)
            .arg(WebcamGlobal.cadrWord).arg(fps).arg(twoDigits(hours)).arg(twoDigits(minutes))
            .arg(twoDigits(total % 60))
    }

    function placeText() {
        const action = adding ? qsTr("Add %1 new %2 %3") : qsTr("Replace %1 %2 %3")
        const where = adding ? " " + qsTr("right after") : qsTr(" starting at")
        return qsTr("%1%2 frame #%3").arg(action.arg(amount).arg(targetWord()).arg(WebcamGlobal.cadrWord))
            .arg(where).arg(FramesModel.currentIndex + FramesModel.startIndex)
    }

    // The timeline from the current frame on as it will be: each frame the
    // video takes shows the paused video picture in the target row.
    function buildPreview() {
        const rows = []
        const shown = Math.min(4, amount)
        const first = Math.max(0, FramesModel.currentIndex)
        for (let i = 0; i < shown; ++i) {
            const index = first + i
            const frame = index < FramesModel.framesCount ? FramesModel.get(index, false) : {}
            const row = {
                "capTumb": frame.capTumb || "",
                "refTumb": frame.refTumb || "",
                "mirrored": frame.mirrored === true,
                "hidden": frame.hidden === true,
                "ingroup": false,
                "static": -1,
                "phase": 0,
                "number": index
            }
            if (!(adding && hasFrames && i === 0)) {
                if (target === Nl.ReferenceImages)
                    row.refTumb = snapshot
                else
                    row.capTumb = snapshot
            }
            rows.push(row)
        }
        previewFrames = rows
    }

    width: Math.round(DefFontSizeNormal * 46)
    height: column.height + 2 * DefFontSizeNormal_x2

    Component.onCompleted: {
        MainWindow.setSpecialColor("#00b773")
        if (target !== Nl.CapturedImages && target !== Nl.ReferenceImages)
            WebcamGlobal.videoImportTarget = Nl.CapturedImages
        if (FramesModel.selectedCount > 0)
            FramesModel.firstIndexInSelected()
        buildPreview()
    }

    Connections {
        target: WebcamGlobal
        function onDialogClosing() { MainWindow.resetSpecialColor() }
        function onVideoImportTargetChanged() { warning.buildPreview() }
    }

    Connections {
        target: FramesModel
        function onCurrentIndexChanged() { warning.buildPreview() }
        function onAddInsteadOfReplaceChanged() { warning.buildPreview() }
    }

    // What a timeline frame reads from its strip.
    QtObject {
        id: strip
        readonly property real thumbWidth: 90
        readonly property real thumbHeight: 60
        readonly property real infoHeight: DefFontSizeNormal
        readonly property bool doubleDecker: FramesModel.doubleDecker
        readonly property int dragLeftIndex: -1
        readonly property int dragRightIndex: -1
    }

    Column {
        id: column
        x: DefFontSizeNormal_x2
        y: DefFontSizeNormal_x2
        width: warning.width - 2 * DefFontSizeNormal_x2
        spacing: DefFontSizeNormal

        Title {
            width: parent.width
            leftMargin: 0
            text: qsTr("Video Frame Extractor")
        }

        Row {
            id: previewRow
            objectName: "extractorPreview"
            height: strip.thumbHeight + strip.infoHeight + DefFontSizeNormal
            spacing: DefFontSizeNano

            Repeater {
                model: warning.previewFrames
                delegate: Item {
                    id: slot
                    required property var modelData
                    width: shownFrame.width
                    height: previewRow.height

                    TimelineFrame {
                        id: shownFrame
                        index: slot.modelData.number
                        model: slot.modelData
                        owner: strip
                        height: slot.height
                        enabled: false
                    }
                }
            }
        }

        Text {
            width: parent.width
            text: qsTr("You going to:")
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }
        Text {
            objectName: "extractorAmountText"
            width: parent.width
            wrapMode: Text.Wrap
            text: warning.durationText()
            font.pixelSize: DefFontSizeNormal
            font.bold: true
            color: "#cdcdcd"
        }
        Text {
            objectName: "extractorPlaceText"
            width: parent.width
            visible: warning.hasFrames
            wrapMode: Text.Wrap
            text: warning.placeText()
            font.pixelSize: DefFontSizeNormal
            color: "#cdcdcd"
        }

        Row {
            objectName: "extractorChoices"
            visible: warning.hasFrames
            spacing: DefFontSizeNano

            SimpleButton {
                objectName: "addChoice"
                height: DefFontSizeNormal_x2Half
                width: textWidth + 2 * paddings
                text: qsTr("Add")
                isToggled: warning.adding
                borderColor: specialColor
                onButtonClick: FramesModel.addInsteadOfReplace = true
            }
            SimpleButton {
                objectName: "replaceChoice"
                height: DefFontSizeNormal_x2Half
                width: textWidth + 2 * paddings
                text: qsTr("Replace")
                isToggled: !warning.adding
                borderColor: specialColor
                onButtonClick: FramesModel.addInsteadOfReplace = false
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: warning.adding ? qsTr("frames to") : qsTr("frames at")
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }
            Item { width: DefFontSizeNormal; height: 1 }
            SimpleButton {
                objectName: "capturedChoice"
                height: DefFontSizeNormal_x2Half
                width: textWidth + 2 * paddings
                text: qsTr("Captured")
                isToggled: warning.target === Nl.CapturedImages
                borderColor: specialColor
                onButtonClick: WebcamGlobal.videoImportTarget = Nl.CapturedImages
            }
            SimpleButton {
                objectName: "referenceChoice"
                visible: FramesModel.doubleDecker
                height: DefFontSizeNormal_x2Half
                width: textWidth + 2 * paddings
                text: qsTr("Reference")
                isToggled: warning.target === Nl.ReferenceImages
                borderColor: specialColor
                onButtonClick: WebcamGlobal.videoImportTarget = Nl.ReferenceImages
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("row")
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }
        }

        Text {
            width: parent.width
            text: qsTr("Are you sure?")
            font.pixelSize: DefFontSizeNormal
            font.bold: true
            color: "#cdcdcd"
        }

        Row {
            anchors.right: parent.right
            spacing: DefFontSizeNormal
            SimpleButton {
                id: cancelButton
                objectName: "cancelExtractButton"
                height: DefFontSizeNormal_x3
                width: Math.max(DefFontSizeNormal_x11, textWidth + 2 * paddings)
                text: qsTr("No, cancel job")
                onButtonClick: {
                    WebcamGlobal.resetVideoPlayer(true)
                    WebcamGlobal.dialogClosing()
                }
            }
            SimpleButton {
                id: confirmButton
                objectName: "confirmExtractButton"
                height: DefFontSizeNormal_x3
                width: Math.max(DefFontSizeNormal_x11, textWidth + 2 * paddings)
                text: qsTr("Yes, extract %1 %2").arg(warning.amount).arg(WebcamGlobal.cadrWord)
                borderColor: specialColor
                onButtonClick: WebcamGlobal.launchVideoImport()
            }
        }
    }
}
