import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The preferences page shown by the dialog host and clicked as a user clicks it.
Rectangle {
    id: appWindow
    color: "#393939"
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    // The scene clears the dialog when it is asked to close.
    Connections {
        target: WebcamGlobal
        function onDialogClosing() { MainWindow.qmlDialogUrl = "" }
    }

    KeyShortcuts { id: keyHandler }
    Dialog { id: host }
    ToolTip { id: toolTip; z: 3000 }

    SignalSpy { id: autosaveSpy; target: WebcamGlobal; signalName: "autosave" }
    SignalSpy { id: closingSpy; target: WebcamGlobal; signalName: "dialogClosing" }
    SignalSpy { id: globalSaveSpy; target: WebcamGlobal; signalName: "globalSave" }
    SignalSpy { id: reloadSpy; target: WebcamGlobal; signalName: "reloadCapturingDevice" }
    SignalSpy { id: changedSpy; target: WebcamGlobal; signalName: "changed" }

    TestCase {
        id: test
        name: "Preferences"
        when: windowShown

        property var page: null
        // The order in which the closing signals came.
        property var order: []

        Connections {
            target: WebcamGlobal
            function onAutosave() { test.order.push("autosave") }
            function onDialogClosing() { test.order.push("dialogClosing") }
            function onGlobalSave() { test.order.push("globalSave") }
        }

        function find(name) {
            const found = findChild(test.page, name)
            verify(found, name)
            return found
        }

        function click(name) {
            const item = find(name)
            verify(item.visible, name + " shown")
            mouseClick(item)
            return item
        }

        function open() {
            MainWindow.qmlDialogUrl = "PropertiesDialog.qml"
            tryCompare(host.loader, "status", Loader.Ready, 30000)
            test.page = host.page
            compare(test.page.objectName, "propertiesDialog")
            waitForRendering(test.page)
        }

        // The row appears for the photo camera kind; the column places it on
        // its next polish.
        function photoCameraKind() {
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceCanonEOS
            waitForRendering(test.page)
        }

        function typeInto(name, text) {
            const input = find(name)
            mouseClick(input)
            tryVerify(() => input.hasFocus, 30000, name + " takes the keys")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            keyClick(Qt.Key_Return)
        }

        function tintedButton(item, color) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.tint !== undefined && child.tint === Qt.color(color) && child.visible
                        && child.objectName === "")
                    return child
                const inner = tintedButton(child, color)
                if (inner)
                    return inner
            }
            return null
        }

        function init() {
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceWebcam
            WebcamGlobal.connected = false
            WebcamGlobal.showToolTips = true
            WebcamGlobal.soundsOn = true
            autosaveSpy.clear()
            closingSpy.clear()
            globalSaveSpy.clear()
            reloadSpy.clear()
            changedSpy.clear()
            test.order = []
            open()
        }

        function cleanup() {
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.hoveredItem = null
            test.page = null
        }

        function test_each_switch_changes_its_value_and_writes_its_key_data() {
            return [
                { tag: "jump to last frame", name: "jumpToLastFrameCheck", window: false,
                  property: "jumpToLastFrame", key: "jumpToLastFrame" },
                { tag: "sounds", name: "soundsCheck", window: false, property: "soundsOn", key: "soundsOn" },
                { tag: "beep on capture", name: "beepCheck", window: false, property: "beepWhenCaptured",
                  key: "beepWhenCaptured" },
                { tag: "tool tips", name: "toolTipsCheck", window: false, property: "showToolTips",
                  key: "showToolTips" },
                { tag: "autosave", name: "autosaveCheck", window: true, property: "performAutosave",
                  key: "performAutosave" },
                { tag: "inactivity pause", name: "inactivityCheck", window: false, property: "inactivityWatchOn",
                  key: "inactivityWatcher", canon: true },
            ]
        }

        function test_each_switch_changes_its_value_and_writes_its_key(data) {
            if (data.canon)
                photoCameraKind()
            const target = data.window ? MainWindow : WebcamGlobal
            const before = target[data.property]
            const box = click(data.name)
            compare(target[data.property], !before)
            compare(box.checked, !before)
            compare(MainWindow.getSetting(data.key, before), !before)
            click(data.name)
            compare(target[data.property], before)
            compare(MainWindow.getSetting(data.key, !before), before)
        }

        function test_beep_waits_for_the_sounds() {
            const beep = find("beepCheck")
            verify(beep.active)
            click("soundsCheck")
            verify(!WebcamGlobal.soundsOn)
            verify(!beep.active)
            const before = WebcamGlobal.beepWhenCaptured
            mouseClick(beep)
            compare(WebcamGlobal.beepWhenCaptured, before)
        }

        function test_numbers_take_their_range_and_write_their_key_data() {
            return [
                { tag: "inactivity minutes", name: "inactivityInput", window: false, property: "inactivityMaximum",
                  key: "inactivityMax", typed: "30", expected: 30 },
                { tag: "200 inactivity minutes are refused", name: "inactivityInput", window: false,
                  property: "inactivityMaximum", key: "inactivityMax", typed: "200", refused: 200 },
                { tag: "autosave minutes", name: "autosaveDelayInput", window: true, property: "autosaveDelay",
                  key: "autosaveDelay", typed: "10", expected: 10 },
            ]
        }

        function test_numbers_take_their_range_and_write_their_key(data) {
            WebcamGlobal.inactivityWatchOn = true
            photoCameraKind()
            const target = data.window ? MainWindow : WebcamGlobal
            typeInto(data.name, data.typed)
            const value = target[data.property]
            if (data.refused !== undefined) {
                verify(value !== data.refused, "refused")
                verify(value >= 5 && value <= 180, "within the range: " + value)
            } else {
                compare(value, data.expected)
            }
            compare(MainWindow.getSetting(data.key, -1), value)
        }

        function test_inactivity_minutes_wait_for_the_pause_switch() {
            WebcamGlobal.inactivityWatchOn = false
            photoCameraKind()
            verify(!find("inactivityInput").active)
            click("inactivityCheck")
            verify(find("inactivityInput").active)
        }

        function test_inactivity_row_shows_only_for_the_photo_camera_kind_data() {
            return [
                { tag: "web camera", kind: Nl.CapturingDeviceWebcam, shown: false },
                { tag: "video capture", kind: Nl.CapturingDeviceHDMITethering, shown: false },
                { tag: "no device", kind: Nl.NoCapturingDevice, shown: false },
                { tag: "photo camera", kind: Nl.CapturingDeviceCanonEOS, shown: true },
            ]
        }

        function test_inactivity_row_shows_only_for_the_photo_camera_kind(data) {
            MainWindow.currentCapturingDevice = data.kind
            compare(find("inactivityRow").visible, data.shown)
        }

        function test_language_boxes_store_the_name_and_ask_for_a_restart_data() {
            return [
                { tag: "Russian", name: "languageRussian", locale: "ru_RU", other: "languageEnglish" },
                { tag: "English", name: "languageEnglish", locale: "en_US", other: "languageRussian" },
            ]
        }

        function test_language_boxes_store_the_name_and_ask_for_a_restart(data) {
            const note = test.page.languageNote
            tryVerify(() => !note.blinking, 30000)
            click(data.name)
            compare(MainWindow.localeName, data.locale)
            compare(MainWindow.getSetting("localename", ""), data.locale)
            verify(find(data.name).checked)
            verify(!find(data.other).checked)
            verify(note.blinking)
            verify(Qt.colorEqual(note.color, LinkColor))
            tryVerify(() => !note.blinking && Qt.colorEqual(note.color, LinkColor2), 30000)
        }

        // The system's locale decides from now on: it is stored again only
        // when the program has a translation for it.
        function test_auto_language_hands_the_choice_to_the_system() {
            const system = MainWindow.getSystemLocale()
            const accepted = system === "en_US" || system === "ru_RU"
            click("languageRussian")
            click("languageAuto")
            compare(MainWindow.getSetting("localename", "none"), accepted ? system : "none")
            compare(MainWindow.localeName, accepted ? system : "ru_RU")
            verify(test.page.languageNote.blinking)
        }

        function test_each_size_button_stores_its_step_and_asks_for_a_restart_data() {
            const percents = [100, 125, 150, 200, 250, 300, 400, 500]
            return percents.map((percent, step) => ({ tag: percent + " %", step: step, percent: percent }))
        }

        function test_each_size_button_stores_its_step_and_asks_for_a_restart(data) {
            const normal = DefFontSizeNormal
            const note = test.page.fontSizeNote
            WebcamGlobal.fontSize = data.step === 0 ? 1 : 0
            tryVerify(() => !note.blinking, 30000)
            const button = click("fontSize_" + data.step)
            compare(button.toolTip, data.percent + "%")
            compare(WebcamGlobal.fontSize, data.step)
            compare(MainWindow.getSetting("fontsize", -1), data.step)
            verify(button.isToggled)
            for (let other = 0; other < 8; ++other)
                if (other !== data.step)
                    verify(!find("fontSize_" + other).isToggled)
            verify(note.blinking)
            compare(note.text, qsTranslate("ChangesWillTakeEffect", "Program restart required"))
            // The sizes of the running scene stay until the next start.
            compare(DefFontSizeNormal, normal)
        }

        function test_size_icons_grow_a_pixel_a_step() {
            for (let step = 1; step < 8; ++step)
                compare(find("fontSize_" + step).iconImage.width, find("fontSize_" + (step - 1)).iconImage.width + 1)
        }

        function test_auto_size_takes_the_screens_step() {
            WebcamGlobal.fontSize = 7
            click("fontSizeAuto")
            const step = MainWindow.getFontsize()
            compare(WebcamGlobal.fontSize, step)
            compare(MainWindow.getSetting("fontsize", -1), step)
            verify(test.page.fontSizeNote.blinking)
        }

        function test_tool_tips_switched_off_leave_the_screen_at_once() {
            const box = find("toolTipsCheck")
            mouseMove(box, box.width / 2, box.height / 2)
            tryVerify(() => toolTip.visible, 30000, "the switch shows its tool tip")
            compare(toolTip.target, box)
            mouseClick(box)
            verify(!WebcamGlobal.showToolTips)
            verify(!toolTip.visible, "hidden at once")
            const other = find("jumpToLastFrameCheck")
            mouseMove(other, other.width / 2, other.height / 2)
            // The tip waits for its target before it shows: there is none.
            compare(toolTip.target, null, "no tool tip on its way")
            verify(!toolTip.visible)
        }

        function test_clear_settings_forgets_recent_projects_and_the_editor() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const project = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(project !== "")
            MainWindow.setGroupSetting(LastProjectsKey, "golden", { "name": "golden", "path": project })
            MainWindow.addSetting("exteditorpath", "/usr/bin/true")
            MainWindow.addSetting("soundsOn", true)
            compare(Object.keys(MainWindow.getGroupSetting(LastProjectsKey)).length, 1)
            click("clearSettingsButton")
            compare(Object.keys(MainWindow.getGroupSetting(LastProjectsKey)).length, 0)
            compare(MainWindow.getSetting("exteditorpath", "none"), "none")
            compare(MainWindow.getSetting("soundsOn", "none"), "none")
        }

        function test_device_kind_buttons_store_the_kind_and_close_data() {
            return [
                { tag: "web cameras", name: "deviceWebcamButton", kind: Nl.CapturingDeviceWebcam },
                { tag: "video capture", name: "deviceVideoCaptureButton", kind: Nl.CapturingDeviceHDMITethering },
            ]
        }

        function test_device_kind_buttons_store_the_kind_and_close(data) {
            MainWindow.addSetting("currentCapturingDevice", Nl.NoCapturingDevice)
            click(data.name)
            compare(MainWindow.getSetting("currentCapturingDevice", -1), data.kind)
            compare(reloadSpy.count, 1)
            compare(autosaveSpy.count, 1)
            compare(MainWindow.qmlDialogUrl, "")
        }

        function test_a_connected_device_is_not_reloaded() {
            WebcamGlobal.connected = true
            click("deviceVideoCaptureButton")
            compare(reloadSpy.count, 0)
            compare(MainWindow.qmlDialogUrl, "")
        }

        function test_lightbox_mode_and_colour() {
            const chooser = find("lightboxColorChooser")
            click("lightboxReference")
            compare(MainWindow.lightboxMode, Nl.LightboxModePicture)
            verify(!chooser.active)
            click("lightboxColor")
            compare(MainWindow.lightboxMode, Nl.LightboxModeColor)
            verify(find("lightboxColor").checked)
            verify(!find("lightboxReference").checked)
            verify(chooser.active)

            MainWindow.lightboxColor = "#00FF00"
            changedSpy.clear()
            mouseClick(chooser)
            tryVerify(() => chooser.isOpen, 30000)
            const swatch = tintedButton(chooser, "#FF9900")
            verify(swatch, "the orange swatch")
            waitForRendering(chooser)
            mouseClick(swatch)
            verify(Qt.colorEqual(MainWindow.lightboxColor, "#FF9900"))
            compare(changedSpy.count, 1)
        }

        function test_save_and_close_saves_closes_and_asks_fields_to_commit_data() {
            return [
                { tag: "the button", key: false },
                { tag: "Enter", key: true },
            ]
        }

        function test_save_and_close_saves_closes_and_asks_fields_to_commit(data) {
            const button = find("saveAndCloseButton")
            verify(button.activeFocus, "the button holds the focus")
            if (data.key)
                keyClick(Qt.Key_Return)
            else
                mouseClick(button)
            compare(autosaveSpy.count, 1)
            verify(globalSaveSpy.count >= 1)
            compare(test.order[0], "autosave")
            verify(test.order.indexOf("dialogClosing") > 0)
            verify(test.order.lastIndexOf("globalSave") > test.order.indexOf("dialogClosing"))
            compare(MainWindow.qmlDialogUrl, "")
        }

        function test_closing_by_the_host_also_asks_fields_to_commit() {
            mouseClick(host.closeButton)
            compare(MainWindow.qmlDialogUrl, "")
            verify(globalSaveSpy.count >= 1)
            compare(autosaveSpy.count, 0)
        }

        function test_tabs_show_the_about_box_and_the_licences() {
            const tabs = test.page.tabs
            compare(tabs.tabCount, 3)
            compare(tabs.currentTabName, "settings")
            tabs.showTab("about")
            verify(findChild(test.page, "aboutCredits").visible)
            tabs.showTab("licenses")
            verify(findChild(test.page, "eulaText").visible)
        }

        function saveShot(name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/prefs_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(appWindow.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_screenshots() {
            if (QmlTest.shotDir === "")
                skip("no screenshot folder")
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceCanonEOS
            MainWindow.lightboxMode = Nl.LightboxModeColor
            saveShot("settings")
            const tabs = test.page.tabs
            tabs.showTab("about")
            saveShot("about")
            tabs.showTab("licenses")
            saveShot("licenses")
            tabs.showTab("settings")
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceWebcam
            const chooser = find("lightboxColorChooser")
            mouseClick(chooser)
            tryVerify(() => chooser.isOpen, 30000)
            saveShot("colours")
        }
    }
}
