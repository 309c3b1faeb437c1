import QtQuick

// A question with OK and Cancel: the base of the confirmation dialogs. One of
// the two buttons holds the keyboard choice: Tab moves it, Enter clicks it.
DialogDarkBox {
    id: confirm

    property bool singleButton: false
    property string icon: "svgicons/alpha.svg"
    property int iconSize: DefFontSizeNormal_x3
    property string okButtonText: qsTr("Ok")
    property string cancelButtonText: qsTr("Cancel")
    property string text: ""
    property string comment: ""
    // 0: OK holds the keyboard choice, 1: Cancel.
    property int focusedButton: 0
    readonly property alias okButton: okButton
    readonly property alias cancelButton: cancelButton

    signal buttonConfirmed()
    signal buttonCanceled()

    width: DefFontSizeNormal * 38
    height: Math.max(100, column.height + 2 * DefFontSizeNormal_x2)

    onSingleButtonChanged: {
        if (singleButton)
            focusedButton = 0
    }

    function confirmClicked() {
        buttonConfirmed()
    }

    function cancelClicked() {
        buttonCanceled()
        // A job still runs behind the question: its progress comes back.
        if (MainWindow.progressTotal > 0 && typeof appWindow !== "undefined" && appWindow
                && typeof appWindow.progressBox === "function")
            appWindow.progressBox()
    }

    Connections {
        target: WebcamGlobal
        enabled: confirm.visible
        function onTab() {
            if (!confirm.singleButton)
                confirm.focusedButton = 1 - confirm.focusedButton
        }
        function onGlobalConfirm() {
            if (confirm.focusedButton === 1 && !confirm.singleButton)
                confirm.cancelClicked()
            else
                confirm.confirmClicked()
        }
    }

    Column {
        id: column
        x: DefFontSizeNormal_x2
        y: DefFontSizeNormal_x2
        width: confirm.width - 2 * DefFontSizeNormal_x2
        spacing: DefFontSizeNormal_x2

        Row {
            width: parent.width
            spacing: DefFontSizeNormal
            Image {
                id: iconItem
                width: confirm.iconSize
                height: width
                sourceSize.width: 2 * width
                sourceSize.height: 2 * height
                source: confirm.icon
                visible: confirm.icon !== ""
            }
            Text {
                id: question
                width: parent.width - (iconItem.visible ? iconItem.width + parent.spacing : 0)
                anchors.verticalCenter: iconItem.visible && implicitHeight < iconItem.height ? iconItem.verticalCenter : undefined
                text: confirm.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }
        }

        Text {
            width: parent.width
            visible: confirm.comment !== ""
            text: confirm.comment
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: DefFontSizeSmaler
            color: controlsTextColor
        }

        Row {
            anchors.right: parent.right
            spacing: DefFontSizeNormal
            SimpleButton {
                id: okButton
                width: DefFontSizeNormal_x11
                height: DefFontSizeNormal_x3
                text: confirm.okButtonText
                textWidth: width - paddings
                isToggled: confirm.focusedButton === 0
                borderColor: LinkColor3
                onButtonClick: confirm.confirmClicked()
            }
            SimpleButton {
                id: cancelButton
                visible: !confirm.singleButton
                width: DefFontSizeNormal_x11
                height: DefFontSizeNormal_x3
                text: confirm.cancelButtonText
                textWidth: width - paddings
                isToggled: confirm.focusedButton === 1
                borderColor: LinkColor3
                onButtonClick: confirm.cancelClicked()
            }
        }
    }
}
