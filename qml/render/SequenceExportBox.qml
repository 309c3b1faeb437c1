import QtQuick
import Nl 1.0

// The output folder of the picture-sequence export and its start button.
Column {
    id: box

    property string toolTip: ""
    property bool showLabel: false
    property bool ahtung: false
    readonly property bool exporting: MainWindow.currentRobotJob === Nl.ExportFrames
    readonly property alias startButton: startButton
    readonly property alias pathSelector: pathSelector

    // Without a folder the export has nowhere to write: ask for one first.
    function start() {
        if (WebcamGlobal.exportPath === "") {
            MainWindow.selectFolderDialog()
            return
        }
        if (MainWindow.currentRobotJob === Nl.NoJob)
            MainWindow.runVeltoRobot(Nl.ExportFrames)
        else
            MainWindow.breakVeltoRobot("1")
    }

    objectName: "sequenceExportBox"
    spacing: DefFontSizeNano

    Row {
        visible: box.showLabel
        spacing: DefFontSizeNormal
        height: DefFontSizeNormal_x3
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Export Sequence")
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }
        CheckBox {
            anchors.verticalCenter: parent.verticalCenter
            checkType: "group"
            label: "jpg"
            active: MainWindow.projectLoaded
            checked: WebcamGlobal.exportPicFormat === Nl.ExportJPG
            onCheckBoxClick: WebcamGlobal.exportPicFormat = Nl.ExportJPG
        }
        CheckBox {
            anchors.verticalCenter: parent.verticalCenter
            checkType: "group"
            label: "webp"
            active: MainWindow.projectLoaded
            checked: WebcamGlobal.exportPicFormat === Nl.ExportWEBP
            onCheckBoxClick: WebcamGlobal.exportPicFormat = Nl.ExportWEBP
        }
        CheckBox {
            anchors.verticalCenter: parent.verticalCenter
            checkType: "group"
            label: "bmp"
            active: MainWindow.projectLoaded
            checked: WebcamGlobal.exportPicFormat === Nl.ExportBMP
            onCheckBoxClick: WebcamGlobal.exportPicFormat = Nl.ExportBMP
        }
    }

    PathSelector {
        id: pathSelector
        objectName: "exportPathSelector"
        active: MainWindow.projectLoaded
        targetPath: WebcamGlobal.exportPath
        fieldWidth: Math.max(DefFontSizeNormal_x5, box.width - 2 * buttonsSize - 2 * spacing)
        selectButtonToolTip: qsTr("Select output folder")
        showButtonToolTip: qsTr("Show output folder")
        onSelectBtnClicked: MainWindow.selectFolderDialog()
    }

    SimpleButton {
        id: startButton
        objectName: "startExportButton"
        width: box.width
        height: DefFontSizeNormal_x3
        icon: "svgicons/export.svg"
        iconSize: DefFontSizeNormal_Pltr
        toolTip: box.toolTip
        active: !MainWindow.veltoRobotThreadStarted && MainWindow.projectLoaded
                && (!box.ahtung || !WebcamGlobal.exportFramesInRangeOnly)
        text: box.exporting ? qsTr("Exporting...") : qsTr("Start Export")
        onButtonClick: box.start()
    }
}
