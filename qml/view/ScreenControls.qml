import QtQuick
import Nl 1.0

// The toolbar under the main view: frame size and frame rate, and a switch
// for each overlay drawn over the picture.
Rectangle {
    id: screenControls

    property color commonTint: GlobalDarkerColor
    // The size the frame size is checked against, and the word naming it.
    property real refSizeW: 0
    property real refSizeH: 0
    property string comment: ""
    property bool fullControlsSet: true
    // Set where the bar sits at the bottom of the window: panels open upwards.
    property bool compacto: false

    readonly property bool notMaximized: WebcamGlobal.mainTabsState.indexOf("_maximized") < 0
    readonly property bool sizeChecked: !FramesModel.playing
                                        && (WebcamGlobal.currentActiveTab === Nl.CaptureTab ? WebcamGlobal.connected
                                                                                            : MainWindow.projectLoaded)
    readonly property string sizeErrorText: qsTr("Frame size %1x%2 is larger than the %3 %4x%5")
                                            .arg(WebcamGlobal.cropAreaW).arg(WebcamGlobal.cropAreaH)
                                            .arg(comment).arg(refSizeW).arg(refSizeH)
    readonly property bool frameSizeWarning: sizeControl.visible && sizeControl.doChecks && sizeControl.error
                                             && WebcamGlobal.connected
    readonly property alias sizeControl: sizeControl
    readonly property alias fpsInput: fpsInput
    readonly property alias fpsSlider: fpsSlider
    readonly property alias gridStepInput: gridStepInput
    readonly property alias marginsSlider: marginsSlider
    readonly property real entriesWidth: {
        let sum = 0
        for (let i = 0; i < entries.children.length; ++i) {
            const child = entries.children[i]
            if (child.visible)
                sum += child.width
        }
        return sum
    }
    readonly property real wantedSpacing: Math.min(12, Math.max(2, (width - entriesWidth) / 13))
    // Pointer events stay inside a flickable's bounds, which would make the
    // drop panels dead: the entries sit in a plain holder and move into the
    // flickable only when the bar is too narrow for them even at the least
    // spacing.
    readonly property bool scrolling: entriesWidth + 12 * 2 > scroller.width
    // The frame size's caption goes first when room runs short (its tool
    // tip keeps it).
    readonly property real captionRoom: captionMetrics.advanceWidth + DefFontSizeNano
    property bool captionShown: true

    objectName: "screenControlsBar"
    color: commonTint

    // Decided after layout: the caption's own width is part of the measure.
    function fitCaption() {
        const without = entriesWidth - (sizeControl.label !== "" ? captionRoom : 0)
        captionShown = without + captionRoom + 12 * 2 <= scroller.width
    }

    onEntriesWidthChanged: captionFit.restart()
    onWidthChanged: captionFit.restart()

    Timer {
        id: captionFit
        interval: 0
        onTriggered: screenControls.fitCaption()
    }

    function dismissPopups() {
        WebcamGlobal.globalDismiss()
    }

    function showFps() {
        fpsInput.value = FramesModel.timelineFps
        fpsSlider.value = Math.round(FramesModel.timelineFps)
    }

    function showGridStep() {
        gridStepInput.value = WebcamGlobal.gridHStep
    }

    function setFps(fps) {
        FramesModel.timelineFps = fps
    }

    function setGridStep(step) {
        WebcamGlobal.gridHStep = step
        WebcamGlobal.gridVStep = step
    }

    Component.onCompleted: {
        showFps()
        showGridStep()
        marginsSlider.value = Math.round(WebcamGlobal.marginsOpacity * 100)
    }

    Connections {
        target: FramesModel
        function onTimelineFpsChanged() { screenControls.showFps() }
    }

    Connections {
        target: WebcamGlobal
        function onGridHStepChanged() { screenControls.showGridStep() }
        function onMarginsOpacityChanged() {
            if (!marginsSlider.dragActive)
                marginsSlider.value = Math.round(WebcamGlobal.marginsOpacity * 100)
        }
    }

    // A switch of one shared-state property.
    component OverlayToggle: SimpleButton {
        property string propName: ""
        anchors.verticalCenter: parent.verticalCenter
        width: DefFontSizeNormal_x2Half
        height: DefFontSizeNormal_x2Half
        paddings: 0
        iconSize: DefFontSizeNormal_Pltr
        prefereTooltipSide: Nl.OnTop
        isToggled: WebcamGlobal[propName] === true
        tint: isToggled ? "#3c3c3c" : GlobalDarkestColor
        borderColor: LinkColor3
        onButtonClick: WebcamGlobal[propName] = !WebcamGlobal[propName]
    }

    TextMetrics {
        id: captionMetrics
        font.pixelSize: sizeControl.labelFontSize
        text: qsTr("Frame Size")
    }

    Item {
        id: holder
        anchors.fill: scroller
    }

    Flickable {
        id: scroller
        objectName: "screenControlsScroller"
        anchors.fill: parent
        anchors.leftMargin: DefFontSizeNano
        anchors.rightMargin: DefFontSizeNano
        contentWidth: entries.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: screenControls.scrolling
        clip: screenControls.scrolling
        boundsBehavior: Flickable.StopAtBounds
    }

    Row {
        id: entries
        parent: screenControls.scrolling ? scroller.contentItem : holder
        height: scroller.height
        spacing: screenControls.wantedSpacing

        Behavior on spacing { NumberAnimation { duration: 400 } }

        ProjectPresetsButton {
            anchors.verticalCenter: parent.verticalCenter
            height: DefFontSizeNormal_x2Half
            width: DefFontSizeNormal_x2Half
            visible: screenControls.fullControlsSet
        }

        SizeControl {
            id: sizeControl
            objectName: "sizeControl"
            anchors.verticalCenter: parent.verticalCenter
            visible: screenControls.fullControlsSet
            label: screenControls.captionShown ? qsTr("Frame Size") : ""
            labelToolTip: qsTr("Frame Size")
            limitW: screenControls.refSizeW
            limitH: screenControls.refSizeH
            doChecks: screenControls.sizeChecked
            errorMessage: screenControls.sizeErrorText
        }

        ButtonDropPanel {
            id: fpsPanel
            objectName: "fpsPanel"
            anchors.verticalCenter: parent.verticalCenter
            visible: screenControls.fullControlsSet
            height: DefFontSizeNormal_x2
            paddings: DefFontSizeNormal
            text: qsTr("FPS: %1").arg(Number(FramesModel.timelineFps.toFixed(2)))
            toolTip: qsTr("Frames per Second")
            topSide: screenControls.compacto

            Column {
                spacing: DefFontSizeNano
                width: DefFontSizeNormal_x15

                NumberInput5 {
                    id: fpsInput
                    objectName: "fpsInput"
                    minimum: 4
                    maximum: maxFps
                    step: 0.1
                    decimals: 2
                    editable: true
                    showButtons: true
                    active: !FramesModel.playing
                    toolTip: qsTr("Frames per Second")
                    onValueChangedManually: screenControls.setFps(value)
                }

                SliderNew {
                    id: fpsSlider
                    objectName: "fpsSlider"
                    width: parent.width
                    minimum: 4
                    maximum: maxFps
                    step: 1
                    showText: false
                    showCheckBox: false
                    showDefaultsButton: false
                    handlerWidth: DefFontSizeNormal_Pltr
                    handlerHeight: DefFontSizeNormal_Pltr
                    handlerRadius: DefFontSizeNormal_Pltr / 2
                    active: !FramesModel.playing
                    onChangedManually: val => screenControls.setFps(Math.round(val))
                    onHandlerReleased: screenControls.dismissPopups()
                }
            }
        }

        OverlayToggle {
            objectName: "toggleSight"
            propName: "crossOn"
            icon: "svgicons/sight.svg"
            toolTip: qsTr("Sight")
        }

        OverlayToggle {
            objectName: "toggleSafeAreas"
            propName: "safeAreaOn"
            icon: "svgicons/safe_areas.svg"
            toolTip: qsTr("Safe Areas (TV-safe overlay)")
        }

        OverlayToggle {
            objectName: "toggleFrameBorder"
            propName: "cropAreaOn"
            icon: screenControls.frameSizeWarning ? "svgicons/warn.svg" : "svgicons/frame_border.svg"
            toolTip: screenControls.frameSizeWarning
                     ? "\u26A0 " + screenControls.sizeErrorText
                     : qsTr("Frame border") + ": " + WebcamGlobal.cropAreaW + "x" + WebcamGlobal.cropAreaH
        }

        OverlayToggle {
            objectName: "toggleMargins"
            propName: "marginsOn"
            icon: "svgicons/margins.svg"
            toolTip: qsTr("Margins")
        }

        ButtonDropPanel {
            id: marginsPanel
            objectName: "marginsOpacityPanel"
            anchors.verticalCenter: parent.verticalCenter
            visible: screenControls.fullControlsSet && screenControls.notMaximized
            active: WebcamGlobal.marginsOn
            height: DefFontSizeNormal_x2
            paddings: DefFontSizeNormal
            text: Math.round(WebcamGlobal.marginsOpacity * 100) + "%"
            toolTip: qsTr("Click to set opacity of margins")
            topSide: screenControls.compacto

            SliderNew {
                id: marginsSlider
                objectName: "marginsOpacitySlider"
                width: DefFontSizeNormal_x15
                minimum: 0
                maximum: 100
                step: 1
                showText: false
                showCheckBox: false
                showDefaultsButton: false
                handlerWidth: DefFontSizeNormal_Pltr
                handlerHeight: DefFontSizeNormal_Pltr
                handlerRadius: DefFontSizeNormal_Pltr / 2
                onChangedManually: val => WebcamGlobal.marginsOpacity = Math.round(val) / 100
                onHandlerReleased: screenControls.dismissPopups()
            }
        }

        OverlayToggle {
            objectName: "toggleThirds"
            propName: "ruleOfThirdsGridOn"
            icon: "svgicons/thirds_grid.svg"
            toolTip: qsTr("Rule of thirds grid")
        }

        OverlayToggle {
            objectName: "toggleGrid"
            propName: "gridOn"
            icon: "svgicons/grid.svg"
            toolTip: qsTr("Grid")
        }

        ButtonDropPanel {
            id: gridStepPanel
            objectName: "gridStepPanel"
            anchors.verticalCenter: parent.verticalCenter
            visible: screenControls.fullControlsSet
            active: WebcamGlobal.gridOn
            height: DefFontSizeNormal_x2
            paddings: DefFontSizeNormal
            text: qsTr("%1px").arg(WebcamGlobal.gridHStep)
            toolTip: qsTr("Grid step")
            topSide: screenControls.compacto
            leftSide: true

            NumberInput4 {
                id: gridStepInput
                objectName: "gridStepInput"
                minimum: 10
                maximum: 300
                editable: true
                showButtons: true
                toolTip: qsTr("Grid step")
                onValueChangedManually: screenControls.setGridStep(value)
            }
        }

        OverlayToggle {
            objectName: "togglePaths"
            propName: "guidesOn"
            visible: screenControls.fullControlsSet
            active: MainWindow.projectLoaded
            icon: "svgicons/paths.svg"
            toolTip: qsTr("Paths")
        }

        OverlayToggle {
            objectName: "toggleTechInfo"
            propName: "techInfoOn"
            icon: "svgicons/tech_info.svg"
            toolTip: qsTr("Toggle display info")
        }
    }
}
