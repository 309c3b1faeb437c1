import QtQuick
import OsSpecific 1.0
import Nl 1.0
import "CaptureNames.js" as CaptureNames

// The main window's scene: the four scenes behind their tabs, the project
// and window buttons, the picture area, the control panes, the timeline and
// the status bar, and over them the dialog host, the menu and the key
// handler. Its functions are the library the other QML files call.
Rectangle {
    id: appWindow

    width: MainWindow.windowSize.width
    height: MainWindow.windowSize.height
    color: MainWindow.globalFonColor
    border.width: 0

    // The capture side: which device files are shown, and the object that
    // drives the device (the camera window's item, or the stand-in).
    property CameraConnector cameraQML: emptyCamera
    property var capturingDeviceObject: deviceDummy
    // The main window publishes both to the rest of the program.
    onCameraQMLChanged: MainWindow.cameraQML = cameraQML
    onCapturingDeviceObjectChanged: MainWindow.capturingDeviceObject = capturingDeviceObject
    readonly property alias deviceDummy: deviceDummyItem
    readonly property alias emptyCamera: emptyCameraItem
    readonly property alias webCamera: webCameraItem
    readonly property alias hdmiTethering: hdmiTetheringItem

    readonly property alias messagesModel: messagesModelItem
    readonly property alias robotMessgModel: robotMessgModelItem
    readonly property int lastRobotJob: loadDialogGate.lastJob
    readonly property alias blankColors: blankColorsItem
    readonly property alias rgbGrad: rgbGradItem
    readonly property alias grayscaleGrad: grayscaleGradItem
    readonly property alias calc: calcItem
    readonly property int maxMessages: 23
    // Marks the device index in a device's list label.
    readonly property string deviceNumberMark: qsTr("#")
    property real adding: 1

    // Sizes and visibility of the parts, set by the layout states.
    property int topLineHeight: DefFontSizeNormal_x3
    property bool tabRowVisible: true
    property int leftColumnWidth: DefFontSizeNormal_x5
    property bool pictureAreaVisible: true
    property bool screenControlsVisible: true
    property bool panesVisible: true
    // The camera message shown over the picture is an error, which stays until the user dismisses it.
    property bool cameraMessageSticky: false
    property bool timelineVisible: true
    property bool rangeControlVisible: false
    property bool statusBarVisible: true
    property bool cameraVisible: true
    property bool ramPreviewVisible: false
    property bool videoPreviewVisible: false
    property bool docsVisible: false
    property bool pinButtonVisible: true
    property bool maximizeButtonVisible: true
    property bool maximized: false
    property string maximizeIcon: "svgicons/maximized.svg"
    readonly property bool panelOpen: WebcamGlobal.rightPanelPinned || WebcamGlobal.rightPanelExpanded

    onWidthChanged: MainWindow.redrawing()
    onHeightChanged: MainWindow.redrawing()

    // ---- small tests ----

    function ok(value) {
        return typeof value !== "undefined"
    }

    function checkVal(value, defaultValue) {
        if (ok(value))
            return value
        if (ok(defaultValue))
            return defaultValue
        return wrong
    }

    function find(array, item) {
        if (!array)
            return false
        for (let i = 0; i < array.length; ++i)
            if (array[i] === item)
                return true
        return false
    }

    // ---- dialogs and windows ----

    // Pages of later parts of the interface are not in the resources yet:
    // their buttons stay off and nothing opens an empty dialog for them.
    function hasDialog(page) {
        return MainWindow.fileExists(":/" + page)
    }

    function openDialog(page) {
        if (!hasDialog(page)) {
            console.warn("No dialog page", page)
            return
        }
        MainWindow.qmlDialogUrl = page
    }

    function videoExtractorWarningDialog() { openDialog("VideoExtractorWarning.qml") }
    function devSelectDialog() { openDialog("DeviceSelectionDialog.qml") }
    function camReconnectConfirmBox() { openDialog("CamReconnectConfirmDialog.qml") }
    function camDisconnectConfirmBox() { openDialog("CamDisconnectConfirmDialog.qml") }
    function camReloadDeviceConfirmBox() { openDialog("CamReloadDeviceConfirmDialog.qml") }
    function saveConfirmBox() { openDialog("SaveConfirmDialog.qml") }
    function projectPresetsBox() { openDialog("ProjectPresets.qml") }
    function postProcessFiltersDialog() { openDialog("PostProcessFiltersDialog.qml") }
    function aboutBox() { openDialog("About.qml") }
    function lastProjects() { openDialog("LastProjects.qml") }
    function propertiesBox() { openDialog("PropertiesDialog.qml") }
    function framePropertiesBox() { openDialog("FramePropertiesDialog.qml") }
    function projectBrowser() { openDialog("ProjectBrowser.qml") }
    function importClipboardImages() { openDialog("ConfirmImagesImportDialog.qml") }
    function exposureControlDialog() { openDialog("ExposureControl.qml") }

    function videoImportDialog() {
        WebcamGlobal.playerSource = ""
        WebcamGlobal.playerPaused = true
        WebcamGlobal.playerPlaying = false
        WebcamGlobal.videoExtractorOn = true
        openDialog("VideoImportDialog.qml")
    }

    function progressBox() {
        loadDialogGate.progressBox()
    }

    function previewWindow() { MainWindow.subWindow(Nl.PreviewWindow) }
    function lightboxWindow() { MainWindow.subWindow(Nl.LightboxWindow) }
    function videoVillageWindow() { MainWindow.subWindow(Nl.VideoVillageWindow) }
    function oscilloscopeWindow() { MainWindow.subWindow(Nl.Oscilloscope) }

    // ---- layout ----

    function switchLayout(mode) {
        const current = WebcamGlobal.mainTabsState
        if (current === "docsUIisOn")
            return
        const suffix = "_" + mode
        if (mode !== "maximized" && mode !== "compacted")
            return
        if (current.indexOf("_") < 0)
            WebcamGlobal.mainTabsState = current + suffix
        else if (current.endsWith(suffix))
            WebcamGlobal.mainTabsState = current.substring(0, current.length - suffix.length)
    }

    function toggleFullscreen() {
        if (MainWindow.isFullscreen)
            MainWindow.normal()
        else
            MainWindow.fullscreen()
    }

    function repaint() {
        if (!repaintAnimation.running)
            repaintAnimation.start()
    }

    // The live picture fits the capture display's view, between its tool
    // columns and above its layer bar.
    function rescale() {
        const view = captureDisplay.flickerBox
        WebcamGlobal.calculateDisplayAndCoordSystemScale(view.width, view.height)
    }

    // ---- projects ----

    function openProject(path) {
        const result = MainWindow.projectFileOpen(ok(path) && path ? path : "")
        switch (result) {
        case Nl.FileIsOk:
            WebcamGlobal.appendMessage(Nl.FileMessage, Nl.Info, qsTr("Project loaded"))
            break
        case Nl.FileDoesntExists:
            WebcamGlobal.appendMessage(Nl.FileMessage, Nl.Error, qsTr("Project file not found"))
            break
        case Nl.FileAlreadyOpened:
            WebcamGlobal.appendMessage(Nl.FileMessage, Nl.Error, qsTr("Project already loaded"))
            break
        default:
            break
        }
        return result
    }

    function createNewProject() {
        return MainWindow.saveProjectXmlFile(Nl.NewProject)
    }

    function saveProjectAs() {
        addLastProject()
        return MainWindow.saveProjectXmlFile(Nl.SaveProjectAs)
    }

    function saveProject(mode) {
        addLastProject()
        return MainWindow.saveProjectXmlFile(ok(mode) ? mode : Nl.SaveProject)
    }

    // The saves nobody asked for. While a quit, open or new project waits
    // behind the save question, a save would run that step before the user
    // has answered.
    function automaticSave() {
        if (!MainWindow.projectLoaded || WebcamGlobal.afterConfirmAction !== Nl.NoAfterConfirmAction)
            return false
        return MainWindow.saveProjectXmlFile(Nl.SaveProjectXMLonly)
    }

    function lastProjectRecord() {
        const now = new Date()
        let thumb = ""
        if (FramesModel.currentCapturedThumb !== "") {
            const path = MainWindow.buildImagePath(Nl.CapTumb, FramesModel.currentCapturedThumb)
            if (MainWindow.fileExists(path))
                thumb = path
        }
        return {
            "sortkey": Number(Qt.formatDateTime(now, "yyyyMMddhhmmss")),
            "lastModifiedTime": Qt.formatTime(now, "hh:mm:ss"),
            "lastModifiedDate": Qt.formatDate(now, "dd MMMM, dddd yyyy"),
            "name": MainWindow.projName,
            "frames": FramesModel.framesCount,
            "path": MainWindow.projPath,
            "framesize": WebcamGlobal.cropAreaW + " x " + WebcamGlobal.cropAreaH,
            "tmb": thumb,
            "suffix": ""
        }
    }

    function addLastProject() {
        if (MainWindow.projName === "default" || MainWindow.legacyProject || MainWindow.projPath === "")
            return
        MainWindow.setGroupSetting(LastProjectsKey, MainWindow.projName, lastProjectRecord())
    }

    // ---- capture ----

    function doCaptureFrame() {
        if (!WebcamGlobal.ready || WebcamGlobal.savingFrame || WebcamGlobal.capturingInprogress !== -1)
            return
        const timestamp = WebcamGlobal.timeStamp()
        const number = CaptureNames.frameNumber(FramesModel.captureMode === Nl.CaptureModeReplace,
                                                FramesModel.currentIndex, FramesModel.framesCount)
        // The prefix and the thumbnail suffix come from project files and the
        // user: only what a file name may hold goes into the paths.
        const settings = {
            "useFrameNameMask": WebcamGlobal.useFrameNameMask,
            "frameNameMask": CaptureNames.fileNamePart(MainWindow.cleanStr(WebcamGlobal.frameNameMask, true)),
            "thumbLabel": WebcamGlobal.thumbLabel,
            "frameLabel": WebcamGlobal.frameLabel,
            "thumbExt": CaptureNames.fileNamePart(MainWindow.cleanStr(WebcamGlobal.thumbExt, true)),
            "frameExt": WebcamGlobal.frameExt
        }
        const names = CaptureNames.frameFileNames(settings, MainWindow.formatNumber(number), timestamp)
        WebcamGlobal.captureFrame(WebcamGlobal.frameExt, MainWindow.capFullDirPath + names.full,
                                  MainWindow.capTumbDirPath + names.thumbnail)
        WebcamGlobal.unsavedCapturedTumb = names.thumbnail
        WebcamGlobal.unsavedCapturedFull = names.full
    }

    function afterCapture() {
        automaticSave()
        WebcamGlobal.timelineGotoEnd()
        if (!selectLastFrame.running)
            selectLastFrame.start()
        if (WebcamGlobal.beepWhenCaptured)
            MainWindow.playSound(1)
    }

    function addToGroup(index) {
        if (index !== FramesModel.currentIndex)
            FramesModel.addRangeToGroup(FramesModel.currentIndex, index)
    }

    function stopPlayRamPreview() {
        if (FramesModel.currentAction !== Nl.ActNoAction)
            return
        if (FramesModel.playing)
            FramesModel.stop()
        else
            FramesModel.play()
    }

    function toggleEyedropper() {
        WebcamGlobal.eyedropperOn = !WebcamGlobal.eyedropperOn
    }

    // The Video scene's player reads no animated WebP: that plays in a page of its own.
    function showRenderedVideo() {
        const path = WebcamGlobal.lastRenderedPath
        if (path.toLowerCase().endsWith("." + VideoFormatWEBP)) {
            openDialog("RenderedAnimationDialog.qml")
            return
        }
        WebcamGlobal.mainTabsState = "playbackUIisOn"
        if (path !== "" && MainWindow.fileExists(path))
            WebcamGlobal.playerSource = path
    }

    function stopPlaying() {
        if (FramesModel.playing)
            FramesModel.stop()
    }

    // ---- capture device ----

    function loadCapturingPlugin() {
        if (WebcamGlobal.connected)
            return
        cameraQML = MainWindow.currentCapturingDevice === Nl.CapturingDeviceHDMITethering ? hdmiTethering : webCamera
    }

    function reloadCapturingDevice() {
        if (capturingDeviceObject && capturingDeviceObject.threadIsRunning)
            return
        if (WebcamGlobal.connected || reloadSequence.running)
            return
        reloadSequence.start()
    }

    // A device name tells a webcam from a video-capture dongle: every name
    // that names none of the webcam words is a dongle.
    function deviceTypeByName(label) {
        const name = String(label).toLowerCase()
        const words = [qsTr("device"), qsTr("camera"), "web", "usb", "logi", "microsoft", "razer", "mevo", "defe",
                       "sven", "trust", "tec", "gopro", "creat", "b2", "rosewill", "intel", "front", "rear",
                       "device", "genius"]
        for (let i = 0; i < words.length; ++i)
            if (name.indexOf(words[i]) >= 0)
                return Nl.CapturingDeviceWebcam
        return Nl.CapturingDeviceHDMITethering
    }

    function fillDeviceList(devices) {
        const kind = MainWindow.currentCapturingDevice
        if (kind !== Nl.CapturingDeviceWebcam && kind !== Nl.CapturingDeviceHDMITethering)
            return
        const list = capturingDeviceObject ? capturingDeviceObject.listOfCameras : null
        if (!list)
            return
        list.aboutToChange()
        list.clear()
        // A hot-plug refresh must not take the user's device away while it
        // is still there; only a vanished choice falls to the last match.
        let chosenPresent = false
        let lastMatch = -1
        for (let i = 0; i < devices.length; ++i) {
            const label = devices[i].name + " " + deviceNumberMark + devices[i].index
            list.append({ "name": label, "value": devices[i].index, "image": wrong, "isize": wrong,
                          "battery": -1 })
            if (devices[i].index === WebcamGlobal.camindex)
                chosenPresent = true
            if (deviceTypeByName(label) === kind)
                lastMatch = devices[i].index
        }
        if (!chosenPresent && lastMatch >= 0)
            WebcamGlobal.camindex = lastMatch
        list.changesDone()
        WebcamGlobal.capturingDevicesListChanged()
    }

    // ---- messages ----

    function senderName(sender) {
        switch (sender) {
        case Nl.CameraMessage: return qsTr("Camera")
        case Nl.RobotMessage: return qsTr("Robot")
        case Nl.FileMessage: return qsTr("File")
        case Nl.ZeitRafferMessage: return qsTr("Time-Lapse Photography")
        case Nl.VideoPlayerMessage: return qsTr("VideoPlayer")
        default: return ""
        }
    }

    function recordMessage(sender, type, text) {
        if (!text)
            return
        if (type !== Nl.FatalError && type !== Nl.Error && type !== Nl.Warning && type !== Nl.Info)
            return
        const model = sender === Nl.RobotMessage ? robotMessgModelItem : messagesModelItem
        model.insert(0, { "type": type, "comment": senderName(sender) + ": " + text })
        if (model.count > maxMessages)
            model.remove(model.count - 1)
        if (sender === Nl.CameraMessage) {
            cameraMessageSticky = type === Nl.Error || type === Nl.FatalError
            WebcamGlobal.cameraMessageText = text
        }
    }

    function launchVideoImport() {
        WebcamGlobal.clearCache()
        WebcamGlobal.playerPaused = true
        openDialog("Empty.qml")
        videoImportStart.restart()
    }

    // ---- shared resources ----

    ListModel {
        id: blankColorsItem
        ListElement { colorValue: "#FFFFFF" }
        ListElement { colorValue: "#0000FF" }
        ListElement { colorValue: "#00FF00" }
        ListElement { colorValue: "#FF9900" }
        ListElement { colorValue: "#FF0000" }
        ListElement { colorValue: "#000000" }
    }

    Gradient {
        id: rgbGradItem
        GradientStop { position: 1.0; color: Qt.hsla(1.0, 0.9, 0.5, 1.0) }
        GradientStop { position: 0.875; color: Qt.hsla(0.875, 0.9, 0.5, 1.0) }
        GradientStop { position: 0.75; color: Qt.hsla(0.75, 0.9, 0.5, 1.0) }
        GradientStop { position: 0.625; color: Qt.hsla(0.625, 0.9, 0.5, 1.0) }
        GradientStop { position: 0.5; color: Qt.hsla(0.5, 0.9, 0.5, 1.0) }
        GradientStop { position: 0.375; color: Qt.hsla(0.375, 0.9, 0.5, 1.0) }
        GradientStop { position: 0.25; color: Qt.hsla(0.25, 0.9, 0.5, 1.0) }
        GradientStop { position: 0.125; color: Qt.hsla(0.125, 0.9, 0.5, 1.0) }
        GradientStop { position: 0.0; color: Qt.hsla(0.0, 0.9, 0.5, 1.0) }
    }

    Gradient {
        id: grayscaleGradItem
        GradientStop { position: 0.0; color: "white" }
        GradientStop { position: 1.0; color: "black" }
    }

    Calculator { id: calcItem }
    ListModel { id: messagesModelItem }
    ListModel { id: robotMessgModelItem }

    CameraConnector { id: emptyCameraItem; name: qsTr("Undefined") }
    CameraConnector {
        id: webCameraItem
        name: qsTr("web camera")
        window: "NewWebCameraWindow.qml"
        controls: "NewWebCameraControls.qml"
    }
    CameraConnector {
        id: hdmiTetheringItem
        name: qsTr("Video capture")
        window: "NewWebCameraWindow.qml"
        controls: "NewWebCameraControls.qml"
    }
    DeviceDummy { id: deviceDummyItem }

    OsSpecific {
        id: osSpecific
        objectName: "osSpecific"
        onUsbCapturingDevicesListChanged: appWindow.fillDeviceList(usbCapturingDevicesList)
        onDeviceChanged: {
            if (!WebcamGlobal.connected)
                WebcamGlobal.getCapturingDevicesList()
        }
    }

    // ---- timers and sequences ----

    SequentialAnimation {
        id: repaintAnimation
        loops: 2
        PropertyAction { target: appWindow; property: "adding"; value: 1 }
        PauseAnimation { duration: 100 }
        PropertyAction { target: appWindow; property: "adding"; value: 0 }
    }

    SequentialAnimation {
        id: reloadSequence
        ScriptAction {
            script: {
                const device = appWindow.capturingDeviceObject
                if (!WebcamGlobal.connected && !(device && device.threadIsRunning)) {
                    appWindow.cameraQML = appWindow.emptyCamera
                    appWindow.capturingDeviceObject = appWindow.deviceDummy
                }
            }
        }
        PauseAnimation { duration: 1200 }
        ScriptAction {
            script: {
                if (!WebcamGlobal.connected)
                    appWindow.loadCapturingPlugin()
            }
        }
    }

    Timer {
        id: selectLastFrame
        interval: 500
        onTriggered: {
            if (WebcamGlobal.jumpToLastFrame)
                FramesModel.currentIndex = FramesModel.last()
        }
    }

    Timer {
        id: inactivityWatch
        interval: 60000
        repeat: true
        running: WebcamGlobal.connected && WebcamGlobal.inactivityWatchOn
                 && MainWindow.currentCapturingDevice === Nl.CapturingDeviceCanonEOS
        onTriggered: WebcamGlobal.checkUserInactivity()
    }

    Timer {
        id: videoImportStart
        interval: 2000
        onTriggered: MainWindow.importVideo()
    }

    // ---- reactions ----

    Connections {
        target: FramesModel
        function onAddedJustCapturedFrame() { appWindow.afterCapture() }
        function onProgressTotalChanged() {
            if (FramesModel.progressTotal === 0)
                WebcamGlobal.globalDismiss()
        }
        function onTimelineFpsChanged() { WebcamGlobal.timelineFps = FramesModel.timelineFps }
    }

    Connections {
        target: CurvesModel
        function onPathHasChanged() {
            if (MainWindow.projectLoaded)
                WebcamGlobal.changed()
        }
    }

    Connections {
        target: WebcamGlobal
        function onPausedChanged() {
            if (!WebcamGlobal.paused && WebcamGlobal.currentActiveTab === Nl.CaptureTab)
                appWindow.rescale()
        }
        function onKey_Backspace() { CurvesModel.removePoint() }
        function onDialogClosing() {
            MainWindow.resetSpecialColor()
            WebcamGlobal.playerPaused = true
            MainWindow.qmlDialogUrl = ""
            keyHandler.forceActiveFocus()
        }
        function onShowProjectPresets() { appWindow.projectPresetsBox() }
        function onReloadCapturingDevice() { appWindow.reloadCapturingDevice() }
        function onConnectedChanged() {
            WebcamGlobal.updateWebcamSettings()
            if (!WebcamGlobal.connected && WebcamGlobal.closeWhenDisconnected) {
                console.log("Camera disconnected while having Quit request")
                MainWindow.quit(true)
            }
        }
        function onDoCaptureFrame() { appWindow.doCaptureFrame() }
        function onProjectCreateNew() { appWindow.createNewProject() }
        function onGlobalDismiss() {
            keyHandler.forceActiveFocus()
            WebcamGlobal.frameWrapper = Nl.NoFrameWrapper
            if (!WebcamGlobal.timelineInteractive)
                WebcamGlobal.timelineInteractive = true
            CurvesModel.clearSelected()
        }
        function onCurrentActiveTabChanged() {
            WebcamGlobal.montageMode = WebcamGlobal.currentActiveTab === Nl.TimingTab
            WebcamGlobal.layersSettingsOn = false
            // A scene switched by key leaves the pointer where it was: the tip
            // of what it was over is no longer on screen.
            WebcamGlobal.hoveredItem = null
        }
        function onAutosave() { appWindow.automaticSave() }
        function onSaveAndCleanup() { appWindow.saveProject(Nl.SaveProjectAndCleanup) }
        function onSaveProject() { appWindow.saveProject() }
        function onAppendMessage(msgSender, msgType, msgText) { appWindow.recordMessage(msgSender, msgType, msgText) }
        function onGetCapturingDevicesList() { osSpecific.getDevices() }
        function onLaunchVideoImport() { appWindow.launchVideoImport() }
        function onShowVideoExtractorWarningDialog() { appWindow.videoExtractorWarningDialog() }
    }

    Connections {
        target: MainWindow
        function onUserIsActive() { WebcamGlobal.inactivityElapsed = 0 }
        function onCurrentThreadOperationChanged() {
            if (WebcamGlobal.connected && WebcamGlobal.currentActiveTab === Nl.CaptureTab)
                WebcamGlobal.paused = MainWindow.currentThreadOperation !== Nl.ONoOperation
        }
        function onRedrawWindow() { appWindow.repaint() }
        function onQmlDialogUrlChanged() {
            const open = MainWindow.qmlDialogUrl !== ""
            const tab = WebcamGlobal.currentActiveTab
            if (tab === Nl.CaptureTab && WebcamGlobal.connected) {
                WebcamGlobal.paused = open
                if (open)
                    appWindow.stopPlaying()
            } else if (tab === Nl.TimingTab && open) {
                WebcamGlobal.flipFlop = Nl.NoFlipFlop
                appWindow.stopPlaying()
            }
        }
        function onStartProjectLoad() {
            if (WebcamGlobal.connected) {
                WebcamGlobal.paused = true
                appWindow.rescale()
            }
        }
        function onCurrentRobotJobChanged() {
            if (WebcamGlobal.connected && WebcamGlobal.currentActiveTab === Nl.CaptureTab)
                WebcamGlobal.paused = MainWindow.currentRobotJob !== Nl.NoJob
        }
        function onProjLoadedChanged() {
            if (!MainWindow.projectLoaded)
                return
            appWindow.addLastProject()
            // Frames per capture press: the stored choice (one frame unless chosen).
            FramesModel.shootMultipleFrames = MainWindow.getSetting("framestocapture", 0)
            WebcamGlobal.projectChanged = false
            if (WebcamGlobal.connected && WebcamGlobal.currentActiveTab === Nl.CaptureTab)
                WebcamGlobal.paused = false
            appWindow.rescale()
            if (WebcamGlobal.postProcessing === Nl.NonRealtimeProcessing)
                WebcamGlobal.postProcessSettingsChanged()
        }
        function onConfirmClose() {
            appWindow.stopPlaying()
            keyHandler.forceActiveFocus()
            appWindow.saveConfirmBox()
        }
    }

    Component.onCompleted: {
        MainWindow.cameraQML = cameraQML
        MainWindow.capturingDeviceObject = capturingDeviceObject
        loadCapturingPlugin()
        progressBox()
        if (MainWindow.openPrevWndwOnStart)
            previewWindow()
        if (MainWindow.openLightboxWndwOnStart)
            lightboxWindow()
        if (MainWindow.openOscilloscopyWndwOnStart)
            oscilloscopeWindow()
        if (MainWindow.openVillageWndwOnStart)
            videoVillageWindow()
        WebcamGlobal.rightPanelExpanded = MainWindow.getSetting("rightPanelExpanded", false)
        WebcamGlobal.rightPanelPinned = MainWindow.getSetting("rightPanelPinned", true)
    }

    // ---- layout states ----

    state: WebcamGlobal.mainTabsState

    states: [
        State {
            name: "captureUIisOn"
            StateChangeScript {
                script: {
                    WebcamGlobal.playerPaused = true
                    WebcamGlobal.ramPaused = true
                    WebcamGlobal.currentActiveTab = Nl.CaptureTab
                    WebcamGlobal.paused = false
                    appWindow.stopPlaying()
                    WebcamGlobal.resetVideoPlayer(true)
                }
            }
        },
        State {
            name: "captureUIisOn_maximized"
            extend: "captureUIisOn"
            PropertyChanges {
                appWindow.topLineHeight: 1
                appWindow.tabRowVisible: false
                appWindow.leftColumnWidth: 0
                appWindow.screenControlsVisible: false
                appWindow.panesVisible: false
                appWindow.timelineVisible: false
                appWindow.statusBarVisible: false
                appWindow.maximized: true
                appWindow.maximizeIcon: "svgicons/minimized.svg"
            }
        },
        State {
            name: "timingUIisOn"
            PropertyChanges {
                appWindow.cameraVisible: false
                appWindow.ramPreviewVisible: true
                appWindow.rangeControlVisible: true
            }
            StateChangeScript {
                script: {
                    WebcamGlobal.playerPaused = true
                    WebcamGlobal.stackMode = Nl.NoStack
                    WebcamGlobal.flipFlop = Nl.NoFlipFlop
                    WebcamGlobal.ramPaused = false
                    WebcamGlobal.resetVideoPlayer(true)
                    WebcamGlobal.currentActiveTab = Nl.TimingTab
                    WebcamGlobal.paused = true
                }
            }
        },
        State {
            name: "timingUIisOn_maximized"
            extend: "timingUIisOn"
            PropertyChanges {
                appWindow.topLineHeight: 1
                appWindow.tabRowVisible: false
                appWindow.leftColumnWidth: 0
                appWindow.screenControlsVisible: false
                appWindow.panesVisible: false
                appWindow.timelineVisible: false
                appWindow.statusBarVisible: false
                appWindow.maximized: true
                appWindow.maximizeIcon: "svgicons/minimized.svg"
            }
        },
        State {
            name: "playbackUIisOn"
            PropertyChanges {
                appWindow.cameraVisible: false
                appWindow.videoPreviewVisible: true
                appWindow.timelineVisible: false
                appWindow.statusBarVisible: false
            }
            StateChangeScript {
                script: {
                    WebcamGlobal.stackMode = Nl.NoStack
                    WebcamGlobal.flipFlop = Nl.NoFlipFlop
                    WebcamGlobal.ramPaused = true
                    WebcamGlobal.currentActiveTab = Nl.VideoTab
                    WebcamGlobal.videoExtractorOn = false
                    appWindow.stopPlaying()
                    WebcamGlobal.paused = true
                    if (WebcamGlobal.playerPaused)
                        WebcamGlobal.playerPaused = false
                }
            }
        },
        State {
            name: "playbackUIisOn_maximized"
            extend: "playbackUIisOn"
            PropertyChanges {
                appWindow.topLineHeight: 1
                appWindow.tabRowVisible: false
                appWindow.leftColumnWidth: 0
                appWindow.screenControlsVisible: false
                appWindow.panesVisible: false
                appWindow.maximized: true
                appWindow.maximizeIcon: "svgicons/minimized.svg"
            }
        },
        State {
            name: "docsUIisOn"
            PropertyChanges {
                appWindow.leftColumnWidth: 0
                appWindow.pictureAreaVisible: false
                appWindow.screenControlsVisible: false
                appWindow.panesVisible: false
                appWindow.timelineVisible: false
                appWindow.statusBarVisible: false
                appWindow.cameraVisible: false
                appWindow.docsVisible: true
                appWindow.pinButtonVisible: false
                appWindow.maximizeButtonVisible: false
            }
            StateChangeScript {
                script: {
                    WebcamGlobal.playerPaused = true
                    WebcamGlobal.stackMode = Nl.NoStack
                    WebcamGlobal.flipFlop = Nl.NoFlipFlop
                    WebcamGlobal.ramPaused = true
                    WebcamGlobal.currentActiveTab = Nl.DocsTab
                    appWindow.stopPlaying()
                    WebcamGlobal.paused = true
                    WebcamGlobal.resetVideoPlayer(true)
                }
            }
        }
    ]

    // ---- picture markers, above everything ----

    EyedropperInfo {
        objectName: "eyedropperInfo"
        colorValue: WebcamGlobal.eyedropperColor
        colorR: WebcamGlobal.eyedropperColorValue.r !== undefined ? WebcamGlobal.eyedropperColorValue.r : 255
        colorG: WebcamGlobal.eyedropperColorValue.g !== undefined ? WebcamGlobal.eyedropperColorValue.g : 255
        colorB: WebcamGlobal.eyedropperColorValue.b !== undefined ? WebcamGlobal.eyedropperColorValue.b : 255
        colorName: WebcamGlobal.eyedropperColorValue.name !== undefined ? WebcamGlobal.eyedropperColorValue.name
                                                                          : "#FFFFFF"
    }

    MaskCircle {
        objectName: "maskCircle"
        z: 2000
    }

    // ---- the frame ----

    Rectangle {
        id: topLine
        z: 600
        width: parent.width
        height: appWindow.topLineHeight
        color: GlobalDarkerColor

        Row {
            id: tabRow
            height: parent.height
            spacing: DefFontSizeNano
            visible: appWindow.tabRowVisible

            Item { width: DefFontSizeNormal_x5; height: 1 }

            SceneTab {
                objectName: "captureTab"
                text: qsTr("Capture")
                icon: "svgicons/capture.svg"
                toolTip: WebcamGlobal.cameraName
                scene: "captureUIisOn"
            }
            SceneTab {
                objectName: "timingTab"
                text: qsTr("Timing")
                icon: "svgicons/timing.svg"
                toolTip: qsTr("Timing. Export video. Export sequence of frames")
                scene: "timingUIisOn"
            }
            SceneTab {
                objectName: "videoTab"
                text: qsTr("Video")
                icon: "svgicons/hlopushka.svg"
                toolTip: qsTr("Video playback")
                scene: "playbackUIisOn"
            }
            SceneTab {
                objectName: "docsTab"
                text: qsTr("Docs")
                icon: "svgicons/localpage.svg"
                toolTip: qsTr("User documentation")
                scene: "docsUIisOn"
            }

            MessagesBox {
                id: messagesBox
                anchors.verticalCenter: parent.verticalCenter
                contentModel: messagesModelItem
            }

            Value {
                anchors.verticalCenter: parent.verticalCenter
                visible: WebcamGlobal.connected
                vname: WebcamGlobal.cameraName
                value: WebcamGlobal.uptime
                separatorOn: MainWindow.currentCapturingDevice === Nl.CapturingDeviceCanonEOS
                toolTip: separatorOn ? qsTr("Camera name and uptime") : qsTr("Camera name")
            }
        }
    }

    Row {
        id: topRightButtons
        z: 620
        anchors.right: parent.right
        anchors.rightMargin: DefFontSizeNano
        y: 0
        height: DefFontSizeNormal_x3
        spacing: DefFontSizeNano

        SimpleButton {
            id: pinButton
            objectName: "pinButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: appWindow.pinButtonVisible
            icon: "svgicons/project_presets.svg"
            text: WebcamGlobal.rightPanelPinned ? qsTr("Pinned panel") : qsTr("Sliding panel")
            rezin: true
            height: DefFontSizeNormal_x2Half
            onButtonClick: {
                WebcamGlobal.rightPanelPinned = !WebcamGlobal.rightPanelPinned
                MainWindow.addSetting("rightPanelPinned", WebcamGlobal.rightPanelPinned)
            }
        }
        SimpleButton {
            id: maximizeButton
            objectName: "maximizeButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: appWindow.maximizeButtonVisible
            icon: appWindow.maximizeIcon
            toolTip: qsTr("Maximized preview")
            width: DefFontSizeNormal_x2Half
            height: DefFontSizeNormal_x2Half
            onButtonClick: {
                if (WebcamGlobal.currentActiveTab === Nl.DocsTab)
                    WebcamGlobal.webPaneExpand()
                else
                    appWindow.switchLayout("maximized")
            }
        }
        SimpleButton {
            objectName: "fullscreenButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: MainWindow.isFullscreen ? "svgicons/normalscreen.svg" : "svgicons/fullscreen.svg"
            toolTip: MainWindow.isFullscreen ? qsTr("Exit Fullscreen mode") : qsTr("Enter Fullscreen mode")
            width: DefFontSizeNormal_x2Half
            height: DefFontSizeNormal_x2Half
            onButtonClick: appWindow.toggleFullscreen()
        }
        SimpleButton {
            objectName: "quitButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: MainWindow.isFullscreen
            icon: "svgicons/quit.svg"
            width: DefFontSizeNormal_x2Half
            height: DefFontSizeNormal_x2Half
            onButtonClick: MainWindow.quit(false)
        }
    }

    Rectangle {
        id: leftColumn
        objectName: "leftColumn"
        z: 127
        anchors.top: topLine.bottom
        anchors.bottom: timelineArea.top
        width: appWindow.leftColumnWidth
        visible: width > 0
        color: GlobalDarkerColor

        // Eight buttons stand in the column: in a short window they shrink
        // so that none lies under the two at the foot.
        readonly property int buttonSize: Math.max(DefFontSizeNormal_x2,
                                                   Math.min(DefFontSizeNormal_x4,
                                                            Math.floor((height - 12 * DefFontSizeNano) / 8)))
        readonly property int iconSize: Math.min(DefFontSizeNormal_x2Half, Math.round(buttonSize * 0.6))

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: DefFontSizeNano
            spacing: DefFontSizeNano

            AddProjectButtons {
                size: leftColumn.buttonSize
                iconImageSize: leftColumn.iconSize
                tint: GlobalDarkerColor
            }
            SimpleButton {
                id: saveButton
                objectName: "saveButton"
                icon: "svgicons/save_file.svg"
                toolTip: qsTr("Save project")
                width: leftColumn.buttonSize
                height: leftColumn.buttonSize
                iconSize: leftColumn.iconSize
                active: MainWindow.projectLoaded && WebcamGlobal.projectChanged
                onButtonClick: appWindow.saveProject()

                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: "#DF000000"
                    visible: MainWindow.projectLoaded && !WebcamGlobal.projectChanged
                }
            }
            SimpleButton {
                objectName: "saveAsButton"
                icon: "svgicons/save_file_as.svg"
                toolTip: qsTr("Save project as")
                width: leftColumn.buttonSize
                height: leftColumn.buttonSize
                iconSize: leftColumn.iconSize
                active: MainWindow.projectLoaded
                onButtonClick: appWindow.saveProjectAs()
            }
            ButtonDropPanel {
                objectName: "windowsButton"
                icon: "svgicons/manage_windows.svg"
                toolTip: qsTr("Show windows")
                width: leftColumn.buttonSize
                height: leftColumn.buttonSize
                iconSize: leftColumn.iconSize
                leftSide: true

                Column {
                    spacing: DefFontSizeNano
                    Button {
                        icon: "svgicons/new_window.svg"
                        text: qsTr("Open additional window")
                        alignLeft: true
                        active: !MainWindow.prevWndwVisible
                        onButtonClick: appWindow.previewWindow()
                    }
                    Button {
                        icon: "svgicons/lightbox.svg"
                        text: qsTr("Open lighbox window")
                        alignLeft: true
                        active: !MainWindow.lightboxWndwVisible
                        onButtonClick: appWindow.lightboxWindow()
                    }
                }
            }
        }

        AboutAndProperties {
            objectName: "aboutAndProperties"
            buttonSize: leftColumn.buttonSize
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: DefFontSizeNano
        }
    }

    // The middle: the picture of the current scene.
    Item {
        id: pictureArea
        objectName: "pictureArea"
        z: WebcamGlobal.currentActiveTab === Nl.VideoTab ? 99 : 120
        anchors.top: topLine.bottom
        anchors.left: leftColumn.right
        anchors.right: WebcamGlobal.rightPanelPinned && appWindow.panesVisible ? panesBox.left : parent.right
        anchors.rightMargin: !WebcamGlobal.rightPanelPinned && appWindow.panesVisible ? DefFontSizeNormal_x5 : 0
        anchors.bottom: screenControls.top
        visible: appWindow.pictureAreaVisible
        clip: WebcamGlobal.currentActiveTab === Nl.CaptureTab

        onWidthChanged: appWindow.rescale()
        onHeightChanged: appWindow.rescale()

        Connections {
            target: captureDisplay.flickerBox
            function onWidthChanged() { appWindow.rescale() }
            function onHeightChanged() { appWindow.rescale() }
        }

        // The capture scene's layered view, with the camera window in its live layer.
        Item {
            id: cameraDisplay
            objectName: "cameraDisplay"
            anchors.fill: parent
            anchors.margins: appWindow.maximized ? 0 : DefFontSizeNano
            visible: appWindow.cameraVisible

            Display {
                id: captureDisplay
                objectName: "display"
                anchors.fill: parent
                device: appWindow.capturingDeviceObject
                source: appWindow.cameraQML.window !== "" ? "qrc:/" + appWindow.cameraQML.window : ""
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: DefFontSizeNormal
            visible: appWindow.cameraVisible && MainWindow.projectLoaded && appWindow.maximized
            color: "#cdcdcd"
            font.pixelSize: DefFontSizeNormal
            text: qsTr("Press 'Enter' key to capture")
        }

        Item {
            id: ramPreviewArea
            objectName: "ramPreviewArea"
            anchors.fill: parent
            visible: appWindow.ramPreviewVisible

            ScenePartLoader {
                id: ramPreviewLoader
                objectName: "ramPreviewLoader"
                anchors.fill: parent
                tab: Nl.TimingTab
                partFile: "qrc:/QRamPreview.qml"
                followsPanel: false
            }
        }

        // The player is made only while the Video scene shows.
        Item {
            id: videoPreviewArea
            objectName: "videoPreviewArea"
            anchors.fill: parent
            anchors.topMargin: DefFontSizeNormal_x3
            visible: appWindow.videoPreviewVisible

            Loader {
                id: videoPreviewLoader
                objectName: "videoPreviewLoader"
                anchors.fill: parent
                active: WebcamGlobal.currentActiveTab === Nl.VideoTab
                source: active ? "qrc:/VideoPreview.qml" : ""
            }
        }

        PopupMessage {
            anchors.centerIn: parent
            active: appWindow.maximized
            text: qsTr("Return to normal state") + " [F6]"
        }
    }

    // The screen controls come with the preview; their strip keeps its place.
    Item {
        id: screenControls
        objectName: "screenControls"
        z: 1000
        anchors.left: leftColumn.right
        // Before the capture-modes strip while it shows beside the folded panel.
        anchors.right: capmodesStrip.visible ? capmodesStrip.left : pictureArea.right
        anchors.bottom: timelineArea.top
        height: appWindow.screenControlsVisible ? DefFontSizeNormal_x3 : 0
        visible: appWindow.screenControlsVisible

        // The Timing scene checks the frame against the captured pictures
        // (their size comes with the RAM preview), the others against the camera.
        ScreenControls {
            readonly property bool timing: WebcamGlobal.currentActiveTab === Nl.TimingTab
            anchors.fill: parent
            comment: timing ? qsTr("captured image size") : qsTr("current camera resolution")
            refSizeW: timing && ramPreviewLoader.part ? ramPreviewLoader.part.sourceImageWidth
                                                      : WebcamGlobal.coordSystemWidth
            refSizeH: timing && ramPreviewLoader.part ? ramPreviewLoader.part.sourceImageHeight
                                                      : WebcamGlobal.coordSystemHeight
            compacto: WebcamGlobal.currentActiveTab === Nl.VideoTab
        }
    }

    Rectangle {
        id: panesBox
        objectName: "panesBox"
        // Over the screen controls, which come first, and under the dialogs.
        z: 1000
        anchors.right: parent.right
        anchors.top: topLine.bottom
        anchors.bottom: timelineArea.top
        anchors.rightMargin: appWindow.adding
        width: appWindow.panesVisible ? (appWindow.panelOpen ? ControlsPanesBoxW : DefFontSizeNormal_x5) : 0
        visible: appWindow.panesVisible
        color: GlobalDarkerColor

        Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.InCubic } }

        Item {
            id: panesContent
            objectName: "panesContent"
            anchors.fill: parent

            CaptureControlsPane {
                anchors.fill: parent
                visible: WebcamGlobal.currentActiveTab === Nl.CaptureTab
                expanded: appWindow.panelOpen
                windowHeight: appWindow.height
                device: appWindow.capturingDeviceObject
                controlsFile: appWindow.cameraQML.controls
            }
            // A short window leaves the pane less room than its export tabs
            // and the tab row above them need: it scrolls then.
            Item {
                anchors.fill: parent
                visible: WebcamGlobal.currentActiveTab === Nl.TimingTab

                Flickable {
                    id: renderScroll
                    objectName: "renderPaneScroll"
                    readonly property var pane: renderPaneLoader.part
                    readonly property real neededHeight: pane ? pane.exportTabs.height + 3 * pane.upperTabs.tabHeight
                                                                + DefFontSizeNormal_x4
                                                              : 0
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: appWindow.panelOpen ? Math.max(height, neededHeight) : height
                    interactive: contentHeight > height
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    ScenePartLoader {
                        id: renderPaneLoader
                        objectName: "renderPaneLoader"
                        width: renderScroll.width
                        height: renderScroll.contentHeight
                        tab: Nl.TimingTab
                        partFile: "qrc:/RenderPane.qml"
                        expanded: appWindow.panelOpen
                        onLoaded: part.frameChosen.connect(index => timelineBox.centreOn(index))
                    }
                    // The Timing scene's view and pane are made on the same
                    // visit, in no set order.
                    Binding {
                        target: renderPaneLoader.item
                        property: "ramPreviewItem"
                        value: ramPreviewLoader.item
                        when: renderPaneLoader.item !== null
                    }
                }

                ScrollBarG {
                    target: renderScroll
                }
            }
            ScenePartLoader {
                objectName: "videoPaneLoader"
                anchors.fill: parent
                visible: WebcamGlobal.currentActiveTab === Nl.VideoTab
                tab: Nl.VideoTab
                partFile: "qrc:/VideoPane.qml"
                expanded: appWindow.panelOpen
            }
        }

        Rectangle {
            anchors.right: parent.left
            width: DefFontSizeNano
            height: parent.height
            color: "#10000000"
        }

        SimpleButton {
            objectName: "expandButton"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: DefFontSizeNormal_x5
            height: DefFontSizeNormal_x3
            visible: !WebcamGlobal.rightPanelPinned
            icon: "svgicons/left.svg"
            iconRotation: WebcamGlobal.rightPanelExpanded ? 180 : 0
            onButtonClick: {
                WebcamGlobal.rightPanelExpanded = !WebcamGlobal.rightPanelExpanded
                MainWindow.addSetting("rightPanelExpanded", WebcamGlobal.rightPanelExpanded)
            }
        }
    }

    // While the panel is neither pinned nor out, the Capture button and its
    // modes stay in reach on a strip at the lower right, beside the panel.
    Rectangle {
        id: capmodesStrip
        objectName: "capmodesStrip"
        z: 1000
        anchors.right: panesBox.left
        anchors.bottom: timelineArea.top
        width: stripCapmodes.width + 2 * DefFontSizeNano
        height: DefFontSizeNormal_x3
        visible: WebcamGlobal.currentActiveTab === Nl.CaptureTab && appWindow.panesVisible
                 && appWindow.screenControlsVisible && !WebcamGlobal.rightPanelPinned
                 && !WebcamGlobal.rightPanelExpanded
        color: GlobalDarkerColor

        CapmodesTab {
            id: stripCapmodes
            x: DefFontSizeNano
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    // The timeline keeps its height; the strip inside shrinks in compact mode.
    Rectangle {
        id: timelineArea
        objectName: "timelineArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: statusBar.top
        height: appWindow.timelineVisible ? Math.max(MainWindow.timelineH, timelineBox.height) : 0
        visible: appWindow.timelineVisible
        color: GlobalDarkestColor

        Timeline {
            id: timelineBox
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }

    ContextMenu {
        timeline: timelineBox
    }

    Rectangle {
        id: statusBar
        objectName: "statusBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: appWindow.statusBarVisible ? DefFontSizeNormal_x2 + 2 : 0
        visible: appWindow.statusBarVisible
        color: GlobalDarkestColor
        clip: true

        Row {
            anchors.centerIn: parent
            spacing: DefFontSizeNormal
            Repeater {
                model: [
                    [qsTr("Cancel selection"), qsTr("Esc")],
                    [qsTr("Select frame"), qsTr("Ctrl + Left click")],
                    [qsTr("Select group"), qsTr("Shift + Left click")],
                    [qsTr("or"), qsTr("Middle mouse button + drag")],
                    [qsTr("Move frame"), qsTr("Alt + drag")],
                    [qsTr("Duplicate"), qsTr("Ctrl + D")]
                ]
                delegate: Row {
                    required property var modelData
                    spacing: DefFontSizeNano
                    Text {
                        color: "#999999"
                        font.pixelSize: DefFontSizeSmaler
                        text: parent.modelData[0]
                    }
                    Text {
                        color: "#cdcdcd"
                        font.pixelSize: DefFontSizeSmaler
                        text: parent.modelData[1]
                    }
                }
            }
        }
    }

    // The documentation scene.
    Item {
        id: docsArea
        objectName: "docsArea"
        anchors.top: topLine.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: appWindow.docsVisible

        DocsView {
            objectName: "docsView"
            anchors.fill: parent
        }
    }

    // ---- overlays ----

    Autosave { id: autosave }
    LoadDialogGate { id: loadDialogGate }

    // Files dragged onto the window: pictures, a project file, or a video for
    // the Video scene. Every drop is taken as a copy, so that the source never
    // deletes the files it offered for a move.
    DropArea {
        id: rootDropArea
        objectName: "rootDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: drag => drag.accept(Qt.CopyAction)
        onDropped: drop => {
            MainWindow.dropUrls(drop.urls)
            drop.accept(Qt.CopyAction)
        }

        Connections {
            target: MainWindow
            function onShowImportImagesDialog() { appWindow.importClipboardImages() }
        }
    }

    KeyShortcuts {
        id: keyHandler
        focus: true
    }

    ToolTip { z: 3000 }

    Dialog {
        id: dialog
        objectName: "dialogHost"
        z: 1001
    }

    MenuList {
        id: mainMenu
        objectName: "mainMenu"
        contents: [
            { "icon": "svgicons/new_project.svg", "spacing": 8, "text": qsTr("Create New Project"),
              "code": () => appWindow.createNewProject(), "onlyWhenLoaded": false, "enabled": true },
            { "icon": "svgicons/open_file.svg", "spacing": 8, "text": qsTr("Open Project"),
              "code": () => appWindow.openProject(), "onlyWhenLoaded": false, "enabled": true },
            { "icon": "svgicons/recent_projects.svg", "spacing": 8, "text": qsTr("Recent Projects"),
              "code": () => appWindow.lastProjects(), "onlyWhenLoaded": false,
              "enabled": appWindow.hasDialog("LastProjects.qml") },
            { "icon": "svgicons/save_file.svg", "spacing": 8, "text": qsTr("Save Project"),
              "code": () => appWindow.saveProject(), "onlyWhenLoaded": true, "enabled": true },
            { "icon": "svgicons/save_file_as.svg", "spacing": 8, "text": qsTr("Save Project As"),
              "code": () => appWindow.saveProjectAs(), "onlyWhenLoaded": true, "enabled": true },
            { "icon": "svgicons/settings_clear.svg", "spacing": 8, "text": qsTr("Clear Settings"),
              "code": () => MainWindow.clearSettings(), "onlyWhenLoaded": false,
              "enabled": WebcamGlobal.fontSize >= 4 },
            { "icon": "svgicons/quit_small.svg", "spacing": 8, "text": qsTr("Quit"),
              "code": () => MainWindow.quit(false), "onlyWhenLoaded": false, "enabled": true }
        ]
    }
}
