import QtQuick
import Nl 1.0
import PathRenderer 1.0

// The guides editor laid over a picture: draws the guide paths, shows a
// marker per node, and turns the mouse into the guides model's edits: hand
// strokes, node-by-node lines, rectangles, selections and node drags. Lies in
// a zoomed view; scaleFactor is that zoom, so that markers, labels and menus
// keep their size on screen.
Item {
    id: vectorBox

    property real scaleFactor: 1
    property int myTab: Nl.TimingTab
    property bool startNewPath: true
    property bool remmode: false
    property bool changemode: false
    property bool ctrlpressed: false
    property int deFF: -1200
    property int messageDuration: message.text.length / 10 * 1000

    readonly property bool tabActive: WebcamGlobal.currentActiveTab === myTab
    readonly property bool drawingMode: CurvesModel.addNewNodeMode !== 0
    readonly property real zoom: scaleFactor > 0 ? scaleFactor : 1
    property alias renderer: renderer
    property alias lineEditor: lineEditor
    property alias contextMenu: menu
    property alias message: message
    property alias markerLabel: label
    property alias selectionRect: selectionRect
    // The node delegates, detached while the model loads a drawing.
    property bool modelAttached: true
    // The node marker under the mouse: hover moves reach the editor beneath
    // it too, and must not hide the marker's own label.
    property Item hoveredMarker: null

    signal mouseClick(int button, int mouseX, int mouseY)

    function updateSize() {
        if (!visible || !tabActive)
            return
        CurvesModel.pointSize = DefFontSizeNormal_TwoThirds
        CurvesModel.canvasWidth = width
        CurvesModel.canvasHeight = height
    }

    function showMessage(text) {
        message.text = text
        message.active = true
        messageTimer.restart()
    }

    function hideMenu() {
        menu.x = deFF
        menu.y = deFF
    }

    // At the point, but inside the editor.
    function showMenu(px, py) {
        if (!MainWindow.projectLoaded)
            return
        menu.x = Math.max(0, Math.min(px, width - menu.width / zoom))
        menu.y = Math.max(0, Math.min(py, height - menu.height / zoom))
    }

    function hideLabel() {
        label.x = deFF
        label.y = deFF
        label.opacity = 0
    }

    // With its bottom-right corner at the node's centre; turned over to the
    // node's other side where it would leave the editor.
    function showLabel(marker) {
        label.text = remmode ? qsTr("Click to delete node [Backspace]")
                             : drawingMode ? qsTr("Click and drag node to duplicate")
                                           : changemode ? qsTr("Click to change type") : ""
        if (label.text === "") {
            hideLabel()
            return
        }
        const centreX = marker.x + marker.width / 2
        const centreY = marker.y + marker.height / 2
        const right = centreX - label.width * label.scale < 0
        const below = centreY - label.height * label.scale < 0
        label.transformOrigin = below ? (right ? Item.TopLeft : Item.TopRight)
                                      : (right ? Item.BottomLeft : Item.BottomRight)
        label.x = right ? centreX : centreX - label.width
        label.y = below ? centreY : centreY - label.height
        label.opacity = 1
    }

    function nodeEntered(marker, row) {
        hoveredMarker = marker
        CurvesModel.currentIndex = row
        if (remmode || changemode || drawingMode || CurvesModel.addrectmode)
            showLabel(marker)
    }

    function nodeClicked(marker, row, kind, button) {
        CurvesModel.currentIndex = row
        CurvesModel.removeCurrentFromSeleted()
        if (remmode)
            CurvesModel.removePoint()
        else if (button === Qt.LeftButton && changemode)
            CurvesModel.updateData(row, kind === 1 ? 2 : 1, 11)
        else if (button === Qt.LeftButton && drawingMode)
            CurvesModel.duplicatePoint(row)
        if (button === Qt.RightButton)
            showMenu(marker.x + marker.width / 2, marker.y + marker.height / 2)
    }

    function nodeDoubleClicked(row) {
        CurvesModel.clearSelected()
        CurvesModel.selectLine(row)
    }

    onWidthChanged: updateSize()
    onHeightChanged: updateSize()
    onScaleFactorChanged: {
        hideMenu()
        updateSize()
    }
    onTabActiveChanged: updateSize()
    onVisibleChanged: {
        updateSize()
        if (visible && CurvesModel.count === 0)
            showMessage(qsTr("No paths"))
    }
    Component.onCompleted: updateSize()

    Connections {
        target: WebcamGlobal
        function onKey_Shift() { vectorBox.changemode = true }
        function onKey_Control() { vectorBox.ctrlpressed = true }
        function onKey_Alt() { vectorBox.remmode = true }
        function onKey_Backspace() { vectorBox.startNewPath = true }
        function onKeysReleased() {
            vectorBox.startNewPath = true
            CurvesModel.addNewNodeMode = 0
            vectorBox.remmode = false
            vectorBox.changemode = false
            CurvesModel.addrectmode = false
            vectorBox.ctrlpressed = false
        }
        function onGlobalDismiss() {
            vectorBox.hideMenu()
            vectorBox.startNewPath = true
        }
        function onHidePathsMenu() { vectorBox.hideMenu() }
        function onCurrentActiveTabChanged() { vectorBox.updateSize() }
    }

    Connections {
        target: CurvesModel
        function onUnableToLoadSvg() { vectorBox.showMessage(qsTr("Unable to load vector data")) }
        function onLayoutIsLocked() { vectorBox.showMessage(qsTr("Paths are locked")) }
        function onDisconnectModel() {
            renderer.visible = false
            vectorBox.modelAttached = false
        }
        function onConnectModel() {
            vectorBox.modelAttached = true
            renderer.visible = true
        }
    }

    PathRenderer {
        id: renderer
        objectName: "pathRenderer"
        anchors.fill: parent
        opacity: WebcamGlobal.guidesOpacity
        path: CurvesModel.path
        handlers: CurvesModel.handlers
        dots: CurvesModel.dots
        smooth: true
        pathColor: WebcamGlobal.pathColor
        currentPathColor: NoteColor
        scaleFactor: vectorBox.scale
        pathSize: lineWidth / vectorBox.zoom
        pointSize: CurvesModel.pointSize / vectorBox.zoom
        active: vectorBox.tabActive
        pointsVisible: WebcamGlobal.pointsVisible
    }

    MouseArea {
        id: mouse

        // A selection (plain mode) or a rectangle (rectangle mode) being dragged.
        property bool selecting: false
        property bool drawingRect: false
        property point pressedAt: Qt.point(0, 0)
        property point current: Qt.point(0, 0)

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: vectorBox.ctrlpressed ? Qt.PointingHandCursor
                                           : vectorBox.drawingMode ? Qt.CrossCursor : Qt.ArrowCursor

        onPressed: mouseEvent => {
            vectorBox.hideLabel()
            const left = mouseEvent.button === Qt.LeftButton
            if (CurvesModel.addNewNodeMode === 1) {
                if (left && CurvesModel.handDrawnPointType === 0) {
                    CurvesModel.newPoint(0, mouseEvent.x, mouseEvent.y)
                    CurvesModel.handDrawnPointType = 1
                }
                return
            }
            renderer.marker = CurvesModel.dragMarker(mouseEvent.x, mouseEvent.y)
            vectorBox.mouseClick(mouseEvent.button, mouseEvent.x, mouseEvent.y)
            if (!left || CurvesModel.addNewNodeMode !== 0)
                return
            pressedAt = Qt.point(mouseEvent.x, mouseEvent.y)
            current = pressedAt
            if (CurvesModel.addrectmode) {
                drawingRect = true
            } else {
                CurvesModel.clearSelected()
                selecting = true
            }
        }

        onPositionChanged: mouseEvent => {
            if (!vectorBox.hoveredMarker)
                vectorBox.hideLabel()
            if (!pressed)
                return
            if (CurvesModel.addNewNodeMode === 1 && CurvesModel.handDrawnPointType === 1)
                CurvesModel.appendToBuffer(mouseEvent.x, mouseEvent.y)
            current = Qt.point(Math.max(0, Math.min(vectorBox.width, mouseEvent.x)),
                               Math.max(0, Math.min(vectorBox.height, mouseEvent.y)))
        }

        onReleased: mouseEvent => {
            if (mouseEvent.button === Qt.RightButton) {
                if (vectorBox.drawingMode)
                    WebcamGlobal.keysReleased()
                else
                    vectorBox.showMenu(mouseEvent.x, mouseEvent.y)
            } else {
                vectorBox.hideMenu()
                leftReleased(mouseEvent)
            }
            selecting = false
            drawingRect = false
            CurvesModel.currentIndex = -1
            WebcamGlobal.flickInteractive = true
        }

        onCanceled: {
            selecting = false
            drawingRect = false
        }

        function leftReleased(mouseEvent) {
            const x1 = Math.min(pressedAt.x, current.x)
            const y1 = Math.min(pressedAt.y, current.y)
            const x2 = Math.max(pressedAt.x, current.x)
            const y2 = Math.max(pressedAt.y, current.y)
            if (CurvesModel.addNewNodeMode === 1) {
                CurvesModel.addNewNodeMode = 0
                CurvesModel.smoothOut()
                CurvesModel.handDrawnPointType = 0
            } else if (CurvesModel.addNewNodeMode === 2) {
                CurvesModel.newPoint(vectorBox.startNewPath ? 0 : 1, mouseEvent.x, mouseEvent.y)
                vectorBox.startNewPath = false
            } else if (drawingRect) {
                if (x2 > x1 || y2 > y1) {
                    CurvesModel.newRect(x1, y1, x2, y2)
                    CurvesModel.addrectmode = false
                }
            } else if (selecting) {
                if (vectorBox.ctrlpressed)
                    CurvesModel.guessClicked(mouseEvent.x, mouseEvent.y)
                else
                    CurvesModel.selectInRect(Math.trunc(x1), Math.trunc(y1), Math.trunc(x2), Math.trunc(y2))
            }
        }
    }

    VectorBoxLineEditor {
        id: lineEditor
        objectName: "vectorBoxLineEditor"
        anchors.fill: parent
        zoom: vectorBox.zoom
        z: 1
    }

    Repeater {
        id: nodes
        objectName: "curvesNodes"
        model: vectorBox.modelAttached ? CurvesModel : null

        delegate: Item {
            id: node

            required property int index
            required property var model
            readonly property bool current: index === CurvesModel.currentIndex
            readonly property bool highlighted: model.ingroup === true || current

            z: highlighted ? 3 : 2

            CurvesPoint {
                objectName: "nodeMarker" + node.index
                editor: vectorBox
                zoom: vectorBox.zoom
                row: node.index
                posX: node.model.x
                posY: node.model.y
                dragRole: 12
                highlighted: node.highlighted
                z: highlighted ? 2 : 1
                opacity: renderer.opacity
                onMarkerEntered: vectorBox.nodeEntered(this, node.index)
                // The label is the entered marker's, whatever left before.
                onMarkerExited: {
                    if (vectorBox.hoveredMarker !== this)
                        return
                    vectorBox.hoveredMarker = null
                    vectorBox.hideLabel()
                }
                onMarkerClicked: button => vectorBox.nodeClicked(this, node.index, node.model.id, button)
                onMarkerDoubleClicked: vectorBox.nodeDoubleClicked(node.index)
            }

            CurvesPoint {
                objectName: "firstHandle" + node.index
                editor: vectorBox
                zoom: vectorBox.zoom
                row: node.index
                posX: node.model.v1
                posY: node.model.v2
                dragRole: 13
                highlighted: true
                // Under the node where they overlap: a click there means the node.
                z: 0
                opacity: renderer.opacity
                visible: CurvesModel.pointsVisible && node.current && (node.model.id === 2 || node.model.id === 3)
            }

            CurvesPoint {
                objectName: "secondHandle" + node.index
                editor: vectorBox
                zoom: vectorBox.zoom
                row: node.index
                posX: node.model.v3
                posY: node.model.v4
                dragRole: 14
                highlighted: true
                z: 0
                opacity: renderer.opacity
                visible: CurvesModel.pointsVisible && node.current && node.model.id === 2
            }
        }
    }

    Rectangle {
        id: selectionRect
        objectName: "selectionRect"
        z: 4
        visible: mouse.selecting || mouse.drawingRect
        x: Math.min(mouse.pressedAt.x, mouse.current.x)
        y: Math.min(mouse.pressedAt.y, mouse.current.y)
        width: Math.abs(mouse.current.x - mouse.pressedAt.x)
        height: Math.abs(mouse.current.y - mouse.pressedAt.y)
        color: "transparent"
        border.color: NoteColor
        border.width: renderer.pathSize
    }

    Rectangle {
        id: label
        objectName: "markerLabel"
        property alias text: labelText.text
        z: 5
        x: vectorBox.deFF
        y: vectorBox.deFF
        width: labelText.implicitWidth + 2 * DefFontSizeNano
        height: labelText.implicitHeight + DefFontSizeNano
        radius: globalCorner
        color: "#CC212121"
        opacity: 0
        visible: text !== ""
        scale: 1 / vectorBox.zoom
        transformOrigin: Item.BottomRight

        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation { duration: 800 }
                NumberAnimation { duration: 200 }
            }
        }

        Text {
            id: labelText
            anchors.centerIn: parent
            font.pixelSize: DefFontSizeSmaler
            color: "#cdcdcd"
        }
    }

    Rectangle {
        id: message
        objectName: "guidesMessage"
        property bool active: false
        property alias text: messageText.text
        z: 6
        anchors.centerIn: parent
        visible: active && WebcamGlobal.showToolTips
        width: messageText.implicitWidth + 2 * DefFontSizeNormal
        height: messageText.implicitHeight + DefFontSizeNormal
        radius: globalCorner
        color: "#DD212121"
        scale: 1 / vectorBox.zoom

        Text {
            id: messageText
            anchors.centerIn: parent
            font.pixelSize: DefFontSizeNormal
            color: "#cdcdcd"
        }

        Timer {
            id: messageTimer
            interval: vectorBox.messageDuration
            onTriggered: message.active = false
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            enabled: message.visible
            onEntered: message.active = false
        }
    }

    Rectangle {
        id: menu
        objectName: "guidesContextMenu"
        z: 7
        x: vectorBox.deFF
        y: vectorBox.deFF
        visible: MainWindow.projectLoaded
        width: menuTools.width + 2 * DefFontSizeNano
        height: menuTools.height + 2 * DefFontSizeNano
        radius: globalCorner
        color: "#212121"
        scale: 1 / vectorBox.zoom
        transformOrigin: Item.TopLeft

        // Clicks between the buttons stay in the menu.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
        }

        GuidesTools {
            id: menuTools
            objectName: "guidesMenuTools"
            x: DefFontSizeNano
            y: DefFontSizeNano
            contextMenu: true
            myTab: vectorBox.myTab
        }
    }
}
