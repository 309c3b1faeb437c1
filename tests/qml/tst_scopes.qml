import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The waveform and vectorscope views: the waveform's modes and intensity as
// its scope player gets them, and its ruler.
Item {
    id: host
    width: 900
    height: 600

    WaveFormBox {
        id: waveForm
        width: 450
        height: 560
    }

    VectorScopeBox {
        id: vectorScope
        x: 460
        width: 420
        height: 420
    }

    Component {
        id: waveFormComponent
        WaveFormBox { width: 300; height: 300 }
    }

    TestCase {
        name: "Scopes"
        when: windowShown

        function labels() {
            const shown = []
            const columns = findChild(waveForm, "waveFormColumns")
            for (let i = 0; i < columns.children.length; ++i) {
                const label = findChild(columns.children[i], "columnLabel")
                if (label)
                    shown.push(label.text)
            }
            return shown
        }

        function clickButton(name) {
            const button = findChild(waveForm, name)
            verify(button !== null, name)
            mouseClick(button)
        }

        function init() {
            waveForm.state = "parade"
            waveForm.percentMode = true
        }

        // The slider's default position counts once, as if moved there.
        function test_aNewWaveformStartsAsAParadeAtTheSlidersDefault() {
            const box = createTemporaryObject(waveFormComponent, host)
            verify(box !== null)
            compare(box.state, "parade")
            compare(box.intensitySlider.value, 20)
            compare(box.intencity, 32)
            compare(box.player.mode, Nl.WaveformImage)
            compare(box.player.settings, { "composite": false, "luminance": false, "intencity": 32 })
        }

        function test_eachModeButtonSendsItsSettingsAndLabelsItsColumns_data() {
            return [
                { tag: "composite", button: "compositeButton", composite: true, luminance: false,
                  labels: [qsTranslate("WaveFormBox", "Composite")] },
                { tag: "luminance", button: "luminanceButton", composite: false, luminance: true,
                  labels: [qsTranslate("WaveFormBox", "Luminance")] },
                { tag: "parade", button: "paradeButton", composite: false, luminance: false,
                  labels: ["R", "G", "B"] }
            ]
        }

        function test_eachModeButtonSendsItsSettingsAndLabelsItsColumns(data) {
            waveForm.state = data.tag === "parade" ? "luminance" : "parade"
            clickButton(data.button)
            compare(waveForm.state, data.tag)
            compare(waveForm.player.settings.composite, data.composite)
            compare(waveForm.player.settings.luminance, data.luminance)
            compare(waveForm.player.settings.intencity, waveForm.intencity)
            compare(findChild(waveForm, data.button).isToggled, true)
            compare(labels(), data.labels)
        }

        function test_theIntensitySliderSpansTwentyToEighty_data() {
            return [
                { tag: "top", value: 100, intencity: 80 },
                { tag: "bottom", value: 0, intencity: 20 },
                { tag: "middle", value: 50, intencity: 50 }
            ]
        }

        function test_theIntensitySliderSpansTwentyToEighty(data) {
            waveForm.state = "composite"
            const slider = waveForm.intensitySlider
            slider.value = data.value
            slider.changedManually(data.value)
            compare(waveForm.intencity, data.intencity)
            compare(waveForm.player.settings.intencity, data.intencity)
            compare(waveForm.player.settings.composite, true)
        }

        function test_aClickOnTheRightRulerTogglesPercentAndFraction() {
            const ruler = findChild(waveForm, "waveFormRuler")
            const right = (row) => findChild(ruler.children[row], "rightText").text
            const left = (row) => findChild(ruler.children[row], "leftText").text
            compare(left(0), "255")
            compare(left(1), "230")
            compare(left(9), "26")
            compare(right(1), "90%")
            const toggle = findChild(waveForm, "shareToggle")
            mouseClick(toggle, toggle.width / 2, toggle.height / 3)
            compare(right(1), "0.9")
            compare(right(0), "1.0")
            mouseClick(toggle, toggle.width / 2, toggle.height / 3)
            compare(right(1), "90%")
        }
    }
}
