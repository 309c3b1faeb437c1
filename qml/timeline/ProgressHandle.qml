import QtQuick
import Progress 1.0

// A draggable line with a round knob: above the line for the current
// position, below it for the range ends. While dragged it writes its centre
// into the target's x property, so the target turns pixels into a value.
Item {
    id: handle

    property int type: Progress.HandlerCurrent
    property bool interactive: false
    property bool hovered: knobArea.containsMouse
    property color riskaColor: "#CC0000"
    property color handlerColor: "#707070"
    property color handlerInnderColor: "#999999"
    property int size: DefFontSizeNormal_x2
    property real dragMin: 0
    property real dragMax: target ? target.width : 0
    property string labelText: ""
    property Item target: null
    property string targetPropery: "currentX"
    property bool shifted: false
    readonly property int knobSize: Math.round(DefFontSizeNormal * 1.2)
    readonly property bool knobOnTop: type === Progress.HandlerCurrent
    readonly property real targetX: target ? target[targetPropery] : 0

    signal handlerReleased()

    width: knobSize
    height: size

    Binding {
        target: handle
        property: "x"
        value: handle.targetX - handle.width / 2
        when: !handle.interactive
        restoreMode: Binding.RestoreNone
    }

    onXChanged: {
        if (interactive && target)
            target[targetPropery] = x + width / 2
    }

    Rectangle {
        id: line
        x: (handle.width - width) / 2
        width: 2
        height: handle.height
        color: handle.riskaColor
    }

    Rectangle {
        id: knob
        width: handle.knobSize
        height: width
        radius: width / 2
        y: handle.knobOnTop ? 0 : handle.height - height
        color: handle.handlerColor
        opacity: handle.hovered || handle.interactive ? 1.0 : 0.8

        Rectangle {
            anchors.centerIn: parent
            width: Math.round(parent.width / 2)
            height: width
            radius: width / 2
            color: Qt.lighter(handle.handlerInnderColor, 1.6)
        }
    }

    MouseArea {
        id: knobArea
        anchors.fill: knob
        anchors.margins: -2
        hoverEnabled: true
        preventStealing: true
        drag.target: handle
        drag.axis: Drag.XAxis
        drag.threshold: 0
        drag.smoothed: false
        drag.minimumX: handle.dragMin - handle.width / 2
        drag.maximumX: handle.dragMax - handle.width / 2
        onPressed: handle.interactive = true
        onReleased: handle.finishDrag()
        onCanceled: handle.finishDrag()
    }

    function finishDrag() {
        if (!interactive)
            return
        interactive = false
        handlerReleased()
    }

    LabelIndicator {
        objectName: "handleLabel"
        target: handle
        text: handle.labelText
        boxShift: state === "normal" && handle.target ? shiftWithin(handle.x + handle.width / 2, handle.target.width) : 0
        state: !handle.shifted || handle.knobOnTop ? "normal"
                                                     : handle.type === Progress.HandlerRangeStart ? "onLeft" : "onRight"
    }
}
