import QtQuick

// A short note that fades in and out over its parent each time it becomes
// active.
Rectangle {
    id: note

    property bool active: false
    property bool delay: true
    property string text: ""
    property int interval: 1200

    width: label.implicitWidth + 16
    height: DefFontSizeNormal_x2
    radius: globalCorner
    color: "#BB000000"
    opacity: 0
    visible: opacity > 0

    onActiveChanged: {
        if (active)
            show.restart()
    }

    SequentialAnimation {
        id: show
        PauseAnimation { duration: note.delay ? note.interval : 0 }
        NumberAnimation { target: note; property: "opacity"; to: 1; duration: 300 }
        PauseAnimation { duration: note.interval }
        NumberAnimation { target: note; property: "opacity"; to: 0; duration: 300 }
    }

    Text {
        id: label
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        text: note.text
        font.pixelSize: DefFontSizeNormal
        color: "#ababab"
    }
}
