import QtQuick

// Opens the information about the current frame's files.
MenuItem {
    id: infoButton

    objectName: "frameInfoEntry"
    active: MainWindow.projectLoaded
    height: DefFontSizeNormal_x3
    icon: "svgicons/info.svg"
    text: qsTr("Current frame info")
    toolTip: qsTr("Current frame info")

    onButtonClick: appWindow.framePropertiesBox()
}
