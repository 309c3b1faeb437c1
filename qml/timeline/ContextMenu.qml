import QtQuick
import Nl 1.0

// The frame context menu of the strip: cut, copy or paste, the frame's
// information and the external editor. WebcamGlobal.contextMenu(x, y) opens
// it at a point of the window, (0, 0) closes it; it shifts left and up so
// that it stays inside the window.
Item {
    id: contextMenu

    // The strip that runs the commands (the root scene's timelineBox).
    property var timeline: null
    // The requested point, in window coordinates.
    property int menuX: 0
    property int menuY: 0
    readonly property bool opened: menuX > 0 && menuY > 0
    readonly property alias closeTimer: closeTimer
    readonly property alias cutEntry: cutEntry
    readonly property alias copyEntry: copyEntry
    readonly property alias infoEntry: infoEntry
    readonly property alias editorEntry: editorEntry

    // Where the menu goes along one side of the window of the given length:
    // at the point, or as far back as it takes to fit, a little off the
    // pointer either way.
    function place(point, menuLength, windowLength) {
        const shifted = point + Math.min(0, windowLength - (point + menuLength)) - DefFontSizeNormal
        return Math.max(0, Math.min(shifted, windowLength - menuLength))
    }

    function open(requestX, requestY) {
        closeTimer.stop()
        menuX = requestX
        menuY = requestY
        if (!opened)
            return
        const atX = place(requestX, width, Window.width)
        const atY = place(requestY, height, Window.height)
        const local = parent ? parent.mapFromItem(null, atX, atY) : Qt.point(atX, atY)
        x = local.x
        y = local.y
    }

    function close() {
        closeTimer.stop()
        menuX = 0
        menuY = 0
    }

    objectName: "frameContextMenu"
    visible: opened
    z: 900
    // A translation longer than the menu widens it rather than being cut.
    width: Math.max(DefFontSizeNormal_x20, Math.ceil(editorText.advanceWidth) + editorEntry.iconSize
                    + editorEntry.paddings + 2 * DefFontSizeNano)
    height: entries.height

    TextMetrics {
        id: editorText
        font.pixelSize: editorEntry.fontSize
        text: editorEntry.text
    }

    Connections {
        target: WebcamGlobal
        function onContextMenu(menuX, menuY) { contextMenu.open(menuX, menuY) }
        function onGlobalDismiss() { contextMenu.close() }
    }

    // The pointer that leaves the menu closes it after a moment; coming back
    // to an entry keeps it open.
    Timer {
        id: closeTimer
        interval: 1000
        repeat: false
        onTriggered: contextMenu.close()
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        color: GlobalDarkestColor
        border.color: "#343434"
        border.width: 1
        radius: globalCorner
    }

    Column {
        id: entries
        width: parent.width

        CopyPasteButton {
            id: cutEntry
            cutmode: true
            timeline: contextMenu.timeline
            width: entries.width
            visible: !FramesModel.copyModeOn
            onButtonEntered: closeTimer.stop()
            onButtonExited: closeTimer.restart()
            onDone: contextMenu.close()
        }
        CopyPasteButton {
            id: copyEntry
            cutmode: false
            timeline: contextMenu.timeline
            width: entries.width
            visible: !FramesModel.cutModeOn
            onButtonEntered: closeTimer.stop()
            onButtonExited: closeTimer.restart()
            onDone: contextMenu.close()
        }
        CurrentFrameInfoBtn {
            id: infoEntry
            width: entries.width
            text: qsTr("Preview")
            onButtonEntered: closeTimer.stop()
            onButtonExited: closeTimer.restart()
            onButtonClick: contextMenu.close()
        }
        OpenWithExternalEditor {
            id: editorEntry
            objectName: "editorEntry"
            width: entries.width
            rezin: false
            alignLeft: true
            tint: GlobalDarkestColor
            paddings: DefFontSizeNormal
            // A picture that is not on disk comes back as the empty-frame
            // picture, which is nothing to edit.
            readonly property string picture: FramesModel.currentCaptured !== ""
                                              ? MainWindow.buildImagePath(Nl.CapFull, FramesModel.currentCaptured,
                                                                          true) : ""
            openThis: picture !== emptyFrameImage ? picture : ""
            onButtonEntered: closeTimer.stop()
            onButtonExited: closeTimer.restart()
            onButtonClick: contextMenu.close()
        }
    }
}
