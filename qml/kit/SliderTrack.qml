import QtQuick

// The track of sliders and progress bars.
Rectangle {
    color: "#383838"
}
