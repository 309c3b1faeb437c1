import QtQuick

// The output width input of one export kind; the height follows from the
// crop area's aspect, so it is only shown.
Item {
    id: box

    property color background: GlobalDarkerColor
    property string title: ""
    property bool active: true
    property int maximumWidth: MaxFrameWidth
    property int maximumHeight: MaxFrameHeight
    property int inputAreaWidth: DefFontSizeNormal_x5
    property bool mustBeMultipleOfEight: true
    property int exportSizeW: WebcamGlobal.exportSizeW
    property int exportSizeH: WebcamGlobal.exportSizeH
    property string propertyNameW: "exportSizeW"
    property string propertyNameH: "exportSizeH"
    property bool horizontal: false
    property bool showTextNote: true
    property bool marginWillOccur: false
    property bool titleVisible: true
    readonly property alias widthInput: widthInput

    function read() {
        widthInput.value = exportSizeW
        // Compared at four decimals: the encoder pads, it never stretches.
        marginWillOccur = exportSizeW > 0 && WebcamGlobal.cropAreaW > 0
                          && Math.round(exportSizeH / exportSizeW * 10000)
                             !== Math.round(WebcamGlobal.cropAreaH / WebcamGlobal.cropAreaW * 10000)
    }

    function write() {
        if (propertyNameW !== "")
            WebcamGlobal[propertyNameW] = widthInput.value
    }

    width: layout.width
    height: layout.height
    opacity: active ? 1.0 : 0.45
    enabled: active

    Component.onCompleted: {
        WebcamGlobal.updateExportSizes()
        read()
        write()
    }
    onActiveChanged: if (active) read()
    onExportSizeWChanged: read()
    onExportSizeHChanged: read()

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                box.read()
        }
    }

    Connections {
        target: WebcamGlobal
        enabled: box.mustBeMultipleOfEight
        function onCropAreaWChanged() { box.read() }
        function onCropAreaHChanged() { box.read() }
    }

    Grid {
        id: layout
        columns: box.horizontal ? 3 : 1
        spacing: DefFontSizeNano
        verticalItemAlignment: Grid.AlignVCenter

        Text {
            objectName: "exportSizeTitle"
            visible: box.titleVisible
            text: qsTr("%1Output Size").arg(box.title !== "" ? box.title + " " : "")
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }

        Row {
            spacing: DefFontSizeNano

            NumberInput4 {
                id: widthInput
                objectName: "exportWidthInput"
                anchors.verticalCenter: parent.verticalCenter
                inputAreaWidth: box.inputAreaWidth
                minimum: 0
                maximum: box.maximumWidth
                step: box.mustBeMultipleOfEight ? 8 : 1
                editable: true
                showButtons: true
                emitGlobalSignal: false
                color: box.background
                active: box.active
                // The shared state bounds and rounds the width: show what it kept.
                onValueChangedManually: {
                    box.write()
                    box.read()
                }
                onEnterPressed: box.read()
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "x"
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }

            Text {
                objectName: "exportHeightText"
                anchors.verticalCenter: parent.verticalCenter
                text: String(box.exportSizeH)
                font.pixelSize: DefFontSizeNormal
                color: "#cdcdcd"
            }

            SimpleButton {
                objectName: "marginsMarker"
                anchors.verticalCenter: parent.verticalCenter
                visible: box.active && box.marginWillOccur
                width: DefFontSizeNormal_x2
                height: width
                paddings: 0
                icon: "svgicons/info.svg"
                iconSize: DefFontSizeNormal_Pltr
                tint: "transparent"
                borderColor: "transparent"
                toolTip: qsTr("Black margins may occur")
            }
        }

        Text {
            objectName: "multipleOfEightNote"
            visible: box.mustBeMultipleOfEight && box.active && box.showTextNote
            text: qsTr("Size must be a multiple of 8")
            font.pixelSize: DefFontSizeSmaler
            color: NoteColor
        }
    }
}
