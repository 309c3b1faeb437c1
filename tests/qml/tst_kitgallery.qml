import QtQuick
import QtTest
import "gallery"

// Loads every widget of the kit, checks that no caption is cut, and saves a
// screenshot when ZV_SHOT_DIR names a folder.
Item {
    id: appWindow
    width: 1600
    height: 1000

    KitGallery { id: gallery }

    TestCase {
        name: "KitGallery"
        when: windowShown

        function cutTexts(item, inElidingRow) {
            let found = []
            const eliding = inElidingRow || item.expanded !== undefined
            if (item.truncated === true && item.visible && !eliding)
                found.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(cutTexts(item.children[i], eliding))
            return found
        }

        function test_every_widget_loads_and_no_caption_is_cut() {
            waitForRendering(gallery)
            compare(cutTexts(gallery, false), [])
            verify(gallery.width <= appWindow.width || QmlTest.sizeStep > 0,
                   "the gallery fits a 1600-pixel window at the smallest size step")
        }

        function test_screenshot() {
            if (QmlTest.shotDir === "")
                skip("ZV_SHOT_DIR is not set")
            appWindow.width = gallery.width
            appWindow.height = gallery.height
            wait(300)
            waitForRendering(gallery)
            let saved = false
            gallery.grabToImage(function(result) {
                saved = result.saveToFile(QmlTest.shotDir + "/kit_step" + QmlTest.sizeStep + "_"
                                          + QmlTest.defaultLocale() + ".png")
            })
            tryVerify(() => saved, 30000)
        }
    }
}
