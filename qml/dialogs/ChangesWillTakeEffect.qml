import QtQuick

// The note beside the preferences that wait for the next start. blink()
// draws the eye to it when such a preference has just changed.
Text {
    id: note

    readonly property alias blinking: blinkAnimation.running

    function blink() {
        if (!blinkAnimation.running)
            blinkAnimation.start()
    }

    width: DefFontSizeNormal_x9
    text: qsTr("Program restart required")
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.pixelSize: DefFontSizeSmaler
    color: LinkColor2

    SequentialAnimation {
        id: blinkAnimation
        PropertyAction { target: note; property: "color"; value: LinkColor }
        PauseAnimation { duration: 800 }
        ColorAnimation { target: note; property: "color"; to: LinkColor2; duration: 200 }
    }
}
