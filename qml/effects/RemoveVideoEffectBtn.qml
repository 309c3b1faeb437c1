import QtQuick

// Drops the video effect of the render.
Button {
    id: removeVideoEffectBtn

    objectName: "removeVideoEffectBtn"
    icon: "svgicons/quit.svg"
    text: qsTr("Remove Effect")
    active: MainWindow.projectLoaded === true

    onButtonClick: WebcamGlobal.videoEffectsString = ""
}
