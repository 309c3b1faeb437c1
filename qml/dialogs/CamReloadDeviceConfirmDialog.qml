import QtQuick

// Asked before the camera window and its controls are built anew.
ConfirmDialog {
    objectName: "camReloadDeviceConfirmDialog"
    text: qsTr("Reload device connection subsystem?")
    // Closing unloads this page and its context, so the state object is
    // held before the dialog goes; closing first lets the live view run again.
    onButtonConfirmed: {
        const state = WebcamGlobal
        state.dialogClosing()
        state.reloadCapturingDevice()
    }
    onButtonCanceled: WebcamGlobal.dialogClosing()
}
