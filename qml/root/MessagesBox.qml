import QtQuick

// The messages of the top bar: a small button that opens the list of recent
// messages, newest first, over the whole scene.
Item {
    id: messages

    property var contentModel: null
    property bool open: false
    property int itemHeight: DefFontSizeNormal_x2
    property int maxItems: 23
    property int maxListHeight: 600
    readonly property int count: contentModel ? contentModel.count : 0
    readonly property alias list: list
    readonly property alias box: box
    readonly property alias cleanButton: cleanButton
    readonly property alias closeBar: closeBar

    width: itemHeight
    height: itemHeight
    visible: count > 0

    // Newest first; the oldest beyond maxItems is dropped.
    function addMessage(type, comment) {
        if (!contentModel)
            return
        contentModel.insert(0, { "type": type, "comment": comment })
        while (contentModel.count > maxItems)
            contentModel.remove(contentModel.count - 1)
    }

    function sceneRoot() {
        if (typeof appWindow !== "undefined" && appWindow)
            return appWindow
        return messages.Window.contentItem
    }

    function openList() {
        if (open || count === 0)
            return
        const root = sceneRoot()
        if (!root)
            return
        const p = messages.mapToItem(root, 0, 0)
        box.parent = root
        box.x = Math.max(0, Math.min(p.x, root.width - box.openWidth))
        box.y = p.y
        open = true
    }

    function closeList() {
        if (!open)
            return
        open = false
        list.positionViewAtBeginning()
        box.parent = messages
        box.x = 0
        box.y = 0
    }

    function clean() {
        closeList()
        if (contentModel)
            contentModel.clear()
    }

    onCountChanged: {
        if (count === 0)
            closeList()
    }

    Connections {
        target: WebcamGlobal
        function onGlobalDismiss() { messages.closeList() }
    }

    SimpleButton {
        id: openButton
        anchors.fill: parent
        visible: !messages.open
        paddings: 0
        iconSize: messages.itemHeight - DefFontSizeNano
        icon: messages.count > 0
              ? "svgicons/" + WebcamGlobal.stringIconName(messages.contentModel.get(0).type) + ".svg" : ""
        emitGlobalSignal: false
        onButtonClick: {
            WebcamGlobal.globalDismiss()
            messages.openList()
        }
    }

    Rectangle {
        id: shadow
        parent: box.parent
        visible: messages.open
        x: box.x - 4
        y: box.y - 4
        z: box.z - 1
        width: box.width + 8
        height: box.height + 8
        radius: globalCorner + 4
        color: "#22000000"
    }

    Rectangle {
        id: box

        readonly property int openWidth: DefFontSizeNormal_x13 * 2
        readonly property int openHeight: Math.min(list.contentHeight, messages.maxListHeight) + closeBar.height

        visible: messages.open
        z: messages.open ? 2999 : 0
        width: messages.open ? openWidth : messages.width
        height: messages.open ? openHeight : messages.height
        color: GlobalDarkestColor
        radius: globalCorner
        clip: true
        Behavior on width { NumberAnimation { duration: 300 } }
        Behavior on height { NumberAnimation { duration: 300 } }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheelEvent => wheelEvent.accepted = true
        }

        ListView {
            id: list
            width: box.openWidth
            height: box.height - closeBar.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: messages.contentModel
            delegate: InfoElement {
                required property var model
                width: ListView.view.width
                minHeight: messages.itemHeight
                index: model.index
                image: "svgicons/" + WebcamGlobal.stringIconName(model.type) + ".svg"
                text: model.comment
            }
        }

        SimpleButton {
            id: cleanButton
            anchors.top: parent.top
            anchors.right: parent.right
            width: messages.itemHeight
            height: width
            paddings: 0
            iconSize: DefFontSizeNormal
            icon: "svgicons/quit.svg"
            tint: GlobalDarkestColor
            toolTip: qsTr("Clean messages")
            emitGlobalSignal: false
            onButtonClick: messages.clean()
        }

        SimpleButton {
            id: closeBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: messages.itemHeight
            radius: 0
            paddings: 0
            iconSize: DefFontSizeNormal
            icon: "svgicons/up.svg"
            tint: GlobalDarkerColor
            toolTip: qsTr("Close")
            emitGlobalSignal: false
            onButtonClick: messages.closeList()
        }
    }
}
