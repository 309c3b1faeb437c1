import QtQuick

// Warns when the timeline range is too narrow to play or render; a click then
// stretches the range over all frames.
Button {
    id: warner
    objectName: "rangeWarnerButton"

    readonly property bool ahtung: FramesModel.timelineRangeSize <= 1

    active: MainWindow.projectLoaded && FramesModel.framesCount > 0
    flat: true
    rezin: true
    text: ""
    icon: ahtung ? "svgicons/warn.svg" : "svgicons/info.svg"
    toolTip: ahtung ? qsTr("Specified range is too narrow. Increase it with range selection tool or click this button")
                    : qsTr("Range is OK")

    onButtonClick: {
        if (ahtung)
            WebcamGlobal.maximizeRange()
    }
}
