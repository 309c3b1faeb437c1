import QtQuick

// The L-shaped connector of tree lists.
Item {
    width: parent ? parent.height : 0
    height: width
    x: -width
    y: parent ? parent.height / 2 - height : 0

    Rectangle { width: 2; height: parent.height; color: "#383838" }
    Rectangle { y: parent.height - 2; width: parent.width; height: 2; color: "#383838" }
}
