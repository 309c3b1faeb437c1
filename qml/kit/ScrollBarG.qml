import QtQuick

// A vertical scroll bar for a flickable: arrows, page steps on the track and a
// draggable thumb.
Rectangle {
    id: bar

    property Flickable target: null
    readonly property real trackHeight: Math.max(0, height - 2 * width)
    readonly property real contentRatio: target && target.contentHeight > 0 ? target.height / target.contentHeight : 1
    readonly property int thumbLength: Math.min(trackHeight, Math.round(contentRatio * trackHeight))
    readonly property bool needed: thumbLength < trackHeight

    width: scrollBarW
    color: "#363636"
    anchors.right: target ? target.right : undefined
    anchors.top: target ? target.top : undefined
    anchors.bottom: target ? target.bottom : undefined
    visible: target !== null && needed
    opacity: enabled ? 1.0 : 0.6

    function scrollBy(delta) {
        if (!target)
            return
        const maxY = Math.max(0, target.contentHeight - target.height)
        target.contentY = Math.max(0, Math.min(target.contentY + delta, maxY))
    }

    Timer {
        id: stepper
        property real delta: 0
        interval: 20
        repeat: true
        triggeredOnStart: true
        onTriggered: bar.scrollBy(delta)
    }

    SimpleButton {
        id: upButton
        width: bar.width
        height: bar.width
        paddings: 0
        radius: 0
        iconSize: bar.width
        icon: "svgicons/up.svg"
        tint: "#363636"
        emitGlobalSignal: false
        onButtonPress: { stepper.delta = -10; stepper.restart() }
        onButtonRelease: stepper.stop()
    }

    Item {
        id: track
        y: bar.width
        width: bar.width
        height: bar.trackHeight

        MouseArea {
            anchors.fill: parent
            onPressed: mouseEvent => {
                stepper.delta = mouseEvent.y < thumb.y ? -bar.target.height : bar.target.height
                stepper.restart()
            }
            onReleased: stepper.stop()
        }

        Rectangle {
            id: thumb
            width: bar.width
            height: bar.thumbLength
            radius: globalCorner
            color: thumbMouse.pressed ? "#6a6a6a" : "#505050"
            y: {
                if (!bar.target || bar.target.contentHeight <= 0)
                    return 0
                return Math.round(bar.target.visibleArea.yPosition * track.height)
            }

            MouseArea {
                id: thumbMouse
                anchors.fill: parent
                property real pressY: 0
                property real startContentY: 0
                onPressed: mouseEvent => {
                    pressY = mapToItem(track, 0, mouseEvent.y).y
                    startContentY = bar.target.contentY
                }
                onPositionChanged: mouseEvent => {
                    const y = mapToItem(track, 0, mouseEvent.y).y
                    const delta = (y - pressY) / track.height * bar.target.contentHeight
                    bar.scrollBy(startContentY + delta - bar.target.contentY)
                }
            }
        }
    }

    SimpleButton {
        id: downButton
        y: bar.height - height
        width: bar.width
        height: bar.width
        paddings: 0
        radius: 0
        iconSize: bar.width
        icon: "svgicons/up.svg"
        iconRotation: 180
        tint: "#363636"
        emitGlobalSignal: false
        onButtonPress: { stepper.delta = 10; stepper.restart() }
        onButtonRelease: stepper.stop()
    }
}
