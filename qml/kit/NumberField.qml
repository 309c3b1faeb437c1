import QtQuick

// The editable face shared by the integer and real number inputs: validates
// while typing and applies on Enter or when the focus leaves.
Rectangle {
    id: field

    property alias input: textInput
    property alias text: textInput.text
    property bool editable: false
    property int decimals: 0
    property real lowest: 0
    property real highest: 100
    property int fontPixelSize: DefFontSizeNormal
    property bool fontBold: false

    signal apply()
    signal stepUp()
    signal stepDown()
    signal enterPressed()

    radius: globalCorner
    clip: true

    IntValidator {
        id: intValidator
        locale: "C"
        bottom: Math.ceil(field.lowest)
        top: Math.floor(field.highest)
    }
    DoubleValidator {
        id: doubleValidator
        locale: "C"
        notation: DoubleValidator.StandardNotation
        decimals: field.decimals
        bottom: field.lowest
        top: field.highest
    }

    TextInput {
        id: textInput
        anchors.fill: parent
        anchors.leftMargin: DefFontSizeNano
        anchors.rightMargin: DefFontSizeNano
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: TextInput.AlignHCenter
        readOnly: !field.editable
        selectByMouse: field.editable
        validator: field.decimals > 0 ? doubleValidator : intValidator
        font.pixelSize: field.fontPixelSize
        font.bold: field.fontBold
        color: activeFocus && field.editable ? activeColor : "#cdcdcd"
        cursorVisible: activeFocus && field.editable
        cursorDelegate: Rectangle {
            id: caret
            width: 1
            color: "#CFCFCF"
            visible: textInput.cursorVisible
            Timer {
                running: caret.visible
                repeat: true
                interval: 500
                onTriggered: caret.color = Qt.colorEqual(caret.color, "#CFCFCF") ? "#606060" : "#CFCFCF"
            }
        }
        onActiveFocusChanged: field.apply()
        // The arrows step the value in every number field, as its tool tip
        // says, also while it takes typing.
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Left || event.key === Qt.Key_Down) {
                field.stepDown()
                event.accepted = true
            } else if (event.key === Qt.Key_Right || event.key === Qt.Key_Up) {
                field.stepUp()
                event.accepted = true
            } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
                field.apply()
                WebcamGlobal.globalDismiss()
                field.enterPressed()
                event.accepted = true
            } else if (event.key === Qt.Key_S && (event.modifiers & Qt.ControlModifier)) {
                field.giveFocusBack()
                WebcamGlobal.saveProject()
                event.accepted = true
            } else if (event.key === Qt.Key_Tab && !event.isAutoRepeat) {
                field.giveFocusBack()
                event.accepted = true
            }
        }
    }

    function giveFocusBack() {
        if (typeof keyHandler !== "undefined" && keyHandler)
            keyHandler.forceActiveFocus()
        else
            textInput.focus = false
    }

    // The number the text reads as, in the C locale; NaN when it reads as none.
    function parsed() {
        const cleaned = textInput.text.replace(/\s+/g, "")
        if (cleaned === "" || !/^[-+]?(\d+\.?\d*|\.\d+)$/.test(cleaned))
            return NaN
        return Number(cleaned)
    }
}
