import QtQuick

// The round marker of the mask tool, centred on the tool's position.
Rectangle {
    id: maskCircle

    readonly property int diameter: MainWindow.maskToolSize

    visible: WebcamGlobal.maskToolOn && WebcamGlobal.maskToolVisible
    x: WebcamGlobal.maskToolPos.x - Math.floor(diameter / 2)
    y: WebcamGlobal.maskToolPos.y - Math.floor(diameter / 2)
    width: diameter
    height: diameter
    radius: diameter / 2
    color: Qt.rgba(WebcamGlobal.maskColor.r, WebcamGlobal.maskColor.g, WebcamGlobal.maskColor.b, 0.3)
    border.width: 1
    border.color: WebcamGlobal.maskColor
}
