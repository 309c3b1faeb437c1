import QtQuick
import Nl 1.0

// The Video scene's right-hand pane: the videos in the project's video
// folder, to play, show in the file manager or delete.
Item {
    id: pane
    objectName: "videoPane"

    // Whether the scene shows the pane at its full width; the scene binds it.
    property bool expanded: true
    readonly property bool videoTabActive: WebcamGlobal.currentActiveTab === Nl.VideoTab
    // MainWindow.fileInfo maps of the folder's videos, the newest listed first.
    property var entries: []
    readonly property alias list: fileList
    readonly property alias listView: fileList.listView

    function rebuild() {
        const found = MainWindow.projectLoaded ? MainWindow.listDir(MainWindow.videoDirPath) : []
        const rows = []
        for (let i = 0; i < found.length; ++i)
            rows.unshift(found[i])
        entries = rows
    }

    function isSource(entry) {
        const source = WebcamGlobal.playerSource
        return source !== "" && (source === entry.path || source.endsWith("/" + entry.fileName))
    }

    function entryClicked(entry) {
        if (!MainWindow.fileExists(entry.path)) {
            rebuild()
            return
        }
        if (isSource(entry)) {
            WebcamGlobal.togglePlayerPlayPause()
            return
        }
        WebcamGlobal.playerSource = entry.path
        WebcamGlobal.playerPaused = false
        WebcamGlobal.playerPlaying = true
    }

    // The row that asked is still handling its click: it goes with the
    // rebuilt list only afterwards.
    function entryRemoved(entry) {
        if (isSource(entry))
            WebcamGlobal.resetVideoPlayer(true)
        Qt.callLater(rebuild)
    }

    clip: true

    Component.onCompleted: {
        if (videoTabActive)
            rebuild()
    }

    Connections {
        target: WebcamGlobal
        function onCurrentActiveTabChanged() {
            if (pane.videoTabActive && MainWindow.projectLoaded)
                pane.rebuild()
        }
        function onVideoScanProjectDir() { pane.rebuild() }
        function onRenderedVideoDirChanged() { pane.rebuild() }
        function onLastRenderedPathChanged() { pane.rebuild() }
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (pane.videoTabActive)
                pane.rebuild()
        }
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: DefFontSizeNano
        visible: pane.expanded
        spacing: DefFontSizeNano

        Row {
            id: header
            width: parent.width
            height: DefFontSizeNormal_x3
            spacing: DefFontSizeNano

            SimpleButton {
                objectName: "reloadVideosButton"
                anchors.verticalCenter: parent.verticalCenter
                width: DefFontSizeNormal_x2Half
                height: width
                paddings: 0
                iconSize: DefFontSizeNormal_Pltr
                icon: "svgicons/refresh.svg"
                toolTip: qsTr("Reload list")
                onButtonClick: WebcamGlobal.videoScanProjectDir()
            }
            Title {
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - 2 * DefFontSizeNormal_x2Half - 2 * header.spacing
                text: qsTr("Videos")
            }
            ButtonShowVideoDir {
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        FileInfoList {
            id: fileList
            objectName: "videoList"
            width: parent.width
            height: parent.height - header.height - (extractedTools.visible ? extractedTools.height : 0)
                    - 2 * parent.spacing
            model: pane.entries
            delegate: FileInfoItem {
                required property var modelData
                objectName: "videoEntry"
                width: fileList.contentAreaWidth
                model: modelData
                deletable: true
                currentIsInactive: false
                isCurrent: pane.isSource(modelData)
                isSpecial: modelData.path === WebcamGlobal.lastRenderedPath
                iconSource: "svgicons/hlopushka.svg"
                onItemClick: pane.entryClicked(modelData)
                onRemovedSourceFile: pane.entryRemoved(modelData)
                onFileNotFound: Qt.callLater(pane.rebuild)
            }

            Column {
                objectName: "noVideosLabel"
                anchors.centerIn: parent
                width: parent.width - DefFontSizeNormal_x2
                spacing: DefFontSizeNano
                visible: pane.entries.length === 0
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("No video files")
                    font.pixelSize: DefFontSizeNormal
                    font.bold: true
                    color: controlsTextColor
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("No Videos Found")
                    font.pixelSize: DefFontSizeSmaler
                    color: defaultGrayColor
                }
            }
        }

        Column {
            id: extractedTools
            width: parent.width
            spacing: DefFontSizeNano
            visible: WebcamGlobal.videoExtractorOn && WebcamGlobal.videoExtractorAvailale

            SimpleButton {
                objectName: "cleanExtractedButton"
                width: parent.width
                height: DefFontSizeNormal_x3
                alignLeft: true
                icon: "svgicons/garbage.svg"
                text: qsTr("Delete all extracted frames")
                active: MainWindow.projectLoaded
                onButtonClick: MainWindow.cleanExtractedDir()
            }
            SimpleButton {
                objectName: "browseExtractedButton"
                width: parent.width
                height: DefFontSizeNormal_x3
                alignLeft: true
                icon: "svgicons/show_in_file_browser.svg"
                text: qsTr("Browse for extracted files")
                active: MainWindow.projectLoaded
                onButtonClick: MainWindow.showInGraphicalShell(MainWindow.extractedDirPath)
            }
        }
    }
}
