import QtQuick

// Opens the project's video folder in the file manager, with the video in
// the player selected when it is one of the project's.
SimpleButton {
    id: showDir

    function targetPath() {
        const source = WebcamGlobal.playerSource
        if (source !== "" && MainWindow.strContains(source, MainWindow.videoDirPath))
            return source
        return MainWindow.videoDirPath
    }

    objectName: "buttonShowVideoDir"
    width: DefFontSizeNormal_x2Half
    height: DefFontSizeNormal_x2Half
    paddings: 0
    iconSize: DefFontSizeNormal_Pltr
    icon: "svgicons/show_in_file_browser.svg"
    toolTip: qsTr("Show video folder")
    active: MainWindow.projectLoaded
    onButtonClick: MainWindow.showInGraphicalShell(targetPath())
}
