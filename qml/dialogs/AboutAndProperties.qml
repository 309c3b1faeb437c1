import QtQuick
import Nl 1.0

// The foot of the side bar: the project browser and the preferences.
Column {
    id: aboutAndProperties

    spacing: DefFontSizeNano

    SimpleButton {
        objectName: "projectBrowserButton"
        width: DefFontSizeNormal_x4
        height: width
        paddings: 0
        iconSize: DefFontSizeNormal_x2
        icon: "svgicons/show_in_file_browser.svg"
        tint: MainWindow.globalFonColor
        active: MainWindow.projectLoaded && MainWindow.fileExists(":/ProjectBrowser.qml")
        toolTip: qsTr("Project Browser")
        prefereTooltipSide: Nl.OnRight
        onButtonClick: appWindow.projectBrowser()
    }

    SimpleButton {
        objectName: "propertiesButton"
        width: DefFontSizeNormal_x4
        height: width
        paddings: 0
        iconSize: DefFontSizeNormal_x2
        icon: "svgicons/settings.svg"
        tint: MainWindow.globalFonColor
        active: MainWindow.fileExists(":/PropertiesDialog.qml")
        toolTip: qsTr("Properties and settings")
        toolTipStartDelay: 0
        prefereTooltipSide: Nl.OnRight
        onButtonClick: appWindow.propertiesBox()
    }
}
