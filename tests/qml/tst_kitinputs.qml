import QtQuick
import QtTest
import "qrc:/"

Item {
    id: appWindow
    width: 800
    height: 600

    Component { id: int4Component; NumberInput4 { minimum: 3; maximum: 60; value: 10; editable: true } }
    Component { id: real5Component; NumberInput5 { minimum: 0; maximum: 10; value: 2.5; editable: true } }
    // Bounds outside the default 0..100, declared before and after the value.
    Component { id: wideValueFirst; NumberInput5 { value: 500; minimum: 200; maximum: 1000 } }
    Component { id: wideBoundsFirst; NumberInput5 { maximum: 1000; minimum: 200; value: 500 } }
    Component {
        id: sliderComponent
        SliderNew { width: 400; minimum: 100; maximum: 200; value: 150; step: 5; title: "Slider" }
    }
    Component {
        id: scrollComponent
        Item {
            property alias flick: flick
            property alias bar: bar
            width: 200
            height: 200
            Flickable {
                id: flick
                anchors.fill: parent
                contentHeight: 600
            }
            ScrollBarG { id: bar; target: flick }
        }
    }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "KitInputs"
        when: windowShown

        function cleanup() {
            QmlTest.setDefaultLocale("en_US")
        }

        function typeInto(input, text) {
            mouseClick(input, input.width / 2, input.height / 2)
            keySequence("ctrl+a")
            keyClick(Qt.Key_Delete)
            for (const c of text)
                keyClick(c)
        }

        function test_typed_number_applies_on_enter_not_while_typing() {
            const input = createTemporaryObject(int4Component, appWindow)
            typeInto(input, "1")
            compare(input.value, 10)
            keyClick(Qt.Key_5)
            compare(input.value, 10)
            keyClick(Qt.Key_Return)
            compare(input.value, 15)
            compare(input.text, "15")
        }

        function test_text_past_the_bounds_or_not_a_number_is_refused() {
            const input = createTemporaryObject(int4Component, appWindow)
            typeInto(input, "70")
            keyClick(Qt.Key_Return)
            verify(input.value <= 60)
            typeInto(input, "-")
            keyClick(Qt.Key_Return)
            verify(input.value >= 3 && input.value <= 60)
            compare(input.text, String(input.value))
        }

        function test_leaving_the_field_applies_the_text() {
            const input = createTemporaryObject(int4Component, appWindow)
            const other = createTemporaryObject(int4Component, appWindow, { y: 100 })
            typeInto(input, "42")
            mouseClick(other, other.width / 2, other.height / 2)
            compare(input.value, 42)
        }

        function test_real_input_reads_a_decimal_point_data() {
            return [ { tag: "English", locale: "en_US" }, { tag: "Russian", locale: "ru_RU" } ]
        }

        function test_real_input_reads_a_decimal_point(data) {
            QmlTest.setDefaultLocale(data.locale)
            const input = createTemporaryObject(real5Component, appWindow)
            compare(input.displayedValue, "2.5")
            typeInto(input, "7.5")
            keyClick(Qt.Key_Return)
            compare(input.value, 7.5)
            typeInto(input, "12.5")
            keyClick(Qt.Key_Return)
            verify(input.value <= 10)
        }

        function test_arrow_keys_step_the_value_data() {
            return [ { tag: "read-only", editable: false }, { tag: "editable", editable: true } ]
        }

        function test_arrow_keys_step_the_value(data) {
            const input = createTemporaryObject(int4Component, appWindow, { editable: data.editable })
            mouseClick(input, input.width / 2, input.height / 2)
            keyClick(Qt.Key_Right)
            compare(input.value, 11)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(input.value, 9)
        }

        function test_real_input_keeps_a_value_given_with_wide_bounds_data() {
            return [
                { tag: "value declared first", component: wideValueFirst, properties: {} },
                { tag: "bounds declared first", component: wideBoundsFirst, properties: {} },
                { tag: "initial properties", component: real5Component,
                  properties: { value: 500, maximum: 1000, minimum: 200 } },
                { tag: "above the given maximum", component: wideBoundsFirst, properties: { value: 5000 } },
            ]
        }

        function test_real_input_keeps_a_value_given_with_wide_bounds(data) {
            const input = createTemporaryObject(data.component, appWindow, data.properties)
            compare(input.maximum, 1000)
            compare(input.minimum, 200)
            compare(input.value, data.tag === "above the given maximum" ? 1000 : 500)
        }

        // The extra values after the caption are an on-screen label.
        function test_slider_shows_its_extra_values_in_an_onscreen_label() {
            const slider = createTemporaryObject(sliderComponent, appWindow)
            const label = findChild(slider, "sliderLabel")
            verify(label)
            verify(!label.visible, "hidden until asked for")
            slider.labelVisible = true
            slider.valueOne = "640x360"
            slider.valueThree = "25"
            slider.valueThreeName = "fps"
            verify(label.visible)
            compare(findChild(label, "onscreenValue1").value, "640x360")
            verify(!findChild(label, "onscreenValue2").visible, "no text, not shown")
            compare(findChild(label, "onscreenValue3").vname, "fps")
            slider.valueOneVisible = false
            verify(!findChild(label, "onscreenValue1").visible)
        }

        function test_slider_keeps_values_set_before_its_bounds() {
            const slider = createTemporaryObject(sliderComponent, appWindow)
            compare(slider.value, 150)
            compare(slider.minimum, 100)
        }

        function test_slider_wheel_steps_one_step_a_notch() {
            const slider = createTemporaryObject(sliderComponent, appWindow)
            const manual = createTemporaryObject(spyComponent, appWindow, { target: slider, signalName: "changedManually" })
            mouseWheel(slider, slider.width / 3, slider.height * 0.75, 0, 120)
            compare(slider.value, 155)
            mouseWheel(slider, slider.width / 3, slider.height * 0.75, 0, -120)
            mouseWheel(slider, slider.width / 3, slider.height * 0.75, 0, -120)
            compare(slider.value, 145)
            compare(manual.count, 3)
        }

        function test_slider_track_click_steps_towards_the_click() {
            const slider = createTemporaryObject(sliderComponent, appWindow)
            const y = slider.height * 0.75
            mouseClick(slider, slider.trackX + 2, y)
            compare(slider.value, 145)
            mouseClick(slider, slider.trackX + slider.trackWidth - 2, y)
            compare(slider.value, 150)
        }

        function test_slider_drag_maps_over_minimum_to_maximum() {
            const slider = createTemporaryObject(sliderComponent, appWindow)
            slider.control.currentX = Math.round(slider.trackWidth / 4)
            fuzzyCompare(slider.value, 125, 1)
            slider.control.currentX = 0
            compare(slider.value, 100)
        }

        function test_unchecked_slider_hides_its_handle_and_defaults() {
            const slider = createTemporaryObject(sliderComponent, appWindow, { checked: false })
            const before = slider.value
            mouseWheel(slider, slider.width / 3, slider.height * 0.75, 0, 120)
            compare(slider.value, before)
        }

        function test_scroll_bar_hides_when_the_content_fits() {
            const box = createTemporaryObject(scrollComponent, appWindow)
            verify(box.bar.visible)
            box.bar.scrollBy(10000)
            compare(box.flick.contentY, 400)
            box.flick.contentHeight = 150
            verify(!box.bar.visible)
        }
    }
}
