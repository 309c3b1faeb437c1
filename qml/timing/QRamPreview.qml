import QtQuick
import Nl 1.0
import CRamPreview 1.0

// The Timing scene's view: the current frame from the RAM cache in its zoom
// box with the framing and guide overlays, the tool column on the left, the
// zoom column on the right and the player bar below. The player itself lives
// in the frames model; the view binds to it and sends commands.
Item {
    id: view
    objectName: "ramPreview"

    readonly property alias renderer: ramRenderer
    readonly property alias sourceImageWidth: ramRenderer.sourceImageWidth
    readonly property alias sourceImageHeight: ramRenderer.sourceImageHeight
    property string calculatedRatio: "1"
    readonly property bool shouldRender: !WebcamGlobal.ramPaused && FramesModel.framesCount > 0
                                         && FramesModel.currentAction === Nl.ActNoAction && MainWindow.projectLoaded
                                         && WebcamGlobal.currentActiveTab === Nl.TimingTab
                                         && MainWindow.currentRobotJob === Nl.NoJob
    readonly property bool framesAvailable: MainWindow.projectLoaded && !FramesModel.playing
    readonly property real areaWidthMax: width - leftTools.width
    readonly property real areaHeightMax: height - playerBar.height

    // The picture's share of the display area in each direction, as stored.
    property real fractionW: 0.8
    property real fractionH: 0.8
    // The handle is being dragged.
    property bool resizeMode: false
    // The handle was released a moment ago: the picture is about to change.
    property bool handleReleased: false
    readonly property bool busy: WebcamGlobal.cachingRightNow || WebcamGlobal.ramPreviewCaching
                                 || (CurvesModel.busy && WebcamGlobal.guidesOn) || handleReleased
    // Not hidden while the guides model is busy: showing the editor sets its
    // canvas size, which makes the model busy, and a drag runs jobs too; the
    // busy display covers those moments instead.
    readonly property bool guidesShown: shouldRender && WebcamGlobal.guidesOn && MainWindow.projectLoaded
                                        && FramesModel.playingCaptured
    readonly property int toolSize: DefFontSizeNormal_x2Half
    readonly property int frameCount: FramesModel.framesCount

    signal histoDataChanged()

    function setPause() {}

    // A stored fraction of the display area; anything unreadable is the default.
    function storedFraction(key) {
        const stored = Number(MainWindow.getSetting(key, 0.8))
        if (!isFinite(stored))
            return 0.8
        return Math.max(0.1, Math.min(1.0, stored))
    }

    function clamp01(v) {
        return Math.max(0, Math.min(1, v))
    }

    function repaintArea() {
        const corner = view.mapToItem(null, 0, 0)
        MainWindow.repaintMe(Qt.rect(Math.floor(corner.x), Math.floor(corner.y), Math.ceil(width), Math.ceil(height)))
    }

    function publishSizes() {
        WebcamGlobal.ramPreviewWidth = Math.round(displayArea.width * fractionW)
        WebcamGlobal.ramPreviewHeight = Math.round(displayArea.height * fractionH)
    }

    function startup() {
        ramRenderer.updateRendered()
        ramRenderer.clearCache()
        fractionW = storedFraction("ramPreviewWidth")
        fractionH = storedFraction("ramPreviewHeight")
        if (displayArea.width > 0 && displayArea.height > 0)
            publishSizes()
    }

    // The frame the handle shows while dragged, otherwise the display size.
    function checkSizes() {
        if (!MainWindow.projectLoaded)
            return
        const areaW = displayArea.width
        const areaH = displayArea.height
        const frameW = resizeMode ? dragFrame.width : areaW * fractionW
        const frameH = resizeMode ? dragFrame.height : areaH * fractionH
        const w = areaW > 0 ? clamp01(frameW / areaW) : 0.8
        const h = areaH > 0 ? clamp01(frameH / areaH) : 0.8
        MainWindow.addSetting("ramPreviewWidth", w)
        MainWindow.addSetting("ramPreviewHeight", h)
        fractionW = w
        fractionH = h
        publishSizes()
        resizeMode = false
    }

    function refreshCurrent() {
        ramRenderer.forceUpdateCurrentImage()
        checkSizes()
    }

    function handleRested() {
        if (MainWindow.projectLoaded)
            MainWindow.cleanCacheDirs()
        checkSizes()
    }

    function updateRatio() {
        if (ramRenderer.height > 0)
            calculatedRatio = appWindow.calc.calcRatio(ramRenderer.width, ramRenderer.height)
    }

    function clearCacheNow() {
        MainWindow.cleanCacheDirs()
        WebcamGlobal.clearCache()
    }

    function togglePlayingCaptured() {
        FramesModel.playingCaptured = !FramesModel.playingCaptured
        if (!FramesModel.playingCaptured)
            FramesModel.doubleDecker = true
    }

    function toggleEyedropper() {
        appWindow.toggleEyedropper()
    }

    onWidthChanged: checkSizes()
    onHeightChanged: checkSizes()
    onBusyChanged: repaintArea()
    onFrameCountChanged: {
        if (frameCount === 0)
            startup()
    }
    Component.onCompleted: {
        startup()
        handleRested()
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                view.startup()
        }
        function onCurrentRobotJobChanged() { view.repaintArea() }
    }

    Connections {
        target: FramesModel
        function onCurrentShouldBeUpdated() { view.refreshCurrent() }
    }

    Connections {
        target: WebcamGlobal
        function onClearCache() { ramRenderer.clearCache() }
        function onCropAreaWChanged() {
            WebcamGlobal.updateCropAreaScale(ramRenderer.sourceImageWidth, ramRenderer.sourceImageHeight)
        }
        function onCropAreaHChanged() {
            WebcamGlobal.updateCropAreaScale(ramRenderer.sourceImageWidth, ramRenderer.sourceImageHeight)
        }
    }

    Timer {
        id: releasedPause
        interval: 1000
        onTriggered: view.handleReleased = false
    }

    // A square tool button of the columns; toggles show their state by the border.
    component ToolButton: SimpleButton {
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        width: view.toolSize
        height: view.toolSize
        paddings: 0
        iconSize: DefFontSizeNormal_Pltr
    }

    DisplayToolColumn {
        id: leftTools
        objectName: "ramLeftColumn"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: playerBar.top
        anchors.bottomMargin: DefFontSizeNano
        toolsWidth: DefFontSizeNormal_x3

        Control {
            id: cacheLevel
            objectName: "ramCacheLevel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(view.toolSize, cacheColumn.width + DefFontSizePico * 2)
            height: cacheColumn.height + DefFontSizeNano * 2
            color: GlobalDarkestColor
            active: MainWindow.projectLoaded
            opacity: active ? 1.0 : 0.33
            toolTip: qsTr("Cache")
            cursorShape: Qt.ArrowCursor

            Column {
                id: cacheColumn
                anchors.centerIn: parent
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: DefFontSizeEvenSmaler
                    color: controlsTextColor
                    text: qsTr("Cache")
                }
                Text {
                    objectName: "ramCacheText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: DefFontSizeEvenSmaler
                    color: controlsTextColor
                    text: WebcamGlobal.ramCacheUsedPercent.toFixed(1) + "%"
                }
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                onEntered: cacheLevel.hoverIn()
                onExited: cacheLevel.hoverOut()
            }
        }
        ToolButton {
            objectName: "ramEyedropperButton"
            icon: "svgicons/eyedropper.svg"
            toolTip: qsTr("Eyedropper")
            active: view.framesAvailable
            isToggled: WebcamGlobal.eyedropperOn
            onButtonClick: view.toggleEyedropper()
        }
        ToolButton {
            objectName: "ramCapturedButton"
            icon: "svgicons/ram_captured.svg"
            toolTip: qsTr("Show Captured frames in Ram-preview")
            isToggled: FramesModel.playingCaptured
            onButtonClick: view.togglePlayingCaptured()
        }
        ToolButton {
            objectName: "ramReferenceButton"
            icon: "svgicons/ram_reference.svg"
            toolTip: qsTr("Show Reference frames in Ram-preview")
            isToggled: !FramesModel.playingCaptured
            onButtonClick: view.togglePlayingCaptured()
        }
        ToolButton {
            objectName: "ramSmoothingButton"
            icon: "svgicons/smoothing.svg"
            toolTip: qsTr("Anti-aliasing for cached images. Disable for better performance")
            active: !FramesModel.playing
            isToggled: WebcamGlobal.smoothRender
            onButtonClick: WebcamGlobal.smoothRender = !WebcamGlobal.smoothRender
        }
        FiltersControls {
            objectName: "ramFiltersControls"
            anchors.horizontalCenter: parent.horizontalCenter
            width: view.toolSize
            height: view.toolSize
            paddings: 0
            showText: false
        }
        ToolButton {
            objectName: "ramReloadButton"
            icon: "svgicons/refresh.svg"
            toolTip: qsTr("Reload image")
            active: !FramesModel.playing
            onButtonClick: view.refreshCurrent()
        }
        ToolButton {
            objectName: "ramClearCacheButton"
            icon: "svgicons/clear_cache.svg"
            toolTip: qsTr("Clear cache")
            active: view.framesAvailable
            onButtonClick: view.clearCacheNow()
        }
    }

    DisplayToolColumn {
        id: rightTools
        objectName: "ramRightColumn"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: playerBar.top
        anchors.bottomMargin: DefFontSizeNano
        toolsWidth: zoomSidePanel.width

        ZoomSidePanel {
            id: zoomSidePanel
            objectName: "ramZoomSidePanel"
            anchors.horizontalCenter: parent.horizontalCenter
            propName: "ramScaleFactor"
            active: MainWindow.projectLoaded
        }
    }

    // The display area: the picture's room between the columns.
    Item {
        id: displayArea
        objectName: "ramDisplayArea"
        anchors.top: parent.top
        anchors.left: leftTools.right
        anchors.leftMargin: DefFontSizeNano
        anchors.right: rightTools.left
        anchors.rightMargin: DefFontSizeNano
        anchors.bottom: playerBar.top
        anchors.bottomMargin: DefFontSizeNano

        FlickerBox {
            id: flickerBox
            objectName: "ramFlickerBox"
            anchors.fill: parent
            scaleFactor: WebcamGlobal.ramScaleFactor
            scaleFactorName: "ramScaleFactor"
            rootItemW: width
            rootItemH: height

            Item {
                anchors.fill: parent

                CRamPreview {
                    id: ramRenderer
                    objectName: "ramRenderer"
                    anchors.centerIn: parent
                    transformOrigin: Item.Center
                    opacity: WebcamGlobal.foregroundOpacity
                    maskingOn: WebcamGlobal.maskToolOn
                    maskColor: WebcamGlobal.maskColor
                    drawablePointSize: MainWindow.maskToolSize
                    visible: view.shouldRender
                    renderAllowed: view.shouldRender
                    running: WebcamGlobal.currentActiveTab === Nl.TimingTab
                    forceUpdateHisogram: false
                    settings: WebcamGlobal.postProcessSettings
                    postProcessing: WebcamGlobal.postProcessing
                    cacheMaxInBytes: RAM_CACHE_MAX
                    histogramOn: !FramesModel.playing
                    smooth: WebcamGlobal.smoothRender
                    playingCaptured: FramesModel.playingCaptured
                    mirrored: FramesModel.currentMirrored
                    imageName: FramesModel.playingCaptured ? FramesModel.currentCaptured : FramesModel.currentReference
                    imageWidth: WebcamGlobal.ramPreviewWidth
                    cameraViewWidth: WebcamGlobal.ramPreviewWidth
                    imageHeight: WebcamGlobal.ramPreviewHeight
                    cameraViewHeight: WebcamGlobal.ramPreviewHeight
                    eyedropperOn: WebcamGlobal.eyedropperOn

                    onSourceImageWidthChanged: WebcamGlobal.updateCropAreaScale(sourceImageWidth, sourceImageHeight)
                    onHistogramDataChanged: view.histoDataChanged()
                    onCacheUsedPercentChanged: WebcamGlobal.ramCacheUsedPercent = cacheUsedPercent
                    onCachingChanged: WebcamGlobal.ramPreviewCaching = caching
                    onWidthChanged: view.updateRatio()
                    onHeightChanged: view.updateRatio()
                    onSetEyedropper: (mouse, colour) => {
                        WebcamGlobal.eyedropperColor = colour
                        WebcamGlobal.eyedropperPos = mouse
                    }
                    onRightClick: {
                        WebcamGlobal.eyedropperOn = false
                        WebcamGlobal.maskToolOn = false
                        if (!guidesPlace.visible)
                            appWindow.framePropertiesBox()
                    }
                    onMousePressed: {
                        if (WebcamGlobal.chromakeyOn)
                            WebcamGlobal.chromakeyColor = WebcamGlobal.eyedropperColor
                    }
                }

                Rectangle {
                    objectName: "ramRendererFrame"
                    anchors.centerIn: ramRenderer
                    width: ramRenderer.width + 2
                    height: ramRenderer.height + 2
                    visible: ramRenderer.visible
                    color: "transparent"
                    border.width: 1
                    border.color: "#444444"
                }

                AlignGrid {
                    id: grid
                    objectName: "ramAlignGrid"
                    anchors.centerIn: ramRenderer
                    width: ramRenderer.width
                    height: ramRenderer.height
                    visible: view.shouldRender
                    scaleFactor: ramRenderer.imageScale
                    compensationScaleFactor: WebcamGlobal.ramScaleFactor
                }

                Item {
                    id: guidesPlace
                    objectName: "ramGuidesPlace"
                    anchors.centerIn: ramRenderer
                    width: ramRenderer.width * 1.1
                    height: ramRenderer.height * 1.1
                    visible: view.guidesShown

                    VectorBox {
                        id: guidesEditor
                        objectName: "ramVectorBox"
                        anchors.fill: parent
                        myTab: Nl.TimingTab
                        scaleFactor: WebcamGlobal.ramScaleFactor
                        onMouseClick: (button, mouseX, mouseY) => {
                            const point = guidesEditor.mapToItem(ramRenderer, mouseX, mouseY)
                            ramRenderer.evokeMousePressEvent(button, Math.round(point.x), Math.round(point.y))
                        }
                    }
                }
            }
        }

        AreaViewBox {
            id: areaView
            objectName: "ramAreaViewBox"
            z: 3
            anchors.top: flickerBox.top
            anchors.right: flickerBox.right
            anchors.margins: DefFontSizeNano
            flipable: flickerBox
            targetWidth: flickerBox.contentW
            targetHeight: flickerBox.contentH
            source: visible ? (FramesModel.hasCaptured && FramesModel.currentCapturedThumb !== ""
                               ? MainWindow.buildImagePath(Nl.CapTumb, FramesModel.currentCapturedThumb)
                               : FramesModel.currentReferenceThumb !== ""
                                 ? MainWindow.buildImagePath(Nl.RefTumb, FramesModel.currentReferenceThumb) : "")
                            : ""
        }

        // The display size, framed while its handle shows: the handle rests
        // at its corner.
        Rectangle {
            id: displaySizeFrame
            objectName: "ramDisplaySizeFrame"
            anchors.centerIn: parent
            width: displayArea.width * view.fractionW
            height: displayArea.height * view.fractionH
            visible: resizeHandle.visible && !view.resizeMode
            color: "transparent"
            border.width: 1
            border.color: "#55FFFFFF"
        }

        // The new size while the handle is dragged.
        Rectangle {
            id: dragFrame
            objectName: "ramDragFrame"
            z: 4
            // The handle and the display area are both the view's children.
            readonly property point handleCentre: Qt.point(resizeHandle.x + resizeHandle.width / 2 - displayArea.x,
                                                           resizeHandle.y + resizeHandle.height / 2 - displayArea.y)
            anchors.centerIn: parent
            width: 2 * Math.abs(handleCentre.x - displayArea.width / 2)
            height: 2 * Math.abs(handleCentre.y - displayArea.height / 2)
            visible: view.resizeMode
            color: "transparent"
            border.width: 1
            border.color: activeColor

            Text {
                objectName: "ramDragFrameText"
                anchors.centerIn: parent
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
                style: Text.Outline
                styleColor: "#000000"
                text: qsTr("Display Area") + ": " + Math.round(dragFrame.width) + " x " + Math.round(dragFrame.height)
            }
        }
    }

    // Where the hand drags the handle; at rest the handle sits at the corner
    // of the display size.
    Item {
        id: dragPoint
        width: resizeHandle.width
        height: resizeHandle.height
    }

    Control {
        id: resizeHandle
        objectName: "ramResizeHandle"
        z: 6
        width: DefFontSizeNormal_x2
        height: width
        x: view.resizeMode ? dragPoint.x : displayArea.x + (displayArea.width + displaySizeFrame.width - width) / 2
        y: view.resizeMode ? dragPoint.y : displayArea.y + (displayArea.height + displaySizeFrame.height - height) / 2
        color: handleMouse.containsMouse || view.resizeMode ? "#88000000" : "transparent"
        visible: WebcamGlobal.ramScaleFactor <= 1.0 && !FramesModel.playing && MainWindow.projectLoaded
        active: !FramesModel.playing
        toolTip: qsTr("Drag to resize RAM Preview area")

        Image {
            anchors.centerIn: parent
            width: DefFontSizeNormal_Pltr
            height: width
            sourceSize.width: 2 * width
            sourceSize.height: 2 * height
            source: "svgicons/fullscreen.svg"
        }

        MouseArea {
            id: handleMouse
            anchors.fill: parent
            enabled: resizeHandle.active
            hoverEnabled: true
            cursorShape: Qt.SizeFDiagCursor
            drag.target: dragPoint
            drag.minimumX: 0.6 * view.width
            drag.maximumX: view.areaWidthMax - resizeHandle.width
            drag.minimumY: 0.6 * view.height
            drag.maximumY: view.areaHeightMax - resizeHandle.height
            drag.threshold: 0
            onEntered: resizeHandle.hoverIn()
            onExited: resizeHandle.hoverOut()
            onPressed: {
                resizeHandle.hoverOut()
                dragPoint.x = resizeHandle.x
                dragPoint.y = resizeHandle.y
                view.resizeMode = true
            }
            onReleased: {
                view.handleReleased = true
                releasedPause.restart()
                view.handleRested()
            }
            onCanceled: view.handleRested()
        }
    }

    Rectangle {
        objectName: "ramBusyShade"
        z: 7
        anchors.fill: parent
        visible: busyIndicator.active || MainWindow.currentRobotJob !== Nl.NoJob
        color: "#11000000"
    }

    Column {
        z: 8
        anchors.centerIn: displayArea
        spacing: DefFontSizeNano

        BusyIndicator {
            id: busyIndicator
            objectName: "ramBusyIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            active: view.busy
            showHumbers: false
            onActiveChanged: view.repaintArea()
        }
        Text {
            objectName: "ramProcessingText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: busyIndicator.active && WebcamGlobal.hasPostProcessSettings
                     && WebcamGlobal.postProcessing !== Nl.NoProcessing
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
            style: Text.Outline
            styleColor: "#000000"
            text: qsTr("Processing...")
        }
    }

    RamPlayerBar {
        id: playerBar
        z: 5
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        renderer: ramRenderer
    }
}
