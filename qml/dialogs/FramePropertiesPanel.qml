import QtQuick
import Nl 1.0

// The captured and the reference file of the current frame: path, size,
// picture size, and links to the TIFF and RAW copies of the captured one.
Item {
    id: panel

    // The list entry shown as current: 0 the captured file, 1 the reference.
    property int currentIndex: 0
    // The real pixel sizes of the pictures the preview shows.
    property int capW: 0
    property int capH: 0
    property int refW: 0
    property int refH: 0
    property bool loading: false
    property bool pending: false
    // What the last collection gathered, kept only while the worker runs.
    property var bundle: null
    // Where the information comes from; the scene's own objects unless a
    // caller hands in others.
    property var frames: FramesModel
    property var shell: MainWindow
    readonly property alias list: fileModel
    readonly property alias view: fileList

    signal previewCaptured()
    signal previewReference()

    function placeholder(type) {
        return {
            "type": type, "icon": emptyFrameImage, "name": qsTr("No image"), "path": "", "suffix": "",
            "frames": "", "framesize": "", "size": "", "imageWidth": 0, "imageHeight": 0, "raw": "", "tif": ""
        }
    }

    function describe(type, fullRole, thumbRole, fullName, thumbName, width, height, copiesOf) {
        // The main window names the empty-frame picture for a file that is
        // not on disk.
        const path = shell.buildImagePath(fullRole, fullName, true)
        if (path === "" || path === emptyFrameImage)
            return placeholder(type)
        const info = shell.fileInfo(path, false)
        const entry = placeholder(type)
        entry.path = String(info.path !== undefined ? info.path : path)
        entry.name = String(info.name !== undefined ? info.name : fullName)
        entry.suffix = String(info.suffix !== undefined ? info.suffix : "")
        entry.size = info.size !== undefined ? String(info.size) : ""
        entry.imageWidth = width
        entry.imageHeight = height
        entry.icon = shell.buildImagePath(thumbRole, thumbName)
        if (copiesOf !== "") {
            entry.raw = String(shell.buildImagePath(Nl.CapRAW, copiesOf))
            entry.tif = String(shell.buildImagePath(Nl.CapTIFF, copiesOf))
        }
        return entry
    }

    // Everything is read here, on the GUI thread; the worker only fills the
    // list from it.
    function collect() {
        const frame = frames.get(frames.currentIndex)
        const entries = []
        if (!frame.gotCapImg || frame.capfullmiss || !frame.capFull)
            entries.push(placeholder(Nl.CapTumb))
        else
            entries.push(describe(Nl.CapTumb, Nl.CapFull, Nl.CapTumb, frame.capFull, frame.capTumb, capW, capH,
                                  frames.currentCaptured))
        if (!frame.gotRefImg || frame.reffullmiss || !frame.refFull)
            entries.push(placeholder(Nl.RefTumb))
        else
            entries.push(describe(Nl.RefTumb, Nl.RefFull, Nl.RefTumb, frame.refFull, frame.refTumb, refW, refH, ""))
        return { "entries": entries }
    }

    function getData() {
        if (!shell.projectLoaded)
            return
        // A picture that finishes loading while the list is being filled
        // brings its size with it: the list is filled once more afterwards.
        if (loading) {
            pending = true
            return
        }
        pending = false
        loading = true
        bundle = collect()
        fileList.model = null
        worker.sendMessage({ "list": fileModel, "entries": bundle.entries })
    }

    ListModel {
        id: fileModel
    }

    WorkerScript {
        id: worker
        source: "qrc:/FramePropertiesDialogWorker.js"
        onMessage: {
            fileList.model = fileModel
            panel.loading = false
            panel.bundle = null
            if (panel.pending)
                panel.getData()
        }
    }

    Row {
        id: titleRow
        x: DefFontSizeNano
        height: DefFontSizeNormal_x3
        spacing: DefFontSizeNormal

        SimpleButton {
            objectName: "reloadButton"
            anchors.verticalCenter: parent.verticalCenter
            width: DefFontSizeNormal_x3
            height: DefFontSizeNormal_x2Half
            paddings: 0
            active: !panel.loading && MainWindow.projectLoaded
            icon: "svgicons/refresh.svg"
            toolTip: qsTr("Update frame info")
            onButtonClick: panel.getData()
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Frame Info")
            font.pixelSize: DefFontSizeNormal
            font.bold: true
            color: controlsTextColor
        }
    }

    FileInfoList {
        id: fileList
        objectName: "frameFileList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleRow.bottom
        anchors.bottom: parent.bottom
        spacing: 2
        model: fileModel
        loading: panel.loading
        emptyListMessage: qsTr("Loading...")

        delegate: FileInfoItem {
            id: fileEntry
            required property int index
            model: fileModel.get(index)
            width: fileList.contentAreaWidth
            isCurrent: index === panel.currentIndex
            currentIsInactive: false
            iconSource: model.icon
            showFullPath: true
            showDateTime: false
            title: model.type === Nl.CapTumb ? qsTr("Captured") : qsTr("Reference")
            onItemClick: {
                panel.currentIndex = index
                if (model.type === Nl.CapTumb)
                    panel.previewCaptured()
                else
                    panel.previewReference()
            }
            kids: [
                SimpleButton {
                    objectName: "tiffButton"
                    visible: fileEntry.model.tif !== ""
                    height: DefFontSizeNormal_x2
                    text: qsTr("TIFF")
                    toolTip: qsTr("Browse for TIFF copy of this file")
                    onButtonClick: MainWindow.showInGraphicalShell(fileEntry.model.tif)
                },
                SimpleButton {
                    objectName: "rawButton"
                    visible: fileEntry.model.raw !== ""
                    height: DefFontSizeNormal_x2
                    text: qsTr("RAW")
                    toolTip: qsTr("Browse for RAW copy of this file")
                    onButtonClick: MainWindow.showInGraphicalShell(fileEntry.model.raw)
                }
            ]
        }
    }

    // The list's busy label says "Loading..." meanwhile.
    Text {
        anchors.centerIn: fileList
        visible: fileModel.count === 0 && !panel.loading
        text: qsTr("No data")
        font.pixelSize: DefFontSizeNormal
        color: defaultGrayColor
    }
}
