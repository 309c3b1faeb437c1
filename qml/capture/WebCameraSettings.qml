import QtQuick

// Opens the camera driver's own settings dialog. V4L2 drivers have none, so
// the button is never shown on Linux.
Button {
    text: qsTr("Camera Settings")
    visible: !onunix
    active: WebcamGlobal.connected
    onButtonClick: WebcamGlobal.showCamSettings()
}
