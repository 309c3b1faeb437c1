import QtQuick

// Which files make up the scene's side of one kind of capture device.
QtObject {
    property string name: ""
    property string window: ""
    property string controls: ""
}
