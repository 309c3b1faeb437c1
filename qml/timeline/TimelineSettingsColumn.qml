import QtQuick

// The narrow column of view settings at the left of the timeline's strip:
// one or two rows of thumbnails, the zoom, and a fresh search for runs of
// identical frames.
Column {
    id: column
    objectName: "timelineSettingsColumn"

    // The timeline whose view the column sets.
    property var timeline: null
    // The height the strip leaves; the buttons shrink to fit a low strip.
    property real availableHeight: 3 * DefFontSizeNormal_x2 + 2 * spacing
    readonly property int buttonSize: Math.max(DefFontSizeNormal,
                                               Math.min(DefFontSizeNormal_x2, Math.floor((availableHeight - 2 * spacing) / 3)))
    readonly property int buttonWidth: DefFontSizeNormal_x3

    function switchDoubleDecker() {
        FramesModel.doubleDecker = !FramesModel.doubleDecker
        MainWindow.addSetting("doubleDecker", FramesModel.doubleDecker)
        if (timeline)
            timeline.updateDoubledecker()
        MainWindow.addSetting("timelineCompact", WebcamGlobal.timelineCompact)
    }

    spacing: DefFontSizeNano

    SimpleButton {
        objectName: "doubleDeckerButton"
        width: column.buttonWidth
        height: column.buttonSize
        paddings: 0
        icon: "svgicons/double_row.svg"
        iconSize: Math.min(DefFontSizeNormal_Pltr, height - 2)
        isToggled: !FramesModel.doubleDecker
        toolTip: FramesModel.doubleDecker ? qsTr("Show both Captured and Reference frames")
                                          : qsTr("Show Captured fames only")
        onButtonClick: column.switchDoubleDecker()
    }

    // Its panel opens over the button below.
    TimelineScale {
        z: 1
        width: column.buttonWidth
        height: column.buttonSize
        paddings: 0
        textWidth: width
        fontSize: DefFontSizeEvenSmaler
    }

    SimpleButton {
        objectName: "staticRefreshButton"
        width: column.buttonWidth
        height: column.buttonSize
        paddings: 0
        icon: "svgicons/refresh.svg"
        iconSize: Math.min(DefFontSizeNormal_Pltr, height - 2)
        toolTip: qsTr("Update static frames indication")
        active: MainWindow.projectLoaded
        onButtonClick: {
            if (column.timeline)
                column.timeline.searchStaticness()
        }
    }
}
