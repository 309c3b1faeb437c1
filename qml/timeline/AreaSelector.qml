import QtQuick
import Nl 1.0

// The drag gestures laid over the strip: a middle-button drag selects a range
// while the strip flicks with the left button; otherwise a left drag moves
// (or with Ctrl copies) frames to where it ends. Plain clicks go through to
// the frames below.
MouseArea {
    id: selector
    objectName: "areaSelector"

    property var owner: null
    readonly property bool rangeMode: WebcamGlobal.timelineInteractive
    property bool active: false
    property bool copying: false
    // A release after a drag still makes a click; it must not reach the
    // frame below.
    property bool dragged: false
    property point startPoint: Qt.point(0, 0)
    property point endPoint: Qt.point(0, 0)
    readonly property int leftFrame: owner ? owner.dragLeftIndex : -1
    readonly property int rightFrame: owner ? owner.dragRightIndex : -1
    readonly property bool forward: endPoint.x >= startPoint.x
    readonly property int frameCount: FramesModel.selectedCount > 0 ? FramesModel.selectedCount
                                                                       : (copying ? FramesModel.duplicateQuantity : 1)
    readonly property string label: copying ? qsTr("Copy %1 frame(s)").arg(frameCount)
                                            : qsTr("Move %1 frame(s)").arg(frameCount)

    acceptedButtons: rangeMode ? Qt.MiddleButton : Qt.LeftButton
    propagateComposedEvents: true
    preventStealing: active

    function probeY() {
        return Math.min(50, height / 2)
    }

    function reset() {
        active = false
        copying = false
        if (owner) {
            owner.dragLeftIndex = -1
            owner.dragRightIndex = -1
        }
    }

    function track(x) {
        endPoint = Qt.point(x, endPoint.y)
        const left = Math.min(startPoint.x, x)
        const right = Math.max(startPoint.x, x)
        owner.dragLeftIndex = owner.frameAt(left, probeY())
        owner.dragRightIndex = owner.frameAt(right, probeY())
    }

    function finish() {
        const left = owner.dragLeftIndex
        const right = owner.dragRightIndex
        const copy = copying
        const range = rangeMode
        reset()
        if (left < 0 || right < 0 || left === right)
            return
        if (range) {
            FramesModel.addRangeToGroup(left, right)
            return
        }
        const from = forward ? left : right
        const to = forward ? right : left
        if (FramesModel.selectedCount > 0 && FramesModel.get(from, false).ingroup === true) {
            FramesModel.currentIndex = to
            if (copy)
                owner.dublicateAndMoveFrames()
            else
                owner.moveFrames()
        } else if (copy) {
            FramesModel.duplicateSingleFrame(from, Nl.CaptureModeAppend, to, true)
        } else {
            FramesModel.moveSingleFrame(from, to, true)
        }
    }

    onPressed: mouse => {
        if (mouse.button === Qt.MiddleButton)
            WebcamGlobal.globalDismiss()
        reset()
        dragged = false
        startPoint = Qt.point(mouse.x, mouse.y)
        endPoint = startPoint
        copying = mouse.button === Qt.LeftButton && (mouse.modifiers & Qt.ControlModifier)
    }
    onPositionChanged: mouse => {
        if (!pressed)
            return
        if (!active && Math.abs(mouse.x - startPoint.x) < 4)
            return
        active = true
        dragged = true
        track(mouse.x)
    }
    onReleased: mouse => {
        if (active)
            finish()
        else
            reset()
    }
    onCanceled: reset()
    onClicked: mouse => { mouse.accepted = dragged }
    onWheel: wheel => {
        if (wheel.angleDelta.y !== 0 && owner)
            owner.wheelStep(wheel.angleDelta.y)
        else
            wheel.accepted = false
    }

    // Range mode: a translucent rectangle with handles at both corners.
    Rectangle {
        visible: selector.active && selector.rangeMode
        x: Math.min(selector.startPoint.x, selector.endPoint.x)
        width: Math.abs(selector.endPoint.x - selector.startPoint.x)
        y: 0
        height: selector.height
        color: "#33ffffff"
        border.color: "#aaffffff"
        Rectangle { x: -width / 2; y: -height / 2; width: DefFontSizeNano * 3; height: width; color: "white" }
        Rectangle {
            x: parent.width - width / 2
            y: parent.height - height / 2
            width: DefFontSizeNano * 3
            height: width
            color: "white"
        }
    }

    // Move and copy: an arrow from where the drag started, with its label.
    Item {
        id: arrow
        objectName: "dragArrow"
        visible: selector.active && !selector.rangeMode
        readonly property color tint: selector.copying ? activeColor : "#17A4DF"
        x: Math.min(selector.startPoint.x, selector.endPoint.x)
        width: Math.abs(selector.endPoint.x - selector.startPoint.x)
        y: selector.probeY()
        height: DefFontSizeNano * 4

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: Math.max(2, DefFontSizeNano)
            color: arrow.tint
        }
        Rectangle {
            width: arrow.height * 0.7
            height: width
            rotation: 45
            anchors.verticalCenter: parent.verticalCenter
            x: selector.forward ? parent.width - width : 0
            color: arrow.tint
        }
        Rectangle {
            objectName: "dragLabel"
            anchors.bottom: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: dragText.implicitWidth + DefFontSizeNano * 4
            height: dragText.implicitHeight + DefFontSizeNano * 2
            color: arrow.tint
            radius: 2
            Text {
                id: dragText
                anchors.centerIn: parent
                text: selector.label
                color: "white"
                font.pixelSize: DefFontSizeSmaler
            }
        }
    }
}
