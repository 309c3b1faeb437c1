import QtQuick
import Nl 1.0

Rectangle {
    id: appWindow
    color: "#393939"
    width: 1024
    height: 600

    Text {
        anchors.centerIn: parent
        color: "#999999"
        font.pixelSize: 18
        text: "Zorvane Dravik"
    }
}
