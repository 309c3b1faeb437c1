import QtQuick
import Nl 1.0
import WebCamera 1.0
import "CaptureTarget.js" as CaptureTarget

// The live picture of a webcam or a video-capture dongle, and the glue
// between the shared state object and the camera item: connection, capture
// requests and the frame a saved still becomes.
Item {
    id: cameraWindow

    property alias camera: cam
    // The frame a replacing capture replaces, recorded at the press.
    property var pendingRequest: null

    Component.onCompleted: {
        // The item works with the scene's shared state object, not a private one.
        cam.global = WebcamGlobal
        appWindow.capturingDeviceObject = cam
    }
    Component.onDestruction: {
        if (appWindow.capturingDeviceObject === cam)
            appWindow.capturingDeviceObject = appWindow.deviceDummy
    }

    WebCamera {
        id: cam

        // The generic device properties that controls and dialogs read; the
        // built-in camera has none of these features.
        property bool useIcc: false
        property int batteryLevel: -1
        property string iccPath: ""
        property bool photoSaveTIFF: false
        property bool photoSaveRaw: false
        property bool dofEnabled: false
        property string imageQualityCurrent: CanonCamImgQualityJPEG
        property string imageSizeCurrent: ""
        property string lensFocusInfo: ""
        property bool wbTempValueEnabled: false
        property int wbTempValue: WbTempMin
        property int zoomRectPosX: 0
        property int zoomRectPosY: 0
        property bool manualFocusEnabled: false
        property bool floatingPanelVisible: false
        property VeltoListModel listOfCameras: VeltoListModel {}

        anchors.centerIn: parent
        scale: WebcamGlobal.displayScale > 0 ? WebcamGlobal.displayScale : 1.0
        availWidth: Math.max(10, cameraWindow.width)
        availHeight: Math.max(10, cameraWindow.height)
        grayscale: WebcamGlobal.grayscale
        rotate: WebcamGlobal.rotate
        paused: WebcamGlobal.paused
        powerFactor: WebcamGlobal.powerFactor
        renderSmooth: WebcamGlobal.smoothRender
        eyedropperOn: WebcamGlobal.eyedropperOn
        histogramOn: WebcamGlobal.histogramOn

        onProgressActionChanged: MainWindow.setProgressAction(progressAction)
        onProgressTotalChanged: MainWindow.setProgressTotal(progressTotal)
        onProgressCurrentChanged: MainWindow.setProgressCurrent(progressCurrent)
        onBusyChanged: WebcamGlobal.ready = !busy
        onWidthChanged: WebcamGlobal.width = width
        onHeightChanged: WebcamGlobal.height = height
        onFpsChanged: WebcamGlobal.fps = fps
        onSetEyedropper: (mouse, colour) => {
            WebcamGlobal.eyedropperColor = colour
            WebcamGlobal.eyedropperPos = mouse
        }
        onRightClick: {
            WebcamGlobal.eyedropperOn = false
            WebcamGlobal.displayRightClick()
        }
        onMessage: (mtype, mtext) => WebcamGlobal.appendMessage(Nl.CameraMessage, mtype, mtext)
        onConnectedChanged: {
            if (connected) {
                WebcamGlobal.appendMessage(Nl.CameraMessage, Nl.Info, qsTr("Connected"))
            } else {
                WebcamGlobal.capturingInprogress = -1
                if (listOfCameras.count > 0)
                    WebcamGlobal.appendMessage(Nl.CameraMessage, Nl.Info, qsTr("Disconnected"))
            }
            WebcamGlobal.connected = connected
            WebcamGlobal.connectedCamIndex = WebcamGlobal.camindex
            if (connected)
                WebcamGlobal.calculateDisplayAndCoordSystemScale(cameraWindow.width, cameraWindow.height)
        }
        onFrameSaved: {
            WebcamGlobal.capturingInprogress = -1
            const frame = { "capTumb": WebcamGlobal.unsavedCapturedTumb,
                            "capFull": WebcamGlobal.unsavedCapturedFull, "static": -1 }
            const request = cameraWindow.pendingRequest
            cameraWindow.pendingRequest = null
            const target = request ? CaptureTarget.rowOfGuid(FramesModel, request.guid, request.index) : -1
            if (target < 0) {
                // Nothing to replace (no current frame, or it was deleted
                // meanwhile): the picture becomes a new frame.
                FramesModel.appendFrame(frame, true, -1, true, false)
                return
            }
            const plan = CaptureTarget.replacePlan(target, FramesModel.last(), FramesModel.shootMultipleFrames)
            for (let i = 0; i < plan.append; ++i)
                FramesModel.appendFrame(frame, false, -1, false, false)
            if (plan.first !== target)
                FramesModel.currentIndex = plan.first
            FramesModel.modifyFrame(frame, plan.first, false, true)
            FramesModel.timelineChanged(Nl.ActInsert)
        }
        onFrameSaveError: {
            WebcamGlobal.capturingInprogress = -1
            cameraWindow.pendingRequest = null
        }
    }

    Connections {
        target: WebcamGlobal
        function onSetFrameSize(fraWidth, fraHeight) { cam.setFrameSize(fraWidth, fraHeight) }
        function onCapturingDeviceConnect() { cam.connects() }
        function onCapturingDeviceDisconnect() { cam.disconnects() }
        function onShowCamSettings() { cam.showSettingsDialog(1) }
        function onCaptureFrame(frameExt, fullPath, tumbPath) {
            if (!MainWindow.projectLoaded)
                return
            if (WebcamGlobal.capturingInprogress !== -1) {
                WebcamGlobal.appendMessage(Nl.CameraMessage, Nl.Warning, qsTr("Taking a picture. Please wait"))
                return
            }
            const mode = FramesModel.captureMode
            const current = FramesModel.currentIndex
            if (mode === Nl.CaptureModeReplace && current >= 0) {
                // The frame to replace is the one current at the press, even
                // when the user selects another before the still arrives.
                cameraWindow.pendingRequest = { "guid": FramesModel.get(current).guid, "index": current }
                WebcamGlobal.capturingInprogress = current
            } else {
                cameraWindow.pendingRequest = null
                WebcamGlobal.capturingInprogress = mode === Nl.CaptureModeReplace || mode === Nl.CaptureModeAppend
                                                   ? FramesModel.framesCount : -1
            }
            cam.captureFrame(frameExt, fullPath, tumbPath, WebcamGlobal.cropAreaW, WebcamGlobal.cropAreaH,
                             WebcamGlobal.crop, WebcamGlobal.grayscale, WebcamGlobal.rotate)
        }
    }
}
