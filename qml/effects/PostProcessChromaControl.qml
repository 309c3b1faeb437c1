import QtQuick

// A colour parameter of a video effect on a slider: a hue, a grey level, or a
// hue handed over as its number. A change reaches the effect a moment after
// the handle moves, so that dragging does not rebuild the effect at every step.
SliderNew {
    id: chromaControl

    // The effect table's control kinds this slider serves.
    readonly property int hueKind: 3
    readonly property int greyKind: 4
    readonly property int hueNumberKind: 5

    property var variable: ({})
    property int paramIndex: 0
    property bool rowCurrent: false
    property Item host: null
    property int kind: hueKind
    readonly property bool grey: kind === greyKind
    readonly property color handleColour: grey ? Qt.rgba(value / 255, value / 255, value / 255, 1.0)
                                               : Qt.hsla(maximum > 0 ? value / maximum : 0, 0.9, 0.5, 1.0)

    signal valueChosen(int paramIndex, var value)

    function choices() {
        return variable && variable.prop ? variable.prop : []
    }

    function updControl() {
        const prop = choices()
        if (!rowCurrent || !host || prop.length < 2)
            return
        const vfx = host.currentVFX
        const chosen = vfx && vfx[variable.propname] !== undefined ? String(vfx[variable.propname]) : ""
        minimum = Number(prop[0].value)
        maximum = Number(prop[prop.length - 1].value)
        if (kind === hueNumberKind) {
            const number = chosen === "" ? NaN : Number(chosen)
            value = isNaN(number) ? minimum : Math.round(number)
        } else {
            // A grey colour has no hue: its lightness stands for it.
            value = chosen === "" ? minimum : WebcamGlobal.colorNameToHue(chosen)
        }
        valueHasChanged = false
    }

    title: variable && variable.displayname ? variable.displayname : (variable && variable.propname ? variable.propname : "")
    toolTip: variable && variable.proptip ? variable.proptip : qsTr("Color")
    width: DefFontSizeNormal_x14
    minimum: 0
    maximum: grey ? 255 : 360
    value: grey ? 255 : 117
    showCheckBox: false
    showDefaultsButton: false
    active: rowCurrent
    handlerColor: handleColour
    handlerColorHover: handleColour
    handlerBorderColor: "#cdcdcd"
    trackGradient: grey ? greyGradient : hueGradient

    onChangedManually: {
        if (!applyDelay.running)
            applyDelay.start()
    }

    Gradient {
        id: hueGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: Qt.hsla(0.0, 0.9, 0.5, 1.0) }
        GradientStop { position: 1 / 6; color: Qt.hsla(1 / 6, 0.9, 0.5, 1.0) }
        GradientStop { position: 2 / 6; color: Qt.hsla(2 / 6, 0.9, 0.5, 1.0) }
        GradientStop { position: 3 / 6; color: Qt.hsla(3 / 6, 0.9, 0.5, 1.0) }
        GradientStop { position: 4 / 6; color: Qt.hsla(4 / 6, 0.9, 0.5, 1.0) }
        GradientStop { position: 5 / 6; color: Qt.hsla(5 / 6, 0.9, 0.5, 1.0) }
        GradientStop { position: 1.0; color: Qt.hsla(1.0, 0.9, 0.5, 1.0) }
    }

    Gradient {
        id: greyGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0.0; color: "black" }
        GradientStop { position: 1.0; color: "white" }
    }

    Timer {
        id: applyDelay
        interval: 650
        onTriggered: chromaControl.valueChosen(chromaControl.paramIndex,
                                               chromaControl.kind === chromaControl.hueNumberKind
                                               ? chromaControl.value : chromaControl.handleColour.toString())
    }

    // A row made after the last reload (scrolled into view) loads by itself.
    Component.onCompleted: updControl()

    Connections {
        target: chromaControl.host
        function onArrayUpdated() { chromaControl.updControl() }
    }
}
