import QtQuick
import Nl 1.0

// Frame-rate presets of the live view. The item's powerFactor is the pause
// between frames, so the smallest value is the fastest rate.
Row {
    id: power

    // The camera item whose rate the presets set.
    property var target: null
    readonly property var presets: [300, 90, 20]
    readonly property bool active: WebcamGlobal.connected
    readonly property alias buttons: presetRow

    spacing: DefFontSizeNano
    visible: active
    height: DefFontSizeNormal_x2

    // A rate set elsewhere that is no preset shows as the fastest.
    function selectCurrent() {
        const current = target && target.powerFactor !== undefined ? target.powerFactor : WebcamGlobal.powerFactor
        const index = presets.indexOf(current)
        presetRow.selectedIndex = index >= 0 ? index : presets.length - 1
    }

    // The camera window binds the item to the shared value; writing the
    // shared value keeps that binding alive.
    function choose(index) {
        const value = presets[index]
        WebcamGlobal.powerFactor = value
        if (target && target.powerFactor !== undefined && target.powerFactor !== value)
            target.powerFactor = value
    }

    onActiveChanged: {
        if (active)
            selectCurrent()
    }
    Component.onCompleted: selectCurrent()

    SimpleButton {
        id: label
        objectName: "powerFactorLabel"
        height: parent.height
        width: textWidth + paddings
        text: qsTr("FPS")
        toolTip: qsTr("Set FPS to Min to reduce CPU usage")
        prefereTooltipSide: Nl.OnLeft
        tint: "transparent"
        borderColor: "transparent"
        emitGlobalSignal: false
    }

    ButtonRow {
        id: presetRow
        objectName: "powerFactorPresets"
        height: parent.height
        active: power.active
        emitGlobalSignal: false
        model: VeltoListModel {
            id: presetModel
        }
        Component.onCompleted: {
            presetModel.append({ "name": qsTr("Min") })
            presetModel.append({ "name": qsTr("Middle") })
            presetModel.append({ "name": qsTr("Max") })
            power.selectCurrent()
        }
        onManually: index => power.choose(index)
    }
}
