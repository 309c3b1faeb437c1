import QtQuick

// One draggable marker of the guides editor: a node's anchor or one of its
// curve handles. It sits where the model puts it and keeps the same size on
// screen at every zoom of the view it lies on.
Rectangle {
    id: marker

    // The editor the marker lies on bounds the drag; its view's zoom is undone
    // by the marker's scale.
    property Item editor: null
    property real zoom: 1
    property int row: -1
    property real posX: 0
    property real posY: 0
    // The model's pair role a drag writes (node, first or second handle).
    property int dragRole: 12
    property bool highlighted: false
    property color markColor: NoteColor
    readonly property bool dragging: mouse.drag.active
    readonly property bool pressed: mouse.pressed
    // A drag stores the node's state for undo once, at its first sideways step.
    property bool stateStored: false
    property real pressX: 0

    signal markerClicked(int button)
    signal markerDoubleClicked()
    signal markerEntered()
    signal markerExited()

    width: CurvesModel.pointSize
    height: width
    radius: width / 2
    scale: zoom > 0 ? 1 / zoom : 1
    z: highlighted ? 1 : 0
    color: highlighted ? markColor : "transparent"
    border.width: highlighted ? 1 : 0
    border.color: "#212121"
    visible: CurvesModel.pointsVisible

    // While the mouse holds the marker the drag places it; the model follows.
    Binding on x {
        value: marker.posX
        when: !mouse.pressed
        restoreMode: Binding.RestoreNone
    }
    Binding on y {
        value: marker.posY
        when: !mouse.pressed
        restoreMode: Binding.RestoreNone
    }

    onXChanged: {
        if (!mouse.pressed || row < 0)
            return
        // Mapping the drag through the zoom leaves rounding noise in x even
        // when the mouse moves straight up or down.
        if (!stateStored && Math.abs(x - pressX) > 0.01) {
            stateStored = true
            CurvesModel.updateData(row, 0, 9)
        }
        CurvesModel.updatePos(row, x, y, dragRole)
    }
    onYChanged: {
        if (mouse.pressed && row >= 0)
            CurvesModel.updatePos(row, x, y, dragRole)
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: CurvesModel.locked ? Qt.ArrowCursor : Qt.SizeAllCursor
        drag.target: CurvesModel.locked ? null : marker
        // The grabbed point stays under the mouse from the first step on.
        drag.smoothed: false
        drag.minimumX: CurvesModel.pointSizeHalf
        drag.maximumX: marker.editor ? marker.editor.width - CurvesModel.pointSize : 0
        drag.minimumY: CurvesModel.pointSizeHalf
        drag.maximumY: marker.editor ? marker.editor.height - CurvesModel.pointSize : 0

        // The view must not pan while a marker is handled.
        onEntered: {
            WebcamGlobal.flickInteractive = false
            marker.markerEntered()
        }
        onExited: marker.markerExited()
        onPressed: {
            WebcamGlobal.flickInteractive = false
            marker.stateStored = false
            marker.pressX = marker.x
        }
        onClicked: mouseEvent => {
            WebcamGlobal.flickInteractive = false
            marker.markerClicked(mouseEvent.button)
        }
        onDoubleClicked: marker.markerDoubleClicked()
    }
}
