import QtQuick
import BufferPlayer 1.0
import Nl 1.0

// The live vectorscope with its hue ring and the six colour targets.
BufferPlayer {
    id: scope
    objectName: "vectorScopeBox"

    property color lineColor: "#AAFFFFFF"
    property int markSize: DefFontSizeNormal
    readonly property alias targets: targetModel

    function targetColor(key) {
        switch (key) {
        case "Yl": return "#fff600"
        case "R": return "#f00000"
        case "Mg": return "#f012fe"
        case "B": return "#0000FF"
        case "G": return "#00FF00"
        case "Cy": return "#12fefb"
        default: return "#FFFFFF"
        }
    }

    function rebuildTargets() {
        targetModel.clear()
        const map = scope.literas
        for (const key in map) {
            const point = map[key]
            targetModel.append({ "key": key, "colour": String(targetColor(key)), "angle": point.x, "length": point.y })
        }
    }

    mode: Nl.VectorscopeImage
    smooth: true
    clip: true
    fillColor: "black"

    onLiterasChanged: rebuildTargets()

    ListModel { id: targetModel }

    VectorscopeCross {
        rotation: -31.5
        axisColor: scope.lineColor
    }

    VectorscopeCross {
        id: ring
        axisColor: scope.lineColor

        Repeater {
            model: 360
            Item {
                required property int index
                readonly property bool tenth: index % 10 === 0
                anchors.fill: parent
                rotation: -110 + index
                Rectangle {
                    x: Math.floor(parent.width / 2)
                    width: 1
                    height: parent.tenth ? 2 * DefFontSizeNormal : DefFontSizeNormal
                    color: "white"
                }
                Rectangle {
                    x: Math.floor(parent.width / 2) - 1
                    width: 3
                    height: 3
                    color: Qt.hsla(1 - parent.index / 360, 0.9, 0.4, 1)
                }
            }
        }
    }

    Repeater {
        objectName: "vectorscopeTargets"
        model: targetModel
        Item {
            id: target
            required property string key
            required property string colour
            required property real angle
            required property real length
            x: scope.width / 2
            y: scope.height / 2
            rotation: -angle - 90

            Item {
                y: target.length
                rotation: target.angle + 90

                Rectangle {
                    x: -width / 2
                    y: -height / 2
                    width: scope.markSize
                    height: 1
                    color: globalFonColor
                }
                Rectangle {
                    x: -width / 2
                    y: -height / 2
                    width: 1
                    height: scope.markSize
                    color: globalFonColor
                }
                Rectangle {
                    objectName: "targetLabel"
                    x: -width / 2
                    y: -height / 2
                    width: 2 * DefFontSizeNormal
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 1
                    border.color: target.colour
                    opacity: 0.4
                }
                Text {
                    anchors.centerIn: parent
                    text: target.key
                    color: target.colour
                    font.pixelSize: DefFontSizeSmaler
                }
            }
        }
    }
}
