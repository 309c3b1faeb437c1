import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The frame-size presets dialog over the main window's table. With
// ZV_SHOT_DIR set it saves projectpresets_step<N>_<locale>.png.
Item {
    id: appWindow
    width: Math.round(1000 * DpiScale)
    height: Math.round(700 * DpiScale)

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    ProjectPresets {
        id: dialog
        anchors.centerIn: parent
    }

    ProjectPresetsButton {
        id: presetsButton
        height: DefFontSizeNormal_x3
    }

    SignalSpy { id: closingSpy; target: WebcamGlobal; signalName: "dialogClosing" }
    SignalSpy { id: showSpy; target: WebcamGlobal; signalName: "showProjectPresets" }

    // The proportion lock as it stood when each size arrived.
    property var lockAtSize: []
    Connections {
        target: WebcamGlobal
        function onCropAreaWChanged() { appWindow.lockAtSize.push(WebcamGlobal.cropAreaProportion) }
        function onCropAreaHChanged() { appWindow.lockAtSize.push(WebcamGlobal.cropAreaProportion) }
    }

    TestCase {
        name: "ProjectPresets"
        when: windowShown

        // What the tests change in the shared objects, put back for the
        // test files that run after this one.
        property var saved: ({})

        function initTestCase() {
            saved = { "proportion": WebcamGlobal.cropAreaProportion, "w": WebcamGlobal.cropAreaW,
                      "h": WebcamGlobal.cropAreaH, "fps": FramesModel.timelineFps }
        }

        function cleanupTestCase() {
            mouseMove(appWindow, 1, 1)
            WebcamGlobal.hoveredItem = null
            WebcamGlobal.cropAreaProportion = saved.proportion
            WebcamGlobal.cropAreaW = saved.w
            WebcamGlobal.cropAreaH = saved.h
            FramesModel.timelineFps = saved.fps
        }

        function test_the_grid_shows_every_preset_in_four_ratio_columns() {
            compare(MainWindow.projectPresets.length, 216)
            compare(dialog.grid.count, 216)
            compare(dialog.grid.contentHeight, 54 * dialog.cellHeight)
            // The first cell of each column is the widest preset of its ratio.
            for (let column = 0; column < 4; ++column) {
                const preset = MainWindow.projectPresets[column * 54]
                compare(preset.framewidth, 7680)
                compare(preset.proportion, MainWindow.proportions[column].x + ":" + MainWindow.proportions[column].y)
            }
            if (QmlTest.shotDir !== "") {
                dialog.grid.contentY = 0
                wait(300)
                const file = QmlTest.shotDir + "/projectpresets_step" + QmlTest.sizeStep + "_"
                             + QmlTest.defaultLocale() + ".png"
                let done = false
                verify(appWindow.grabToImage(result => { result.saveToFile(file); done = true }))
                tryVerify(() => done, 30000, file)
            }
        }

        function test_picking_a_preset_frees_the_proportion_before_the_sizes_and_closes() {
            WebcamGlobal.cropAreaProportion = 16 / 9
            WebcamGlobal.cropAreaW = 640
            WebcamGlobal.cropAreaH = 360
            FramesModel.timelineFps = 24
            appWindow.lockAtSize = []
            closingSpy.clear()
            // 4:3 at 12 frames per second, width unit 96: the last cell.
            dialog.grid.contentY = dialog.grid.contentHeight - dialog.grid.height
            const cell = dialog.grid.itemAtIndex(215)
            verify(cell !== null)
            mouseClick(cell, cell.width - 4, cell.height / 2)
            compare(WebcamGlobal.cropAreaW, 768)
            compare(WebcamGlobal.cropAreaH, 576)
            compare(FramesModel.timelineFps, 12)
            compare(appWindow.lockAtSize, [0, 0])
            compare(closingSpy.count, 1)
        }

        function test_the_button_asks_for_the_presets() {
            showSpy.clear()
            mouseClick(presetsButton)
            compare(showSpy.count, 1)
        }
    }
}
