import QtQuick
import Nl 1.0

// The capture scene's main panel: the layered view in its zoom box with the
// layer tabs below it, framed by a tool column on each side (the right one
// ends with the zoom panel), the overview of a zoomed picture in the top
// right corner, and the battery warnings of a connected photo camera.
Item {
    id: display

    property string source: ""
    property int tabsHeight: DefFontSizeNormal_x4
    property int defTabWidth: DefFontSizeNormal_x18
    readonly property real maxTabWidth: Math.max(0, flickerBox.width / 3 - DefFontSizeNano)
    property alias cameraBox: camBox
    property alias flickerBox: flickerBox
    property alias tabs: mainViewTabs
    property alias zoomPanel: zoomSidePanel
    property alias onionStack: onion
    property alias alignGrid: grid
    property alias guidesPlace: guidesPlaceItem
    property alias leftColumn: leftTools
    property alias rightColumn: rightTools
    property alias connectionsBox: connections
    property alias disconnector: disconnector

    // The object that drives the capture device, which the scene binds; a
    // photo camera reports its battery.
    property var device: null
    readonly property bool batteryShown: MainWindow.currentCapturingDevice === Nl.CapturingDeviceCanonEOS
    readonly property int batteryLevel: WebcamGlobal.connected && device && device.batteryLevel !== undefined
                                        ? device.batteryLevel : 0
    readonly property int toolSize: DefFontSizeNormal_x2Half

    // Each sound the battery warnings ask the main window for.
    signal warningSound(int sound)

    function tabWidth() {
        return Math.floor(Math.min(defTabWidth, maxTabWidth))
    }

    function playWarning(sound) {
        MainWindow.playSound(sound)
        warningSound(sound)
    }

    // The main window's sounds: 0 the warning, 1 the big warning.
    function batteryWarning(level) {
        if (level > 30 && level <= 50)
            playWarning(0)
        else if (level > 25 && level <= 30)
            playWarning(1)
        else if (level > 10 && level <= 25) {
            doubleWarningSecond.stop()
            doubleWarningFirst.restart()
        }
    }

    function toggleEyedropper() {
        appWindow.toggleEyedropper()
        WebcamGlobal.grayscale = false
    }

    onBatteryLevelChanged: {
        if (batteryShown)
            batteryWarning(batteryLevel)
    }

    // A double warning is under way.
    readonly property bool warningPending: doubleWarningFirst.running || doubleWarningSecond.running

    // The double warning: the camera must still be connected for each sound.
    Timer {
        id: doubleWarningFirst
        objectName: "doubleWarningFirst"
        interval: 2000
        onTriggered: {
            if (!WebcamGlobal.connected)
                return
            display.playWarning(1)
            doubleWarningSecond.restart()
        }
    }
    Timer {
        id: doubleWarningSecond
        objectName: "doubleWarningSecond"
        interval: 800
        onTriggered: {
            if (WebcamGlobal.connected)
                display.playWarning(1)
        }
    }

    // A square tool button of the columns; toggles show their state by the border.
    component ToolButton: SimpleButton {
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        width: display.toolSize
        height: display.toolSize
        paddings: 0
        iconSize: DefFontSizeNormal_Pltr
    }

    DisplayToolColumn {
        id: leftTools
        objectName: "displayLeftColumn"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: tabRow.top
        anchors.bottomMargin: DefFontSizeNano

        Control {
            id: fpsBadge
            objectName: "fpsBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: WebcamGlobal.connected
            width: Math.max(display.toolSize, fpsText.implicitWidth + DefFontSizeNano * 2)
            height: DefFontSizeNormal_x2
            color: GlobalDarkestColor
            toolTip: qsTr("Camera FPS (frames per second)")
            cursorShape: Qt.ArrowCursor

            Text {
                id: fpsText
                objectName: "fpsText"
                anchors.centerIn: parent
                font.pixelSize: DefFontSizeSmaler
                color: controlsTextColor
                text: Math.round(WebcamGlobal.fps)
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                onEntered: fpsBadge.hoverIn()
                onExited: fpsBadge.hoverOut()
            }
        }
        ToolButton {
            objectName: "secondMonitorButton"
            icon: "svgicons/second_monitor.svg"
            toolTip: qsTr("Send Main View to second monitor")
            active: !MainWindow.videoVillageWndwVisible
            onButtonClick: appWindow.videoVillageWindow()
        }
        ToolButton {
            objectName: "scopesButton"
            icon: "svgicons/scopes.svg"
            toolTip: qsTr("Live View Scopes")
            active: !MainWindow.oscilloscopeWndwVisible
            onButtonClick: appWindow.oscilloscopeWindow()
        }
        LevelIndicator {
            id: battery
            objectName: "batteryIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: display.batteryShown
            active: WebcamGlobal.connected
            mode: Qt.Vertical
            battW: DefFontSizeNormal
            battH: DefFontSizeNormal_x2
            level: display.batteryLevel
            toolTip: level >= 0 ? qsTr("Battery level: %1%").arg(level) : qsTr("Battery level")
        }
        ToolButton {
            objectName: "zoomAreaFrameButton"
            visible: display.batteryShown
            icon: "svgicons/zoom_area.svg"
            toolTip: qsTr("Zoom area frame")
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.focusFrameOn
            onButtonClick: WebcamGlobal.focusFrameOn = !WebcamGlobal.focusFrameOn
        }
        ToolButton {
            objectName: "fitButton"
            icon: "svgicons/fit.svg"
            toolTip: qsTr("Fit")
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.resize
            onButtonClick: WebcamGlobal.resize = !WebcamGlobal.resize
        }
        ToolButton {
            objectName: "eyedropperButton"
            icon: "svgicons/eyedropper.svg"
            toolTip: qsTr("Eyedropper")
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.eyedropperOn
            onButtonClick: display.toggleEyedropper()
        }
        ToolButton {
            objectName: "greyButton"
            icon: "svgicons/black_white.svg"
            toolTip: qsTr("Black and white")
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.grayscale
            onButtonClick: WebcamGlobal.grayscale = !WebcamGlobal.grayscale
        }
        ToolButton {
            objectName: "smoothingButton"
            icon: "svgicons/smoothing.svg"
            toolTip: qsTr("Anti-aliasing for cached images. Disable for better performance")
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.smoothRender
            onButtonClick: WebcamGlobal.smoothRender = !WebcamGlobal.smoothRender
        }
        ToolButton {
            objectName: "clearCacheButton"
            icon: "svgicons/clear_cache.svg"
            toolTip: qsTr("Clear cache")
            active: WebcamGlobal.connected
            onButtonClick: WebcamGlobal.clearCache()
        }
    }

    DisplayToolColumn {
        id: rightTools
        objectName: "displayRightColumn"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: tabRow.top
        anchors.bottomMargin: DefFontSizeNano
        toolsWidth: Math.max(zoomSidePanel.width, cropButton.width)

        ToolButton {
            objectName: "pathsButton"
            icon: "svgicons/paths.svg"
            toolTip: qsTr("Paths")
            active: MainWindow.projectLoaded
            isToggled: WebcamGlobal.guidesOn
            onButtonClick: WebcamGlobal.guidesOn = !WebcamGlobal.guidesOn
        }
        ToolButton {
            objectName: "rotateButton"
            icon: "svgicons/rotate180.svg"
            toolTip: qsTr("Rotate 180") + "°"
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.rotate
            onButtonClick: WebcamGlobal.rotate = !WebcamGlobal.rotate
        }
        ToolButton {
            id: cropButton
            objectName: "cropButton"
            width: Math.max(display.toolSize, cropLabel.implicitWidth + DefFontSizeNano * 2)
            height: cropContent.height + DefFontSizeNano * 2
            toolTip: qsTr("Crop captured image to specified frame size")
            isToggled: WebcamGlobal.crop
            onButtonClick: WebcamGlobal.crop = !WebcamGlobal.crop

            Column {
                id: cropContent
                anchors.centerIn: parent
                spacing: DefFontSizePico
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: DefFontSizeNormal_Pltr
                    height: width
                    sourceSize.width: 2 * width
                    sourceSize.height: 2 * height
                    source: "svgicons/cutframe.svg"
                }
                Text {
                    id: cropLabel
                    objectName: "cropLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: DefFontSizeEvenSmaler
                    color: controlsTextColor
                    text: " " + WebcamGlobal.cropAreaW + "x" + WebcamGlobal.cropAreaH
                }
            }
        }
        ZoomSidePanel {
            id: zoomSidePanel
            objectName: "zoomSidePanel"
            anchors.horizontalCenter: parent.horizontalCenter
            propName: "camScaleFactor"
            active: WebcamGlobal.connected
        }
    }

    FlickerBox {
        id: flickerBox
        objectName: "flickerBox"
        anchors.top: parent.top
        anchors.left: leftTools.right
        anchors.leftMargin: DefFontSizeNano
        anchors.right: rightTools.left
        anchors.rightMargin: DefFontSizeNano
        anchors.bottom: tabRow.top
        scaleFactor: WebcamGlobal.camScaleFactor
        scaleFactorName: "camScaleFactor"
        rootItemW: width
        rootItemH: height

        CameraBox {
            id: camBox
            objectName: "cameraBox"
            anchors.fill: parent
            source: display.source
            moving: flickerBox.moving
            contentX: flickerBox.contentX
            contentY: flickerBox.contentY
            busyOffset: connections.columnShown
                        ? connections.height / 2 + busyIndicator.height / 2 + DefFontSizeNormal : 0
            onDisconnectorToggled: disconnector.allowed = !disconnector.allowed

            capturedKids: [
                Stack {
                    id: onion
                    objectName: "onionStack"
                    anchors.fill: parent
                    scaleFactor: WebcamGlobal.coordSystemScale
                }
            ]

            helpers: [
                AlignGrid {
                    id: grid
                    objectName: "alignGrid"
                    anchors.centerIn: parent
                    width: WebcamGlobal.scaledWidth
                    height: WebcamGlobal.scaledHeight
                    visible: WebcamGlobal.connected && !WebcamGlobal.cameraZoomed
                    scaleFactor: WebcamGlobal.coordSystemScale
                    compensationScaleFactor: WebcamGlobal.camScaleFactor
                    hSpacing: WebcamGlobal.gridHStep * WebcamGlobal.coordSystemScale
                    vSpacing: WebcamGlobal.gridVStep * WebcamGlobal.coordSystemScale
                },
                // The place of the capture scene's guide paths overlay, which
                // fills it and scales itself by camScaleFactor.
                Item {
                    id: guidesPlaceItem
                    objectName: "guidesPlace"
                    anchors.centerIn: parent
                    // Nodes keep their place relative to the editor: sized on the
                    // camera picture, not the view, they stay on the picture when
                    // the window changes shape.
                    width: WebcamGlobal.scaledWidth * 1.1
                    height: WebcamGlobal.scaledHeight * 1.1
                    visible: WebcamGlobal.connected && WebcamGlobal.guidesOn && MainWindow.projectLoaded

                    VectorBox {
                        objectName: "vectorBox"
                        anchors.fill: parent
                        myTab: Nl.CaptureTab
                        scaleFactor: WebcamGlobal.camScaleFactor
                    }
                }
            ]
        }
    }

    ConnectionsBox {
        id: connections
        objectName: "connectionsBox"
        device: display.device
        z: 4
        anchors.centerIn: flickerBox
        width: Math.max(0, flickerBox.width - 2 * DefFontSizeNormal)
        height: implicitHeight
    }

    SimpleDisplayDisconnector {
        id: disconnector
        objectName: "displayDisconnector"
        z: 4
        // Off the middle of the picture, where the next right click lands.
        anchors.top: flickerBox.top
        anchors.topMargin: DefFontSizeNormal_x2
        anchors.horizontalCenter: flickerBox.horizontalCenter
    }

    AreaViewBox {
        id: areaView
        objectName: "areaViewBox"
        z: 3
        anchors.top: flickerBox.top
        anchors.right: flickerBox.right
        anchors.margins: DefFontSizeNano
        flipable: flickerBox
        targetWidth: flickerBox.contentW
        targetHeight: flickerBox.contentH
        // Read only while it is shown: the picture is the whole captured frame.
        source: flickerBox.moving && FramesModel.currentCaptured !== "" && MainWindow.capFullDirPath !== ""
                ? prfx + MainWindow.capFullDirPath + FramesModel.currentCaptured : ""
    }

    DisplayTabRow {
        id: tabRow
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: display.tabsHeight
        tabsRight: mainViewTabs.x + mainViewTabs.width

        MainViewTabs {
            id: mainViewTabs
            objectName: "mainViewTabs"
            x: flickerBox.x
            camLoader: camBox
            tabsWidth: display.tabWidth()
            tabsHeight: display.tabsHeight
        }
    }
}
