import QtQuick
import QtTest
import "qrc:/"

Item {
    id: appWindow
    width: 800
    height: 600

    Component {
        id: dropDownComponent
        DropDown2 {
            listModel: VeltoListModel {
                Component.onCompleted: {
                    append({ "name": "PNG", "value": "png" })
                    append({ "name": "JPEG", "value": "jpg" })
                }
            }
        }
    }
    Component {
        id: tabBoxComponent
        TabBox {
            width: 400
            height: 200
            Tab { label: "Disabled"; enabled: false }
            Tab { label: "Second" }
            Tab { label: "Third" }
        }
    }
    Component { id: spyComponent; SignalSpy {} }
    Calculator { id: calculator }

    TestCase {
        name: "KitLists"
        when: windowShown

        function test_choosing_in_a_drop_down_marks_the_project_changed() {
            const box = createTemporaryObject(dropDownComponent, appWindow)
            const changed = createTemporaryObject(spyComponent, appWindow, { target: WebcamGlobal, signalName: "changed" })
            mouseClick(box, box.width / 2, box.height - 5)
            tryVerify(() => box.listShown)
            tryCompare(box, "listCount", 2)
            const cell = findCell(appWindow, "JPEG")
            verify(cell !== null)
            mouseClick(cell)
            compare(box.selectedText, "JPEG")
            compare(box.selectedValue, "jpg")
            compare(changed.count, 1)
            tryVerify(() => !box.listShown, 30000)
        }

        function findCell(item, text) {
            if (item.text === text && item.buttonClick !== undefined)
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findCell(kids[i], text)
                if (found)
                    return found
            }
            return null
        }

        function test_drop_down_detaches_while_its_model_refills() {
            const box = createTemporaryObject(dropDownComponent, appWindow)
            const model = box.listModel
            let countsSeen = []
            model.countChanged.connect(() => countsSeen.push(box.listCount))
            model.aboutToChange()
            model.clear()
            model.append({ "name": "WEBP", "value": "webp" })
            model.append({ "name": "TIFF", "value": "tif" })
            model.append({ "name": "BMP", "value": "bmp" })
            compare(countsSeen.filter(c => c !== 0), [])
            model.changesDone()
            compare(box.listCount, 3)
        }

        function test_set_current_index_ignores_indices_past_the_end() {
            const box = createTemporaryObject(dropDownComponent, appWindow)
            box.setCurrentIndex(1)
            box.setCurrentIndex(5)
            compare(box.currentIndex, 1)
            compare(box.selectedText, "JPEG")
        }

        function tabPages(box) {
            let pages = []
            for (let i = 0; i < box.kids.length; ++i)
                if (box.kids[i].label !== undefined)
                    pages.push(box.kids[i])
            return pages
        }

        function test_tab_box_starts_on_the_first_enabled_page() {
            const box = createTemporaryObject(tabBoxComponent, appWindow)
            compare(box.tabCount, 2)
            const pages = tabPages(box)
            compare(box.currentTabName, pages[1].name)
            verify(!pages[0].visible)
            verify(pages[1].visible)
            box.showTab(pages[2].name)
            verify(pages[2].visible && !pages[1].visible)
        }

        function test_tab_pages_get_unique_names() {
            let names = {}
            for (let n = 0; n < 40; ++n) {
                const box = createTemporaryObject(tabBoxComponent, appWindow)
                for (const page of tabPages(box)) {
                    verify(names[page.name] === undefined, "name " + page.name + " repeats")
                    names[page.name] = true
                }
            }
        }

        function test_calc_ratio_data() {
            return [
                { tag: "16:9", w: 1920, h: 1080, expected: "16:9" },
                { tag: "4:3", w: 640, h: 480, expected: "4:3" },
                { tag: "whole", w: 1000, h: 500, expected: "2:1" },
                { tag: "two decimals", w: 1000, h: 300, expected: "3.33:1" },
            ]
        }

        function test_calc_ratio(data) {
            compare(calculator.calcRatio(data.w, data.h), data.expected)
        }
    }
}
