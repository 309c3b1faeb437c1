import QtQuick
import Nl 1.0

// The foot of the side bar: the project browser and the preferences.
Column {
    id: aboutAndProperties

    // The side bar sets it smaller in a short window.
    property int buttonSize: DefFontSizeNormal_x4

    spacing: DefFontSizeNano

    SimpleButton {
        objectName: "projectBrowserButton"
        width: aboutAndProperties.buttonSize
        height: width
        paddings: 0
        iconSize: Math.min(DefFontSizeNormal_x2, Math.round(width / 2))
        icon: "svgicons/show_in_file_browser.svg"
        tint: MainWindow.globalFonColor
        active: MainWindow.projectLoaded && MainWindow.fileExists(":/ProjectBrowser.qml")
        toolTip: qsTr("Project Browser")
        prefereTooltipSide: Nl.OnRight
        onButtonClick: appWindow.projectBrowser()
    }

    SimpleButton {
        objectName: "propertiesButton"
        width: aboutAndProperties.buttonSize
        height: width
        paddings: 0
        iconSize: Math.min(DefFontSizeNormal_x2, Math.round(width / 2))
        icon: "svgicons/settings.svg"
        tint: MainWindow.globalFonColor
        active: MainWindow.fileExists(":/PropertiesDialog.qml")
        toolTip: qsTr("Properties and settings")
        toolTipStartDelay: 0
        prefereTooltipSide: Nl.OnRight
        onButtonClick: appWindow.propertiesBox()
    }
}
