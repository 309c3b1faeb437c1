import QtQuick
import Nl 1.0

// The picture behind the chroma-keyed frames: its switch, its scale and its
// file. The whole entry is stored again on every change, so the processor
// always reads one consistent four-part text.
Column {
    id: ppBackground

    readonly property string valueName: "background"
    readonly property string fileName: WebcamGlobal.backgroundImage
    readonly property string fullPath: {
        if (fileName === "")
            return ""
        const path = MainWindow.buildImagePath(Nl.BackgroundFull, fileName, true)
        return path !== emptyFrameImage ? path : ""
    }
    readonly property alias row: row
    readonly property alias removeButton: removeButton
    readonly property alias pathSelector: pathSelector
    property string shownFileName: ""

    function apply() {
        WebcamGlobal.setPostProcessSetting(valueName, [WebcamGlobal.backgroundOn, WebcamGlobal.backgroundPreviewScale,
                                                       WebcamGlobal.backgroundImage,
                                                       WebcamGlobal.backgroundImageIsReference].map(String).join(";"))
        row.slider.valueHasChanged = false
        shownFileName = WebcamGlobal.backgroundImage
    }

    function chooseFile() {
        const path = MainWindow.openFileDialog(Nl.ExpoImagesFilter)
        if (path !== "")
            WebcamGlobal.backgroundImage = path
    }

    objectName: "postProcessBackground"
    width: DefFontSizeNormal_x22
    spacing: DefFontSizeNano

    Connections {
        target: WebcamGlobal
        function onBackgroundImageChanged() { ppBackground.apply() }
        function onBackgroundOnChanged() { ppBackground.apply() }
        function onBackgroundImageIsReferenceChanged() { ppBackground.apply() }
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() { ppBackground.apply() }
    }

    Item {
        width: parent.width
        height: DefFontSizeNormal_x3

        Text {
            objectName: "backgroundTitle"
            anchors.left: parent.left
            anchors.right: removeButton.left
            anchors.rightMargin: DefFontSizeNano
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Background") + ": " + ppBackground.shownFileName
            elide: Text.ElideMiddle
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }
        SimpleButton {
            id: removeButton
            objectName: "backgroundRemove"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: DefFontSizeNormal_x2Half
            height: width
            paddings: 0
            active: MainWindow.projectLoaded && WebcamGlobal.backgroundImage !== ""
            icon: "svgicons/quit.svg"
            iconSize: DefFontSizeNormal
            toolTip: qsTr("Remove background")
            onButtonClick: WebcamGlobal.backgroundImage = ""
        }
    }

    PathSelector {
        id: pathSelector
        objectName: "backgroundPath"
        active: MainWindow.projectLoaded && !WebcamGlobal.backgroundImageIsReference
        targetPath: ppBackground.fullPath
        fieldWidth: ppBackground.width - 2 * buttonsSize - 2 * spacing
        buttonsSize: DefFontSizeNormal_x2Half
        selectButtonToolTip: qsTr("Choose file")
        showButtonToolTip: qsTr("Show file location")
        onSelectBtnClicked: ppBackground.chooseFile()
    }

    LayersListItem {
        id: row
        objectName: "backgroundRow"
        width: parent.width
        propName: "backgroundOn"
        propOpacityName: "backgroundPreviewScale"
        valueName: qsTr("Scale")
        coeff: 100
        icon: "svgicons/background.svg"
        toolTip: WebcamGlobal.backgroundOn ? qsTr("Background ON") : qsTr("Background OFF")
        active: MainWindow.projectLoaded && WebcamGlobal.backgroundImage !== ""
        lineVisible: false
        slider.minimum: 1
        slider.maximum: 300
        slider.defaultValue: 100
        slider.showApplyButton: true
        onSliderButtonReleased: ppBackground.apply()
    }
}
