import QtQuick

// The recent projects, newest first: a click opens one; the bottom bar opens
// another project file or starts a new project.
DialogDarkBox {
    id: dialog

    readonly property alias loader: loader
    readonly property alias fileList: fileList
    readonly property alias openButton: openButton
    readonly property alias newButton: newButton

    width: 12 * DefFontSizeNormal_x3
    height: 14 * DefFontSizeNormal_x3

    function open(record) {
        if (!record || record.path === "" || record.path === MainWindow.projPath)
            return
        const path = record.path
        // The list gives way to the opening project (and its save question).
        WebcamGlobal.dialogClosing()
        appWindow.openProject(path)
    }

    function localUrl(path) {
        return path.startsWith(prfx) ? path : prfx + path
    }

    LastProjectsLoader {
        id: loader
        onCompleted: fileList.model = loader.model
    }

    Text {
        id: title
        x: DefFontSizeNormal
        height: DefFontSizeNormal_x4
        width: dialog.width - x - DefFontSizeNormal_x4
        verticalAlignment: Text.AlignVCenter
        text: qsTr("Recent Projects")
        elide: Text.ElideRight
        font.pixelSize: DefFontSizeNormal
        font.bold: true
        color: controlsTextColor
    }

    FileInfoList {
        id: fileList
        objectName: "recentProjectsList"
        x: DefFontSizeMicro
        y: title.height
        width: dialog.width - 2 * x
        height: bottomBar.y - y - DefFontSizeMicro
        spacing: 2
        loading: loader.loading
        emptyListMessage: loader.loading ? qsTr("Loading...") : qsTr("No recent projects")
        Component.onCompleted: loader.getData()

        delegate: FileInfoItem {
            id: entry
            required property int index
            objectName: "recentProject"
            model: loader.model.get(index)
            width: fileList.contentAreaWidth
            isCurrent: entry.model.path === MainWindow.projPath
            currentIsInactive: false
            iconSource: entry.model.icon
            showFullPath: true
            z: hovered ? 1 : 0
            onItemClick: dialog.open(entry.model)

            Rectangle {
                id: preview
                objectName: "thumbnailPreview"
                visible: entry.hovered && entry.model.tmb !== ""
                width: DefFontSizeNormal_x8
                height: thumb.status === Image.Ready && thumb.implicitWidth > 0
                        ? Math.round(width * thumb.implicitHeight / thumb.implicitWidth) + 2 * border.width
                        : Math.round(width * 9 / 16)
                anchors.right: parent.right
                anchors.rightMargin: DefFontSizeNormal_x2Half + DefFontSizeNormal
                anchors.verticalCenter: parent.verticalCenter
                color: GlobalDarkestColor
                border.width: 1
                border.color: defaultGrayColor

                Image {
                    id: thumb
                    anchors.fill: parent
                    anchors.margins: parent.border.width
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: DefFontSizeNormal_x12
                    source: preview.visible ? dialog.localUrl(entry.model.tmb) : ""
                }

                BusyIndicator {
                    anchors.centerIn: parent
                    width: DefFontSizeNormal_x3
                    active: thumb.status === Image.Loading
                    showBody: false
                }
            }
        }
    }

    InnerDarkLabel {
        objectName: "noRecentProjects"
        anchors.centerIn: fileList
        visible: !loader.loading && fileList.listView.count === 0
        text: qsTr("No recent projects")
    }

    Row {
        id: bottomBar
        y: dialog.height - height
        width: dialog.width
        height: DefFontSizeNormal_x4

        SimpleButton {
            id: openButton
            objectName: "openProjectButton"
            width: bottomBar.width / 2
            height: bottomBar.height
            text: qsTr("Open Project")
            icon: "svgicons/open_file.svg"
            tint: GlobalDarkestColor
            onButtonClick: {
                WebcamGlobal.dialogClosing()
                appWindow.openProject()
            }
        }

        SimpleButton {
            id: newButton
            objectName: "newProjectButton"
            width: bottomBar.width / 2
            height: bottomBar.height
            text: qsTr("New Project")
            icon: "svgicons/new_project.svg"
            tint: GlobalDarkestColor
            onButtonClick: {
                WebcamGlobal.dialogClosing()
                appWindow.createNewProject()
            }
        }
    }
}
