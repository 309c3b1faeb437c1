import QtQuick

// One folder of the project browser: a click shows the folder in the file
// manager. A folder the project does not have is hidden and takes no room.
SimpleButton {
    id: folder

    property int amount: 0
    property string path: ""

    x: DefFontSizeNormal_x4
    visible: active
    height: active ? DefFontSizeNormal_x4 : 0
    text: qsTr("Folder")
    toolTip: qsTr("Browse for files")
    icon: "image://systemicons/diricon"
    iconSize: DefFontSizeNormal_x2Half
    alignLeft: true
    paddings: DefFontSizeNormal
    tint: "transparent"
    textColor: isHover ? LinkColor : fontColor
    hoverCoeff: 1.0
    onButtonClick: {
        if (path !== "")
            MainWindow.showInGraphicalShell(path)
    }
}
