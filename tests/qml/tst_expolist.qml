import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The exposure sheet list and its PDF controls over an open project.
Rectangle {
    id: host
    width: Math.round(360 * DpiScale)
    height: Math.round(420 * DpiScale)
    color: GlobalDarkestColor

    PrintPDF {
        id: controls
        x: DefFontSizeNormal
        y: DefFontSizeNormal
    }

    ListView {
        id: sheet
        x: DefFontSizeNormal
        y: controls.y + controls.height + DefFontSizeNormal
        width: Math.round(200 * DpiScale)
        height: host.height - y - DefFontSizeNormal
        clip: true
        model: FramesModel
        delegate: ExpoListItem {}
    }

    TestCase {
        id: testCase
        name: "ExposureSheetList"
        when: windowShown

        function row(index) {
            sheet.positionViewAtIndex(index, ListView.Contain)
            const item = sheet.itemAtIndex(index)
            verify(item !== null, "row " + index)
            return item
        }

        function shoot(name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/expolist_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(host.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const project = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            compare(MainWindow.projectFileOpen(project), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded, 30000)
            tryCompare(MainWindow, "currentThreadOperation", Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        function cleanupTestCase() {
            FramesModel.clear()
            MainWindow.closeProject()
        }

        function init() {
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 9))
            // The static marks are searched in the background.
            tryVerify(() => FramesModel.currentAction === Nl.ActNoAction && !FramesModel.threading, 30000)
            FramesModel.currentIndex = 8
            FramesModel.startIndex = 0
        }

        function test_rows_number_frames_from_the_start_index_and_bar_the_held_ones() {
            FramesModel.startIndex = 10
            for (let i = 0; i < 9; ++i) {
                const item = row(i)
                compare(findChild(item, "expoFrameNumber").text, String(10 + i))
                const held = i === 4 || i === 5
                compare(findChild(item, "expoHoldBar").visible, held, "bar of row " + i)
                compare(findChild(item, "expoPhaseField").visible, i === 8, "phase field of row " + i)
            }
            compare(String(row(0).color), "#383838")
            compare(String(row(1).color), "#3a3a3a")
            compare(String(row(8).color), "#303030")
        }

        function test_a_click_makes_the_frame_current_and_its_drawing_number_editable() {
            const item = row(2)
            const chosen = []
            item.frameChosen.connect(index => chosen.push(index))
            mouseClick(item, item.width / 4, item.height / 2)
            compare(FramesModel.currentIndex, 2)
            compare(chosen, [2])
            verify(item.editmode)
            const field = findChild(item, "expoPhaseField")
            verify(field.visible && field.editable)
            field.input.forceActiveFocus()
            field.input.selectAll()
            keyClick(Qt.Key_7)
            keyClick(Qt.Key_Return)
            compare(FramesModel.get(2, false).phase, 7)
            // Another frame becomes current: the number stays shown, no longer editable.
            mouseClick(row(6), row(6).width / 4, row(6).height / 2)
            verify(!field.editable)
            verify(field.visible)
            shoot("edited")
        }

        function test_controls_are_active_with_a_project() {
            const toggle = findChild(controls, "previewPdfToggle")
            const before = controls.previewPdf
            mouseClick(toggle)
            compare(controls.previewPdf, !before)
            compare(MainWindow.getSetting("previewpdf", before), !before)
            mouseClick(toggle)
            const paper = findChild(controls, "paperRow")
            mouseClick(paper, paper.width * 3 / 4, paper.height / 2)
            compare(controls.paperIndex, 1)
            compare(MainWindow.getSetting("pdfpageformat", 0), 1)
            mouseClick(paper, paper.width / 4, paper.height / 2)
            compare(MainWindow.getSetting("pdfpageformat", 1), 0)
        }
    }
}
