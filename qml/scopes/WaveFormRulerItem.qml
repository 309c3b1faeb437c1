import QtQuick

// One row of the waveform's level ruler: a line along its top with the level
// at the left and the share of full scale at the right.
Item {
    id: ruler

    property color borderColor: activeColor
    property int borderWidth: 1
    property string leftText: ""
    property string rightText: ""
    property int textWidth: 20
    property color fontColor: "#a3a3a3"
    property int fontSize: 12

    Rectangle {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: ruler.borderWidth
        color: ruler.borderColor
    }

    Text {
        objectName: "leftText"
        anchors.left: parent.left
        y: line.height + 6
        width: ruler.textWidth
        horizontalAlignment: Text.AlignHCenter
        text: ruler.leftText
        color: ruler.fontColor
        font.pixelSize: ruler.fontSize
    }

    Text {
        objectName: "rightText"
        anchors.right: parent.right
        y: line.height + 6
        width: ruler.textWidth
        horizontalAlignment: Text.AlignHCenter
        text: ruler.rightText
        color: ruler.fontColor
        font.pixelSize: ruler.fontSize
    }
}
