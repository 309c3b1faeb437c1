import QtQuick

// Framing aids over a picture view. Every switch, step and opacity is read
// from the shared state; only the crop frame's position is written back.
Item {
    id: alignGrid

    // Picture pixels to screen pixels.
    property real scaleFactor: 1
    // The view's zoom: lines keep about one screen pixel at any zoom.
    property real compensationScaleFactor: 1
    property real scaledBorderW: 1
    property bool marginsOn: WebcamGlobal.marginsOn
    property bool gridOn: WebcamGlobal.gridOn
    property bool crossOn: WebcamGlobal.crossOn
    property color gridStrokeColor: "#6600FF00"
    property color crosStrokeColor: "#00FF00"
    property real hSpacing: WebcamGlobal.gridHStep * scaleFactor
    property real vSpacing: WebcamGlobal.gridVStep * scaleFactor

    readonly property int columns: hSpacing > 0 ? even(width / hSpacing) : 0
    readonly property int rows: vSpacing > 0 ? even(height / vSpacing) : 0

    // Where the user has moved the crop frame from the centre, in picture
    // pixels, so that it keeps its place on the picture when the view is
    // resized or zoomed.
    // A view that only shows the frame (the preview window) leaves the
    // shared crop place to the main views.
    property bool writesFramePlace: true
    property real frameShiftX: 0
    property real frameShiftY: 0

    readonly property real frameBorderW: scaledBorderW + 1
    readonly property string frameSizeText: WebcamGlobal.cropAreaW + "x" + WebcamGlobal.cropAreaH
    readonly property int displayedWidth: Math.round(WebcamGlobal.cropAreaW * scaleFactor)
    readonly property int displayedHeight: Math.round(WebcamGlobal.cropAreaH * scaleFactor)
    readonly property bool displayedSizeDiffers: displayedWidth !== WebcamGlobal.cropAreaW
                                                 && displayedHeight !== WebcamGlobal.cropAreaH
    readonly property string displayedSizeText: "[" + displayedWidth + "x" + displayedHeight + "]"
    property string ratioText: ""

    function even(x) {
        const whole = Math.round(x)
        return whole % 2 === 0 ? whole : whole + 1
    }

    function updateBorderWidth() {
        scaledBorderW = Math.max(0.65, 1 / compensationScaleFactor)
    }

    function updateRatio() {
        ratioText = calculator.calcRatio(WebcamGlobal.cropAreaW, WebcamGlobal.cropAreaH)
    }

    // A frame larger than the overlay may move only so far that it still
    // covers it.
    function boundedFramePosition(position, frameSide, side) {
        return Math.max(Math.min(0, side - frameSide), Math.min(Math.max(0, side - frameSide), position))
    }

    function frameX() {
        return boundedFramePosition((width - cropFrame.width) / 2 + frameShiftX * scaleFactor, cropFrame.width, width)
    }

    function frameY() {
        return boundedFramePosition((height - cropFrame.height) / 2 + frameShiftY * scaleFactor, cropFrame.height,
                                    height)
    }

    // Several views may carry an overlay; one that is not shown, or not
    // laid out yet, must not move the shared crop area.
    function writeFramePlace() {
        if (!writesFramePlace || !visible || width <= 0 || height <= 0 || scaleFactor <= 0)
            return
        WebcamGlobal.cropAreaX = Math.round(cropFrame.x / scaleFactor)
        WebcamGlobal.cropAreaY = Math.round(cropFrame.y / scaleFactor)
    }

    onCompensationScaleFactorChanged: updateBorderWidth()
    onVisibleChanged: writeFramePlace()
    Component.onCompleted: {
        updateBorderWidth()
        updateRatio()
    }

    Connections {
        target: WebcamGlobal
        function onCropAreaWChanged() { alignGrid.updateRatio() }
        function onCropAreaHChanged() { alignGrid.updateRatio() }
    }

    Calculator { id: calculator }

    // Each margin reaches a pixel past the overlay's edges so that no light
    // seam shows at fractional sizes.
    Item {
        id: margins
        objectName: "margins"
        anchors.fill: parent
        visible: alignGrid.marginsOn
        opacity: WebcamGlobal.marginsOpacity

        Rectangle {
            objectName: "marginTop"
            x: -1
            y: -1
            width: alignGrid.width + 2
            height: Math.max(0, cropFrame.y + 1)
            color: "black"
        }
        Rectangle {
            objectName: "marginBottom"
            x: -1
            y: cropFrame.y + cropFrame.height
            width: alignGrid.width + 2
            height: Math.max(0, alignGrid.height - y + 1)
            color: "black"
        }
        Rectangle {
            objectName: "marginLeft"
            x: -1
            y: cropFrame.y
            width: Math.max(0, cropFrame.x + 1)
            height: cropFrame.height
            color: "black"
        }
        Rectangle {
            objectName: "marginRight"
            x: cropFrame.x + cropFrame.width
            y: cropFrame.y
            width: Math.max(0, alignGrid.width - x + 1)
            height: cropFrame.height
            color: "black"
        }
    }

    Item {
        id: grid
        objectName: "grid"
        width: alignGrid.hSpacing * alignGrid.columns
        height: alignGrid.vSpacing * alignGrid.rows
        anchors.centerIn: parent
        clip: true
        visible: alignGrid.gridOn
        opacity: WebcamGlobal.gridOpacity

        Repeater {
            model: alignGrid.rows
            Rectangle {
                required property int index
                y: index * alignGrid.vSpacing
                width: grid.width
                height: alignGrid.scaledBorderW
                color: alignGrid.gridStrokeColor
            }
        }
        Repeater {
            model: alignGrid.columns
            Rectangle {
                required property int index
                x: index * alignGrid.hSpacing
                width: alignGrid.scaledBorderW
                height: grid.height
                color: alignGrid.gridStrokeColor
            }
        }
        Rectangle {
            x: grid.width - width
            width: alignGrid.scaledBorderW
            height: grid.height
            color: alignGrid.gridStrokeColor
        }
        Rectangle {
            y: grid.height - height
            width: grid.width
            height: alignGrid.scaledBorderW
            color: alignGrid.gridStrokeColor
        }
    }

    Item {
        id: sight
        objectName: "sight"
        anchors.fill: parent
        visible: alignGrid.crossOn
        opacity: WebcamGlobal.sightOpacity

        readonly property real barLength: WebcamGlobal.wideCross ? alignGrid.width : cropFrame.height / 8

        Rectangle {
            id: sightHorizontal
            objectName: "sightHorizontal"
            width: sight.barLength
            height: alignGrid.scaledBorderW
            anchors.centerIn: parent
            color: alignGrid.crosStrokeColor
        }
        Rectangle {
            id: sightVertical
            objectName: "sightVertical"
            width: alignGrid.scaledBorderW
            height: WebcamGlobal.wideCross ? alignGrid.height : sight.barLength
            anchors.centerIn: parent
            color: alignGrid.crosStrokeColor
        }
    }

    // The crop frame's place. The frame, the safe areas and the thirds are
    // drawn inside it; it is always laid out because the margins and the
    // sight follow it even while the frame itself is hidden.
    Item {
        id: cropFrame
        objectName: "cropFrame"
        width: Math.max(0, WebcamGlobal.cropAreaW * alignGrid.scaleFactor - alignGrid.frameBorderW)
        height: Math.max(0, WebcamGlobal.cropAreaH * alignGrid.scaleFactor - alignGrid.frameBorderW)
        x: alignGrid.frameX()
        y: alignGrid.frameY()

        onXChanged: {
            if (frameDrag.active)
                alignGrid.frameShiftX = (x - (alignGrid.width - width) / 2) / alignGrid.scaleFactor
            alignGrid.writeFramePlace()
        }
        onYChanged: {
            if (frameDrag.active)
                alignGrid.frameShiftY = (y - (alignGrid.height - height) / 2) / alignGrid.scaleFactor
            alignGrid.writeFramePlace()
        }

        // The left button only: the view pans with the middle one.
        DragHandler {
            id: frameDrag
            objectName: "cropFrameDrag"
            enabled: WebcamGlobal.cropAreaOn && alignGrid.scaleFactor > 0
            acceptedButtons: Qt.LeftButton
            xAxis.minimum: Math.min(0, alignGrid.width - cropFrame.width)
            xAxis.maximum: Math.max(0, alignGrid.width - cropFrame.width)
            yAxis.minimum: Math.min(0, alignGrid.height - cropFrame.height)
            yAxis.maximum: Math.max(0, alignGrid.height - cropFrame.height)
            onActiveChanged: {
                // The handler moved the frame by hand; from here on it
                // follows the view again, from its new place.
                if (!active) {
                    cropFrame.x = Qt.binding(() => alignGrid.frameX())
                    cropFrame.y = Qt.binding(() => alignGrid.frameY())
                }
            }
        }

        Item {
            id: safeAreas
            objectName: "safeAreas"
            anchors.fill: parent
            visible: WebcamGlobal.safeAreaOn
            opacity: WebcamGlobal.safeAreaOpacity

            readonly property real actionInsetX: width * 0.035
            readonly property real actionInsetY: height * 0.035
            readonly property real graphicsInsetX: actionInsetX + width * 0.015
            readonly property real graphicsInsetY: actionInsetY + height * 0.015

            Rectangle {
                id: actionSafe
                objectName: "actionSafe"
                x: safeAreas.actionInsetX
                y: safeAreas.actionInsetY
                width: safeAreas.width - 2 * safeAreas.actionInsetX
                height: safeAreas.height - 2 * safeAreas.actionInsetY
                color: "transparent"
                border.width: alignGrid.scaledBorderW
                border.color: "#00FF00"
            }
            Rectangle {
                id: graphicsSafe
                objectName: "graphicsSafe"
                x: safeAreas.graphicsInsetX
                y: safeAreas.graphicsInsetY
                width: safeAreas.width - 2 * safeAreas.graphicsInsetX
                height: safeAreas.height - 2 * safeAreas.graphicsInsetY
                color: "transparent"
                border.width: alignGrid.scaledBorderW
                border.color: "#00FF00"

                readonly property real tick: safeAreas.actionInsetY
                readonly property real lineW: alignGrid.scaledBorderW

                Rectangle {
                    objectName: "tickTop"
                    x: (graphicsSafe.width - width) / 2
                    y: (graphicsSafe.lineW - height) / 2
                    width: graphicsSafe.lineW
                    height: graphicsSafe.tick
                    color: "#00FF00"
                }
                Rectangle {
                    objectName: "tickBottom"
                    x: (graphicsSafe.width - width) / 2
                    y: graphicsSafe.height - (graphicsSafe.lineW + height) / 2
                    width: graphicsSafe.lineW
                    height: graphicsSafe.tick
                    color: "#00FF00"
                }
                Rectangle {
                    objectName: "tickLeft"
                    x: (graphicsSafe.lineW - width) / 2
                    y: (graphicsSafe.height - height) / 2
                    width: graphicsSafe.tick
                    height: graphicsSafe.lineW
                    color: "#00FF00"
                }
                Rectangle {
                    objectName: "tickRight"
                    x: graphicsSafe.width - (graphicsSafe.lineW + width) / 2
                    y: (graphicsSafe.height - height) / 2
                    width: graphicsSafe.tick
                    height: graphicsSafe.lineW
                    color: "#00FF00"
                }
            }
        }

        Item {
            id: frameLayer
            objectName: "frameLayer"
            anchors.fill: parent
            visible: WebcamGlobal.cropAreaOn
            opacity: WebcamGlobal.frameBorderOpacity

            Rectangle {
                objectName: "frameBorder"
                anchors.fill: parent
                color: "transparent"
                border.width: alignGrid.frameBorderW
                border.color: staticFrameColor
            }

            OnscreenLabel {
                id: frameLabel
                objectName: "frameLabel"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                visible: WebcamGlobal.techInfoOn
                scale: 1 / alignGrid.compensationScaleFactor
                transformOrigin: Item.BottomLeft
                radius: 0
                valueOne: alignGrid.frameSizeText
                valueOneTooltip: qsTr("Frame size")
                valueTwo: alignGrid.displayedSizeText
                valueTwoTooltip: qsTr("Displayed size")
                valueTwoVisible: alignGrid.displayedSizeDiffers
                valueThree: alignGrid.ratioText
            }

            Image {
                objectName: "cropIcon"
                visible: WebcamGlobal.crop
                source: "svgicons/cutframe.svg"
                width: DefFontSizeNormal_x2
                height: width
                sourceSize.width: 2 * width
                sourceSize.height: 2 * height
                x: parent.width - width / 2
                y: (parent.height - height) / 2
                rotation: -25
                scale: 1 / alignGrid.compensationScaleFactor
            }
        }

        RuleOfThirdsGrid {
            objectName: "thirds"
            anchors.fill: parent
            visible: WebcamGlobal.ruleOfThirdsGridOn
            opacity: WebcamGlobal.thirdsGridOpacity
            gridLineWidth: alignGrid.scaledBorderW
        }
    }
}
