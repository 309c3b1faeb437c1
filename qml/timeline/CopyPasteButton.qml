import QtQuick

// The cut or the copy entry of the frame context menu. Once a cut or a copy
// waits in the buffer, the same entry pastes it.
MenuItem {
    id: entry

    property bool cutmode: false
    // The strip that runs the commands (the root scene's timelineBox).
    property var timeline: null
    readonly property int selectedCount: FramesModel.selectedCount
    readonly property bool pasting: cutmode ? FramesModel.cutModeOn : FramesModel.copyModeOn

    signal done()

    function entryText() {
        if (pasting) {
            if (selectedCount > 0)
                return qsTr("Paste %1 Frames Here").arg(selectedCount)
            return cutmode ? qsTr("Paste After Current Frame") : qsTr("Paste 1 Frame Here")
        }
        if (cutmode)
            return selectedCount > 0 ? qsTr("Cut %1 Selected Frames").arg(selectedCount) : qsTr("Cut Current Frame")
        return selectedCount > 0 ? qsTr("Copy %1 Selected Frames").arg(selectedCount) : qsTr("Copy Current Frame")
    }

    function run() {
        if (!timeline)
            return
        if (pasting)
            timeline.pasteFrames()
        else if (cutmode)
            timeline.cutFrames()
        else
            timeline.copyFrames()
    }

    objectName: cutmode ? "cutEntry" : "copyEntry"
    active: MainWindow.projectLoaded && FramesModel.framesCount > 0
    height: DefFontSizeNormal_x3
    text: entryText()

    onButtonClick: {
        run()
        done()
    }
}
