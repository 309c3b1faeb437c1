import QtQuick
import Nl 1.0

// Saves the exposure sheet as a PDF file: the button writes it on the chosen
// paper, the toggle opens each written file in the default viewer.
Row {
    id: printPdf

    property string caption: qsTr("PDF")
    property string captionToolTip: qsTr("Save as PDF")
    property color tint: GlobalDarkerColor
    property bool previewPdf: MainWindow.getSetting("previewpdf", false)
    readonly property int paperIndex: paperRow.selectedIndex

    spacing: DefFontSizeMicro
    height: DefFontSizeNormal_x3

    function printSheet() {
        if (!MainWindow.printPDF(paperIndex))
            return
        if (WebcamGlobal.lastCreatedPDF !== "" && previewPdf)
            MainWindow.openUrlExternally(WebcamGlobal.lastCreatedPDF)
    }

    SimpleButton {
        id: printButton
        objectName: "printPdfButton"
        height: printPdf.height
        rezin: true
        active: MainWindow.projectLoaded
        text: printPdf.caption
        toolTip: printPdf.captionToolTip
        icon: "svgicons/printer.svg"
        tint: printPdf.tint
        onButtonClick: printPdf.printSheet()
    }

    SimpleButton {
        id: previewToggle
        objectName: "previewPdfToggle"
        height: printPdf.height
        width: printPdf.height
        active: MainWindow.projectLoaded
        icon: "svgicons/zoom.svg"
        toolTip: qsTr("Open generated PDF file in default viewer")
        isToggled: printPdf.previewPdf
        tint: printPdf.previewPdf ? Qt.darker(GlobalDarkerColor, 1.15) : printPdf.tint
        onButtonClick: {
            printPdf.previewPdf = !printPdf.previewPdf
            MainWindow.addSetting("previewpdf", printPdf.previewPdf)
        }
    }

    ButtonRow {
        id: paperRow
        objectName: "paperRow"
        height: printPdf.height
        active: MainWindow.projectLoaded
        prefereTooltipSide: Nl.OnTop
        model: VeltoListModel {
            Component.onCompleted: {
                append({ "name": qsTr("A4"), "tooltip": qsTr("Paper size") })
                append({ "name": qsTr("Letter"), "tooltip": qsTr("Paper size") })
            }
        }
        Component.onCompleted: selectedIndex = MainWindow.getSetting("pdfpageformat", 0)
        onManually: index => MainWindow.addSetting("pdfpageformat", index)
    }
}
