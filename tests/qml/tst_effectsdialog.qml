import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The video effects dialog as the root scene opens it: each effect's button,
// its parameter controls and the remove button, read back from the shared
// effect text. With ZV_SHOT_DIR set it saves effectsdialog_step<N>_<locale>.png.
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

    SignalSpy { id: closingSpy; target: WebcamGlobal; signalName: "dialogClosing" }

    // Parameter controls of an imagined effect, for the cases the table does not have.
    Component {
        id: scrollControl
        PostProcessScrollControl {}
    }
    Component {
        id: dropDwnControl
        PostProcessDropDwnControl {}
    }
    Component {
        id: chromaControl
        PostProcessChromaControl {}
    }

    TestCase {
        id: testCase
        name: "EffectsDialog"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property var dialog: null

        function effectText(comment) {
            return qsTranslate("VideoEffects", comment)
        }

        function findItem(item, test) {
            if (!item)
                return null
            if (test(item))
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findItem(kids[i], test)
                if (found)
                    return found
            }
            return null
        }

        function row(index) {
            dialog.effectsList.positionViewAtIndex(index, ListView.Contain)
            const item = dialog.effectsList.itemAtIndex(index)
            verify(item !== null, "row " + index)
            return item
        }

        // The page loads asynchronously, and its parameter controls with it.
        function parameter(rowIndex, index) {
            const item = row(rowIndex)
            let control = null
            tryVerify(() => {
                control = findChild(item, "effectParam" + rowIndex + "_" + index)
                return control !== null
            }, 30000, "parameter " + rowIndex + "_" + index)
            return control
        }

        // The drop-downs of a row load one after another; the row's layout is
        // settled once the last has its list.
        function clickEffect(index) {
            const toggle = row(index).toggle
            mouseClick(toggle)
            const variables = dialog.effects[index].variables
            for (let i = 0; i < variables.length; ++i) {
                const control = parameter(index, i)
                if (control.listCount !== undefined)
                    tryVerify(() => control.listCount > 0, 30000)
            }
        }

        function toggledRows() {
            const rows = []
            for (let i = 0; i < dialog.effects.length; ++i) {
                if (row(i).toggle.isToggled)
                    rows.push(i)
            }
            return rows
        }

        function listedValues() {
            const pairs = []
            for (let i = 0; i < dialog.valuesModel.count; ++i)
                pairs.push(dialog.valuesModel.get(i).name + "=" + dialog.valuesModel.get(i).value)
            return pairs.join(":")
        }

        // Drags a slider's handle past one end of its track and lets it go. The
        // moves are given in the slider's own coordinates: the handle moves with them.
        function dragSliderTo(slider, toMaximum) {
            const handleMouse = findItem(slider, item => item.drag !== undefined && item.drag.target !== null
                                                         && item.drag.axis === Drag.XAxis)
            verify(handleMouse !== null)
            const start = handleMouse.mapToItem(slider, handleMouse.width / 2, handleMouse.height / 2)
            const end = toMaximum ? slider.width + handleMouse.width : -handleMouse.width
            mousePress(slider, start.x, start.y)
            for (let i = 1; i <= 10; ++i)
                mouseMove(slider, start.x + (end - start.x) * i / 10, start.y, 10, Qt.LeftButton)
            mouseRelease(slider, end, start.y)
        }

        function saveShot() {
            if (QmlTest.shotDir === "")
                return
            const file = QmlTest.shotDir + "/effectsdialog_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(host.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function openDialog() {
            root.postProcessFiltersDialog()
            // The page loads asynchronously: its parts exist before it is shown.
            const dialogHost = findChild(root, "dialogHost")
            tryCompare(dialogHost.loader, "status", Loader.Ready, 30000)
            dialog = dialogHost.page
            compare(dialog.objectName, "postProcessFiltersDialog")
            // The rows stay under the shade until their controls have loaded.
            tryCompare(dialog.shade, "visible", false, 30000)
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            WebcamGlobal.videoEffectsString = ""
            openDialog()
        }

        function cleanupTestCase() {
            WebcamGlobal.videoEffectsString = ""
            MainWindow.qmlDialogUrl = ""
        }

        function init() {
            WebcamGlobal.videoEffectsString = ""
        }

        function test_without_an_effect_no_row_is_current_and_the_name_says_so() {
            compare(WebcamGlobal.videoEffectsString, "")
            compare(dialog.currentRow, -1)
            compare(dialog.valuesModel.count, 0)
            compare(toggledRows(), [])
            verify(dialog.hint.visible)
            compare(WebcamGlobal.currentFilterHumanReadableName, qsTranslate("PostProcessFiltersDialog", "No Effect"))
            const name = findChild(dialog, "currentFilterName")
            compare(name.value, qsTranslate("PostProcessFiltersDialog", "No Effect"))
            // Without an effect the parameter controls stay off.
            verify(!parameter(3, 0).active)
        }

        function test_each_effect_button_gives_the_exact_text_of_its_table_entry_data() {
            return [
                { tag: "Normalize", row: 0,
                  text: "normalize=blackpt=000000:independence=1.0:smoothing=2:strength=1.0:whitept=ffffff" },
                { tag: "Colorize", row: 1, text: "colorize=hue=200:lightness=0.5:mix=1.0:saturation=0.5" },
                { tag: "Antiflicker", row: 2, text: "deflicker=mode=am:size=2" },
                { tag: "Sharpen", row: 3, text: "cas=strength=1" },
                { tag: "Average Blur", row: 4, text: "avgblur=sizeX=1" },
                { tag: "Gaussian Blur", row: 5, text: "gblur=sigma=0.5:steps=1" },
                { tag: "Spatial Smoothing", row: 6, text: "bilateral=sigmaR=0:sigmaS=0" }
            ]
        }

        function test_each_effect_button_gives_the_exact_text_of_its_table_entry(data) {
            // Another effect is active: the chosen one starts from its table entry.
            WebcamGlobal.videoEffectsString = data.row === 3 ? "avgblur=sizeX=7" : "cas=strength=40"
            clickEffect(data.row)
            compare(WebcamGlobal.videoEffectsString, data.text)
            compare(dialog.currentRow, data.row)
            compare(toggledRows(), [data.row])
            compare(WebcamGlobal.currentFilterHumanReadableName, effectText(data.tag))
            verify(!dialog.hint.visible)
            // The left column lists the options of the text, in its order.
            compare(listedValues(), data.text.substring(data.text.indexOf("=") + 1))
            // Clicking the active effect again keeps its values.
            clickEffect(data.row)
            compare(WebcamGlobal.videoEffectsString, data.text)
        }

        function test_a_slider_and_a_menu_change_the_effect_text() {
            clickEffect(5)
            compare(WebcamGlobal.videoEffectsString, "gblur=sigma=0.5:steps=1")
            const sigma = parameter(5, 0)
            const steps = parameter(5, 1)
            tryCompare(sigma, "selectedText", "0.5")
            verify(steps.active)
            compare(steps.value, 1)

            dragSliderTo(steps, true)
            compare(WebcamGlobal.videoEffectsString, "gblur=sigma=0.5:steps=6")
            compare(steps.value, 6)

            mouseClick(sigma, sigma.width / 2, sigma.height - DefFontSizeNormal)
            tryVerify(() => sigma.listShown)
            let entry = null
            tryVerify(() => {
                entry = findItem(host, item => item.visible && item.text === "0.8" && item.toggledFonColor !== undefined)
                return entry !== null
            })
            mouseClick(entry)
            compare(WebcamGlobal.videoEffectsString, "gblur=sigma=0.8:steps=6")
            tryCompare(sigma, "selectedText", "0.8")
            compare(listedValues(), "sigma=0.8:steps=6")

            // The slider hands over its lowest value as well.
            dragSliderTo(steps, false)
            compare(WebcamGlobal.videoEffectsString, "gblur=sigma=0.8:steps=1")
        }

        function test_a_grey_level_and_a_hue_number_reach_the_text_after_their_delay() {
            clickEffect(0)
            const blackpt = parameter(0, 0)
            tryCompare(blackpt, "value", 0)
            dragSliderTo(blackpt, true)
            tryCompare(WebcamGlobal, "videoEffectsString",
                       "normalize=blackpt=ffffff:independence=1.0:smoothing=2:strength=1.0:whitept=ffffff", 30000)
            tryCompare(blackpt, "value", 255)

            clickEffect(1)
            const hue = parameter(1, 0)
            tryCompare(hue, "value", 200)
            dragSliderTo(hue, true)
            tryCompare(WebcamGlobal, "videoEffectsString", "colorize=hue=360:lightness=0.5:mix=1.0:saturation=0.5", 30000)
        }

        function test_a_value_chosen_once_does_not_replace_a_later_effect_text() {
            clickEffect(3)
            dragSliderTo(parameter(3, 0), true)
            compare(WebcamGlobal.videoEffectsString, "cas=strength=100")
            // As a project that is opened brings its own effect.
            WebcamGlobal.videoEffectsString = "cas=strength=40"
            compare(WebcamGlobal.videoEffectsString, "cas=strength=40")
            compare(listedValues(), "strength=40")
            compare(parameter(3, 0).value, 40)
            clickEffect(3)
            compare(WebcamGlobal.videoEffectsString, "cas=strength=40")
        }

        function test_the_controls_load_the_values_of_the_current_text() {
            WebcamGlobal.videoEffectsString = "deflicker=mode=median:size=64"
            compare(dialog.currentRow, 2)
            tryCompare(parameter(2, 0), "selectedText", effectText("Median"))
            // The second menu loads a moment after the first.
            tryCompare(parameter(2, 1), "selectedText", "64")
            verify(!parameter(3, 0).active)

            WebcamGlobal.videoEffectsString = "bilateral=sigmaR=12:sigmaS=300"
            tryCompare(parameter(6, 0), "value", 300)
            tryCompare(parameter(6, 1), "value", 12)
            compare(parameter(6, 1).maximum, 100)
        }

        function test_a_parameter_with_a_single_allowed_value_is_never_loaded_data() {
            return [
                { tag: "slider", component: scrollControl, control: 1 },
                { tag: "grey level", component: chromaControl, control: 4 },
                { tag: "hue number", component: chromaControl, control: 5 },
                { tag: "menu", component: dropDwnControl, control: 0 }
            ]
        }

        function test_a_parameter_with_a_single_allowed_value_is_never_loaded(data) {
            WebcamGlobal.videoEffectsString = "cas=strength=40"
            const single = { "propname": "strength", "selected": "", "control": data.control,
                             "prop": [{ "name": "5", "value": "5" }] }
            const pair = { "propname": "strength", "selected": "", "control": data.control,
                           "prop": [{ "name": "5", "value": "5" }, { "name": "90", "value": "90" }] }
            const settings = variable => {
                const values = { "variable": variable, "host": dialog, "rowCurrent": true }
                if (data.component === chromaControl)
                    values.kind = data.control
                return values
            }
            const lone = createTemporaryObject(data.component, host, settings(single))
            const loaded = createTemporaryObject(data.component, host, settings(pair))
            verify(lone !== null && loaded !== null)
            const before = data.control === 0 ? lone.listCount : lone.value
            lone.updControl()
            loaded.updControl()
            if (data.control === 0) {
                compare(lone.listCount, before)
                compare(lone.selectedText, "")
                compare(loaded.listCount, 2)
            } else {
                compare(lone.value, before)
                compare(lone.minimum, 0)
                compare(loaded.minimum, 5)
                compare(loaded.maximum, 90)
            }
        }

        function test_remove_effect_clears_the_text_and_the_current_row() {
            clickEffect(3)
            compare(WebcamGlobal.videoEffectsString, "cas=strength=1")
            verify(dialog.removeButton.active)
            mouseClick(dialog.removeButton)
            compare(WebcamGlobal.videoEffectsString, "")
            compare(dialog.currentRow, -1)
            compare(dialog.valuesModel.count, 0)
            compare(toggledRows(), [])
            compare(WebcamGlobal.currentFilterHumanReadableName, qsTranslate("PostProcessFiltersDialog", "No Effect"))
            verify(!parameter(3, 0).active)
        }

        function test_save_and_close_asks_to_close_the_dialog() {
            closingSpy.clear()
            mouseClick(dialog.saveButton)
            verify(closingSpy.count >= 1)
            compare(MainWindow.qmlDialogUrl, "")
            tryVerify(() => findChild(root, "postProcessFiltersDialog") === null)
            // Open again for the tests that follow.
            openDialog()
        }

        function test_z_the_dialog_with_an_effect_on() {
            WebcamGlobal.videoEffectsString = "normalize=blackpt=202020:independence=0.6:smoothing=16:strength=0.8:whitept=f0f0f0"
            compare(dialog.currentRow, 0)
            tryCompare(parameter(0, 4), "selectedText", "0.8", 30000)
            compare(parameter(0, 3).selectedText, "0.6")
            compare(parameter(0, 2).selectedText, "16")
            compare(parameter(0, 0).value, 32)
            compare(parameter(0, 1).value, 240)
            dialog.effectsList.positionViewAtBeginning()
            waitForRendering(dialog)
            saveShot()
        }
    }
}
