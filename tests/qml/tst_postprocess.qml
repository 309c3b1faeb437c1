import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The post-processing controls on their own: each writes its key of the
// shared post-processing settings. With ZV_SHOT_DIR set it saves
// postprocess_*_step<N>_<locale>.png.
Rectangle {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)
    color: GlobalDarkestColor

    Rectangle {
        id: panel
        width: ControlsPanesBoxW
        height: controls.height + DefFontSizeNormal_x2
        color: GlobalDarkerColor

        Column {
            id: controls
            x: DefFontSizeNormal
            y: DefFontSizeNormal
            width: parent.width - DefFontSizeNormal_x2
            spacing: DefFontSizeNormal

            FiltersControls { id: filters }

            // Wired as the filters tab wires it.
            ChromaBox {
                id: chroma
                width: parent.width
                onApplyChroma: {
                    WebcamGlobal.eyedropperOn = false
                    WebcamGlobal.chromakeyOn = false
                    WebcamGlobal.setPostProcessSetting(valueName, value)
                }
                onDisableChroma: WebcamGlobal.removePostProcessSetting(valueName)
            }

            PostProcessBackground { id: background; width: parent.width }

            PostProcessValue {
                id: contrast
                width: parent.width
                valueName: "contrast"
                title: "Adjust Contrast"
                minimum: 0
                maximum: 40
                defaultValue: 0
                displayMultiplyer: 0.1
                decimals: 2
                toolTip: "Min: %1, Max: %2".arg(0).arg(4)
            }
            PostProcessValue {
                id: denoise
                width: parent.width
                valueName: "denoise"
                title: "Remove Noise"
                minimum: 0
                maximum: 100
                defaultValue: 0
            }
            PostProcessValue {
                id: saturation
                width: parent.width
                valueName: "saturation"
                title: "Adjust Saturation"
                minimum: 0
                maximum: 100
                defaultValue: 50
            }
        }
    }

    TestCase {
        id: testCase
        name: "PostProcess"
        when: windowShown

        function part(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function shoot(item, name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/postprocess_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        // A click on the track beside the handle: one step towards that side.
        function stepSlider(slider, up) {
            const x = up ? slider.trackX + slider.trackWidth - 2 : slider.trackX + 2
            mouseClick(slider, x, slider.height - DefFontSizeNormal)
        }

        // The slider's own apply button, shown while its value is unstored.
        function applyButtonOf(slider) {
            const found = findByText(slider, qsTranslate("SliderNew", "Apply"))
            verify(found !== null, "apply button")
            return found
        }

        function findByText(item, text) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.text === text && child.buttonClick !== undefined)
                    return child
                const deeper = findByText(child, text)
                if (deeper)
                    return deeper
            }
            return null
        }

        function reopenProject() {
            MainWindow.closeProject()
            tryVerify(() => !MainWindow.projectLoaded, 30000)
            compare(MainWindow.projectFileOpen(projectCopy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
        }

        property string projectCopy: ""

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            projectCopy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(projectCopy !== "")
            compare(MainWindow.projectFileOpen(projectCopy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        function cleanupTestCase() {
            MainWindow.closeProject()
        }

        function init() {
            WebcamGlobal.postProcessing = Nl.NonRealtimeProcessing
            for (const key of ["contrast", "denoise", "saturation", "chromakey", "background"])
                WebcamGlobal.removePostProcessSetting(key)
            waitForRendering(panel)
        }

        function test_the_filters_switch_flips_between_off_and_the_filters_preview() {
            compare(filters.text, qsTranslate("FiltersControls", "Filters On"))
            verify(filters.isToggled)
            compare(filters.icon, "svgicons/okay-bw.svg")
            mouseClick(filters)
            compare(WebcamGlobal.postProcessing, Nl.NoProcessing)
            compare(filters.text, qsTranslate("FiltersControls", "Filters Off"))
            compare(filters.icon, "svgicons/none-bw.svg")
            verify(!contrast.active && !chroma.active, "the filters wait for the preview")
            mouseClick(filters)
            compare(WebcamGlobal.postProcessing, Nl.NonRealtimeProcessing)
            // The realtime mode is not this switch's to change.
            WebcamGlobal.postProcessing = Nl.RealtimeProcessing
            compare(filters.text, qsTranslate("FiltersControls", "Filters Off"))
            verify(!filters.isToggled)
            mouseClick(filters)
            compare(WebcamGlobal.postProcessing, Nl.RealtimeProcessing)
        }

        function test_a_value_is_stored_off_its_default_and_removed_back_at_it() {
            compare(saturation.value, 50)
            stepSlider(saturation, true)
            compare(saturation.value, 51)
            verify(WebcamGlobal.postProcessSettings["saturation"] === undefined, "stored on release or apply only")
            mouseClick(applyButtonOf(saturation))
            compare(WebcamGlobal.postProcessSettings["saturation"], 51)
            stepSlider(saturation, false)
            compare(saturation.value, 50)
            mouseClick(applyButtonOf(saturation))
            verify(!("saturation" in WebcamGlobal.postProcessSettings), "saturation 50 leaves the map")

            stepSlider(denoise, true)
            mouseClick(applyButtonOf(denoise))
            compare(WebcamGlobal.postProcessSettings["denoise"], 1)
            denoise.defaultsBtnPressed()
            verify(!("denoise" in WebcamGlobal.postProcessSettings), "the defaults button removes the key")
        }

        function test_contrast_is_shown_in_tenths_with_two_decimals() {
            contrast.value = 25
            compare(contrast.displayedValue, "2.50")
            compare(contrast.toolTip, "Min: 0, Max: 4")
            contrast.value = 0
            compare(contrast.displayedValue, "0.00")
        }

        function test_stored_values_come_back_when_a_project_loads() {
            WebcamGlobal.setPostProcessSetting("contrast", 12)
            WebcamGlobal.setPostProcessSetting("saturation", 80)
            reopenProject()
            compare(contrast.value, 12)
            compare(saturation.value, 80)
            compare(denoise.value, 0)
            verify(!saturation.valueHasChanged)
        }

        function test_the_chroma_key_is_applied_as_kill_feather_and_colour_and_removed() {
            mouseClick(chroma.eyedropperButton)
            verify(WebcamGlobal.eyedropperOn && WebcamGlobal.chromakeyOn)
            verify(chroma.eyedropperButton.isToggled)
            const kill = WebcamGlobal.chromakeyColorValue["kill"]
            stepSlider(chroma.similaritySlider, kill < 100)
            const killNow = WebcamGlobal.chromakeyColorValue["kill"]
            compare(killNow, kill < 100 ? kill + 1 : kill - 1)
            compare(chroma.similaritySlider.value, killNow)
            verify(chroma.needUpdateSetting)
            const feather = WebcamGlobal.chromakeyColorValue["feather"]
            const expected = killNow + ";" + feather + ";" + String(WebcamGlobal.chromakeyColor)
            verify(/^\d+;\d+;#[0-9a-f]{6}$/.test(expected), expected)
            compare(chroma.value, expected)
            mouseClick(chroma.applyButton)
            verify(!chroma.needUpdateSetting)
            compare(WebcamGlobal.postProcessSettings["chromakey"], expected)
            verify(!WebcamGlobal.eyedropperOn && !WebcamGlobal.chromakeyOn, "applying ends the colour picking")
            mouseClick(chroma.removeButton)
            verify(!("chromakey" in WebcamGlobal.postProcessSettings))
        }

        function test_a_loaded_chroma_key_reaches_the_sliders_only_when_complete() {
            WebcamGlobal.setPostProcessSetting("chromakey", "40;7;#0000ff")
            reopenProject()
            compare(chroma.similaritySlider.value, 40)
            compare(chroma.blendSlider.value, 7)
            compare(WebcamGlobal.chromakeyColor, "#0000ff")
            compare(chroma.hueSlider.value, WebcamGlobal.chromakeyColorValue["shift"])
            compare(chroma.value, "40;7;#0000ff")

            WebcamGlobal.setPostProcessSetting("chromakey", "30;5")
            reopenProject()
            compare(chroma.similaritySlider.value, 40)
            compare(chroma.blendSlider.value, 7)
            compare(WebcamGlobal.chromakeyColorValue["kill"], 40)
            compare(WebcamGlobal.chromakeyColor, "#0000ff")
        }

        function test_the_background_entry_has_four_parts_even_without_a_picture() {
            WebcamGlobal.backgroundOn = true
            WebcamGlobal.backgroundPreviewScale = 1.0
            WebcamGlobal.backgroundImageIsReference = false
            WebcamGlobal.backgroundImage = "backdrop.png"
            compare(WebcamGlobal.postProcessSettings["background"], "true;1;backdrop.png;false")
            compare(part(background, "backgroundTitle").text, qsTranslate("PostProcessBackground", "Background") + ": backdrop.png")

            mouseClick(background.row.toggle)
            verify(!WebcamGlobal.backgroundOn)
            compare(WebcamGlobal.postProcessSettings["background"], "false;1;backdrop.png;false")
            compare(background.row.toolTip, qsTranslate("PostProcessBackground", "Background OFF"))
            mouseClick(background.row.toggle)

            stepSlider(background.row.slider, true)
            compare(WebcamGlobal.backgroundPreviewScale, 1.01)
            mouseClick(applyButtonOf(background.row.slider))
            compare(WebcamGlobal.postProcessSettings["background"], "true;1.01;backdrop.png;false")
            verify(!background.row.slider.valueHasChanged)

            WebcamGlobal.backgroundImageIsReference = true
            compare(WebcamGlobal.postProcessSettings["background"], "true;1.01;backdrop.png;true")
            verify(!background.pathSelector.active, "the reference frame is not chosen from a file")
            WebcamGlobal.backgroundImageIsReference = false

            mouseClick(background.removeButton)
            compare(WebcamGlobal.backgroundImage, "")
            compare(WebcamGlobal.postProcessSettings["background"], "true;1.01;;false")
            compare(part(background, "backgroundTitle").text, qsTranslate("PostProcessBackground", "Background") + ": ")
            verify(!background.row.active)
        }

        function test_zz_screenshot() {
            WebcamGlobal.backgroundImage = "backdrop.png"
            WebcamGlobal.postProcessing = Nl.NonRealtimeProcessing
            saturation.value = 64
            contrast.value = 12
            waitForRendering(panel)
            shoot(panel, "controls")
            WebcamGlobal.postProcessing = Nl.NoProcessing
            waitForRendering(panel)
            shoot(panel, "controls_off")
        }
    }
}
