import QtQuick

// The strip behind the layer tabs; a line continues the tabs' top edge to
// the right of them.
Rectangle {
    id: displayTabRow

    // Where the tabs end.
    property real tabsRight: 0

    color: GlobalDarkestColor

    Rectangle {
        x: displayTabRow.tabsRight
        anchors.top: parent.top
        anchors.right: parent.right
        height: 2
        color: "#313131"
    }
}
