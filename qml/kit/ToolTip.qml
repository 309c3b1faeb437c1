import QtQuick
import Nl 1.0

// One per window: shows the tool tip of the item under the pointer.
RoundRect {
    id: tip

    property Item root: parent
    property var target: null
    property int side: Nl.OnTop
    readonly property int gap: DefFontSizeNormal

    color: "#121212"
    z: 3000
    visible: false
    width: label.width + DefFontSizeNormal_x2
    height: label.height + DefFontSizeNormal

    function validTarget(item) {
        return WebcamGlobal.showToolTips && winId === WebcamGlobal.currWinId && item !== null && item !== undefined
                && item.toolTip !== undefined && String(item.toolTip) !== ""
    }

    function check() {
        tip.visible = false
        const item = WebcamGlobal.hoveredItem
        if (!validTarget(item)) {
            timer.stop()
            tip.target = null
            return
        }
        tip.target = item
        if (item.toolTipStartDelay === 0) {
            timer.stop()
            show()
        } else {
            timer.showing = false
            timer.interval = 700
            timer.restart()
        }
    }

    function show() {
        if (!tip.target || !tip.root)
            return
        label.text = tip.target.toolTip
        label.wrapMode = tip.target.tooltipWordWrap !== undefined ? tip.target.tooltipWordWrap : Text.WordWrap
        place()
        tip.visible = true
    }

    function place() {
        const p = tip.target.mapToItem(tip.root, 0, 0)
        const w = tip.target.width
        const h = tip.target.height
        const onTop = Qt.point(p.x + w / 2 - tip.width / 2, p.y - tip.height - gap)
        const onRight = Qt.point(p.x + w + gap, p.y)
        const onBottom = Qt.point(p.x, p.y + h + gap)
        const onLeft = Qt.point(p.x - tip.width - gap, p.y)
        let chosen = tip.target.prefereTooltipSide !== undefined ? tip.target.prefereTooltipSide : -1
        if (chosen < 0) {
            if (onLeft.x >= 10)
                chosen = Nl.OnLeft
            else if (p.x + w + gap + tip.width < tip.root.width)
                chosen = Nl.OnRight
            else if (onTop.y >= 10)
                chosen = Nl.OnTop
            else
                chosen = Nl.OnBottom
        }
        const pos = [onTop, onRight, onBottom, onLeft][chosen]
        tip.side = chosen
        tip.x = pos.x
        tip.y = pos.y
    }

    Connections {
        target: WebcamGlobal
        function onHoveredItemChanged() { tip.check() }
        // Switching tool tips off takes the one on screen away at once.
        function onShowToolTipsChanged() { tip.check() }
    }

    Timer {
        id: timer
        property bool showing: false
        onTriggered: {
            if (!showing) {
                tip.show()
                showing = true
                interval = 5000
                restart()
            } else {
                tip.visible = false
                showing = false
            }
        }
    }

    // The pointer, on the side facing the target.
    Rectangle {
        width: DefFontSizeMicro
        height: width
        rotation: 45
        color: tip.color
        x: tip.side === Nl.OnRight ? -width / 2 - tip.bord
           : tip.side === Nl.OnLeft ? tip.width - width / 2 + tip.bord
           : tip.side === Nl.OnTop ? tip.width / 2 - width / 2 : DefFontSizeNormal - width / 2
        y: tip.side === Nl.OnTop ? tip.height - height / 2 + tip.bord
           : tip.side === Nl.OnBottom ? -height / 2 - tip.bord : tip.height / 2 - height / 2
    }

    TextMetrics {
        id: metrics
        font: label.font
        text: label.text
    }

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(Math.ceil(metrics.advanceWidth) + 1, DefFontSizeNormal_x13)
        textFormat: Text.PlainText
        font.weight: Font.Light
        font.pixelSize: DefFontSizeNormal
        color: "#c0c0c0"
    }
}
