import QtQuick
import Nl 1.0

// The overlays of the main views as a list: each with its switch and its
// opacity, the paths with their tools.
Item {
    id: layers

    // The scene the list serves: the guide tools act on its view.
    property int myTab: Nl.CaptureTab
    readonly property alias pathsRow: pathsRow
    readonly property alias gridStepInput: gridStepInput

    signal freeSpaceClicked()
    signal mouseInFreeSpace()

    objectName: "layersSettings"
    clip: true

    Connections {
        target: WebcamGlobal
        function onGridHStepChanged() { gridStepInput.value = WebcamGlobal.gridHStep }
    }

    ListModel {
        id: pathColors
        ListElement { color: "#00AAFF" }
        ListElement { color: "#FFFFFF" }
        ListElement { color: "#0000FF" }
        ListElement { color: "#00FF00" }
        ListElement { color: "#FF9900" }
        ListElement { color: "#FF0000" }
        ListElement { color: "#000000" }
    }

    Flickable {
        id: scroller
        objectName: "layersScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, list.height)
        interactive: list.height > height
        boundsBehavior: Flickable.StopAtBounds

        // The room below the rows.
        MouseArea {
            objectName: "layersFreeSpace"
            y: list.height
            width: scroller.width
            height: Math.max(0, scroller.contentHeight - list.height)
            hoverEnabled: true
            onClicked: layers.freeSpaceClicked()
            onPositionChanged: {
                MainWindow.userIsActive()
                layers.mouseInFreeSpace()
            }
        }

        Column {
            id: list
            width: scroller.width - (scrollBar.visible ? scrollBar.width : 0)
            spacing: DefFontSizeNano

            LayersListItem {
                id: pathsRow
                objectName: "layerPaths"
                propName: "guidesOn"
                propOpacityName: "guidesOpacity"
                icon: "svgicons/paths.svg"
                toolTip: qsTr("Paths")
                active: MainWindow.projectLoaded

                SimpleButton {
                    objectName: "showNodesButton"
                    width: DefFontSizeNormal_x2Half
                    height: width
                    paddings: 0
                    icon: "svgicons/show_nodes.svg"
                    iconSize: DefFontSizeNormal_Pltr
                    toolTip: qsTr("Show/hide nodes")
                    isToggled: WebcamGlobal.pointsVisible
                    onButtonClick: WebcamGlobal.pointsVisible = !WebcamGlobal.pointsVisible
                }
                SimpleButton {
                    objectName: "lockPathsButton"
                    width: DefFontSizeNormal_x2Half
                    height: width
                    paddings: 0
                    icon: CurvesModel.locked ? "svgicons/scroll_lock.svg" : "svgicons/scroll_unlock.svg"
                    iconSize: DefFontSizeNormal_Pltr
                    toolTip: qsTr("Lock paths")
                    isToggled: CurvesModel.locked
                    onButtonClick: CurvesModel.locked = !CurvesModel.locked
                }
                ColorChooser {
                    objectName: "pathColorChooser"
                    size: DefFontSizeNormal_x2Half
                    target: WebcamGlobal
                    propertyName: "pathColor"
                    color: WebcamGlobal.pathColor
                    model: pathColors
                    leftSide: true
                    active: true
                }
            }

            GuidesTools {
                objectName: "layersGuidesTools"
                x: DefFontSizeNormal_x3 + DefFontSizeNormal
                width: list.width - x
                myTab: layers.myTab
                toolsActive: WebcamGlobal.guidesOn
            }

            ExposureControlBox {
                objectName: "layersExposureControl"
                visible: layers.myTab === Nl.TimingTab
            }

            LayersListItem {
                objectName: "layerSight"
                propName: "crossOn"
                propOpacityName: "sightOpacity"
                icon: "svgicons/sight.svg"
                toolTip: qsTr("Sight")

                SimpleButton {
                    objectName: "wideSightButton"
                    width: DefFontSizeNormal_x2Half
                    height: width
                    paddings: 0
                    icon: "svgicons/sight_wide.svg"
                    iconSize: DefFontSizeNormal_Pltr
                    toolTip: qsTr("Wide sight mark")
                    isToggled: WebcamGlobal.wideCross
                    onButtonClick: WebcamGlobal.wideCross = !WebcamGlobal.wideCross
                }
            }

            LayersListItem {
                objectName: "layerSafeAreas"
                propName: "safeAreaOn"
                propOpacityName: "safeAreaOpacity"
                icon: "svgicons/safe_areas.svg"
                toolTip: qsTr("Safe Areas (TV-safe overlay)")
            }

            LayersListItem {
                objectName: "layerFrameBorder"
                propName: "cropAreaOn"
                propOpacityName: "frameBorderOpacity"
                icon: "svgicons/frame_border.svg"
                toolTip: qsTr("Frame border")
            }

            LayersListItem {
                objectName: "layerMargins"
                propName: "marginsOn"
                propOpacityName: "marginsOpacity"
                icon: "svgicons/margins.svg"
                toolTip: qsTr("Margins")
            }

            LayersListItem {
                objectName: "layerThirds"
                propName: "ruleOfThirdsGridOn"
                propOpacityName: "thirdsGridOpacity"
                icon: "svgicons/thirds_grid.svg"
                toolTip: qsTr("Rule of thirds grid")
            }

            LayersListItem {
                objectName: "layerGrid"
                propName: "gridOn"
                propOpacityName: "gridOpacity"
                icon: "svgicons/grid.svg"
                toolTip: qsTr("Grid")
                lineVisible: false

                NumberInput4 {
                    id: gridStepInput
                    objectName: "layersGridStep"
                    minimum: 10
                    maximum: 300
                    Component.onCompleted: value = WebcamGlobal.gridHStep
                    editable: true
                    showButtons: true
                    active: WebcamGlobal.gridOn
                    toolTip: qsTr("Grid step")
                    onValueChangedManually: {
                        WebcamGlobal.gridHStep = value
                        WebcamGlobal.gridVStep = value
                    }
                }
            }
        }
    }

    ScrollBarG {
        id: scrollBar
        target: scroller
    }
}
