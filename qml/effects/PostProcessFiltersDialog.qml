import QtQuick
import "VideoEffects.js" as VideoEffects

// The video effect of the render: one row per effect of the table, whose button
// switches the effect on and whose controls set its parameters, beside the
// options of the current effect as the render will apply them.
DialogDarkBox {
    id: dialog

    // The current effect, parsed: option name to value, the filter under "filtername".
    property var currentVFX: ({})
    property int currentRow: -1
    readonly property var effects: VideoEffects.videoEffectsList
    readonly property alias effectsList: effectsList
    readonly property alias valuesList: valuesList
    readonly property alias valuesModel: valuesModel
    readonly property alias shade: shade
    readonly property alias hint: hint
    readonly property alias removeButton: removeButton
    readonly property alias saveButton: saveButton

    // The effect buttons share the width of the longest name.
    property real toggleWidth: DefFontSizeNormal_x12

    // Tells every parameter control to load its value again.
    signal arrayUpdated()

    function measureNames() {
        let widest = 0
        for (let i = 0; i < effects.length; ++i) {
            nameMetrics.text = effects[i].comment
            widest = Math.max(widest, nameMetrics.advanceWidth)
        }
        toggleWidth = Math.max(DefFontSizeNormal_x12, Math.ceil(widest) + DefFontSizeNormal_x2)
    }

    function refresh() {
        const vfx = WebcamGlobal.parseCurrentVideoEffect(effects)
        currentVFX = vfx
        valuesModel.clear()
        for (const key in vfx) {
            if (key.indexOf("filter") < 0)
                valuesModel.append({ "name": key, "value": String(vfx[key]) })
        }
        let row = -1
        if (valuesModel.count > 0) {
            for (let i = 0; i < effects.length; ++i) {
                if (WebcamGlobal.getFilterName(effects[i].filter) === vfx.filtername) {
                    row = i
                    WebcamGlobal.currentFilterHumanReadableName = effects[i].comment
                }
            }
        }
        currentRow = row
        if (row < 0)
            WebcamGlobal.currentFilterHumanReadableName = qsTr("No Effect")
        else
            effectsList.positionViewAtIndex(row, ListView.Contain)
        arrayUpdated()
    }

    // The table stays as it is: a value chosen for one use must not override the
    // current effect's values each time the table is parsed against it.
    function entryCopy(index) {
        return JSON.parse(JSON.stringify(effects[index]))
    }

    function applyEntry(index) {
        if (index < 0 || index >= effects.length)
            return
        WebcamGlobal.parseAndApplySingleVideoEffect(entryCopy(index))
    }

    function setValue(index, value) {
        if (currentRow < 0 || currentRow >= effects.length)
            return
        const entry = entryCopy(currentRow)
        if (!entry.variables || index < 0 || index >= entry.variables.length)
            return
        entry.variables[index].selected = value
        WebcamGlobal.parseAndApplySingleVideoEffect(entry)
    }

    objectName: "postProcessFiltersDialog"
    width: Math.min(appWindow.width - DefFontSizeNormal_x4, DefFontSizeNormal * 90)
    height: Math.min(appWindow.height - DefFontSizeNormal_x4, DefFontSizeNormal * 50)

    Component.onCompleted: {
        measureNames()
        refresh()
    }

    Connections {
        target: WebcamGlobal
        function onVideoEffectsStringChanged() { dialog.refresh() }
    }

    ListModel { id: valuesModel }

    TextMetrics {
        id: nameMetrics
        font.pixelSize: DefFontSizeNormal
    }

    Title {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: DefFontSizeNormal_x4
        icon: "svgicons/video_effects.svg"
        showIcon: true
        text: qsTr("Video Effects")
    }

    Column {
        id: structure
        anchors.left: parent.left
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.margins: DefFontSizeNormal
        width: Math.min(DefFontSizeNormal_x22, dialog.width / 3)
        spacing: DefFontSizeMicro

        Text {
            width: parent.width
            text: qsTr("Effect Structure and Values")
            wrapMode: Text.WordWrap
            font.pixelSize: DefFontSizeNormal
            font.bold: true
            color: controlsTextColor
        }

        CurrentFilterName {
            id: filterName
        }

        Text {
            id: hint
            width: parent.width
            visible: !WebcamGlobal.applyPostProcessEffects
            text: qsTr("Click a button with effect name to enable and set up an effect")
            wrapMode: Text.WordWrap
            font.pixelSize: DefFontSizeSmaler
            color: controlsTextColor
        }

        ListView {
            id: valuesList
            width: parent.width
            height: structure.height - y - removeButton.height - structure.spacing
            clip: true
            model: valuesModel
            delegate: Row {
                id: pair
                required property string name
                required property string value
                spacing: DefFontSizeMicro
                height: DefFontSizeNormal_x2
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: valuesList.width / 2
                    elide: Text.ElideRight
                    text: pair.name
                    font.pixelSize: DefFontSizeNormal
                    color: controlsTextColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: valuesList.width / 2 - parent.spacing
                    elide: Text.ElideRight
                    text: pair.value
                    font.pixelSize: DefFontSizeNormal
                    color: "#cdcdcd"
                }
            }
        }

        RemoveVideoEffectBtn {
            id: removeButton
        }
    }

    ListView {
        id: effectsList
        anchors.left: structure.right
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.margins: DefFontSizeNormal
        clip: true
        spacing: DefFontSizePico
        model: dialog.effects
        currentIndex: dialog.currentRow
        highlightFollowsCurrentItem: false

        delegate: Item {
            id: effectRow

            required property int index
            required property var modelData
            readonly property bool current: dialog.currentRow === index
            readonly property alias toggle: toggle
            readonly property alias controls: controls

            width: effectsList.width
            height: Math.max(toggle.height, controls.height) + DefFontSizeNormal

            Rectangle {
                anchors.fill: parent
                radius: globalCorner
                color: "white"
                opacity: effectRow.current ? 0.08 : (effectRow.index % 2 === 0 ? 0.02 : 0)
            }

            Button {
                id: toggle
                objectName: "effectButton" + effectRow.index
                x: DefFontSizeMicro
                anchors.verticalCenter: parent.verticalCenter
                rezin: false
                defaultWidth: dialog.toggleWidth
                height: DefFontSizeNormal_x3
                alignLeft: true
                paddings: DefFontSizeNormal
                text: effectRow.modelData.comment
                isToggled: effectRow.current
                onButtonClick: dialog.applyEntry(effectRow.index)
            }

            Flow {
                id: controls
                anchors.left: toggle.right
                anchors.leftMargin: DefFontSizeNormal
                anchors.right: parent.right
                anchors.rightMargin: DefFontSizeMicro
                anchors.verticalCenter: parent.verticalCenter
                spacing: DefFontSizeNormal

                Repeater {
                    model: effectRow.modelData.variables

                    delegate: Loader {
                        id: parameter

                        required property int index
                        required property var modelData
                        readonly property int kind: modelData.control !== undefined ? modelData.control : 0

                        sourceComponent: kind === 1 ? sliderKind : (kind >= 3 && kind <= 5 ? colourKind : menuKind)

                        Component {
                            id: sliderKind
                            PostProcessScrollControl {
                                objectName: "effectParam" + effectRow.index + "_" + parameter.index
                                variable: parameter.modelData
                                paramIndex: parameter.index
                                rowCurrent: effectRow.current
                                host: dialog
                                onValueChosen: (chosenIndex, chosenValue) => dialog.setValue(chosenIndex, chosenValue)
                            }
                        }
                        Component {
                            id: colourKind
                            PostProcessChromaControl {
                                objectName: "effectParam" + effectRow.index + "_" + parameter.index
                                variable: parameter.modelData
                                paramIndex: parameter.index
                                rowCurrent: effectRow.current
                                host: dialog
                                kind: parameter.kind
                                onValueChosen: (chosenIndex, chosenValue) => dialog.setValue(chosenIndex, chosenValue)
                            }
                        }
                        Component {
                            id: menuKind
                            PostProcessDropDwnControl {
                                objectName: "effectParam" + effectRow.index + "_" + parameter.index
                                variable: parameter.modelData
                                paramIndex: parameter.index
                                rowCurrent: effectRow.current
                                host: dialog
                                onValueChosen: (chosenIndex, chosenValue) => dialog.setValue(chosenIndex, chosenValue)
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: saveButton.height + DefFontSizeNormal_x2

        Button {
            id: saveButton
            objectName: "effectsSaveButton"
            anchors.right: parent.right
            anchors.rightMargin: DefFontSizeNormal
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Save and Close")
            onButtonClick: WebcamGlobal.dialogClosing()
        }
    }

    // While the dialog opens, its rows are built: the shade keeps them from
    // being used before their controls have loaded.
    Rectangle {
        id: shade
        anchors.fill: parent
        radius: globalCorner
        color: "black"
        opacity: 0.7
        visible: openingDelay.running

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheelEvent => wheelEvent.accepted = true
        }

        BusyIndicator {
            anchors.centerIn: parent
            active: shade.visible
            showBody: false
            showHumbers: false
        }
    }

    Timer {
        id: openingDelay
        interval: 600
        running: true
        onTriggered: dialog.arrayUpdated()
    }
}
