import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

Rectangle {
    id: appWindow
    color: "#393939"
    width: 1024
    height: 700

    property var calls: []
    readonly property bool russian: QmlTest.defaultLocale() === "ru_RU"

    ListModel { id: messagesModel }
    ListModel { id: robotModel }

    Rectangle {
        id: topBar
        width: parent.width
        height: DefFontSizeNormal_x3
        color: GlobalDarkerColor

        MessagesBox {
            id: messagesBox
            x: 300
            anchors.verticalCenter: parent.verticalCenter
            contentModel: messagesModel
        }
    }

    Item {
        id: menuHolder
        y: topBar.height
        width: parent.width
        height: parent.height - topBar.height

        MenuList {
            id: menu
            contents: [
                { "icon": "svgicons/right.svg", "text": appWindow.russian ? "Открыть" : "Open", "onlyWhenLoaded": false, "enabled": true,
                  "code": function() { appWindow.calls.push("open") } },
                { "icon": "svgicons/quit.svg", "text": appWindow.russian ? "Закрыть проект" : "Close project", "onlyWhenLoaded": true, "enabled": true,
                  "tooltip": "Needs a project", "code": function() { appWindow.calls.push("close") } },
                { "icon": "", "text": appWindow.russian ? "Выключено" : "Switched off", "onlyWhenLoaded": false, "enabled": false,
                  "code": function() { appWindow.calls.push("off") } },
                { "icon": "", "text": appWindow.russian ? "Сломано" : "Broken", "onlyWhenLoaded": false, "enabled": true,
                  "code": function() { throw new Error("entry failed") } },
                { "icon": "", "text": appWindow.russian ? "Текст сценария" : "Script text", "onlyWhenLoaded": false, "enabled": true,
                  "code": "appWindow.calls.push('evaluated')" }
            ]
        }
    }

    ErrorMessagesList {
        id: errorsList
        y: 400
        contentModel: robotModel
    }

    PopupMessage {
        id: note
        anchors.centerIn: parent
        text: "Return to normal state [F6]"
        delay: false
    }

    TestCase {
        name: "MessagesAndMenus"
        when: windowShown

        function saveShot(path) {
            let saved = false
            appWindow.grabToImage(result => saved = result.saveToFile(path))
            tryVerify(() => saved, 30000)
        }

        function init() {
            appWindow.calls = []
            messagesModel.clear()
            robotModel.clear()
        }

        function cleanup() {
            menu.close()
            messagesBox.closeList()
            tryVerify(() => !menu.isOpen, 30000)
        }

        function sendMessages(count) {
            for (let i = 1; i <= count; ++i)
                messagesBox.addMessage(i % 2 ? Nl.Info : Nl.Error, "message " + i)
        }

        function menuEntry(index) {
            const items = menu.view.contentItem.children
            for (let i = 0; i < items.length; ++i) {
                if (items[i].position === index)
                    return items[i]
            }
            return null
        }

        // The list grows to its rows (at most 600 pixels) plus the close bar.
        function waitForOpenList() {
            const rows = Math.min(messagesModel.count * messagesBox.itemHeight, messagesBox.maxListHeight)
            tryVerify(() => messagesBox.box.height === rows + messagesBox.closeBar.height, 30000)
        }

        function openMenu() {
            mouseClick(menu)
            tryVerify(() => menu.isOpen)
            waitForRendering(menu.view)
        }

        function test_message_list_keeps_the_newest_23_newest_first() {
            sendMessages(30)
            compare(messagesModel.count, 23)
            compare(messagesModel.get(0).comment, "message 30")
            compare(messagesModel.get(22).comment, "message 8")
            verify(messagesBox.visible)
            mouseClick(messagesBox)
            verify(messagesBox.open)
            compare(messagesBox.list.count, 23)
            compare(messagesBox.box.parent, appWindow)
            waitForOpenList()
        }

        function test_message_box_hides_without_messages() {
            verify(!messagesBox.visible)
            sendMessages(1)
            verify(messagesBox.visible)
        }

        function test_clean_messages_empties_the_list_and_hides_the_box() {
            sendMessages(5)
            mouseClick(messagesBox)
            verify(messagesBox.open)
            tryCompare(messagesBox.box, "width", messagesBox.box.openWidth)
            // The button sits on the close bar, which moves while the list opens.
            waitForOpenList()
            mouseClick(messagesBox.cleanButton)
            compare(messagesModel.count, 0)
            verify(!messagesBox.open)
            verify(!messagesBox.visible)
            compare(messagesBox.box.parent, messagesBox)
        }

        function test_message_list_closes_on_its_bar_and_on_global_dismiss() {
            sendMessages(3)
            mouseClick(messagesBox)
            verify(messagesBox.open)
            waitForOpenList()
            mouseClick(messagesBox.closeBar)
            verify(!messagesBox.open)
            compare(messagesModel.count, 3)
            mouseClick(messagesBox)
            verify(messagesBox.open)
            WebcamGlobal.globalDismiss()
            verify(!messagesBox.open)
        }

        function test_job_error_list_shows_only_with_messages() {
            verify(!errorsList.visible)
            robotModel.insert(0, { "type": Nl.Error, "comment": "Robot: failed" })
            verify(errorsList.visible)
            compare(errorsList.height, DefFontSizeNormal_x14)
        }

        function test_note_fades_in_and_out_each_time_it_becomes_active() {
            verify(!note.visible)
            note.active = true
            tryVerify(() => note.opacity === 1, 30000)
            note.active = false
            verify(note.visible)
            tryVerify(() => !note.visible, 30000)
            note.active = true
            tryVerify(() => note.visible, 30000)
            tryVerify(() => !note.visible, 30000)
            note.active = false
        }

        function test_menu_entries_run_their_functions_and_close_the_menu() {
            openMenu()
            compare(menu.view.height, 5 * DefFontSizeNormal_x3)
            mouseClick(menuEntry(0))
            compare(appWindow.calls, ["open"])
            tryVerify(() => !menu.isOpen, 30000)
        }

        function test_menu_entries_that_need_a_project_are_off_without_one() {
            verify(!MainWindow.projectLoaded)
            openMenu()
            const entry = menuEntry(1)
            verify(!entry.active)
            mouseClick(entry)
            verify(!menuEntry(2).active)
            mouseClick(menuEntry(2))
            menu.run(1)
            menu.run(2)
            compare(appWindow.calls, [])
        }

        function test_menu_entries_that_need_a_project_run_once_one_is_loaded() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const project = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            compare(MainWindow.projectFileOpen(project), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded, 30000)
            try {
                openMenu()
                verify(menuEntry(1).active)
                mouseClick(menuEntry(1))
                compare(appWindow.calls, ["close"])
            } finally {
                tryCompare(MainWindow, "currentThreadOperation", Nl.ONoOperation, 30000)
                MainWindow.closeProject()
            }
            verify(!MainWindow.projectLoaded)
            verify(!menuEntry(1).active)
        }

        function test_a_failing_entry_still_closes_the_menu_and_a_script_text_is_not_run() {
            openMenu()
            ignoreWarning(new RegExp("entry failed"))
            mouseClick(menuEntry(3))
            tryVerify(() => !menu.isOpen, 30000)
            openMenu()
            ignoreWarning(new RegExp("has no function to run"))
            mouseClick(menuEntry(4))
            compare(appWindow.calls, [])
        }

        function test_menu_arrow_turns_while_open() {
            compare(menu.iconImage.rotation, 0)
            openMenu()
            tryCompare(menu.iconImage, "rotation", 90)
            WebcamGlobal.globalDismiss()
            tryCompare(menu.iconImage, "rotation", 0)
        }

        function test_screenshots_of_the_open_message_list_and_menu() {
            if (QmlTest.shotDir === "")
                skip("ZV_SHOT_DIR is not set")
            const russian = QmlTest.defaultLocale() === "ru_RU"
            const texts = russian
                    ? ["Файл: Проект загружен", "Камера: Камера отключена", "Робот: Не удалось записать видео в папку проекта",
                       "Файл: Проект сохранён"]
                    : ["File: Project loaded", "Camera: The camera was disconnected",
                       "Robot: The video could not be written to the project folder", "File: Project saved"]
            messagesBox.addMessage(Nl.Info, texts[0])
            messagesBox.addMessage(Nl.Warning, texts[1])
            messagesBox.addMessage(Nl.Error, texts[2])
            messagesBox.addMessage(Nl.Info, texts[3])
            mouseClick(messagesBox)
            waitForOpenList()
            wait(100)
            saveShot(QmlTest.shotDir + "/messages_step" + QmlTest.sizeStep + "_"
                                   + QmlTest.defaultLocale() + ".png")
            messagesBox.closeList()
            openMenu()
            tryCompare(menu.iconImage, "rotation", 90)
            saveShot(QmlTest.shotDir + "/menu_step" + QmlTest.sizeStep + "_"
                                   + QmlTest.defaultLocale() + ".png")
        }
    }
}
