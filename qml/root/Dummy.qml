import QtQuick

// Replaces the root scene while the main window is torn down.
Rectangle {
    color: "black"
    anchors.fill: parent
}
