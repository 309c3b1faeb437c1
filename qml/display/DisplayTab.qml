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

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 2
        color: "#313131"
        visible: !displayTab.isToggled
    }
}
