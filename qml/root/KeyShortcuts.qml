import QtQuick
import Nl 1.0

// Every keyboard command of a scene. Holds the focus whenever no text input
// edits; reaches the enclosing scene through its ids `appWindow` and
// `timelineBox`, whose functions may be missing (a secondary window has no
// timeline), so a key never throws.
Item {
    id: keys
    objectName: "keyHandler"

    readonly property bool dialogOpen: MainWindow.qmlDialogVisible
    readonly property bool idle: MainWindow.currentRobotJob === Nl.NoJob
                                 && MainWindow.progressTotal === 0 && MainWindow.progressCurrent === 0
    // The saving side refuses too; the shortcut does not even ask while a
    // file job (a load among them) runs.
    readonly property bool canSave: MainWindow.projectLoaded
                                    && MainWindow.currentThreadOperation === Nl.ONoOperation

    focus: true

    Keys.onPressed: event => keys.pressed(event)
    Keys.onReleased: event => keys.released(event)

    function sceneCall(target, name, argument) {
        if (!target || typeof target[name] !== "function")
            return false
        if (argument === undefined)
            target[name]()
        else
            target[name](argument)
        return true
    }

    function appCall(name, argument) {
        return sceneCall(typeof appWindow !== "undefined" ? appWindow : null, name, argument)
    }

    function timelineCall(name) {
        return sceneCall(typeof timelineBox !== "undefined" ? timelineBox : null, name)
    }

    // The frames model publishes these flags only where its build has them.
    function setFramesFlag(name, value) {
        if (typeof FramesModel !== "undefined" && FramesModel && name in FramesModel)
            FramesModel[name] = value
    }

    function returnAction() {
        if (FramesModel.deletionConfirmed) {
            WebcamGlobal.globalDismiss()
            FramesModel.actionOnSelectedFrames(Nl.ActDelete)
        } else if (MainWindow.projectLoaded && WebcamGlobal.capturingInprogress === -1 && WebcamGlobal.connected) {
            WebcamGlobal.doCaptureFrame()
        } else {
            WebcamGlobal.accessToUnavailFeature(Nl.CameraCapture)
        }
        setFramesFlag("copyModeOn", false)
    }

    function quickViewToggle() {
        if (WebcamGlobal.currentActiveTab !== Nl.CaptureTab)
            return
        if (WebcamGlobal.camboxState === "liveViewPreviewIsOn")
            WebcamGlobal.displayTabShowCaptiured()
        else
            WebcamGlobal.displayTabShowLiveView()
    }

    function save() {
        if (canSave)
            WebcamGlobal.saveProject()
    }

    function pressed(event) {
        event.accepted = true
        if (dialogOpen)
            dialogKey(event)
        else if ((event.modifiers & Qt.KeypadModifier) && !event.isAutoRepeat)
            keypadKey(event)
        else
            sceneKey(event)
    }

    function released(event) {
        event.accepted = true
        if (!WebcamGlobal.timelineInteractive)
            WebcamGlobal.timelineInteractive = true
        // Space shows the other view only while it is held: its auto-repeat
        // must not flip the view back and forth.
        if (!dialogOpen && event.key === Qt.Key_Space && !event.isAutoRepeat)
            quickViewToggle()
        WebcamGlobal.keysReleased()
    }

    function dialogKey(event) {
        switch (event.key) {
        case Qt.Key_Escape:
            setFramesFlag("copyModeOn", false)
            if (idle) {
                WebcamGlobal.globalDismiss()
                WebcamGlobal.dialogClosing()
            }
            WebcamGlobal.printScreenModeOn = false
            WebcamGlobal.layersSettingsOn = false
            break
        case Qt.Key_Return:
            if (idle) {
                WebcamGlobal.globalConfirm()
                WebcamGlobal.dialogClosing()
            }
            WebcamGlobal.layersSettingsOn = false
            break
        case Qt.Key_Tab:
        case Qt.Key_Left:
        case Qt.Key_Right:
            if (!event.isAutoRepeat)
                WebcamGlobal.tab()
            break
        case Qt.Key_Space:
            if (WebcamGlobal.videoExtractorOn)
                WebcamGlobal.togglePlayerPlayPause()
            break
        default:
            // Ctrl+S is not honoured here: a dialog (a project's load
            // progress among them) stands between the user and the project.
            break
        }
    }

    // Home and End: the strip goes to its start or end and the first or the
    // last frame becomes the current one.
    function goToOuterFrame(toEnd) {
        if (toEnd)
            WebcamGlobal.timelineGotoEnd()
        else
            WebcamGlobal.timelineGotoStart()
        if (FramesModel.loaded && FramesModel.framesCount > 0 && !FramesModel.playing)
            FramesModel.currentIndex = toEnd ? FramesModel.last() : 0
    }

    function keypadKey(event) {
        switch (event.key) {
        case Qt.Key_Minus:
            WebcamGlobal.timelineHideAddBox()
            WebcamGlobal.globalDismiss()
            WebcamGlobal.timelineDismiss()
            break
        case Qt.Key_Plus:
            WebcamGlobal.timelineShowAddBox()
            break
        case Qt.Key_Home:
        case Qt.Key_7:
        case Qt.Key_9:
        case Qt.Key_PageUp:
            goToOuterFrame(false)
            break
        case Qt.Key_End:
        case Qt.Key_1:
        case Qt.Key_3:
        case Qt.Key_PageDown:
            goToOuterFrame(true)
            break
        case Qt.Key_Left:
            WebcamGlobal.timelinePrevFrame()
            break
        case Qt.Key_Right:
            WebcamGlobal.timelineNextFrame()
            break
        case Qt.Key_Tab:
            WebcamGlobal.switchDisplayTab()
            break
        case Qt.Key_0:
            if (WebcamGlobal.currentActiveTab === Nl.VideoTab)
                WebcamGlobal.togglePlayerPlayPause()
            else if (WebcamGlobal.currentActiveTab === Nl.TimingTab)
                appCall("stopPlayRamPreview")
            break
        case Qt.Key_Delete:
            WebcamGlobal.timelineDeleteFrames()
            break
        case Qt.Key_Enter:
        case Qt.Key_Return:
            returnAction()
            break
        default:
            break
        }
    }

    function stepFrame(event, forward) {
        if (WebcamGlobal.currentActiveTab === Nl.VideoTab) {
            if (forward)
                WebcamGlobal.videoPlayerStepRight()
            else
                WebcamGlobal.videoPlayerStepLeft()
            return
        }
        if (event.modifiers & Qt.ShiftModifier)
            WebcamGlobal.timelineSelectFrame()
        if (forward)
            WebcamGlobal.timelineNextFrame()
        else
            WebcamGlobal.timelinePrevFrame()
    }

    function sceneKey(event) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const tab = WebcamGlobal.currentActiveTab
        switch (event.key) {
        case Qt.Key_Return:
            returnAction()
            return
        case Qt.Key_Shift:
            WebcamGlobal.key_Shift()
            return
        case Qt.Key_Alt:
            WebcamGlobal.timelineInteractive = false
            WebcamGlobal.key_Alt()
            return
        case Qt.Key_Enter:
            if (!ctrl)
                WebcamGlobal.dialogClosing()
            return
        }
        if (ctrl) {
            switch (event.key) {
            case Qt.Key_C:
                timelineCall("copyFrames")
                return
            case Qt.Key_X:
                timelineCall("cutFrames")
                return
            case Qt.Key_V:
                timelineCall("pasteFrames")
                return
            case Qt.Key_D:
                WebcamGlobal.timelineFrameDuplicate()
                return
            case Qt.Key_S:
                save()
                return
            case Qt.Key_A:
                FramesModel.selectAll()
                return
            case Qt.Key_N:
                WebcamGlobal.projectCreateNew()
                return
            case Qt.Key_W:
                appCall("previewWindow")
                return
            case Qt.Key_O:
                appCall("openProject")
                return
            case Qt.Key_Z:
                FramesModel.undo()
                return
            case Qt.Key_Y:
                FramesModel.redo()
                return
            case Qt.Key_Q:
                MainWindow.quit()
                return
            }
        }
        switch (event.key) {
        case Qt.Key_P:
            appCall("propertiesBox")
            break
        case Qt.Key_I:
            if (ctrl && MainWindow.projectLoaded)
                appCall("importClipboardImages")
            break
        case Qt.Key_Equal:
            if (ctrl)
                WebcamGlobal.focusNear2()
            else
                WebcamGlobal.timelineShowAddBox()
            break
        case Qt.Key_Minus:
            if (ctrl)
                WebcamGlobal.focusFar2()
            else
                WebcamGlobal.timelineHideAddBox()
            break
        case Qt.Key_Escape:
            setFramesFlag("copyModeOn", false)
            setFramesFlag("cutModeOn", false)
            if (MainWindow.isFullscreen)
                appCall("toggleFullscreen")
            WebcamGlobal.globalDismiss()
            WebcamGlobal.timelineDismiss()
            WebcamGlobal.printScreenModeOn = false
            WebcamGlobal.layersSettingsOn = false
            break
        case Qt.Key_F1:
            WebcamGlobal.mainTabsState = "docsUIisOn"
            break
        case Qt.Key_F3:
            if (tab !== Nl.DocsTab)
                appCall("lastProjects")
            break
        case Qt.Key_F5:
            if (tab === Nl.CaptureTab) {
                if (WebcamGlobal.connected)
                    appCall("camReconnectConfirmBox")
                else
                    WebcamGlobal.capturingDeviceConnect()
            } else if (tab === Nl.DocsTab) {
                WebcamGlobal.webPaneReload()
            }
            break
        case Qt.Key_F6:
            if (tab === Nl.DocsTab)
                WebcamGlobal.webPaneExpand()
            else if (tab === Nl.CaptureTab || tab === Nl.TimingTab || tab === Nl.VideoTab)
                appCall("switchLayout", "maximized")
            break
        case Qt.Key_F11:
            appCall("toggleFullscreen")
            break
        case Qt.Key_F12:
            appCall("propertiesBox")
            FramesModel.layoutChanged()
            break
        case Qt.Key_F2:
            if (ctrl)
                WebcamGlobal.printScreenModeOn = !WebcamGlobal.printScreenModeOn
            break
        case Qt.Key_Insert:
            WebcamGlobal.timelineSelectFrame()
            break
        case Qt.Key_Delete:
            WebcamGlobal.timelineDeleteFrames()
            break
        case Qt.Key_End:
            goToOuterFrame(true)
            break
        case Qt.Key_Home:
            goToOuterFrame(false)
            break
        case Qt.Key_Left:
            if (!event.isAutoRepeat)
                stepFrame(event, false)
            break
        case Qt.Key_Right:
            if (!event.isAutoRepeat)
                stepFrame(event, true)
            break
        case Qt.Key_Space:
            if (tab === Nl.VideoTab)
                WebcamGlobal.togglePlayerPlayPause()
            else if (tab === Nl.TimingTab)
                appCall("stopPlayRamPreview")
            else if (tab === Nl.CaptureTab && !event.isAutoRepeat)
                quickViewToggle()
            break
        case Qt.Key_Tab:
            if (tab === Nl.CaptureTab)
                WebcamGlobal.switchDisplayTab()
            break
        case Qt.Key_Control:
            WebcamGlobal.key_Control()
            break
        case Qt.Key_Backspace:
            WebcamGlobal.key_Backspace()
            break
        case Qt.Key_MediaPlay:
            WebcamGlobal.key_MediaPlay()
            break
        case Qt.Key_MediaPause:
            WebcamGlobal.key_MediaPause()
            break
        case Qt.Key_MediaTogglePlayPause:
            WebcamGlobal.key_MediaTogglePlayPause()
            break
        case Qt.Key_MediaStop:
            WebcamGlobal.key_MediaStop()
            break
        case Qt.Key_MediaRecord:
            WebcamGlobal.key_MediaRecord()
            break
        case Qt.Key_MediaNext:
            WebcamGlobal.key_MediaNext()
            break
        case Qt.Key_MediaPrevious:
            WebcamGlobal.key_MediaPrevious()
            break
        default:
            break
        }
    }
}
