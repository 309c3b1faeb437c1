import QtQuick

// Edits one text property of an object: a caption, a field and a clear button.
Row {
    id: editor

    property var targetObject: ({})
    property string targetProperty: ""
    property alias name: caption.text
    property string text: ""
    property bool saved: true
    property int labelWidth: DefFontSizeNormal_x9
    property int fieldWidth: DefFontSizeNormal_x15 * 2
    property int charLimit: 200

    signal dismissed()

    spacing: DefFontSizeNano
    height: DefFontSizeNormal_x2

    function store() {
        if (editor.saved && editor.targetProperty !== "" && editor.targetObject)
            editor.targetObject[editor.targetProperty] = field.text
    }

    Component.onCompleted: field.text = editor.text

    Connections {
        target: editor.targetObject && editor.targetObject.globalSave ? editor.targetObject : null
        ignoreUnknownSignals: true
        function onGlobalSave() {
            editor.saved = true
            editor.store()
        }
    }

    Text {
        id: caption
        width: editor.labelWidth
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: DefFontSizeNormal
        font.bold: true
        elide: Text.ElideRight
        color: "#D48701"
    }

    Field {
        id: field
        width: editor.fieldWidth
        active: editor.saved
        charLimit: editor.charLimit
        onTextChanged: editor.store()
        onAccepted: {
            editor.saved = true
            editor.store()
        }
        Keys.onEscapePressed: editor.dismissed()
    }

    Button {
        id: clear
        flat: true
        rezin: false
        width: DefFontSizeNormal_x2
        height: DefFontSizeNormal_x2
        paddings: 0
        confirmable: true
        icon: "svgicons/quit.svg"
        toolTip: confirmState ? qsTr("Confirm deletion. Right Click to cancel") : qsTr("Clean field")
        onButtonCancel: confirmState = false
        onButtonClick: {
            if (!confirmState) {
                confirmState = true
                return
            }
            confirmState = false
            field.text = ""
            editor.store()
        }
    }
}
