import QtQuick
import Aslider 1.0
import Nl 1.0

// An integer number field with optional arrow buttons.
Aslider {
    id: input

    property int inputHeight: DefFontSizeNormal_x2
    property int decimals: 0
    property bool editable: false
    property bool showButtons: false
    property bool enableAutoRepeat: true
    property int inputAreaWidth: DefFontSizeNormal_x3
    property int fontPixelSize: DefFontSizeNormal
    property bool fontBold: false
    property color color: "#424242"
    property color backgroundColor: color
    property color fonColor: color
    property bool flat: false
    property bool emitGlobalSignal: true
    property bool active: true
    property string toolTip: ""
    property int prefereTooltipSide: Nl.OnTop
    property int prefereInputFieldTooltipSide: Nl.OnTop
    readonly property bool hasFocus: field.input.activeFocus
    property alias text: field.text

    signal enterPressed()

    height: inputHeight
    width: field.width + (showButtons ? 2 * DefFontSizeNormal_x2 : 0)
    opacity: active ? 1.0 : 0.6
    enabled: active

    function show() {
        field.text = (displayedValue + shift).toFixed(decimals)
    }

    function applyText() {
        const n = field.parsed()
        if (!isNaN(n)) {
            value = Math.round(n - shift)
            valueChangedManually()
        }
        show()
    }

    onDisplayedValueChanged: show()
    onShiftChanged: show()
    Component.onCompleted: show()

    Button {
        id: leftButton
        visible: input.showButtons
        anchors.left: parent.left
        width: DefFontSizeNormal_x2
        height: parent.height
        rezin: false
        paddings: 0
        flat: input.flat
        icon: "svgicons/left.svg"
        toolTip: input.toolTip
        prefereTooltipSide: input.prefereTooltipSide
        emitGlobalSignal: input.emitGlobalSignal
        dispatchFocusOnClick: true
        onButtonPress: if (input.enableAutoRepeat) repeater.start(false)
        onButtonRelease: repeater.stop()
        onButtonClick: input.decrease()
    }

    NumberField {
        id: field
        x: input.showButtons ? DefFontSizeNormal_x2 : 0
        width: input.inputAreaWidth
        height: parent.height
        color: input.fonColor
        editable: input.editable
        decimals: input.decimals
        lowest: input.minimum + input.shift
        highest: input.maximum + input.shift
        fontPixelSize: input.fontPixelSize
        fontBold: input.fontBold
        onApply: input.applyText()
        onStepUp: input.increase()
        onStepDown: input.decrease()
        onEnterPressed: input.enterPressed()

        Control {
            id: fieldTip
            anchors.fill: parent
            toolTip: field.input.activeFocus ? qsTr("Press Enter to set value")
                                             : qsTr("Use Left or Right Arrow keys to increase and decrease value")
            toolTipStartDelay: 0
            prefereTooltipSide: input.prefereInputFieldTooltipSide
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                cursorShape: input.editable ? Qt.IBeamCursor : Qt.ArrowCursor
                onEntered: fieldTip.hoverIn()
                onExited: fieldTip.hoverOut()
            }
        }
    }

    Button {
        id: rightButton
        visible: input.showButtons
        anchors.right: parent.right
        width: DefFontSizeNormal_x2
        height: parent.height
        rezin: false
        paddings: 0
        flat: input.flat
        icon: "svgicons/right.svg"
        toolTip: input.toolTip
        prefereTooltipSide: input.prefereTooltipSide
        emitGlobalSignal: input.emitGlobalSignal
        dispatchFocusOnClick: true
        onButtonPress: if (input.enableAutoRepeat) repeater.start(true)
        onButtonRelease: repeater.stop()
        onButtonClick: input.increase()
    }

    Timer {
        id: repeater
        property bool up: true
        property bool repeated: false
        interval: 200
        repeat: true
        function start(goUp) {
            up = goUp
            repeated = false
            restart()
        }
        onTriggered: {
            repeated = true
            if (up)
                input.increase()
            else
                input.decrease()
        }
    }
}
