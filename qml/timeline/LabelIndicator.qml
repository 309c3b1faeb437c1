import QtQuick

// A small value box with a tail pointing at its target: above it ("normal"),
// right of it ("onRight") or left of it ("onLeft"). The target must be the
// box's parent or a sibling, as the box anchors to it.
Item {
    id: indicator

    property Item target: parent
    property alias text: label.text
    property color fon: "#606060"
    // Moves the box sideways while the tail keeps pointing at the target, so
    // that a label near an edge stays whole.
    property real boxShift: 0
    readonly property int tail: Math.max(3, Math.round(DefFontSizeMicro * 0.8))

    // The shift that keeps a box centred over x inside 0..limit.
    function shiftWithin(x, limit) {
        return Math.max(width / 2 - x, Math.min(0, limit - x - width / 2))
    }

    width: Math.max(label.implicitWidth + DefFontSizeMicro * 2, DefFontSizeNormal * 1.4142)
    height: label.implicitHeight + DefFontSizeMicro
    state: "normal"

    Rectangle {
        id: tailBox
        width: indicator.tail * 2
        height: width
        rotation: 45
        color: indicator.fon
    }

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: indicator.fon
    }

    Text {
        id: label
        anchors.centerIn: parent
        color: "#F9F9F9"
        font.pixelSize: DefFontSizeSmaler
    }

    states: [
        State {
            name: "normal"
            AnchorChanges {
                target: indicator
                anchors.bottom: indicator.target ? indicator.target.top : undefined
                anchors.horizontalCenter: indicator.target ? indicator.target.horizontalCenter : undefined
            }
            PropertyChanges {
                tailBox.x: Math.max(0, Math.min(indicator.width - tailBox.width,
                                                (indicator.width - tailBox.width) / 2 - indicator.boxShift))
                tailBox.y: indicator.height - tailBox.height / 2 - indicator.tail / 2
                indicator.anchors.bottomMargin: indicator.tail
                indicator.anchors.horizontalCenterOffset: indicator.boxShift
            }
        },
        State {
            name: "onRight"
            AnchorChanges {
                target: indicator
                anchors.left: indicator.target ? indicator.target.right : undefined
                anchors.verticalCenter: indicator.target ? indicator.target.verticalCenter : undefined
            }
            PropertyChanges {
                tailBox.x: indicator.tail / 2 - tailBox.width / 2
                tailBox.y: (indicator.height - tailBox.height) / 2
                indicator.anchors.leftMargin: indicator.tail
            }
        },
        State {
            name: "onLeft"
            AnchorChanges {
                target: indicator
                anchors.right: indicator.target ? indicator.target.left : undefined
                anchors.verticalCenter: indicator.target ? indicator.target.verticalCenter : undefined
            }
            PropertyChanges {
                tailBox.x: indicator.width - tailBox.width / 2 - indicator.tail / 2
                tailBox.y: (indicator.height - tailBox.height) / 2
                indicator.anchors.rightMargin: indicator.tail
            }
        }
    ]
}
