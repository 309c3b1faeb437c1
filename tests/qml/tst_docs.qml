import QtQuick
import QtTest
import "qrc:/"

// The documentation view, the about page and the agreement text; with
// ZV_SHOT_DIR set, screenshots of the first two.
Item {
    id: appWindow
    width: 1280
    height: 800

    readonly property var fixturePages: [
        { title: "First page", zastavka: "", text: [
            { title: "Opening", image: "", text: "The <b>first</b> paragraph.", weblink: "", emailbox: "" },
            { title: "", image: "", text: "A paragraph without a heading.", weblink: "https://example.org",
              emailbox: "someone@example.org" } ] },
        { title: "Second page", zastavka: "", text: [
            { title: "Second", image: "", text: "Text of the second page.", weblink: "", emailbox: "" } ] },
        { title: "Third page", zastavka: "", text: [] }
    ]

    Component { id: docsComponent; DocsView { anchors.fill: parent } }
    Component { id: aboutComponent; Rectangle { color: GlobalDarkestColor; width: about.width + 40; height: about.height + 40
            property alias about: about
            About { id: about; x: 20; y: 20 } } }
    Component { id: eulaComponent; Item { width: 600; height: 400; EulaBox {} } }

    TestCase {
        name: "Docs"
        when: windowShown

        function entries(view) {
            const list = findChild(view, "docsContents")
            let found = []
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const item = list.contentItem.children[i]
                if (item.text !== undefined && item.visible)
                    found.push(item)
            }
            return found.sort((a, b) => a.y - b.y)
        }

        function cutTexts(item) {
            let found = []
            if (item.truncated === true && item.visible)
                found.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(cutTexts(item.children[i]))
            return found
        }

        function test_the_contents_list_one_entry_per_page() {
            const view = createTemporaryObject(docsComponent, appWindow, { pages: appWindow.fixturePages })
            waitForRendering(view)
            const titles = entries(view).map(e => e.text)
            compare(titles, ["First page", "Second page", "Third page"])
            compare(view.currentIndex, 0)
            compare(findChild(view, "docsPages").count, 3)
        }

        function test_a_click_in_the_contents_shows_that_page_and_swiping_moves_the_contents() {
            const view = createTemporaryObject(docsComponent, appWindow, { pages: appWindow.fixturePages })
            waitForRendering(view)
            const pagesView = findChild(view, "docsPages")
            const contents = findChild(view, "docsContents")
            mouseClick(entries(view)[2])
            compare(view.currentIndex, 2)
            tryVerify(() => !pagesView.moving && pagesView.currentItem.x - pagesView.contentX === 0, 30000,
                      "the third page fills the view")
            compare(contents.currentIndex, 2)

            pagesView.decrementCurrentIndex()
            compare(view.currentIndex, 1)
            compare(contents.currentIndex, 1)
            tryCompare(pagesView, "moving", false)
            tryCompare(pagesView.currentItem, "opacity", 1.0, 30000)
        }

        function test_no_pages_leave_an_empty_view() {
            const view = createTemporaryObject(docsComponent, appWindow, { pages: [] })
            waitForRendering(view)
            compare(entries(view).length, 0)
            compare(findChild(view, "docsPages").count, 0)
            view.showPage(0)
            compare(view.currentIndex, -1)
        }

        function test_the_maximize_key_hides_and_shows_the_contents() {
            const view = createTemporaryObject(docsComponent, appWindow, { pages: appWindow.fixturePages })
            verify(view.contentsShown)
            WebcamGlobal.webPaneExpand()
            verify(!view.contentsShown)
            WebcamGlobal.webPaneExpand()
            verify(view.contentsShown)
        }

        function test_the_installed_documentation_is_shown() {
            const view = createTemporaryObject(docsComponent, appWindow)
            waitForRendering(view)
            verify(MainWindow.docs.length >= 5, "the documentation of the build folder is found")
            compare(entries(view).length, MainWindow.docs.length)
            compare(cutTexts(view), [])
        }

        function test_the_about_page_names_the_versions_in_use() {
            const box = createTemporaryObject(aboutComponent, appWindow)
            waitForRendering(box)
            const credits = findChild(box.about, "aboutCredits")
            let texts = ""
            for (let i = 0; i < credits.children.length; ++i) {
                const row = credits.children[i]
                if (row.children.length > 0 && row.children[0].text !== undefined)
                    texts += row.children[0].text + "\n"
            }
            verify(texts.indexOf(MainWindow.appInfo.qtVersion) !== -1, texts)
            verify(texts.indexOf(MainWindow.appInfo.ffmpeg) !== -1, texts)
            verify(texts.indexOf(MainWindow.appInfo.openCV) !== -1, texts)
            verify(texts.indexOf(MainWindow.appInfo.webp) !== -1, texts)
            verify(texts.indexOf(MainWindow.appInfo.libraw) !== -1, texts)
            compare(cutTexts(box), [])
        }

        function test_the_agreement_text_is_shown() {
            const box = createTemporaryObject(eulaComponent, appWindow)
            const text = findChild(box, "eulaText")
            verify(text.text.startsWith("Zorvane Dravik"))
            compare(text.text, MainWindow.eulaText())
        }

        function save(item, name) {
            let saved = false
            item.grabToImage(function(result) {
                saved = result.saveToFile(QmlTest.shotDir + "/" + name + "_step" + QmlTest.sizeStep + "_"
                                          + QmlTest.defaultLocale() + ".png")
            })
            tryVerify(() => saved, 30000)
        }

        function test_screenshots() {
            if (QmlTest.shotDir === "")
                skip("ZV_SHOT_DIR is not set")
            const view = createTemporaryObject(docsComponent, appWindow)
            waitForRendering(view)
            wait(700)
            save(view, "docs")
            view.showPage(2)
            tryCompare(findChild(view, "docsPages"), "moving", false)
            wait(700)
            save(view, "docs_page3")
            view.showPage(view.pageCount - 1)
            tryCompare(findChild(view, "docsPages"), "moving", false)
            wait(700)
            save(view, "docs_last")
            view.destroy()

            const box = createTemporaryObject(aboutComponent, appWindow)
            waitForRendering(box)
            wait(300)
            save(box, "about")
            box.destroy()

            const eula = createTemporaryObject(eulaComponent, appWindow)
            waitForRendering(eula)
            save(eula, "eula")
        }
    }
}
