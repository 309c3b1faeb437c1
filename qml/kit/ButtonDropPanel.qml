import QtQuick

// A button that opens a panel of child items; one panel is open at a time.
SimpleButton {
    id: dropButton

    default property alias kids: content.data
    property alias isOpen: panel.visible
    property bool topSide: false
    property bool leftSide: false
    property bool expandOnClick: true
    property bool showCloseBtn: true
    property int contentPadding: DefFontSizeNormal
    property color maskColor: globalFonColor
    property int boxTopPadding: radius + 1
    property real fonRadius: radius
    property bool tenhVisible: true
    readonly property real contentH: content.childrenRect.height
    property alias contentItem: content
    property int openTimeout: 20000

    signal clapped()

    emitGlobalSignal: false
    tint: isOpen ? maskColor : GlobalDarkerColor

    onButtonClick: {
        if (expandOnClick)
            act()
    }
    onButtonEntered: {
        if (!expandOnClick && !isOpen)
            act()
    }

    function act() {
        const wasOpen = panel.visible && !closing.running
        WebcamGlobal.globalDismiss()
        if (wasOpen)
            return
        closing.stop()
        panel.opacity = 1.0
        panel.visible = true
        timeout.restart()
    }

    function close() {
        timeout.stop()
        if (panel.visible && !closing.running)
            closing.start()
    }

    Connections {
        target: WebcamGlobal
        function onGlobalDismiss() { dropButton.close() }
    }

    Timer {
        id: timeout
        interval: dropButton.openTimeout
        onTriggered: dropButton.close()
    }

    SequentialAnimation {
        id: closing
        NumberAnimation { target: panel; property: "opacity"; to: 0; duration: 200 }
        ScriptAction {
            script: {
                panel.visible = false
                dropButton.clapped()
            }
        }
    }

    Rectangle {
        id: shadow
        visible: dropButton.tenhVisible && panel.visible
        opacity: panel.opacity
        x: Math.min(0, panel.x) - 4
        y: Math.min(0, panel.y) - 4
        width: Math.max(dropButton.width, panel.x + panel.width) - Math.min(0, panel.x) + 8
        height: Math.max(dropButton.height, panel.y + panel.height) - Math.min(0, panel.y) + 8
        radius: dropButton.fonRadius + 4
        color: "#22000000"
        z: 99
    }

    Rectangle {
        id: panel
        visible: false
        z: 100
        width: content.childrenRect.width + 2 * dropButton.contentPadding
        height: content.childrenRect.height + 2 * dropButton.contentPadding
        x: dropButton.leftSide ? dropButton.width - width : 0
        y: dropButton.topSide ? -height + dropButton.boxTopPadding : dropButton.height - dropButton.boxTopPadding
        radius: dropButton.fonRadius
        color: dropButton.maskColor

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onClicked: dropButton.close()
            onEntered: timeout.restart()
        }

        Item {
            id: content
            x: dropButton.contentPadding
            y: dropButton.contentPadding
            width: childrenRect.width
            height: childrenRect.height
        }

        SimpleButton {
            visible: dropButton.showCloseBtn
            width: DefFontSizeNormal_Pltr
            height: width
            radius: width / 2
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: -DefFontSizeNano
            icon: "svgicons/quit.svg"
            iconSize: DefFontSizeNormal
            paddings: 0
            tint: GlobalDarkestColor
            toolTip: qsTr("Close")
            emitGlobalSignal: false
            onButtonClick: dropButton.close()
        }
    }
}
