import QtQuick

// A frame's thumbnail, decoded off the GUI thread at the size it is shown
// and not kept in the picture cache.
Item {
    id: thumb
    property int role: 0
    property string name: ""
    property bool mirrored: false
    readonly property string path: name === "" ? "" : MainWindow.buildImagePath(role, name)
    readonly property bool hasPicture: path !== "" && path !== emptyFrameImage
    readonly property alias status: picture.status

    clip: true

    Rectangle {
        anchors.fill: parent
        visible: picture.status !== Image.Ready
        color: "#2a2a2a"
    }
    // The empty-frame picture stands in until the frame's picture is named.
    Image {
        id: picture
        objectName: "thumbPicture"
        anchors.fill: parent
        asynchronous: true
        cache: false
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.max(1, Math.ceil(thumb.width))
        sourceSize.height: Math.max(1, Math.ceil(thumb.height))
        source: thumb.hasPicture ? thumb.path : emptyFrameImage
        mirror: thumb.mirrored
    }
}
