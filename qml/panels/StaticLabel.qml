import QtQuick

// The static mark of one row of the exposure sheet list: filled on the first
// frame of a run of identical frames, dark on a frame of another phase.
Rectangle {
    property int phaseIndex: DefaultPhase
    property int staticIndex: -1

    visible: staticIndex === 0 || staticIndex === -1
    width: 50
    color: staticIndex === 0 ? staticFrameColor
                             : (phaseIndex !== DefaultPhase && staticIndex !== 1 ? "#212121" : "transparent")
}
