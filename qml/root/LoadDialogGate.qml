import QtQuick
import Nl 1.0

// Opens and closes the progress dialog ("LoadDialog.qml") as the progress
// changes. It opens only where no other dialog is shown (the waiting page
// "Empty.qml" counts as none) and closes only itself, so a question or a form
// the user has open is never replaced or closed by a change of the progress;
// when that other dialog closes while work still runs, the progress comes
// back. The root scene makes one and its progressBox() calls progressBox().
Item {
    id: gate

    readonly property string pageName: "LoadDialog.qml"
    // The page shown before the latest change (not a binding: the handler
    // below needs the old value).
    property string lastPage: ""
    // Closed by the user while work still runs: the updates of that work do
    // not bring it back; the next work does.
    property bool dismissed: false
    // The job of the latest work, kept after it ends: a short job can end
    // before the page has loaded, which then shows this job's result.
    property int lastJob: Nl.NoJob

    visible: false

    Component.onCompleted: lastPage = MainWindow.qmlDialogUrl

    function fileName(url) {
        const text = String(url)
        return text.substring(text.lastIndexOf("/") + 1)
    }

    // The result of these jobs is worth a look: the dialog waits for the user,
    // also when the job ends before the page exists.
    function trackJob(job) {
        if (job !== Nl.NoJob) {
            lastJob = job
            WebcamGlobal.dialogRemainsVisible = job === Nl.RenderVideo || job === Nl.ExportFrames
                    || job === Nl.SplitVideo
        } else if (fileName(MainWindow.qmlDialogUrl) !== pageName) {
            lastJob = Nl.NoJob
            WebcamGlobal.dialogRemainsVisible = false
        }
    }

    function progressBox() {
        const shown = fileName(MainWindow.qmlDialogUrl)
        if (MainWindow.progressTotal === 0)
            dismissed = false
        if (MainWindow.progressTotal > 0 || MainWindow.robotErrorCount !== 0) {
            if ((shown === "" && !dismissed) || shown === "Empty.qml")
                MainWindow.qmlDialogUrl = pageName
        } else if (shown === pageName && !WebcamGlobal.dialogRemainsVisible) {
            MainWindow.qmlDialogUrl = ""
        }
    }

    Connections {
        target: MainWindow
        function onCurrentRobotJobChanged() {
            gate.trackJob(MainWindow.currentRobotJob)
        }
        function onProgressTotalChanged() {
            gate.progressBox()
        }
        function onQmlDialogUrlChanged() {
            const previous = gate.fileName(gate.lastPage)
            gate.lastPage = MainWindow.qmlDialogUrl
            if (gate.lastPage === "" && previous === gate.pageName && MainWindow.progressTotal > 0)
                gate.dismissed = true
            if (previous === gate.pageName && gate.lastPage !== previous && MainWindow.currentRobotJob === Nl.NoJob)
                gate.lastJob = Nl.NoJob
            if (gate.lastPage === "" && previous !== "" && previous !== gate.pageName
                    && MainWindow.progressTotal > 0)
                gate.progressBox()
        }
    }
}
