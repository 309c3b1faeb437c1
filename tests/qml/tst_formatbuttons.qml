import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The render format buttons and the animated WebP options. With ZV_SHOT_DIR
// set it saves formatbuttons_*_step<N>_<locale>.png.
Rectangle {
    id: host
    width: Math.round(640 * DpiScale)
    height: Math.round(400 * DpiScale)
    color: GlobalDarkerColor

    Component {
        id: formatsComponent
        VideoFormatsButtonsRow {}
    }

    Component {
        id: webpComponent
        WebpSettingsBox {}
    }

    TestCase {
        id: testCase
        name: "FormatButtons"
        when: windowShown

        function shoot(item, name) {
            if (QmlTest.shotDir === "")
                return
            wait(300)
            const file = QmlTest.shotDir + "/formatbuttons_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(item.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function makeRow() {
            const row = createTemporaryObject(formatsComponent, host, { "x": DefFontSizeNormal, "y": DefFontSizeNormal })
            verify(row !== null)
            waitForRendering(row)
            return row
        }

        function makeWebpBox() {
            const box = createTemporaryObject(webpComponent, host, { "x": DefFontSizeNormal, "y": DefFontSizeNormal })
            verify(box !== null)
            waitForRendering(box)
            return box
        }

        function clickButton(row, index) {
            // The buttons are the delegates of the row's list, in order.
            const list = row.children[0]
            const button = list.itemAtIndex(index)
            verify(button !== null, "button " + index)
            mouseClick(button)
        }

        function test_a_stored_format_is_taken_and_its_button_selected_data() {
            return [
                { tag: "avi", stored: "avi", index: 0 },
                { tag: "ogv", stored: "ogv", index: 1 },
                { tag: "webm", stored: "webm", index: 2 },
                { tag: "webp", stored: "webp", index: 3 },
                { tag: "mkv", stored: "mkv", index: 4 },
                { tag: "raw", stored: "raw", index: 5 },
                // The encoder's formats without a button stay chosen for the render.
                { tag: "mjpg", stored: "mjpg", index: 0 },
                { tag: "apng", stored: "apng", index: 0 }
            ]
        }

        function test_a_stored_format_is_taken_and_its_button_selected(data) {
            MainWindow.addSetting("renderVideoFormat", data.stored)
            WebcamGlobal.renderFormatNameStr = "avi"
            const row = makeRow()
            compare(WebcamGlobal.renderFormatNameStr, data.stored)
            compare(row.selectedIndex, data.index)
            compare(row.model.count, 6)
        }

        function test_picking_a_button_sets_and_stores_its_format_data() {
            return [
                { tag: "AVI", index: 0, format: "avi" },
                { tag: "WebP", index: 3, format: "webp" },
                { tag: "raw", index: 5, format: "raw" }
            ]
        }

        function test_picking_a_button_sets_and_stores_its_format(data) {
            MainWindow.addSetting("renderVideoFormat", "mkv")
            const row = makeRow()
            clickButton(row, data.index)
            compare(WebcamGlobal.renderFormatNameStr, data.format)
            compare(MainWindow.getSetting("renderVideoFormat", ""), data.format)
            compare(row.selectedIndex, data.index)
            if (data.format === "webp")
                shoot(row, "row")
        }

        function test_the_raw_button_has_only_its_icon_and_a_tooltip_to_the_left() {
            const row = makeRow()
            const raw = row.model.get(5)
            compare(raw.name, "")
            compare(raw.icon, "svgicons/cinema.svg")
            compare(raw.prefereTooltipSide, Nl.OnLeft)
            compare(raw.tooltip, qsTranslate("VideoFormatsButtonsRow", "No compression, large file"))
        }

        function test_each_control_writes_its_key_of_the_webp_options() {
            WebcamGlobal.setWebpSetting("lossless", 0)
            WebcamGlobal.setWebpSetting("filtertype", 0)
            WebcamGlobal.setWebpSetting("quality", 75)
            const box = makeWebpBox()
            mouseClick(box.compressionRow, box.compressionRow.width * 3 / 4, box.compressionRow.height / 2)
            compare(Number(WebcamGlobal.webpSettings.lossless), 1)
            mouseClick(box.filteringRow, box.filteringRow.width * 3 / 4, box.filteringRow.height / 2)
            compare(Number(WebcamGlobal.webpSettings.filtertype), 1)

            // One step of the quality slider down from 75, by a click beside its handle.
            const slider = box.qualitySlider
            compare(slider.value, 75)
            mouseClick(slider, slider.trackX + 2, slider.height - DefFontSizeNormal)
            compare(Number(WebcamGlobal.webpSettings.quality), 74)
            compare(slider.value, 74)
            shoot(box, "webp")
        }

        function test_infinite_is_off_at_loop_count_0_and_sets_it_to_0_otherwise() {
            WebcamGlobal.setWebpSetting("loopcount", 0)
            const box = makeWebpBox()
            verify(!box.infiniteButton.active)
            mouseClick(box.infiniteButton)
            compare(Number(WebcamGlobal.webpSettings.loopcount), 0)

            // One step up: the setting takes it, the button comes on.
            mouseClick(box.loopCountInput, box.loopCountInput.width - DefFontSizeNormal, box.loopCountInput.height / 2)
            compare(box.loopCountInput.value, 1)
            compare(Number(WebcamGlobal.webpSettings.loopcount), 1)
            verify(box.infiniteButton.active)
            mouseClick(box.infiniteButton)
            compare(Number(WebcamGlobal.webpSettings.loopcount), 0)
            compare(box.loopCountInput.value, 0)
            verify(!box.infiniteButton.active)
        }

        function test_a_typed_loop_count_is_stored_and_the_input_still_follows_the_options() {
            WebcamGlobal.setWebpSetting("loopcount", 3)
            const box = makeWebpBox()
            const input = box.loopCountInput
            input.displayedValue = "12"
            input.applyText()
            compare(Number(WebcamGlobal.webpSettings.loopcount), 12)
            // A project loaded later still reaches the input.
            WebcamGlobal.setWebpSetting("loopcount", 40)
            compare(input.value, 40)
        }

        function test_options_changed_later_move_the_values_but_not_the_two_button_rows() {
            WebcamGlobal.setWebpSetting("lossless", 0)
            WebcamGlobal.setWebpSetting("filtertype", 1)
            WebcamGlobal.setWebpSetting("method", 4)
            const box = makeWebpBox()
            compare(box.compressionRow.selectedIndex, 0)
            compare(box.filteringRow.selectedIndex, 1)
            WebcamGlobal.setWebpSetting("lossless", 1)
            WebcamGlobal.setWebpSetting("filtertype", 0)
            WebcamGlobal.setWebpSetting("method", 6)
            compare(box.compressionRow.selectedIndex, 0)
            compare(box.filteringRow.selectedIndex, 1)
            compare(box.methodSlider.value, 6)
        }
    }
}
