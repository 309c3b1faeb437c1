import QtQuick

// A parameter of a video effect chosen from the table's list of allowed values.
DropDown2 {
    id: dropDwnControl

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
        if (!rowCurrent || !host || prop.length < 2)
            return
        const vfx = host.currentVFX
        const chosen = vfx && vfx[variable.propname] !== undefined ? String(vfx[variable.propname]) : ""
        listModel.aboutToChange()
        listModel.clear()
        let chosenIndex = -1
        for (let i = 0; i < prop.length; ++i) {
            listModel.append({ "name": String(prop[i].name), "value": String(prop[i].value) })
            if (String(prop[i].value) === chosen)
                chosenIndex = i
        }
        listModel.changesDone()
        currentIndex = chosenIndex
        selectedText = chosenIndex >= 0 ? String(prop[chosenIndex].name) : ""
        selectedValue = chosenIndex >= 0 ? String(prop[chosenIndex].value) : ""
    }

    text: variable && variable.displayname ? variable.displayname : (variable && variable.propname ? variable.propname : "")
    toolTip: variable && variable.proptip ? variable.proptip : ""
    columns: 2
    contentAreaWidth: variable && variable.controlsize > 0 ? variable.controlsize : DefFontSizeNormal_x11
    contentAreaHeight: DefFontSizeNormal_x2
    cellWidth: Math.max(contentAreaWidth / 2, DefFontSizeNormal_x4)
    dropDownWidth: 2 * cellWidth
    active: rowCurrent && listModel.count > 0

    onNewValueSet: valueChosen(paramIndex, selectedValue)

    // The drop-downs of a row load one after another, so that a row's lists
    // are not all rebuilt in the same frame.
    Timer {
        id: loadDelay
        interval: dropDwnControl.paramIndex * 350
        onTriggered: dropDwnControl.updControl()
    }

    function scheduleLoad() {
        if (loadDelay.interval > 0)
            loadDelay.restart()
        else
            updControl()
    }

    // A row made after the last reload (scrolled into view) loads by itself.
    Component.onCompleted: scheduleLoad()

    Connections {
        target: dropDwnControl.host
        function onArrayUpdated() { dropDwnControl.scheduleLoad() }
    }
}
