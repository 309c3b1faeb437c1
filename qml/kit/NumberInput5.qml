import QtQuick
import QNumImput 1.0
import Nl 1.0

// A real number field with optional arrow buttons.
QNumImput {
    id: input

    property int inputHeight: DefFontSizeNormal_x2
    property int decimals: 1
    property bool editable: false
    property bool showButtons: false
    property bool enableAutoRepeat: true
    property int inputAreaWidth: DefFontSizeNormal_x4
    property int fontPixelSize: DefFontSizeNormal
    property bool fontBold: false
    property color fonColor: GlobalDarkerColor
    property bool emitGlobalSignal: true
    property bool active: true
    property string toolTip: ""
    property int prefereTooltipSide: Nl.OnTop
    property int prefereInputFieldTooltipSide: Nl.OnTop
    readonly property bool hasFocus: field.input.activeFocus
    property alias displayedValue: field.text

    height: inputHeight
    width: field.width + (showButtons ? 2 * DefFontSizeNormal_x2 : 0)
    opacity: active ? 1.0 : 0.6
    enabled: active

    function show() {
        field.text = value.toFixed(decimals)
    }

    function applyText() {
        const n = field.parsed()
        if (!isNaN(n)) {
            value = n
            valueChangedManually()
        }
        show()
    }

    onValueChanged: show()
    onDecimalsChanged: show()
    Component.onCompleted: show()

    Rectangle {
        anchors.fill: parent
        radius: globalCorner
        color: GlobalDarkerColor
    }

    SimpleButton {
        visible: input.showButtons
        anchors.left: parent.left
        width: DefFontSizeNormal_x2
        height: parent.height
        paddings: 0
        tint: GlobalDarkerColor
        icon: "svgicons/left.svg"
        toolTip: input.toolTip
        prefereTooltipSide: input.prefereTooltipSide
        emitGlobalSignal: input.emitGlobalSignal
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
        lowest: input.minimum
        highest: input.maximum
        fontPixelSize: input.fontPixelSize
        fontBold: input.fontBold
        onApply: input.applyText()
        onStepUp: input.increase()
        onStepDown: input.decrease()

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

    SimpleButton {
        visible: input.showButtons
        anchors.right: parent.right
        width: DefFontSizeNormal_x2
        height: parent.height
        paddings: 0
        tint: GlobalDarkerColor
        icon: "svgicons/right.svg"
        toolTip: input.toolTip
        prefereTooltipSide: input.prefereTooltipSide
        emitGlobalSignal: input.emitGlobalSignal
        onButtonPress: if (input.enableAutoRepeat) repeater.start(true)
        onButtonRelease: repeater.stop()
        onButtonClick: input.increase()
    }

    Timer {
        id: repeater
        property bool up: true
        interval: 200
        repeat: true
        function start(goUp) {
            up = goUp
            restart()
        }
        onTriggered: up ? input.increase() : input.decrease()
    }
}
