import QtQuick

// One layer tab under the main view: a slider button, open towards
// the view when selected and closed by a line along its top otherwise.
SliderButton {
    id: displayTab

    property string valueOneTip: ""
    property string valueTwoTip: ""
    // Room kept free at the right end of the slider for a button of the tab.
    property real sliderRightInset: 0
    // The slider button's own slider, which shows the values.
    property Item slider: null

    Component.onCompleted: {
        for (let i = 0; i < data.length; ++i) {
            if (data[i] && data[i].valueOneTooltip !== undefined) {
                slider = data[i]
                return
            }
        }
    }

    Binding {
        target: displayTab.slider
        when: displayTab.slider !== null
        property: "labelVisible"
        value: true
    }
    Binding {
        target: displayTab.slider
        when: displayTab.slider !== null
        property: "valueOneTooltip"
        value: displayTab.valueOneTip
    }
    Binding {
        target: displayTab.slider
        when: displayTab.slider !== null
        property: "valueTwoTooltip"
        value: displayTab.valueTwoTip
    }
    Binding {
        target: displayTab.slider
        when: displayTab.slider !== null
        property: "anchors.rightMargin"
        value: DefFontSizeNano + displayTab.sliderRightInset
    }

    // A narrow tab shows the values it has room for, never a value cut short;
    // the first ones to go are the ones furthest right.
    readonly property real textRoom: width - sliderRightInset - DefFontSizeNormal_x3
    readonly property real labelWidth: labelMetrics.advanceWidth + valueMetrics.advanceWidth + DefFontSizeNormal
    readonly property bool valueOneFits: labelWidth + oneMetrics.advanceWidth + DefFontSizeNormal <= textRoom
    readonly property bool valueTwoFits: valueOneFits
                                         && labelWidth + oneMetrics.advanceWidth + twoMetrics.advanceWidth
                                            + 2 * DefFontSizeNormal <= textRoom

    TextMetrics { id: labelMetrics; font.pixelSize: DefFontSizeNormal; text: displayTab.label }
    TextMetrics { id: valueMetrics; font.pixelSize: DefFontSizeNormal; text: "100" }
    TextMetrics { id: oneMetrics; font.pixelSize: DefFontSizeNormal; text: displayTab.valueOne }
    TextMetrics { id: twoMetrics; font.pixelSize: DefFontSizeNormal; text: displayTab.valueTwo }

    Binding {
        target: displayTab.slider
        when: displayTab.slider !== null
        property: "valueOneVisible"
        value: displayTab.valueOneFits
    }
    Binding {
        target: displayTab.slider
        when: displayTab.slider !== null
        property: "valueTwoVisible"
        value: displayTab.valueTwoFits
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 2
        color: "#313131"
        visible: !displayTab.isToggled
    }
}
