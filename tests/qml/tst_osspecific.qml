import QtQuick
import QtTest
import OsSpecific 1.0

TestCase {
    name: "OsSpecificModule"

    OsSpecific {
        id: osSpecific
    }

    SignalSpy {
        id: listSpy
        target: osSpecific
        signalName: "usbCapturingDevicesListChanged"
    }

    function test_the_module_loads_and_lists_devices_on_every_request() {
        compare(osSpecific.usbCapturingDevicesList.length, 0, "nothing is listed before the first request")
        osSpecific.getDevices()
        osSpecific.getDevices()
        compare(listSpy.count, 2)
        const devices = osSpecific.usbCapturingDevicesList
        for (let i = 0; i < devices.length; ++i) {
            verify(typeof devices[i].name === "string" && devices[i].name.length > 0)
            verify(Number.isInteger(devices[i].index) && devices[i].index >= 0)
        }
    }
}
