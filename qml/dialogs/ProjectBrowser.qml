import QtQuick

// The open project at a glance: its folders with their file counts, its
// descriptive properties, the exposure sheet as PDF and the clean-up. The
// folder report is read once, when the page opens.
DialogDarkBox {
    id: browser

    property var dirInfo: ({})
    property string createdDate: ""
    property string modifiedDate: ""
    property string modifiedTime: ""
    // The clean-up deletes picture files for good: the first click only asks.
    property bool cleanupArmed: false
    readonly property alias cleanupButton: cleanupButton
    readonly property alias folders: foldersColumn
    readonly property int margin: DefFontSizeNormal

    width: columns.width + 2 * margin
    height: columns.y + columns.height + margin

    function count(key) {
        const value = dirInfo[key]
        return value === undefined ? 0 : Number(value)
    }

    function cleanup() {
        if (!cleanupArmed) {
            cleanupArmed = true
            return
        }
        cleanupArmed = false
        WebcamGlobal.saveAndCleanup()
    }

    Component.onCompleted: {
        dirInfo = MainWindow.projectDirInfo()
        const info = MainWindow.fileInfo(MainWindow.projPath)
        if (info.exists !== true)
            return
        modifiedDate = info.lastModifiedDate
        modifiedTime = info.lastModifiedTime
        // In the locale and form of the modification date beside it.
        if (info.created instanceof Date)
            createdDate = info.created.toLocaleDateString(Qt.locale(MainWindow.getSystemLocale()), "dd MMM, ddd yyyy")
    }

    Rectangle {
        id: titleBar
        width: browser.width
        height: DefFontSizeNormal_x3
        radius: globalCorner
        color: GlobalDarkestColor

        Row {
            x: browser.margin
            height: parent.height
            spacing: DefFontSizeNormal

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Project Browser")
                font.pixelSize: DefFontSizeNormal
                font.bold: true
                color: controlsTextColor
            }
            SimpleButton {
                objectName: "browseProjectFileButton"
                anchors.verticalCenter: parent.verticalCenter
                width: DefFontSizeNormal_x2Half
                height: width
                paddings: 0
                icon: "svgicons/zoom.svg"
                toolTip: qsTr("Browse for project file")
                active: MainWindow.projPath !== ""
                onButtonClick: MainWindow.showInGraphicalShell(MainWindow.projPath)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, DefFontSizeNormal_x22)
                text: MainWindow.projectName()
                elide: Text.ElideRight
                font.pixelSize: DefFontSizeNormal
                color: activeColor
            }
        }
    }

    Row {
        id: columns
        x: browser.margin
        y: DefFontSizeNormal_x4
        spacing: DefFontSizeNormal_x2

        Column {
            id: foldersColumn
            objectName: "projectStructure"
            width: Math.max(DefFontSizeNormal_x15, childrenRect.width)
            spacing: 0

            Text {
                height: DefFontSizeNormal_x2Half
                text: qsTr("Project Structure")
                font.pixelSize: DefFontSizeNormal
                font.bold: true
                color: controlsTextColor
            }
            FolderItem {
                objectName: "rootFolder"
                x: 0
                active: browser.dirInfo.rootOn === true
                text: String(browser.dirInfo.projectname || "")
                toolTip: MainWindow.projPath
                path: String(browser.dirInfo.root || "")
            }
            FolderItem {
                objectName: "capFolder"
                active: browser.dirInfo.capOn === true
                amount: browser.count("capCount")
                text: qsTr("JPG (%1)").arg(amount)
                toolTip: qsTr("Browse for captured JPG files")
                path: String(browser.dirInfo.cap || "")
            }
            FolderItem {
                objectName: "tifFolder"
                x: DefFontSizeNormal_x6
                active: browser.dirInfo.tifOn === true
                amount: browser.count("tifCount")
                text: qsTr("TIFF (%1)").arg(amount)
                toolTip: qsTr("Browse for captured TIF (TIFF) files")
                path: String(browser.dirInfo.tif || "")
            }
            FolderItem {
                objectName: "rawFolder"
                x: DefFontSizeNormal_x6
                active: browser.dirInfo.rawOn === true
                amount: browser.count("rawCount")
                text: qsTr("RAW (%1)").arg(amount)
                toolTip: qsTr("Browse for captured RAW files")
                path: String(browser.dirInfo.raw || "")
            }
            Item {
                width: 1
                height: DefFontSizeNormal
            }
            FolderItem {
                objectName: "refFolder"
                active: browser.dirInfo.refOn === true
                amount: browser.count("refCount")
                text: qsTr("Reference Frames (%1)").arg(amount)
                toolTip: qsTr("Browse for reference files")
                path: String(browser.dirInfo.ref || "")
            }
            FolderItem {
                objectName: "vidFolder"
                active: browser.dirInfo.vidOn === true
                amount: browser.count("vidCount")
                text: qsTr("Video (%1)").arg(amount)
                toolTip: qsTr("Browse for project video files")
                path: String(browser.dirInfo.vid || "")
            }
            FolderItem {
                objectName: "bgFolder"
                active: browser.dirInfo.bgOn === true
                amount: browser.count("bgCount")
                text: qsTr("Backgrounds (%1)").arg(amount)
                toolTip: qsTr("Browse for background files")
                path: String(browser.dirInfo.bg || "")
            }
        }

        Column {
            id: propertiesColumn
            objectName: "projectProperties"
            // As wide as a text property row.
            width: DefFontSizeNormal_x9 + 2 * DefFontSizeNormal_x15 + DefFontSizeNormal_x2 + 2 * DefFontSizeNano
            spacing: DefFontSizeMicro

            Text {
                height: DefFontSizeNormal_x2Half
                text: qsTr("Project Properties")
                font.pixelSize: DefFontSizeNormal
                font.bold: true
                color: controlsTextColor
            }
            Text {
                text: qsTr("Author")
                font.pixelSize: DefFontSizeNormal
                color: defaultGrayColor
            }
            TextPropertyInput {
                objectName: "authorNameInput"
                name: qsTr("Name")
                targetObject: WebcamGlobal
                targetProperty: "authorName"
                text: WebcamGlobal.authorName
                onDismissed: WebcamGlobal.dialogClosing()
            }
            Text {
                text: qsTr("Movie")
                font.pixelSize: DefFontSizeNormal
                color: defaultGrayColor
            }
            TextPropertyInput {
                objectName: "movieTitleInput"
                name: qsTr("Title")
                targetObject: WebcamGlobal
                targetProperty: "movieTitle"
                text: WebcamGlobal.movieTitle
                onDismissed: WebcamGlobal.dialogClosing()
            }
            TextPropertyInput {
                objectName: "movieDirectorInput"
                name: qsTr("Director")
                targetObject: WebcamGlobal
                targetProperty: "movieDirector"
                text: WebcamGlobal.movieDirector
                onDismissed: WebcamGlobal.dialogClosing()
            }
            TextPropertyInput {
                objectName: "movieSceneInput"
                name: qsTr("Scene")
                targetObject: WebcamGlobal
                targetProperty: "movieScene"
                text: WebcamGlobal.movieScene
                onDismissed: WebcamGlobal.dialogClosing()
            }
            TextPropertyInput {
                objectName: "movieLayerInput"
                name: qsTr("Layer")
                targetObject: WebcamGlobal
                targetProperty: "movieLayer"
                text: WebcamGlobal.movieLayer
                onDismissed: WebcamGlobal.dialogClosing()
            }
            Row {
                height: DefFontSizeNormal_x3
                spacing: DefFontSizeNormal
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("First Frame Index")
                    font.pixelSize: DefFontSizeNormal
                    font.bold: true
                    color: "#D48701"
                }
                NumberInput5 {
                    id: startIndexInput
                    objectName: "startIndexInput"
                    anchors.verticalCenter: parent.verticalCenter
                    minimum: 0
                    maximum: startIndexMax
                    step: 1
                    decimals: 0
                    editable: true
                    showButtons: true
                    active: MainWindow.projectLoaded
                    value: FramesModel.startIndex
                    onValueChangedManually: FramesModel.startIndex = Math.round(value)
                }
            }
            Flow {
                width: parent.width
                spacing: DefFontSizeMicro
                ColoredValue {
                    objectName: "framesValue"
                    label: qsTr("Frames")
                    value: String(FramesModel.framesCount)
                    valueFontBold: true
                    coloredType: 1
                }
                ColoredValue {
                    label: qsTr("Created")
                    value: browser.createdDate
                    visible: value !== ""
                    coloredType: 1
                }
                ColoredValue {
                    label: qsTr("Modified")
                    value: browser.modifiedDate
                    visible: value !== ""
                    coloredType: 1
                }
                Row {
                    visible: browser.modifiedTime !== ""
                    spacing: DefFontSizeMicro
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: DefFontSizeNormal_x2
                        height: width
                        sourceSize.width: 2 * width
                        sourceSize.height: 2 * height
                        source: "svgicons/clock.svg"
                    }
                    ColoredValue {
                        anchors.verticalCenter: parent.verticalCenter
                        value: browser.modifiedTime
                        coloredType: 1
                    }
                }
            }
            PrintPDF {
                caption: qsTr("PDF")
                captionToolTip: qsTr("Save Exposure Sheet as PDF")
            }
            Row {
                width: parent.width
                spacing: DefFontSizeNormal
                Button {
                    id: cleanupButton
                    objectName: "cleanupButton"
                    anchors.verticalCenter: parent.verticalCenter
                    height: DefFontSizeNormal_x3
                    // Room for the question mark of the armed state.
                    paddings: DefFontSizeNormal_x4
                    text: qsTr("Cleanup Project")
                    icon: "svgicons/cleanup.svg"
                    active: MainWindow.projectLoaded
                    confirmable: true
                    confirmState: browser.cleanupArmed
                    toolTip: browser.cleanupArmed ? qsTr("Confirm deletion. Right Click to cancel") : ""
                    onButtonClick: browser.cleanup()
                    onButtonCancel: browser.cleanupArmed = false
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - cleanupButton.width - parent.spacing
                    text: qsTr("Delete all frames (image files) in project folder which not listed in project")
                    wrapMode: Text.Wrap
                    font.pixelSize: DefFontSizeSmaler
                    color: defaultGrayColor
                }
            }
        }
    }
}
