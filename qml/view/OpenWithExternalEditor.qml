import QtQuick
import Nl 1.0

// Opens a captured picture in the user's external editor.
SimpleButton {
    id: editorButton

    property string openThis: ""

    active: MainWindow.projectLoaded && openThis !== ""
    rezin: true
    height: DefFontSizeNormal_x3
    icon: "svgicons/edit.svg"
    iconSize: DefFontSizeNormal_x2
    text: qsTr("Open With External Editor")
    toolTip: qsTr("Open captured image with %1").arg(MainWindow.externalEditorName)
    prefereTooltipSide: Nl.OnTop

    onButtonClick: MainWindow.startWithExternalEditor(openThis)
}
