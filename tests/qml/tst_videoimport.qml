import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// A video range becomes timeline frames: the import dialog with its player,
// the confirmation, and the split the main window starts. The scene here has
// its own shared state and frames model; the main window's jobs work on its
// own, reached through QmlTest.windowState and windowFrames. With ZV_SHOT_DIR
// set it saves videoimport_*_step<N>_<locale>.png.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    Loader {
        id: scene
        width: host.width
        height: host.height
        source: "qrc:/ZorvaneRoot.qml"
    }

    SignalSpy { id: launchSpy; target: WebcamGlobal; signalName: "launchVideoImport" }

    TestCase {
        id: testCase
        name: "VideoImport"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property string clip: ""
        property string thumbs: ""
        property var windowState: null
        property var windowFrames: null

        function part(name, from) {
            const found = findChild(from ? from : root, name)
            verify(found !== null, name)
            return found
        }

        // The dialog host's page, once its loader has finished with it.
        function page(name) {
            const host = part("dialogHost")
            tryVerify(() => host.loader.status === Loader.Ready && host.page && host.page.objectName === name,
                      30000, name)
            return host.page
        }

        function shoot(name, item) {
            if (QmlTest.shotDir === "")
                return
            wait(400)
            const file = QmlTest.shotDir + "/videoimport_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify((item ? item : scene).grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        // The import dialog open, the clip playing in it past its first second.
        function openDialogWithClip() {
            root.videoImportDialog()
            const dialog = page("videoImportDialog")
            WebcamGlobal.playerSource = clip
            WebcamGlobal.playerPaused = false
            WebcamGlobal.playerPlaying = true
            const player = part("videoPlayer", dialog)
            tryVerify(() => player.playing && player.position > 1000, 30000, "the clip plays")
            return dialog
        }

        function waitForJob(started) {
            if (started)
                tryVerify(() => MainWindow.currentRobotJob === Nl.SplitVideo, 30000, "the split starts")
            tryVerify(() => MainWindow.currentRobotJob === Nl.NoJob, 60000, "the split ends")
        }

        // The main window's own state, as the scene's import flow leaves it.
        function prepareWindowSplit(amount) {
            windowFrames.timelineFps = 25
            windowFrames.addInsteadOfReplace = true
            windowState.playerSource = clip
            windowState.importVideoStart = 0
            windowState._setImportVideoFramesAmount(amount)
            windowState.videoImportTarget = Nl.CapturedImages
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const project = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(project !== "")
            compare(MainWindow.projectFileOpen(project), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            windowState = QmlTest.windowState(MainWindow)
            windowFrames = QmlTest.windowFrames(MainWindow)
            verify(windowState !== null && windowFrames !== null)
            clip = QmlTest.writeClip("import.mp4", 125, 25)
            verify(clip !== "")
            thumbs = project.substring(0, project.lastIndexOf("/")) + "/thumbs"
            verify(QmlTest.generateFrames(FramesModel, thumbs, 20))
            FramesModel.timelineFps = 24
            compare(WebcamGlobal.timelineFps, 24)
            WebcamGlobal.rightPanelPinned = true
        }

        function init() {
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.resetVideoPlayer(true)
            for (let i = 0; i < FramesModel.framesCount; ++i) {
                if (FramesModel.get(i, false).ingroup)
                    FramesModel.switchSelectionOnSingleFrame(i, false)
            }
            compare(FramesModel.selectedCount, 0)
            FramesModel.currentIndex = 0
            launchSpy.clear()
        }

        function cleanup() {
            MainWindow.qmlDialogUrl = ""
        }

        function test_the_dialog_first_shows_how_to_choose_a_range() {
            root.videoImportDialog()
            const dialog = page("videoImportDialog")
            compare(WebcamGlobal.playerSource, "")
            verify(WebcamGlobal.videoExtractorOn)
            tryVerify(() => part("videoPreviewExample", dialog).running)
            verify(part("extractorTab", dialog).visible)
            verify(!part("extractButton", dialog).visible)
            shoot("hint")
        }

        function test_twelve_frames_chosen_at_24_fps_give_500_ms() {
            FramesModel.addRangeToGroup(2, 13)
            compare(FramesModel.selectedCount, 12)
            const dialog = openDialogWithClip()
            const preview = part("videoPreview", dialog)
            verify(!part("rangeEndButton", dialog).visible, "selected frames fix the end")
            mouseClick(part("rangeStartButton", dialog))
            const player = part("videoPlayer", dialog)
            verify(player.paused)
            const start = WebcamGlobal.importVideoStart
            verify(start > 1000)
            compare(WebcamGlobal.importVideoEnd - start, 500)
            compare(WebcamGlobal.importVideoFramesAmount, 12)
            tryVerify(() => part("extractButton", dialog).visible)
            verify(part("extractButton", dialog).text.indexOf("12") >= 0)
            verify(part("videoPreview", dialog).timeSlider.startMark.visible)
            shoot("range")
        }

        function test_the_range_end_counts_the_frames_at_the_timeline_rate() {
            const dialog = openDialogWithClip()
            const player = part("videoPlayer", dialog)
            mouseClick(part("rangeStartButton", dialog))
            const start = WebcamGlobal.importVideoStart
            WebcamGlobal.playerPaused = false
            tryVerify(() => player.position > start + 900, 30000)
            mouseClick(part("rangeEndButton", dialog))
            const length = WebcamGlobal.importVideoEnd - start
            verify(length > 900)
            compare(WebcamGlobal.importVideoFramesAmount, Math.round(length * 24 / 1000))

            // Another video clears the range and the extract button goes.
            WebcamGlobal.playerSource = QmlTest.writeClip("other.mp4", 30, 25)
            compare(WebcamGlobal.importVideoEnd, 0)
            compare(WebcamGlobal.importVideoFramesAmount, 0)
            verify(!part("extractButton", dialog).visible)
        }

        function test_the_confirmation_shows_the_plan_and_cancel_clears_the_source() {
            FramesModel.addRangeToGroup(5, 16)
            const dialog = openDialogWithClip()
            mouseClick(part("rangeStartButton", dialog))
            FramesModel.addInsteadOfReplace = true
            mouseClick(part("extractButton", dialog))
            compare(MainWindow.qmlDialogUrl, "VideoExtractorWarning.qml")
            const warning = page("videoExtractorWarning")
            compare(FramesModel.currentIndex, 5, "the first selected frame becomes current")
            compare(warning.previewFrames.length, 4)
            compare(warning.previewFrames.map(f => f.number), [5, 6, 7, 8])
            const snapshot = "image://systemicons/videoimportstart"
            verify(warning.previewFrames[0].capTumb !== snapshot, "adding keeps the current frame")
            compare(warning.previewFrames[1].capTumb, snapshot)
            verify(part("extractorPlaceText", warning).visible)
            verify(part("extractorChoices", warning).visible)
            shoot("confirmation")

            mouseClick(part("replaceChoice", warning))
            verify(!FramesModel.addInsteadOfReplace)
            compare(warning.previewFrames[0].capTumb, snapshot)

            mouseClick(part("cancelExtractButton", warning))
            compare(WebcamGlobal.playerSource, "")
            compare(WebcamGlobal.importVideoFramesAmount, 0)
            tryCompare(MainWindow, "qmlDialogUrl", "")
            compare(launchSpy.count, 0)
        }

        function test_an_empty_timeline_offers_no_choices() {
            FramesModel.clear()
            WebcamGlobal.playerSource = clip
            WebcamGlobal._setImportVideoFramesAmount(3)
            root.videoExtractorWarningDialog()
            const warning = page("videoExtractorWarning")
            verify(!part("extractorChoices", warning).visible)
            verify(!part("extractorPlaceText", warning).visible)
            compare(warning.previewFrames.length, 3)
            verify(warning.previewFrames.every(f => f.capTumb === "image://systemicons/videoimportstart"))
            verify(QmlTest.generateFrames(FramesModel, thumbs, 20))
        }

        function test_yes_starts_the_split_that_adds_the_frames() {
            const dialog = openDialogWithClip()
            FramesModel.addRangeToGroup(0, 11)
            mouseClick(part("rangeStartButton", dialog))
            compare(WebcamGlobal.importVideoFramesAmount, 12)
            mouseClick(part("extractButton", dialog))
            const warning = page("videoExtractorWarning")
            prepareWindowSplit(WebcamGlobal.importVideoFramesAmount)
            const before = windowFrames.framesCount
            mouseClick(part("confirmExtractButton", warning))
            compare(launchSpy.count, 1)
            compare(MainWindow.qmlDialogUrl, "Empty.qml")
            waitForJob(true)
            compare(windowFrames.framesCount, before + 12)
        }

        function test_a_split_without_a_video_or_frames_starts_nothing_data() {
            return [
                { tag: "no video", source: false, amount: 5, log: "importVideo: path is empty" },
                { tag: "no frames", source: true, amount: 0, log: "importVideo: video frames amount is 0" },
                { tag: "a negative amount", source: true, amount: -3, log: "importVideo: video frames amount is 0" }
            ]
        }

        function test_a_split_without_a_video_or_frames_starts_nothing(data) {
            prepareWindowSplit(data.amount)
            if (!data.source)
                windowState.playerSource = ""
            const before = windowFrames.framesCount
            ignoreWarning(data.log)
            // A split would have started with the call itself.
            MainWindow.importVideo()
            verify(!MainWindow.veltoRobotThreadStarted)
            compare(MainWindow.currentRobotJob, Nl.NoJob)
            compare(windowFrames.framesCount, before)
        }

        function test_stop_ends_the_split_midway_keeping_the_frames_taken() {
            prepareWindowSplit(90)
            const before = windowFrames.framesCount
            MainWindow.importVideo()
            tryVerify(() => MainWindow.currentRobotJob === Nl.SplitVideo, 30000, "the split starts")
            tryVerify(() => MainWindow.progressCurrent >= 3, 30000, "frames arrive")
            MainWindow.breakVeltoRobot("")
            waitForJob(false)
            const added = windowFrames.framesCount - before
            verify(added >= 3 && added < 90, "added " + added)
        }
    }
}
