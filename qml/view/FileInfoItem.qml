import QtQuick

// One file of a list: name, path, date, frames, size and type of a file
// description map (MainWindow.fileInfo), with "find" and two-step delete buttons.
ListItem {
    id: fileItem

    property var model: ({})
    property bool showDateTime: true
    property bool showFullPath: false
    property bool deletable: false
    property bool showFindButton: true
    property bool pathIsEmpty: false
    property alias title: titleText.text
    property alias kids: kidsRow.data
    property alias kidsVisible: kidsRow.visible
    readonly property bool pathOk: ok(model) && ok(model.path)
    readonly property bool tmbOk: ok(model) && ok(model.tmb)
    property bool deleteArmed: false
    // The FileInfoList around the row's view, when there is one.
    property var fileList: ListView.view ? ListView.view.parent : null

    signal removedSourceFile()
    signal fileNotFound()

    function ok(value) {
        return value !== undefined && value !== null
    }

    function checkVal(value, fallback) {
        if (ok(value))
            return value
        return ok(fallback) ? fallback : wrong
    }

    function chipValue(key) {
        return ok(model) ? String(checkVal(model[key], "")) : ""
    }

    function shown(value) {
        return value !== "" && value !== wrong
    }

    // The list the row sits in formats sizes for all its rows.
    function sizeText(bytes) {
        const list = fileList
        if (list && typeof list.fileSizeFormat === "function")
            return String(list.fileSizeFormat(bytes))
        const megabytes = bytes / 1024 / 1024
        return megabytes < 1 ? (bytes / 1024).toFixed(2) + " " + qsTr("Kb") : megabytes.toFixed(2) + " " + qsTr("Mb")
    }

    function deleteFile() {
        const path = model.path
        deleteArmed = false
        if (!MainWindow.fileExists(path)) {
            fileNotFound()
            return
        }
        // A file that could not be removed stays in the list; the main window
        // tells the user why.
        if (MainWindow.deleteFile(path))
            removedSourceFile()
    }

    active: pathOk && model.path !== ""
    visible: pathOk
    height: Math.max(DefFontSizeNormal_x4, lines.height + 2 * DefFontSizeNano)

    onPathOkChanged: {
        if (pathOk)
            pathIsEmpty = active
    }
    Component.onCompleted: {
        if (pathOk)
            pathIsEmpty = active
    }
    onIsCurrentChanged: deleteArmed = false

    Column {
        id: lines
        x: DefFontSizeNano + (fileItem.iconSource !== "" ? fileItem.listItemIcon.width + DefFontSizeNano : 0)
        y: DefFontSizeNano
        width: buttons.x - x - DefFontSizeNano
        spacing: DefFontSizeNano
        opacity: fileItem.disabled ? 0.5 : 1.0

        Text {
            id: titleText
            visible: text !== ""
            width: parent.width
            elide: Text.ElideRight
            font.pixelSize: DefFontSizeNormal
            font.bold: true
            font.capitalization: Font.Capitalize
            color: controlsTextColor
        }
        Text {
            width: parent.width
            text: fileItem.chipValue("name")
            elide: Text.ElideMiddle
            font.pixelSize: DefFontSizeNormal
            color: fileItem.isSpecial ? activeColor : LinkColor2
        }
        Text {
            visible: fileItem.showFullPath
            width: parent.width
            text: fileItem.chipValue("path")
            wrapMode: Text.WrapAnywhere
            font.pixelSize: DefFontSizeSmaler
            color: defaultGrayColor
        }
        Row {
            visible: fileItem.showDateTime
            spacing: DefFontSizeNano
            ColoredValue {
                value: fileItem.chipValue("lastModifiedDate")
                visible: fileItem.shown(value)
                coloredType: 1
                pixelSize: DefFontSizeSmaler
                boxRadius: height / 2
            }
            ColoredValue {
                value: fileItem.chipValue("lastModifiedTime")
                visible: fileItem.shown(value)
                coloredType: 1
                pixelSize: DefFontSizeSmaler
                boxRadius: height / 2
            }
        }
        Flow {
            width: parent.width
            spacing: DefFontSizeNano
            ColoredValue {
                label: qsTr("Frames")
                value: fileItem.chipValue("frames")
                visible: fileItem.shown(value)
                valueFontBold: true
                pixelSize: DefFontSizeSmaler
                coloredType: 1
            }
            ColoredValue {
                label: qsTr("Frame Size")
                value: fileItem.chipValue("framesize")
                visible: fileItem.shown(value)
                pixelSize: DefFontSizeSmaler
                coloredType: 1
            }
            ColoredValue {
                readonly property string suffix: fileItem.chipValue("suffix").toLowerCase()
                value: fileItem.chipValue("suffix")
                visible: fileItem.shown(value)
                allUppercaseValue: true
                pixelSize: DefFontSizeSmaler
                powerColor: suffix === VideoFormatOGV ? "#01b4e8" : (suffix === "avi" ? "#d708a8" : staticFrameColor)
            }
            ColoredValue {
                readonly property int imageWidth: fileItem.ok(fileItem.model) && fileItem.ok(fileItem.model.imageWidth)
                                                  ? fileItem.model.imageWidth : 0
                value: imageWidth > 0 ? imageWidth + " x " + fileItem.chipValue("imageHeight") : ""
                visible: fileItem.shown(value)
                pixelSize: DefFontSizeSmaler
                coloredType: 1
            }
            ColoredValue {
                readonly property string size: fileItem.chipValue("size")
                value: fileItem.shown(size) ? fileItem.sizeText(Number(size)) : ""
                visible: fileItem.shown(value)
                pixelSize: DefFontSizeSmaler
                coloredType: 1
            }
        }
        Row {
            id: kidsRow
            spacing: DefFontSizeNano
            visible: children.length > 0
        }
    }

    Row {
        id: buttons
        x: fileItem.width - width - DefFontSizeNano
        anchors.verticalCenter: parent.verticalCenter
        spacing: DefFontSizeNano

        SimpleButton {
            id: findButton
            objectName: "findButton"
            visible: fileItem.showFindButton && fileItem.pathIsEmpty
            active: fileItem.active
            width: DefFontSizeNormal_x2Half
            height: width
            paddings: 0
            iconSize: DefFontSizeNormal_x2
            icon: "svgicons/zoom.svg"
            toolTip: qsTr("Browse for file")
            onButtonClick: {
                if (fileItem.pathOk && fileItem.model.path !== "")
                    MainWindow.showInGraphicalShell(fileItem.model.path)
            }
        }
        SimpleButton {
            id: deleteButton
            objectName: "deleteButton"
            visible: fileItem.deletable && !fileItem.isCurrent
            active: fileItem.active
            width: DefFontSizeNormal_x2Half
            height: width
            paddings: 0
            iconSize: DefFontSizeNormal_x2
            icon: "svgicons/quit.svg"
            isToggled: fileItem.deleteArmed
            borderColor: activeColor
            tint: fileItem.deleteArmed ? "#6a2020" : GlobalDarkerColor
            toolTip: fileItem.deleteArmed ? qsTr("Confirm deletion. Right Click to cancel") : qsTr("Delete file")
            onButtonClick: {
                if (fileItem.deleteArmed)
                    fileItem.deleteFile()
                else
                    fileItem.deleteArmed = true
            }
            onButtonCancel: fileItem.deleteArmed = false
        }
    }
}
