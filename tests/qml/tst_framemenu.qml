import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The frame context menu over the real strip, and the frame information
// panel. With ZV_SHOT_DIR set it saves framemenu_*_step<N>_<locale>.png.
Item {
    id: appWindow
    width: Math.round(1000 * DpiScale)
    height: Math.round(640 * DpiScale)

    property var calls: []
    function framePropertiesBox() { calls = calls.concat(["framePropertiesBox"]) }
    function addToGroup(index) { FramesModel.addRangeToGroup(index, FramesModel.currentIndex) }
    function openProject(path) { return Nl.FileDoesntExists }

    readonly property string dataFolder: String(Qt.resolvedUrl("../data/project/legacy_files/")).replace(/^file:\/\//, "")

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    Timeline {
        id: timelineBox
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    ContextMenu {
        id: menu
        timeline: timelineBox
    }

    // The project folders of the information panel: the test pictures, a
    // TIFF copy for "shot_01" and no RAW copies.
    QtObject {
        id: fakeShell
        property bool projectLoaded: true
        function buildImagePath(role, name, noPrefix) {
            if (role === Nl.CapRAW)
                return ""
            if (role === Nl.CapTIFF)
                return name === "shot_01.png" ? appWindow.dataFolder + "camera/shot_02.png" : ""
            if (role === Nl.RefFull || role === Nl.RefTumb)
                return (noPrefix ? "" : "file://") + appWindow.dataFolder + "web/" + name
            return (noPrefix ? "" : "file://") + appWindow.dataFolder + "camera/" + name
        }
        function fileInfo(path, isImage) { return MainWindow.fileInfo(path, isImage) }
    }

    // One frame of a project, as the frames model's compact map tells it.
    QtObject {
        id: fakeFrames
        property int currentIndex: 0
        property string currentCaptured: ""
        property var frame: ({})
        function get(index) { return frame }
    }

    Component {
        id: panelComponent
        FramePropertiesPanel {
            width: DefFontSizeNormal * 36
            height: DefFontSizeNormal * 24
            frames: fakeFrames
            shell: fakeShell
        }
    }

    Component {
        id: sceneInfoComponent
        FramePropertiesPanel {
            width: DefFontSizeNormal * 36
            height: DefFontSizeNormal * 24
        }
    }

    Component {
        id: dialogComponent
        FramePropertiesDialog {
            anchors.centerIn: parent
        }
    }

    TestCase {
        id: testCase
        name: "FrameMenu"
        when: windowShown

        readonly property int windowWidth: menu.Window.width
        readonly property int windowHeight: menu.Window.height

        // The frames by their number in the generated project.
        function order() {
            const list = []
            for (let i = 0; i < FramesModel.framesCount; ++i)
                list.push(Number(FramesModel.get(i).capFull.substring(6, 10)))
            return list
        }

        function shoot(item, name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/framemenu_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(file); done = true }))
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
            mouseMove(appWindow, 1, 1)
            WebcamGlobal.hoveredItem = null
            FramesModel.copyModeOn = false
            FramesModel.cutModeOn = false
            FramesModel.clear()
            MainWindow.closeProject()
        }

        // A second after frames load the strip goes to the last one; the
        // test lets that second pass at once, stopped and triggered as at
        // the end of its interval.
        function passLoadedSecond(strip) {
            const timer = findChild(strip, "stripLoadedTimer")
            verify(timer !== null, "the strip's timer")
            if (!timer.running)
                return
            timer.stop()
            timer.triggered()
        }

        function init() {
            menu.close()
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 9))
            // A freshly loaded project makes its last frame current after a
            // second, and its static marks are searched in the background.
            passLoadedSecond(timelineBox)
            tryVerify(() => FramesModel.currentAction === Nl.ActNoAction && !FramesModel.threading, 30000)
            FramesModel.copyModeOn = false
            FramesModel.cutModeOn = false
            FramesModel.currentIndex = 0
            calls = []
        }

        function openAt(x, y) {
            WebcamGlobal.contextMenu(x, y)
            verify(menu.visible)
        }

        function test_the_menu_opens_at_the_pointer_and_stays_inside_the_window_data() {
            return [
                { tag: "inside", x: 200, y: 120, right: false, bottom: false },
                { tag: "at the right edge", x: -4, y: 120, right: true, bottom: false },
                { tag: "at the bottom edge", x: 200, y: -4, right: false, bottom: true },
                { tag: "in the bottom right corner", x: -1, y: -1, right: true, bottom: true }
            ]
        }

        function test_the_menu_opens_at_the_pointer_and_stays_inside_the_window(data) {
            const x = data.x > 0 ? data.x : windowWidth + data.x
            const y = data.y > 0 ? data.y : windowHeight + data.y
            openAt(x, y)
            verify(menu.height > DefFontSizeNormal_x3 * 3)
            verify(menu.width >= DefFontSizeNormal_x20)
            const at = menu.mapToItem(null, 0, 0)
            if (data.right)
                compare(at.x + menu.width, windowWidth - DefFontSizeNormal)
            else
                compare(at.x, x - DefFontSizeNormal)
            if (data.bottom)
                compare(at.y + menu.height, windowHeight - DefFontSizeNormal)
            else
                compare(at.y, y - DefFontSizeNormal)
            verify(at.x >= 0 && at.y >= 0)
            if (data.tag === "at the right edge")
                shoot(appWindow, "rightedge")

            WebcamGlobal.contextMenu(0, 0)
            verify(!menu.visible)
            openAt(x, y)
            WebcamGlobal.globalDismiss()
            verify(!menu.visible)
        }

        function test_leaving_the_entries_closes_the_menu_unless_the_pointer_comes_back() {
            openAt(100, 100)
            mouseMove(menu.cutEntry, 5, 5)
            mouseMove(appWindow, 1, appWindow.height - 2)
            verify(menu.closeTimer.running)
            mouseMove(menu.copyEntry, 5, 5)
            verify(!menu.closeTimer.running)
            mouseMove(appWindow, 1, appWindow.height - 2)
            tryVerify(() => !menu.visible, 30000)
        }

        function test_cut_then_paste_moves_the_current_frame_after_the_new_current_one() {
            FramesModel.currentIndex = 1
            openAt(100, 100)
            compare(menu.cutEntry.text, qsTranslate("CopyPasteButton", "Cut Current Frame"))
            compare(menu.copyEntry.text, qsTranslate("CopyPasteButton", "Copy Current Frame"))
            verify(menu.copyEntry.visible)
            mouseClick(menu.cutEntry)
            verify(!menu.visible)
            verify(FramesModel.cutModeOn)

            FramesModel.currentIndex = 3
            openAt(100, 100)
            verify(!menu.copyEntry.visible)
            compare(menu.cutEntry.text, qsTranslate("CopyPasteButton", "Paste After Current Frame"))
            shoot(appWindow, "pastecut")
            mouseClick(menu.cutEntry)
            verify(!menu.visible)
            verify(!FramesModel.cutModeOn)
            compare(order(), [0, 2, 3, 1, 4, 5, 6, 7, 8])
        }

        function test_copy_then_paste_inserts_one_copy_after_the_current_frame() {
            FramesModel.currentIndex = 0
            openAt(100, 100)
            mouseClick(menu.copyEntry)
            verify(FramesModel.copyModeOn)

            FramesModel.currentIndex = 2
            openAt(100, 100)
            verify(!menu.cutEntry.visible)
            compare(menu.copyEntry.text, qsTranslate("CopyPasteButton", "Paste 1 Frame Here"))
            mouseClick(menu.copyEntry)
            verify(!FramesModel.copyModeOn)
            compare(order(), [0, 1, 2, 0, 3, 4, 5, 6, 7, 8])
        }

        function test_entries_count_the_selected_frames() {
            FramesModel.switchSelectionOnSingleFrame(1)
            FramesModel.switchSelectionOnSingleFrame(2)
            openAt(100, 100)
            compare(menu.cutEntry.text, qsTranslate("CopyPasteButton", "Cut %1 Selected Frames").arg(2))
            compare(menu.copyEntry.text, qsTranslate("CopyPasteButton", "Copy %1 Selected Frames").arg(2))
            mouseClick(menu.copyEntry)
            verify(FramesModel.copyModeOn)
            openAt(100, 100)
            compare(menu.copyEntry.text, qsTranslate("CopyPasteButton", "Paste %1 Frames Here").arg(2))
        }

        function test_preview_opens_the_frame_information_and_a_missing_picture_is_not_offered_to_the_editor() {
            FramesModel.currentIndex = 2
            openAt(100, 100)
            verify(menu.infoEntry.active)
            mouseClick(menu.infoEntry)
            compare(calls, ["framePropertiesBox"])
            verify(!menu.visible)
            openAt(100, 100)
            compare(menu.editorEntry.openThis, "")
            verify(!menu.editorEntry.active)
        }

        function frameInfo(frame) {
            fakeFrames.frame = frame
            fakeFrames.currentCaptured = frame.capFull
            const panel = createTemporaryObject(panelComponent, appWindow, { "capW": 64, "capH": 48, "refW": 32,
                                                    "refH": 24 })
            panel.getData()
            verify(panel.loading)
            tryVerify(() => !panel.loading && panel.list.count === 2, 30000)
            compare(panel.view.model, panel.list)
            return panel
        }

        function frameWith(extra) {
            const frame = { "gotCapImg": true, "gotRefImg": true, "capFull": "shot_01.png", "capTumb": "shot_01.png",
                            "refFull": "web_01.png", "refTumb": "web_01.png", "capfullmiss": false,
                            "reffullmiss": false, "hidden": false, "mirrored": false }
            for (const key in extra)
                frame[key] = extra[key]
            return frame
        }

        function test_a_hidden_frame_lists_both_files_with_their_sizes() {
            const panel = frameInfo(frameWith({ "hidden": true }))
            const captured = panel.list.get(0)
            compare(captured.type, Nl.CapTumb)
            compare(captured.name, "shot_01.png")
            compare(captured.path, appWindow.dataFolder + "camera/shot_01.png")
            verify(Number(captured.size) > 0)
            compare(captured.imageWidth, 64)
            compare(captured.tif, appWindow.dataFolder + "camera/shot_02.png")
            compare(captured.raw, "")
            const reference = panel.list.get(1)
            compare(reference.type, Nl.RefTumb)
            compare(reference.name, "web_01.png")
            compare(reference.imageWidth, 32)
            compare(reference.tif, "")
            shoot(appWindow, "info")
        }

        function test_a_mirrored_frame_with_only_a_reference_lists_the_placeholder_first() {
            const panel = frameInfo(frameWith({ "mirrored": true, "gotCapImg": false, "capFull": "", "capTumb": "" }))
            compare(panel.list.get(0).name, qsTranslate("FramePropertiesPanel", "No image"))
            compare(panel.list.get(0).path, "")
            compare(panel.list.get(0).icon, emptyFrameImage)
            compare(panel.list.get(1).name, "web_01.png")
        }

        function test_a_missing_captured_picture_shows_the_placeholder_instead_of_its_file() {
            const panel = frameInfo(frameWith({ "capfullmiss": true }))
            compare(panel.list.get(0).name, qsTranslate("FramePropertiesPanel", "No image"))
            compare(panel.list.get(0).type, Nl.CapTumb)
            compare(panel.list.get(0).tif, "")
            compare(panel.list.get(1).name, "web_01.png")
        }

        // The scene's own frames model and main window: frame 7 of the
        // generated project is hidden, frame 8 mirrored; their captured
        // pictures are not on disk and neither has a reference picture.
        function test_a_frame_whose_pictures_are_not_on_disk_lists_placeholders_data() {
            return [ { tag: "hidden", index: 7 }, { tag: "mirrored", index: 8 } ]
        }

        function test_a_frame_whose_pictures_are_not_on_disk_lists_placeholders(data) {
            FramesModel.currentIndex = data.index
            verify(FramesModel.get(data.index)[data.tag])
            const panel = createTemporaryObject(sceneInfoComponent, appWindow)
            panel.getData()
            tryVerify(() => !panel.loading && panel.list.count === 2, 30000)
            compare(panel.list.get(0).name, qsTranslate("FramePropertiesPanel", "No image"))
            compare(panel.list.get(0).type, Nl.CapTumb)
            compare(panel.list.get(0).path, "")
            compare(panel.list.get(1).name, qsTranslate("FramePropertiesPanel", "No image"))
            compare(panel.list.get(1).type, Nl.RefTumb)
            if (data.tag === "hidden")
                shoot(appWindow, "placeholders")
        }

        function test_the_dialog_gathers_the_information_when_it_opens() {
            FramesModel.currentIndex = 7
            const dialog = createTemporaryObject(dialogComponent, appWindow)
            compare(dialog.width, appWindow.width - DefFontSizeNormal_x4)
            compare(dialog.height, appWindow.height - DefFontSizeNormal_x4)
            tryVerify(() => !dialog.panel.loading && dialog.panel.list.count === 2, 30000)
            compare(dialog.state, "capturePreviewIsOn")
            shoot(appWindow, "dialog")
        }

        // The reference picture may finish loading while the list is being
        // filled for the captured one; its size must still arrive.
        function test_a_picture_that_loads_while_the_list_fills_is_not_lost() {
            fakeFrames.frame = frameWith({})
            const panel = createTemporaryObject(panelComponent, appWindow, { "capW": 64, "capH": 48 })
            panel.getData()
            panel.refW = 32
            panel.refH = 24
            panel.getData()
            tryVerify(() => !panel.loading && panel.list.count === 2 && panel.list.get(1).imageWidth === 32, 30000)
        }
    }
}
