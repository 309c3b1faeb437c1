import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The camera's property controls: what they ask of the camera and how its
// answers move them.
Item {
    id: host
    width: Math.round(360 * DpiScale)
    height: Math.round(520 * DpiScale)

    Rectangle {
        anchors.fill: parent
        color: GlobalDarkestColor
    }

    Loader {
        id: box
        x: DefFontSizeNormal
        y: DefFontSizeNormal
        width: host.width - 2 * DefFontSizeNormal
        active: false
        sourceComponent: CameraProperties {}
    }

    SignalSpy { id: requestSpy; target: WebcamGlobal; signalName: "webCameraProperty" }
    SignalSpy { id: settingsSpy; target: WebcamGlobal; signalName: "showCamSettings" }

    TestCase {
        name: "CameraProperties"
        when: windowShown

        function requests() {
            const list = []
            for (let i = 0; i < requestSpy.count; ++i)
                list.push([requestSpy.signalArguments[i][0], requestSpy.signalArguments[i][1]])
            return list
        }

        function load() {
            box.active = false
            requestSpy.clear()
            box.active = true
            verify(box.item)
            return box.item
        }

        function init() {
            WebcamGlobal.connected = true
            settingsSpy.clear()
        }

        function cleanupTestCase() {
            box.active = false
            WebcamGlobal.connected = false
        }

        function test_auto_focus_asks_on_creation_and_follows_the_answers() {
            const panel = load()
            const button = panel.autoFocusButton
            compare(requests(), [[Nl.WebcamAutofocus, 0]])
            // A camera that refuses: -1 first, then the value read back.
            WebcamGlobal.webCameraPropChanged(Nl.WebcamAutofocus, -1.0)
            verify(!button.active)
            WebcamGlobal.webCameraPropChanged(Nl.WebcamAutofocus, 0.0)
            verify(button.active)
            verify(!button.on)
            compare(button.text, qsTranslate("CameraProperties", "Auto Focus") + ": " + qsTranslate("CameraProperties", "OFF"))
            requestSpy.clear()
            mouseClick(button)
            compare(requests(), [[Nl.WebcamAutofocus, 1]])
            requestSpy.clear()
            WebcamGlobal.connected = false
            compare(requests(), [[Nl.WebcamAutofocus, -1]])
        }

        function test_a_slider_moves_only_on_answers_in_range_data() {
            return [
                { tag: "an answer in range", prop: Nl.WebcamBrightness, answer: 200, value: 200 },
                { tag: "a refusal leaves it", prop: Nl.WebcamBrightness, answer: -1, value: 128 },
                { tag: "another property's answer", prop: Nl.WebcamContrast, answer: 10, value: 128 },
                { tag: "above the range", prop: Nl.WebcamBrightness, answer: 300, value: 128 }
            ]
        }

        function test_a_slider_moves_only_on_answers_in_range(data) {
            const panel = load()
            const slider = findChild(panel, "brightnessSlider")
            slider.value = 128
            WebcamGlobal.webCameraPropChanged(data.prop, data.answer)
            compare(slider.value, data.value)
        }

        function test_reading_asks_every_slider_and_a_manual_change_writes() {
            const panel = load()
            requestSpy.clear()
            mouseClick(panel.readButton)
            const asked = requests().filter(r => r[1] === -1).map(r => r[0]).sort((a, b) => a - b)
            compare(asked, [Nl.WebcamBrightness, Nl.WebcamContrast, Nl.WebcamSaturation, Nl.WebcamGain,
                            Nl.WebcamSharpness, Nl.WebcamZoom, Nl.WebcamFocus])
            requestSpy.clear()
            const gain = findChild(panel, "gainSlider")
            gain.changedManually(40.4)
            compare(requests(), [[Nl.WebcamGain, 40]])
            requestSpy.clear()
            const zoom = findChild(panel, "zoomSlider")
            zoom.value = 10
            WebcamGlobal.focusNear2()
            compare(zoom.value, 15)
            compare(requests(), [[Nl.WebcamZoom, 15]])
        }

        function test_the_driver_settings_button_stays_hidden_on_linux() {
            const panel = load()
            compare(onunix, true)
            verify(!panel.settingsButton.visible)
        }

        function test_shots() {
            if (QmlTest.shotDir === "")
                return
            const panel = load()
            panel.section.open = true
            WebcamGlobal.webCameraPropChanged(Nl.WebcamAutofocus, 1.0)
            WebcamGlobal.webCameraPropChanged(Nl.WebcamBrightness, 160)
            wait(500)
            const file = QmlTest.shotDir + "/cameraproperties_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(host.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }
    }
}
