import QtQuick
import Nl 1.0

// New, open and recent projects side by side, or stacked one button wide
// while vertical.
Flow {
    id: buttons

    property int iconImageSize: DefFontSizeNormal_x4
    property color tint: GlobalDarkestColor
    property bool showText: false
    property int prefereTooltipSide: Nl.OnRight
    readonly property bool containsMouse: newButton.containsMouse || openButton.containsMouse
                                          || recentButton.containsMouse
    property int size: DefFontSizeNormal_x4
    property int orientation: Nl.Vertical
    property bool rezin: orientation !== Nl.Vertical
    property int radius: globalCorner

    spacing: DefFontSizeMicro
    flow: orientation === Nl.Vertical ? Flow.TopToBottom : Flow.LeftToRight
    state: orientation === Nl.Vertical ? "compact" : ""

    states: State {
        name: "compact"
        PropertyChanges { target: buttons; width: buttons.size }
        PropertyChanges { target: newButton; width: buttons.size }
        PropertyChanges { target: openButton; width: buttons.size }
        PropertyChanges { target: recentButton; width: buttons.size }
    }

    SimpleButton {
        id: newButton
        objectName: "newProjectButton"
        height: buttons.size
        rezin: buttons.rezin
        radius: buttons.radius
        tint: buttons.tint
        icon: "svgicons/new_project.svg"
        iconSize: buttons.iconImageSize
        showText: buttons.showText
        text: qsTr("New Project")
        toolTip: qsTr("Create new project")
        prefereTooltipSide: buttons.prefereTooltipSide
        toolTipStartDelay: 0
        onButtonClick: appWindow.createNewProject()
    }

    SimpleButton {
        id: openButton
        objectName: "openProjectButton"
        height: buttons.size
        rezin: buttons.rezin
        radius: buttons.radius
        tint: buttons.tint
        icon: "svgicons/open_file.svg"
        iconSize: buttons.iconImageSize
        showText: buttons.showText
        text: qsTr("Open Project")
        toolTip: qsTr("Open project file")
        prefereTooltipSide: buttons.prefereTooltipSide
        toolTipStartDelay: 0
        onButtonClick: appWindow.openProject()
    }

    SimpleButton {
        id: recentButton
        objectName: "recentProjectsButton"
        height: buttons.size
        rezin: buttons.rezin
        radius: buttons.radius
        tint: buttons.tint
        icon: "svgicons/recent_projects.svg"
        iconSize: buttons.iconImageSize
        showText: buttons.showText
        text: qsTr("Recent Projects")
        toolTip: qsTr("Recent projects") + " [F3]"
        prefereTooltipSide: buttons.prefereTooltipSide
        toolTipStartDelay: 0
        onButtonClick: appWindow.lastProjects()
    }
}
