import QtQuick

// Asks for an XML-only save (WebcamGlobal.autosave()) every autosaveDelay
// minutes while the open project has unsaved changes. A quiet interval pauses
// the timer (MainWindow.pauseAutosave); the next change of the project wakes
// it, so the first save after a pause comes one full interval after the
// change. The root scene makes one.
Timer {
    id: autosave

    property bool projectLoaded: MainWindow.projectLoaded

    interval: MainWindow.autosaveDelay * 60000
    repeat: true
    triggeredOnStart: false
    running: MainWindow.performAutosave && !MainWindow.pauseAutosave

    onTriggered: {
        if (!projectLoaded)
            return
        if (WebcamGlobal.projectChanged)
            WebcamGlobal.autosave()
        else
            MainWindow.pauseAutosave = true
    }
}
