import QtQuick
import Nl 1.0

// One frame of the timeline strip. The strip recycles these as it scrolls,
// so everything shown follows the model's roles by binding and the pictures
// load asynchronously without a cache: a frame scrolled far away keeps no
// decoded thumbnail.
Item {
    id: frame
    objectName: "timelineFrame"

    required property int index
    required property var model

    // The strip this frame belongs to (drag ends and the double-decker).
    property var owner: null
    readonly property int staticState: model["static"] === undefined ? -1 : model["static"]
    readonly property bool isCurrent: ListView.isCurrentItem
    readonly property bool selected: model.ingroup === true
    readonly property bool hiddenFrame: model.hidden === true
    readonly property bool mirroredFrame: model.mirrored === true
    readonly property bool dragEnd: owner !== null
                                     && (index === owner.dragLeftIndex || index === owner.dragRightIndex)
    readonly property bool pressed: mouse.pressed
    readonly property string toolTip: {
        let text = ""
        if (model.capfullmiss === true && model.capTumb)
            text += qsTr("Captured image is missing ")
        if (model.reffullmiss === true && model.refTumb)
            text += qsTr("Reference image is missing")
        return text
    }
    readonly property real thumbWidth: owner ? owner.thumbWidth : 90
    readonly property color boxColor: {
        if (dragEnd || pressed || isCurrent)
            return isCurrent && FramesModel.goingToDeleteCurrentFrame ? activeColor : defaultGrayColor
        return selected ? "#75797E" : "#4F4F4F"
    }

    // A run of identical frames reads as one block.
    width: thumbWidth + (staticState === 0 || staticState === 1 ? 0 : DefFontSizeNano)
    height: ListView.view ? ListView.view.height : 0

    Rectangle {
        id: box
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: frame.thumbWidth
        color: frame.boxColor
        border.width: frame.isCurrent ? 1 : 0
        border.color: specialColor

        Column {
            id: pictures
            anchors.top: parent.top
            anchors.topMargin: 1
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2
            opacity: frame.hiddenFrame ? 0.25 : 1

            FrameThumb {
                width: parent.width
                height: frame.owner && frame.owner.doubleDecker ? frame.owner.thumbHeight / 2
                                                                       : (frame.owner ? frame.owner.thumbHeight : 60)
                role: Nl.CapTumb
                name: frame.model.capTumb || ""
                mirrored: frame.mirroredFrame
            }
            FrameThumb {
                visible: frame.owner !== null && frame.owner.doubleDecker
                width: parent.width
                height: visible ? frame.owner.thumbHeight / 2 : 0
                role: Nl.RefTumb
                name: visible ? frame.model.refTumb || "" : ""
                mirrored: frame.mirroredFrame
            }
        }

        // Static mark: the first frame of a run is filled, the rest banded.
        Rectangle {
            visible: frame.staticState >= 0 && !(frame.isCurrent && FramesModel.goingToDeleteCurrentFrame)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: frame.staticState === 0 ? parent.height : Math.max(2, DefFontSizeNano)
            color: frame.pressed || frame.isCurrent ? staticFrameColorLight : staticFrameColor
            opacity: frame.staticState === 0 ? 0.35 : 1
        }

        Item {
            id: infoLine
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Math.max(2, DefFontSizeNano)
            anchors.leftMargin: 2
            anchors.rightMargin: 2
            height: frame.owner ? frame.owner.infoHeight : DefFontSizeNormal

            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    visible: frame.model.phase !== undefined && frame.model.phase !== 0
                    text: String(frame.model.phase)
                    color: "#cdcdcd"
                    font.pixelSize: DefFontSizeSmaler
                }
                Image {
                    objectName: "mirroredMark"
                    visible: frame.mirroredFrame
                    width: DefFontSizeSmaler
                    height: DefFontSizeSmaler
                    sourceSize.width: width
                    sourceSize.height: height
                    source: visible ? "svgicons/mirrored.svg" : ""
                }
                Rectangle {
                    objectName: "hiddenMark"
                    visible: frame.hiddenFrame
                    anchors.verticalCenter: parent.verticalCenter
                    width: DefFontSizeNano * 2
                    height: width
                    color: "#93e308"
                }
            }
            Rectangle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: number.implicitWidth + 4
                height: number.implicitHeight
                color: frame.selected ? "#C00202" : "transparent"
                Text {
                    id: number
                    anchors.centerIn: parent
                    text: String(frame.index + FramesModel.startIndex)
                    color: "#e0e0e0"
                    font.pixelSize: DefFontSizeSmaler
                }
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true
        onEntered: {
            if (WebcamGlobal.showToolTips && frame.toolTip !== "") {
                WebcamGlobal.currWinId = winId
                WebcamGlobal.hoveredItem = frame
            }
        }
        onExited: {
            if (WebcamGlobal.hoveredItem === frame)
                WebcamGlobal.hoveredItem = null
        }
        onClicked: mouseEvent => frame.clicked(mouseEvent)
    }

    function clicked(mouseEvent) {
        WebcamGlobal.globalDismiss()
        if (mouseEvent.button === Qt.RightButton) {
            FramesModel.currentIndex = index
            const point = frame.mapToItem(null, mouseEvent.x, mouseEvent.y)
            WebcamGlobal.contextMenu(point.x, point.y)
        } else if (mouseEvent.modifiers & Qt.ShiftModifier) {
            appWindow.addToGroup(index)
        } else if (mouseEvent.modifiers & Qt.ControlModifier) {
            FramesModel.switchSelectionOnSingleFrame(index)
        } else {
            FramesModel.currentIndex = index
        }
    }
}
