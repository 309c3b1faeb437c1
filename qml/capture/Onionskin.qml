import QtQuick
import Nl 1.0

// Onion-skin switches: off, the previous or the next frames, and how many.
Column {
    id: onionskin

    readonly property alias offButton: offButton
    readonly property alias pastButton: pastButton
    readonly property alias futureButton: futureButton
    readonly property alias depthInput: depthInput

    spacing: DefFontSizeNormal

    Row {
        spacing: DefFontSizeNano

        SimpleButton {
            id: offButton
            objectName: "onionOff"
            height: DefFontSizeNormal_x3
            paddings: DefFontSizeNormal_x2
            text: qsTr("Off")
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.stackMode === Nl.NoStack
            onButtonClick: WebcamGlobal.stackMode = Nl.NoStack
        }

        SimpleButton {
            id: pastButton
            objectName: "onionPast"
            width: DefFontSizeNormal_x5
            height: DefFontSizeNormal_x3
            icon: "svgicons/onion_past.svg"
            toolTip: qsTr("Show current and %1 previous frames").arg(WebcamGlobal.stackDepth)
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.stackMode === Nl.StackPast
            onButtonClick: WebcamGlobal.stackMode = Nl.StackPast
        }

        SimpleButton {
            id: futureButton
            objectName: "onionFuture"
            width: DefFontSizeNormal_x5
            height: DefFontSizeNormal_x3
            icon: "svgicons/onion_future.svg"
            toolTip: qsTr("Show current and %1 next frames").arg(WebcamGlobal.stackDepth)
            active: WebcamGlobal.connected
            isToggled: WebcamGlobal.stackMode === Nl.StackFuture
            onButtonClick: WebcamGlobal.stackMode = Nl.StackFuture
        }
    }

    Row {
        spacing: DefFontSizeNormal

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Depth")
            color: "#cdcdcd"
            font.pixelSize: DefFontSizeNormal
        }

        NumberInput4 {
            id: depthInput
            objectName: "onionDepth"
            anchors.verticalCenter: parent.verticalCenter
            minimum: 1
            maximum: 4
            step: 1
            showButtons: true
            editable: false
            // The depth is chosen before the onion skin is switched on; the
            // arrows look as unavailable as they are meanwhile.
            active: WebcamGlobal.connected && WebcamGlobal.stackMode === Nl.NoStack
            opacity: active ? 1.0 : 0.3
            toolTip: WebcamGlobal.connected && WebcamGlobal.stackMode !== Nl.NoStack
                     ? qsTr("Switch the onion skin off to change its depth") : ""
            value: WebcamGlobal.stackDepth
            onValueChangedManually: WebcamGlobal.stackDepth = value
        }
    }
}
