import QtQuick
import Nl 1.0

// The strip of frames at the bottom of the main window, shared by the capture
// and timing scenes, with its scrollbar and range control. Runs the timeline
// commands that reach it from its buttons, the context menu and the keys.
// The strip is a recycling list view: only the frames in view (and a short
// cache either side) have delegates, so a long animation scrolls as lightly
// as a short one.
Item {
    id: timeline
    objectName: "timeline"

    property int leftMostIndex: -1
    property bool rangeControlVisible: false
    property bool compactMode: false
    property bool arrowsVisible: true
    property real contentScale: 1
    property int currentMiddleFrame: -1
    property bool showQuickLoadPannel: true
    readonly property int framesTotal: FramesModel.loaded ? Math.max(0, FramesModel.framesCount - 1) : 0

    // Frames at either end of the drag rectangle (-1: none).
    property int dragLeftIndex: -1
    property int dragRightIndex: -1
    readonly property bool doubleDecker: FramesModel.doubleDecker
    readonly property alias strip: strip
    readonly property alias selector: selector
    readonly property alias toolbar: toolbar
    readonly property bool connected: strip.state === "connected"
    readonly property bool bottomRowsShown: !compactMode && strip.count > 0
    readonly property real infoHeight: Math.round(DefFontSizeSmaler * 1.4)
    readonly property real thumbHeight: Math.max(8, strip.height - infoHeight - 2 * Math.max(2, DefFontSizeNano) - 2)
    // Every delegate has the same width whatever its picture, so positions
    // are known before any thumbnail has loaded.
    readonly property real thumbWidth: {
        const size = MainWindow.scaledThumbSize
        const fitting = thumbHeight * 1.5
        return Math.round(size && size.width > 0 ? Math.min(size.width, fitting) : fitting)
    }

    signal contentEndReached()
    signal contentStartReached()

    // The rows around the strip grow with the interface scale; the strip keeps
    // room for a readable thumbnail whatever the stored height.
    readonly property real minimumHeight: bottomRows.implicitHeight + (toolbar.visible ? toolbar.height : 0)
                                          + Math.round(48 * DpiScale) + infoHeight
    height: Math.max(MainWindow.timelineH * (WebcamGlobal.timelineCompact ? 0.78 : 1),
                     bottomRowsShown ? minimumHeight : 0)

    function last() {
        return FramesModel.last()
    }

    function frameAt(x, y) {
        return strip.indexAt(strip.contentX + x, strip.contentY + y)
    }

    function updateDoubledecker() {
        WebcamGlobal.timelineCompact = !FramesModel.doubleDecker
    }

    function getCurrentMiddleFrame() {
        const middle = frameAt(strip.width / 2, strip.height / 3)
        currentMiddleFrame = middle >= 0 ? middle : FramesModel.lastAccessedIndex
    }

    function centreOn(index) {
        if (index >= 0 && index < strip.count)
            strip.positionViewAtIndex(index, ListView.Center)
    }

    function markModelCurrent() {
        if (strip.state === "connected" && strip.currentIndex !== FramesModel.currentIndex)
            strip.currentIndex = Qt.binding(() => FramesModel.currentIndex)
    }

    function goToFrame(frame, selectFrame, position) {
        centreOn(currentMiddleFrame)
    }

    function gotoLastFrame() {
        centreOn(currentMiddleFrame)
    }

    function repaintMy() {
        repaintOverlay.visible = true
        repaintTimer.restart()
    }

    function nextFrame() {
        FramesModel.currentIndex = FramesModel.currentIndex + 1
    }

    function prevFrame() {
        FramesModel.currentIndex = FramesModel.currentIndex - 1
    }

    function selectFrame() {
        FramesModel.switchSelectionOnSingleFrame(FramesModel.currentIndex)
    }

    function addRangeToGroup(indxOne, indexTwo) {
        FramesModel.addRangeToGroup(indxOne, indexTwo === undefined ? FramesModel.currentIndex : indexTwo)
    }

    function dismiss() {
        FramesModel.dismiss()
        FramesModel.copyModeOn = false
        FramesModel.cutModeOn = false
    }

    function moveFrames() {
        getCurrentMiddleFrame()
        FramesModel.actionOnSelectedFrames(Nl.ActMoveFrames)
    }

    function dublicateAndMoveFrames() {
        getCurrentMiddleFrame()
        FramesModel.duplicateQuantity = 1
        FramesModel.actionOnSelectedFrames(Nl.ActDuplicateAndMoveFrames)
    }

    function dublicateFrames() {
        getCurrentMiddleFrame()
        if (FramesModel.selectedCount === 0)
            FramesModel.switchSelectionOnSingleFrame(FramesModel.currentIndex)
        FramesModel.actionOnSelectedFrames(Nl.ActDuplicateFrames)
    }

    // Two presses: the first marks, the second deletes.
    function deleteFrames() {
        if (FramesModel.framesCount === 0)
            return
        if (!FramesModel.deletionConfirmed) {
            FramesModel.deletionConfirmed = true
            return
        }
        if (FramesModel.selectedCount > 0)
            FramesModel.actionOnSelectedFrames(Nl.ActDelete)
        else
            FramesModel.removeSingleFrame(-1, true, true)
    }

    function copyFrames() {
        if (!FramesModel.copyModeOn)
            FramesModel.copyModeOn = true
        if (FramesModel.selectedCount === 0) {
            FramesModel.duplicateQuantity = 1
            FramesModel.copyFrame()
        }
    }

    function cutFrames() {
        if (!FramesModel.cutModeOn)
            FramesModel.cutModeOn = true
        if (FramesModel.selectedCount === 0) {
            FramesModel.duplicateQuantity = 1
            FramesModel.copyFrame()
        }
    }

    function pasteFrames() {
        if (FramesModel.copyModeOn) {
            if (FramesModel.selectedCount > 0) {
                FramesModel.dublicateAndMoveFrames()
            } else {
                const row = FramesModel.pasteFrame()
                if (row >= 0) {
                    FramesModel.duplicateQuantity = 1
                    FramesModel.duplicateSingleFrame(row, Nl.CaptureModeAppend, FramesModel.currentIndex, true, 1)
                } else {
                    console.log("Error on paste frame: " + row)
                }
            }
            FramesModel.copyModeOn = false
        } else if (FramesModel.cutModeOn) {
            if (FramesModel.selectedCount > 0) {
                moveFrames()
            } else {
                const row = FramesModel.pasteFrame()
                if (row >= 0) {
                    FramesModel.duplicateQuantity = 1
                    FramesModel.moveSingleFrame(row, FramesModel.currentIndex)
                } else {
                    console.log("Error on move frame: " + row)
                }
            }
            FramesModel.cutModeOn = false
            FramesModel.emitChanged(0)
        }
    }

    function searchStaticness() {
        if (FramesModel.loaded)
            FramesModel.searchStaticness(-1, -1)
    }

    function maximizeRange() {
        if (!FramesModel.loaded)
            return
        FramesModel.timelineRangeStart = 0
        FramesModel.timelineRangeEnd = last()
    }

    function getVisibleFramesIndxs() {
        const left = frameAt(10, 30)
        const right = frameAt(strip.width - 10, 30)
        leftMostIndex = left
        return [Math.max(left - 2, 0), Math.min(right + 2, last())]
    }

    function gotoStart() {
        strip.positionViewAtBeginning()
    }

    function gotoEnd() {
        strip.positionViewAtEnd()
    }

    // One frame per wheel step: the frame after (or before) the one at the
    // left edge goes to the start of the view.
    function wheelStep(delta) {
        const left = frameAt(10, 30)
        if (left < 0)
            return
        const target = Math.max(0, Math.min(last(), left + (delta > 0 ? 1 : -1)))
        strip.positionViewAtIndex(target, ListView.Beginning)
    }

    function blinkNoProject() {
        noProjectBlink.restart()
    }

    onWidthChanged: {
        if (FramesModel.loaded)
            WebcamGlobal.globalDismiss()
    }

    Component.onCompleted: {
        FramesModel.autoMaximizeRange = MainWindow.getSetting("autoMaximizeRange", true) === true
                || String(MainWindow.getSetting("autoMaximizeRange", true)) === "true"
        const doubled = MainWindow.getSetting("doubleDecker", false)
        FramesModel.doubleDecker = doubled === true || String(doubled) === "true" || !FramesModel.playingCaptured
        updateDoubledecker()
    }

    Connections {
        target: WebcamGlobal
        function onDialogCurtainClick(x, y) {
            const point = strip.mapFromItem(null, x, y)
            const index = timeline.frameAt(point.x, point.y)
            if (index >= 0 && index !== FramesModel.currentIndex)
                FramesModel.currentIndex = index
        }
        function onMaximizeRange() { timeline.maximizeRange() }
        function onTimelineFrameDuplicate() { timeline.dublicateFrames() }
        function onTimelineDismiss() { timeline.dismiss() }
        function onTimelineGotoStart() { timeline.gotoStart() }
        function onTimelineGotoEnd() { timeline.gotoEnd() }
        function onTimelineSelectFrame() { timeline.selectFrame() }
        function onTimelineDeleteFrames() { timeline.deleteFrames() }
        function onTimelinePrevFrame() { timeline.prevFrame() }
        function onTimelineNextFrame() { timeline.nextFrame() }
        function onTimelineShowAddBox() {
            if (MainWindow.projectLoaded)
                toolbar.openAdd(true)
        }
        function onTimelineHideAddBox() { toolbar.closeAddPanels() }
        function onAccessToUnavailFeature(featureIndex) {
            if (featureIndex === Nl.CameraCapture || featureIndex === Nl.ProjectAccess)
                timeline.blinkNoProject()
        }
    }

    Connections {
        target: FramesModel
        function onLoadedChanged() {
            if (FramesModel.loaded)
                loadedTimer.restart()
        }
        function onTimelineChanged(action) {
            if (action >= 1024)
                return
            timeline.centreOn(FramesModel.lastAccessedIndex)
            timeline.searchStaticness()
            timeline.repaintMy()
        }
        function onCurrentIndexChanged() { timeline.getCurrentMiddleFrame() }
        function onPlayingChanged() {
            if (!FramesModel.playing)
                timeline.centreOn(FramesModel.currentIndex)
        }
        function onDublicateAndMoveFrames() { timeline.dublicateAndMoveFrames() }
        function onDoubleDeckerChanged() { timeline.updateDoubledecker() }
        function onConnectModel() {
            strip.state = "connected"
            timeline.centreOn(FramesModel.lastAccessedIndex)
        }
        function onDisconnectModel() {
            timeline.getCurrentMiddleFrame()
            strip.state = "unconnected"
        }
    }

    Connections {
        target: MainWindow
        function onCurrentThreadOperationChanged() {
            if (MainWindow.currentThreadOperation === Nl.OAddFrames)
                timeline.showQuickLoadPannel = false
        }
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded) {
                const doubled = MainWindow.getSetting("doubleDecker", false)
                FramesModel.doubleDecker = doubled === true || String(doubled) === "true"
                timeline.updateDoubledecker()
                timeline.showQuickLoadPannel = false
            } else {
                timeline.showQuickLoadPannel = true
            }
        }
        function onCurrentRobotJobChanged() { timeline.repaintMy() }
    }

    Timer {
        id: loadedTimer
        objectName: "stripLoadedTimer"
        interval: 1000
        onTriggered: {
            if (!FramesModel.loaded)
                return
            strip.positionViewAtEnd()
            WebcamGlobal.timelineGotoEnd()
            FramesModel.currentIndex = FramesModel.last()
        }
    }

    Timer {
        id: repaintTimer
        interval: 100
        onTriggered: repaintOverlay.visible = false
    }

    // Above the strip and the column, which its drop panels cover when open.
    TimelineToolbar {
        id: toolbar
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: !timeline.compactMode
        height: visible ? implicitHeight : 0
        timeline: timeline
    }

    Item {
        id: stripArea
        anchors.left: settingsColumn.right
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: bottomRows.top
        clip: true

        ListView {
            id: strip
            objectName: "timelineStrip"
            anchors.fill: parent
            anchors.leftMargin: timeline.arrowsVisible ? startButton.width : 0
            anchors.rightMargin: timeline.arrowsVisible ? endButton.width : 0
            orientation: ListView.Horizontal
            snapMode: ListView.NoSnap
            cacheBuffer: 1000
            reuseItems: true
            interactive: WebcamGlobal.timelineInteractive
            boundsBehavior: FramesModel.playing ? Flickable.StopAtBounds : Flickable.DragAndOvershootBounds
            highlightFollowsCurrentItem: true
            highlightMoveDuration: 0
            highlightMoveVelocity: -1
            state: "connected"
            delegate: TimelineFrame {
                owner: timeline
            }

            // Dragging the strip stops what a drag elsewhere would have
            // started, and pauses the live view while it lasts.
            onMovementStarted: {
                if (!draggingVertically && !dragging)
                    return
                WebcamGlobal.globalDismiss()
                if (WebcamGlobal.connected && WebcamGlobal.currentActiveTab === Nl.CaptureTab) {
                    livePaused = true
                    WebcamGlobal.paused = true
                }
            }
            // The view moves its current row itself when rows come and go
            // before it, after the model has told its own: the binding is
            // set again so that the mark stays on the model's current frame.
            onCurrentIndexChanged: {
                if (state === "connected" && currentIndex !== FramesModel.currentIndex)
                    Qt.callLater(timeline.markModelCurrent)
            }
            onMovementEnded: {
                if (livePaused) {
                    livePaused = false
                    WebcamGlobal.paused = false
                }
            }
            property bool livePaused: false

            states: [
                State {
                    name: "connected"
                    PropertyChanges {
                        strip.model: FramesModel
                        strip.currentIndex: FramesModel.currentIndex
                    }
                },
                State {
                    name: "unconnected"
                    PropertyChanges {
                        strip.model: null
                        strip.currentIndex: 0
                    }
                }
            ]
        }

        AreaSelector {
            id: selector
            anchors.fill: strip
            owner: timeline
        }

        TimelineMarkers {
            anchors.fill: strip
            owner: timeline
        }

        Rectangle {
            id: startButton
            objectName: "stripStartButton"
            visible: timeline.arrowsVisible
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: DefFontSizeNormal
            color: startMouse.containsMouse ? GlobalDarkColor : GlobalDarkerColor
            Text {
                anchors.centerIn: parent
                text: "\u25C0"
                color: "#9a9a9a"
                font.pixelSize: DefFontSizeSmaler
            }
            MouseArea {
                id: startMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: timeline.gotoStart()
            }
        }

        Rectangle {
            id: endButton
            objectName: "stripEndButton"
            visible: timeline.arrowsVisible
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: DefFontSizeNormal
            color: endMouse.containsMouse ? GlobalDarkColor : GlobalDarkerColor
            Text {
                anchors.centerIn: parent
                text: "\u25B6"
                color: "#9a9a9a"
                font.pixelSize: DefFontSizeSmaler
            }
            MouseArea {
                id: endMouse
                anchors.fill: parent
                hoverEnabled: true
                onClicked: timeline.gotoEnd()
            }
        }

        Text {
            objectName: "noFramesMessage"
            anchors.centerIn: parent
            visible: FramesModel.loaded && FramesModel.framesCount === 0 && !timeline.showQuickLoadPannel
            text: qsTr("No Frames")
            color: "#8a8a8a"
            font.pixelSize: DefFontSizeNormal
        }

        Rectangle {
            id: quickLoadPanel
            objectName: "quickLoadPanel"
            anchors.fill: parent
            visible: timeline.showQuickLoadPannel
            color: GlobalDarkestColor
            opacity: noProjectBlink.running ? blinkOpacity : 1
            property real blinkOpacity: 1

            Column {
                anchors.centerIn: parent
                spacing: DefFontSizeNano * 2
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, quickLoadPanel.width - DefFontSizeNormal_x2)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("No project. Create or load project to capture, add, remove or modify frames")
                    color: "#b0b0b0"
                    font.pixelSize: DefFontSizeNormal
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: DefFontSizeNormal
                    SimpleButton {
                        objectName: "quickNewProject"
                        text: qsTr("New project")
                        onButtonClick: WebcamGlobal.projectCreateNew()
                    }
                    SimpleButton {
                        objectName: "quickOpenProject"
                        text: qsTr("Open project")
                        onButtonClick: appWindow.openProject("")
                    }
                }
            }

            SequentialAnimation {
                id: noProjectBlink
                loops: 2
                NumberAnimation { target: quickLoadPanel; property: "blinkOpacity"; to: 0.3; duration: 150 }
                NumberAnimation { target: quickLoadPanel; property: "blinkOpacity"; to: 1; duration: 150 }
            }
        }

        Rectangle {
            id: cancelSelectionBar
            objectName: "cancelSelectionBar"
            // As narrow as its text, so the frame numbers either side stay readable.
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: Math.min(parent.width, cancelText.implicitWidth + DefFontSizeNormal_x2)
            height: cancelText.implicitHeight + DefFontSizeNano * 2
            radius: 2
            visible: FramesModel.selectedCount > 0 && !MainWindow.qmlDialogVisible && timeline.connected
                     && FramesModel.currentAction === Nl.ActNoAction
            color: "#cc202020"
            Text {
                id: cancelText
                anchors.centerIn: parent
                text: qsTr("Click here or press Esc to cancel selection")
                color: "#e0e0e0"
                font.pixelSize: DefFontSizeSmaler
            }
            MouseArea {
                anchors.fill: parent
                onClicked: timeline.dismiss()
            }
        }

        Rectangle {
            id: busyShade
            anchors.fill: parent
            visible: !timeline.connected
            color: "#88000000"
            BusyIndicator {
                anchors.centerIn: parent
                width: DefFontSizeNormal_x2
                height: DefFontSizeNormal_x2
            }
        }

        Rectangle {
            id: repaintOverlay
            anchors.fill: parent
            visible: false
            color: "#11000000"
        }
    }

    TimelineSettingsColumn {
        id: settingsColumn
        z: 1
        anchors.left: parent.left
        anchors.top: toolbar.bottom
        anchors.topMargin: DefFontSizeNano
        visible: !timeline.compactMode
        width: visible ? implicitWidth : 0
        availableHeight: stripArea.height - DefFontSizeNano
        timeline: timeline
    }

    Column {
        id: bottomRows
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: timeline.bottomRowsShown
        height: visible ? implicitHeight : 0

        TimelineIndicatorBand {
            id: indicatorBand
            width: parent.width
            visible: strip.contentWidth > strip.width
        }

        Scrollbar {
            id: scrollbar
            objectName: "timelineScrollbar"
            width: parent.width
            height: DefFontSizeNormal_x2
            // Rows arrive while a project loads, before the frame total is
            // known: a ruler over them then would lay out every row at no width
            // and build a mark for each.
            model: timeline.framesTotal > 0 ? strip.model : null
            target: strip
            position: strip.visibleArea.xPosition
            pageSize: strip.visibleArea.widthRatio
            total: timeline.framesTotal
            onScrollBarClicked: timeline.centreOn(curListItem)
            onScrollBarClickedCtrl: timeline.centreOn(curListItem)
        }

        ProgressControl {
            id: rangeControl
            objectName: "timelineRangeControl"
            // Half a knob of room on each side keeps the first and last knobs whole.
            x: handleSize / 2
            width: parent.width - handleSize
            height: implicitHeight
            model: FramesModel
            discrete: true
            total: timeline.framesTotal
            milliseconds: FramesModel.duration
            lockInRange: false
            currentLabel: String(FramesModel.currentIndex + FramesModel.startIndex)
            rangeStartLabel: String(FramesModel.timelineRangeStart + FramesModel.startIndex)
            rangeEndLabel: String(FramesModel.timelineRangeEnd + FramesModel.startIndex)
            rangeConrolVisible: WebcamGlobal.currentActiveTab === Nl.TimingTab
        }
    }
}
