import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// Time-lapse: its rates, its first shot, and how it stops.
Item {
    id: host
    width: Math.round(420 * DpiScale)
    height: Math.round(160 * DpiScale)

    Rectangle {
        anchors.fill: parent
        color: GlobalDarkestColor
    }

    ZeitRaffer {
        id: zeitRaffer
        x: DefFontSizeNormal
        y: DefFontSizeNormal
        width: host.width - 2 * DefFontSizeNormal
    }

    SignalSpy { id: captureSpy; target: WebcamGlobal; signalName: "doCaptureFrame" }
    SignalSpy { id: messageSpy; target: WebcamGlobal; signalName: "appendMessage" }

    TestCase {
        name: "TimeLapse"
        when: windowShown

        function init() {
            WebcamGlobal.zeitRafferRunning = false
            WebcamGlobal.capturingInprogress = -1
            WebcamGlobal.connected = true
            FramesModel.captureMode = Nl.CaptureModeAppend
            zeitRaffer.applyUnit(0)
            zeitRaffer.setFrequency(7)
            captureSpy.clear()
            messageSpy.clear()
        }

        function cleanup() {
            WebcamGlobal.zeitRafferRunning = false
        }

        function cleanupTestCase() {
            WebcamGlobal.connected = false
            FramesModel.captureMode = Nl.CaptureModeAppend
        }

        function messages() {
            const texts = []
            for (let i = 0; i < messageSpy.count; ++i)
                texts.push(messageSpy.signalArguments[i][2])
            return texts
        }

        function test_intervals_follow_the_rate_data() {
            return [
                { tag: "30 per minute", unit: 0, frequency: 30, interval: 2000 },
                { tag: "720 per day", unit: 2, frequency: 720, interval: 120000 },
                { tag: "the default 7 per minute rounds", unit: 0, frequency: 7, interval: 8571 },
                { tag: "31 per minute is held at 30", unit: 0, frequency: 31, interval: 2000 },
                { tag: "121 per hour is held at 120", unit: 1, frequency: 121, interval: 30000 }
            ]
        }

        function test_intervals_follow_the_rate(data) {
            zeitRaffer.applyUnit(data.unit)
            zeitRaffer.setFrequency(data.frequency)
            compare(zeitRaffer.interval, data.interval)
            compare(zeitRaffer.timer.interval, data.interval)
        }

        function test_switching_from_hours_to_minutes_lowers_the_frequency() {
            zeitRaffer.applyUnit(1)
            zeitRaffer.setFrequency(100)
            compare(zeitRaffer.frequency, 100)
            zeitRaffer.applyUnit(0)
            compare(zeitRaffer.frequency, 30)
            compare(zeitRaffer.frequencyInput.value, 30)
            compare(zeitRaffer.frequencyInput.maximum, 30)
        }

        function test_the_first_frame_is_taken_at_once_in_append_mode() {
            FramesModel.captureMode = Nl.CaptureModeReplace
            zeitRaffer.applyUnit(0)
            zeitRaffer.setFrequency(1)
            zeitRaffer.toggle()
            verify(WebcamGlobal.zeitRafferRunning)
            compare(FramesModel.captureMode, Nl.CaptureModeAppend)
            // One minute apart: only the immediate shot can have come.
            tryCompare(captureSpy, "count", 1, 30000)
            // Only time passing can show that no second shot follows at once: a short wait.
            wait(200)
            compare(captureSpy.count, 1)
        }

        function test_a_busy_tick_stops_time_lapse_with_both_messages() {
            zeitRaffer.applyUnit(0)
            zeitRaffer.setFrequency(30)
            zeitRaffer.toggle()
            tryCompare(captureSpy, "count", 1, 30000)
            WebcamGlobal.capturingInprogress = 3
            zeitRaffer.tick()
            verify(!WebcamGlobal.zeitRafferRunning)
            verify(!zeitRaffer.timer.running)
            compare(captureSpy.count, 1)
            compare(messages(), ["Cannot capture. Try to increase interval",
                                 qsTranslate("ZeitRaffer", "Time-lapse photography tool stopped")])
            compare(messageSpy.signalArguments[0][0], Nl.ZeitRafferMessage)
            compare(zeitRaffer.intervalBar.progressCurrent, 0)
        }

        function test_the_start_button_follows_the_connection() {
            WebcamGlobal.connected = false
            verify(!zeitRaffer.startButton.active)
            WebcamGlobal.connected = true
            verify(zeitRaffer.startButton.active)
            zeitRaffer.toggle()
            verify(zeitRaffer.timer.running)
            WebcamGlobal.connected = false
            verify(!WebcamGlobal.zeitRafferRunning)
            verify(!zeitRaffer.timer.running)
        }

        function test_shots() {
            if (QmlTest.shotDir === "")
                return
            zeitRaffer.setFrequency(30)
            zeitRaffer.toggle()
            wait(600)
            const file = QmlTest.shotDir + "/timelapse_step" + QmlTest.sizeStep + "_"
                         + QmlTest.defaultLocale() + ".png"
            let done = false
            verify(host.grabToImage(result => { result.saveToFile(file); done = true }))
            tryVerify(() => done, 30000, file)
        }
    }
}
