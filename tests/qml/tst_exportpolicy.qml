import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The export policy dialog in its two variants, opened as the main window's
// dialog page: the marked policy, what a choice stores, the reload when a
// project opens, and the preview's output frame. With ZV_SHOT_DIR set it
// saves exportpolicy_<variant>_step<N>_<locale>.png with crop & scale chosen.
Rectangle {
    id: appWindow
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)
    color: GlobalDarkerColor

    // The scene clears the dialog when it is asked to close.
    Connections {
        target: WebcamGlobal
        function onDialogClosing() { MainWindow.qmlDialogUrl = "" }
    }

    KeyShortcuts { id: keyHandler }

    Dialog { id: host }

    // A page that lives on while a project is closed and opened again (the
    // dialog host gives way to the load progress then).
    Loader { id: standalone }

    TestCase {
        id: testCase
        name: "ExportPolicy"
        when: windowShown

        property string projectCopy: ""

        function openProject() {
            compare(MainWindow.projectFileOpen(projectCopy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
        }

        function setCropArea(w, h) {
            WebcamGlobal.cropAreaProportion = 0
            WebcamGlobal.cropAreaW = w
            WebcamGlobal.cropAreaH = h
            compare(WebcamGlobal.cropAreaW, w)
            compare(WebcamGlobal.cropAreaH, h)
        }

        function openVariant(variant) {
            if (variant === "Video")
                MainWindow.exportVideoPolicyDialog()
            else
                MainWindow.exportSequencePolicyDialog()
            tryCompare(host.loader, "status", Loader.Ready)
            const page = host.page
            compare(page.objectName, "exportPolicyDialog")
            waitForRendering(page)
            return page
        }

        function buttonOf(page, policy) {
            return [page.cropButton, page.fitByWidthButton, page.fitByHeightButton, page.cropAndScaleButton][policy]
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            projectCopy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(projectCopy !== "")
            openProject()
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 3))
            FramesModel.currentIndex = 1
            FramesModel.currentIndex = 0
            verify(FramesModel.currentCapturedThumb !== "")
        }

        function init() {
            setCropArea(1280, 720)
            WebcamGlobal.updateCropAreaScale(1280, 720)
            WebcamGlobal.exportSizeW = 1920
            WebcamGlobal.sequenceExportSizeW = 1920
            WebcamGlobal.videoExportPolicy = Nl.ExportPolicyCropped
        }

        function cleanup() {
            MainWindow.qmlDialogUrl = ""
            tryCompare(host.loader, "status", Loader.Null)
            standalone.source = ""
        }

        // The dialog's texts as the running language shows them.
        function policyText(source, ...values) {
            let text = qsTranslate("ExportPolicyDialog", source)
            for (const value of values)
                text = text.arg(value)
            return text
        }

        function test_opening_a_variant_marks_the_set_policy_and_shows_its_text_data() {
            return [
                { tag: "video, fit by height", variant: "Video", policy: Nl.ExportPolicyFitByHeight,
                  text: policyText("Fit by Height (%1px)", 720), multipleOfEight: true, sizeName: "exportSizeW" },
                { tag: "sequence, crop & scale", variant: "Sequence", policy: Nl.ExportPolicyCroppedAndResized,
                  text: policyText("Crop to %1x%2, scale to", 1280, 720), multipleOfEight: false, sizeName: "sequenceExportSizeW" }
            ]
        }

        function test_opening_a_variant_marks_the_set_policy_and_shows_its_text(data) {
            WebcamGlobal.videoExportPolicy = data.policy
            WebcamGlobal.exportPolicyText = ""
            const page = openVariant(data.variant)
            const marked = buttonOf(page, data.policy)
            compare(page.currItem, marked)
            compare(marked.text, data.text)
            compare(page.solutionText, data.text)
            compare(WebcamGlobal.exportPolicyText, data.text)
            for (let policy = 0; policy < 4; ++policy)
                compare(buttonOf(page, policy).isToggled, policy === data.policy, "policy " + policy)
            compare(page.explanation.text, marked.toolTip)

            compare(page.heading.text,
                    policyText("%1Export Policy", qsTranslate("ExportPolicyDialog_" + data.variant, data.variant) + " "))
            compare(page.mustBeMultipleOfEight, data.multipleOfEight)
            compare(page.watcher.visible, data.multipleOfEight)
            compare(page.sizeBox.mustBeMultipleOfEight, data.multipleOfEight)
            compare(page.sizeBox.propertyNameW, data.sizeName)
            compare(page.sizeBox.exportSizeW, WebcamGlobal[data.sizeName])
            verify(!page.sizeBox.titleVisible)
            verify(!page.sizeBox.showTextNote)
            compare(page.sizeBox.active, data.policy === Nl.ExportPolicyCroppedAndResized)
        }

        // Order on the page, texts, tooltips and icons of the four buttons.
        function test_the_buttons_come_in_order_with_texts_tooltips_and_icons() {
            WebcamGlobal.exportSizeW = 1024
            const page = openVariant("Video")
            const order = [page.cropButton, page.cropAndScaleButton, page.fitByWidthButton, page.fitByHeightButton]
            const policies = [Nl.ExportPolicyCropped, Nl.ExportPolicyCroppedAndResized, Nl.ExportPolicyFitByWidth,
                              Nl.ExportPolicyFitByHeight]
            for (let i = 0; i < order.length; ++i) {
                compare(order[i].policy, policies[i])
                compare(order[i].icon, WebcamGlobal.videoExportPolicyIcon(policies[i]))
                verify(order[i].active)
                if (i > 0)
                    verify(order[i].y > order[i - 1].y, "button " + i + " below the one before")
            }
            compare(page.cropButton.toolTip, policyText("Crop image to %1x%2 px", 1280, 720))
            compare(page.cropAndScaleButton.toolTip, policyText("Crop image to %1 x %2 px then scale to %3 x %4 px", 1280, 720, 1024, 576))
            compare(page.fitByWidthButton.text, policyText("Fit by Width (%1px)", 1280))
            compare(page.fitByWidthButton.toolTip, policyText("Scale image proportionally to fit frame width (%1 px)", 1280))
            compare(page.fitByHeightButton.toolTip, policyText("Scale image proportionally to fit frame height (%1 px)", 720))
            // The size box sits inside its button, right of the text.
            const box = page.sizeBox.mapToItem(page.cropAndScaleButton, 0, 0)
            verify(box.x >= 0 && box.x + page.sizeBox.width <= page.cropAndScaleButton.width)
            verify(page.cropAndScaleButton.iconImage.width > 0)
        }

        function test_choosing_a_policy_stores_it_and_marks_the_project_changed_data() {
            return [
                { tag: "crop", from: Nl.ExportPolicyFitByWidth, policy: Nl.ExportPolicyCropped },
                { tag: "crop & scale", from: Nl.ExportPolicyCropped, policy: Nl.ExportPolicyCroppedAndResized },
                { tag: "fit by width", from: Nl.ExportPolicyCropped, policy: Nl.ExportPolicyFitByWidth },
                { tag: "fit by height", from: Nl.ExportPolicyCropped, policy: Nl.ExportPolicyFitByHeight }
            ]
        }

        function test_choosing_a_policy_stores_it_and_marks_the_project_changed(data) {
            WebcamGlobal.videoExportPolicy = data.from
            const page = openVariant("Sequence")
            MainWindow.addSetting("videoExportPolicy", -1)
            MainWindow.allowQuietExit = true
            const button = buttonOf(page, data.policy)
            tryVerify(() => !WebcamGlobal.busy, 30000)
            // Left of the size box, which the crop & scale button holds.
            mouseClick(button, DefFontSizeNormal_x4, button.height / 2)

            compare(WebcamGlobal.videoExportPolicy, data.policy)
            compare(Number(MainWindow.getSetting("videoExportPolicy", -1)), data.policy)
            verify(!MainWindow.allowQuietExit, "the project counts as changed")
            compare(page.currItem, button)
            verify(button.isToggled)
            verify(!buttonOf(page, data.from).isToggled)
            compare(WebcamGlobal.exportPolicyText, button.text)
            compare(page.sizeBox.active, data.policy === Nl.ExportPolicyCroppedAndResized)
        }

        function test_the_policy_text_follows_the_crop_area() {
            WebcamGlobal.videoExportPolicy = Nl.ExportPolicyFitByWidth
            openVariant("Video")
            compare(WebcamGlobal.exportPolicyText, policyText("Fit by Width (%1px)", 1280))
            setCropArea(640, 480)
            compare(WebcamGlobal.exportPolicyText, policyText("Fit by Width (%1px)", 640))
        }

        function test_an_unknown_policy_marks_the_crop_button() {
            const page = openVariant("Video")
            WebcamGlobal.videoExportPolicy = 7
            compare(page.currItem, page.cropButton)
            verify(page.cropButton.isToggled)
            compare(WebcamGlobal.exportPolicyText, policyText("Crop to %1x%2", 1280, 720))
            verify(!page.sizeBox.active)
        }

        function test_a_project_opened_while_the_dialog_is_open_reloads_the_stored_policy_data() {
            return [
                { tag: "fit by height", stored: Nl.ExportPolicyFitByHeight, policy: Nl.ExportPolicyFitByHeight,
                  button: "fitByHeightButton" },
                { tag: "unknown value", stored: 7, policy: 7, button: "cropButton" },
                { tag: "not a number", stored: "wide", policy: Nl.ExportPolicyCropped, button: "cropButton" }
            ]
        }

        function test_a_project_opened_while_the_dialog_is_open_reloads_the_stored_policy(data) {
            WebcamGlobal.videoExportPolicy = Nl.ExportPolicyFitByWidth
            standalone.source = "qrc:/ExportPolicyDialog_Video.qml"
            tryCompare(standalone, "status", Loader.Ready)
            const page = standalone.item
            compare(page.currItem, page.fitByWidthButton)

            MainWindow.addSetting("videoExportPolicy", data.stored)
            MainWindow.closeProject()
            tryVerify(() => !MainWindow.projectLoaded, 30000)
            compare(WebcamGlobal.videoExportPolicy, Nl.ExportPolicyFitByWidth, "closing keeps the policy")
            for (let policy = 0; policy < 4; ++policy)
                verify(!buttonOf(page, policy).active, "no choice without a project")
            openProject()
            compare(WebcamGlobal.videoExportPolicy, data.policy)
            compare(page.currItem, page[data.button])
            compare(WebcamGlobal.exportPolicyText, page[data.button].text)
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, 3))
        }

        // The frame in units of the shown thumbnail (90 x 60 pictures): the
        // crop area's share of the picture, or the crop area's aspect fitted
        // to the thumbnail's width or height.
        function test_the_preview_frame_shows_the_output_area_data() {
            return [
                { tag: "crop", policy: Nl.ExportPolicyCropped, crop: [600, 600], scale: [0.5, 0.75],
                  w: [0.5, 0], h: [0, 0.75] },
                { tag: "crop & scale", policy: Nl.ExportPolicyCroppedAndResized, crop: [600, 600], scale: [0.5, 0.75],
                  w: [0.5, 0], h: [0, 0.75] },
                { tag: "fit by width", policy: Nl.ExportPolicyFitByWidth, crop: [600, 300], scale: [0.5, 0.75],
                  w: [1, 0], h: [0.5, 0] },
                { tag: "fit by height", policy: Nl.ExportPolicyFitByHeight, crop: [300, 600], scale: [0.5, 0.75],
                  w: [0, 0.5], h: [0, 1] },
                { tag: "unknown value as crop", policy: 7, crop: [600, 300], scale: [0.25, 1],
                  w: [0.25, 0], h: [0, 1] }
            ]
        }

        function test_the_preview_frame_shows_the_output_area(data) {
            setCropArea(data.crop[0], data.crop[1])
            WebcamGlobal.updateCropAreaScale(data.crop[0] / data.scale[0], data.crop[1] / data.scale[1])
            WebcamGlobal.videoExportPolicy = data.policy
            const page = openVariant("Video")
            tryCompare(page.thumbnail, "status", Image.Ready)
            compare(page.thumbnail.implicitWidth, 90)
            const thumbW = page.thumbnail.width
            const thumbH = page.thumbnail.height
            fuzzyCompare(thumbW / thumbH, 1.5, 1e-6)
            fuzzyCompare(page.previewFrame.width, data.w[0] * thumbW + data.w[1] * thumbH, 1e-6)
            fuzzyCompare(page.previewFrame.height, data.h[0] * thumbW + data.h[1] * thumbH, 1e-6)
            // Centred on the thumbnail, to the whole pixel.
            const frame = page.previewFrame.mapToItem(page.thumbnail, 0, 0)
            fuzzyCompare(frame.x + page.previewFrame.width / 2, thumbW / 2, 1)
            fuzzyCompare(frame.y + page.previewFrame.height / 2, thumbH / 2, 1)
            compare(page.preview.scale, 1)
        }

        // A wide crop area fitted by height is wider than the thumbnail and
        // than the preview's place: the preview shrinks about its centre.
        function test_a_preview_wider_than_its_place_is_scaled_down_about_its_centre() {
            setCropArea(1800, 300)
            WebcamGlobal.videoExportPolicy = Nl.ExportPolicyFitByHeight
            const page = openVariant("Video")
            tryCompare(page.thumbnail, "status", Image.Ready)
            fuzzyCompare(page.previewFrame.width, 6 * page.thumbnail.height, 1e-6)
            verify(page.preview.scale < 1)
            const left = page.previewFrame.mapToItem(page.previewPlace, 0, 0)
            const right = page.previewFrame.mapToItem(page.previewPlace, page.previewFrame.width, 0)
            fuzzyCompare(left.x, 0, 1)
            fuzzyCompare(right.x, page.previewPlace.width, 1)
            fuzzyCompare((left.x + right.x) / 2, page.previewPlace.width / 2, 1)
        }

        function test_zz_screenshots_data() {
            return [ { tag: "video", variant: "Video" }, { tag: "sequence", variant: "Sequence" } ]
        }

        function test_zz_screenshots(data) {
            if (QmlTest.shotDir === "")
                skip("ZV_SHOT_DIR is not set")
            setCropArea(1280, 544)
            WebcamGlobal.updateCropAreaScale(1440, 960)
            WebcamGlobal.videoExportPolicy = Nl.ExportPolicyCroppedAndResized
            const page = openVariant(data.variant)
            tryCompare(page.thumbnail, "status", Image.Ready)
            wait(300)
            const file = QmlTest.shotDir + "/exportpolicy_" + data.tag + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let saved = false
            verify(appWindow.grabToImage(result => saved = result.saveToFile(file)))
            tryVerify(() => saved, 30000, file)
        }
    }
}
