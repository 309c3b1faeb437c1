import QtQuick
import QtTest
import "qrc:/"

// The file rows of the kit: the list with its size format, one row with its
// chips and its two-step delete, the path selector and the editor button.
// With ZV_SHOT_DIR set it saves fileinfo_step<N>_<locale>.png.
Item {
    id: appWindow
    width: 900
    height: 700

    readonly property var rows: [
        { "path": "/home/ann/films/take_one.avi", "name": "take_one.avi", "suffix": "avi", "size": 5767168,
          "frames": "240", "framesize": "1280x720", "lastModifiedDate": "17 Dec, Thu 2026",
          "lastModifiedTime": "10:42:07" },
        { "path": "/home/ann/films/walk cycle.ogv", "name": "walk cycle.ogv", "suffix": "ogv", "size": 734003,
          "frames": "", "framesize": wrong, "lastModifiedDate": "16 Dec, Wed 2026", "lastModifiedTime": "18:05:51" },
        { "path": "/home/ann/pictures/background.png", "name": "background.png", "suffix": "png", "size": 91234,
          "imageWidth": 1920, "imageHeight": 1080, "lastModifiedDate": "12 Dec, Sat 2026",
          "lastModifiedTime": "09:00:00" }
    ]

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    Column {
        id: shot
        x: DefFontSizeNormal
        y: DefFontSizeNormal
        spacing: DefFontSizeNormal

        FileInfoList {
            id: fileList
            width: DefFontSizeNormal * 34
            height: DefFontSizeNormal * 21
            spacing: 2
            model: appWindow.rows
            delegate: FileInfoItem {
                width: fileList.contentAreaWidth
                model: modelData
                deletable: true
                showFullPath: modelData.suffix === "png"
                title: modelData.suffix === "avi" ? "Rendered video" : ""
            }
        }

        FileInfoList {
            id: busyList
            width: DefFontSizeNormal * 34
            height: DefFontSizeNormal * 6
            loading: true
            emptyListMessage: "Reading the folder..."
        }

        PathSelector {
            id: selector
            active: true
            fieldWidth: DefFontSizeNormal * 26
            targetPath: "/home/ann/films/renders/"
            showButtonToolTip: "Show"
            selectButtonToolTip: "Choose"
        }

        OpenWithExternalEditor {
            openThis: "/home/ann/project_files/cap/frame_000001.png"
            active: true
        }
    }

    Component { id: spyComponent; SignalSpy {} }
    Component {
        id: itemComponent
        FileInfoItem {
            width: 500
        }
    }
    Component {
        id: selectorComponent
        PathSelector {}
    }
    Component {
        id: editorComponent
        OpenWithExternalEditor {}
    }

    TestCase {
        name: "FileInfo"
        when: windowShown

        function test_sizes_read_in_kilobytes_below_one_megabyte() {
            compare(fileList.fileSizeFormat(undefined), 0)
            const kilobytes = fileList.fileSizeFormat(1024)
            const megabytes = fileList.fileSizeFormat(1024 * 1024)
            compare(kilobytes.split(" ")[0], "1.00")
            compare(megabytes.split(" ")[0], "1.00")
            verify(kilobytes.split(" ")[1] !== megabytes.split(" ")[1])
            compare(fileList.fileSizeFormat(512), "0.50 " + kilobytes.split(" ")[1])
            compare(fileList.fileSizeFormat(1024 * 1024 - 1), "1024.00 " + kilobytes.split(" ")[1])
            compare(fileList.fileSizeFormat(3 * 1024 * 1024), "3.00 " + megabytes.split(" ")[1])
        }

        function test_a_row_shows_only_what_the_map_holds() {
            const row = createTemporaryObject(itemComponent, appWindow, { "model": appWindow.rows[1] })
            verify(row.visible)
            verify(row.active)
            compare(findText(row, "walk cycle.ogv") !== null, true)
            // Empty and missing values hide their chips, labels included.
            compare(visibleText(row, "Frames"), null)
            compare(visibleText(row, "Frame Size"), null)
            verify(visibleText(row, "ogv") !== null)

            const noPath = createTemporaryObject(itemComponent, appWindow, { "model": { "name": "x" } })
            verify(!noPath.visible)
            const emptyPath = createTemporaryObject(itemComponent, appWindow, { "model": { "path": "" } })
            verify(emptyPath.visible)
            verify(!emptyPath.active)
            verify(!findChild(emptyPath, "findButton").visible)
        }

        function test_delete_asks_twice_and_right_click_disarms() {
            const row = createTemporaryObject(itemComponent, appWindow,
                                              { "model": { "path": "/nonexistent/zorvane/clip.avi" }, "deletable": true })
            const removed = createTemporaryObject(spyComponent, appWindow, { target: row, signalName: "removedSourceFile" })
            const notFound = createTemporaryObject(spyComponent, appWindow, { target: row, signalName: "fileNotFound" })
            const button = findChild(row, "deleteButton")
            verify(button.visible)
            const deleteTip = button.toolTip
            mouseClick(button)
            verify(row.deleteArmed)
            verify(button.toolTip !== deleteTip)
            mouseClick(button, button.width / 2, button.height / 2, Qt.RightButton)
            verify(!row.deleteArmed)
            compare(button.toolTip, deleteTip)
            mouseClick(button)
            mouseClick(button)
            compare(notFound.count, 1)
            compare(removed.count, 0)
            verify(!row.deleteArmed)
        }

        function test_a_file_that_could_not_be_deleted_is_not_reported_removed() {
            // A folder exists but is never removed as a file.
            const folder = decodeURIComponent(Qt.resolvedUrl(".").toString().replace(/^file:\/\//, ""))
            verify(MainWindow.fileExists(folder))
            const row = createTemporaryObject(itemComponent, appWindow, { "model": { "path": folder }, "deletable": true })
            const removed = createTemporaryObject(spyComponent, appWindow, { target: row, signalName: "removedSourceFile" })
            const messages = createTemporaryObject(spyComponent, appWindow, { target: MainWindow, signalName: "appendMessage" })
            const button = findChild(row, "deleteButton")
            mouseClick(button)
            mouseClick(button)
            compare(removed.count, 0)
            compare(messages.count, 1)
            verify(MainWindow.fileExists(folder))
        }

        function test_path_selector_shows_only_a_known_path_and_leaves_choosing_to_its_owner() {
            const chooser = createTemporaryObject(selectorComponent, appWindow, { "active": true })
            const chosen = createTemporaryObject(spyComponent, appWindow, { target: chooser, signalName: "selectBtnClicked" })
            verify(!findChild(chooser, "showButton").active)
            chooser.targetPath = "/home/ann/films/"
            verify(findChild(chooser, "showButton").active)
            compare(findChild(chooser, "pathField").text, "/home/ann/films/")
            compare(findChild(chooser, "pathField").toolTip, "/home/ann/films/")
            mouseClick(findChild(chooser, "selectButton"))
            compare(chosen.count, 1)
            chooser.active = false
            verify(!findChild(chooser, "showButton").active)
            verify(!findChild(chooser, "selectButton").active)
            chooser.showBtnVisible = false
            verify(!findChild(chooser, "showButton").visible)
        }

        function test_editor_button_needs_a_project_and_names_the_editor() {
            const editorButton = createTemporaryObject(editorComponent, appWindow, { "openThis": "/tmp/frame.png" })
            verify(!MainWindow.projectLoaded)
            verify(!editorButton.active)
            verify(editorButton.toolTip.indexOf(MainWindow.externalEditorName) > 0)
        }

        function test_screenshot() {
            if (QmlTest.shotDir === "")
                skip("ZV_SHOT_DIR is not set")
            appWindow.width = shot.width + 2 * shot.x
            appWindow.height = shot.height + 2 * shot.y
            wait(300)
            waitForRendering(appWindow)
            let saved = false
            appWindow.grabToImage(function(result) {
                saved = result.saveToFile(QmlTest.shotDir + "/fileinfo_step" + QmlTest.sizeStep + "_"
                                          + QmlTest.defaultLocale() + ".png")
            })
            tryVerify(() => saved, 30000)
        }

        function findText(item, text) {
            if (item.text === text)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function visibleText(item, text) {
            if (!item.visible)
                return null
            if (item.text === text || item.label === text || item.value === text)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = visibleText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }
    }
}
