import QtQuick

// One picture in the enclosing flickable view "flick", scaled to fit and
// centred, reloaded on request.
Loader {
    id: box

    property url imageSource: ""
    property real imageRealWidth: 0
    property real imageRealHeight: 0
    readonly property real rel: imageRealWidth > 0 && imageRealHeight > 0 ? imageRealHeight / imageRealWidth : 1
    readonly property real realPicScale: {
        if (imageRealWidth <= 100 || imageRealHeight <= 100 || !viewItem)
            return 1
        if (viewItem.width * rel <= viewItem.height)
            return viewItem.width / imageRealWidth
        return viewItem.height / imageRealHeight
    }
    readonly property real picScale: Math.round(realPicScale * 100) / 100
    property real imageScale: 1
    property real imageShiftX: 0
    property real imageShiftY: 0
    property bool imageLoading: false
    readonly property bool thumbVisible: String(imageSource) === ""
    readonly property bool hasSource: !thumbVisible
    property color styleColor: LinkColor
    readonly property Item viewItem: typeof flick !== "undefined" ? flick : parent

    signal contentLoaded()

    anchors.centerIn: parent
    sourceComponent: picture

    function loadImage() {
        if (FramesModel.playing)
            return
        box.sourceComponent = emptyComponent
        reloadTimer.restart()
    }

    function centralize() {
        if (typeof flick === "undefined" || !flick)
            return
        flick.contentX = (flick.contentWidth - flick.width) / 2
        flick.contentY = (flick.contentHeight - flick.height) / 2
    }

    Connections {
        target: WebcamGlobal
        function onScalePreviewImageChanged() { box.centralize() }
    }

    Timer {
        id: reloadTimer
        interval: 400
        onTriggered: box.sourceComponent = picture
    }

    Component { id: emptyComponent; Item {} }

    Component {
        id: picture
        Item {
            width: Math.max(image.width * image.scale, placeholder.width)
            height: Math.max(image.height * image.scale, placeholder.height)
            Image {
                id: image
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: box.imageShiftX
                anchors.verticalCenterOffset: box.imageShiftY
                source: box.imageSource
                cache: false
                smooth: true
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                mirror: FramesModel.currentMirrored === true
                scale: box.imageScale
                onStatusChanged: {
                    box.imageLoading = status === Image.Loading
                    if (status === Image.Ready) {
                        box.imageRealWidth = sourceSize.width
                        box.imageRealHeight = sourceSize.height
                        box.contentLoaded()
                        if (WebcamGlobal.previewImageScaled)
                            box.centralize()
                    }
                }
            }
            Rectangle {
                id: placeholder
                anchors.centerIn: parent
                visible: box.imageLoading || box.thumbVisible
                width: DefFontSizeNormal_x15 * 2
                height: DefFontSizeNormal_x15
                color: "transparent"
                border.width: 2
                border.color: box.styleColor
                BusyIndicator {
                    anchors.centerIn: parent
                    active: box.imageLoading
                    showBody: false
                }
            }
        }
    }
}
