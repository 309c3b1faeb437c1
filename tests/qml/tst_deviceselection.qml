import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// Choosing the capture device: the selection dialog, and the device list that
// hot-plug refreshes in the root scene.
Item {
    id: host
    width: Math.round(1280 * DpiScale)
    height: Math.round(800 * DpiScale)

    // The dialog looks its list up on the scene's root item.
    Item {
        id: appWindow
        property var capturingDeviceObject: fakeDevice
    }

    QtObject {
        id: fakeDevice
        property bool threadIsRunning: false
        property VeltoListModel listOfCameras: VeltoListModel {}
    }

    Rectangle {
        id: frame
        width: dialogBox.width + 2 * DefFontSizeNormal
        height: dialogBox.height + 2 * DefFontSizeNormal
        color: "#101010"

        Loader {
            id: dialogBox
            x: DefFontSizeNormal
            y: DefFontSizeNormal
            active: false
            sourceComponent: DeviceSelectionDialog {}
        }
    }

    Component {
        id: connectBoxComponent
        WebCameraConnectBox {
            width: Math.round(300 * DpiScale)
            device: fakeDevice
        }
    }

    Component {
        id: dummyComponent
        DeviceDummy {}
    }

    Loader {
        id: scene
        width: host.width
        height: host.height
        active: false
        visible: false
        source: "qrc:/ZorvaneRoot.qml"
    }

    SignalSpy { id: closingSpy; target: WebcamGlobal; signalName: "dialogClosing" }

    TestCase {
        name: "DeviceSelection"
        when: windowShown

        function fill(entries) {
            fakeDevice.listOfCameras.clear()
            for (let i = 0; i < entries.length; ++i)
                fakeDevice.listOfCameras.append({ "name": entries[i][0], "value": entries[i][1], "image": "",
                                                  "isize": "", "battery": -1 })
        }

        function openDialog() {
            dialogBox.active = false
            dialogBox.active = true
            verify(dialogBox.item)
            waitForRendering(dialogBox.item)
            return dialogBox.item
        }

        function init() {
            closingSpy.clear()
            WebcamGlobal.camindex = 0
            WebcamGlobal.cameraName = ""
        }

        // The stored index is the device's own number: with devices 2 and 4
        // listed, index 4 is the second entry, and 0 is none of them.
        function test_the_box_names_the_stored_device_by_its_number_data() {
            return [
                { tag: "listed second", index: 4, name: "Cam B #4" },
                { tag: "listed first", index: 2, name: "Cam A #2" },
                { tag: "a list place, not a number", index: 1, name: qsTranslate("WebCameraConnectBox", "Device #%1").arg(1) },
                { tag: "not listed", index: 0, name: qsTranslate("WebCameraConnectBox", "Device #%1").arg(0) },
                { tag: "firewire", index: 300, name: qsTranslate("WebCameraConnectBox", "FireWire Device") }
            ]
        }

        function test_the_box_names_the_stored_device_by_its_number(data) {
            fill([["Cam A #2", 2], ["Cam B #4", 4]])
            const stored = MainWindow.getSetting("lastWebcamIndex", 0)
            MainWindow.addSetting("lastWebcamIndex", data.index)
            const box = createTemporaryObject(connectBoxComponent, host)
            verify(box)
            compare(WebcamGlobal.camindex, data.index)
            compare(WebcamGlobal.cameraName, data.name)
            MainWindow.addSetting("lastWebcamIndex", stored)
            fakeDevice.listOfCameras.clear()
        }

        // While a device reloads, the controls read this stand-in's values.
        function test_the_stand_in_device_reads_neutral() {
            const dummy = createTemporaryObject(dummyComponent, host)
            verify(dummy)
            for (const name of ["threadIsRunning", "connected", "busy", "useIcc", "photoSaveTIFF", "photoSaveRaw",
                                "dofEnabled", "wbTempValueEnabled", "manualFocusEnabled", "floatingPanelVisible",
                                "focusFrameOn"])
                compare(dummy[name], false, name)
            for (const name of ["histogramDataY", "histogramDataR", "histogramDataG", "histogramDataB"])
                compare(dummy[name], [0, 0], name)
            for (const name of ["iccPath", "imageSizeCurrent", "lensFocusInfo", "progressAction", "firmWareVer"])
                compare(dummy[name], "", name)
            compare(dummy.imageQualityCurrent, "JPEG")
            compare(dummy.wbTempValue, WbTempMin)
            compare(dummy.zoomRectPosX, 0)
            compare(dummy.zoomRectPosY, 0)
            compare(dummy.batteryLevel, -1)
            compare(dummy.listOfCameras.count, 0)
        }

        function cleanupTestCase() {
            dialogBox.active = false
            scene.active = false
            init()
        }

        function test_clicking_a_device_sets_the_index_and_closes() {
            fill([["Studio Webcam #0", 0], ["HD Grabber #2", 2], ["Generic USB Video #4", 4]])
            const dialog = openDialog()
            compare(dialog.list.count, 3)
            const row = findChild(dialog, "device_2")
            verify(row)
            verify(!row.current)
            verify(findChild(dialog, "device_0").current)
            mouseClick(row)
            compare(WebcamGlobal.camindex, 2)
            compare(WebcamGlobal.cameraName, "HD Grabber #2")
            compare(closingSpy.count, 1)
            verify(row.current)
            verify(!findChild(dialog, "noDevices").visible)
        }

        function test_device_kinds_have_their_icons_data() {
            return [
                { tag: "webcam word", name: "Studio Webcam #0", kind: Nl.CapturingDeviceWebcam, icon: "webcam" },
                { tag: "usb", name: "Generic USB Video #1", kind: Nl.CapturingDeviceWebcam, icon: "webcam" },
                { tag: "capitals", name: "LOGI C920 #3", kind: Nl.CapturingDeviceWebcam, icon: "webcam" },
                { tag: "no keyword is a dongle", name: "HD Grabber #2", kind: Nl.CapturingDeviceHDMITethering,
                  icon: "dongle" },
                { tag: "HDMI alone is a dongle", name: "HDMI Grabber", kind: Nl.CapturingDeviceHDMITethering,
                  icon: "dongle" }
            ]
        }

        function test_device_kinds_have_their_icons(data) {
            compare(MainWindow.getDeviceTypeByName(data.name), data.kind)
            compare(MainWindow.currentDeviceType, data.kind)
            compare(MainWindow.getIconByDeviceName(data.name), "svgicons/" + data.icon + ".svg")
        }

        function test_an_empty_list_says_so_and_the_index_can_be_typed() {
            fill([])
            const dialog = openDialog()
            verify(findChild(dialog, "noDevices").visible)
            dialog.indexInput.value = 7
            dialog.indexInput.valueChangedManually()
            compare(WebcamGlobal.camindex, 7)
            compare(WebcamGlobal.cameraName, qsTranslate("DeviceSelectionDialog", "Device #%1").arg(7))
            compare(closingSpy.count, 0)
            WebcamGlobal.camindex = 3
            compare(dialog.indexInput.value, 3)
        }

        function test_a_hot_plug_refresh_keeps_the_chosen_device_data() {
            const webcams = [{ name: "Studio Webcam", index: 0 }, { name: "Generic USB Video", index: 4 }]
            return [
                { tag: "the chosen device is still there", chosen: 0, devices: webcams, camindex: 0 },
                { tag: "the chosen device is a dongle still there", chosen: 2,
                  devices: [{ name: "Studio Webcam", index: 0 }, { name: "HD Grabber", index: 2 }], camindex: 2 },
                { tag: "the chosen device was unplugged", chosen: 3, devices: webcams, camindex: 4 },
                { tag: "nothing matches and the choice is gone", chosen: 3,
                  devices: [{ name: "HD Grabber", index: 2 }], camindex: 3 }
            ]
        }

        function test_a_hot_plug_refresh_keeps_the_chosen_device(data) {
            scene.active = true
            tryCompare(scene, "status", Loader.Ready)
            const root = scene.item
            const previousDevice = root.capturingDeviceObject
            const previousKind = MainWindow.currentCapturingDevice
            root.capturingDeviceObject = fakeDevice
            MainWindow.currentCapturingDevice = Nl.CapturingDeviceWebcam
            WebcamGlobal.camindex = data.chosen

            root.fillDeviceList(data.devices)
            compare(fakeDevice.listOfCameras.count, data.devices.length)
            compare(WebcamGlobal.camindex, data.camindex)

            MainWindow.currentCapturingDevice = previousKind
            root.capturingDeviceObject = previousDevice
            fakeDevice.listOfCameras.clear()
        }

        function test_shots() {
            if (QmlTest.shotDir === "")
                return
            fill([["Studio Webcam #0", 0], ["HD Grabber #2", 2], ["Generic USB Video #4", 4]])
            WebcamGlobal.camindex = 4
            openDialog()
            wait(300)
            const file = QmlTest.shotDir + "/deviceselection_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(frame.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }
    }
}
