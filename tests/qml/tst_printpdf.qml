import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The exposure sheet's PDF controls without an open project.
Rectangle {
    id: host
    width: Math.round(360 * DpiScale)
    height: Math.round(80 * DpiScale)
    color: GlobalDarkestColor

    Component {
        id: controlsComponent
        PrintPDF { x: DefFontSizeNormal; y: DefFontSizeNormal }
    }

    TestCase {
        name: "PrintPDF"
        when: windowShown

        function init() {
            MainWindow.clearSetting("previewpdf")
            MainWindow.clearSetting("pdfpageformat")
        }

        function test_stored_choices_are_read_when_created_and_clicks_wait_for_a_project() {
            MainWindow.addSetting("pdfpageformat", 1)
            MainWindow.addSetting("previewpdf", true)
            const controls = createTemporaryObject(controlsComponent, host)
            compare(controls.paperIndex, 1)
            compare(controls.previewPdf, true)
            verify(!MainWindow.projectLoaded)
            const toggle = findChild(controls, "previewPdfToggle")
            mouseClick(toggle)
            compare(controls.previewPdf, true)
            compare(MainWindow.getSetting("previewpdf", false), true)
            const paper = findChild(controls, "paperRow")
            mouseClick(paper, paper.width / 4, paper.height / 2)
            compare(controls.paperIndex, 1)
        }

        function test_shot() {
            const controls = createTemporaryObject(controlsComponent, host)
            if (QmlTest.shotDir === "")
                return
            wait(200)
            const file = QmlTest.shotDir + "/printpdf_step" + QmlTest.sizeStep + "_" + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(host.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }
    }
}
