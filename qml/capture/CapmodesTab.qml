import QtQuick
import Nl 1.0
import "CaptureTarget.js" as CaptureTarget

// The Capture button and what one press takes: new frames or replaced ones,
// and how many of them.
Row {
    id: capmodes

    readonly property int framesPerPress: FramesModel.shootMultipleFrames + 1
    readonly property bool replacing: FramesModel.captureMode === Nl.CaptureModeReplace
    readonly property string modeToolTip: replacing ? qsTr("replace %1 existing frame(s)").arg(framesPerPress)
                                                    : qsTr("add %1 new frame(s)").arg(framesPerPress)
    readonly property alias captureButton: captureButton
    readonly property alias modeButton: modeButton
    readonly property alias modeRow: modeRow
    readonly property alias countRow: countRow
    readonly property alias shotsCounter: shotsCounter

    objectName: "capmodesTab"
    spacing: DefFontSizeNano

    function storedCount() {
        const stored = Number(MainWindow.getSetting("framestocapture", 0))
        return isNaN(stored) ? 0 : Math.max(0, Math.min(7, Math.round(stored)))
    }

    function chooseCount(index) {
        MainWindow.addSetting("framestocapture", index)
        FramesModel.shootMultipleFrames = index
        countRow.selectedIndex = index
        followReplacedRun()
    }

    function chooseMode(mode) {
        FramesModel.captureMode = mode
    }

    // In replace mode the frames a press replaces start at the current one;
    // it moves back so that they all fit before the end of the timeline.
    function followReplacedRun() {
        const current = FramesModel.currentIndex
        if (!replacing || current < 0)
            return
        const first = CaptureTarget.replacePlan(current, FramesModel.last(), FramesModel.shootMultipleFrames).first
        if (first !== current)
            FramesModel.currentIndex = first
    }

    // The stored choice wins over whatever set the frames per press meanwhile.
    function rebuild() {
        const index = storedCount()
        FramesModel.shootMultipleFrames = index
        countRow.selectedIndex = index
        modeRow.selectedIndex = replacing ? 1 : 0
        followReplacedRun()
    }

    Component.onCompleted: {
        modeModel.append({ "name": qsTr("Add"), "icon": "svgicons/capture_add.svg" })
        modeModel.append({ "name": qsTr("Replace"), "icon": "svgicons/capture_replace.svg" })
        for (let i = 1; i <= 8; ++i)
            countModel.append({ "name": String(i) })
        rebuild()
    }

    Connections {
        target: FramesModel
        function onCaptureModeChanged() { capmodes.rebuild() }
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                capmodes.rebuild()
        }
    }

    VeltoListModel { id: modeModel }
    VeltoListModel { id: countModel }

    ButtonDropPanel {
        id: modeButton
        objectName: "captureModeButton"
        anchors.verticalCenter: parent.verticalCenter
        height: DefFontSizeNormal_x3
        // The tabs sit at the foot of the narrow pane: the panel opens
        // upwards, and from the row's start it has the pane's width.
        topSide: true
        // The open panel lies over the buttons after it.
        z: 1
        iconSize: DefFontSizeNormal_x2
        icon: capmodes.replacing ? "svgicons/capture_replace.svg" : "svgicons/capture_add.svg"
        text: "(" + capmodes.framesPerPress + ")"
        toolTip: qsTr("Each time you press Capture button, Zorvane will:") + " " + capmodes.modeToolTip
        onIsOpenChanged: {
            if (isOpen)
                capmodes.rebuild()
        }
        onButtonCancel: {
            close()
            capmodes.chooseCount(0)
        }

        Column {
            spacing: DefFontSizeNano

            ButtonRow {
                id: modeRow
                objectName: "captureModeRow"
                emitGlobalSignal: false
                onManually: index => capmodes.chooseMode(index === 1 ? Nl.CaptureModeReplace : Nl.CaptureModeAppend)
                model: modeModel
            }

            ButtonRow {
                id: countRow
                objectName: "framesPerPressRow"
                itemsRezin: false
                defaultItemWidth: DefFontSizeNormal_x2Half
                emitGlobalSignal: false
                model: countModel
                onManually: index => capmodes.chooseCount(index)
            }
        }
    }

    Button {
        id: captureButton
        objectName: "captureButton"
        anchors.verticalCenter: parent.verticalCenter
        height: DefFontSizeNormal_x3
        paddings: DefFontSizeNormal
        icon: "svgicons/capture.svg"
        text: qsTr("Capture")
        toolTip: qsTr("Capture frame") + " [Enter]"
        active: WebcamGlobal.connected && MainWindow.projectLoaded && WebcamGlobal.capturingInprogress < 0
        onButtonClick: WebcamGlobal.doCaptureFrame()
    }

    Control {
        id: shotsCounter
        objectName: "shotsTakenCounter"
        anchors.verticalCenter: parent.verticalCenter
        visible: WebcamGlobal.rightPanelExpanded
        width: shotsText.implicitWidth + DefFontSizeNormal
        height: DefFontSizeNormal_x2
        color: GlobalDarkestColor
        toolTip: qsTr("The amount of shots taken since the opening of the project")

        Text {
            id: shotsText
            anchors.centerIn: parent
            text: FramesModel.shotsTaken
            font.pixelSize: DefFontSizeSmaler
            color: controlsTextColor
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            onEntered: shotsCounter.hoverIn()
            onExited: shotsCounter.hoverOut()
        }
    }
}
