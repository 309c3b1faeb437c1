import QtQuick
import Nl 1.0
import QmlVideo 1.0
import Progress 1.0

// The video player view: the Video scene's picture, the video window's page
// and, in dialog mode, the import dialog's player where the range to extract
// is chosen. Every player setting lives in the shared state, so each view
// follows whatever another part of the interface sets there.
Item {
    id: preview
    objectName: "videoPreview"

    property bool dialogMode: false
    readonly property bool gotSource: WebcamGlobal.playerSource !== ""
    readonly property string src: WebcamGlobal.playerSource
    property color actionColor: LinkColor3
    property color extractorColorStart: NoteColor
    property color extractorColorEnd: "#33aadd"
    property bool muted: false
    property bool volumeOpen: false

    readonly property alias player: video
    // {"width", "height"} of the last decoded picture.
    readonly property var videoSize: video.videoSize
    readonly property alias timeSlider: timeSlider
    readonly property alias startButton: startButton
    readonly property alias endButton: endButton
    readonly property alias extractButton: extractButton

    // The video window publishes no frames model.
    readonly property bool hasFrames: typeof FramesModel !== "undefined" && FramesModel !== null
    readonly property int selectedFrames: hasFrames ? FramesModel.selectedCount : 0
    readonly property real timelineFps: hasFrames ? FramesModel.timelineFps : 0
    readonly property bool playingNow: video.playing && !video.paused
    readonly property bool rangeMode: dialogMode && WebcamGlobal.videoExtractorAvailale
    readonly property bool canExtract: gotSource && MainWindow.projectLoaded && WebcamGlobal.videoExtractorOn
                                       && WebcamGlobal.videoExtractorAvailale
                                       && WebcamGlobal.importVideoFramesAmount > 0
    readonly property string fileName: src.substring(src.lastIndexOf("/") + 1)

    function twoDigits(n) {
        return n < 10 ? "0" + n : String(n)
    }

    function hms(time) {
        return twoDigits(time.hours) + ":" + twoDigits(time.minutes) + ":" + twoDigits(time.seconds)
    }

    function hmsms(time) {
        const ms = time.mSeconds
        return hms(time) + ":" + (ms < 10 ? "00" : ms < 100 ? "0" : "") + ms
    }

    function play() {
        if (!gotSource)
            return
        if (!MainWindow.fileExists(src)) {
            const path = src
            WebcamGlobal.resetVideoPlayer(true)
            WebcamGlobal.appendMessage(Nl.VideoPlayerMessage, Nl.Warning, qsTr("File '%1' not found").arg(path))
            return
        }
        if (WebcamGlobal.playerPaused)
            WebcamGlobal.playerPaused = false
        if (video.paused)
            video.paused = false
        WebcamGlobal.playerPlaying = true
        // Still "playing" in the shared state after the end of the media.
        if (!video.playing)
            video.playing = true
    }

    function pause() {
        WebcamGlobal.playerPaused = true
        video.paused = true
    }

    function togglePlayPause() {
        if (video.playing) {
            if (video.paused)
                play()
            else
                pause()
            return
        }
        if (gotSource) {
            play()
            return
        }
        const rendered = WebcamGlobal.lastRenderedPath
        if (rendered !== "") {
            if (MainWindow.fileExists(rendered))
                WebcamGlobal.playerSource = rendered
            else
                WebcamGlobal.lastRenderedPath = ""
            play()
            return
        }
        openVideo()
    }

    function stopPlayer() {
        WebcamGlobal.resetVideoPlayer(true)
        WebcamGlobal.videoPlayerStop()
    }

    function openVideo() {
        const path = MainWindow.openFileDialog(Nl.VideoFilesFilter)
        if (path === "")
            return
        WebcamGlobal.playerSource = path
        WebcamGlobal.playerPaused = false
        WebcamGlobal.playerPlaying = true
    }

    function reportError(text) {
        if (text === "") {
            WebcamGlobal.gotVideoPlaybackError = false
            return
        }
        WebcamGlobal.videoPlaybackError = { "icon": "svgicons/warn.svg", "text": text }
        WebcamGlobal.gotVideoPlaybackError = true
        WebcamGlobal.appendMessage(Nl.VideoPlayerMessage, Nl.Error, text)
    }

    function clearRange() {
        WebcamGlobal.importVideoStart = 0
        WebcamGlobal.importVideoEnd = 0
        video.position = 0
    }

    function dismissRange() {
        WebcamGlobal.importVideoStart = 0
        WebcamGlobal.importVideoEnd = 0
        WebcamGlobal.resetImportVideoFramesAmount()
    }

    function setRangeStart() {
        if (gotSource) {
            // The paused picture becomes the import confirmation's snapshot.
            video.makeScreeshot = true
            pause()
        }
        WebcamGlobal.importVideoStart = video.position
        applySelection()
    }

    function setRangeEnd() {
        pause()
        const position = video.position
        WebcamGlobal.importVideoEnd = position > 0 ? position : video.duration
        applySelection()
    }

    // Frames chosen on the timeline fix the amount: the range covers exactly them.
    function applySelection() {
        if (selectedFrames <= 0 || timelineFps <= 0)
            return
        WebcamGlobal.importVideoEnd = WebcamGlobal.importVideoStart + Math.round(selectedFrames / timelineFps * 1000)
        WebcamGlobal._setImportVideoFramesAmount(selectedFrames)
    }

    function fitBy(byWidth) {
        const side = byWidth ? preview.videoSize.width : preview.videoSize.height
        const target = byWidth ? WebcamGlobal.cropAreaW : WebcamGlobal.cropAreaH
        WebcamGlobal.videoImportScale = side > 0 ? target / side : 1.0
    }

    onWidthChanged: video.updateSize()
    onHeightChanged: video.updateSize()
    onSrcChanged: {
        WebcamGlobal.resetVideoPlayer(false, false)
        WebcamGlobal.videoExtractorOn = true
        WebcamGlobal.gotVideoPlaybackError = false
        video.updateSize()
    }

    Connections {
        target: WebcamGlobal
        function onPlayerPlayingChanged() { video.playing = WebcamGlobal.playerPlaying }
        function onPlayerPausedChanged() { video.paused = WebcamGlobal.playerPaused }
        function onTogglePlayerPlayPause() { preview.togglePlayPause() }
        function onVideoPlayerStop() {
            WebcamGlobal.playerPaused = false
            WebcamGlobal.playerPlaying = false
            WebcamGlobal.resetVideoPlayer(true)
        }
        function onVideoImportScaleChanged() {
            if (!scaleSlider.dragActive)
                scaleSlider.value = Math.round(WebcamGlobal.videoImportScale * 1000) / 10
        }
    }

    Progress { id: startTime; visible: false; milliseconds: WebcamGlobal.importVideoStart }
    Progress { id: endTime; visible: false; milliseconds: WebcamGlobal.importVideoEnd }
    Progress { id: durationTime; visible: false; milliseconds: video.duration }
    Progress { id: positionTime; visible: false; milliseconds: video.position }

    // ---- what is playing ----

    Row {
        id: tabStrip
        objectName: "videoInfoStrip"
        x: DefFontSizeNano
        height: visible ? DefFontSizeNormal_x2Half : 0
        spacing: DefFontSizeNormal
        visible: WebcamGlobal.videoExtractorAvailale

        Rectangle {
            id: extractorTab
            objectName: "extractorTab"
            visible: preview.dialogMode
            anchors.verticalCenter: parent.verticalCenter
            width: extractorLabel.implicitWidth + DefFontSizeNormal_x2
            height: parent.height
            radius: DefFontSizeNano
            color: preview.extractorColorStart
            opacity: MainWindow.projectLoaded ? 1.0 : 0.5
            Text {
                id: extractorLabel
                anchors.centerIn: parent
                text: qsTr("Video Frame Extractor (%1 %2)").arg(WebcamGlobal.importVideoFramesAmount)
                      .arg(WebcamGlobal.cadrWord)
                font.pixelSize: DefFontSizeNormal
                font.bold: true
                color: "#1a1a1a"
            }
        }
        ColoredValue {
            anchors.verticalCenter: parent.verticalCenter
            visible: preview.gotSource && video.sourceRead
            label: qsTr("Duration")
            value: preview.hmsms(durationTime)
            pixelSize: DefFontSizeSmaler
            coloredType: 1
        }
        ColoredValue {
            anchors.verticalCenter: parent.verticalCenter
            visible: preview.gotSource && video.sourceRead
            label: qsTr("Dimensions")
            value: preview.videoSize.width + qsTr("x") + preview.videoSize.height
            pixelSize: DefFontSizeSmaler
            coloredType: 1
        }
        ColoredValue {
            anchors.verticalCenter: parent.verticalCenter
            visible: preview.gotSource && video.sourceRead
            label: qsTr("fps")
            toolTip: qsTr("Frames per second")
            value: String(video.fps)
            pixelSize: DefFontSizeSmaler
            coloredType: 1
        }
        ColoredValue {
            objectName: "videoFileName"
            anchors.verticalCenter: parent.verticalCenter
            visible: preview.gotSource
            value: preview.fileName
            pixelSize: DefFontSizeSmaler
            coloredType: 1
        }
    }

    // ---- zoom and sound ----

    Column {
        id: sideTools
        anchors.top: tabStrip.bottom
        anchors.topMargin: DefFontSizeNano
        anchors.right: parent.right
        anchors.rightMargin: DefFontSizeNano
        width: DefFontSizeNormal_x3
        spacing: DefFontSizeNormal

        ZoomSidePanel {
            objectName: "videoZoomPanel"
            anchors.horizontalCenter: parent.horizontalCenter
            propName: "videoScaleFactor"
            active: preview.gotSource
        }
        SimpleButton {
            id: soundButton
            objectName: "soundButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: DefFontSizeNormal_x3
            height: width
            paddings: 0
            iconSize: DefFontSizeNormal_x2
            icon: preview.muted ? "svgicons/video_muted.svg" : "svgicons/video_sound.svg"
            toolTip: preview.muted ? qsTr("Sound on") : qsTr("Mute")
            isToggled: preview.volumeOpen
            onButtonClick: {
                preview.muted = !preview.muted
                preview.volumeOpen = true
                volumeTimeout.restart()
            }
        }
    }

    Rectangle {
        id: volumePanel
        objectName: "volumePanel"
        z: 5
        visible: preview.volumeOpen
        anchors.right: sideTools.left
        anchors.rightMargin: DefFontSizeNano
        anchors.verticalCenter: sideTools.bottom
        anchors.verticalCenterOffset: -soundButton.height / 2
        width: DefFontSizeNormal_x15
        height: volumeSlider.height + 2 * DefFontSizeNano
        radius: globalCorner
        color: GlobalDarkerColor

        SliderNew {
            id: volumeSlider
            objectName: "volumeSlider"
            x: DefFontSizeNano
            y: DefFontSizeNano
            width: parent.width - 2 * DefFontSizeNano
            title: qsTr("Volume")
            minimum: 0
            maximum: 100
            step: 1
            showCheckBox: false
            showDefaultsButton: false
            Component.onCompleted: value = 40
            onChangedManually: volumeTimeout.restart()
        }
        HoverHandler {
            onHoveredChanged: {
                if (hovered)
                    volumeTimeout.stop()
                else
                    volumeTimeout.restart()
            }
        }
    }

    Timer {
        id: volumeTimeout
        interval: 4000
        onTriggered: preview.volumeOpen = false
    }

    // ---- the picture ----

    FlickerBox {
        id: flicker
        objectName: "videoFlickerBox"
        anchors.top: tabStrip.bottom
        anchors.topMargin: DefFontSizeNano
        anchors.left: parent.left
        anchors.right: sideTools.left
        anchors.rightMargin: DefFontSizeNano
        anchors.bottom: controls.top
        anchors.bottomMargin: DefFontSizeNano
        scaleFactor: WebcamGlobal.videoScaleFactor
        scaleFactorName: "videoScaleFactor"
        rootItemW: width
        rootItemH: height

        QmlVideo {
            id: video
            objectName: "videoPlayer"
            anchors.fill: parent
            autoLoad: true
            fit: true
            smooth: false
            antialias: WebcamGlobal.smoothRender
            // The plain path: a URL would lose the part of a file name after
            // a "#" and decode any "%" in it.
            source: preview.gotSource ? preview.src : ""
            volume: volumeSlider.value / 100
            muted: preview.muted
            scale: preview.dialogMode ? WebcamGlobal.videoImportScale : 1.0
            transformOrigin: Item.Center

            onWidthChanged: updateSize()
            onHeightChanged: updateSize()
            onErrorStringChanged: preview.reportError(errorString)
            onDurationChanged: preview.clearRange()
            onSourceChanged: preview.clearRange()
            Component.onCompleted: {
                playing = WebcamGlobal.playerPlaying
                paused = WebcamGlobal.playerPaused
            }

            AlignGrid {
                anchors.centerIn: parent
                // A view squeezed to nothing gives a negative scale for a moment.
                readonly property real pictureScale: Math.max(0, video.currVideoScale)
                width: preview.videoSize.width * pictureScale
                height: preview.videoSize.height * pictureScale
                visible: preview.gotSource && video.playing
                scaleFactor: pictureScale
                compensationScaleFactor: WebcamGlobal.videoScaleFactor
            }
        }
    }

    Rectangle {
        objectName: "videoErrorLabel"
        anchors.top: flicker.top
        anchors.horizontalCenter: flicker.horizontalCenter
        anchors.topMargin: DefFontSizeNormal
        visible: WebcamGlobal.gotVideoPlaybackError
        width: Math.min(flicker.width - DefFontSizeNormal_x2, errorRow.implicitWidth + DefFontSizeNormal_x2)
        height: errorRow.implicitHeight + DefFontSizeNormal
        radius: globalCorner
        color: "#cc000000"
        Row {
            id: errorRow
            anchors.centerIn: parent
            spacing: DefFontSizeNano
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: DefFontSizeNormal_x2
                height: width
                sourceSize.width: 2 * width
                sourceSize.height: 2 * height
                source: "svgicons/warn.svg"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: WebcamGlobal.videoPlaybackError && WebcamGlobal.videoPlaybackError.text !== undefined
                      ? WebcamGlobal.videoPlaybackError.text : ""
                font.pixelSize: DefFontSizeNormal
                color: "#cdcdcd"
            }
        }
    }

    Item {
        anchors.fill: flicker
        visible: preview.dialogMode && !preview.gotSource

        VideoPreviewExample {
            objectName: "videoPreviewExample"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: DefFontSizeNormal_x3
            width: Math.min(parent.width - DefFontSizeNormal_x4, DefFontSizeNormal * 36)
        }
    }

    Row {
        id: centreButtons
        anchors.centerIn: flicker
        spacing: DefFontSizeNormal
        visible: !preview.playingNow

        PlayPauseButton {
            id: centrePlayButton
            objectName: "centrePlayButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: preview.gotSource ? "svgicons/video_play.svg" : "svgicons/open_file.svg"
            text: preview.gotSource ? "" : qsTr("Open Video File")
            toolTip: preview.gotSource ? qsTr("Play") : qsTr("Open Video File")
            width: preview.gotSource ? height : textWidth + iconSize + 2 * paddings
            onButtonClick: {
                if (preview.gotSource)
                    WebcamGlobal.togglePlayerPlayPause()
                else
                    preview.openVideo()
            }
        }
        SimpleButton {
            id: extractButton
            objectName: "extractButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: preview.canExtract
            height: DefFontSizeNormal_x4
            width: textWidth + 2 * paddings
            radius: DefFontSizeNano
            tint: preview.extractorColorStart
            fontColor: "#1a1a1a"
            fontBold: true
            text: qsTr("Extract %1 %2").arg(WebcamGlobal.importVideoFramesAmount).arg(WebcamGlobal.cadrWord)
            onButtonClick: WebcamGlobal.showVideoExtractorWarningDialog()
        }
        SimpleButton {
            objectName: "dismissRangeButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: preview.canExtract
            width: DefFontSizeNormal_x3
            height: width
            paddings: 0
            iconSize: DefFontSizeNormal_x2
            icon: "svgicons/quit.svg"
            toolTip: qsTr("Dismiss")
            onButtonClick: preview.dismissRange()
        }
    }

    // ---- controls ----

    Column {
        id: controls
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: DefFontSizeNano
        anchors.rightMargin: DefFontSizeNano
        spacing: DefFontSizeNano

        Flow {
            id: rangeRow
            objectName: "rangeRow"
            width: parent.width
            visible: preview.rangeMode
            spacing: DefFontSizeNormal

            SimpleButton {
                id: startButton
                objectName: "rangeStartButton"
                height: DefFontSizeNormal_x3
                width: textWidth + iconSize + 3 * paddings
                icon: "svgicons/video_range_start.svg"
                text: qsTr("Start: %1").arg(preview.hms(startTime))
                toolTip: qsTr("Set a range start point [%1]").arg(preview.hms(startTime))
                borderColor: preview.extractorColorStart
                active: preview.gotSource
                onButtonClick: preview.setRangeStart()
            }
            SimpleButton {
                id: endButton
                objectName: "rangeEndButton"
                visible: preview.selectedFrames === 0
                height: DefFontSizeNormal_x3
                width: textWidth + iconSize + 3 * paddings
                icon: "svgicons/video_range_end.svg"
                text: qsTr("End: %1").arg(preview.hms(endTime))
                toolTip: qsTr("Set a range end point [%1]").arg(preview.hms(endTime))
                borderColor: preview.extractorColorEnd
                active: preview.gotSource
                onButtonClick: preview.setRangeEnd()
            }
            SliderNew {
                id: scaleSlider
                objectName: "importScaleSlider"
                width: DefFontSizeNormal * 22
                title: qsTr("Scale video on import")
                minimum: 10
                maximum: 300
                decimals: 1
                useValue: true
                defaultValue: 100
                showDefaultMark: true
                showCheckBox: false
                onChangedManually: val => WebcamGlobal.videoImportScale = val / 100
                onDefaultsBtnPressed: WebcamGlobal.videoImportScale = 1.0
                Component.onCompleted: {
                    value = defaultValue
                    if (preview.dialogMode)
                        WebcamGlobal.videoImportScale = 1.0
                }
            }
            SimpleButton {
                objectName: "fitWidthButton"
                height: DefFontSizeNormal_x3
                width: textWidth + iconSize + 3 * paddings
                icon: "svgicons/video_fit_width.svg"
                text: qsTr("Fit by width")
                toolTip: qsTr("Fit by width into the project Frame Width (%1)").arg(WebcamGlobal.cropAreaW)
                active: preview.gotSource
                onButtonClick: preview.fitBy(true)
            }
            SimpleButton {
                objectName: "fitHeightButton"
                height: DefFontSizeNormal_x3
                width: textWidth + iconSize + 3 * paddings
                icon: "svgicons/video_fit_height.svg"
                text: qsTr("Fit by height")
                toolTip: qsTr("Fit by height into the project Frame Height (%1)").arg(WebcamGlobal.cropAreaH)
                active: preview.gotSource
                onButtonClick: preview.fitBy(false)
            }
        }

        Row {
            id: bottomRow
            width: parent.width
            height: Math.max(DefFontSizeNormal_x3, timeSlider.height)
            spacing: DefFontSizeNano

            SimpleButton {
                id: playButton
                objectName: "playPauseButton"
                anchors.verticalCenter: parent.verticalCenter
                width: DefFontSizeNormal_x3
                height: width
                paddings: 0
                iconSize: DefFontSizeNormal_x2
                icon: preview.playingNow && preview.gotSource ? "svgicons/video_pause.svg"
                                                              : "svgicons/video_play.svg"
                toolTip: preview.playingNow ? qsTr("Pause") : qsTr("Play")
                onButtonClick: WebcamGlobal.togglePlayerPlayPause()
            }
            SimpleButton {
                objectName: "stopButton"
                anchors.verticalCenter: parent.verticalCenter
                width: DefFontSizeNormal_x3
                height: width
                paddings: 0
                iconSize: DefFontSizeNormal_x2
                icon: "svgicons/video_stop.svg"
                toolTip: qsTr("Stop")
                onButtonClick: preview.stopPlayer()
            }
            Item { width: DefFontSizeNano; height: 1 }
            VideoPreviewSlider {
                id: timeSlider
                objectName: "videoTimeSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: bottomRow.width - x - durationText.width - browseButton.width - 3 * bottomRow.spacing
                       - DefFontSizeNormal
                duration: video.duration
                position: video.position
                positionText: preview.hmsms(positionTime)
                showRange: preview.rangeMode && video.duration > 0
                rangeStart: WebcamGlobal.importVideoStart
                rangeEnd: WebcamGlobal.importVideoEnd
                rangeColorStart: preview.extractorColorStart
                rangeColorEnd: preview.extractorColorEnd
                onSeekRequested: ms => video.position = ms
            }
            Item { width: DefFontSizeNormal - DefFontSizeNano; height: 1 }
            Text {
                id: durationText
                objectName: "durationText"
                anchors.verticalCenter: parent.verticalCenter
                text: preview.hmsms(durationTime)
                font.pixelSize: DefFontSizeNormal
                font.family: "DejaVu Sans Mono"
                color: preview.gotSource ? "#cdcdcd" : controlsTextColor
            }
            SimpleButton {
                id: browseButton
                objectName: "browseVideoButton"
                anchors.verticalCenter: parent.verticalCenter
                width: DefFontSizeNormal_x3
                height: width
                paddings: 0
                iconSize: DefFontSizeNormal_x2
                icon: "svgicons/open_file.svg"
                toolTip: qsTr("Browse for video files")
                onButtonClick: preview.openVideo()
            }
        }
    }
}
