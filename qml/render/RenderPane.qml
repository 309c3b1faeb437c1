import QtQuick
import Nl 1.0

// The Timing scene's right-hand pane: layers, filters and the exposure sheet
// above, the video and picture-sequence export below.
Item {
    id: pane

    // Whether the scene shows the pane at its full width; the scene binds it.
    property bool expanded: true
    // The Timing scene's picture, whose source size the frame information shows.
    property var ramPreviewItem: null
    readonly property bool renderRunning: renderDelay.running
    readonly property bool filtersOn: WebcamGlobal.postProcessing === Nl.NonRealtimeProcessing
    readonly property alias gen: gen
    readonly property alias upperTabs: upperTabs
    readonly property alias exportTabs: exportTabs
    readonly property alias videoTabs: videoTabs
    readonly property alias formatsRow: formatsRow
    readonly property alias webpButton: webpButton
    readonly property alias webpSettingsBox: webpSettingsBox
    readonly property alias qualityRow: qualityRow
    readonly property alias fileNameField: fileNameField
    readonly property alias encodeButton: encodeButton
    readonly property alias viewVideoButton: viewVideoButton
    readonly property alias multiplierWatcher: multiplierWatcher
    readonly property alias rangeWarner: rangeWarner
    readonly property alias rangeStatement: rangeStatement
    readonly property alias replaceQuestion: replaceQuestion
    // What the render takes: the frames of the range, of all the frames.
    readonly property int rangeFirst: Math.min(FramesModel.timelineRangeStart, FramesModel.timelineRangeEnd)
    readonly property int rangeLast: Math.max(FramesModel.timelineRangeStart, FramesModel.timelineRangeEnd)
    readonly property int framesLeftOut: FramesModel.framesCount > 0 && FramesModel.timelineRangeSize > 0
                                         ? FramesModel.framesCount - FramesModel.timelineRangeSize : 0
    readonly property alias videoExportBox: videoExportBox
    readonly property alias sequenceExportBox: sequenceExportBox
    readonly property alias sequenceBox: sequenceBox
    readonly property alias expoList: expoList
    readonly property alias chromaBox: chromaBox
    readonly property alias filtersBusy: filtersBusy
    readonly property alias filtersCatcher: filtersCatcher

    // A row of the exposure sheet was chosen: the scene shows that frame.
    signal frameChosen(int index)

    // Runs to its end once started: the player lets go of the file the
    // render will write, and the progress page takes over the scene.
    function renderVideoSequence() {
        if (renderDelay.running)
            return
        WebcamGlobal.clearCache()
        WebcamGlobal.playerPlaying = false
        WebcamGlobal.playerSource = ""
        MainWindow.qmlDialogUrl = "Empty.qml"
        renderDelay.start()
    }

    // The button's press: a file of the same name is replaced only when the
    // user says so.
    function requestRender() {
        if (renderDelay.running)
            return
        const target = MainWindow.renderOutputPath(WebcamGlobal.renderFileName, WebcamGlobal.renderFormatNameStr)
        if (target !== "" && MainWindow.fileExists(target)) {
            replaceQuestion.target = target
            return
        }
        renderVideoSequence()
    }

    function answerReplace(replace) {
        const asked = replaceQuestion.target !== ""
        replaceQuestion.target = ""
        if (replace && asked)
            renderVideoSequence()
    }

    function refreshFileName() {
        fileNameField.text = WebcamGlobal.renderFileName
    }

    function storeFileName(text) {
        WebcamGlobal.renderFileName = MainWindow.cleanStr(text, true)
    }

    // A stored quality outside the four steps falls back to "High".
    function readQmax() {
        const stored = Number(MainWindow.getSetting("renderQmax", 2))
        const qmax = Number.isInteger(stored) && stored >= 0 && stored <= 3 ? stored : 2
        WebcamGlobal.renderQmax = qmax
        qualityRow.selectedIndex = qmax
    }

    function giveFocusBack() {
        if (typeof keyHandler !== "undefined" && keyHandler)
            keyHandler.forceActiveFocus()
    }

    objectName: "renderPane"
    clip: true

    Component.onCompleted: {
        refreshFileName()
        readQmax()
    }
    onVisibleChanged: {
        if (visible)
            readQmax()
    }

    RenderStringGenerator { id: gen }

    Timer {
        id: renderDelay
        objectName: "renderDelay"
        interval: 800
        onTriggered: {
            if (MainWindow.currentRobotJob === Nl.NoJob)
                MainWindow.runVeltoRobot(Nl.RenderVideo)
            else
                MainWindow.breakVeltoRobot("3")
        }
    }

    Timer {
        id: headingNudge
        interval: 800
        onTriggered: expoHeading.y = 0
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                pane.refreshFileName()
        }
    }

    Connections {
        target: WebcamGlobal
        function onRenderFormatNameStrChanged() { formatsRow.syncFormatNameAndIndex() }
        // The sheet's heading is moved and put back so that the list under it
        // is drawn again with the changed frames.
        function onProjectChangedChanged() {
            expoHeading.y = 1
            headingNudge.restart()
        }
    }

    Connections {
        target: FramesModel
        function onDisconnectModel() { expoList.model = null }
        function onConnectModel() { expoList.model = FramesModel }
    }

    // ---- layers, filters, exposure sheet ----

    TabBox {
        id: upperTabs
        objectName: "renderUpperTabs"
        anchors.top: parent.top
        anchors.topMargin: DefFontSizeNano
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: exportTabs.top
        anchors.bottomMargin: DefFontSizeNano
        visible: pane.expanded

        Tab {
            name: "layers"
            label: qsTr("Layers")
            toolTip: qsTr("Layers settings")

            LayersSettings {
                id: layersSettings
                anchors.fill: parent
                anchors.margins: DefFontSizeNormal
                myTab: Nl.TimingTab
            }
        }

        Tab {
            name: "filters"
            label: qsTr("Filters")

            Flickable {
                id: filtersScroller
                objectName: "filtersScroller"
                anchors.fill: parent
                anchors.margins: DefFontSizeNormal
                contentWidth: width
                contentHeight: filtersColumn.height
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: filtersColumn
                    width: filtersScroller.width - (filtersBar.visible ? filtersBar.width + DefFontSizeNano : 0)
                    spacing: DefFontSizeNormal

                    Row {
                        width: parent.width
                        spacing: DefFontSizeNormal
                        FiltersControls {
                            id: filtersSwitch
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: DefFontSizeNano
                            visible: filtersBusy.active
                            BusyIndicator {
                                id: filtersBusy
                                objectName: "filtersBusyIndicator"
                                anchors.verticalCenter: parent.verticalCenter
                                active: WebcamGlobal.ramPreviewCaching && pane.filtersOn
                                showHumbers: false
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: filtersColumn.width - filtersSwitch.width - filtersBusy.width - DefFontSizeNormal
                                       - DefFontSizeNano
                                wrapMode: Text.Wrap
                                text: qsTr("Processing, please wait...")
                                font.pixelSize: DefFontSizeNormal
                                color: controlsTextColor
                            }
                        }
                    }

                    ChromaBox {
                        id: chromaBox
                        width: parent.width
                        onApplyChroma: {
                            WebcamGlobal.eyedropperOn = false
                            WebcamGlobal.chromakeyOn = false
                            WebcamGlobal.setPostProcessSetting(valueName, value)
                        }
                        onDisableChroma: WebcamGlobal.removePostProcessSetting(valueName)
                    }

                    PostProcessBackground {
                        width: parent.width
                    }

                    PostProcessValue {
                        objectName: "contrastValue"
                        width: parent.width
                        valueName: "contrast"
                        title: qsTr("Adjust Contrast")
                        minimum: 0
                        maximum: 40
                        defaultValue: 0
                        displayMultiplyer: 0.1
                        decimals: 2
                        toolTip: qsTr("Min: %1, Max: %2").arg(minimum).arg(maximum / 10)
                        showCheckBox: false
                        showDefaultMark: true
                    }
                    PostProcessValue {
                        objectName: "denoiseValue"
                        width: parent.width
                        valueName: "denoise"
                        title: qsTr("Remove Noise")
                        minimum: 0
                        maximum: 100
                        defaultValue: 0
                        showCheckBox: false
                        showDefaultMark: true
                    }
                    PostProcessValue {
                        objectName: "saturationValue"
                        width: parent.width
                        valueName: "saturation"
                        title: qsTr("Adjust Saturation")
                        minimum: 0
                        maximum: 100
                        defaultValue: 50
                        showCheckBox: false
                        showDefaultMark: true
                    }
                }
            }

            ScrollBarG {
                id: filtersBar
                target: filtersScroller
            }

            // Changes while the preview caches would be mixed into the cache.
            MouseArea {
                id: filtersCatcher
                objectName: "filtersMouseCatcher"
                anchors.fill: parent
                visible: WebcamGlobal.ramPreviewCaching
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                onWheel: wheel => wheel.accepted = true
            }
        }

        Tab {
            name: "exposureSheet"
            label: qsTr("Exposure Sheet")

            Item {
                anchors.fill: parent
                anchors.margins: DefFontSizeNormal

                PrintPDF {
                    id: printPdf
                }

                Item {
                    id: headingArea
                    anchors.top: printPdf.bottom
                    anchors.topMargin: DefFontSizeNano
                    width: parent.width
                    height: DefFontSizeNormal_x2

                    Row {
                        id: expoHeading
                        objectName: "expoHeading"
                        width: expoList.width
                        height: parent.height
                        Text {
                            width: parent.width / 2
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("Frame")
                            font.pixelSize: DefFontSizeNormal
                            font.bold: true
                            color: controlsTextColor
                        }
                        Text {
                            width: parent.width / 2
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("Drawing")
                            font.pixelSize: DefFontSizeNormal
                            font.bold: true
                            color: controlsTextColor
                        }
                    }
                }

                ListView {
                    id: expoList
                    objectName: "expoList"
                    anchors.top: headingArea.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width - (expoBar.visible ? expoBar.width + DefFontSizeNano : 0)
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    enabled: !FramesModel.playing
                    model: FramesModel
                    delegate: ExpoListItem {
                        onFrameChosen: index => pane.frameChosen(index)
                    }
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Escape) {
                            pane.giveFocusBack()
                            event.accepted = true
                        }
                    }
                }

                ScrollBarG {
                    id: expoBar
                    target: expoList
                }
            }
        }
    }

    // ---- export ----

    TabBox {
        id: exportTabs
        objectName: "renderExportTabs"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: DefFontSizeNano
        anchors.left: parent.left
        anchors.right: parent.right
        // As tall as the video and sequence pages, whichever is shown, so the
        // tab row stays put when they are switched; the frame page can ask
        // for more. The layers and filters above get the rest.
        height: tabHeight + DefFontSizeNormal_x2 + Math.max(sequenceBox.height, videoColumn.height,
                                                            currentTabName === "frameInfo" ? frameInfo.height : 0)
        visible: pane.expanded

        Tab {
            name: "video"
            label: qsTr("Video")

            Column {
                id: videoColumn
                x: DefFontSizeNormal
                y: DefFontSizeNormal
                width: parent.width - DefFontSizeNormal_x2
                spacing: DefFontSizeNano

                Field {
                    id: fileNameField
                    objectName: "renderFileNameField"
                    width: parent.width
                    height: DefFontSizeNormal_x3
                    active: MainWindow.projectLoaded
                    marginRight: showVideoDir.width + DefFontSizeNano
                    placeholder: qsTr("File name")
                    onAccepted: {
                        pane.storeFileName(text)
                        pane.giveFocusBack()
                    }

                    ButtonShowVideoDir {
                        id: showVideoDir
                        anchors.right: parent.right
                        anchors.rightMargin: DefFontSizeNano
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }

                Connections {
                    target: fileNameField.textField
                    function onTextEdited() { pane.storeFileName(fileNameField.text) }
                }

                Row {
                    width: parent.width
                    spacing: DefFontSizeNano

                    SimpleButton {
                        id: encodeButton
                        objectName: "encodeVideoButton"
                        width: parent.width - multiplierWatcher.width - rangeWarner.width - 2 * parent.spacing
                        height: DefFontSizeNormal_x3
                        icon: "svgicons/hlopushka.svg"
                        iconSize: DefFontSizeNormal_Pltr
                        active: FramesModel.timelineRangeSize > 0 && !MainWindow.veltoRobotThreadStarted
                        text: MainWindow.currentRobotJob === Nl.RenderVideo ? qsTr("Encoding...") : qsTr("Encode Video")
                        toolTip: gen.videoExpStr
                        onButtonClick: pane.requestRender()
                    }

                    MultiplierWatcherButton {
                        id: multiplierWatcher
                    }

                    RangeWarnerButton {
                        id: rangeWarner
                        width: DefFontSizeNormal_x3
                        height: DefFontSizeNormal_x3
                        rezin: false
                        paddings: 0
                    }
                }

                Text {
                    id: rangeStatement
                    objectName: "renderRangeStatement"
                    width: parent.width
                    visible: MainWindow.projectLoaded && FramesModel.framesCount > 0
                    text: {
                        const first = pane.rangeFirst + FramesModel.startIndex
                        const last = pane.rangeLast + FramesModel.startIndex
                        const frames = qsTr("Renders frames %1–%2 of %3").arg(first).arg(last)
                                       .arg(FramesModel.framesCount)
                        return pane.framesLeftOut > 0
                                ? frames + ". " + qsTr("Frames outside the range are left out: %1")
                                                      .arg(pane.framesLeftOut)
                                : frames
                    }
                    wrapMode: Text.Wrap
                    font.pixelSize: DefFontSizeSmaler
                    color: pane.framesLeftOut > 0 ? activeColor : "#cdcdcd"
                }

                Rectangle {
                    id: replaceQuestion
                    objectName: "renderReplaceQuestion"
                    // The file the render would replace; empty: nothing is asked.
                    property string target: ""
                    width: parent.width
                    height: visible ? replaceColumn.height + DefFontSizeNormal : 0
                    visible: target !== ""
                    color: "#3a2a1a"

                    Column {
                        id: replaceColumn
                        x: DefFontSizeNano
                        y: DefFontSizeNano
                        width: parent.width - 2 * DefFontSizeNano
                        spacing: DefFontSizeNano

                        Text {
                            width: parent.width
                            text: qsTr("'%1' exists. Replace it?")
                                  .arg(replaceQuestion.target.substring(replaceQuestion.target.lastIndexOf("/") + 1))
                            wrapMode: Text.Wrap
                            font.pixelSize: DefFontSizeSmaler
                            color: "#f0f0f0"
                        }
                        Row {
                            spacing: DefFontSizeNano
                            SimpleButton {
                                objectName: "renderReplaceButton"
                                height: DefFontSizeNormal_x2
                                text: qsTr("Replace")
                                onButtonClick: pane.answerReplace(true)
                            }
                            SimpleButton {
                                objectName: "renderKeepButton"
                                height: DefFontSizeNormal_x2
                                text: qsTr("Cancel")
                                onButtonClick: pane.answerReplace(false)
                            }
                        }
                    }
                }

                Row {
                    width: parent.width
                    spacing: DefFontSizeNormal

                    SimpleButton {
                        id: viewVideoButton
                        objectName: "viewVideoButton"
                        anchors.verticalCenter: parent.verticalCenter
                        height: DefFontSizeNormal_x3
                        icon: "svgicons/timing.svg"
                        iconSize: DefFontSizeNormal_Pltr
                        text: qsTr("View Video")
                        toolTip: qsTr("Play the rendered video in the Video scene")
                        active: WebcamGlobal.lastRenderedPath !== "" && !MainWindow.veltoRobotThreadStarted
                        onButtonClick: appWindow.showRenderedVideo()
                    }

                    Control {
                        id: videoOutput
                        objectName: "videoOutputValue"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - viewVideoButton.width - parent.spacing
                        height: videoOutputText.height
                        cursorShape: Qt.ArrowCursor
                        toolTip: qsTr("Output")

                        Text {
                            id: videoOutputText
                            width: parent.width
                            text: qsTr("Output") + ": " + gen.videoExpStr
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: DefFontSizeSmaler
                            color: "#cdcdcd"
                        }
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            acceptedButtons: Qt.NoButton
                            onEntered: videoOutput.hoverIn()
                            onExited: videoOutput.hoverOut()
                        }
                    }
                }

                TabBox {
                    id: videoTabs
                    objectName: "videoOptionsTabs"
                    width: parent.width
                    height: tabHeight + DefFontSizeNormal + Math.max(formatColumn.height, videoExportBox.height)

                    Tab {
                        name: "formatAndQuality"
                        label: qsTr("Format & Quality")

                        Column {
                            id: formatColumn
                            y: DefFontSizeNormal
                            width: parent.width
                            spacing: DefFontSizeNano

                            Row {
                                spacing: DefFontSizeNano
                                VideoFormatsButtonsRow {
                                    id: formatsRow
                                    active: MainWindow.projectLoaded
                                }
                                ButtonDropPanel {
                                    id: webpButton
                                    objectName: "webpSettingsButton"
                                    height: DefFontSizeNormal_x3
                                    width: height
                                    paddings: 0
                                    icon: "svgicons/settings.svg"
                                    iconSize: DefFontSizeNormal_Pltr
                                    topSide: true
                                    leftSide: true
                                    maskColor: GlobalDarkestColor
                                    toolTip: qsTr("WebP settings")
                                    active: WebcamGlobal.renderFormatNameStr === VideoFormatWEBP && MainWindow.projectLoaded

                                    WebpSettingsBox {
                                        id: webpSettingsBox
                                    }
                                }
                            }

                            Row {
                                width: parent.width
                                spacing: DefFontSizeNano
                                Text {
                                    id: qualityLabel
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTr("Quality")
                                    font.pixelSize: DefFontSizeNormal
                                    color: controlsTextColor
                                }
                                ButtonRow {
                                    id: qualityRow
                                    objectName: "renderQualityRow"
                                    anchors.verticalCenter: parent.verticalCenter
                                    active: MainWindow.projectLoaded
                                    prefereTooltipSide: Nl.OnTop
                                    itemsRezin: false
                                    buttonWidth: Math.floor((parent.width - qualityLabel.width - parent.spacing) / 4)
                                    paddings: DefFontSizeNano
                                    Component.onCompleted: {
                                        model.append({ "name": qsTr("Low") })
                                        model.append({ "name": qsTr("Medium") })
                                        model.append({ "name": qsTr("High") })
                                        model.append({ "name": qsTr("Maximum") })
                                        selectedIndex = WebcamGlobal.renderQmax
                                    }
                                    onManually: index => {
                                        WebcamGlobal.renderQmax = index
                                        MainWindow.addSetting("renderQmax", index)
                                    }
                                }
                            }

                            Row {
                                spacing: DefFontSizeNano
                                readonly property bool effectsActive: WebcamGlobal.renderFormatNameStr !== VideoFormatWEBP
                                                                      && MainWindow.projectLoaded
                                readonly property bool hasEffect: WebcamGlobal.videoEffectsString !== ""

                                SimpleButton {
                                    objectName: "videoEffectsButton"
                                    height: DefFontSizeNormal_x3
                                    icon: "svgicons/blends.svg"
                                    iconSize: DefFontSizeNormal_Pltr
                                    text: qsTr("Video Effects")
                                    active: parent.effectsActive
                                    onButtonClick: appWindow.postProcessFiltersDialog()
                                }
                                SimpleButton {
                                    objectName: "videoEffectsMarker"
                                    height: DefFontSizeNormal_x3
                                    width: height
                                    paddings: 0
                                    icon: parent.hasEffect ? "svgicons/okay-bw.svg" : "svgicons/none-bw.svg"
                                    iconSize: DefFontSizeNormal_Pltr
                                    toolTip: parent.hasEffect ? qsTr("Video effect is enabled") : qsTr("Video effect is disabled")
                                    active: parent.effectsActive
                                    onButtonClick: appWindow.postProcessFiltersDialog()
                                }
                                RemoveVideoEffectBtn {
                                    height: DefFontSizeNormal_x3
                                    visible: parent.hasEffect
                                }
                            }
                        }
                    }

                    Tab {
                        name: "sizeAndOptions"
                        label: qsTr("Size & Options")

                        ExportBox {
                            id: videoExportBox
                            objectName: "videoExportBox"
                            y: DefFontSizeNormal
                            width: parent.width
                            title: qsTr("video")
                            mustBeMultipleOfEight: true
                            propertyNameW: "exportSizeW"
                            propertyNameH: "exportSizeH"
                            exportSizeW: WebcamGlobal.exportSizeW
                            exportSizeH: WebcamGlobal.exportSizeH
                        }
                    }
                }
            }
        }

        Tab {
            name: "sequence"
            label: qsTr("Sequence")

            Column {
                id: sequenceBox
                x: DefFontSizeNormal
                y: DefFontSizeNormal
                width: parent.width - DefFontSizeNormal_x2
                spacing: DefFontSizeNano

                Row {
                    spacing: DefFontSizeNormal
                    height: DefFontSizeNormal_x3
                    CheckBox {
                        objectName: "allFramesCheckBox"
                        anchors.verticalCenter: parent.verticalCenter
                        checkType: "group"
                        label: qsTr("All Frames")
                        active: MainWindow.projectLoaded
                        checked: !WebcamGlobal.exportFramesInRangeOnly
                        onCheckBoxClick: WebcamGlobal.exportFramesInRangeOnly = false
                    }
                    CheckBox {
                        objectName: "inRangeCheckBox"
                        anchors.verticalCenter: parent.verticalCenter
                        checkType: "group"
                        label: qsTr("In Range")
                        active: MainWindow.projectLoaded
                        toolTip: qsTr("Export frames in range from %1 to %2 (%3)")
                                 .arg(FramesModel.timelineRangeStart + FramesModel.startIndex)
                                 .arg(FramesModel.timelineRangeEnd + FramesModel.startIndex)
                                 .arg(FramesModel.timelineRangeSize)
                        checked: WebcamGlobal.exportFramesInRangeOnly
                        onCheckBoxClick: WebcamGlobal.exportFramesInRangeOnly = true
                    }
                    RangeWarnerButton {
                        id: sequenceRangeWarner
                        anchors.verticalCenter: parent.verticalCenter
                        width: DefFontSizeNormal_x3
                        height: DefFontSizeNormal_x3
                        rezin: false
                        paddings: 0
                    }
                }

                Control {
                    id: sequenceOutput
                    objectName: "sequenceOutputValue"
                    width: parent.width
                    height: sequenceOutputText.height
                    cursorShape: Qt.ArrowCursor
                    toolTip: qsTr("Output")

                    Text {
                        id: sequenceOutputText
                        width: parent.width
                        text: qsTr("Output") + ": " + gen.sequeExpStr
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: DefFontSizeSmaler
                        color: "#cdcdcd"
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.NoButton
                        onEntered: sequenceOutput.hoverIn()
                        onExited: sequenceOutput.hoverOut()
                    }
                }

                Flow {
                    width: parent.width
                    spacing: DefFontSizeNormal
                    Repeater {
                        model: [
                            { "label": "PNG", "format": Nl.ExportPNG, "tip": qsTr("Export as PNG") },
                            { "label": "JPG", "format": Nl.ExportJPG, "tip": qsTr("Export as JPEG") },
                            { "label": "TIFF", "format": Nl.ExportTIFF, "tip": qsTr("Export as TIFF") },
                            { "label": "WEBP", "format": Nl.ExportWEBP, "tip": qsTr("Export as WEBP with 100% quality") },
                            { "label": "BMP", "format": Nl.ExportBMP,
                              "tip": qsTr("Export as BMP - device independent bitmap (DIB)") }
                        ]
                        delegate: CheckBox {
                            required property var modelData
                            objectName: "picFormat" + modelData.label
                            height: DefFontSizeNormal_x2
                            checkType: "group"
                            label: modelData.label
                            toolTip: modelData.tip
                            active: MainWindow.projectLoaded
                            checked: WebcamGlobal.exportPicFormat === modelData.format
                            onCheckBoxClick: WebcamGlobal.exportPicFormat = modelData.format
                        }
                    }
                }

                ExportBox {
                    objectName: "sequenceExportOptions"
                    width: parent.width
                    title: qsTr("sequence")
                    mustBeMultipleOfEight: false
                    propertyNameW: "sequenceExportSizeW"
                    propertyNameH: "sequenceExportSizeH"
                    exportSizeW: WebcamGlobal.sequenceExportSizeW
                    exportSizeH: WebcamGlobal.sequenceExportSizeH
                }

                SequenceExportBox {
                    id: sequenceExportBox
                    width: parent.width
                    toolTip: gen.sequeExpStr
                    ahtung: sequenceRangeWarner.ahtung
                }
            }
        }

        Tab {
            name: "frameInfo"
            label: qsTr("Frame")
            toolTip: qsTr("Information about the current frame")
            active: FramesModel.playingCaptured

            Column {
                id: frameInfo
                x: DefFontSizeNormal
                y: DefFontSizeNormal
                width: parent.width - DefFontSizeNormal_x2
                spacing: DefFontSizeNano
                visible: FramesModel.playingCaptured

                HistogramBox {
                    objectName: "ramHistogramBox"
                    width: parent.width
                    target: pane.ramPreviewItem ? pane.ramPreviewItem.renderer : null
                }

                Value {
                    objectName: "frameSizeValue"
                    vname: qsTr("Frame Size")
                    separatorOn: false
                    readonly property string suffix: {
                        const name = FramesModel.currentCaptured
                        const dot = name.lastIndexOf(".")
                        return dot >= 0 ? name.substring(dot + 1).toUpperCase() : ""
                    }
                    value: pane.ramPreviewItem
                           ? pane.ramPreviewItem.sourceImageWidth + " x " + pane.ramPreviewItem.sourceImageHeight + " " + suffix
                           : suffix
                }

                FrameMetaDataDisplay {
                    width: parent.width
                }
            }
        }
    }
}
