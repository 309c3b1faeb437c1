import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The Video scene of the root scene: the player with its controls and the
// list of the project's videos, on clips written by the program's encoder.
// With ZV_SHOT_DIR set it saves videoscene_*_step<N>_<locale>.png.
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

    SignalSpy { id: messageSpy; target: WebcamGlobal; signalName: "appendMessage" }

    TestCase {
        id: testCase
        name: "VideoScene"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property string project: ""
        property string videoDir: ""
        // Outside the project, with the characters a URL would swallow.
        property string outsideClip: ""

        function part(name, from) {
            const found = findChild(from ? from : root, name)
            verify(found !== null, name)
            return found
        }

        function preview() {
            tryVerify(() => findChild(root, "videoPreview") !== null, 30000, "the player view is loaded")
            return findChild(root, "videoPreview")
        }

        function listView() {
            return part("videoList").listView
        }

        // The list's row of that file name.
        function entry(fileName) {
            const view = listView()
            view.forceLayout()
            for (let i = 0; i < view.contentItem.children.length; ++i) {
                const row = view.contentItem.children[i]
                if (row.objectName === "videoEntry" && row.model && row.model.fileName === fileName)
                    return row
            }
            return null
        }

        function listedNames() {
            return part("videoPane").entries.map(e => e.fileName).sort()
        }

        function waitForPlayback(player) {
            tryVerify(() => player.playing && !player.paused, 30000, "the player plays")
            const start = player.position
            tryVerify(() => player.position > start + 300, 30000, "the position advances")
        }

        function shoot(name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/videoscene_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function openProject() {
            compare(MainWindow.projectFileOpen(project), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            project = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(project !== "")
            openProject()
            videoDir = MainWindow.videoDirPath
            verify(videoDir !== "")
            verify(QmlTest.writeClip(videoDir + "take1.mp4", 100, 25) !== "")
            verify(QmlTest.writeClip(videoDir + "take2.mp4", 100, 25) !== "")
            verify(QmlTest.writeClip(videoDir + "spare.mp4", 25, 25) !== "")
            outsideClip = QmlTest.writeClip("drop #1 50%.mp4", 100, 25)
            verify(outsideClip !== "")
            WebcamGlobal.rightPanelPinned = true
            WebcamGlobal.mainTabsState = "playbackUIisOn"
        }

        function init() {
            WebcamGlobal.mainTabsState = "playbackUIisOn"
            preview().stopPlayer()
            WebcamGlobal.lastRenderedPath = ""
            WebcamGlobal.videoScanProjectDir()
            messageSpy.clear()
        }

        function cleanupTestCase() {
            WebcamGlobal.resetVideoPlayer(true)
            WebcamGlobal.mainTabsState = "captureUIisOn"
        }

        function test_a_list_shows_the_project_videos_last_listed_first() {
            compare(listedNames(), ["spare.mp4", "take1.mp4", "take2.mp4"])
            const listed = MainWindow.listDir(videoDir).map(e => e.fileName)
            compare(part("videoPane").entries.map(e => e.fileName), listed.reverse())
            tryVerify(() => entry("take1.mp4") !== null)
            verify(!part("noVideosLabel").visible)
        }

        function test_a_clicked_video_plays_in_the_scene_and_its_position_advances() {
            const row = entry("take1.mp4")
            verify(row !== null)
            mouseClick(row, DefFontSizeNormal_x4, row.height / 2)
            compare(WebcamGlobal.playerSource, videoDir + "take1.mp4")
            verify(WebcamGlobal.playerPlaying)
            const player = part("videoPlayer")
            waitForPlayback(player)
            tryVerify(() => entry("take1.mp4").isCurrent)

            // The current row pauses and resumes its video.
            mouseClick(entry("take1.mp4"), DefFontSizeNormal_x4, row.height / 2)
            tryVerify(() => player.paused)
            // A picture already on its way may still land: the position settles first.
            let held = -1
            tryVerify(() => {
                const settled = player.position === held
                held = player.position
                return settled
            }, 30000, "the position settles")
            // Only time passing can show that it holds: a short wait.
            wait(400)
            compare(player.position, held)
            mouseClick(entry("take1.mp4"), DefFontSizeNormal_x4, row.height / 2)
            waitForPlayback(player)
        }

        function test_stop_releases_the_source_by_clearing_it() {
            WebcamGlobal.playerSource = videoDir + "take1.mp4"
            WebcamGlobal.playerPlaying = true
            const player = part("videoPlayer")
            waitForPlayback(player)
            mouseClick(part("stopButton"))
            compare(WebcamGlobal.playerSource, "")
            compare(player.source, "")
            verify(!player.playing)
            verify(!WebcamGlobal.playerPlaying)
            // Only time passing can show that no late open fails: a short wait.
            wait(300)
            verify(!WebcamGlobal.gotVideoPlaybackError, "the player opens nothing after a stop")
        }

        function test_delete_removes_the_file_after_the_confirmation() {
            const path = videoDir + "spare.mp4"
            verify(MainWindow.fileExists(path))
            const button = part("deleteButton", entry("spare.mp4"))
            mouseClick(button)
            verify(MainWindow.fileExists(path), "one click only arms the button")
            verify(entry("spare.mp4").deleteArmed)
            mouseClick(button)
            verify(!MainWindow.fileExists(path))
            tryVerify(() => listedNames().join(" ") === "take1.mp4 take2.mp4", 30000, listedNames().join(" "))
        }

        function test_deleting_the_playing_video_resets_the_player() {
            const path = QmlTest.writeClip(videoDir + "short.mp4", 60, 25)
            verify(path !== "")
            WebcamGlobal.videoScanProjectDir()
            tryVerify(() => entry("short.mp4") !== null)
            WebcamGlobal.playerSource = path
            WebcamGlobal.playerPlaying = true
            waitForPlayback(part("videoPlayer"))
            // As the row's confirmed delete does once the file is gone.
            verify(MainWindow.deleteFile(path))
            part("videoPane").entryRemoved(entry("short.mp4").model)
            compare(WebcamGlobal.playerSource, "")
            tryVerify(() => listedNames().indexOf("short.mp4") < 0)
        }

        function test_a_dropped_or_opened_clip_plays() {
            // A drop and the open dialog hand the player a local path; a name
            // with "#" and "%" must reach the file as it is.
            WebcamGlobal.playerSource = outsideClip
            const player = part("videoPlayer")
            waitForPlayback(player)
            compare(WebcamGlobal.gotVideoPlaybackError, false)
            compare(part("videoFileName").value, "drop #1 50%.mp4")
            verify(!entry("take1.mp4").isCurrent)
        }

        function test_play_without_a_source_plays_the_last_rendered_video() {
            WebcamGlobal.lastRenderedPath = videoDir + "take2.mp4"
            tryVerify(() => entry("take2.mp4") !== null && entry("take2.mp4").isSpecial)
            mouseClick(part("playPauseButton"))
            mouseMove(part("videoList"), 5, 5)
            compare(WebcamGlobal.playerSource, videoDir + "take2.mp4")
            const player = part("videoPlayer")
            waitForPlayback(player)
            WebcamGlobal.togglePlayerPlayPause()
            tryVerify(() => player.paused)
            shoot("playing")
        }

        function test_play_after_the_file_was_deleted_reports_it_and_clears_the_source() {
            const path = QmlTest.writeClip(videoDir + "gone.mp4", 30, 25)
            WebcamGlobal.playerSource = path
            preview().stopPlayer()
            WebcamGlobal.playerSource = path
            WebcamGlobal.playerPaused = true
            verify(MainWindow.deleteFile(path))
            messageSpy.clear()
            preview().play()
            compare(WebcamGlobal.playerSource, "")
            compare(messageSpy.count, 1)
            compare(messageSpy.signalArguments[0][0], Nl.VideoPlayerMessage)
            compare(messageSpy.signalArguments[0][1], Nl.Warning)
            verify(String(messageSpy.signalArguments[0][2]).indexOf(path) >= 0)
        }
    }
}
