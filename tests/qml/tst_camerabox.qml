import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The capture scene's layered view in the root scene: which layer is on top,
// the display modes that exclude each other, the flip-flop, the layer tabs
// and, with the live test camera, the blend modes composed over the captured
// picture and the crop indicator.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    // Draws the project's pictures: a photograph or a plain colour with a
    // label, saved by grabbing. It sits under the scene.
    Rectangle {
        id: maker
        z: -1
        property string photo: ""
        property string label: ""
        Image {
            anchors.fill: parent
            source: maker.photo
            asynchronous: false
            fillMode: Image.PreserveAspectCrop
            visible: maker.photo !== ""
        }
        Text {
            anchors.centerIn: parent
            text: maker.label
            color: "#ffffff"
            style: Text.Outline
            font.pixelSize: Math.max(12, parent.height / 6)
        }
    }

    Loader {
        id: scene
        width: host.width
        height: host.height
        source: "qrc:/ZorvaneRoot.qml"
    }

    SignalSpy { id: reloadSpy; target: WebcamGlobal; signalName: "reloadReferenceImage" }
    SignalSpy { id: dismissSpy; target: WebcamGlobal; signalName: "globalDismiss" }

    TestCase {
        id: testCase
        name: "CameraBox"
        when: windowShown && scene.status === Loader.Ready

        property var root: scene.item
        property var display: null
        property var box: null
        property var tabs: null
        readonly property var photos: ["wood-l.webp", "pixels-l.webp", "truchet-d.webp", "adwaita-l.webp",
                                       "licorice-l.webp", "grid-l.webp"]
        readonly property int frameCount: 4

        function part(name) {
            const found = findChild(root, name)
            verify(found !== null, name)
            return found
        }

        function savePicture(path, w, h, colour, photo, label) {
            maker.width = w
            maker.height = h
            maker.color = colour
            maker.photo = photo !== "" ? "file:///usr/share/backgrounds/gnome/" + photo : ""
            maker.label = label
            let done = false
            verify(maker.grabToImage(result => { done = result.saveToFile(path) }, Qt.size(w, h)))
            tryVerify(() => done, 30000, path)
        }

        // Frame i: a captured picture and a reference picture of the same size.
        function writeFrames(w, h, plain) {
            for (let i = 0; i < frameCount; ++i) {
                const name = "frame_" + String(i).padStart(4, "0") + "_norm_.png"
                savePicture(MainWindow.capFullDirPath + name, w, h, Qt.hsva(i * 0.2, 0.6, 0.8, 1),
                            plain ? "" : photos[i % photos.length], "captured " + i)
                savePicture(MainWindow.refFullDirPath + "ref_" + i + ".png", w, h, Qt.hsva(0.5 + i * 0.1, 0.7, 0.6, 1),
                            plain ? "" : photos[(i + 3) % photos.length], "reference " + i)
                FramesModel.setValue(i, Nl.RefFull, "ref_" + i + ".png")
            }
            FramesModel.currentIndex = 1
            FramesModel.currentIndex = 0
        }

        function initTestCase() {
            const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
            const copy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
            verify(copy !== "")
            compare(MainWindow.projectFileOpen(copy), Nl.FileIsOk)
            tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
            MainWindow.qmlDialogUrl = ""
            verify(QmlTest.generateFrames(FramesModel, MainWindow.capTumbDirPath, frameCount))
            writeFrames(640, 360, true)
            WebcamGlobal.mainTabsState = "captureUIisOn"
            WebcamGlobal.rightPanelPinned = true
            display = part("display")
            box = part("cameraBox")
            tabs = part("mainViewTabs")
        }

        function cleanupTestCase() {
            // A camera test that failed half-way leaves the camera on.
            if (root.capturingDeviceObject.threadIsRunning)
                disconnectCamera()
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
            FramesModel.clear()
            MainWindow.closeProject()
        }

        function init() {
            WebcamGlobal.connected = true
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            WebcamGlobal.stackMode = Nl.NoStack
            WebcamGlobal.blend = Nl.NoBlend
            WebcamGlobal.grayscale = false
            WebcamGlobal.eyedropperOn = false
            WebcamGlobal.paused = false
            WebcamGlobal.camboxState = "liveViewPreviewIsOn"
            root.messagesModel.clear()
        }

        function cleanup() {
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            WebcamGlobal.stackMode = Nl.NoStack
            WebcamGlobal.connected = false
        }

        function layers() {
            return { live: box.liveView.z, captured: box.captured.z, reference: box.reference.z }
        }

        function test_each_layer_state_stacks_the_layers_and_selects_its_tab_data() {
            return [
                { tag: "live view", state: "liveViewPreviewIsOn", z: { live: 2, captured: 1, reference: 0 },
                  tab: "liveViewTab" },
                { tag: "captured", state: "capturePreviewIsOn", z: { live: 0, captured: 2, reference: 1 },
                  tab: "capturedTab" },
                { tag: "reference", state: "referencePreviewIsOn", z: { live: 1, captured: 0, reference: 2 },
                  tab: "referenceTab" }
            ]
        }

        function test_each_layer_state_stacks_the_layers_and_selects_its_tab(data) {
            WebcamGlobal.camboxState = data.state
            compare(layers(), data.z)
            for (const name of ["liveViewTab", "capturedTab", "referenceTab"])
                compare(part(name).isToggled, name === data.tab, name)
            verify(part("helpersLayer").z > Math.max(data.z.live, data.z.captured, data.z.reference))
            verify(box.captured.visible && box.reference.visible)
        }

        function test_layer_opacities_follow_the_shared_state() {
            WebcamGlobal.opacityLiveView = 40
            WebcamGlobal.opacityCaptured = 70
            WebcamGlobal.opacityReference = 25
            compare(box.liveView.opacity, 0.4)
            compare(box.captured.preview.opacity, 0.7)
            compare(box.reference.preview.opacity, 0.25)
            WebcamGlobal.opacityLiveView = 100
            WebcamGlobal.opacityCaptured = 100
            WebcamGlobal.opacityReference = 100
        }

        function test_onion_skin_on_while_the_reference_is_on_top_puts_the_captured_layer_on_top() {
            WebcamGlobal.camboxState = "referencePreviewIsOn"
            WebcamGlobal.opacityLiveView = 60
            WebcamGlobal.flipFlop = Nl.FadeFlipFlop
            WebcamGlobal.eyedropperOn = true
            WebcamGlobal.stackMode = Nl.StackPast
            compare(WebcamGlobal.camboxState, "capturePreviewIsOn")
            compare(box.captured.z, 2)
            compare(WebcamGlobal.opacityCaptured, 20)
            compare(WebcamGlobal.opacityLiveView, 100)
            compare(WebcamGlobal.flipFlop, Nl.NoFlipFlop)
            verify(!WebcamGlobal.eyedropperOn)
            verify(!part("referenceTab").active)
            // The onion skin lives in the captured layer, unaffected by its opacity.
            compare(part("onionStack").parent.parent, box.captured)

            WebcamGlobal.stackMode = Nl.NoStack
            compare(WebcamGlobal.opacityCaptured, 100)
            verify(part("referenceTab").active)
        }

        function test_switch_display_tab_cycles_the_layers_but_not_during_a_flip_flop() {
            const seen = []
            for (let i = 0; i < 3; ++i) {
                WebcamGlobal.switchDisplayTab()
                seen.push(WebcamGlobal.camboxState)
            }
            compare(seen, ["capturePreviewIsOn", "referencePreviewIsOn", "liveViewPreviewIsOn"])
            WebcamGlobal.displayTabShowCaptiured()
            compare(WebcamGlobal.camboxState, "capturePreviewIsOn")

            // A flip-flop started with the live view on top shows the captured layer.
            WebcamGlobal.camboxState = "liveViewPreviewIsOn"
            WebcamGlobal.flipFlop = Nl.FlashFlipFlop
            compare(WebcamGlobal.camboxState, "capturePreviewIsOn")
            WebcamGlobal.switchDisplayTab()
            WebcamGlobal.displayTabShowLiveView()
            compare(WebcamGlobal.camboxState, "capturePreviewIsOn")
        }

        function test_double_decker_off_while_the_reference_is_on_top_hides_the_reference() {
            const before = FramesModel.doubleDecker
            FramesModel.doubleDecker = true
            compare(WebcamGlobal.opacityReference, 100)
            WebcamGlobal.camboxState = "referencePreviewIsOn"
            FramesModel.doubleDecker = false
            compare(WebcamGlobal.camboxState, "capturePreviewIsOn")
            compare(WebcamGlobal.opacityReference, 0)
            compare(box.reference.preview.opacity, 0)
            FramesModel.doubleDecker = before
            WebcamGlobal.opacityReference = 100
        }

        function test_a_flip_flop_shows_the_layers_of_the_state_data() {
            return [
                { tag: "live view on top", state: "liveViewPreviewIsOn", captured: true, reference: true },
                { tag: "captured on top", state: "capturePreviewIsOn", captured: true, reference: false },
                { tag: "reference on top", state: "referencePreviewIsOn", captured: false, reference: true }
            ]
        }

        function test_a_flip_flop_shows_the_layers_of_the_state(data) {
            WebcamGlobal.flipFlopDuration = 500
            WebcamGlobal.flipFlop = Nl.FadeFlipFlop
            WebcamGlobal.camboxState = data.state
            compare(box.captured.visible, data.captured, "captured")
            compare(box.reference.visible, data.reference, "reference")
            // Both picture layers fade as a whole.
            tryVerify(() => box.flipOpacity < 0.8, 30000)
            compare(box.captured.opacity, box.reference.opacity)
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            verify(box.captured.visible && box.reference.visible)
            // A stopped fade finishes its cycle.
            tryVerify(() => box.flipOpacity === 1, 30000)
        }

        function test_the_flip_flop_animations_pause_with_the_live_view_data() {
            return [
                { tag: "fade", type: Nl.FadeFlipFlop, animation: "fadeAnimation" },
                { tag: "flash", type: Nl.FlashFlipFlop, animation: "flashAnimation" }
            ]
        }

        function test_the_flip_flop_animations_pause_with_the_live_view(data) {
            const animation = findChild(box, data.animation) || box.resources.find(r => r.objectName === data.animation)
            verify(animation)
            // The last cycle of the previous row's animation runs out first.
            tryVerify(() => box.flipOpacity === 1, 30000)
            WebcamGlobal.flipFlopDuration = 500
            WebcamGlobal.flipFlop = data.type
            verify(animation.running)
            tryVerify(() => box.flipOpacity < 0.5, 30000)
            WebcamGlobal.paused = true
            verify(animation.paused)
            const held = box.flipOpacity
            // Only time passing can show that the value holds: a short wait.
            wait(300)
            compare(box.flipOpacity, held)
            WebcamGlobal.paused = false
            verify(!animation.paused)
        }

        function test_a_flip_flop_switches_the_onion_skin_and_blend_off() {
            WebcamGlobal.stackMode = Nl.StackFuture
            WebcamGlobal.blend = Nl.BlendScreen
            WebcamGlobal.flipFlop = Nl.FlashFlipFlop
            compare(WebcamGlobal.stackMode, Nl.NoStack)
            compare(WebcamGlobal.blend, Nl.NoBlend)
        }

        function test_a_blend_mode_switches_grey_eyedropper_and_flip_flop_off_and_grey_switches_blend_off() {
            WebcamGlobal.flipFlop = Nl.FadeFlipFlop
            WebcamGlobal.grayscale = true
            WebcamGlobal.eyedropperOn = true
            WebcamGlobal.blend = Nl.BlendMultiply
            verify(!WebcamGlobal.grayscale)
            verify(!WebcamGlobal.eyedropperOn)
            compare(WebcamGlobal.flipFlop, Nl.NoFlipFlop)
            compare(WebcamGlobal.blend, Nl.BlendMultiply)
            WebcamGlobal.grayscale = true
            compare(WebcamGlobal.blend, Nl.NoBlend)
        }

        function test_a_disconnected_camera_switches_every_mode_off() {
            WebcamGlobal.stackMode = Nl.StackPast
            WebcamGlobal.blend = Nl.BlendDifference
            WebcamGlobal.eyedropperOn = true
            WebcamGlobal.connected = false
            compare(WebcamGlobal.stackMode, Nl.NoStack)
            compare(WebcamGlobal.blend, Nl.NoBlend)
            verify(!WebcamGlobal.eyedropperOn)
            verify(!box.captured.visible && !box.reference.visible)

            WebcamGlobal.connected = true
            WebcamGlobal.flipFlop = Nl.FadeFlipFlop
            WebcamGlobal.connected = false
            compare(WebcamGlobal.flipFlop, Nl.NoFlipFlop)
        }

        function test_playback_switches_every_mode_off() {
            WebcamGlobal.stackMode = Nl.StackPast
            WebcamGlobal.blend = Nl.BlendLighten
            FramesModel.timelineFps = 5
            FramesModel.timelineRangeStart = 0
            FramesModel.timelineRangeEnd = frameCount - 1
            FramesModel.play()
            tryVerify(() => FramesModel.playing, 30000)
            FramesModel.stop()
            compare(WebcamGlobal.stackMode, Nl.NoStack)
            compare(WebcamGlobal.blend, Nl.NoBlend)
        }

        function test_the_reference_picture_is_asked_for_at_its_scale_times_the_camera_scale() {
            const scale = WebcamGlobal.coordSystemScale
            const refScale = WebcamGlobal.referenceImageScale
            WebcamGlobal.coordSystemScale = 0.5
            WebcamGlobal.referenceImageScale = 50
            compare(box.reference.preview.scaleFactor, 0.25)
            compare(box.captured.preview.scaleFactor, 0.5)
            WebcamGlobal.coordSystemScale = scale
            WebcamGlobal.referenceImageScale = refScale
        }

        function test_the_reference_scale_panel_writes_reloads_and_restores() {
            const panel = part("imageScaleDropPanel")
            reloadSpy.clear()
            dismissSpy.clear()
            mouseClick(panel)
            verify(panel.isOpen)
            panel.slider.changedManually(149.6)
            compare(WebcamGlobal.referenceImageScale, 150)
            compare(reloadSpy.count, 1)
            compare(panel.text, "150%")
            panel.slider.handlerReleased(150)
            verify(dismissSpy.count >= 2)
            panel.slider.defaultsBtnPressed()
            compare(WebcamGlobal.referenceImageScale, referenceImageScaleDef)
            compare(reloadSpy.count, 2)
            compare(panel.slider.value, referenceImageScaleDef)
        }

        function test_a_tab_click_puts_its_layer_on_top_and_ends_a_clashing_mode_data() {
            return [
                { tag: "captured ends a flip-flop", tab: "capturedTab", flipFlop: Nl.FadeFlipFlop, stack: Nl.NoStack,
                  state: "capturePreviewIsOn", message: "Flip-Flop OFF" },
                { tag: "captured without flip-flop", tab: "capturedTab", flipFlop: Nl.NoFlipFlop, stack: Nl.NoStack,
                  state: "capturePreviewIsOn", message: "" },
                { tag: "live view ends the onion skin", tab: "liveViewTab", flipFlop: Nl.NoFlipFlop,
                  stack: Nl.StackPast, state: "liveViewPreviewIsOn", message: "Onion-skin OFF" },
                { tag: "reference", tab: "referenceTab", flipFlop: Nl.NoFlipFlop, stack: Nl.NoStack,
                  state: "referencePreviewIsOn", message: "" },
                { tag: "reference is locked by the onion skin", tab: "referenceTab", flipFlop: Nl.NoFlipFlop,
                  stack: Nl.StackFuture, state: "capturePreviewIsOn", message: "" }
            ]
        }

        function test_a_tab_click_puts_its_layer_on_top_and_ends_a_clashing_mode(data) {
            WebcamGlobal.flipFlop = data.flipFlop
            WebcamGlobal.stackMode = data.stack
            root.messagesModel.clear()
            const tab = part(data.tab)
            // The tab's top edge, away from its slider.
            mouseClick(tab, DefFontSizeNormal, 3)
            compare(WebcamGlobal.camboxState, data.state)
            compare(WebcamGlobal.flipFlop, Nl.NoFlipFlop)
            if (data.tab === "liveViewTab")
                compare(WebcamGlobal.stackMode, Nl.NoStack)
            if (data.message === "") {
                compare(root.messagesModel.count, 0)
            } else {
                compare(root.messagesModel.count, 1)
                const comment = root.messagesModel.get(0).comment
                verify(comment.startsWith(root.senderName(Nl.CameraMessage) + ": "), comment)
                if (QmlTest.defaultLocale() === "en_US")
                    compare(comment, root.senderName(Nl.CameraMessage) + ": " + data.message)
            }
        }

        function test_the_tab_sliders_write_their_opacity() {
            const tab = part("capturedTab")
            tab.slider.changedManually(35)
            compare(WebcamGlobal.opacityCaptured, 35)
            WebcamGlobal.opacityCaptured = 80
            compare(tab.value, 80)
            compare(MainWindow.getSetting("opacityCaptured", 0), 80)
            WebcamGlobal.opacityCaptured = 100
        }

        function test_the_tabs_share_the_width_below_the_view() {
            const width = display.tabWidth()
            compare(width, Math.floor(Math.min(display.defTabWidth, display.flickerBox.width / 3 - DefFontSizeNano)))
            for (const name of ["liveViewTab", "capturedTab", "referenceTab"])
                compare(part(name).width, width, name)
            verify(tabs.width <= display.flickerBox.width)
            const zoom = part("zoomSidePanel")
            const zoomX = zoom.mapToItem(display, 0, 0).x
            verify(zoomX >= display.flickerBox.x + display.flickerBox.width)
            verify(zoomX + zoom.width <= display.width)
        }

        function test_the_tab_texts_show_the_picture_sizes_and_cache() {
            const tab = part("capturedTab")
            if (QmlTest.defaultLocale() === "en_US")
                verify(tab.toolTip.startsWith("Captured layer | Cache: "), tab.toolTip)
            verify(/\d+\.\d\d%$/.test(tab.toolTip))
            tryVerify(() => tab.valueOne === box.capturedText, 30000)
            WebcamGlobal.connected = false
            compare(tab.valueOne, "")
            compare(part("liveViewTab").valueOne, "")
        }

        function test_the_busy_indicator_follows_ready_and_paused_and_the_play_button_resumes() {
            WebcamGlobal.ready = true
            WebcamGlobal.ready = false
            verify(box.busyIndicator.active)
            WebcamGlobal.ready = true
            verify(!box.busyIndicator.active)
            WebcamGlobal.paused = true
            verify(box.busyIndicator.active)
            WebcamGlobal.paused = false
            verify(!box.busyIndicator.active)
            verify(!box.playButton.visible)

            // A layer that fills its cache, captured or reference.
            for (const name of ["capturedLayer", "referenceLayer"]) {
                const layer = findChild(box, name)
                layer.preview.setCaching(true)
                verify(box.busyIndicator.active, name + " caching")
                layer.preview.setCaching(false)
                tryVerify(() => !box.busyIndicator.active, 30000, name + " done")
            }
        }

        // ---- with the live test camera ----

        function connectCamera() {
            if (!QmlTest.liveTestSourceAvailable())
                skip("the live test source is not available")
            WebcamGlobal.connected = false
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "videotest:640x360@30")
            WebcamGlobal.capturingDeviceConnect()
            tryVerify(() => WebcamGlobal.connected, 30000, "the live test camera connects")
            tryVerify(() => WebcamGlobal.scaledWidth > 100 && WebcamGlobal.coordSystemScale > 0, 30000)
            tryVerify(() => WebcamGlobal.ready, 30000)
            // The test picture's bars, drawn: no longer the black of an empty layer.
            tryVerify(() => box.cameraItem && box.cameraItem.camera && darkShare(box.cameraItem.camera) < 0.5, 30000,
                      "the live picture shows")
        }

        function disconnectCamera() {
            WebcamGlobal.capturingDeviceDisconnect()
            tryVerify(() => !WebcamGlobal.connected, 30000)
            tryVerify(() => !root.capturingDeviceObject.threadIsRunning, 30000)
            QmlTest.setEnvironment("ZV_TEST_CAMERA", "")
        }

        // The share of dark pixels of a grab of the live layer.
        function darkShare(item) {
            // The test's grabImage() crops the window at the item's position
            // in its parent, so the window is grabbed whole and the item's
            // own rectangle read from it.
            const canvas = grabImage(host)
            const corner = item.mapToItem(host, 0, 0)
            const left = Math.max(0, Math.ceil(corner.x))
            const top = Math.max(0, Math.ceil(corner.y))
            const right = Math.min(canvas.width, Math.floor(corner.x + item.width))
            const bottom = Math.min(canvas.height, Math.floor(corner.y + item.height))
            let dark = 0
            let all = 0
            for (let y = top + 5; y < bottom - 5; y += 7) {
                for (let x = left + 5; x < right - 5; x += 7) {
                    const c = canvas.pixel(x, y)
                    if (c.r < 0.1 && c.g < 0.1 && c.b < 0.1)
                        ++dark
                    ++all
                }
            }
            return all > 0 ? dark / all : 0
        }

        function shoot(name) {
            wait(400)
            const file = QmlTest.shotDir + "/camerabox_" + name + "_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(scene.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }

        function test_zzz_screenshots() {
            if (QmlTest.shotDir === "")
                skip("no screenshot folder")
            writeFrames(640, 360, false)
            connectCamera()
            box.captured.clearCache()
            box.reference.clearCache()
            FramesModel.currentIndex = 1
            FramesModel.currentIndex = 0
            tryVerify(() => box.captured.preview.sourceImageWidth === 640, 30000)
            const firstLook = QmlTest.sizeStep === 0 && QmlTest.defaultLocale() === "en_US"

            WebcamGlobal.opacityLiveView = 55
            WebcamGlobal.opacityCaptured = 100
            shoot("layers_live55_over_captured")
            WebcamGlobal.camboxState = "capturePreviewIsOn"
            WebcamGlobal.opacityCaptured = 40
            WebcamGlobal.opacityReference = 100
            shoot("layers_captured40_over_reference")
            WebcamGlobal.opacityCaptured = 100
            WebcamGlobal.opacityLiveView = 100
            WebcamGlobal.camboxState = "liveViewPreviewIsOn"

            const modes = firstLook ? [Nl.BlendDarken, Nl.BlendMultiply, Nl.BlendColorBurn, Nl.BlendLighten,
                                       Nl.BlendScreen, Nl.BlendColorDodge, Nl.BlendOverlay, Nl.BlendSoftLight,
                                       Nl.BlendHardLight, Nl.BlendDifference, Nl.BlendExclusion, Nl.BlendPlus,
                                       Nl.BlendXor]
                                    : [Nl.BlendDifference]
            for (const mode of modes) {
                WebcamGlobal.blend = mode
                shoot("blend_" + String(mode).padStart(2, "0"))
            }
            WebcamGlobal.blend = Nl.NoBlend

            WebcamGlobal.flipFlopDuration = 2000
            // Started with the live view on top, the flip-flop shows the captured picture fading over it.
            WebcamGlobal.flipFlop = Nl.FadeFlipFlop
            compare(WebcamGlobal.camboxState, "capturePreviewIsOn")
            tryVerify(() => box.flipOpacity < 0.6 && box.flipOpacity > 0.3, 30000)
            shoot("flipflop_midfade")
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            tryVerify(() => box.flipOpacity === 1, 30000)

            // Zoomed twice and dragged with the middle button; the overview shows meanwhile.
            const flicker = display.flickerBox
            WebcamGlobal.camScaleFactor = 2.0
            wait(200)
            const cx = flicker.width / 2
            const cy = flicker.height / 2
            mousePress(flicker, cx, cy, Qt.MiddleButton)
            for (let step = 1; step <= 10; ++step)
                mouseMove(flicker, cx + step * 20, cy + step * 10, 10, Qt.MiddleButton)
            shoot("zoom2x_panned")
            mouseRelease(flicker, cx + 200, cy + 100, Qt.MiddleButton)
            WebcamGlobal.camScaleFactor = 1.0
            WebcamGlobal.centralize()

            WebcamGlobal.camboxState = "referencePreviewIsOn"
            shoot("tabs_reference_on_top")
            WebcamGlobal.referenceImageScale = 60
            WebcamGlobal.reloadReferenceImage()
            const panel = part("imageScaleDropPanel")
            mouseClick(panel)
            verify(panel.isOpen)
            shoot("reference_scale_panel")
            WebcamGlobal.globalDismiss()
            WebcamGlobal.referenceImageScale = referenceImageScaleDef
            WebcamGlobal.camboxState = "liveViewPreviewIsOn"
            disconnectCamera()
        }

        function test_zz_live_view_blends_over_the_captured_picture_and_warns_of_a_larger_frame() {
            // Black captured pictures: multiplying with them leaves nothing of the live picture.
            // Black captured pictures, but frame 1's is white: multiplying with
            // black leaves nothing of the live picture, with white all of it.
            for (let i = 0; i < frameCount; ++i) {
                const name = "frame_" + String(i).padStart(4, "0") + "_norm_.png"
                savePicture(MainWindow.capFullDirPath + name, 640, 360, i === 1 ? "#ffffff" : "#000000", "", "")
            }
            connectCamera()
            box.captured.clearCache()
            FramesModel.currentIndex = 1
            FramesModel.currentIndex = 0
            const live = box.cameraItem.camera
            tryVerify(() => box.captured.preview.shownImage !== undefined && box.captured.preview.width > 100, 30000)
            verify(darkShare(live) < 0.5)
            WebcamGlobal.blend = Nl.BlendMultiply
            tryVerify(() => darkShare(live) > 0.9, 30000, "the live picture multiplied by black")
            FramesModel.currentIndex = 1
            tryVerify(() => darkShare(live) < 0.5, 30000, "the backdrop follows the captured picture")
            FramesModel.currentIndex = 0
            tryVerify(() => darkShare(live) > 0.9, 30000, "back to black")
            WebcamGlobal.blend = Nl.NoBlend
            tryVerify(() => darkShare(live) < 0.5, 30000, "no backdrop once blend is off")

            // Frames wider than the camera picture: 640 / 674 = 0.95 keeps the warning away, 640 / 753 = 0.85 shows it.
            savePicture(MainWindow.capFullDirPath + "frame_0002_norm_.png", 674, 379, "#406080", "", "")
            savePicture(MainWindow.capFullDirPath + "frame_0003_norm_.png", 753, 424, "#406080", "", "")
            box.captured.clearCache()
            const indicator = findChild(box.captured, "cropIndicator")
            FramesModel.currentIndex = 2
            tryVerify(() => box.captured.preview.sourceImageWidth === 674, 30000)
            // The share covered comes with the picture's size, and the indicator follows it at once.
            verify(Math.abs(box.captured.preview.currentCroppedCoefX - 0.95) < 0.01)
            verify(!indicator.visible)
            FramesModel.currentIndex = 3
            tryVerify(() => box.captured.preview.sourceImageWidth === 753, 30000)
            tryVerify(() => indicator.visible, 30000)
            verify(Math.abs(box.captured.preview.currentCroppedCoefX - 0.85) < 0.01)
            WebcamGlobal.techInfoOn = false
            verify(!indicator.visible)
            WebcamGlobal.techInfoOn = true
            disconnectCamera()
        }
    }
}
