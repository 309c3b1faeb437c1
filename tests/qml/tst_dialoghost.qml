import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

Rectangle {
    id: appWindow
    color: "#393939"
    width: 1024
    height: 700

    property int progressBoxCalls: 0
    function progressBox() { ++progressBoxCalls }

    // Stands for the scene's content under the dialog: it must see nothing
    // while a dialog is open.
    MouseArea {
        id: underneath
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        property int presses: 0
        onPressed: ++presses
    }

    // The scene clears the dialog when it is asked to close.
    Connections {
        target: WebcamGlobal
        function onDialogClosing() { MainWindow.qmlDialogUrl = "" }
    }

    KeyShortcuts { id: keyHandler }

    // Offset, so that scene and local coordinates differ.
    Item {
        x: 40
        y: 30
        width: parent.width - 40
        height: parent.height - 30
        Dialog { id: host }
    }

    SignalSpy { id: closingSpy; target: WebcamGlobal; signalName: "dialogClosing" }
    SignalSpy { id: curtainSpy; target: WebcamGlobal; signalName: "dialogCurtainClick" }
    SignalSpy { id: confirmedSpy; signalName: "buttonConfirmed" }
    SignalSpy { id: canceledSpy; signalName: "buttonCanceled" }

    TestCase {
        name: "DialogHost"
        when: windowShown

        function saveShot(path) {
            let saved = false
            appWindow.grabToImage(result => saved = result.saveToFile(path))
            tryVerify(() => saved, 30000)
        }

        function openPage(url) {
            MainWindow.qmlDialogUrl = url
            tryCompare(host.loader, "status", Loader.Ready)
            return host.page
        }

        function init() {
            keyHandler.forceActiveFocus()
            WebcamGlobal.currentActiveTab = Nl.TimingTab
            WebcamGlobal.afterConfirmAction = Nl.NoAfterConfirmAction
            appWindow.progressBoxCalls = 0
            underneath.presses = 0
            closingSpy.clear()
            curtainSpy.clear()
            confirmedSpy.clear()
            canceledSpy.clear()
        }

        function cleanup() {
            MainWindow.qmlDialogUrl = ""
            MainWindow.progressTotal = 0
        }

        function test_one_page_at_a_time_over_the_curtain() {
            verify(!host.visible)
            const first = openPage("DialogDarkBox.qml")
            verify(host.visible)
            verify(host.curtain.visible)
            compare(host.box.width, first.width)
            compare(host.box.height, first.height)
            const centre = host.box.mapToItem(appWindow, host.box.width / 2, host.box.height / 2)
            compare(Math.round(centre.x), Math.round(40 + host.width / 2))
            compare(Math.round(centre.y), Math.round(30 + host.height / 2))

            let firstGone = false
            first.Component.destruction.connect(() => firstGone = true)
            const second = openPage("ConfirmDialog.qml")
            verify(second !== first)
            tryVerify(() => firstGone)
            compare(host.box.width, second.width)

            mouseClick(appWindow, 50, 40)
            mouseClick(host.box, 5, 5)
            compare(underneath.presses, 0)
            compare(curtainSpy.count, 1)

            MainWindow.qmlDialogUrl = ""
            verify(!host.visible)
            tryCompare(host.loader, "item", null)
            mouseClick(appWindow, 50, 40)
            compare(underneath.presses, 1)
        }

        function test_pages_that_must_be_finished_have_no_close_button_data() {
            return [
                { tag: "a page of the kit", url: "ConfirmDialog.qml", closable: true },
                { tag: "the waiting placeholder", url: "Empty.qml", closable: false },
            ]
        }

        function test_pages_that_must_be_finished_have_no_close_button(data) {
            openPage(data.url)
            compare(host.closeButton.visible, data.closable)
        }

        function test_close_button_rule_names_the_pages_by_file_name_data() {
            return [
                { tag: "load progress", url: "LoadDialog.qml", closable: false },
                { tag: "agreement", url: "EulaDialog.qml", closable: false },
                { tag: "placeholder by full url", url: "qrc:/Empty.qml", closable: false },
                { tag: "a page whose name only ends alike", url: "MyLoadDialog.qml", closable: true },
                { tag: "properties", url: "PropertiesDialog.qml", closable: true },
            ]
        }

        function test_close_button_rule_names_the_pages_by_file_name(data) {
            compare(host.showsCloseButton(data.url), data.closable)
        }

        function test_closing_drops_the_action_that_waited_for_the_confirmation() {
            openPage("ConfirmDialog.qml")
            WebcamGlobal.afterConfirmAction = Nl.QuitAfterConfirm
            mouseClick(host.closeButton)
            compare(WebcamGlobal.afterConfirmAction, Nl.NoAfterConfirmAction)
            verify(closingSpy.count >= 1)
            compare(MainWindow.qmlDialogUrl, "")
            verify(!host.visible)
        }

        function test_a_dialog_pauses_the_live_view_in_the_capture_tab() {
            WebcamGlobal.currentActiveTab = Nl.CaptureTab
            WebcamGlobal.paused = false
            openPage("DialogDarkBox.qml")
            verify(WebcamGlobal.paused)
            MainWindow.qmlDialogUrl = ""
            verify(!WebcamGlobal.paused)
        }

        function test_curtain_reports_left_clicks_in_scene_coordinates_and_swallows_the_others() {
            openPage("DialogDarkBox.qml")
            const clicks = curtainSpy
            mouseClick(host.curtain, 10, 20, Qt.LeftButton)
            compare(clicks.count, 1)
            compare(clicks.signalArguments[0][0], 50)
            compare(clicks.signalArguments[0][1], 50)
            mouseClick(host.curtain, 10, 20, Qt.RightButton)
            mouseClick(host.curtain, 10, 20, Qt.MiddleButton)
            compare(clicks.count, 1)
            compare(underneath.presses, 0)
            verify(host.visible)
        }

        function test_curtain_darkens_while_a_capture_runs() {
            openPage("DialogDarkBox.qml")
            compare(host.curtain.opacity, 0.3)
            WebcamGlobal.capturingInprogress = 0
            compare(host.curtain.opacity, 0.75)
            WebcamGlobal.capturingInprogress = -1
        }

        function test_enter_clicks_the_only_button_of_a_single_button_confirmation() {
            const page = openPage("ConfirmDialog.qml")
            page.singleButton = true
            const confirmed = confirmedSpy
            const canceled = canceledSpy
            confirmed.target = page
            canceled.target = page
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            compare(confirmed.count, 1)
            compare(canceled.count, 0)
            compare(MainWindow.qmlDialogUrl, "")
        }

        function test_tab_moves_the_keyboard_choice_to_cancel() {
            const page = openPage("ConfirmDialog.qml")
            const confirmed = confirmedSpy
            const canceled = canceledSpy
            confirmed.target = page
            canceled.target = page
            verify(page.okButton.isToggled)
            keyClick(Qt.Key_Tab)
            verify(page.cancelButton.isToggled)
            verify(!page.okButton.isToggled)
            keyClick(Qt.Key_Return)
            compare(canceled.count, 1)
            compare(confirmed.count, 0)
        }

        function test_cancel_brings_back_the_progress_of_a_running_job() {
            const page = openPage("ConfirmDialog.qml")
            mouseClick(page.cancelButton)
            compare(appWindow.progressBoxCalls, 0)
            MainWindow.progressTotal = 10
            mouseClick(page.cancelButton)
            compare(appWindow.progressBoxCalls, 1)
        }

        function test_confirmation_wraps_its_text_and_shows_the_comment_only_when_given() {
            const page = openPage("ConfirmDialog.qml")
            const plainHeight = page.height
            verify(plainHeight >= 100)
            page.text = "A question long enough to need several lines in the dialog box, "
                    + "so that the box grows instead of cutting the words off at its right edge. ".repeat(4)
            tryVerify(() => page.height > plainHeight)
            const withText = page.height
            page.comment = "A second paragraph."
            tryVerify(() => page.height > withText)
            compare(page.width, DefFontSizeNormal * 38)
        }

        function test_screenshot_of_a_confirmation() {
            if (QmlTest.shotDir === "")
                skip("ZV_SHOT_DIR is not set")
            const page = openPage("ConfirmDialog.qml")
            const russian = QmlTest.defaultLocale() === "ru_RU"
            page.text = russian ? "Сохранить изменения проекта перед закрытием?"
                                : "Save the changes of the project before closing it?"
            page.comment = russian ? "Несохранённые кадры и настройки будут потеряны."
                                   : "Unsaved frames and settings will be lost."
            wait(100)
            saveShot(QmlTest.shotDir + "/dialoghost_step" + QmlTest.sizeStep + "_"
                                   + QmlTest.defaultLocale() + ".png")
        }
    }
}
