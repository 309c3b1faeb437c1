import QtQuick
import Nl 1.0

// The frame-size presets as a grid, one column per aspect ratio; picking one
// sets the project's frame size and frame rate.
DialogDarkBox {
    id: dialog

    readonly property alias grid: grid
    readonly property real cellHeight: DefFontSizeNormal_x3
    readonly property real cellWidth: Math.floor((grid.width - scrollBar.width) / 4)

    // The proportion lock goes free first, so that the two sizes are taken
    // as they are.
    function apply(preset) {
        WebcamGlobal.cropAreaProportion = 0
        WebcamGlobal.cropAreaW = preset.framewidth
        WebcamGlobal.cropAreaH = preset.frameheight
        FramesModel.timelineFps = preset.fps
        WebcamGlobal.dialogClosing()
    }

    objectName: "projectPresets"
    width: 3 * DefFontSizeNormal_x20
    height: 2 * DefFontSizeNormal_x18

    component PresetValue: Control {
        id: value
        property alias text: label.text
        property alias textColor: label.color
        property bool bold: false
        signal hovered(bool on)
        signal picked()

        width: label.implicitWidth + DefFontSizeMicro
        height: parent ? parent.height : DefFontSizeNormal_x2
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: DefFontSizeNormal
            font.bold: value.bold
            color: "#cdcdcd"
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onEntered: {
                value.hoverIn()
                value.hovered(true)
            }
            onExited: {
                value.hoverOut()
                value.hovered(false)
            }
            onClicked: value.picked()
        }
    }

    Text {
        id: title
        x: DefFontSizeNormal
        height: DefFontSizeNormal_x4
        verticalAlignment: Text.AlignVCenter
        text: qsTr("Project Presets")
        font.pixelSize: DefFontSizeNormal
        font.bold: true
        color: controlsTextColor
    }

    Row {
        id: header
        anchors.top: title.bottom
        x: grid.x
        height: DefFontSizeNormal_x2
        Repeater {
            model: MainWindow.proportions
            delegate: PresetValue {
                required property var modelData
                width: dialog.cellWidth
                text: modelData.x + ":" + modelData.y
                bold: true
                toolTip: qsTr("Aspect ratio")
                prefereTooltipSide: Nl.OnTop
            }
        }
    }

    Rectangle {
        id: line
        anchors.top: header.bottom
        anchors.left: grid.left
        anchors.right: grid.right
        height: 1
        color: "#343434"
    }

    // Filled top to bottom, column by column: each column holds one ratio.
    Flickable {
        id: grid
        objectName: "presetsGrid"
        readonly property int count: MainWindow.projectPresets.length
        readonly property int perColumn: Math.ceil(count / 4)
        function itemAtIndex(index) { return cells.itemAt(index) }
        anchors.top: line.bottom
        anchors.topMargin: DefFontSizeNano
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: DefFontSizeNormal
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        contentWidth: width
        contentHeight: count / 4 * dialog.cellHeight

        Repeater {
            id: cells
            model: MainWindow.projectPresets

            delegate: Rectangle {
                id: cell
                required property var modelData
                required property int index
                property int hovers: 0
                x: Math.floor(index / grid.perColumn) * dialog.cellWidth
                y: (index % grid.perColumn) * dialog.cellHeight
                width: dialog.cellWidth - DefFontSizeNano
                height: dialog.cellHeight - DefFontSizeNano
                radius: DefFontSizeMicro
                color: hovers > 0 ? Qt.lighter(GlobalDarkestColor, 1.3) : GlobalDarkestColor

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: DefFontSizeNano
                    spacing: DefFontSizeNano
                    PresetValue {
                        text: cell.modelData.name
                        toolTip: qsTr("Frame size: width %1, height %2").arg(cell.modelData.framewidth)
                                                                          .arg(cell.modelData.frameheight)
                        onHovered: on => cell.hovers += on ? 1 : -1
                        onPicked: dialog.apply(cell.modelData)
                    }
                    PresetValue {
                        text: cell.modelData.proportion
                        textColor: LinkColor
                        toolTip: qsTr("Aspect ratio")
                        onHovered: on => cell.hovers += on ? 1 : -1
                        onPicked: dialog.apply(cell.modelData)
                    }
                    PresetValue {
                        text: cell.modelData.fps + " " + qsTr("FPS")
                        textColor: activeColor
                        toolTip: qsTr("%1 frames per second").arg(cell.modelData.fps)
                        onHovered: on => cell.hovers += on ? 1 : -1
                        onPicked: dialog.apply(cell.modelData)
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    z: -1
                    hoverEnabled: true
                    onEntered: cell.hovers += 1
                    onExited: cell.hovers -= 1
                    onClicked: dialog.apply(cell.modelData)
                }
            }
        }
    }

    ScrollBarG {
        id: scrollBar
        target: grid
        anchors.right: grid.right
        anchors.top: grid.top
        anchors.bottom: grid.bottom
    }
}
