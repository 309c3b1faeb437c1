import QtQuick
import Nl 1.0

// Up to four labelled values in one row over a picture view. A value shows
// only while it has text and its switch is on.
Rectangle {
    id: onscreenLabel

    property string valueOne: ""
    property string valueOneName: ""
    property string valueOneTooltip: ""
    property bool valueOneVisible: true
    property string valueTwo: ""
    property string valueTwoName: ""
    property string valueTwoTooltip: ""
    property bool valueTwoVisible: true
    property string valueThree: ""
    property string valueThreeName: ""
    property string valueThreeTooltip: ""
    property bool valueThreeVisible: true
    property string valueFour: ""
    property string valueFourName: ""
    property string valueFourTooltip: ""
    property bool valueFourVisible: true
    property bool shadeVisible: true
    property color backgroundColor: "#99000000"
    property int fontSize: DefFontSizeNormal
    property int padd: DefFontSizeNano
    property color valueNameColor: controlsTextColor
    property color valueTextColor: "#cdcdcd"
    property int prefereTooltipSide: Nl.OnTop

    signal click()

    readonly property var entries: [
        { value: valueOne, name: valueOneName, tip: valueOneTooltip, on: valueOneVisible },
        { value: valueTwo, name: valueTwoName, tip: valueTwoTooltip, on: valueTwoVisible },
        { value: valueThree, name: valueThreeName, tip: valueThreeTooltip, on: valueThreeVisible },
        { value: valueFour, name: valueFourName, tip: valueFourTooltip, on: valueFourVisible }
    ]

    width: row.width + 2 * padd
    height: row.height + 2 * padd
    radius: globalCorner
    color: shadeVisible ? backgroundColor : "transparent"
    // Whether any value shows; with none the label hides itself.
    readonly property bool hasValues: entries.some(entry => entry.on && entry.value !== "")

    visible: hasValues

    Row {
        id: row
        x: onscreenLabel.padd
        y: onscreenLabel.padd
        spacing: DefFontSizeNano

        Repeater {
            model: onscreenLabel.entries.length
            Value {
                required property int index
                readonly property var entry: onscreenLabel.entries[index]
                objectName: "onscreenValue" + (index + 1)
                visible: entry.on && entry.value !== ""
                vname: entry.name
                value: entry.value
                separatorOn: false
                toolTip: entry.tip
                prefereTooltipSide: onscreenLabel.prefereTooltipSide
                fontSize: onscreenLabel.fontSize
                valueFontSize: onscreenLabel.fontSize
                valueNameColor: onscreenLabel.valueNameColor
                valueTextColor: onscreenLabel.valueTextColor
                onClick: onscreenLabel.click()
            }
        }
    }
}
