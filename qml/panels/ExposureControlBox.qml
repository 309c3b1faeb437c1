import QtQuick
import Nl 1.0

// The RAW development settings at a glance, with the way into their dialog.
Item {
    id: exposureBox

    readonly property alias button: button
    readonly property alias highlightsCoin: highlightsCoin
    readonly property alias exposureCoin: exposureCoin
    readonly property alias cameraWBCoin: cameraWBCoin
    readonly property alias cropCoin: cropCoin

    objectName: "exposureControlBox"
    width: parent ? parent.width : DefFontSizeNormal_x22
    height: DefFontSizeNormal_x3

    SimpleButton {
        id: button
        objectName: "exposureControlButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: DefFontSizeNormal_x2Half
        active: MainWindow.projectLoaded
        text: qsTr("Exposure Control")
        onButtonClick: appWindow.exposureControlDialog()
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: DefFontSizeNano

        Coin {
            id: highlightsCoin
            objectName: "highlightsCoin"
            source: "svgicons/preserve_highlights.svg"
            on: WebcamGlobal.preserveHighlights
        }
        Coin {
            id: exposureCoin
            objectName: "exposureCoin"
            source: "svgicons/digital_exposure.svg"
            on: WebcamGlobal.applyDigitalExposure
        }
        Coin {
            id: cameraWBCoin
            objectName: "cameraWBCoin"
            source: "svgicons/camera_wb.svg"
            on: WebcamGlobal.applyCameraWB
        }
        Coin {
            id: cropCoin
            objectName: "cropRAWCoin"
            source: "svgicons/cutframe.svg"
            on: WebcamGlobal.cropRAWtoCoordSystem
        }
    }
}
