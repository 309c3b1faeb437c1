import QtQuick
import QtTest
import Nl 1.0

TestCase {
    id: testCase
    name: "WebcamGlobalFromQml"

    property int messageSender: -1
    property int messageType: -1
    property string messageText: ""
    property int blendSeen: -1

    Item {
        id: bound
        property int cropWidth: WebcamGlobal.cropAreaW
        property string word: WebcamGlobal.cadrWord
        property bool effectsApply: WebcamGlobal.applyPostProcessEffects
        property size exportSize: WebcamGlobal.exportSize
    }

    Connections {
        target: WebcamGlobal
        function onAppendMessage(msgSender, msgType, msgText) {
            testCase.messageSender = msgSender
            testCase.messageType = msgType
            testCase.messageText = msgText
        }
        function onCurrentBlend(blendMode) {
            testCase.blendSeen = blendMode
        }
    }

    SignalSpy {
        id: changedSpy
        target: WebcamGlobal
        signalName: "changed"
    }

    function test_bindings_follow_the_setters() {
        WebcamGlobal.cropAreaW = 720
        compare(bound.cropWidth, 720)
        compare(bound.exportSize.height, 1920 * 360 / 720)

        WebcamGlobal._setImportVideoFramesAmount(3)
        compare(bound.word, "frames")

        WebcamGlobal.renderFormatNameStr = "avi"
        WebcamGlobal.videoEffectsString = "cas=strength=1"
        verify(bound.effectsApply)
        WebcamGlobal.renderFormatNameStr = "webp"
        verify(!bound.effectsApply)
        WebcamGlobal.renderFormatNameStr = "avi"
    }

    function test_read_only_properties_refuse_writes() {
        const before = WebcamGlobal.cadrWord
        try {
            WebcamGlobal.cadrWord = "changed"
        } catch (e) {
        }
        compare(WebcamGlobal.cadrWord, before)
    }

    function test_bus_signals_reach_their_handlers_with_their_arguments() {
        WebcamGlobal.appendMessage(Nl.RobotMessage, Nl.Warning, "job ended")
        compare(messageSender, Nl.RobotMessage)
        compare(messageType, Nl.Warning)
        compare(messageText, "job ended")

        WebcamGlobal.blend = Nl.BlendScreen
        compare(blendSeen, Nl.BlendScreen)
        compare(WebcamGlobal.blendName, "Screen")
    }

    function test_project_settings_mark_the_project_changed() {
        changedSpy.clear()
        WebcamGlobal.movieScene = "scene " + Date.now()
        compare(changedSpy.count, 1)
        WebcamGlobal.movieLayer = "layer " + Date.now()
        compare(changedSpy.count, 1)
    }

    function test_invokables_take_their_default_arguments() {
        compare(WebcamGlobal.lighterColor("#646464"), WebcamGlobal.lighterColor("#646464", 1.0))
        compare(WebcamGlobal.colorNameToHue("0x0000ff"), 240)
        compare(WebcamGlobal.roundUp(9), 16)
    }
}
