import QtQuick

// Asked when a connect is requested for a camera that is already connected.
ConfirmDialog {
    objectName: "camReconnectConfirmDialog"
    text: qsTr("Camera %1 is already connected. Reconnect camera?").arg(WebcamGlobal.cameraName)
    // Closing unloads this page and its context, so the state object is
    // held before the dialog goes; closing first lets the live view run again.
    onButtonConfirmed: {
        const state = WebcamGlobal
        state.dialogClosing()
        state.capturingDeviceConnect()
    }
    onButtonCanceled: WebcamGlobal.dialogClosing()
}
