import QtQuick
import Nl 1.0
import Progress 1.0

// The overview of the whole strip: a frame ruler, the visible part of the
// strip as a stripe, and under the pointer the time at that point. A click
// picks the frame under the pointer; the strip's owner scrolls to it.
Item {
    id: scrollbar

    property color linesColor: "#3f3f3f"
    property color linesTextColor: "#7c7c7c"
    property var model: null
    property bool hover: mouse.containsMouse
    property string toolTip: qsTr("Click to scroll here")
    property int prefereTooltipSide: Nl.OnTop
    property int toolTipStartDelay: 700
    property Item target: null
    property real position: 0
    property real pageSize: 1
    property int curListItem: 0
    property int total: 0
    property real itemW: total > 0 ? width / total : 0
    property var vals: [20 * DpiScale, 10 * DpiScale, 5 * DpiScale, 3 * DpiScale, 1 * DpiScale]
    property int rulerSteps: calcStep()

    // The time under the pointer, for the read-out.
    readonly property string hoverTime: MainWindow.formatSetOfNumbers([timeSplit.hours, timeSplit.minutes,
                                                                       timeSplit.seconds], ":", 2)

    signal scrollBarClicked()
    signal scrollBarClickedCtrl()

    function calcStep() {
        const w = itemW
        if (w === 0)
            return 1
        const steps = [1, 2, 5, 10, 30]
        // A width that is exactly a threshold may come out of the division a
        // hair below it.
        for (let i = 0; i < steps.length; ++i) {
            if (w + 1e-6 >= vals[i])
                return steps[i]
        }
        return w >= 0 ? 75 : 100
    }

    function millisecondsAt(x) {
        const fps = FramesModel.timelineFps
        if (width <= 0 || fps <= 0)
            return 0
        return Math.max(0, x / width) * (FramesModel.framesCount / fps * 1000)
    }

    Progress {
        id: timeSplit
        visible: false
        milliseconds: scrollbar.hover ? Math.round(scrollbar.millisecondsAt(mouse.mouseX)) : 0
    }

    Rectangle {
        id: visiblePart
        objectName: "visiblePart"
        x: scrollbar.position * scrollbar.width
        width: scrollbar.width * scrollbar.pageSize
        height: scrollbar.height
        color: "#191919"
        border.color: staticFrameColor
        visible: scrollbar.pageSize < 1
    }

    ListView {
        id: ruler
        objectName: "ruler"
        anchors.fill: parent
        orientation: ListView.Horizontal
        interactive: false
        // It never scrolls: marks past its right edge would only be built in vain.
        cacheBuffer: 0
        clip: true
        model: scrollbar.model
        delegate: RulerItem {
            required property int index
            width: scrollbar.itemW * scrollbar.rulerSteps
            height: ruler.height
            number: index * scrollbar.rulerSteps + FramesModel.startIndex
            linesColor: scrollbar.linesColor
            linesTextColor: scrollbar.linesTextColor
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: scrollbar.linesColor
    }

    Rectangle {
        id: hoverLine
        objectName: "hoverLine"
        visible: scrollbar.hover
        x: Math.round(mouse.mouseX)
        width: 1
        height: scrollbar.height
        color: activeColor

        LabelIndicator {
            objectName: "timeReadout"
            target: hoverLine
            text: scrollbar.hoverTime
            boxShift: shiftWithin(hoverLine.x, scrollbar.width)
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onContainsMouseChanged: {
            if (containsMouse) {
                if (WebcamGlobal.showToolTips) {
                    WebcamGlobal.currWinId = winId
                    WebcamGlobal.hoveredItem = scrollbar
                }
            } else if (WebcamGlobal.hoveredItem === scrollbar) {
                WebcamGlobal.hoveredItem = null
            }
        }
        onClicked: mouseEvent => {
            scrollbar.curListItem = scrollbar.itemW > 0 ? Math.round(mouseEvent.x / scrollbar.itemW) : 0
            if (mouseEvent.button === Qt.LeftButton && !(mouseEvent.modifiers & Qt.ControlModifier))
                scrollbar.scrollBarClicked()
            else
                scrollbar.scrollBarClickedCtrl()
        }
    }
}
