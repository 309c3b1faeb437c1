import QtQuick
import BufferPlayer 1.0
import Nl 1.0

// The full live frame from the shared buffer, for a second monitor. It tells
// its window's shared state whether frames keep arriving, and how large they are.
BufferPlayer {
    id: box
    objectName: "bufferPlayerBox"

    mode: Nl.FullScaleImage
    transformOrigin: Item.Center
    scale: WebcamGlobal.displayScale
    clip: true
    paused: !connected
    rotate: WebcamGlobal.rotate
    blend: WebcamGlobal.blend
    grayscale: WebcamGlobal.grayscale

    onConnectedChanged: {
        WebcamGlobal.connected = connected
        if (!connected) {
            WebcamGlobal.eyedropperOn = false
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            WebcamGlobal.stackMode = Nl.NoStack
            WebcamGlobal.blend = Nl.NoBlend
        }
    }
    onCoordSystemWidthChanged: WebcamGlobal.coordSystemWidth = coordSystemWidth
    onCoordSystemHeightChanged: WebcamGlobal.coordSystemHeight = coordSystemHeight
    onWidthChanged: WebcamGlobal.width = width
    onHeightChanged: WebcamGlobal.height = height
}
