import QtQuick

// A numeric parameter of a video effect on a slider. The table gives its range
// as the first and last allowed value; a positive multiplier scales what the
// slider shows and hands over.
SliderNew {
    id: scrollControl

    // The effect table's parameter, its position in the entry, and the dialog
    // that holds the current effect.
    property var variable: ({})
    property int paramIndex: 0
    property bool rowCurrent: false
    property Item host: null

    signal valueChosen(int paramIndex, var value)

    function choices() {
        return variable && variable.prop ? variable.prop : []
    }

    function updControl() {
        const prop = choices()
        // A single allowed value has no range to set.
        if (!rowCurrent || !host || prop.length < 2)
            return
        const vfx = host.currentVFX
        const chosen = vfx && vfx[variable.propname] !== undefined ? String(vfx[variable.propname]) : ""
        const multiplier = Number(variable.multiplier)
        displayMultiplyer = multiplier > 0 ? multiplier : 1
        minimum = Number(prop[0].value)
        maximum = Number(prop[prop.length - 1].value)
        // The text holds the multiplied value: the slider works on the raw one.
        const number = chosen === "" ? NaN : Number(chosen) / displayMultiplyer
        value = isNaN(number) ? minimum : Math.round(number)
        valueHasChanged = false
    }

    title: variable && variable.displayname ? variable.displayname : (variable && variable.propname ? variable.propname : "")
    toolTip: variable && variable.proptip ? variable.proptip : ""
    width: DefFontSizeNormal_x14
    minimum: 0
    maximum: 100
    value: 100
    showCheckBox: false
    showDefaultsButton: false
    // A click on the track or a wheel step is a finished change too.
    autoFireHandlerReleased: true
    active: rowCurrent

    onHandlerReleased: valueChosen(paramIndex, valueMultiplied)

    // A row made after the last reload (scrolled into view) loads by itself.
    Component.onCompleted: updControl()

    Connections {
        target: scrollControl.host
        function onArrayUpdated() { scrollControl.updControl() }
    }
}
