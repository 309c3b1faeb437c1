import QtQuick
import Progress 1.0

// The current position and the play range as three handles over one bar.
// With a model set (an object with currentIndex, timelineRangeStart and
// timelineRangeEnd, such as the frames model) values flow both ways: the
// model moves every handle that is not being dragged, and a dragged handle
// writes its value back on every change.
Progress {
    id: control

    property bool shifted: false
    property bool showTrack: false
    property bool rangeConrolVisible: true
    property string currentLabel: ""
    property string rangeStartLabel: ""
    property string rangeEndLabel: ""
    property real labelDivider: 1
    readonly property string startLabel: rangeStartLabel !== "" ? rangeStartLabel : label(rangeStart)
    readonly property string endLabel: rangeEndLabel !== "" ? rangeEndLabel : label(rangeEnd)
    readonly property bool currentInteractive: currentHandle.interactive
    readonly property bool startInteractive: startHandle.interactive
    readonly property bool endInteractive: endHandle.interactive
    readonly property bool uninteractive: !currentInteractive && !startInteractive && !endInteractive
    property var model: null

    readonly property int handleSize: DefFontSizeNormal_x2
    readonly property int labelRoom: Math.round(DefFontSizeSmaler + DefFontSizeMicro * 2)

    implicitHeight: labelRoom + handleSize

    function label(value) {
        return labelDivider > 0 ? String(Math.floor(value / labelDivider)) : String(value)
    }

    Connections {
        target: control.model
        ignoreUnknownSignals: true
        function onCurrentIndexChanged() {
            if (!control.currentInteractive)
                control.current = control.model.currentIndex
        }
        function onTimelineRangeStartChanged() {
            if (!control.startInteractive)
                control.rangeStart = control.model.timelineRangeStart
        }
        function onTimelineRangeEndChanged() {
            if (!control.endInteractive)
                control.rangeEnd = control.model.timelineRangeEnd
        }
    }

    onCurrentChanged: {
        if (currentInteractive && model && model.currentIndex !== current)
            model.currentIndex = current
    }
    onRangeStartChanged: {
        if (startInteractive && model && model.timelineRangeStart !== rangeStart)
            model.timelineRangeStart = rangeStart
    }
    onRangeEndChanged: {
        if (endInteractive && model && model.timelineRangeEnd !== rangeEnd)
            model.timelineRangeEnd = rangeEnd
    }

    onModelChanged: {
        if (!model)
            return
        rangeStart = model.timelineRangeStart
        rangeEnd = model.timelineRangeEnd
        current = model.currentIndex
    }

    Rectangle {
        id: track
        visible: control.showTrack
        x: 0
        width: control.width
        y: control.labelRoom + Math.round((control.handleSize - height) / 2)
        height: 2
        color: "#3f3f3f"
    }

    Rectangle {
        id: rangeBar
        visible: control.rangeConrolVisible
        x: Math.min(control.rangeStartX, control.rangeEndX)
        width: Math.abs(control.rangeEndX - control.rangeStartX)
        y: control.height - height
        height: 5
        color: activeColor
    }

    ProgressHandle {
        id: startHandle
        objectName: "rangeStartHandle"
        visible: control.rangeConrolVisible
        enabled: visible
        y: control.labelRoom
        type: Progress.HandlerRangeStart
        target: control
        targetPropery: "rangeStartX"
        size: control.handleSize
        riskaColor: activeColor
        handlerColor: activeColor
        dragMin: 0
        dragMax: control.rangeEndX
        shifted: control.shifted
        labelText: control.startLabel
        onHandlerReleased: control.discretize(Progress.HandlerRangeStart)
    }

    ProgressHandle {
        id: endHandle
        objectName: "rangeEndHandle"
        visible: control.rangeConrolVisible
        enabled: visible
        y: control.labelRoom
        type: Progress.HandlerRangeEnd
        target: control
        targetPropery: "rangeEndX"
        size: control.handleSize
        riskaColor: activeColor
        handlerColor: activeColor
        dragMin: control.rangeStartX
        dragMax: control.width
        shifted: control.shifted
        labelText: control.endLabel
        onHandlerReleased: control.discretize(Progress.HandlerRangeEnd)
    }

    ProgressHandle {
        id: currentHandle
        objectName: "currentHandle"
        y: control.labelRoom
        z: 1
        type: Progress.HandlerCurrent
        target: control
        targetPropery: "currentX"
        size: control.handleSize
        riskaColor: "#CC0000"
        handlerColor: "#b9b9b9"
        dragMin: control.lockInRange ? control.rangeStartX : 0
        dragMax: control.lockInRange ? control.rangeEndX : control.width
        labelText: control.currentLabel !== "" ? control.currentLabel : control.label(control.current)
        onHandlerReleased: control.discretize(Progress.HandlerCurrent)
    }
}
