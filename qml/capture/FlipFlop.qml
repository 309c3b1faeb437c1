import QtQuick
import Nl 1.0

// Flip-flop switches: off, flash or fade between the layers, and the period.
Column {
    id: flipFlop

    readonly property bool available: WebcamGlobal.connected && MainWindow.projectLoaded
    readonly property alias offButton: offButton
    readonly property alias flashButton: flashButton
    readonly property alias fadeButton: fadeButton
    readonly property alias durationInput: durationInput

    spacing: DefFontSizeNormal

    // The input shows seconds; the shared state keeps whole steps of
    // half a second in milliseconds.
    function writeDuration(seconds) {
        WebcamGlobal.flipFlopDuration = Math.round(seconds * 2) * 500
        showDuration()
    }

    function showDuration() {
        durationInput.value = WebcamGlobal.flipFlopDuration * 0.001
    }

    Component.onCompleted: showDuration()

    Connections {
        target: WebcamGlobal
        function onFlipFlopDurationChanged() { flipFlop.showDuration() }
    }

    Row {
        spacing: DefFontSizeNano

        SimpleButton {
            id: offButton
            objectName: "flipFlopOff"
            height: DefFontSizeNormal_x3
            paddings: DefFontSizeNormal_x2
            text: qsTr("Off")
            active: flipFlop.available
            isToggled: WebcamGlobal.flipFlop === Nl.NoFlipFlop
            onButtonClick: WebcamGlobal.flipFlop = Nl.NoFlipFlop
        }

        SimpleButton {
            id: flashButton
            objectName: "flipFlopFlash"
            height: DefFontSizeNormal_x3
            paddings: DefFontSizeNormal_x2
            text: qsTr("Flash")
            active: flipFlop.available
            isToggled: WebcamGlobal.flipFlop === Nl.FlashFlipFlop
            onButtonClick: WebcamGlobal.flipFlop = Nl.FlashFlipFlop
        }

        SimpleButton {
            id: fadeButton
            objectName: "flipFlopFade"
            height: DefFontSizeNormal_x3
            paddings: DefFontSizeNormal_x2
            text: qsTr("Fade")
            active: flipFlop.available
            isToggled: WebcamGlobal.flipFlop === Nl.FadeFlipFlop
            onButtonClick: WebcamGlobal.flipFlop = Nl.FadeFlipFlop
        }
    }

    Row {
        spacing: DefFontSizeNormal

        NumberInput5 {
            id: durationInput
            objectName: "flipFlopDuration"
            anchors.verticalCenter: parent.verticalCenter
            minimum: WebcamGlobal.flipMinDuration * 0.001
            maximum: WebcamGlobal.flipMaxDuration * 0.001
            step: 0.5
            decimals: 1
            showButtons: true
            editable: true
            active: flipFlop.available
            onValueChangedManually: flipFlop.writeDuration(value)
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("sec.")
            color: "#cdcdcd"
            font.pixelSize: DefFontSizeNormal
        }
    }
}
