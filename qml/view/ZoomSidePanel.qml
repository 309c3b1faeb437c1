import QtQuick

// The vertical zoom slider of a main view with its centre and restore buttons.
// The slider shows (zoom - commonMinScaleFactor) * 100, so 90 is zoom 1.0.
Rectangle {
    id: zoomSidePanel

    property color fonColor: "transparent"
    property string propName: "camScaleFactor"
    property bool active: true

    readonly property bool hasZoom: propName !== "" && WebcamGlobal[propName] !== undefined
    readonly property real zoom: hasZoom ? WebcamGlobal[propName] : 1.0
    readonly property real sliderValue: slider.value

    function toSlider(z) {
        return Math.round((z - commonMinScaleFactor) * 10000) / 100
    }

    function restoreDefault() {
        slider.defaultValue = toSlider(1.0)
        if (hasZoom)
            WebcamGlobal[propName] = 1.0
        slider.value = slider.defaultValue
        WebcamGlobal.centralize()
    }

    // What a hand on the slider does; the mouse handlers and the tests use it.
    function moveSliderByHand(v) {
        slider.value = Math.max(slider.minimum, Math.min(slider.maximum, Math.round(v * 100) / 100))
        if (!hasZoom)
            return
        slider.writing = true
        WebcamGlobal[propName] = commonMinScaleFactor + slider.value * 0.01
        slider.writing = false
    }

    width: DefFontSizeNormal_x3
    height: DefFontSizeNormal_x18
    color: fonColor
    radius: globalCorner
    opacity: active ? 1.0 : 0.5

    onZoomChanged: {
        if (!slider.handMoving && !slider.writing)
            slider.value = toSlider(zoom)
    }
    onActiveChanged: restoreDefault()
    Component.onCompleted: restoreDefault()

    SimpleButton {
        id: centerButton
        objectName: "zoomCenterButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: DefFontSizeNano
        width: DefFontSizeNormal_x2Half
        height: width
        paddings: 0
        iconSize: DefFontSizeNormal_Pltr
        icon: "svgicons/zoom_center.svg"
        toolTip: qsTr("Center image")
        active: zoomSidePanel.active && zoomSidePanel.zoom > 1.0
        emitGlobalSignal: false
        onButtonClick: WebcamGlobal.centralize()
    }

    Text {
        id: percent
        objectName: "zoomPercent"
        anchors.top: centerButton.bottom
        anchors.topMargin: DefFontSizeNano
        anchors.horizontalCenter: parent.horizontalCenter
        font.pixelSize: DefFontSizeSmaler
        color: controlsTextColor
        text: qsTr("%1%").arg(Math.round(zoomSidePanel.zoom * 100))
    }

    Item {
        id: slider
        objectName: "zoomSlider"

        property real minimum: 0
        property real maximum: 300
        property real value: 90
        property real defaultValue: 90
        property bool writing: false
        readonly property bool handMoving: handleMouse.drag.active || trackMouse.pressed
        readonly property real travel: height - handle.height

        function yOf(v) {
            return (1 - (v - minimum) / (maximum - minimum)) * travel
        }
        function valueAt(y) {
            return maximum - Math.max(0, Math.min(travel, y)) / travel * (maximum - minimum)
        }
        function placeHandle() {
            if (!handleMouse.drag.active)
                handle.y = yOf(value)
        }

        anchors.top: percent.bottom
        anchors.bottom: restoreButton.top
        anchors.margins: DefFontSizeNano
        anchors.horizontalCenter: parent.horizontalCenter
        width: DefFontSizeNormal_x2
        enabled: zoomSidePanel.active

        onValueChanged: placeHandle()
        onTravelChanged: placeHandle()

        Rectangle {
            id: track
            anchors.horizontalCenter: parent.horizontalCenter
            y: handle.height / 2
            width: DefFontSizeMicro
            height: slider.travel
            radius: width / 2
            color: "#555555"

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Math.max(0, parent.height - slider.yOf(slider.value))
                radius: parent.radius
                color: LinkColor3
                opacity: 0.5
            }
        }

        Rectangle {
            id: defaultMark
            anchors.horizontalCenter: parent.horizontalCenter
            y: slider.yOf(slider.defaultValue) + handle.height / 2 - height / 2
            width: parent.width
            height: 2
            color: activeColor
        }

        MouseArea {
            id: trackMouse
            anchors.fill: parent
            onPressed: mouse => zoomSidePanel.moveSliderByHand(slider.valueAt(mouse.y - handle.height / 2))
            onPositionChanged: mouse => zoomSidePanel.moveSliderByHand(slider.valueAt(mouse.y - handle.height / 2))
            onDoubleClicked: zoomSidePanel.restoreDefault()
        }

        Rectangle {
            id: handle
            objectName: "zoomSliderHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: DefFontSizeNormal
            radius: globalCorner
            color: handleMouse.containsMouse ? "#292929" : "#323232"
            border.color: handleMouse.drag.active ? LinkColor2 : LinkColor3
            border.width: 1

            onYChanged: {
                if (handleMouse.drag.active)
                    zoomSidePanel.moveSliderByHand(slider.valueAt(y))
            }

            MouseArea {
                id: handleMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                drag.target: handle
                drag.axis: Drag.YAxis
                drag.minimumY: 0
                drag.maximumY: slider.travel
                drag.threshold: 0
                onReleased: slider.placeHandle()
                onDoubleClicked: zoomSidePanel.restoreDefault()
            }
        }
    }

    SimpleButton {
        id: restoreButton
        objectName: "zoomRestoreButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: DefFontSizeNano
        width: DefFontSizeNormal_x2Half
        height: width
        paddings: 0
        iconSize: DefFontSizeNormal_Pltr
        icon: "svgicons/zoom_original.svg"
        toolTip: qsTr("Restore default value")
        active: zoomSidePanel.active
        emitGlobalSignal: false
        onButtonClick: zoomSidePanel.restoreDefault()
    }
}
