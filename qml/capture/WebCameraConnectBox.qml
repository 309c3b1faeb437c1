import QtQuick
import Nl 1.0

// Connect and disconnect, and the choice of the device. The compact variant
// sits in the controls pane and leaves the stored device index alone.
Column {
    id: box

    property bool compact: false
    // The object that drives the capture device, given by the pane.
    property var device: null
    readonly property var devices: device && device.listOfCameras !== undefined ? device.listOfCameras : null
    readonly property alias connectButton: connectButton
    readonly property alias updateButton: updateButton
    readonly property alias nameButton: nameButton

    width: parent ? parent.width : DefFontSizeNormal_x15
    spacing: DefFontSizeNano

    // The listed device with that index; the index is the device's own
    // number, not its place in the list.
    function listedName(index) {
        for (let i = 0; devices && i < devices.count; ++i) {
            const entry = devices.get(i)
            if (Number(entry.value) === index)
                return entry.name
        }
        return ""
    }

    function refreshName() {
        if (WebcamGlobal.connected || !device)
            return
        const index = Number(MainWindow.getSetting("lastWebcamIndex", 0))
        WebcamGlobal.camindex = index
        const listed = listedName(index)
        if (listed !== "")
            WebcamGlobal.cameraName = listed
        else if (index === 300)
            WebcamGlobal.cameraName = qsTr("FireWire Device")
        else
            WebcamGlobal.cameraName = qsTr("Device #%1").arg(index)
    }

    Component.onCompleted: refreshName()

    Connections {
        target: WebcamGlobal
        enabled: !box.compact
        function onApplicationLoaded() { box.refreshName() }
        function onCapturingDevicesListChanged() { box.refreshName() }
        function onConnectedChanged() { box.refreshName() }
        function onChanged() { box.refreshName() }
        function onCamIndexChanged() { MainWindow.addSetting("lastWebcamIndex", WebcamGlobal.camindex) }
    }

    SimpleButton {
        id: connectButton
        objectName: "connectButton"
        width: parent.width
        height: DefFontSizeNormal_x2
        textWidth: width - paddings
        text: WebcamGlobal.connected ? qsTr("Disconnect") : qsTr("Connect")
        toolTip: WebcamGlobal.connected ? qsTr("Disconnect device") : qsTr("Connect device")
        onButtonClick: {
            if (WebcamGlobal.connected)
                appWindow.camDisconnectConfirmBox()
            else
                WebcamGlobal.capturingDeviceConnect()
        }
        onButtonCancel: {
            if (!WebcamGlobal.connected)
                appWindow.camReloadDeviceConfirmBox()
        }
    }

    Row {
        width: parent.width
        height: DefFontSizeNormal_x2
        spacing: DefFontSizeNano

        SimpleButton {
            id: updateButton
            objectName: "updateDevicesButton"
            width: height
            height: parent.height
            icon: "svgicons/refresh.svg"
            iconSize: DefFontSizeNormal
            toolTip: qsTr("Update list")
            active: !WebcamGlobal.connected
            onButtonClick: WebcamGlobal.getCapturingDevicesList()
        }
        SimpleButton {
            id: nameButton
            objectName: "deviceNameButton"
            width: parent.width - 2 * (height + parent.spacing)
            height: parent.height
            textWidth: width - paddings
            alignLeft: true
            text: WebcamGlobal.cameraName
            textColor: box.devices && box.devices.count > 0 ? activeColor : "#cdcdcd"
            onButtonClick: appWindow.devSelectDialog()
        }
        SimpleButton {
            objectName: "deviceListButton"
            width: height
            height: parent.height
            icon: "svgicons/devicelist.svg"
            iconSize: DefFontSizeNormal
            toolTip: qsTr("Available devices list")
            onButtonClick: appWindow.devSelectDialog()
        }
    }
}
