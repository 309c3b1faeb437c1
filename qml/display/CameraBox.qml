import QtQuick
import Nl 1.0

// The capture scene's main view: the live camera view, the current frame's
// captured and reference pictures and the helpers over them, stacked as the
// shared camboxState says, each at its own opacity, with the flip-flop
// animation and the rules by which the display modes exclude each other.
Item {
    id: cameraBox

    readonly property int camZ: WebcamGlobal.camboxState === "capturePreviewIsOn" ? 0
                                : WebcamGlobal.camboxState === "referencePreviewIsOn" ? 1 : 2
    readonly property int capZ: WebcamGlobal.camboxState === "capturePreviewIsOn" ? 2
                                : WebcamGlobal.camboxState === "referencePreviewIsOn" ? 0 : 1
    readonly property int refZ: WebcamGlobal.camboxState === "capturePreviewIsOn" ? 1
                                : WebcamGlobal.camboxState === "referencePreviewIsOn" ? 2 : 0
    property alias kids: liveViewExtras.data
    property alias capturedKids: capturedLayer.kids
    property alias helpers: helpersLayer.data
    property string source: ""
    property color capColor: "#e24040"
    property color refColor: "#93e308"
    readonly property real capCacheUsedPercent: capturedLayer.cacheUsedPercent
    readonly property real refCacheUsedPercent: referenceLayer.cacheUsedPercent
    readonly property string capturedText: capturedLayer.sourceSizeText
    readonly property string referenceText: referenceLayer.sourceSizeText
    property bool moving: false
    property real contentX: 0
    property real contentY: 0

    // A right click on the view offers or takes back the camera actions overlay.
    signal disconnectorToggled()

    property alias liveView: liveViewLayer
    property alias captured: capturedLayer
    property alias reference: referenceLayer
    property alias busyIndicator: busy
    // How far below the middle the busy ring turns: the display keeps it off
    // the connection texts that sit in the middle while no camera is connected.
    property real busyOffset: 0
    property alias playButton: play
    // The loaded camera window, whatever kind of device it drives.
    readonly property var cameraItem: cameraLoader.item
    readonly property bool referenceTabEnabled: WebcamGlobal.stackMode === Nl.NoStack
    // The flip-flop's share of the picture layers' opacity. Each kind has
    // its own, so that one finishing its last cycle cannot fight the other.
    readonly property real flipOpacity: fadeOpacity * flashOpacity
    property real fadeOpacity: 1.0
    property real flashOpacity: 1.0
    readonly property bool layersShown: WebcamGlobal.connected && WebcamGlobal.currentActiveTab === Nl.CaptureTab
    readonly property bool blendOn: WebcamGlobal.blend !== Nl.NoBlend

    function checkFlipFlop() {
        if (WebcamGlobal.flipFlop === Nl.NoFlipFlop)
            return
        WebcamGlobal.stackMode = Nl.NoStack
        WebcamGlobal.blend = Nl.NoBlend
    }

    function switchDisplayTab() {
        const next = { "liveViewPreviewIsOn": "capturePreviewIsOn", "capturePreviewIsOn": "referencePreviewIsOn",
                       "referencePreviewIsOn": "liveViewPreviewIsOn" }
        WebcamGlobal.camboxState = next[WebcamGlobal.camboxState] || "liveViewPreviewIsOn"
    }

    // The live item composes the blend modes itself, over the picture of the
    // captured layer beneath it.
    function updateBackdrop() {
        const camera = cameraBox.cameraItem ? cameraBox.cameraItem.camera : null
        if (!camera || camera.setBackdrop === undefined)
            return
        camera.setBackdrop(blendOn ? capturedLayer.preview.shownImage : null)
    }

    Component.onCompleted: WebcamGlobal.camboxState = "liveViewPreviewIsOn"
    onBlendOnChanged: updateBackdrop()

    Connections {
        target: WebcamGlobal
        function onReloadReferenceImage() { referenceLayer.reloadImage() }
        function onClearCache() {
            capturedLayer.clearCache()
            referenceLayer.clearCache()
        }
        function onDisplayRightClick() {
            WebcamGlobal.eyedropperOn = false
            cameraBox.disconnectorToggled()
        }
        function onSwitchDisplayTab() {
            if (WebcamGlobal.flipFlop === Nl.NoFlipFlop)
                cameraBox.switchDisplayTab()
        }
        function onDisplayTabShowLiveView() {
            if (WebcamGlobal.flipFlop === Nl.NoFlipFlop)
                WebcamGlobal.camboxState = "liveViewPreviewIsOn"
        }
        function onDisplayTabShowCaptiured() {
            if (WebcamGlobal.flipFlop === Nl.NoFlipFlop)
                WebcamGlobal.camboxState = "capturePreviewIsOn"
        }
        function onReadyChanged() { busy.active = !WebcamGlobal.ready }
        function onPausedChanged() { busy.active = WebcamGlobal.paused }
        function onCamboxStateChanged() { cameraBox.checkFlipFlop() }
        function onFlipFlopTypeChanged() { cameraBox.checkFlipFlop() }
        function onFlipFlopRunningChanged() {
            if (WebcamGlobal.flipFlopRunning && WebcamGlobal.camboxState === "liveViewPreviewIsOn")
                WebcamGlobal.camboxState = "capturePreviewIsOn"
        }
        function onGrayscaleChanged() {
            if (WebcamGlobal.grayscale)
                WebcamGlobal.blend = Nl.NoBlend
        }
        function onBlendChanged() {
            if (WebcamGlobal.blend === Nl.NoBlend)
                return
            WebcamGlobal.grayscale = false
            WebcamGlobal.eyedropperOn = false
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
        }
        function onConnectedChanged() {
            if (WebcamGlobal.connected)
                return
            WebcamGlobal.eyedropperOn = false
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            WebcamGlobal.stackMode = Nl.NoStack
            WebcamGlobal.blend = Nl.NoBlend
        }
        function onStackModeChanged() {
            if (WebcamGlobal.stackMode !== Nl.NoStack) {
                WebcamGlobal.eyedropperOn = false
                WebcamGlobal.flipFlop = Nl.NoFlipFlop
                WebcamGlobal.camboxState = "capturePreviewIsOn"
                WebcamGlobal.opacityCaptured = 20
            } else {
                WebcamGlobal.opacityCaptured = 100
            }
            WebcamGlobal.opacityLiveView = 100
        }
        function onCoordSystemScaleChanged() {
            capturedLayer.reloadImage()
            referenceLayer.reloadImage()
        }
    }

    Connections {
        target: FramesModel
        function onCurrentShouldBeUpdated() { capturedLayer.forceUpdateCurrentImage() }
        function onDoubleDeckerChanged() {
            WebcamGlobal.opacityReference = FramesModel.doubleDecker ? 100 : 0
            if (WebcamGlobal.camboxState === "referencePreviewIsOn")
                WebcamGlobal.camboxState = "capturePreviewIsOn"
        }
        function onPlayingChanged() {
            if (!FramesModel.playing)
                return
            WebcamGlobal.stackMode = Nl.NoStack
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            WebcamGlobal.blend = Nl.NoBlend
        }
    }

    Connections {
        target: MainWindow
        function onProjectLoadedChanged() {
            WebcamGlobal.camboxState = "liveViewPreviewIsOn"
            if (!FramesModel.doubleDecker)
                WebcamGlobal.opacityReference = 0
        }
    }

    Connections {
        target: capturedLayer.preview
        enabled: cameraBox.blendOn
        function onShownPictureChanged() { cameraBox.updateBackdrop() }
    }

    // The live view: the camera window of the capture subsystem, in a box of
    // the displayed camera picture's size.
    Item {
        id: liveViewLayer
        objectName: "liveViewLayer"
        z: cameraBox.camZ
        anchors.centerIn: parent
        width: WebcamGlobal.connected ? WebcamGlobal.scaledWidth : cameraBox.width
        height: WebcamGlobal.connected ? WebcamGlobal.scaledHeight : cameraBox.height
        opacity: WebcamGlobal.opacityLiveView / 100

        // The camera window keeps the whole view as the room it fits the
        // picture into, whatever the box's size.
        Loader {
            id: cameraLoader
            objectName: "cameraWindowLoader"
            anchors.centerIn: parent
            width: cameraBox.width
            height: cameraBox.height
            source: cameraBox.source
            onLoaded: cameraBox.updateBackdrop()
        }

        Item {
            id: liveViewExtras
            anchors.fill: parent
        }
    }

    RamBox {
        id: capturedLayer
        objectName: "capturedLayer"
        // A layer filling its cache shows the busy ring.
        onCachingChanged: busy.active = caching
        z: cameraBox.capZ
        anchors.fill: parent
        visible: cameraBox.layersShown
                 && (WebcamGlobal.flipFlop === Nl.NoFlipFlop || WebcamGlobal.camboxState !== "referencePreviewIsOn")
        opacity: cameraBox.flipOpacity
        layerOpacity: WebcamGlobal.opacityCaptured
        playingCaptured: true
        imageName: FramesModel.currentCaptured
        scaleFactor: WebcamGlobal.coordSystemScale
        frameColor: cameraBox.capColor
    }

    RamBox {
        id: referenceLayer
        objectName: "referenceLayer"
        // A layer filling its cache shows the busy ring.
        onCachingChanged: busy.active = caching
        z: cameraBox.refZ
        anchors.fill: parent
        visible: cameraBox.layersShown
                 && (WebcamGlobal.flipFlop === Nl.NoFlipFlop || WebcamGlobal.camboxState !== "capturePreviewIsOn")
        opacity: cameraBox.flipOpacity
        layerOpacity: WebcamGlobal.opacityReference
        playingCaptured: false
        imageName: FramesModel.currentReference
        scaleFactor: WebcamGlobal.coordSystemScale * WebcamGlobal.referenceImageScale / 100
        frameColor: cameraBox.refColor
    }

    Item {
        id: helpersLayer
        objectName: "helpersLayer"
        z: 4
        anchors.fill: parent
    }

    SequentialAnimation {
        id: fadeAnimation
        objectName: "fadeAnimation"
        running: WebcamGlobal.flipFlop === Nl.FadeFlipFlop
        paused: running && WebcamGlobal.paused
        loops: Animation.Infinite
        alwaysRunToEnd: true
        NumberAnimation {
            target: cameraBox; property: "fadeOpacity"
            from: 1.0; to: 0.0; duration: WebcamGlobal.flipFlopDuration; easing.type: Easing.Linear
        }
        NumberAnimation {
            target: cameraBox; property: "fadeOpacity"
            from: 0.0; to: 1.0; duration: WebcamGlobal.flipFlopDuration; easing.type: Easing.Linear
        }
    }

    SequentialAnimation {
        id: flashAnimation
        objectName: "flashAnimation"
        running: WebcamGlobal.flipFlop === Nl.FlashFlipFlop
        paused: running && WebcamGlobal.paused
        loops: Animation.Infinite
        alwaysRunToEnd: true
        PropertyAction { target: cameraBox; property: "flashOpacity"; value: 0.0 }
        PauseAnimation { duration: WebcamGlobal.flipFlopDuration }
        PropertyAction { target: cameraBox; property: "flashOpacity"; value: 1.0 }
        PauseAnimation { duration: WebcamGlobal.flipFlopDuration }
    }

    BusyIndicator {
        id: busy
        objectName: "cameraBoxBusy"
        z: 5
        anchors.centerIn: parent
        anchors.verticalCenterOffset: cameraBox.busyOffset
        visible: active && MainWindow.qmlDialogUrl === "" && !play.visible
    }

    SimpleButton {
        id: play
        objectName: "resumeLiveView"
        z: 5
        anchors.centerIn: parent
        visible: WebcamGlobal.paused && WebcamGlobal.userIsInactive
        width: DefFontSizeNormal_x4
        height: width
        radius: width / 2
        icon: "svgicons/hlopushka.svg"
        iconSize: DefFontSizeNormal_x2
        onButtonClick: WebcamGlobal.paused = false
    }
}
