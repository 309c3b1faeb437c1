import QtQuick

// Asked before the connected camera is let go.
ConfirmDialog {
    objectName: "camDisconnectConfirmDialog"
    text: qsTr("Disconnect %1 camera?").arg(WebcamGlobal.cameraName)
    // Closing unloads this page and its context, so the state object is
    // held before the dialog goes; closing first lets the live view run again.
    onButtonConfirmed: {
        const state = WebcamGlobal
        state.dialogClosing()
        state.capturingDeviceDisconnect()
    }
    onButtonCanceled: WebcamGlobal.dialogClosing()
}
