import QtQuick
import Nl 1.0

// One row of the exposure sheet list: the frame's number and its drawing
// (phase) number, which the current frame edits in place. Inside a run of
// identical frames a bar stands for the drawing held.
Rectangle {
    id: row

    required property int index
    required property var model
    property color hoveredColor: "#303030"
    property color borderColor: "#212121"
    property int borderWidth: 1
    readonly property bool editmode: index === FramesModel.currentIndex && !FramesModel.playing
    readonly property int staticState: model.static
    readonly property int phase: model.phase
    readonly property bool held: staticState === 1 || staticState === 2

    // The frame was clicked: the host scrolls the timeline to it.
    signal frameChosen(int index)

    width: ListView.view ? ListView.view.width : DefFontSizeNormal_x10
    height: DefFontSizeNormal_x2
    color: editmode ? hoveredColor : (index % 2 === 0 ? "#383838" : "#3A3A3A")
    border.width: borderWidth
    border.color: borderColor

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: {
            FramesModel.currentIndex = row.index
            row.frameChosen(row.index)
        }
    }

    Text {
        id: frameNumber
        objectName: "expoFrameNumber"
        width: parent.width / 2
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: DefFontSizeNormal
        color: "#cdcdcd"
        text: row.index + FramesModel.startIndex
    }

    Item {
        id: drawing
        x: parent.width / 2
        width: parent.width / 2
        height: parent.height

        Rectangle {
            objectName: "expoHoldBar"
            visible: row.held
            anchors.centerIn: parent
            width: Math.max(2, DefFontSizeNano)
            height: parent.height
            color: staticFrameColor
        }

        StaticLabel {
            visible: !row.held && (staticIndex === 0 || staticIndex === -1)
            anchors.fill: parent
            anchors.margins: row.borderWidth
            phaseIndex: row.phase
            staticIndex: row.staticState
        }

        NumberField {
            id: phaseField
            objectName: "expoPhaseField"
            anchors.fill: parent
            anchors.margins: row.borderWidth
            color: "transparent"
            visible: !row.held && (row.phase !== DefaultPhase || row.editmode)
            editable: row.editmode
            lowest: 0
            highest: 100000
            text: row.phase
            onApply: {
                const value = parseInt(text, 10)
                // "| 0" hands the model an integer, which is all its roles take.
                if (!isNaN(value) && value !== row.phase)
                    FramesModel.setValue(row.index, Nl.PhaseNumber, value | 0)
            }
        }
    }
}
