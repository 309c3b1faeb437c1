import QtQuick
import Nl 1.0

// The render format: one button per container the render job writes. The
// encoder's own formats without a button ("mjpg", "apng") stay chosen when
// stored; the first button then shows as selected.
ButtonRow {
    id: formatsRow

    readonly property var formats: [
        [],
        [
            { "name": "AVI", "icon": "", "tooltip": "", "prefereTooltipSide": Nl.OnTop, "format": VideoFormatMPEG4 },
            { "name": "OGV", "icon": "", "tooltip": qsTr("HTML5 Video - OGG/OGV video format"),
              "prefereTooltipSide": Nl.OnTop, "format": VideoFormatOGV },
            { "name": "WebM", "icon": "", "tooltip": qsTr("HTML5 Video - WebM video format"),
              "prefereTooltipSide": Nl.OnTop, "format": VideoFormatWEBM },
            { "name": "WebP", "icon": "", "tooltip": qsTr("HTML5 Animation - WebP image format"),
              "prefereTooltipSide": Nl.OnTop, "format": VideoFormatWEBP },
            { "name": "MKV", "icon": "", "tooltip": qsTr("Matroska Multimedia Container"),
              "prefereTooltipSide": Nl.OnTop, "format": VideoFormatMKV },
            { "name": "", "icon": "svgicons/cinema.svg", "tooltip": qsTr("No compression, large file"),
              "prefereTooltipSide": Nl.OnLeft, "format": VideoFormatRAW }
        ]
    ]

    function applyFormats(indx) {
        const list = formats[indx]
        for (let i = 0; i < list.length; ++i)
            model.append(list[i])
        model.changesDone()
    }

    function syncFormatNameAndIndex() {
        for (let i = 0; i < model.count; ++i) {
            if (model.get(i).format === WebcamGlobal.renderFormatNameStr) {
                selectedIndex = i
                return
            }
        }
        selectedIndex = 0
    }

    objectName: "videoFormatsButtonsRow"
    prefereTooltipSide: Nl.OnTop

    Component.onCompleted: {
        model.aboutToChange()
        applyFormats(1)
        WebcamGlobal.renderFormatNameStr = MainWindow.getSetting("renderVideoFormat", VideoFormatMPEG4)
        syncFormatNameAndIndex()
    }

    onManually: index => {
        WebcamGlobal.renderFormatNameStr = model.get(index).format
        MainWindow.addSetting("renderVideoFormat", WebcamGlobal.renderFormatNameStr)
    }
}
