import QtQuick

// A documentation picture: hidden when it is a sliver, SVG drawings shown at
// their natural size on the interface scale, a spinner while it loads.
Image {
    id: picture

    property string url: ""
    property bool isNote: false
    property bool needLoad: true

    source: url
    asynchronous: true
    smooth: true
    fillMode: Image.PreserveAspectFit
    visible: url !== ""

    onStatusChanged: {
        if (status !== Image.Ready)
            return
        isNote = url.indexOf("bulb.svg") !== -1
        if (implicitWidth < 10) {
            visible = false
            return
        }
        if (needLoad && url.endsWith(".svg")) {
            width = implicitWidth * DpiScale
            height = implicitHeight * DpiScale
            sourceSize.width = 2 * width
            sourceSize.height = 2 * height
        }
        needLoad = false
    }

    BusyIndicator {
        anchors.centerIn: parent
        active: picture.url !== "" && picture.status !== Image.Ready
        showBody: false
        showHumbers: false
        backgroundColor: "transparent"
    }
}
