import QtQuick

// Zooms and pans its content. The zoom lives in the shared state (the property
// named by scaleFactorName), so the wheel writes it there and lets the shared
// state bound it; the view binds scaleFactor back to it.
Item {
    id: flickerBox

    property real scaleFactor: 1.0
    property string scaleFactorName: ""
    default property alias kids: contentBox.data
    property real rootItemW: 600
    property real rootItemH: 400
    readonly property bool moving: panArea.dragging
    readonly property real contentX: -zoomBox.x
    readonly property real contentY: -zoomBox.y
    readonly property real contentW: zoomBox.width
    readonly property real contentH: zoomBox.height

    // How far the pan point may go each way; nothing to pan unless zoomed in.
    readonly property real limitX: panLimit(rootItemW)
    readonly property real limitY: panLimit(rootItemH)
    readonly property real offsetX: bounded(panPoint.x, limitX)
    readonly property real offsetY: bounded(panPoint.y, limitY)

    function panLimit(side) {
        return scaleFactor >= 1.0 ? Math.max(0, side * scaleFactor - side) : 0
    }

    function bounded(v, limit) {
        return Math.max(-limit, Math.min(limit, v))
    }

    function update() {
        zoomBox.state = scaleFactor >= 1.0 ? "overlap" : "normal"
        // A smaller zoom narrows the limits: keep the point inside them so a
        // later drag moves the picture at once (and below 1.0 it is centred).
        panPoint.x = bounded(panPoint.x, panLimit(rootItemW))
        panPoint.y = bounded(panPoint.y, panLimit(rootItemH))
    }

    function centralize() {
        panPoint.x = 0
        panPoint.y = 0
    }

    clip: true
    onScaleFactorChanged: update()
    Component.onCompleted: update()

    Connections {
        target: WebcamGlobal
        function onCentralize() { flickerBox.centralize() }
        function onCurrentActiveTabChanged() { flickerBox.update() }
    }

    Item {
        id: panPoint
        width: 0
        height: 0
    }

    Item {
        id: zoomBox
        width: flickerBox.rootItemW * flickerBox.scaleFactor
        height: flickerBox.rootItemH * flickerBox.scaleFactor
        x: (flickerBox.width - width) / 2 + flickerBox.offsetX / 2
        y: (flickerBox.height - height) / 2 + flickerBox.offsetY / 2

        // Entering "normal" re-centres: its limits are 0, and update() bounds the pan point.
        states: [
            State { name: "overlap" },
            State { name: "normal" }
        ]

        Item {
            id: contentBox
            width: flickerBox.rootItemW
            height: flickerBox.rootItemH
            anchors.centerIn: parent
            scale: flickerBox.scaleFactor
        }
    }

    // Takes the middle button only: every other button reaches the content.
    MouseArea {
        id: panArea

        property bool dragging: false
        property point pressedAt
        property point pointAtPress

        anchors.fill: parent
        acceptedButtons: Qt.MiddleButton
        cursorShape: dragging ? Qt.ClosedHandCursor : Qt.ArrowCursor

        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y)
            pointAtPress = Qt.point(panPoint.x, panPoint.y)
        }
        onPositionChanged: mouse => {
            if (zoomBox.state !== "overlap")
                return
            dragging = true
            panPoint.x = flickerBox.bounded(pointAtPress.x + mouse.x - pressedAt.x, flickerBox.limitX)
            panPoint.y = flickerBox.bounded(pointAtPress.y + mouse.y - pressedAt.y, flickerBox.limitY)
        }
        onReleased: dragging = false
        onCanceled: dragging = false
    }

    // Apart from the pan area: a handler in an item makes it take every mouse button.
    Item {
        anchors.fill: parent

        WheelHandler {
            target: null
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                const name = flickerBox.scaleFactorName
                if (event.angleDelta.y === 0 || name === "" || WebcamGlobal[name] === undefined)
                    return
                WebcamGlobal[name] = WebcamGlobal[name] + (event.angleDelta.y > 0 ? 0.1 : -0.1)
            }
        }
    }

    Item {
        id: hintStrip
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: DefFontSizeNormal_x4

        HoverHandler {
            id: hintHover
            onHoveredChanged: {
                if (hovered) {
                    hintOut.stop()
                    hintIn.restart()
                    hintLife.restart()
                } else {
                    hintLife.stop()
                    hintIn.stop()
                    hintOut.restart()
                }
            }
        }

        Timer {
            id: hintLife
            objectName: "flickerBoxHintLife"
            interval: 2800
            onTriggered: {
                hintIn.stop()
                hintOut.restart()
            }
        }

        Rectangle {
            id: hint
            objectName: "flickerBoxHint"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: DefFontSizeNano
            width: Math.min(parent.width - 2 * DefFontSizeNormal, hintText.implicitWidth + 2 * DefFontSizeNormal)
            height: hintText.height + DefFontSizeNormal
            radius: globalCorner
            color: GlobalDarkestColor
            opacity: 0
            visible: opacity > 0

            // Wraps rather than cuts the sentence in a narrow view.
            Text {
                id: hintText
                anchors.centerIn: parent
                width: parent.width - 2 * DefFontSizeNormal
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
                text: qsTr("Scroll to zoom. Pan with the middle mouse button")
            }

            NumberAnimation { id: hintIn; target: hint; property: "opacity"; to: 0.8; duration: 400 }
            NumberAnimation { id: hintOut; target: hint; property: "opacity"; to: 0; duration: 400 }
        }
    }
}
