import QtQuick

// The box around the selected guide nodes: dragging it moves them, its corner
// handle resizes them, and the button under it deletes them after a
// confirming second click. Lies over the whole editor, in its coordinates.
Item {
    id: lineEditor

    // The zoom of the view the editor lies on: the handle and the button keep
    // their size on screen.
    property real zoom: 1
    readonly property var rect: CurvesModel.selectedRect
    readonly property bool moving: boxMouse.pressed
    readonly property bool resizing: handleMouse.pressed
    property alias box: box
    property alias handle: handle
    property alias deleteButton: deleteButton
    // The first click on the delete button only arms it.
    property bool confirmDeletion: false

    visible: rect.x >= 0 || rect.y >= 0

    Connections {
        target: WebcamGlobal
        function onGlobalDismiss() { lineEditor.confirmDeletion = false }
    }

    Rectangle {
        id: box
        objectName: "selectionBox"
        color: "#11FFFFFF"
        border.color: NoteColor
        border.width: lineWidth / lineEditor.zoom

        Binding on x {
            value: lineEditor.rect.x
            when: !boxMouse.pressed
            restoreMode: Binding.RestoreNone
        }
        Binding on y {
            value: lineEditor.rect.y
            when: !boxMouse.pressed
            restoreMode: Binding.RestoreNone
        }
        // While the handle moves, the box's corner follows its centre.
        width: handleMouse.pressed ? handle.x + handle.width / 2 : lineEditor.rect.width
        height: handleMouse.pressed ? handle.y + handle.height / 2 : lineEditor.rect.height

        onXChanged: lineEditor.boxMoved()
        onYChanged: lineEditor.boxMoved()
        onWidthChanged: lineEditor.boxResized()
        onHeightChanged: lineEditor.boxResized()

        MouseArea {
            id: boxMouse
            anchors.fill: parent
            cursorShape: Qt.SizeAllCursor
            drag.target: box
            drag.smoothed: false
            drag.minimumX: 0
            drag.maximumX: Math.max(0, lineEditor.width - box.width)
            drag.minimumY: 0
            drag.maximumY: Math.max(0, lineEditor.height - box.height)
            onPressed: {
                WebcamGlobal.flickInteractive = false
                CurvesModel.saveSelected()
                CurvesModel.pointsVisible = false
            }
            onReleased: CurvesModel.pointsVisible = true
            onCanceled: CurvesModel.pointsVisible = true
        }

        Image {
            id: handle
            objectName: "selectionBoxHandle"
            width: DefFontSizeNormal_x2
            height: width
            sourceSize.width: 2 * width
            sourceSize.height: 2 * height
            source: "svgicons/fullscreen.svg"
            mirror: true
            scale: 1 / lineEditor.zoom

            Binding on x {
                value: box.width - handle.width / 2
                when: !handleMouse.pressed
                restoreMode: Binding.RestoreNone
            }
            Binding on y {
                value: box.height - handle.height / 2
                when: !handleMouse.pressed
                restoreMode: Binding.RestoreNone
            }

            MouseArea {
                id: handleMouse
                anchors.fill: parent
                cursorShape: Qt.SizeFDiagCursor
                drag.target: handle
                drag.smoothed: false
                drag.minimumX: 0
                drag.maximumX: Math.max(0, lineEditor.width - box.x - handle.width / 2)
                drag.minimumY: 0
                drag.maximumY: Math.max(0, lineEditor.height - box.y - handle.height / 2)
                onPressed: {
                    WebcamGlobal.flickInteractive = false
                    CurvesModel.saveSelected()
                    CurvesModel.pointsVisible = false
                }
                onReleased: CurvesModel.pointsVisible = true
                onCanceled: CurvesModel.pointsVisible = true
            }
        }
    }

    SimpleButton {
        id: deleteButton
        objectName: "selectionDeleteButton"
        x: box.x
        y: box.y + box.height + DefFontSizeNano / lineEditor.zoom
        scale: 1 / lineEditor.zoom
        transformOrigin: Item.TopLeft
        text: lineEditor.confirmDeletion ? qsTr("Delete") + " ?" : qsTr("Delete")
        toolTip: lineEditor.confirmDeletion ? qsTr("Confirm deletion") : ""
        isToggled: lineEditor.confirmDeletion
        active: MainWindow.projectLoaded
        emitGlobalSignal: false
        onButtonClick: {
            if (!lineEditor.confirmDeletion) {
                lineEditor.confirmDeletion = true
                return
            }
            CurvesModel.removePoint()
            WebcamGlobal.globalDismiss()
        }
    }

    function boxMoved() {
        if (!boxMouse.pressed)
            return
        confirmDeletion = false
        CurvesModel.moveSelectdPoints(box.x, box.y)
    }

    function boxResized() {
        if (handleMouse.pressed)
            CurvesModel.deformSelectdPoints(box.width, box.height)
    }
}
