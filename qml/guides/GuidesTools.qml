import QtQuick
import Nl 1.0

// The tool buttons of the guides: drawing modes, smoothing, node edits, undo
// and removal. Shown in the layers panel and in the guides editor's context
// menu, which leaves out the smoothing panel and the removal of all paths and
// adds the current frame's information.
Column {
    id: tools

    property bool contextMenu: false
    // In the layers panel: while the guides are on.
    property bool toolsActive: true
    // The scene the tools serve: the rectangle tool yields to the focus frame
    // in the capture scene.
    property int myTab: Nl.CaptureTab
    property int buttonSize: DefFontSizeNormal_x3
    readonly property bool usable: MainWindow.projectLoaded && toolsActive
    readonly property bool hasSelection: CurvesModel.selectedCount > 0
    // The first click on "delete all" only arms it.
    property bool deleteAllArmed: false

    spacing: DefFontSizeNano

    function toggleMode(mode) {
        if (CurvesModel.addNewNodeMode === mode) {
            CurvesModel.addNewNodeMode = 0
            WebcamGlobal.keysReleased()
        } else {
            CurvesModel.addNewNodeMode = mode
        }
    }

    Connections {
        target: WebcamGlobal
        function onGlobalDismiss() { tools.deleteAllArmed = false }
    }

    component ToolButton: SimpleButton {
        width: tools.buttonSize
        height: tools.buttonSize
        paddings: 0
        iconSize: DefFontSizeNormal_x2
    }

    Row {
        spacing: DefFontSizeNano

        ToolButton {
            objectName: "drawPathButton"
            icon: "svgicons/addnode.svg"
            toolTip: qsTr("Draw a path")
            active: tools.usable
            isToggled: CurvesModel.addNewNodeMode === 1
            onButtonClick: tools.toggleMode(1)
        }

        ButtonDropPanel {
            objectName: "pathSmoothingButton"
            visible: !tools.contextMenu
            width: tools.buttonSize
            height: tools.buttonSize
            paddings: 0
            iconSize: DefFontSizeNormal_x2
            icon: "svgicons/path-settings.svg"
            toolTip: qsTr("Path smoothing")
            active: tools.usable

            Row {
                spacing: DefFontSizeNormal

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Less")
                    font.pixelSize: DefFontSizeNormal
                    color: "#cdcdcd"
                }
                SliderNew {
                    id: smoothSlider
                    objectName: "pathSmoothingSlider"
                    anchors.verticalCenter: parent.verticalCenter
                    width: DefFontSizeNormal_x18
                    minimum: 50
                    maximum: 500
                    decimals: 0
                    step: 1
                    showCheckBox: false
                    showDefaultsButton: false
                    value: CurvesModel.smoothValue
                    onChangedManually: val => CurvesModel.smoothValue = Math.round(val)
                    onHandlerReleased: val => WebcamGlobal.globalDismiss()
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("More")
                    font.pixelSize: DefFontSizeNormal
                    color: "#cdcdcd"
                }
            }
        }

        ToolButton {
            objectName: "nodeByNodeButton"
            icon: "svgicons/addnode2.svg"
            toolTip: qsTr("Add a new line node by node. Right-click to finish")
            active: tools.usable
            onButtonClick: tools.toggleMode(2)
        }

        ToolButton {
            objectName: "curveToLineButton"
            icon: "svgicons/curve-to-line.svg"
            toolTip: qsTr("Turn curve into line")
            active: tools.usable && tools.hasSelection
            onButtonClick: CurvesModel.curveToLine()
        }

        ToolButton {
            objectName: "lineupVerticalButton"
            icon: "svgicons/curves-lineup.svg"
            iconRotation: 90
            toolTip: qsTr("Line up selected nodes vertically")
            active: tools.usable && tools.hasSelection
            onButtonClick: CurvesModel.lineupVertical()
        }

        ToolButton {
            objectName: "lineupHorizontalButton"
            icon: "svgicons/curves-lineup.svg"
            iconRotation: 180
            toolTip: qsTr("Line up selected nodes horizontally")
            active: tools.usable && tools.hasSelection
            onButtonClick: CurvesModel.lineupHorizontal()
        }

        ToolButton {
            objectName: "rectButton"
            icon: "svgicons/rect.svg"
            toolTip: qsTr("Add a line. Enable and draw a rect")
            active: tools.usable && (tools.myTab !== Nl.CaptureTab || !WebcamGlobal.focusFrameOn)
            isToggled: CurvesModel.addrectmode
            onButtonClick: CurvesModel.addrectmode = !CurvesModel.addrectmode
        }
    }

    Row {
        spacing: DefFontSizeNano

        ToolButton {
            objectName: "undoButton"
            icon: "svgicons/undo.svg"
            toolTip: qsTr("Undo")
            active: tools.usable
            onButtonClick: CurvesModel.undo()
        }

        ToolButton {
            objectName: "redoButton"
            icon: "svgicons/undo.svg"
            iconImage.mirror: true
            toolTip: qsTr("Redo")
            active: tools.usable
            onButtonClick: CurvesModel.redo()
        }

        ToolButton {
            objectName: "deleteNodesButton"
            icon: "svgicons/garbage.svg"
            toolTip: tools.hasSelection ? qsTr("Delete selected nodes") : qsTr("Delete current node [Backspace]")
            active: tools.usable && (tools.hasSelection || CurvesModel.currentIndex >= 0)
            onButtonClick: CurvesModel.removePoint()
        }

        ToolButton {
            objectName: "deleteAllButton"
            visible: !tools.contextMenu
            icon: "svgicons/quit.svg"
            toolTip: qsTr("Delete all paths. Right click to cancel deletion")
            active: tools.usable
            // A dismiss would disarm the confirmation it has just armed.
            emitGlobalSignal: false
            isToggled: tools.deleteAllArmed
            onButtonClick: {
                if (tools.deleteAllArmed) {
                    CurvesModel.clearAll()
                    WebcamGlobal.globalDismiss()
                } else {
                    tools.deleteAllArmed = true
                }
                WebcamGlobal.hidePathsMenu()
            }
            onButtonCancel: {
                tools.deleteAllArmed = false
                WebcamGlobal.hidePathsMenu()
            }
        }

        CurrentFrameInfoBtn {
            objectName: "guidesFrameInfoButton"
            visible: tools.contextMenu
            width: tools.buttonSize
            height: tools.buttonSize
            paddings: 0
            alignLeft: false
            showText: false
        }
    }
}
