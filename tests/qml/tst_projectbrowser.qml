import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The project browser over a temporary project tree. With ZV_SHOT_DIR set it
// saves projectbrowser_step<N>_<locale>.png.
Item {
    id: appWindow
    width: Math.round(1100 * DpiScale)
    height: Math.round(700 * DpiScale)

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    Loader {
        id: pageLoader
        anchors.centerIn: parent
        active: false
        sourceComponent: ProjectBrowser {}
    }

    // The root scene's answer to the clean-up request.
    Connections {
        target: WebcamGlobal
        function onSaveAndCleanup() { MainWindow.saveProjectXmlFile(Nl.SaveProjectAndCleanup) }
    }

    SignalSpy { id: cleanupSpy; target: WebcamGlobal; signalName: "saveAndCleanup" }

    TestCase {
        name: "ProjectBrowser"
        when: windowShown

        property string projectCopy: ""

        function openProject() {
            const golden = String(Qt.resolvedUrl("../data/project/golden.zvpx")).replace(/^file:\/\//, "")
            projectCopy = QmlTest.temporaryProject(golden)
            verify(projectCopy !== "")
            compare(MainWindow.projectFileOpen(projectCopy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        // Pictures no frame of the project lists, in the folders the browser
        // counts; the frames model ends with the last batch.
        function fillTree() {
            const content = MainWindow.projContntDirPath.replace(/\/$/, "")
            verify(QmlTest.generateFrames(FramesModel, content + "/ref", 2))
            verify(QmlTest.generateFrames(FramesModel, content + "/bg", 1))
            verify(QmlTest.generateFrames(FramesModel, content + "/cap", 3))
            return content
        }

        function openPage() {
            pageLoader.active = false
            pageLoader.active = true
            verify(pageLoader.item)
            return pageLoader.item
        }

        function folder(page, name) {
            const item = findChild(page.folders, name)
            verify(item, name)
            return item
        }

        function init() {
            openProject()
            cleanupSpy.clear()
        }

        function cleanup() {
            pageLoader.active = false
            tryVerify(() => MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.closeProject()
            FramesModel.clear()
        }

        function test_the_folders_show_their_picture_counts() {
            const content = fillTree()
            const page = openPage()
            const root = folder(page, "rootFolder")
            verify(root.visible)
            compare(root.text, "golden")
            compare(root.path, MainWindow.projContntDirPath)
            const shown = [["capFolder", 3, "JPG (3)"], ["refFolder", 2, "Reference Frames (2)"],
                           ["bgFolder", 1, "Backgrounds (1)"], ["vidFolder", 0, "Video (0)"]]
            for (const [name, amount, text] of shown) {
                const item = folder(page, name)
                verify(item.visible, name)
                compare(item.amount, amount, name)
                if (QmlTest.defaultLocale() === "en_US")
                    compare(item.text, text)
                verify(item.height > 0, name)
            }
            for (const name of ["tifFolder", "rawFolder"]) {
                verify(!folder(page, name).visible, name)
                compare(folder(page, name).height, 0, name)
            }
            compare(findChild(page, "framesValue").value, "3")

            if (QmlTest.shotDir !== "") {
                page.cleanupArmed = true
                wait(300)
                const file = QmlTest.shotDir + "/projectbrowser_step" + QmlTest.sizeStep + "_"
                             + QmlTest.defaultLocale() + ".png"
                let done = false
                verify(appWindow.grabToImage(result => { result.saveToFile(file); done = true }))
                tryVerify(() => done, 30000, file)
                page.cleanupArmed = false
            }
        }

        function test_one_click_on_cleanup_deletes_nothing_and_the_confirmation_deletes() {
            const content = fillTree()
            const unused = content + "/cap/frame_0001_mini_.jpg"
            verify(MainWindow.fileExists(unused))
            const page = openPage()
            const button = page.cleanupButton
            verify(button.active)

            // A clean-up would have started with the click itself.
            mouseClick(button)
            compare(cleanupSpy.count, 0)
            compare(MainWindow.currentThreadOperation, Nl.ONoOperation)
            verify(MainWindow.fileExists(unused))
            verify(button.confirmState)

            mouseClick(button, button.width / 2, button.height / 2, Qt.RightButton)
            verify(!button.confirmState)
            mouseClick(button)
            compare(cleanupSpy.count, 0)
            verify(MainWindow.fileExists(unused))

            mouseClick(button)
            compare(cleanupSpy.count, 1)
            verify(!button.confirmState)
            tryVerify(() => MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            tryVerify(() => !MainWindow.fileExists(unused), 30000)
            verify(MainWindow.fileExists(projectCopy))
        }
    }
}
