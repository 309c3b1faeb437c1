import QtQuick
import Nl 1.0

// Asked before a quit, an open or a new project would drop unsaved changes.
// Save runs the waiting step once the save has gone through (the main
// window's saved handler); Don't Save runs it at once; Cancel, and every way
// of leaving the question without an answer (Escape, the close button, a page
// that replaces it), drops the step and keeps the project open.
DialogDarkBox {
    id: dialog

    readonly property int saveChoice: 0
    readonly property int discardChoice: 1
    readonly property int cancelChoice: 2
    // The button that Enter clicks; Tab moves it on.
    property int focusedButton: saveChoice
    property bool answered: false
    readonly property alias saveButton: saveButton
    readonly property alias discardButton: discardButton
    readonly property alias cancelButton: cancelButton

    width: Math.max(DefFontSizeNormal * 38, buttons.width + 2 * DefFontSizeNormal_x2)
    height: Math.max(100, column.height + 2 * DefFontSizeNormal_x2)

    function answer(choice) {
        if (answered)
            return
        answered = true
        const action = WebcamGlobal.afterConfirmAction
        if (choice === saveChoice) {
            WebcamGlobal.dialogClosing()
            WebcamGlobal.saveProject()
            return
        }
        WebcamGlobal.afterConfirmAction = Nl.NoAfterConfirmAction
        WebcamGlobal.dialogClosing()
        if (choice === cancelChoice)
            return
        switch (action) {
        case Nl.QuitAfterConfirm:
            MainWindow.quit(true)
            break
        case Nl.OpenProjectAfterConfirm:
            MainWindow.allowQuietExit = true
            appWindow.openProject(WebcamGlobal.openProjectAfterConfirmPath)
            break
        case Nl.CreateProjectAfterConfirm:
            MainWindow.allowQuietExit = true
            appWindow.createNewProject()
            break
        default:
            break
        }
    }

    Component.onDestruction: {
        if (!answered)
            WebcamGlobal.afterConfirmAction = Nl.NoAfterConfirmAction
    }

    Connections {
        target: WebcamGlobal
        enabled: dialog.visible
        function onTab() {
            dialog.focusedButton = (dialog.focusedButton + 1) % 3
        }
        function onGlobalConfirm() {
            dialog.answer(dialog.focusedButton)
        }
    }

    Column {
        id: column
        x: DefFontSizeNormal_x2
        y: DefFontSizeNormal_x2
        width: dialog.width - 2 * DefFontSizeNormal_x2
        spacing: DefFontSizeNormal_x2

        Row {
            width: parent.width
            spacing: DefFontSizeNormal
            Image {
                id: iconItem
                width: DefFontSizeNormal_x3
                height: width
                sourceSize.width: 2 * width
                sourceSize.height: 2 * height
                source: "svgicons/alpha.svg"
            }
            Text {
                width: parent.width - iconItem.width - parent.spacing
                anchors.verticalCenter: iconItem.verticalCenter
                text: qsTr("Save Project?")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            spacing: DefFontSizeNormal
            SimpleButton {
                id: saveButton
                width: DefFontSizeNormal_x11
                height: DefFontSizeNormal_x3
                text: qsTr("Save")
                textWidth: width - paddings
                isToggled: dialog.focusedButton === dialog.saveChoice
                borderColor: LinkColor3
                onButtonClick: dialog.answer(dialog.saveChoice)
            }
            SimpleButton {
                id: discardButton
                width: DefFontSizeNormal_x11
                height: DefFontSizeNormal_x3
                text: qsTr("Don't Save")
                textWidth: width - paddings
                isToggled: dialog.focusedButton === dialog.discardChoice
                borderColor: LinkColor3
                onButtonClick: dialog.answer(dialog.discardChoice)
            }
            SimpleButton {
                id: cancelButton
                width: DefFontSizeNormal_x11
                height: DefFontSizeNormal_x3
                text: qsTr("Cancel")
                textWidth: width - paddings
                isToggled: dialog.focusedButton === dialog.cancelChoice
                borderColor: LinkColor3
                onButtonClick: dialog.answer(dialog.cancelChoice)
            }
        }
    }
}
