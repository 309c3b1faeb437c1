import QtQuick
import Nl 1.0

// Over the capture display: how to connect while no camera is, and the
// camera's short messages.
Item {
    id: box

    readonly property alias notConnectedText: notConnected
    readonly property alias messageLabel: message
    readonly property alias connectBox: connectBox
    readonly property alias deviceButton: deviceButton
    // The connection texts and buttons are shown (no camera is connected).
    readonly property bool columnShown: column.visible
    // The object that drives the capture device, given by the display.
    property var device: null
    readonly property bool messageSticks: typeof appWindow !== "undefined" && appWindow
                                          && appWindow.cameraMessageSticky === true

    implicitWidth: Math.max(column.width, message.width)
    implicitHeight: column.height + (message.visible ? message.height + DefFontSizeNormal : 0)

    Component.onCompleted: MainWindow.updateCurrentCapturingDeviceIcon()

    Connections {
        target: WebcamGlobal
        function onCameraMessageTextChanged() {
            // A message that arrives during the wait goes with the first one.
            if (WebcamGlobal.cameraMessageText !== "" && !messageTimer.running)
                messageTimer.start()
        }
        function onAccessToUnavailFeature() {
            if (MainWindow.projectLoaded && !WebcamGlobal.connected)
                blink.restart()
        }
    }

    Timer {
        id: messageTimer
        objectName: "cameraMessageTimer"
        interval: 3500
        // An error stays until it is clicked away.
        onTriggered: {
            if (!box.messageSticks)
                WebcamGlobal.cameraMessageText = ""
        }
    }

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(DefFontSizeNormal * 32, box.width)
        spacing: DefFontSizeNormal
        visible: !WebcamGlobal.connected

        SimpleButton {
            id: deviceButton
            objectName: "connectionsDeviceButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: DefFontSizeNormal_x5
            height: width
            tint: "transparent"
            borderColor: "transparent"
            icon: MainWindow.currentCapturingDeviceIcon
            iconSize: DefFontSizeNormal_x4
            onButtonClick: appWindow.propertiesBox()
        }

        Text {
            id: notConnected
            objectName: "notConnectedText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: qsTr("Camera is not connected. Click 'Connect' to enable ") + WebcamGlobal.cameraName
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor

            SequentialAnimation {
                id: blink
                loops: 3
                NumberAnimation { target: notConnected; property: "opacity"; to: 0.2; duration: 150 }
                NumberAnimation { target: notConnected; property: "opacity"; to: 1.0; duration: 150 }
            }
        }

        WebCameraConnectBox {
            id: connectBox
            objectName: "connectionsConnectBox"
            device: box.device
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, DefFontSizeNormal * 20)
        }

        Text {
            objectName: "timingHint"
            width: parent.width
            visible: FramesModel.framesCount > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: qsTr("Click the Timing tab to enable ram-preview, export images or video")
            font.pixelSize: DefFontSizeSmaler
            color: controlsTextColor
        }
    }

    Rectangle {
        id: message
        objectName: "cameraMessage"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: column.visible ? column.bottom : parent.top
        anchors.topMargin: column.visible ? DefFontSizeNormal : 0
        visible: WebcamGlobal.cameraMessageText !== ""
        width: Math.min(messageText.implicitWidth + 2 * DefFontSizeNormal, box.width)
        height: messageText.height + DefFontSizeNormal
        radius: globalCorner
        color: "#C0202020"

        MouseArea {
            objectName: "cameraMessageDismiss"
            anchors.fill: parent
            onClicked: WebcamGlobal.cameraMessageText = ""
        }

        Text {
            id: messageText
            anchors.centerIn: parent
            width: parent.width - 2 * DefFontSizeNormal
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: WebcamGlobal.cameraMessageText
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }
    }
}
