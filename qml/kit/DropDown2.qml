import QtQuick

// A selection box with a drop-down grid of choices (model fields "name",
// "value", "key", "comment").
Control {
    id: dropDown

    property VeltoListModel listModel: VeltoListModel {}
    property string text: ""
    property string selectedText: ""
    property var selectedValue: ""
    property alias currentIndex: grid.currentIndex
    readonly property var currentItem: grid.currentItem
    property bool autoSetDefault: false
    property bool autoSetValue: true
    property int contentAreaWidth: 160
    property int contentAreaHeight: 26
    property int cellWidth: DefFontSizeNormal_x4
    property int dropDownHeight: DefFontSizeNormal_x18
    property int dropDownWidth: DefFontSizeNormal_x12
    property int columns: 3
    property bool busy: false
    property int leftPadding: 28
    property bool alignLeft: true
    property bool alignTextLeft: false
    property int fontSize: DefFontSizeNormal
    property int itemsFontSize: DefFontSizeNormal
    property color defaultFonColor: "#424242"
    property color defaultShadowColor: GlobalDarkestColor
    property color selectedTextColor: "#cdcdcd"
    property bool detached: false
    readonly property bool listShown: list.visible
    readonly property int listCount: grid.count

    signal newValueSet()

    active: listModel.count > 0
    width: Math.max(contentAreaWidth, caption.visible ? caption.implicitWidth : 0)
    height: (caption.visible ? caption.implicitHeight + DefFontSizeNano : 0) + contentAreaHeight
    opacity: active ? 1.0 : 0.5

    onNewValueSet: WebcamGlobal.changed()

    function setCurrentIndex(i) {
        if (typeof i !== "number" || i >= listModel.count)
            return
        const element = listModel.get(i)
        if (element === undefined || element === null) {
            console.log("setCurrentIndex: tried to access undefined list item " + i)
            return
        }
        grid.currentIndex = i
        if (autoSetValue)
            selectedText = element.name !== undefined ? element.name : ""
        selectedValue = element.value
    }

    function openList() {
        if (listModel.count === 0 || detached)
            return
        const root = typeof appWindow !== "undefined" && appWindow ? appWindow : dropDown
        list.parent = root
        const p = box.mapToItem(root, 0, 0)
        list.x = dropDown.alignLeft ? p.x : p.x + box.width - list.width
        list.y = p.y + box.height
        fading.stop()
        list.opacity = 0
        list.visible = true
        fadeIn.restart()
    }

    function closeList() {
        if (list.visible && !fading.running)
            fading.start()
    }

    Component.onCompleted: {
        if (autoSetDefault)
            setCurrentIndex(currentIndex)
        completed = true
    }

    Connections {
        target: dropDown.listModel
        function onAboutToChange() {
            dropDown.detached = true
        }
        function onChangesDone() {
            dropDown.detached = false
            if (dropDown.listModel.count === 0)
                list.visible = false
        }
    }

    Connections {
        target: WebcamGlobal
        function onGlobalDismiss() { dropDown.closeList() }
    }

    Text {
        id: caption
        visible: dropDown.text !== ""
        text: dropDown.text
        font.pixelSize: dropDown.fontSize
        font.weight: Font.Light
        color: controlsTextColor
    }

    Rectangle {
        id: box
        anchors.bottom: parent.bottom
        width: dropDown.contentAreaWidth
        height: dropDown.contentAreaHeight
        radius: globalCorner
        color: boxMouse.containsMouse ? Qt.lighter(dropDown.defaultFonColor, 1.15) : dropDown.defaultFonColor
        border.color: dropDown.defaultShadowColor

        Text {
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width - 2 * arrow.width - DefFontSizeNano)
            elide: Text.ElideRight
            text: dropDown.selectedText
            font.pixelSize: dropDown.fontSize
            color: dropDown.selectedTextColor
        }

        Image {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: DefFontSizeNano
            anchors.verticalCenter: parent.verticalCenter
            width: DefFontSizeNormal
            height: width
            sourceSize.width: 2 * width
            sourceSize.height: 2 * height
            source: "svgicons/up.svg"
            rotation: 180
        }

        MouseArea {
            id: boxMouse
            anchors.fill: parent
            enabled: dropDown.active && !dropDown.busy
            hoverEnabled: true
            cursorShape: dropDown.cursorShape
            onEntered: {
                dropDown.hoverIn()
                leaveTimer.stop()
            }
            onExited: {
                dropDown.hoverOut()
                leaveTimer.restart()
            }
            onClicked: {
                if (list.visible) {
                    dropDown.closeList()
                } else {
                    WebcamGlobal.globalDismiss()
                    dropDown.openList()
                }
            }
        }
    }

    Timer {
        id: leaveTimer
        interval: 500
        onTriggered: {
            if (!listMouse.containsMouse && !listHovered())
                dropDown.closeList()
        }
        function listHovered() {
            for (let i = 0; i < grid.contentItem.children.length; ++i) {
                const cell = grid.contentItem.children[i]
                if (cell.isHover)
                    return true
            }
            return false
        }
    }

    Rectangle {
        id: list
        visible: false
        z: 2000
        width: Math.min(dropDown.dropDownWidth, dropDown.columns * dropDown.cellWidth)
        height: Math.min(dropDown.dropDownHeight,
                         Math.ceil((dropDown.detached ? 0 : dropDown.listModel.count) / Math.max(1, dropDown.columns))
                         * DefFontSizeNormal_x2)
        color: dropDown.defaultShadowColor
        border.color: "#121212"
        onVisibleChanged: {
            if (!visible)
                parent = dropDown
        }

        MouseArea {
            id: listMouse
            anchors.fill: parent
            hoverEnabled: true
            onEntered: leaveTimer.stop()
            onExited: leaveTimer.restart()
        }

        GridView {
            id: grid
            anchors.fill: parent
            clip: true
            flow: GridView.FlowTopToBottom
            cellWidth: dropDown.cellWidth
            cellHeight: DefFontSizeNormal_x2
            model: dropDown.detached ? null : dropDown.listModel
            currentIndex: -1
            delegate: MenuItem {
                required property int index
                required property var model
                width: grid.cellWidth
                height: grid.cellHeight
                alignLeft: dropDown.alignTextLeft
                paddings: DefFontSizeNano
                text: model.name !== undefined ? model.name : ""
                toolTip: model.comment ? model.comment : ""
                fontSize: dropDown.itemsFontSize
                isCurrent: index === grid.currentIndex
                toggledFonColor: GlobalDarkerColor
                textColor: isCurrent ? activeColor : "#cdcdcd"
                emitGlobalSignal: false
                onButtonClick: {
                    dropDown.closeList()
                    dropDown.setCurrentIndex(index)
                    dropDown.newValueSet()
                }
            }
        }
    }

    NumberAnimation { id: fadeIn; target: list; property: "opacity"; to: 1; duration: 200 }

    SequentialAnimation {
        id: fading
        NumberAnimation { target: list; property: "opacity"; to: 0; duration: 200 }
        PropertyAction { target: list; property: "visible"; value: false }
    }
}
