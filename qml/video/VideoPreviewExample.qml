import QtQuick

// Shows how a range is chosen until a video is opened: a handle that runs
// along a demonstration slider and drops the start and end marks. The mouse
// over it puts it away.
Item {
    id: example

    property real demoPosition: 0
    property real demoStart: 500
    property real demoEnd: 500
    property bool dismissed: false
    readonly property alias running: demo.running

    width: DefFontSizeNormal * 36
    height: column.height
    opacity: 0
    visible: !dismissed

    Column {
        id: column
        width: parent.width
        spacing: DefFontSizeNormal

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Set the range selection start and end points")
            font.pixelSize: DefFontSizeNormal
            color: "#cdcdcd"
        }
        VideoPreviewSlider {
            width: parent.width
            duration: 1000
            position: example.demoPosition
            showRange: true
            interactive: false
            rangeStart: example.demoStart
            rangeEnd: example.demoEnd
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: example.dismissed = true
    }

    SequentialAnimation {
        id: demo
        running: example.visible
        loops: Animation.Infinite
        NumberAnimation { target: example; property: "opacity"; from: 0; to: 1; duration: 600 }
        NumberAnimation { target: example; property: "demoPosition"; from: 0; to: 333; duration: 2200 }
        PropertyAction { target: example; property: "demoStart"; value: 333 }
        NumberAnimation { target: example; property: "demoPosition"; to: 666; duration: 2200 }
        PropertyAction { target: example; property: "demoEnd"; value: 666 }
        NumberAnimation { target: example; property: "opacity"; to: 0; duration: 600 }
        PropertyAction { target: example; property: "demoStart"; value: 500 }
        PropertyAction { target: example; property: "demoEnd"; value: 500 }
    }
}
