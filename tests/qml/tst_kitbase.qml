import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

Item {
    id: appWindow
    width: 800
    height: 600

    Component { id: buttonComponent; Button { text: "Press"; toolTip: "A tip" } }
    Component { id: simpleComponent; SimpleButton { text: "Simple"; toolTip: "Simple tip" } }
    Component { id: panelComponent; ButtonDropPanel { text: "Panel"; Rectangle { width: 50; height: 30 } } }
    Component { id: checkComponent; CheckBox { label: "Check" } }
    Component { id: spyComponent; SignalSpy {} }
    Component { id: valueComponent; Value {} }

    ToolTip { id: toolTipBox; root: appWindow }
    SignalSpy { id: dismissSpy; target: WebcamGlobal; signalName: "globalDismiss" }

    TestCase {
        name: "KitBase"
        when: windowShown

        function init() {
            WebcamGlobal.busy = false
            WebcamGlobal.showToolTips = true
            WebcamGlobal.hoveredItem = null
            WebcamGlobal.currWinId = winId
            dismissSpy.clear()
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, appWindow, { target: target, signalName: signalName })
        }

        // "Device #0:" with nothing after it reads as a value gone missing.
        function test_a_name_shows_its_separator_only_before_a_value_data() {
            return [
                { tag: "value", value: "00:12", shown: "Device #0:" },
                { tag: "no value", value: "", shown: "Device #0" },
            ]
        }

        function test_a_name_shows_its_separator_only_before_a_value(data) {
            const item = createTemporaryObject(valueComponent, appWindow, { vname: "Device #0", value: data.value })
            verify(item)
            const name = findChild(item, "valueName")
            verify(name)
            compare(name.text, data.shown)
        }

        function test_button_click_dismisses_then_toggles_then_clicks() {
            const b = createTemporaryObject(buttonComponent, appWindow, { toggleType: Nl.ToggleAsButton })
            const clicks = spy(b, "buttonClick")
            let toggledAtClick = false
            b.buttonClick.connect(() => toggledAtClick = b.isToggled && dismissSpy.count === 1)
            mouseClick(b)
            compare(clicks.count, 1)
            verify(toggledAtClick)
            const cancels = spy(b, "buttonCancel")
            mouseClick(b, 5, 5, Qt.RightButton)
            compare(cancels.count, 1)
            verify(!b.isToggled)
        }

        function test_busy_makes_buttons_ignore_the_mouse_data() {
            return [ { tag: "Button", component: buttonComponent }, { tag: "SimpleButton", component: simpleComponent } ]
        }

        function test_busy_makes_buttons_ignore_the_mouse(data) {
            const b = createTemporaryObject(data.component, appWindow)
            const clicks = spy(b, "buttonClick")
            WebcamGlobal.busy = true
            mouseClick(b)
            compare(clicks.count, 0)
            compare(dismissSpy.count, 0)
            WebcamGlobal.busy = false
            mouseClick(b)
            compare(clicks.count, 1)
        }

        function test_hover_offers_the_widget_to_the_tool_tip() {
            const b = createTemporaryObject(simpleComponent, appWindow, { x: 300, y: 300 })
            mouseMove(b, 5, 5)
            compare(WebcamGlobal.hoveredItem, b)
            mouseMove(appWindow, 1, 1)
            compare(WebcamGlobal.hoveredItem, null)
            WebcamGlobal.showToolTips = false
            mouseMove(b, 5, 5)
            compare(WebcamGlobal.hoveredItem, null)
        }

        function test_tool_tip_shows_at_once_only_without_delay() {
            const quick = createTemporaryObject(simpleComponent, appWindow, { x: 300, y: 300, toolTipStartDelay: 0 })
            WebcamGlobal.hoveredItem = quick
            verify(toolTipBox.visible)
            compare(toolTipBox.target, quick)

            const slow = createTemporaryObject(simpleComponent, appWindow, { x: 300, y: 300, toolTipStartDelay: 3000 })
            WebcamGlobal.hoveredItem = slow
            verify(!toolTipBox.visible)
            tryVerify(() => toolTipBox.visible, 30000)
            tryVerify(() => !toolTipBox.visible, 30000)
        }

        function test_tool_tip_of_another_window_does_not_show() {
            const b = createTemporaryObject(simpleComponent, appWindow, { x: 300, y: 300, toolTipStartDelay: 0 })
            WebcamGlobal.currWinId = winId + 1
            WebcamGlobal.hoveredItem = b
            verify(!toolTipBox.visible)
            WebcamGlobal.hoveredItem = null
            b.toolTip = ""
            WebcamGlobal.currWinId = winId
            WebcamGlobal.hoveredItem = b
            verify(!toolTipBox.visible)
        }

        function test_tool_tip_side_data() {
            return [
                { tag: "on top", side: Nl.OnTop, x: 300, check: (t, b) => t.y + t.height < b.y },
                { tag: "on the right", side: Nl.OnRight, x: 300, check: (t, b) => t.x > b.x + b.width },
                { tag: "at the bottom", side: Nl.OnBottom, x: 300, check: (t, b) => t.y > b.y + b.height },
                { tag: "on the left", side: Nl.OnLeft, x: 300, check: (t, b) => t.x + t.width < b.x },
                { tag: "automatic near the left edge goes right", side: -1, x: 2, check: (t, b) => t.x > b.x + b.width },
                { tag: "automatic with room goes left", side: -1, x: 400, check: (t, b) => t.x + t.width < b.x },
            ]
        }

        function test_tool_tip_side(data) {
            const b = createTemporaryObject(simpleComponent, appWindow,
                                            { x: data.x, y: 300, toolTipStartDelay: 0, prefereTooltipSide: data.side })
            WebcamGlobal.hoveredItem = b
            verify(toolTipBox.visible)
            verify(data.check(toolTipBox, b), "tool tip at " + toolTipBox.x + "," + toolTipBox.y)
        }

        function test_opening_a_drop_panel_closes_the_others() {
            const first = createTemporaryObject(panelComponent, appWindow, { x: 10, y: 10 })
            const second = createTemporaryObject(panelComponent, appWindow, { x: 400, y: 10 })
            mouseClick(first)
            verify(first.isOpen)
            mouseClick(second)
            verify(second.isOpen)
            tryVerify(() => !first.isOpen, 30000)
            WebcamGlobal.globalDismiss()
            tryVerify(() => !second.isOpen, 30000)
        }

        function test_drop_panel_closes_by_itself() {
            const panel = createTemporaryObject(panelComponent, appWindow, { openTimeout: 300 })
            const clapped = spy(panel, "clapped")
            panel.act()
            verify(panel.isOpen)
            tryVerify(() => !panel.isOpen, 30000)
            compare(clapped.count, 1)
        }

        function test_check_box_toggles_unless_in_a_group() {
            const single = createTemporaryObject(checkComponent, appWindow)
            const clicks = spy(single, "checkBoxClick")
            mouseClick(single)
            verify(single.checked)
            const member = createTemporaryObject(checkComponent, appWindow, { y: 100, checkType: "group" })
            const memberClicks = spy(member, "checkBoxClick")
            mouseClick(member)
            verify(!member.checked)
            compare(memberClicks.count, 1)
            compare(clicks.count, 1)
        }
    }
}
