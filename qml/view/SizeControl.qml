import QtQuick

// Width and height of the crop frame with a list of fixed aspect ratios. The
// sizes and the ratio arithmetic belong to the shared state: a fixed ratio
// makes it derive the height from the width.
Item {
    id: sizeControl

    property bool showDropPanel: true
    property var target: null
    property string errorMessage: ""
    property int sizeWidth: WebcamGlobal.cropAreaW
    property int sizeHeight: WebcamGlobal.cropAreaH
    property real limitW: WebcamGlobal.coordSystemWidth
    property real limitH: WebcamGlobal.coordSystemHeight
    property int inputAreaWidth: DefFontSizeNormal_x4
    property string label: ""
    property string labelToolTip: ""
    property bool error: false
    property bool active: true
    property bool doChecks: false
    property bool vertical: false
    property int maximumWidth: MaxFrameWidth
    property int maximumHeight: MaxFrameHeight
    property int labelFontSize: DefFontSizeNormal

    readonly property var ratios: [
        { value: 0, name: "" },
        { value: 16 / 9, name: "16:9" },
        { value: 14 / 9, name: "14:9" },
        { value: 4 / 3, name: "4:3" },
        { value: 1.37, name: "1.37:1" },
        { value: 1.85, name: "1.85:1" },
        { value: 2.35, name: "2.35:1" }
    ]
    property int selectedIndex: 0
    readonly property bool ratioLocked: selectedIndex !== 0

    signal valueChanged()

    function checkFrame() {
        if (!doChecks || !(limitW > 0) || !(limitH > 0))
            return
        error = widthInput.value > limitW || heightInput.value > limitH
    }

    function selectRatio(index) {
        selectedIndex = index
        WebcamGlobal.cropAreaProportion = ratios[index].value
    }

    function followProportion() {
        const p = WebcamGlobal.cropAreaProportion
        for (let i = 0; i < ratios.length; ++i) {
            if (ratios[i].value === p) {
                selectedIndex = i
                return
            }
        }
    }

    width: layout.width
    height: layout.height

    onLimitWChanged: checkFrame()
    onLimitHChanged: checkFrame()
    onDoChecksChanged: checkFrame()
    onSizeWidthChanged: {
        widthInput.value = sizeWidth
        checkFrame()
    }
    onSizeHeightChanged: {
        heightInput.value = sizeHeight
        checkFrame()
    }
    Component.onCompleted: {
        widthInput.value = sizeWidth
        heightInput.value = sizeHeight
        followProportion()
        checkFrame()
    }

    Connections {
        target: WebcamGlobal
        function onCropAreaProportionChanged() { sizeControl.followProportion() }
    }

    Connections {
        target: MainWindow
        function onBeginLoadProject() { sizeControl.selectedIndex = 0 }
    }

    Grid {
        id: layout
        columns: sizeControl.vertical ? 1 : 2
        rowSpacing: DefFontSizeNano
        columnSpacing: DefFontSizeNormal
        verticalItemAlignment: Grid.AlignVCenter

        Row {
            id: caption
            spacing: DefFontSizeNano

            Control {
                id: labelBox
                anchors.verticalCenter: parent.verticalCenter
                visible: sizeControl.label !== ""
                width: labelText.implicitWidth
                height: labelText.implicitHeight
                toolTip: sizeControl.labelToolTip
                Text {
                    id: labelText
                    text: sizeControl.label
                    font.pixelSize: sizeControl.labelFontSize
                    color: controlsTextColor
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    onEntered: labelBox.hoverIn()
                    onExited: labelBox.hoverOut()
                }
            }

            ButtonDropPanel {
                id: dropButton
                objectName: "sizeRatioButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: sizeControl.showDropPanel && WebcamGlobal.mainTabsState.indexOf("_maximized") < 0
                active: MainWindow.projectLoaded
                height: DefFontSizeNormal_x2
                paddings: DefFontSizeNano
                iconSize: DefFontSizeNormal_Pltr
                icon: sizeControl.doChecks && sizeControl.error ? "svgicons/warn.svg"
                      : sizeControl.ratioLocked ? "svgicons/scroll_lock.svg" : "svgicons/scroll_unlock.svg"
                toolTip: sizeControl.doChecks && sizeControl.error ? sizeControl.errorMessage
                                                                   : qsTr("Click to set fixed size ratio")
                text: sizeControl.ratios[sizeControl.selectedIndex].name
                onButtonEntered: sizeControl.checkFrame()

                Row {
                    spacing: DefFontSizeNano
                    Repeater {
                        model: sizeControl.ratios
                        SimpleButton {
                            required property int index
                            required property var modelData
                            objectName: "sizeRatio_" + index
                            height: DefFontSizeNormal_x2
                            paddings: DefFontSizeNormal
                            iconSize: DefFontSizeNormal_Pltr
                            icon: index === 0 ? "svgicons/scroll_unlock.svg" : ""
                            text: modelData.name
                            toolTip: index === 0 ? qsTr("Turn off fixed ratio") : ""
                            isToggled: sizeControl.selectedIndex === index
                            tint: GlobalDarkestColor
                            emitGlobalSignal: false
                            onButtonClick: {
                                sizeControl.selectRatio(index)
                                dropButton.close()
                            }
                        }
                    }
                }
            }
        }

        Row {
            id: inputs
            spacing: DefFontSizeNano

            NumberInput4 {
                id: widthInput
                objectName: "sizeWidthInput"
                minimum: 0
                maximum: sizeControl.maximumWidth
                showButtons: true
                inputAreaWidth: sizeControl.inputAreaWidth
                toolTip: qsTr("Width")
                editable: sizeControl.active
                active: sizeControl.active
                onValueChanged: sizeControl.checkFrame()
                onValueChangedManually: {
                    WebcamGlobal.cropAreaW = value
                    sizeControl.valueChanged()
                }
            }

            NumberInput4 {
                id: heightInput
                objectName: "sizeHeightInput"
                minimum: 0
                maximum: sizeControl.maximumHeight
                showButtons: true
                inputAreaWidth: sizeControl.inputAreaWidth
                toolTip: qsTr("Height")
                editable: sizeControl.active && !sizeControl.ratioLocked
                active: sizeControl.active && !sizeControl.ratioLocked
                onValueChanged: sizeControl.checkFrame()
                onValueChangedManually: {
                    WebcamGlobal.cropAreaH = value
                    sizeControl.valueChanged()
                }
            }
        }
    }
}
