import QtQuick

// Stands in for the capture object while the device reloads: nothing runs
// and no device is listed.
QtObject {
    readonly property bool threadIsRunning: false
    readonly property bool connected: false
    property VeltoListModel listOfCameras: VeltoListModel {}
}
