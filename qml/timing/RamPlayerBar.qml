import QtQuick
import Nl 1.0
import CRamPreview 1.0
import Progress 1.0

// The Timing scene's player bar: picture sizes, the range and its presets,
// the frame counter, the range's playing time, the frame rates and the
// player's switches. The player is the frames model's; this only commands it.
Rectangle {
    id: bar
    objectName: "ramPlayerBar"

    property CRamPreview renderer: null
    // The direction chosen last with the direction button.
    property string directionText: FramesModel.playDirection === Nl.Backward ? qsTr("Backward") : qsTr("Forward")
    readonly property int frame: FramesModel.currentIndex + FramesModel.startIndex
    // Without frames the read-outs show dashes, not numbers of no frame.
    readonly property bool hasFrames: MainWindow.projectLoaded && FramesModel.framesCount > 0
    readonly property int lastSecondFrames: Math.round(FramesModel.timelineFps)
    readonly property real contentWidth: childrenWidth()
    // The room left is shared by the gaps between the shown entries and one
    // at the end.
    readonly property real entrySpacing: Math.min(12, Math.max(DefFontSizePico,
                                                               (width - DefFontSizeNano - contentWidth) / Math.max(1, shownEntries())))
    // What a short bar leaves out, first to last, so that the player's
    // switches stay in reach: the picture sizes, the set rate, the playing time.
    readonly property var optionalEntries: [sizesColumn, specifiedFps, playTime]
    readonly property int leftOut: entriesLeftOut()

    function childrenWidth() {
        let sum = 0
        for (let i = 0; i < row.children.length; ++i) {
            const child = row.children[i]
            if (child.visible)
                sum += child.width
        }
        return sum
    }

    function shownEntries() {
        let count = 0
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].visible)
                ++count
        }
        return count
    }

    // How many optional entries the bar's width cannot hold. Widths count
    // whether shown or not, so leaving one out does not change the sum.
    function entriesLeftOut() {
        let need = DefFontSizeNano
        for (let i = 0; i < row.children.length; ++i)
            need += row.children[i].width + DefFontSizePico
        let count = 0
        while (count < optionalEntries.length && need > width) {
            need -= optionalEntries[count].width + DefFontSizePico
            ++count
        }
        return count
    }

    // The range's last count frames.
    function lastFrames(count) {
        const total = FramesModel.framesCount
        if (total <= 0)
            return
        FramesModel.timelineRangeEnd = total - 1
        FramesModel.timelineRangeStart = Math.max(0, total - count)
    }

    function toggleAutoExtend() {
        FramesModel.autoMaximizeRange = !FramesModel.autoMaximizeRange
        if (FramesModel.autoMaximizeRange && FramesModel.framesCount > 0)
            FramesModel.timelineRangeEnd = FramesModel.framesCount - 1
        MainWindow.addSetting("autoMaximizeRange", FramesModel.autoMaximizeRange)
    }

    function toggleDirection() {
        if (FramesModel.playDirection === Nl.Forward) {
            FramesModel.playDirection = Nl.Backward
            directionText = qsTr("Backward")
        } else {
            FramesModel.playDirection = Nl.Forward
            directionText = qsTr("Forward")
        }
    }

    function playStop() {
        appWindow.stopPlayRamPreview()
    }

    function padded(n, size) {
        return String(n).padStart(size, "0")
    }

    height: DefFontSizeNormal_x3
    color: GlobalDarkestColor
    clip: false

    component BarButton: SimpleButton {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: DefFontSizeNormal_x2Half
        height: DefFontSizeNormal_x2Half
        paddings: 0
        iconSize: DefFontSizeNormal_Pltr
    }

    component BarValue: Value {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        separatorOn: false
        padding: 0
        fontSize: DefFontSizeSmaler
        valueFontSize: DefFontSizeSmaler
    }

    Progress {
        id: timeSplit
        visible: false
        milliseconds: Math.round(FramesModel.duration)
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: DefFontSizeNano
        spacing: bar.entrySpacing

        Behavior on spacing { NumberAnimation { duration: 400 } }

        // The two sizes one above the other: the bar is short of room.
        Column {
            id: sizesColumn
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.leftOut < 1
            BarValue {
                objectName: "ramSourceSize"
                anchors.verticalCenter: undefined
                height: textPaintedHeight
                fontSize: DefFontSizeEvenSmaler
                valueFontSize: DefFontSizeEvenSmaler
                value: !bar.hasFrames ? "-"
                                      : (bar.renderer ? bar.renderer.sourceImageWidth : 0) + " x "
                                        + (bar.renderer ? bar.renderer.sourceImageHeight : 0)
                toolTip: qsTr("Actual frame image size")
            }
            BarValue {
                objectName: "ramScreenSize"
                anchors.verticalCenter: undefined
                height: textPaintedHeight
                fontSize: DefFontSizeEvenSmaler
                valueFontSize: DefFontSizeEvenSmaler
                value: (bar.renderer ? Math.round(bar.renderer.width) : 0) + " x "
                       + (bar.renderer ? Math.round(bar.renderer.height) : 0)
                toolTip: qsTr("Frame on-screen size")
                valueTextColor: controlsTextColor
            }
        }
        RangeWarnerButton {
            anchors.verticalCenter: parent.verticalCenter
            height: DefFontSizeNormal_x2Half
        }
        ButtonDropPanel {
            id: rangeMenu
            objectName: "ramRangeMenu"
            anchors.verticalCenter: parent.verticalCenter
            height: DefFontSizeNormal_x2Half
            rezin: true
            paddings: DefFontSizeNormal
            topSide: true
            text: qsTr("Range") + ":"
            icon: FramesModel.autoMaximizeRange ? "svgicons/ram_range_auto.svg" : "svgicons/ram_range.svg"
            iconSize: DefFontSizeNormal_Pltr
            toolTip: qsTr("RAM-preview playback control")

            Column {
                spacing: DefFontSizePico
                MenuItem {
                    objectName: "ramRangeAll"
                    width: DefFontSizeNormal_x18
                    text: qsTr("All (%1)").arg(FramesModel.framesCount)
                    onButtonClick: {
                        WebcamGlobal.maximizeRange()
                        rangeMenu.close()
                    }
                }
                MenuItem {
                    objectName: "ramRangeLastFrames"
                    width: DefFontSizeNormal_x18
                    text: qsTr("Last %1 frames").arg(12)
                    onButtonClick: {
                        bar.lastFrames(12)
                        rangeMenu.close()
                    }
                }
                MenuItem {
                    objectName: "ramRangeLastSecond"
                    width: DefFontSizeNormal_x18
                    text: qsTr("Last Second (%1 frames)").arg(bar.lastSecondFrames)
                    onButtonClick: {
                        bar.lastFrames(bar.lastSecondFrames)
                        rangeMenu.close()
                    }
                }
                MenuItem {
                    objectName: "ramRangeAutoExtend"
                    width: DefFontSizeNormal_x18
                    text: qsTr("Auto Extend")
                    toolTip: qsTr("Extend range automatically, when new frames added")
                    isToggled: FramesModel.autoMaximizeRange
                    onButtonClick: bar.toggleAutoExtend()
                }
            }
        }
        NumberInput4 {
            id: rangeStartInput
            objectName: "ramRangeStart"
            anchors.verticalCenter: parent.verticalCenter
            fonColor: "#D48701"
            editable: true
            active: MainWindow.projectLoaded && FramesModel.framesCount > 0
            shift: FramesModel.startIndex
            minimum: 0
            maximum: Math.max(0, FramesModel.timelineRangeEnd)
            toolTip: qsTr("Timeline range start")
            onValueChangedManually: FramesModel.timelineRangeStart = value
            Binding on value { value: FramesModel.timelineRangeStart }
        }
        Text {
            objectName: "ramRangeSize"
            anchors.verticalCenter: parent.verticalCenter
            visible: MainWindow.projectLoaded
            font.pixelSize: DefFontSizeSmaler
            color: controlsTextColor
            text: !bar.hasFrames ? "-" : FramesModel.timelineRangeSize > 0 ? FramesModel.timelineRangeSize : "?"
        }
        NumberInput4 {
            id: rangeEndInput
            objectName: "ramRangeEnd"
            anchors.verticalCenter: parent.verticalCenter
            editable: true
            active: MainWindow.projectLoaded && FramesModel.framesCount > 0
            shift: FramesModel.startIndex
            minimum: FramesModel.timelineRangeStart
            maximum: Math.max(FramesModel.timelineRangeStart, FramesModel.framesCount - 1)
            toolTip: qsTr("Timeline range end")
            onValueChangedManually: FramesModel.timelineRangeEnd = value
            Binding on value { value: FramesModel.timelineRangeEnd }
        }
        Item {
            objectName: "ramFrameCounter"
            anchors.verticalCenter: parent.verticalCenter
            width: paddedText.implicitWidth
            height: paddedText.implicitHeight
            Text {
                id: paddedText
                anchors.right: parent.right
                font.pixelSize: DefFontSizeNormal
                font.family: "monospace"
                color: "#666666"
                text: bar.hasFrames ? MainWindow.formatNumber(bar.frame, 7) : "-------"
            }
            Text {
                objectName: "ramFrameNumber"
                anchors.right: parent.right
                font.pixelSize: DefFontSizeNormal
                font.family: "monospace"
                color: "#cdcdcd"
                text: bar.hasFrames ? bar.frame : ""
            }
        }
        Text {
            id: playTime
            objectName: "ramPlayTime"
            visible: bar.leftOut < 3
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: DefFontSizeSmaler
            font.family: "monospace"
            color: controlsTextColor
            text: bar.padded(timeSplit.hours, 2) + ":" + bar.padded(timeSplit.minutes, 2) + ":"
                  + bar.padded(timeSplit.seconds, 2) + ":" + bar.padded(timeSplit.mSeconds, 3)
        }
        BarValue {
            objectName: "ramActualFps"
            value: qsTr("FPS %1").arg(FramesModel.actualFps.toFixed(2))
            toolTip: qsTr("Actual ram-preview FPS")
        }
        BarValue {
            id: specifiedFps
            objectName: "ramSpecifiedFps"
            visible: bar.leftOut < 2
            value: " (" + FramesModel.timelineFps.toFixed(2) + ")"
            toolTip: qsTr("Specified FPS")
            valueTextColor: controlsTextColor
        }
        BarButton {
            id: playButton
            objectName: "ramPlayButton"
            icon: FramesModel.playing ? "svgicons/ram_stop.svg" : "svgicons/ram_play.svg"
            toolTip: qsTr("Press Spacebar to start/stop")
            active: MainWindow.projectLoaded && FramesModel.timelineRangeSize > 1
            isToggled: FramesModel.playing
            onButtonClick: bar.playStop()
        }
        BarButton {
            objectName: "ramLoopButton"
            icon: FramesModel.loop ? "svgicons/ram_loop.svg" : "svgicons/ram_noloop.svg"
            toolTip: FramesModel.loop ? qsTr("Loop") : qsTr("No Loop")
            isToggled: FramesModel.loop
            onButtonClick: FramesModel.loop = !FramesModel.loop
        }
        BarButton {
            objectName: "ramDirectionButton"
            icon: FramesModel.playDirection === Nl.Backward ? "svgicons/ram_backward.svg" : "svgicons/ram_forward.svg"
            toolTip: qsTr("Play direction") + ": " + bar.directionText
            onButtonClick: bar.toggleDirection()
        }
        BarButton {
            objectName: "ramPendulumButton"
            icon: "svgicons/ram_pendulum.svg"
            toolTip: qsTr("Pendulum mode")
            active: playButton.active && FramesModel.loop
            isToggled: FramesModel.pendulum
            onButtonClick: FramesModel.pendulum = !FramesModel.pendulum
        }
    }
}
