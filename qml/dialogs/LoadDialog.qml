import QtQuick
import Nl 1.0
import Progress 1.0

// The progress of every long operation: a project load or file job, a
// background job, the save of a captured still. Shows the caption, the bar,
// an estimate of the time left and the job's messages, and, once a render or
// an export is done, the buttons that show its result.
DialogDarkBox {
    id: dialog

    property int actualRobotJob: Nl.NoJob
    readonly property int currentRobotJob: MainWindow.currentRobotJob
    readonly property bool completed: MainWindow.progressTotal === 0
    readonly property bool indeterminate: MainWindow.progressTotal === 1
    readonly property bool capturing: WebcamGlobal.capturingInprogress >= 0
    // Progress counted at the previous estimate, and the rate since then.
    property int itemsWas: 0
    property real itemsPerSecond: 0
    // Seconds between two estimates.
    property int interva: 8
    property bool timeIsReady: false
    readonly property string timeLeft: MainWindow.formatNumber(timeSplit.hours, 2) + " " + qsTr("hrs") + ", "
                                       + MainWindow.formatNumber(timeSplit.minutes, 2) + " " + qsTr("min") + ", "
                                       + MainWindow.formatNumber(timeSplit.seconds, 2) + " " + qsTr("sec")
    readonly property string shownTimeLeft: timeIsReady && !completed ? timeLeft : ""
    readonly property alias stopButton: stopButton
    readonly property alias viewVideoButton: viewVideoButton
    readonly property alias viewFramesButton: viewFramesButton
    readonly property alias closeButton: closeButton
    readonly property alias estimateTimer: estimateTimer

    width: (indeterminate ? 10 : 16) * DefFontSizeNormal_x3
    height: column.height + 2 * DefFontSizeNormal
    Behavior on height {
        NumberAnimation { duration: 400 }
    }

    // Whether the dialog waits for the user is the gate's to say.
    function trackJob(job) {
        if (job !== Nl.NoJob)
            actualRobotJob = job
    }

    onCurrentRobotJobChanged: trackJob(currentRobotJob)
    Component.onCompleted: {
        // A job that ended while the page was loading still shows its result.
        trackJob(currentRobotJob !== Nl.NoJob ? currentRobotJob : appWindow.lastRobotJob)
        // Opened while work runs: the first estimate counts from here.
        itemsWas = MainWindow.progressCurrent
    }

    function updateEstimate() {
        const current = MainWindow.progressCurrent
        itemsPerSecond = (current - itemsWas) / interva
        if (itemsPerSecond > 0) {
            timeSplit.milliseconds = Math.round((MainWindow.progressTotal - current) / itemsPerSecond * 1000)
            timeIsReady = true
        }
        itemsWas = current
    }

    function close() {
        MainWindow.robotErrorCount = 0
        if (typeof robotMessgModel !== "undefined")
            robotMessgModel.clear()
        // Stopping at any other time would stop the next frame import.
        if (MainWindow.currentThreadOperation === Nl.OAddFrames
                || MainWindow.currentThreadOperation === Nl.OCopyFrames)
            MainWindow.stopLoadingProject()
        FramesModel.stopThreadAction()
        MainWindow.breakVeltoRobot("2")
        WebcamGlobal.dialogRemainsVisible = false
        WebcamGlobal.dialogClosing()
    }

    function viewVideo() {
        // The animation's page takes the place of this one.
        if (WebcamGlobal.renderFormatNameStr === VideoFormatWEBP) {
            close()
            appWindow.showRenderedVideo()
            return
        }
        if (WebcamGlobal.renderFormatNameStr === VideoFormatMPEG4)
            appWindow.showRenderedVideo()
        else
            MainWindow.showInGraphicalShell(WebcamGlobal.lastRenderedPath)
        close()
    }

    function viewExportedFrames() {
        MainWindow.showInGraphicalShell(WebcamGlobal.exportPath)
        // With errors the list stays to be read.
        if (MainWindow.robotErrorCount === 0)
            close()
    }

    Progress {
        id: timeSplit
        visible: false
    }

    Timer {
        id: estimateTimer
        interval: dialog.interva * 1000
        repeat: true
        triggeredOnStart: false
        running: MainWindow.progressTotal > 0
        onRunningChanged: {
            // Each run measures from where its work stood when it began.
            if (running) {
                dialog.itemsWas = MainWindow.progressCurrent
                dialog.timeIsReady = false
            }
        }
        onTriggered: dialog.updateEstimate()
    }

    Column {
        id: column
        x: DefFontSizeNormal_x2
        y: DefFontSizeNormal
        width: dialog.width - 2 * DefFontSizeNormal_x2
        spacing: DefFontSizeNormal

        Row {
            width: parent.width
            spacing: DefFontSizeNormal
            Text {
                id: title
                width: Math.min(implicitWidth, parent.width - (timeText.visible ? DefFontSizeNormal_x10 : 0))
                text: dialog.completed ? qsTr("Completed") : MainWindow.progressAction
                elide: Text.ElideRight
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }
            Text {
                id: timeText
                anchors.baseline: title.baseline
                width: parent.width - title.width - parent.spacing
                visible: text !== ""
                text: dialog.shownTimeLeft
                elide: Text.ElideRight
                font.pixelSize: DefFontSizeSmaler
                font.bold: true
                color: "#666666"
            }
        }

        Row {
            id: progressRow
            width: parent.width
            height: DefFontSizeNormal_x3
            spacing: DefFontSizeNormal
            visible: !dialog.completed

            SimpleProgressBar {
                anchors.verticalCenter: parent.verticalCenter
                width: dialog.capturing ? progressRow.width
                                        : progressRow.width - stopButton.width - 2 * progressRow.spacing
                progressTotal: MainWindow.progressTotal
                progressCurrent: MainWindow.progressCurrent
                showNumbers: !dialog.indeterminate
                showStripe: !dialog.indeterminate
                showIndicatorBody: !dialog.indeterminate
                trackColor: dialog.indeterminate ? "#00000000" : "#383838"
            }

            SimpleButton {
                id: stopButton
                anchors.verticalCenter: parent.verticalCenter
                visible: !dialog.capturing
                height: DefFontSizeNormal_x3
                icon: "svgicons/quit.svg"
                text: dialog.completed ? qsTr("Close") : qsTr("Cancel")
                onButtonClick: dialog.close()
            }
        }

        ErrorMessagesList {
            width: parent.width
            contentModel: typeof robotMessgModel !== "undefined" ? robotMessgModel : null
        }

        Row {
            anchors.right: parent.right
            spacing: DefFontSizeNormal
            visible: dialog.completed

            SimpleButton {
                id: viewVideoButton
                visible: dialog.actualRobotJob === Nl.RenderVideo
                height: DefFontSizeNormal_x3
                icon: "svgicons/hlopushka.svg"
                text: qsTr("View Video")
                onButtonClick: dialog.viewVideo()
            }
            SimpleButton {
                id: viewFramesButton
                visible: dialog.actualRobotJob === Nl.ExportFrames
                height: DefFontSizeNormal_x3
                icon: "svgicons/export.svg"
                text: qsTr("View Exported Frames")
                onButtonClick: dialog.viewExportedFrames()
            }
            SimpleButton {
                id: closeButton
                visible: !dialog.capturing
                height: DefFontSizeNormal_x3
                icon: "svgicons/quit.svg"
                text: qsTr("Close")
                onButtonClick: dialog.close()
            }
        }
    }
}
