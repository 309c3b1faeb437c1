import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

Item {
    id: appWindow
    width: 800
    height: 600

    // What the scene's functions were asked, in order ("name" or "name:argument").
    property var calls: []
    function record(name, argument) {
        calls.push(argument === undefined ? name : name + ":" + argument)
    }
    function stopPlayRamPreview() { record("stopPlayRamPreview") }
    function previewWindow() { record("previewWindow") }
    function openProject() { record("openProject") }
    function propertiesBox() { record("propertiesBox") }
    function lastProjects() { record("lastProjects") }
    function camReconnectConfirmBox() { record("camReconnectConfirmBox") }
    function switchLayout(layout) { record("switchLayout", layout) }
    function toggleFullscreen() { record("toggleFullscreen") }
    function importClipboardImages() { record("importClipboardImages") }

    Item {
        id: timelineBox
        function copyFrames() { appWindow.record("copyFrames") }
        function cutFrames() { appWindow.record("cutFrames") }
        function pasteFrames() { appWindow.record("pasteFrames") }
    }

    KeyShortcuts { id: keyHandler }

    TestCase {
        name: "KeyShortcuts"
        when: windowShown

        // The shared state's signals a key may send, recorded in order.
        readonly property var watched: [
            "saveProject", "projectCreateNew", "globalDismiss", "globalConfirm", "tab", "dialogClosing",
            "accessToUnavailFeature", "doCaptureFrame", "timelineDismiss", "timelinePrevFrame",
            "timelineNextFrame", "timelineSelectFrame", "timelineDeleteFrames", "timelineGotoStart",
            "timelineGotoEnd", "timelineFrameDuplicate", "timelineShowAddBox", "timelineHideAddBox",
            "capturingDeviceConnect", "focusNear2", "focusFar2", "switchDisplayTab", "displayTabShowLiveView",
            "displayTabShowCaptiured", "togglePlayerPlayPause", "videoPlayerStepLeft", "videoPlayerStepRight",
            "key_Backspace", "key_Control", "key_Alt", "key_Shift", "key_MediaPlay", "key_MediaPause",
            "key_MediaTogglePlayPause", "key_MediaStop", "key_MediaRecord", "key_MediaNext",
            "key_MediaPrevious", "webPaneReload", "webPaneExpand", "keysReleased"
        ]
        property var sent: []

        function initTestCase() {
            for (const name of watched)
                WebcamGlobal[name].connect(() => sent.push(name))
        }

        function init() {
            MainWindow.qmlDialogUrl = ""
            MainWindow.progressTotal = 0
            MainWindow.progressCurrent = 0
            WebcamGlobal.currentActiveTab = Nl.TimingTab
            WebcamGlobal.videoExtractorOn = false
            WebcamGlobal.printScreenModeOn = false
            WebcamGlobal.layersSettingsOn = false
            WebcamGlobal.timelineInteractive = true
            FramesModel.deletionConfirmed = false
            keyHandler.forceActiveFocus()
            appWindow.calls = []
            sent = []
        }

        function cleanup() {
            MainWindow.qmlDialogUrl = ""
            if (MainWindow.projectLoaded)
                MainWindow.closeProject()
        }

        // Signals of the keys under test: releases always send keysReleased,
        // and the test case presses a key's modifiers as keys of their own.
        function pressSignals() {
            return sent.filter(name => name !== "keysReleased" && name !== "key_Control" && name !== "key_Shift")
        }

        function hold(key, modifiers, repeats) {
            QmlTest.sendKey(keyHandler, true, key, modifiers, false)
            for (let i = 0; i < repeats; ++i) {
                QmlTest.sendKey(keyHandler, false, key, modifiers, true)
                QmlTest.sendKey(keyHandler, true, key, modifiers, true)
            }
            QmlTest.sendKey(keyHandler, false, key, modifiers, false)
        }

        function openDialog() {
            MainWindow.qmlDialogUrl = "Empty.qml"
            verify(MainWindow.qmlDialogVisible)
            sent = []
        }

        function test_keys_without_a_dialog_data() {
            return [
                { tag: "Minus hides the add box", key: Qt.Key_Minus, signals: ["timelineHideAddBox"] },
                { tag: "Ctrl+Minus steps the focus far only", key: Qt.Key_Minus, modifiers: Qt.ControlModifier,
                  signals: ["focusFar2"] },
                { tag: "Equal shows the add box", key: Qt.Key_Equal, signals: ["timelineShowAddBox"] },
                { tag: "Ctrl+Equal steps the focus near", key: Qt.Key_Equal, modifiers: Qt.ControlModifier,
                  signals: ["focusNear2"] },
                { tag: "P opens the preferences", key: Qt.Key_P, calls: ["propertiesBox"] },
                { tag: "Ctrl+P opens the preferences like P", key: Qt.Key_P, modifiers: Qt.ControlModifier,
                  calls: ["propertiesBox"] },
                { tag: "F12 opens the preferences", key: Qt.Key_F12, calls: ["propertiesBox"] },
                { tag: "Ctrl+D duplicates", key: Qt.Key_D, modifiers: Qt.ControlModifier,
                  signals: ["timelineFrameDuplicate"] },
                { tag: "Ctrl+N creates a project", key: Qt.Key_N, modifiers: Qt.ControlModifier,
                  signals: ["projectCreateNew"] },
                { tag: "Ctrl+C copies on the timeline", key: Qt.Key_C, modifiers: Qt.ControlModifier,
                  calls: ["copyFrames"] },
                { tag: "Ctrl+X cuts on the timeline", key: Qt.Key_X, modifiers: Qt.ControlModifier,
                  calls: ["cutFrames"] },
                { tag: "Ctrl+V pastes on the timeline", key: Qt.Key_V, modifiers: Qt.ControlModifier,
                  calls: ["pasteFrames"] },
                { tag: "Ctrl+O opens a project", key: Qt.Key_O, modifiers: Qt.ControlModifier,
                  calls: ["openProject"] },
                { tag: "Ctrl+W opens the preview window", key: Qt.Key_W, modifiers: Qt.ControlModifier,
                  calls: ["previewWindow"] },
                { tag: "Ctrl+I imports nothing without a project", key: Qt.Key_I, modifiers: Qt.ControlModifier },
                { tag: "C alone does nothing", key: Qt.Key_C },
                { tag: "F3 lists the last projects", key: Qt.Key_F3, calls: ["lastProjects"] },
                { tag: "F3 does nothing in the docs", key: Qt.Key_F3, tab: Nl.DocsTab },
                { tag: "F5 connects a camera in the capture tab", key: Qt.Key_F5, tab: Nl.CaptureTab,
                  signals: ["capturingDeviceConnect"] },
                { tag: "F5 reloads the docs", key: Qt.Key_F5, tab: Nl.DocsTab, signals: ["webPaneReload"] },
                { tag: "F5 does nothing in the timing tab", key: Qt.Key_F5 },
                { tag: "F6 maximizes the layout", key: Qt.Key_F6, calls: ["switchLayout:maximized"] },
                { tag: "F6 expands the docs", key: Qt.Key_F6, tab: Nl.DocsTab, signals: ["webPaneExpand"] },
                { tag: "F11 toggles full screen", key: Qt.Key_F11, calls: ["toggleFullscreen"] },
                { tag: "Escape dismisses", key: Qt.Key_Escape, signals: ["globalDismiss", "timelineDismiss"] },
                { tag: "Insert selects", key: Qt.Key_Insert, signals: ["timelineSelectFrame"] },
                { tag: "Delete deletes", key: Qt.Key_Delete, signals: ["timelineDeleteFrames"] },
                { tag: "Home goes to the start", key: Qt.Key_Home, signals: ["timelineGotoStart"] },
                { tag: "End goes to the end", key: Qt.Key_End, signals: ["timelineGotoEnd"] },
                { tag: "Left steps back", key: Qt.Key_Left, signals: ["timelinePrevFrame"] },
                { tag: "Shift+Left selects, then steps back", key: Qt.Key_Left, modifiers: Qt.ShiftModifier,
                  signals: ["timelineSelectFrame", "timelinePrevFrame"] },
                { tag: "Right steps on", key: Qt.Key_Right, signals: ["timelineNextFrame"] },
                { tag: "Left steps the video player", key: Qt.Key_Left, tab: Nl.VideoTab,
                  signals: ["videoPlayerStepLeft"] },
                { tag: "Right steps the video player", key: Qt.Key_Right, tab: Nl.VideoTab,
                  signals: ["videoPlayerStepRight"] },
                { tag: "Space stops the RAM preview", key: Qt.Key_Space, calls: ["stopPlayRamPreview"] },
                { tag: "Space plays the video", key: Qt.Key_Space, tab: Nl.VideoTab,
                  signals: ["togglePlayerPlayPause"] },
                { tag: "Tab switches the display in the capture tab", key: Qt.Key_Tab, tab: Nl.CaptureTab,
                  signals: ["switchDisplayTab"] },
                { tag: "Tab does nothing in the timing tab", key: Qt.Key_Tab },
                { tag: "Enter closes a dialog", key: Qt.Key_Enter, signals: ["dialogClosing"] },
                { tag: "Ctrl+Enter does nothing", key: Qt.Key_Enter, modifiers: Qt.ControlModifier },
                { tag: "Return without a camera announces the unavailable capture", key: Qt.Key_Return,
                  signals: ["accessToUnavailFeature"] },
                { tag: "Backspace", key: Qt.Key_Backspace, signals: ["key_Backspace"] },
                { tag: "media Play", key: Qt.Key_MediaPlay, media: true, signals: ["key_MediaPlay"] },
                { tag: "media Play/Pause", key: Qt.Key_MediaTogglePlayPause, media: true, signals: ["key_MediaTogglePlayPause"] },
                { tag: "media Stop", key: Qt.Key_MediaStop, media: true, signals: ["key_MediaStop"] },
                { tag: "media Next", key: Qt.Key_MediaNext, media: true, signals: ["key_MediaNext"] },
                { tag: "F2 alone does nothing", key: Qt.Key_F2 },
            ]
        }

        function test_keys_without_a_dialog(data) {
            if (data.tab !== undefined)
                WebcamGlobal.currentActiveTab = data.tab
            // The test case's own key events know no media keys.
            if (data.media)
                hold(data.key, Qt.NoModifier, 0)
            else
                keyClick(data.key, data.modifiers === undefined ? Qt.NoModifier : data.modifiers)
            compare(pressSignals(), data.signals === undefined ? [] : data.signals)
            compare(appWindow.calls, data.calls === undefined ? [] : data.calls)
        }

        function test_keypad_keys_data() {
            return [
                { tag: "Minus", key: Qt.Key_Minus, signals: ["timelineHideAddBox", "globalDismiss", "timelineDismiss"] },
                { tag: "Plus", key: Qt.Key_Plus, signals: ["timelineShowAddBox"] },
                { tag: "7 with Num Lock off (Home)", key: Qt.Key_Home, signals: ["timelineGotoStart"] },
                { tag: "7 with Num Lock on", key: Qt.Key_7, signals: ["timelineGotoStart"] },
                { tag: "9", key: Qt.Key_9, signals: ["timelineGotoStart"] },
                { tag: "PageUp", key: Qt.Key_PageUp, signals: ["timelineGotoStart"] },
                { tag: "1 with Num Lock off (End)", key: Qt.Key_End, signals: ["timelineGotoEnd"] },
                { tag: "1 with Num Lock on", key: Qt.Key_1, signals: ["timelineGotoEnd"] },
                { tag: "3", key: Qt.Key_3, signals: ["timelineGotoEnd"] },
                { tag: "PageDown", key: Qt.Key_PageDown, signals: ["timelineGotoEnd"] },
                { tag: "Left", key: Qt.Key_Left, signals: ["timelinePrevFrame"] },
                { tag: "Right", key: Qt.Key_Right, signals: ["timelineNextFrame"] },
                { tag: "Left in the video tab stays on the timeline", key: Qt.Key_Left, tab: Nl.VideoTab,
                  signals: ["timelinePrevFrame"] },
                { tag: "Delete", key: Qt.Key_Delete, signals: ["timelineDeleteFrames"] },
                { tag: "0 in the video tab", key: Qt.Key_0, tab: Nl.VideoTab, signals: ["togglePlayerPlayPause"] },
                { tag: "0 in the timing tab", key: Qt.Key_0, calls: ["stopPlayRamPreview"] },
                { tag: "0 in the capture tab", key: Qt.Key_0, tab: Nl.CaptureTab },
                { tag: "Enter runs the return action", key: Qt.Key_Enter, signals: ["accessToUnavailFeature"] },
                { tag: "5 does nothing", key: Qt.Key_5 },
                { tag: "Up does nothing", key: Qt.Key_Up },
                { tag: "asterisk does nothing", key: Qt.Key_Asterisk },
                { tag: "Insert (0 with Num Lock off) does nothing", key: Qt.Key_Insert },
            ]
        }

        function test_keypad_keys(data) {
            if (data.tab !== undefined)
                WebcamGlobal.currentActiveTab = data.tab
            keyClick(data.key, Qt.KeypadModifier)
            compare(pressSignals(), data.signals === undefined ? [] : data.signals)
            compare(appWindow.calls, data.calls === undefined ? [] : data.calls)
        }

        function test_auto_repeated_keys_data() {
            return [
                { tag: "held Left moves one frame", key: Qt.Key_Left, signals: ["timelinePrevFrame"] },
                { tag: "held Right moves one frame", key: Qt.Key_Right, signals: ["timelineNextFrame"] },
                { tag: "held keypad Left moves one frame", key: Qt.Key_Left, modifiers: Qt.KeypadModifier,
                  signals: ["timelinePrevFrame"] },
                { tag: "held keypad Enter returns once, then closes dialogs", key: Qt.Key_Enter,
                  modifiers: Qt.KeypadModifier, signals: ["accessToUnavailFeature", "dialogClosing", "dialogClosing"] },
                { tag: "held keypad Minus goes on hiding the add box", key: Qt.Key_Minus, modifiers: Qt.KeypadModifier,
                  signals: ["timelineHideAddBox", "globalDismiss", "timelineDismiss", "timelineHideAddBox",
                            "timelineHideAddBox"] },
                { tag: "held Home repeats", key: Qt.Key_Home, signals: ["timelineGotoStart", "timelineGotoStart",
                                                                        "timelineGotoStart"] },
                { tag: "held Tab in a dialog moves the choice once", key: Qt.Key_Tab, dialog: true, signals: ["tab"] },
            ]
        }

        function test_auto_repeated_keys(data) {
            if (data.dialog)
                openDialog()
            hold(data.key, data.modifiers === undefined ? Qt.NoModifier : data.modifiers, 2)
            compare(pressSignals(), data.signals)
        }

        function test_space_is_a_momentary_switch_of_the_capture_view() {
            WebcamGlobal.currentActiveTab = Nl.CaptureTab
            WebcamGlobal.camboxState = "liveViewPreviewIsOn"
            const showCaptured = () => WebcamGlobal.camboxState = "capturedPreviewIsOn"
            const showLive = () => WebcamGlobal.camboxState = "liveViewPreviewIsOn"
            WebcamGlobal.displayTabShowCaptiured.connect(showCaptured)
            WebcamGlobal.displayTabShowLiveView.connect(showLive)
            try {
                QmlTest.sendKey(keyHandler, true, Qt.Key_Space, Qt.NoModifier, false)
                compare(WebcamGlobal.camboxState, "capturedPreviewIsOn")
                for (let i = 0; i < 5; ++i) {
                    QmlTest.sendKey(keyHandler, false, Qt.Key_Space, Qt.NoModifier, true)
                    QmlTest.sendKey(keyHandler, true, Qt.Key_Space, Qt.NoModifier, true)
                    compare(WebcamGlobal.camboxState, "capturedPreviewIsOn")
                }
                QmlTest.sendKey(keyHandler, false, Qt.Key_Space, Qt.NoModifier, false)
                compare(WebcamGlobal.camboxState, "liveViewPreviewIsOn")
                compare(pressSignals(), ["displayTabShowCaptiured", "displayTabShowLiveView"])

                // From the captured frame, Space shows the live picture while held.
                WebcamGlobal.camboxState = "capturedPreviewIsOn"
                keyPress(Qt.Key_Space)
                compare(WebcamGlobal.camboxState, "liveViewPreviewIsOn")
                keyRelease(Qt.Key_Space)
                compare(WebcamGlobal.camboxState, "capturedPreviewIsOn")
            } finally {
                WebcamGlobal.displayTabShowCaptiured.disconnect(showCaptured)
                WebcamGlobal.displayTabShowLiveView.disconnect(showLive)
            }
        }

        function test_space_release_outside_the_capture_tab_changes_no_view() {
            keyPress(Qt.Key_Space)
            keyRelease(Qt.Key_Space)
            compare(pressSignals(), [])
            compare(appWindow.calls, ["stopPlayRamPreview"])
        }

        function test_alt_makes_the_timeline_still_until_a_key_is_released() {
            keyPress(Qt.Key_Alt)
            verify(!WebcamGlobal.timelineInteractive)
            compare(sent, ["key_Alt"])
            keyRelease(Qt.Key_Alt)
            verify(WebcamGlobal.timelineInteractive)
            compare(sent, ["key_Alt", "keysReleased"])
        }

        function test_escape_clears_the_screenshot_mode_and_layer_settings() {
            WebcamGlobal.layersSettingsOn = true
            keyClick(Qt.Key_Escape)
            verify(!WebcamGlobal.printScreenModeOn)
            verify(!WebcamGlobal.layersSettingsOn)
        }

        function test_f1_opens_the_docs() {
            WebcamGlobal.mainTabsState = "timingUIisOn"
            keyClick(Qt.Key_F1)
            compare(WebcamGlobal.mainTabsState, "docsUIisOn")
            WebcamGlobal.mainTabsState = "captureUIisOn"
        }

        function test_return_deletes_an_armed_selection_instead_of_capturing() {
            FramesModel.deletionConfirmed = true
            keyClick(Qt.Key_Return)
            compare(pressSignals(), ["globalDismiss"])
        }

        function test_keys_while_a_dialog_is_open_data() {
            return [
                { tag: "Escape closes when idle", key: Qt.Key_Escape, signals: ["globalDismiss", "dialogClosing"] },
                { tag: "Escape leaves the dialog open while a job reports progress", key: Qt.Key_Escape,
                  busy: true },
                { tag: "Return confirms when idle", key: Qt.Key_Return, signals: ["globalConfirm", "dialogClosing"] },
                { tag: "Return does nothing while a job runs", key: Qt.Key_Return, busy: true },
                { tag: "Tab moves the choice", key: Qt.Key_Tab, signals: ["tab"] },
                { tag: "Left moves the choice", key: Qt.Key_Left, signals: ["tab"] },
                { tag: "Right moves the choice", key: Qt.Key_Right, signals: ["tab"] },
                { tag: "Space does nothing without the video extractor", key: Qt.Key_Space },
                { tag: "Space plays the extractor's video", key: Qt.Key_Space, extractor: true,
                  signals: ["togglePlayerPlayPause"] },
                { tag: "Delete does nothing", key: Qt.Key_Delete },
                { tag: "P does nothing", key: Qt.Key_P },
                { tag: "keypad Minus does nothing", key: Qt.Key_Minus, modifiers: Qt.KeypadModifier },
                { tag: "Ctrl+N does nothing", key: Qt.Key_N, modifiers: Qt.ControlModifier },
            ]
        }

        function test_keys_while_a_dialog_is_open(data) {
            openDialog()
            if (data.busy)
                MainWindow.progressTotal = 4
            WebcamGlobal.videoExtractorOn = data.extractor === true
            WebcamGlobal.printScreenModeOn = true
            WebcamGlobal.layersSettingsOn = true
            keyClick(data.key, data.modifiers === undefined ? Qt.NoModifier : data.modifiers)
            compare(pressSignals(), data.signals === undefined ? [] : data.signals)
            compare(appWindow.calls, [])
            if (data.key === Qt.Key_Escape) {
                verify(!WebcamGlobal.printScreenModeOn)
                verify(!WebcamGlobal.layersSettingsOn)
            }
            if (data.key === Qt.Key_Return)
                verify(!WebcamGlobal.layersSettingsOn)
        }

        // A secondary window's frame defines few of the scene's functions and
        // has no timeline: the keys that call the others do nothing there.
        function test_keys_calling_functions_the_scene_lacks_do_nothing() {
            const frame = Qt.createQmlObject('import QtQuick; import "qrc:/"; Item {'
                    + ' id: appWindow; anchors.fill: parent; property int fullscreenCalls: 0;'
                    + ' function toggleFullscreen() { ++fullscreenCalls }'
                    + ' Item { id: timelineBox } KeyShortcuts { id: frameKeys } }', appWindow, "frame")
            const frameKeys = frame.children[1]
            frameKeys.forceActiveFocus()
            failOnWarning(/./)
            WebcamGlobal.connected = true
            try {
                for (const tab of [Nl.CaptureTab, Nl.TimingTab, Nl.VideoTab]) {
                    WebcamGlobal.currentActiveTab = tab
                    for (const key of [Qt.Key_P, Qt.Key_F3, Qt.Key_F5, Qt.Key_F6, Qt.Key_F12, Qt.Key_Space])
                        keyClick(key)
                    for (const key of [Qt.Key_O, Qt.Key_W, Qt.Key_I, Qt.Key_C, Qt.Key_X, Qt.Key_V])
                        keyClick(key, Qt.ControlModifier)
                    keyClick(Qt.Key_0, Qt.KeypadModifier)
                }
                keyClick(Qt.Key_F11)
            } finally {
                WebcamGlobal.connected = false
            }
            compare(appWindow.calls, [])
            compare(frame.fullscreenCalls, 1)
            frame.destroy()
        }

        function projectFixture() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            return copy
        }

        // Ctrl+S must not even ask for a save the saving side would refuse or
        // that a dialog stands in front of.
        function test_ctrl_s_saves_only_a_loaded_idle_project_without_a_dialog() {
            verify(!MainWindow.projectLoaded)
            keyClick(Qt.Key_S, Qt.ControlModifier)
            compare(pressSignals(), [])

            compare(MainWindow.projectFileOpen(projectFixture()), Nl.FileIsOk)
            compare(MainWindow.currentThreadOperation, Nl.OAddFrames)
            keyClick(Qt.Key_S, Qt.ControlModifier)
            // The load's progress dialog.
            openDialog()
            keyClick(Qt.Key_S, Qt.ControlModifier)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            keyClick(Qt.Key_S, Qt.ControlModifier)
            compare(pressSignals(), [])

            MainWindow.qmlDialogUrl = ""
            keyClick(Qt.Key_S, Qt.ControlModifier)
            compare(pressSignals(), ["saveProject"])
            keyClick(Qt.Key_S, Qt.ControlModifier | Qt.ShiftModifier)
            compare(pressSignals(), ["saveProject", "saveProject"])

            // A file job of the loaded project: the cleanup after a save.
            verify(MainWindow.saveProjectXmlFile(Nl.SaveProjectAndCleanup))
            verify(MainWindow.projectLoaded)
            compare(MainWindow.currentThreadOperation, Nl.OCleanupProject)
            keyClick(Qt.Key_S, Qt.ControlModifier)
            compare(MainWindow.currentThreadOperation, Nl.OCleanupProject)
            compare(pressSignals(), ["saveProject", "saveProject"])
            tryCompare(MainWindow, "currentThreadOperation", Nl.ONoOperation, 30000)

            // Ctrl+I imports into a loaded project.
            keyClick(Qt.Key_I, Qt.ControlModifier)
            compare(appWindow.calls, ["importClipboardImages"])
            MainWindow.closeProject()
        }
    }
}
