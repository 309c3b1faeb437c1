import QtQuick

// A slanted tab button hanging from its parent's bottom edge.
Item {
    id: thinTab

    default property alias kids: kidsRow.data
    property string text: ""
    property color textColor: active ? "#cdcdcd" : controlsTextColor
    property color tint: "#000000"
    property alias color: body.color
    property bool active: true
    property bool hover: false
    property int cursorShape: Qt.PointingHandCursor

    signal buttonClick()

    height: DefFontSizeNormal_x3
    width: body.width + tail.width / 2
    anchors.top: parent ? parent.bottom : undefined

    Rectangle {
        id: body
        width: row.width + DefFontSizeNormal_x2
        height: parent.height
        radius: DefFontSizeNano
        color: !thinTab.active ? GlobalDarkColor : thinTab.hover ? Qt.darker(thinTab.tint, 1.3) : thinTab.tint
        Behavior on color { ColorAnimation { duration: 200 } }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: DefFontSizeNano
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: thinTab.text
                font.pixelSize: DefFontSizeNormal
                font.bold: true
                color: thinTab.textColor
            }
            Row {
                id: kidsRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: DefFontSizeNano
            }
        }
    }

    Item {
        id: tail
        clip: true
        x: body.width - radiusCut
        readonly property int radiusCut: DefFontSizeNano
        width: thinTab.height
        height: thinTab.height
        Rectangle {
            width: thinTab.height * Math.SQRT2
            height: width
            rotation: 45
            x: -width / 2
            y: -height / 2 + thinTab.height / 2 - thinTab.height / 2
            color: body.color
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: thinTab.active
        hoverEnabled: true
        cursorShape: thinTab.cursorShape
        onEntered: thinTab.hover = true
        onExited: thinTab.hover = false
        onClicked: thinTab.buttonClick()
    }
}
