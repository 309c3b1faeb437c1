import QtQuick
import Nl 1.0

// A few camera actions over the live picture, allowed by a right click on the
// view; any of them, or a dismiss, puts the overlay away.
Rectangle {
    id: overlay

    property bool allowed: false
    readonly property alias disconnectButton: disconnectButton
    readonly property alias previewButton: previewButton
    readonly property alias closeButton: closeButton
    // One width for the whole column, the widest text's.
    readonly property real buttonWidth: Math.max(disconnectButton.textWidth, previewButton.textWidth,
                                                 closeButton.textWidth) + DefFontSizeNormal_x3

    visible: allowed && WebcamGlobal.connected
    width: buttons.width + 2 * DefFontSizeNormal
    height: buttons.height + 2 * DefFontSizeNormal
    radius: globalCorner
    color: "#D0202020"
    border.color: GlobalDarkestColor

    Connections {
        target: WebcamGlobal
        function onGlobalDismiss() { overlay.allowed = false }
    }

    // The overlay takes its own clicks, not the view under it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        id: buttons
        anchors.centerIn: parent
        spacing: DefFontSizeNano

        SimpleButton {
            id: disconnectButton
            objectName: "disconnectCameraButton"
            height: DefFontSizeNormal_x2
            width: overlay.buttonWidth
            alignLeft: true
            icon: "svgicons/disconnect.svg"
            iconSize: DefFontSizeNormal
            text: qsTr("Disconnect Camera")
            onButtonClick: {
                overlay.allowed = false
                appWindow.camDisconnectConfirmBox()
            }
        }
        SimpleButton {
            id: previewButton
            objectName: "previewImageButton"
            height: DefFontSizeNormal_x2
            width: overlay.buttonWidth
            alignLeft: true
            visible: WebcamGlobal.camboxState !== "liveViewPreviewIsOn"
            icon: "svgicons/preview.svg"
            iconSize: DefFontSizeNormal
            text: qsTr("Preview This Image")
            onButtonClick: {
                overlay.allowed = false
                appWindow.framePropertiesBox()
            }
        }
        WebCameraSettings {
            objectName: "disconnectorCameraSettings"
            height: DefFontSizeNormal_x2
            onButtonClick: overlay.allowed = false
        }
        SimpleButton {
            id: closeButton
            objectName: "closeDisconnectorButton"
            height: DefFontSizeNormal_x2
            width: overlay.buttonWidth
            alignLeft: true
            icon: "svgicons/quit.svg"
            iconSize: DefFontSizeNormal
            text: qsTr("Close")
            onButtonClick: overlay.allowed = false
        }
    }
}
