import QtQuick

// A one-line text input.
Control {
    id: field

    property alias text: textInput.text
    property alias readOnly: textInput.readOnly
    property alias maximumLength: textInput.maximumLength
    property alias selectByMouse: textInput.selectByMouse
    property alias mouseSelectionMode: textInput.mouseSelectionMode
    property alias validator: textInput.validator
    property int charLimit: 2000
    property string placeholder: ""
    property int pixelSize: DefFontSizeNormal
    property color fontColor: controlsTextColor
    property bool fontUnderline: false
    property int margin: 3
    property int marginLeft: 3
    property int marginRight: 0
    property color borderColor: staticFrameColor
    readonly property bool empty: textInput.text === ""
    readonly property bool acceptableInput: textInput.acceptableInput
    readonly property real realWidth: textInput.contentWidth
    readonly property real realHeight: textInput.contentHeight
    property alias textField: textInput

    signal accepted()

    active: false
    width: 200
    height: DefFontSizeNormal_x2
    color: active && textInput.activeFocus ? borderColor : "#3F3F3F"
    opacity: active ? 1.0 : 0.33
    toolTip: textInput.text
    cursorShape: Qt.IBeamCursor

    function setFocus() {
        textInput.forceActiveFocus()
    }

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.margins: field.margin
        radius: globalCorner
        color: GlobalDarkerColor
        clip: true

        Text {
            anchors.fill: textInput
            verticalAlignment: Text.AlignVCenter
            visible: field.empty && field.placeholder !== ""
            text: field.placeholder
            font.pixelSize: field.pixelSize
            elide: Text.ElideRight
            color: Qt.lighter(box.color, 1.72)
        }

        TextInput {
            id: textInput
            anchors.fill: parent
            anchors.leftMargin: field.marginLeft
            anchors.rightMargin: field.marginRight
            verticalAlignment: TextInput.AlignVCenter
            readOnly: !field.active
            maximumLength: field.charLimit
            selectByMouse: true
            font.pixelSize: field.pixelSize
            font.underline: field.fontUnderline
            color: field.fontColor
            onAccepted: field.accepted()
            onActiveFocusChanged: {
                if (activeFocus)
                    field.hoverIn()
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        cursorShape: field.cursorShape
        onEntered: field.hoverIn()
        onExited: {
            if (!textInput.activeFocus)
                field.hoverOut()
        }
    }
}
