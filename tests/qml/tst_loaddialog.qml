import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The autosave timer, the save question with its three answers, the progress
// dialog's estimate and buttons, and the gate that opens the progress dialog
// only where no other dialog is shown. With ZV_SHOT_DIR set it saves
// pictures of the progress dialog and the save question.
Item {
    id: appWindow
    width: 900
    height: 640

    property string openedPath: "none"
    property int newProjects: 0
    property int renderedShown: 0
    readonly property int lastRobotJob: gate.lastJob

    function openProject(path) {
        openedPath = path
    }
    function createNewProject() {
        ++newProjects
    }
    function showRenderedVideo() {
        ++renderedShown
    }
    function progressBox() {
        gate.progressBox()
    }

    ListModel {
        id: robotMessgModel
    }

    Rectangle {
        id: stage
        anchors.fill: parent
        color: GlobalDarkerColor
    }

    Autosave {
        id: autosave
        projectLoaded: true
    }

    LoadDialogGate {
        id: gate
    }

    Loader {
        id: page
        anchors.centerIn: parent
    }

    SignalSpy { id: autosaveSpy; target: WebcamGlobal; signalName: "autosave" }
    SignalSpy { id: saveSpy; target: WebcamGlobal; signalName: "saveProject" }
    SignalSpy { id: closingSpy; target: WebcamGlobal; signalName: "dialogClosing" }
    SignalSpy { id: confirmCloseSpy; target: MainWindow; signalName: "confirmClose" }

    TestCase {
        name: "LoadDialog"
        when: windowShown

        function init() {
            MainWindow.progressTotal = 0
            MainWindow.qmlDialogUrl = ""
            MainWindow.progressCurrent = 0
            MainWindow.progressAction = ""
            MainWindow.robotErrorCount = 0
            MainWindow.performAutosave = true
            MainWindow.pauseAutosave = true
            WebcamGlobal.projectChanged = false
            WebcamGlobal.afterConfirmAction = Nl.NoAfterConfirmAction
            WebcamGlobal.dialogRemainsVisible = false
            WebcamGlobal.capturingInprogress = -1
            robotMessgModel.clear()
            page.source = ""
            autosave.projectLoaded = true
            appWindow.openedPath = "none"
            appWindow.newProjects = 0
            for (const spy of [autosaveSpy, saveSpy, closingSpy, confirmCloseSpy])
                spy.clear()
        }

        function cleanupTestCase() {
            MainWindow.progressTotal = 0
            MainWindow.pauseAutosave = true
        }

        function showPage(file) {
            page.source = "qrc:/" + file
            verify(page.item !== null, file)
            return page.item
        }

        // ---- autosave ----

        // The timer's intervals are the test's to give: the delay is an hour,
        // and each elapse() stands for one interval passing.
        function elapse() {
            verify(autosave.running, "only a running timer ticks")
            autosave.triggered()
        }

        function test_autosave_saves_one_full_interval_after_a_change_then_pauses_when_quiet() {
            MainWindow.autosaveDelay = MainWindow.autosaveDelayMax
            compare(autosave.interval, MainWindow.autosaveDelay * 60000)
            verify(autosave.repeat)
            verify(!autosave.triggeredOnStart)
            WebcamGlobal.projectChanged = true
            MainWindow.pauseAutosave = false
            verify(autosave.running)
            compare(autosaveSpy.count, 0, "no save when the timer starts")
            elapse()
            compare(autosaveSpy.count, 1)

            // The save went through: the next quiet tick pauses the timer.
            WebcamGlobal.projectChanged = false
            elapse()
            verify(MainWindow.pauseAutosave)
            verify(!autosave.running)
            compare(autosaveSpy.count, 1)

            // The next change wakes it; a stopped timer that starts again
            // counts a full interval from then, and only then saves.
            WebcamGlobal.projectChanged = true
            MainWindow.pauseAutosave = false
            verify(autosave.running)
            compare(autosaveSpy.count, 1)
            elapse()
            compare(autosaveSpy.count, 2)
        }

        function test_autosave_switched_off_or_without_a_project_does_nothing() {
            MainWindow.autosaveDelay = MainWindow.autosaveDelayMax
            WebcamGlobal.projectChanged = true
            MainWindow.pauseAutosave = false
            MainWindow.performAutosave = false
            verify(!autosave.running)

            MainWindow.performAutosave = true
            autosave.projectLoaded = false
            elapse()
            elapse()
            compare(autosaveSpy.count, 0)
            verify(!MainWindow.pauseAutosave, "no project: the timer is not paused either")
        }

        // ---- the save question ----

        function test_save_question_answers_data() {
            return [
                { tag: "quit, save", action: Nl.QuitAfterConfirm, choice: "save" },
                { tag: "quit, don't save", action: Nl.QuitAfterConfirm, choice: "discard" },
                { tag: "quit, cancel", action: Nl.QuitAfterConfirm, choice: "cancel" },
                { tag: "open, save", action: Nl.OpenProjectAfterConfirm, choice: "save" },
                { tag: "open, don't save", action: Nl.OpenProjectAfterConfirm, choice: "discard" },
                { tag: "open, cancel", action: Nl.OpenProjectAfterConfirm, choice: "cancel" },
                { tag: "new, save", action: Nl.CreateProjectAfterConfirm, choice: "save" },
                { tag: "new, don't save", action: Nl.CreateProjectAfterConfirm, choice: "discard" },
                { tag: "new, cancel", action: Nl.CreateProjectAfterConfirm, choice: "cancel" },
            ]
        }

        function test_save_question_answers(data) {
            // A progress shown makes the close procedure refuse, so a quit
            // without saving is seen as its question instead of ending the test.
            MainWindow.progressTotal = 5
            MainWindow.allowQuietExit = false
            WebcamGlobal.openProjectAfterConfirmPath = "/tmp/other.zvpx"
            WebcamGlobal.afterConfirmAction = data.action
            const dialog = showPage("SaveConfirmDialog.qml")
            const button = { save: dialog.saveButton, discard: dialog.discardButton, cancel: dialog.cancelButton }[data.choice]
            verify(button.visible)
            waitForRendering(dialog)
            mouseClick(button)
            compare(closingSpy.count, 1)

            const quit = confirmCloseSpy.count > 0 && MainWindow.allowQuietExit
            if (data.choice === "save") {
                compare(saveSpy.count, 1)
                // The saved handler runs the step once the save has gone through.
                compare(WebcamGlobal.afterConfirmAction, data.action)
                verify(!quit)
            } else {
                compare(saveSpy.count, 0)
                compare(WebcamGlobal.afterConfirmAction, Nl.NoAfterConfirmAction)
            }
            const discard = data.choice === "discard"
            compare(quit, discard && data.action === Nl.QuitAfterConfirm)
            compare(appWindow.openedPath, discard && data.action === Nl.OpenProjectAfterConfirm ? "/tmp/other.zvpx" : "none")
            compare(appWindow.newProjects, discard && data.action === Nl.CreateProjectAfterConfirm ? 1 : 0)
            if (data.choice === "cancel")
                verify(!MainWindow.allowQuietExit, "cancel keeps the project open with its changes")
        }

        function test_save_question_left_without_an_answer_drops_the_waiting_step_data() {
            return [
                { tag: "Escape", how: "escape" },
                { tag: "replaced by another page", how: "replaced" },
            ]
        }

        function test_save_question_left_without_an_answer_drops_the_waiting_step(data) {
            WebcamGlobal.afterConfirmAction = Nl.QuitAfterConfirm
            showPage("SaveConfirmDialog.qml")
            if (data.how === "escape") {
                WebcamGlobal.globalDismiss()
                page.source = ""
            } else {
                page.source = "qrc:/LoadDialog.qml"
            }
            tryCompare(WebcamGlobal, "afterConfirmAction", Nl.NoAfterConfirmAction)
        }

        function test_save_question_keyboard_moves_through_the_three_answers() {
            MainWindow.allowQuietExit = false
            WebcamGlobal.afterConfirmAction = Nl.CreateProjectAfterConfirm
            const dialog = showPage("SaveConfirmDialog.qml")
            compare(dialog.focusedButton, dialog.saveChoice)
            WebcamGlobal.tab()
            compare(dialog.focusedButton, dialog.discardChoice)
            WebcamGlobal.tab()
            compare(dialog.focusedButton, dialog.cancelChoice)
            WebcamGlobal.globalConfirm()
            compare(WebcamGlobal.afterConfirmAction, Nl.NoAfterConfirmAction)
            compare(appWindow.newProjects, 0)
            compare(saveSpy.count, 0)
        }

        // ---- the progress dialog ----

        function test_estimate_data() {
            // Items counted at the previous tick and now, over one 8-second interval.
            return [
                { tag: "40 of 1000 in 8 s", total: 1000, before: 0, now: 40, shown: ["00", "03", "12"] },
                { tag: "8 of 100000 in 8 s", total: 100000, before: 0, now: 8, shown: ["27", "46", "32"] },
                { tag: "32 more of 60 in 8 s", total: 60, before: 20, now: 52, shown: ["00", "00", "02"] },
                { tag: "no progress, no estimate", total: 500, before: 100, now: 100, shown: [] },
            ]
        }

        function test_estimate(data) {
            MainWindow.progressTotal = data.total
            MainWindow.progressCurrent = data.before
            const dialog = showPage("LoadDialog.qml")
            dialog.itemsWas = data.before
            MainWindow.progressCurrent = data.now
            dialog.updateEstimate()
            compare(dialog.timeIsReady, data.shown.length > 0)
            const numbers = dialog.shownTimeLeft.match(/\d+/g) || []
            compare(numbers, data.shown)
        }

        function test_estimate_keeps_the_last_one_while_nothing_moves_and_hides_it_when_done() {
            MainWindow.progressTotal = 1000
            const dialog = showPage("LoadDialog.qml")
            MainWindow.progressCurrent = 40
            dialog.updateEstimate()
            const first = dialog.shownTimeLeft
            dialog.updateEstimate()
            compare(dialog.shownTimeLeft, first)
            MainWindow.progressTotal = 0
            compare(dialog.shownTimeLeft, "")
        }

        // The interval is an hour: only the test's tick reaches the timer.
        function test_first_estimate_comes_one_interval_after_the_work_starts() {
            const dialog = showPage("LoadDialog.qml")
            dialog.interva = 3600
            MainWindow.progressTotal = 100
            MainWindow.progressCurrent = 10
            verify(dialog.estimateTimer.running)
            compare(dialog.estimateTimer.interval, 3600 * 1000)
            verify(!dialog.estimateTimer.triggeredOnStart)
            verify(!dialog.timeIsReady)
            dialog.estimateTimer.triggered()
            verify(dialog.timeIsReady)
            compare(dialog.itemsPerSecond, 10 / 3600)
        }

        function test_a_total_of_one_shows_a_narrower_dialog_without_numbers() {
            MainWindow.progressTotal = 1
            const dialog = showPage("LoadDialog.qml")
            compare(dialog.width, 10 * DefFontSizeNormal_x3)
            MainWindow.progressTotal = 10
            compare(dialog.width, 16 * DefFontSizeNormal_x3)
        }

        function test_result_buttons_follow_the_finished_job_data() {
            return [
                { tag: "render", job: Nl.RenderVideo, video: true, frames: false, remains: true },
                { tag: "frame export", job: Nl.ExportFrames, video: false, frames: true, remains: true },
                { tag: "video split", job: Nl.SplitVideo, video: false, frames: false, remains: true },
                { tag: "thumbnails", job: Nl.GenThumbnails, video: false, frames: false, remains: false },
            ]
        }

        function test_result_buttons_follow_the_finished_job(data) {
            MainWindow.progressTotal = 10
            const dialog = showPage("LoadDialog.qml")
            verify(dialog.stopButton.visible)
            verify(!dialog.closeButton.visible)
            for (const job of [data.job, Nl.NoJob]) {
                gate.trackJob(job)
                dialog.trackJob(job)
            }
            compare(dialog.actualRobotJob, data.job, "the job is remembered after it ends")
            compare(WebcamGlobal.dialogRemainsVisible, data.remains)
            MainWindow.progressTotal = 0
            verify(dialog.completed)
            compare(dialog.viewVideoButton.visible, data.video)
            compare(dialog.viewFramesButton.visible, data.frames)
            verify(dialog.closeButton.visible)
        }

        // The page loads in the background: a short job can start and end
        // before it exists, and the dialog must still wait with the result.
        function test_a_job_that_ends_before_the_page_loads_keeps_its_result_data() {
            return [
                { tag: "render", job: Nl.RenderVideo, kept: "LoadDialog.qml", video: true },
                { tag: "frame export", job: Nl.ExportFrames, kept: "LoadDialog.qml", video: false },
                { tag: "thumbnails", job: Nl.GenThumbnails, kept: "", video: false },
            ]
        }

        function test_a_job_that_ends_before_the_page_loads_keeps_its_result(data) {
            MainWindow.progressTotal = 10
            compare(MainWindow.qmlDialogUrl, "LoadDialog.qml")
            gate.trackJob(data.job)
            gate.trackJob(Nl.NoJob)
            MainWindow.progressTotal = 0
            compare(MainWindow.qmlDialogUrl, data.kept)
            if (data.kept === "")
                return
            const dialog = showPage("LoadDialog.qml")
            compare(dialog.actualRobotJob, data.job)
            compare(dialog.viewVideoButton.visible, data.video)
            verify(dialog.closeButton.visible)
            dialog.close()
            MainWindow.qmlDialogUrl = ""
            compare(gate.lastJob, Nl.NoJob, "a closed result is not shown again")
        }

        function test_view_video_plays_an_mpeg4_render_in_the_video_scene() {
            WebcamGlobal.renderFormatNameStr = VideoFormatMPEG4
            const dialog = showPage("LoadDialog.qml")
            dialog.trackJob(Nl.RenderVideo)
            const before = appWindow.renderedShown
            waitForRendering(dialog)
            mouseClick(dialog.viewVideoButton)
            compare(appWindow.renderedShown, before + 1)
            compare(closingSpy.count, 1)
            verify(!WebcamGlobal.dialogRemainsVisible)
        }

        function test_close_clears_the_job_messages_and_lets_the_dialog_go() {
            robotMessgModel.append({ type: Nl.Error, comment: "Robot: Image #3 cannot be read" })
            MainWindow.robotErrorCount = 1
            WebcamGlobal.dialogRemainsVisible = true
            const dialog = showPage("LoadDialog.qml")
            waitForRendering(dialog)
            mouseClick(dialog.closeButton)
            compare(MainWindow.robotErrorCount, 0)
            compare(robotMessgModel.count, 0)
            verify(!WebcamGlobal.dialogRemainsVisible)
            compare(closingSpy.count, 1)
        }

        function test_no_stop_or_close_while_a_still_is_being_captured() {
            WebcamGlobal.capturingInprogress = 0
            MainWindow.progressTotal = 1
            const dialog = showPage("LoadDialog.qml")
            verify(!dialog.stopButton.visible)
            MainWindow.progressTotal = 0
            verify(!dialog.closeButton.visible)
        }

        // ---- opening and closing the progress dialog ----

        function test_progress_opens_the_dialog_only_where_no_other_is_shown_data() {
            return [
                { tag: "no dialog", shown: "", opened: "LoadDialog.qml", after: "" },
                { tag: "the waiting page", shown: "Empty.qml", opened: "LoadDialog.qml", after: "" },
                { tag: "the save question", shown: "SaveConfirmDialog.qml", opened: "SaveConfirmDialog.qml",
                  after: "SaveConfirmDialog.qml" },
                { tag: "the preferences", shown: "PropertiesDialog.qml", opened: "PropertiesDialog.qml",
                  after: "PropertiesDialog.qml" },
            ]
        }

        function test_progress_opens_the_dialog_only_where_no_other_is_shown(data) {
            MainWindow.qmlDialogUrl = data.shown
            for (const total of [5, 6, 7])
                MainWindow.progressTotal = total
            compare(MainWindow.qmlDialogUrl, data.opened)
            MainWindow.progressTotal = 0
            compare(MainWindow.qmlDialogUrl, data.after, "the end of the work closes only the progress dialog")
        }

        function test_progress_comes_back_when_the_other_dialog_closes() {
            MainWindow.qmlDialogUrl = "SaveConfirmDialog.qml"
            MainWindow.progressTotal = 5
            MainWindow.qmlDialogUrl = ""
            compare(MainWindow.qmlDialogUrl, "LoadDialog.qml")
            // Closed by the user: the updates of the same work leave it closed,
            // the next work opens it again.
            MainWindow.qmlDialogUrl = ""
            MainWindow.progressTotal = 5
            compare(MainWindow.qmlDialogUrl, "")
            MainWindow.progressTotal = 0
            MainWindow.progressTotal = 3
            compare(MainWindow.qmlDialogUrl, "LoadDialog.qml")
        }

        function test_finished_work_with_errors_or_a_result_keeps_the_dialog() {
            MainWindow.progressTotal = 5
            compare(MainWindow.qmlDialogUrl, "LoadDialog.qml")
            MainWindow.robotErrorCount = 2
            MainWindow.progressTotal = 0
            compare(MainWindow.qmlDialogUrl, "LoadDialog.qml")
            MainWindow.robotErrorCount = 0
            WebcamGlobal.dialogRemainsVisible = true
            MainWindow.progressTotal = 0
            compare(MainWindow.qmlDialogUrl, "LoadDialog.qml")
            WebcamGlobal.dialogRemainsVisible = false
            MainWindow.progressTotal = 0
            compare(MainWindow.qmlDialogUrl, "")
        }

        // ---- pictures ----

        function shoot(item, name) {
            let saved = false
            item.grabToImage(function(result) {
                saved = result.saveToFile(QmlTest.shotDir + "/" + name + "_step" + QmlTest.sizeStep + "_"
                                          + QmlTest.defaultLocale() + ".png")
            })
            tryVerify(() => saved, 30000)
        }

        function test_screenshots() {
            if (QmlTest.shotDir === "")
                skip("ZV_SHOT_DIR is not set")
            MainWindow.progressAction = qsTranslate("MainWindow", "Loading Project")
            MainWindow.progressTotal = 1000
            MainWindow.progressCurrent = 0
            let dialog = showPage("LoadDialog.qml")
            MainWindow.progressCurrent = 40
            dialog.updateEstimate()
            wait(500)
            shoot(page.item, "loaddialog_estimate")

            MainWindow.progressAction = qsTranslate("VeltoRobot", "Encoding")
            dialog.trackJob(Nl.RenderVideo)
            MainWindow.progressCurrent = 600
            for (const text of ["Robot: Image #3: Margins added (top: 40px, left: 320px)",
                                "Robot: Cannot open image file /home/anna/film_files/cap/frame0007.jpg"])
                robotMessgModel.insert(0, { type: Nl.Error, comment: text })
            MainWindow.robotErrorCount = 2
            wait(600)
            shoot(page.item, "loaddialog_errors")

            MainWindow.progressAction = ""
            MainWindow.progressTotal = 0
            wait(600)
            shoot(page.item, "loaddialog_completed")

            page.source = ""
            robotMessgModel.clear()
            WebcamGlobal.afterConfirmAction = Nl.QuitAfterConfirm
            dialog = showPage("SaveConfirmDialog.qml")
            wait(300)
            shoot(page.item, "saveconfirm")
            page.source = ""
        }
    }
}
