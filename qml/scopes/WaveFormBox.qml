import QtQuick
import BufferPlayer 1.0
import Nl 1.0

// The live waveform with its level ruler, the parade, composite and
// luminance switches and the trace intensity.
Item {
    id: box
    objectName: "waveFormBox"

    property int fontSize: DefFontSizeSmaler
    property color fontColor: "#a3a3a3"
    property color lineColor: "#22FFFFFF"
    property int borderSize: 1
    property int rulerWidth: DefFontSizeNormal_x2Half
    property int intencityMin: 20
    property int intencity: intencityMin
    property bool percentMode: true
    property var columnLabels: ["R", "G", "B"]
    readonly property alias player: player
    readonly property alias intensitySlider: intensitySlider

    function intensityFromSlider(value) {
        box.intencity = Math.round(box.intencityMin + 0.6 * value)
    }

    function levelText(row) {
        return Math.round(255 - row * 25.5 + 0.2)
    }

    function shareText(row) {
        const percent = 100 - Math.round(row * 10)
        return box.percentMode ? percent + "%" : (percent / 100).toFixed(1)
    }

    state: "parade"
    states: [
        State {
            name: "parade"
            PropertyChanges {
                target: player
                settings: ({ "composite": false, "luminance": false, "intencity": box.intencity })
            }
            PropertyChanges { target: box; columnLabels: ["R", "G", "B"] }
        },
        State {
            name: "composite"
            PropertyChanges {
                target: player
                settings: ({ "composite": true, "luminance": false, "intencity": box.intencity })
            }
            PropertyChanges { target: box; columnLabels: [qsTr("Composite")] }
        },
        State {
            name: "luminance"
            PropertyChanges {
                target: player
                settings: ({ "composite": false, "luminance": true, "intencity": box.intencity })
            }
            PropertyChanges { target: box; columnLabels: [qsTr("Luminance")] }
        }
    ]

    Component.onCompleted: intensityFromSlider(intensitySlider.value)

    Rectangle {
        id: plot
        objectName: "waveFormPlot"
        anchors.fill: parent
        anchors.leftMargin: box.rulerWidth
        anchors.rightMargin: box.rulerWidth
        anchors.bottomMargin: box.rulerWidth
        color: "black"

        BufferPlayer {
            id: player
            objectName: "waveFormPlayer"
            anchors.fill: parent
            smooth: true
            mode: Nl.WaveformImage
        }

        Row {
            id: columns
            objectName: "waveFormColumns"
            x: box.borderSize
            y: box.borderSize
            height: plot.height - 2 * box.borderSize

            Repeater {
                model: box.columnLabels
                Item {
                    id: column
                    required property int index
                    required property string modelData
                    width: (plot.width - 2 * box.borderSize) / box.columnLabels.length
                    height: columns.height

                    Rectangle {
                        anchors.right: parent.right
                        width: 1
                        height: parent.height
                        color: box.lineColor
                        visible: column.index < box.columnLabels.length - 1
                    }

                    Rectangle {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: box.borderSize
                        width: label.width + DefFontSizeMicro
                        height: label.height + DefFontSizeNano
                        color: "#AA000000"
                        Text {
                            id: label
                            objectName: "columnLabel"
                            anchors.centerIn: parent
                            text: column.modelData
                            color: box.fontColor
                            font.pixelSize: box.fontSize
                        }
                    }
                }
            }
        }
    }

    Column {
        id: ruler
        objectName: "waveFormRuler"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: plot.top
        height: plot.height

        Repeater {
            model: 10
            WaveFormRulerItem {
                required property int index
                width: ruler.width
                height: ruler.height / 10
                borderColor: box.lineColor
                textWidth: box.rulerWidth
                fontColor: box.fontColor
                fontSize: box.fontSize
                leftText: box.levelText(index)
                rightText: box.shareText(index)
            }
        }
    }

    MouseArea {
        objectName: "shareToggle"
        anchors.right: parent.right
        anchors.top: plot.top
        width: box.rulerWidth
        height: plot.height
        cursorShape: Qt.PointingHandCursor
        onClicked: box.percentMode = !box.percentMode
    }

    Row {
        id: controls
        objectName: "waveFormControls"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: box.rulerWidth
        spacing: DefFontSizeNano

        WaveFormRulerItem {
            width: box.rulerWidth - controls.spacing
            height: controls.height
            borderColor: "transparent"
        }

        Button {
            objectName: "paradeButton"
            anchors.verticalCenter: parent.verticalCenter
            height: controls.height - DefFontSizeNano
            text: "RGB"
            fontSize: box.fontSize
            paddings: DefFontSizeNormal_TwoThirds
            isToggled: box.state === "parade"
            onButtonClick: box.state = "parade"
        }

        Button {
            objectName: "compositeButton"
            anchors.verticalCenter: parent.verticalCenter
            height: controls.height - DefFontSizeNano
            text: qsTr("Composite")
            fontSize: box.fontSize
            paddings: DefFontSizeNormal_TwoThirds
            isToggled: box.state === "composite"
            onButtonClick: box.state = "composite"
        }

        Button {
            objectName: "luminanceButton"
            anchors.verticalCenter: parent.verticalCenter
            height: controls.height - DefFontSizeNano
            text: qsTr("Luminance")
            fontSize: box.fontSize
            paddings: DefFontSizeNormal_TwoThirds
            isToggled: box.state === "luminance"
            onButtonClick: box.state = "luminance"
        }

        SliderNew {
            id: intensitySlider
            objectName: "intensitySlider"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(DefFontSizeNormal_x5, controls.width - x)
            handlerWidth: DefFontSizeNormal_x2
            height: controls.height
            minimum: 0
            maximum: 100
            value: 20
            defaultValue: 20
            fontSize: box.fontSize
            showCheckBox: false
            showDefaultsButton: false
            trackColor: GlobalButtonColor
            toolTip: qsTr("Intensity")
            displayedValue: box.intencity
            onChangedManually: (val) => box.intensityFromSlider(val)
        }
    }
}
