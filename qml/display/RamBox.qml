import QtQuick
import Nl 1.0
import CRamPreview 1.0

// One picture layer of the capture scene's main view: a RAM preview item of
// the current frame's captured or reference picture, centred in the view,
// with the warning that the frame is larger than the camera picture.
Item {
    id: ramBox

    property alias preview: ramPreview
    property alias playingCaptured: ramPreview.playingCaptured
    property alias imageName: ramPreview.imageName
    property alias scaleFactor: ramPreview.scaleFactor
    property alias frameColor: ramPreview.color
    property alias caching: ramPreview.caching
    property alias cacheUsedPercent: ramPreview.cacheUsedPercent
    // The layer's own opacity in percent.
    property real layerOpacity: 100
    // Children placed over the picture, filling the layer.
    default property alias kids: kidsBox.data
    readonly property string sourceSizeText: ramPreview.sourceImageWidth + "x" + ramPreview.sourceImageHeight
    readonly property bool cropIndicatorShown: cropIndicator.visible

    function clearCache() {
        ramPreview.clearCache()
    }

    function reloadImage() {
        ramPreview.reload()
    }

    function forceUpdateCurrentImage() {
        ramPreview.forceUpdateCurrentImage()
    }

    CRamPreview {
        id: ramPreview
        anchors.centerIn: parent
        opacity: ramBox.layerOpacity / 100
        running: !FramesModel.playing && WebcamGlobal.connected && WebcamGlobal.currentActiveTab === Nl.CaptureTab
        sourceConnected: running
        renderAllowed: running && MainWindow.currentRobotJob === Nl.NoJob
        smooth: WebcamGlobal.smoothRender
        cacheMaxInBytes: CAPTURE_CACHE_MAX
        mirrored: FramesModel.currentMirrored
        cameraViewWidth: WebcamGlobal.scaledWidth
        cameraViewHeight: WebcamGlobal.scaledHeight
        blend: WebcamGlobal.blend
        eyedropperOn: WebcamGlobal.eyedropperOn
        onSetEyedropper: (mouse, colour) => {
            WebcamGlobal.eyedropperColor = colour
            WebcamGlobal.eyedropperPos = mouse
        }
    }

    Item {
        id: kidsBox
        anchors.fill: parent
    }

    // The camera covers only part of the frame: the orange share is what it covers.
    Rectangle {
        id: cropIndicator
        objectName: "cropIndicator"
        readonly property real coefX: ramPreview.currentCroppedCoefX
        readonly property string toolTip: qsTr("Frame size %1x%2 is larger than the current camera resolution")
                                          .arg(ramPreview.sourceImageWidth).arg(ramPreview.sourceImageHeight)
        readonly property int toolTipStartDelay: 1000
        readonly property int prefereTooltipSide: Nl.OnTop
        anchors.right: ramPreview.right
        anchors.top: ramPreview.top
        anchors.margins: DefFontSizeNano
        visible: WebcamGlobal.techInfoOn && WebcamGlobal.connected && 1 - coefX > 0.1
        width: Math.max(DefFontSizeNormal, WebcamGlobal.scaledWidth / 12)
        height: Math.max(DefFontSizeNormal, WebcamGlobal.scaledHeight / 12)
        color: "#88000000"
        border.width: 1
        border.color: "#AAFF9900"

        Rectangle {
            anchors.centerIn: parent
            width: parent.width * cropIndicator.coefX
            height: width * ramPreview.proportion
            color: "#AAFF9900"
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: {
                if (WebcamGlobal.showToolTips) {
                    WebcamGlobal.currWinId = winId
                    WebcamGlobal.hoveredItem = cropIndicator
                }
            }
            onExited: {
                if (WebcamGlobal.hoveredItem === cropIndicator)
                    WebcamGlobal.hoveredItem = null
            }
        }
    }
}
