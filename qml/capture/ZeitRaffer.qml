import QtQuick
import Nl 1.0

// Time-lapse: takes frames by itself, N times per minute, hour or day, through
// the same capture request as the Capture button. A tick that finds the last
// capture still running stops it rather than queue shots behind each other.
Column {
    id: zeitRaffer

    readonly property var periods: [60000, 3600000, 86400000]
    readonly property var largestFrequencies: [30, 120, 720]
    property int unit: 0
    property int frequency: 7
    readonly property int limit: largestFrequencies[unit]
    // Periods that do not divide evenly round to the nearest millisecond.
    readonly property int interval: Math.round(periods[unit] / frequency)
    readonly property bool running: WebcamGlobal.zeitRafferRunning
    readonly property alias timer: timer
    readonly property alias frequencyInput: frequencyInput
    readonly property alias unitDropDown: unitDropDown
    readonly property alias startButton: startButton
    readonly property alias intervalBar: intervalBar

    width: parent ? parent.width : DefFontSizeNormal_x15
    spacing: DefFontSizeNano

    function applyUnit(newUnit) {
        unit = newUnit
        if (frequency > limit) {
            frequency = limit
            frequencyInput.value = limit
            frequencyInput.valueChangedManually()
        }
        frequencyInput.maximum = limit
    }

    function setFrequency(value) {
        frequency = Math.max(1, Math.min(limit, Math.round(value)))
        frequencyInput.value = frequency
    }

    function toggle() {
        if (running) {
            WebcamGlobal.zeitRafferRunning = false
            return
        }
        if (FramesModel.captureMode === Nl.CaptureModeReplace)
            FramesModel.captureMode = Nl.CaptureModeAppend
        WebcamGlobal.zeitRafferRunning = true
    }

    function tick() {
        if (WebcamGlobal.capturingInprogress === -1) {
            WebcamGlobal.doCaptureFrame()
            intervalAnimation.restart()
            return
        }
        // The reason comes before the stop notice.
        WebcamGlobal.appendMessage(Nl.ZeitRafferMessage, Nl.Info, "Cannot capture. Try to increase interval")
        intervalAnimation.stop()
        WebcamGlobal.zeitRafferRunning = false
    }

    function storeSettings() {
        MainWindow.addSetting("zeitRafferFreq", frequency)
        MainWindow.addSetting("zeitRafferType", unit)
    }

    Component.onCompleted: {
        unitModel.append({ "name": qsTr("Min"), "value": 0 })
        unitModel.append({ "name": qsTr("Hour"), "value": 1 })
        unitModel.append({ "name": qsTr("Day"), "value": 2 })
        frequency = Math.max(1, Number(MainWindow.getSetting("zeitRafferFreq", 7)))
        const storedUnit = Number(MainWindow.getSetting("zeitRafferType", 0))
        applyUnit(storedUnit >= 0 && storedUnit < periods.length ? storedUnit : 0)
        frequencyInput.value = frequency
        unitDropDown.setCurrentIndex(unit)
    }

    onRunningChanged: {
        if (running)
            return
        intervalAnimation.stop()
        intervalBar.progressCurrent = 0
        WebcamGlobal.appendMessage(Nl.ZeitRafferMessage, Nl.Info, qsTr("Time-lapse photography tool stopped"))
    }

    Connections {
        target: WebcamGlobal
        function onConnectedChanged() {
            timer.stop()
            if (WebcamGlobal.zeitRafferRunning)
                WebcamGlobal.zeitRafferRunning = false
            intervalAnimation.stop()
        }
        function onSaved() { zeitRaffer.storeSettings() }
    }

    Timer {
        id: timer
        interval: zeitRaffer.interval
        repeat: true
        triggeredOnStart: true
        running: zeitRaffer.running
        onTriggered: zeitRaffer.tick()
    }

    VeltoListModel { id: unitModel }

    Row {
        spacing: DefFontSizeNano

        NumberInput5 {
            id: frequencyInput
            objectName: "zeitRafferFrequency"
            anchors.verticalCenter: parent.verticalCenter
            decimals: 0
            showButtons: true
            editable: true
            minimum: 1
            maximum: zeitRaffer.limit
            active: MainWindow.projectLoaded
            onValueChangedManually: zeitRaffer.setFrequency(value)
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Times per")
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }

        DropDown2 {
            id: unitDropDown
            objectName: "zeitRafferUnit"
            anchors.verticalCenter: parent.verticalCenter
            listModel: unitModel
            contentAreaWidth: DefFontSizeNormal_x6
            contentAreaHeight: DefFontSizeNormal_x2
            cellWidth: DefFontSizeNormal_x6
            dropDownWidth: DefFontSizeNormal_x6
            dropDownHeight: DefFontSizeNormal_x2 * 3
            columns: 1
            active: MainWindow.projectLoaded && unitModel.count > 0
            onNewValueSet: zeitRaffer.applyUnit(selectedValue)
        }

        Button {
            id: startButton
            objectName: "zeitRafferStart"
            anchors.verticalCenter: parent.verticalCenter
            height: DefFontSizeNormal_x2
            text: zeitRaffer.running ? qsTr("Stop") : qsTr("Start")
            active: WebcamGlobal.connected
            onButtonClick: zeitRaffer.toggle()
        }
    }

    Rectangle {
        objectName: "zeitRafferFrequencyBar"
        width: parent.width
        height: DefFontSizeMicro
        radius: height / 2
        color: "#383838"
        Rectangle {
            width: parent.width * Math.min(1, zeitRaffer.frequency / zeitRaffer.limit)
            height: parent.height
            radius: height / 2
            color: staticFrameColor
        }
    }

    Rectangle {
        width: parent.width
        height: DefFontSizeMicro
        radius: height / 2
        color: "#383838"
        Rectangle {
            id: intervalBar
            objectName: "zeitRafferIntervalBar"
            // Milliseconds of the current interval gone by.
            property real progressCurrent: 0
            width: parent.width * Math.min(1, progressCurrent / zeitRaffer.interval)
            height: parent.height
            radius: height / 2
            color: activeColor
        }
    }

    NumberAnimation {
        id: intervalAnimation
        target: intervalBar
        property: "progressCurrent"
        from: 0
        to: zeitRaffer.interval
        duration: zeitRaffer.interval
    }

    Text {
        objectName: "zeitRafferIntervalText"
        text: WebcamGlobal.millisecondsToHHMMSS(zeitRaffer.interval)
        font.pixelSize: DefFontSizeNormal
        color: controlsTextColor
    }
}
