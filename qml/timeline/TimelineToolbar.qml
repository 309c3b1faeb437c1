import QtQuick

// The row of commands above the timeline's strip. It scrolls sideways when
// the window is narrower than the row. Its drop panels open downwards, over
// the strip: the scene keeps the picture's controls above the timeline.
Item {
    id: toolbar
    objectName: "timelineToolbar"

    // The timeline whose commands the buttons run.
    property var timeline: null

    readonly property bool mayAdd: MainWindow.projectLoaded && !FramesModel.playing
    readonly property bool mayManipulate: FramesModel.selectedCount > 0 && FramesModel.pointedGuid !== -1
                                          && !FramesModel.playing
    // How many frames a paste would use.
    readonly property int bufferCount: FramesModel.selectedCount > 0 ? FramesModel.selectedCount : 1
    readonly property bool addPanelOpen: addDrop.isOpen || replaceDrop.isOpen
    readonly property int buttonHeight: DefFontSizeNormal_x2Half
    readonly property int iconSize: DefFontSizeNormal_Pltr

    function openAdd(adding) {
        FramesModel.addInsteadOfReplace = adding
        const drop = adding ? addDrop : replaceDrop
        if (!drop.isOpen)
            drop.act()
    }

    function closeAddPanels() {
        addDrop.close()
        replaceDrop.close()
    }

    implicitHeight: buttonHeight + 2 * DefFontSizeMicro

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: row.width + 2 * DefFontSizeNano
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width

        Row {
            id: row
            x: DefFontSizeNano
            anchors.verticalCenter: parent.verticalCenter
            spacing: DefFontSizeNano

            TimelineHeightHandle { height: toolbar.buttonHeight }

            ButtonDropPanel {
                id: addDrop
                objectName: "addButton"
                text: qsTr("Add")
                icon: "svgicons/capture_add.svg"
                iconSize: toolbar.iconSize
                toolTip: qsTr("Add new frames right after the current frame")
                active: toolbar.mayAdd
                onButtonClick: FramesModel.addInsteadOfReplace = true
                AddRemoveFramesPanel {}
            }

            ButtonDropPanel {
                id: replaceDrop
                objectName: "replaceButton"
                text: qsTr("Replace")
                icon: "svgicons/capture_replace.svg"
                iconSize: toolbar.iconSize
                toolTip: qsTr("Replace frames starting from the current frame")
                active: toolbar.mayAdd
                onButtonClick: FramesModel.addInsteadOfReplace = false
                AddRemoveFramesPanel {}
            }

            SimpleButton {
                objectName: "hideButton"
                icon: "svgicons/hide_frame.svg"
                iconSize: toolbar.iconSize
                toolTip: qsTr("Show/hide frame. Hidden frames not played nor exported")
                active: MainWindow.projectLoaded
                onButtonClick: {
                    if (FramesModel.selectedCount > 0)
                        FramesModel.setSelectedVisibility()
                    else
                        FramesModel.hideCurrentFrame()
                }
            }

            ButtonDropPanel {
                id: clearDrop
                objectName: "clearButton"
                icon: "svgicons/clear_cache.svg"
                iconSize: toolbar.iconSize
                toolTip: qsTr("Clear frame contents")
                active: FramesModel.selectedCount > 0

                Row {
                    spacing: DefFontSizeNano * 2
                    SimpleButton {
                        objectName: "clearCapturedButton"
                        text: qsTr("Captured")
                        toolTip: qsTr("Clear captured")
                        onButtonClick: FramesModel.cleanSelectedCapFrames()
                    }
                    SimpleButton {
                        objectName: "clearReferenceButton"
                        text: qsTr("Reference")
                        toolTip: qsTr("Clear reference")
                        onButtonClick: FramesModel.cleanSelectedRefFrames()
                    }
                    SimpleButton {
                        objectName: "clearAllButton"
                        text: qsTr("Cleanup All")
                        onButtonClick: FramesModel.cleanSelectedFrames()
                    }
                }
            }

            ButtonDropPanel {
                id: duplicateDrop
                objectName: "duplicateButton"
                text: qsTr("Duplicate (%1)  ").arg(FramesModel.duplicateQuantity)
                toolTip: qsTr("[Ctrl + D]")
                active: toolbar.mayAdd
                showCloseBtn: false

                Column {
                    spacing: DefFontSizeNano * 2
                    Row {
                        spacing: 1
                        Repeater {
                            model: 8
                            SimpleButton {
                                required property int index
                                readonly property int quantity: index + 1
                                objectName: "duplicateQuantity" + quantity
                                width: DefFontSizeNormal_x2Half
                                text: String(quantity)
                                isToggled: FramesModel.duplicateQuantity === quantity
                                tint: isToggled ? GlobalDarkColor : GlobalDarkerColor
                                textColor: isToggled ? activeColor : fontColor
                                emitGlobalSignal: false
                                onButtonClick: FramesModel.duplicateQuantity = quantity
                            }
                        }
                    }
                    Row {
                        spacing: DefFontSizeNano * 2
                        SimpleButton {
                            objectName: "insertDuplicatesButton"
                            text: qsTr("Insert %1 duplicate(s)").arg(FramesModel.duplicateQuantity)
                            toolTip: qsTr("Insert specified amount of duplicates for each selected frame")
                            onButtonClick: WebcamGlobal.timelineFrameDuplicate()
                        }
                        SimpleButton {
                            objectName: "closeDuplicatesButton"
                            text: qsTr("Close")
                            emitGlobalSignal: false
                            onButtonClick: duplicateDrop.close()
                        }
                    }
                }
            }

            TimelineHeightHandle { height: toolbar.buttonHeight }

            SimpleButton {
                objectName: "moveButton"
                icon: "svgicons/move_frames.svg"
                iconSize: toolbar.iconSize
                toolTip: qsTr("Move selected frames to position after current frame")
                active: toolbar.mayManipulate
                onButtonClick: {
                    if (toolbar.timeline)
                        toolbar.timeline.moveFrames()
                }
            }

            Button {
                objectName: "deleteButton"
                height: toolbar.buttonHeight
                rezin: true
                paddings: DefFontSizeNormal
                text: qsTr("Delete  ")
                toolTip: qsTr("Delete selected frames. Right click to cancel deletion")
                active: MainWindow.projectLoaded && !FramesModel.playing
                // This button's thin face reads as switched off beside the
                // toolbar's other buttons: it is lit while it would delete.
                fontColor: active && FramesModel.framesCount > 0 ? "#ffffff" : "#9a9a9a"
                confirmable: true
                confirmState: FramesModel.deletionConfirmed
                onButtonClick: WebcamGlobal.timelineDeleteFrames()
                onButtonCancel: FramesModel.deletionConfirmed = false
            }

            SimpleButton {
                objectName: "deselectButton"
                text: qsTr("Deselect")
                toolTip: qsTr("[Esc]")
                onButtonClick: {
                    if (toolbar.timeline)
                        toolbar.timeline.dismiss()
                }
            }

            NumberInput4 {
                id: frameInput
                objectName: "currentFrameInput"
                anchors.verticalCenter: parent.verticalCenter
                inputHeight: toolbar.buttonHeight
                inputAreaWidth: DefFontSizeNormal_x5
                editable: true
                toolTip: qsTr("Current frame index")
                active: MainWindow.projectLoaded
                // The field counts from the project's start index; the model
                // from 0.
                shift: FramesModel.startIndex
                minimum: 0
                maximum: FramesModel.loaded ? Math.max(0, FramesModel.framesCount - 1) : 10000000
                value: FramesModel.currentIndex
                onValueChangedManually: {
                    FramesModel.currentIndex = value
                    value = Qt.binding(() => FramesModel.currentIndex)
                }
            }

            Value {
                objectName: "framesTotalValue"
                anchors.verticalCenter: parent.verticalCenter
                vname: qsTr("Total")
                value: String(FramesModel.loaded ? FramesModel.framesCount : 0)
            }

            Value {
                objectName: "selectedCountValue"
                anchors.verticalCenter: parent.verticalCenter
                vname: qsTr("Selected")
                value: String(FramesModel.selectedCount)
            }

            SimpleButton {
                objectName: "mirrorButton"
                icon: "svgicons/mirrored.svg"
                iconSize: toolbar.iconSize
                toolTip: FramesModel.selectedCount > 0 ? qsTr("Mirror selected frames") : qsTr("Mirror current frame")
                active: toolbar.mayAdd
                onButtonClick: {
                    if (FramesModel.selectedCount > 0)
                        FramesModel.setSelectedMirrored()
                    else
                        FramesModel.switchMirroredOnSingleFrame(FramesModel.currentIndex)
                }
            }

            CurrentFrameInfoBtn {
                objectName: "frameInfoButton"
                height: toolbar.buttonHeight
                width: height
                showText: false
                paddings: 0
                iconSize: toolbar.iconSize
            }

            ColoredValue {
                objectName: "bufferIndicator"
                readonly property string word: FramesModel.cutModeOn ? qsTr("cut") : qsTr("copy")
                anchors.verticalCenter: parent.verticalCenter
                visible: FramesModel.copyModeOn || FramesModel.cutModeOn
                label: word
                value: String(toolbar.bufferCount)
                toolTip: qsTr("%1 frame(s) in %2 buffer").arg(toolbar.bufferCount).arg(word)
            }

            TimelineHeightHandle { height: toolbar.buttonHeight }
        }
    }
}
