import QtQuick

// A read-only path between a "show" button, which opens the path in the file
// manager, and a "choose" button, whose owner opens its own dialog.
Row {
    id: selector

    property string targetPath: ""
    property bool active: false
    property bool showBtnVisible: true
    property bool fieldVisible: true
    property alias fieldWidth: field.width
    property int buttonsSize: DefFontSizeNormal_x3
    property string showButtonToolTip: ""
    property string selectButtonToolTip: ""

    signal selectBtnClicked()

    spacing: DefFontSizeNano

    SimpleButton {
        id: showButton
        objectName: "showButton"
        visible: selector.showBtnVisible
        active: selector.active && selector.targetPath !== ""
        width: selector.buttonsSize
        height: width
        paddings: 0
        iconSize: selector.buttonsSize
        icon: "svgicons/show_in_file_browser.svg"
        toolTip: selector.showButtonToolTip
        onButtonClick: MainWindow.showInGraphicalShell(selector.targetPath)
    }
    Field {
        id: field
        objectName: "pathField"
        visible: selector.fieldVisible
        anchors.verticalCenter: parent.verticalCenter
        active: selector.active
        readOnly: true
        text: selector.targetPath
        toolTip: selector.targetPath
    }
    SimpleButton {
        id: selectButton
        objectName: "selectButton"
        active: selector.active
        width: selector.buttonsSize
        height: width
        paddings: 0
        iconSize: selector.buttonsSize
        icon: "svgicons/up.svg"
        toolTip: selector.selectButtonToolTip
        onButtonClick: selector.selectBtnClicked()
    }
}
