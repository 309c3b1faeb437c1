import QtQuick

// A status mark of a RAW development setting: solid while it is on, faint
// while it is off or no project is open.
Image {
    id: coin

    property bool on: false

    width: DefFontSizeNormal_x2
    height: width
    sourceSize.width: 2 * width
    sourceSize.height: 2 * height
    smooth: true
    opacity: on && MainWindow.projectLoaded ? 1.0 : 0.2
}
