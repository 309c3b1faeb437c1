import QtQuick

// A box whose rounded shape reaches bord beyond the rectangle on every side.
Rectangle {
    id: box

    property int bord: DefFontSizeMicro
    property bool borderVisible: false

    color: "#121212"
    border.color: color

    Rectangle {
        anchors.fill: parent
        anchors.margins: -2 * box.bord
        radius: 2 * box.bord
        color: "#42FFFFFF"
        visible: box.borderVisible
        z: -2
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -box.bord
        radius: box.bord
        color: box.color
        z: -1
    }
}
