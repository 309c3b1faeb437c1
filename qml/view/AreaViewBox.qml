import QtQuick

// A small overview of a zoomed picture that marks the visible part while the
// followed box is dragged. The view sets the width; the height keeps the
// target's proportion.
Rectangle {
    id: areaViewBox

    property alias source: picture.source
    property FlickerBox flipable: null
    property real targetWidth: 1
    property real targetHeight: 1

    readonly property real scaleX: targetWidth > 0 ? width / targetWidth : 0
    readonly property real scaleY: targetHeight > 0 ? height / targetHeight : 0

    visible: flipable !== null && flipable.moving && targetWidth > flipable.width
    width: DefFontSizeNormal_x10
    height: targetWidth > 0 ? Math.round(width * targetHeight / targetWidth) : 0
    color: "#AA000000"
    border.width: 2
    border.color: "#33ffffff"
    clip: true

    Image {
        id: picture
        anchors.fill: parent
        anchors.margins: parent.border.width
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: false
        opacity: 0.6
    }

    Rectangle {
        id: visibleArea
        objectName: "areaViewMarker"
        x: areaViewBox.flipable ? areaViewBox.flipable.contentX * areaViewBox.scaleX : 0
        y: areaViewBox.flipable ? areaViewBox.flipable.contentY * areaViewBox.scaleY : 0
        width: areaViewBox.flipable ? areaViewBox.flipable.width * areaViewBox.scaleX : 0
        height: areaViewBox.flipable ? areaViewBox.flipable.height * areaViewBox.scaleY : 0
        color: "transparent"
        border.width: 2
        border.color: activeColor
    }
}
