import QtQuick
import Nl 1.0
import "qrc:/"

// Every widget of the kit in its main states, for screenshots; not part of the program.
Rectangle {
    id: gallery

    width: Math.max(columns.width, 10) + 2 * DefFontSizeNormal
    height: Math.max(columns.height, 10) + 2 * DefFontSizeNormal
    color: globalFonColor

    // A derived ListModel takes no ListElement children: the kit's models are filled by code.
    VeltoListModel {
        id: rowModel
        Component.onCompleted: {
            append({ "name": "Capture", "icon": "svgicons/left.svg", "tooltip": "" })
            append({ "name": "Timing", "icon": "", "tooltip": "" })
            append({ "name": "Playback", "icon": "svgicons/right.svg", "tooltip": "" })
        }
    }
    VeltoListModel {
        id: choices
        Component.onCompleted: {
            append({ "name": "PNG", "value": "png" })
            append({ "name": "JPEG", "value": "jpg" })
            append({ "name": "TIFF", "value": "tif" })
            formatBox.setCurrentIndex(1)
        }
    }
    ListModel {
        id: presetColors
        ListElement { color: "#ff0000" }
        ListElement { color: "#00ff00" }
        ListElement { color: "#0000ff" }
    }
    Calculator { id: calculator }

    Row {
        id: columns
        x: DefFontSizeNormal
        y: DefFontSizeNormal
        spacing: DefFontSizeNormal_x2

        Column {
            spacing: DefFontSizeNormal
            Title { text: "Buttons"; width: DefFontSizeNormal_x15 }
            Row {
                spacing: DefFontSizeNano
                Button { text: "Button" }
                Button { text: "Toggled"; isToggled: true }
                Button { text: "Inactive"; active: false }
            }
            Row {
                spacing: DefFontSizeNano
                Button { text: "Flat"; flat: true }
                Button { text: "Confirm"; confirmState: true }
                Button { icon: "svgicons/up.svg"; text: "Icon" }
            }
            Row {
                spacing: DefFontSizeNano
                SimpleButton { text: "Simple" }
                SimpleButton { text: "Toggled"; isToggled: true }
                SimpleButton { text: "Inactive"; active: false }
                SimpleButton { icon: "svgicons/quit.svg"; text: "" }
            }
            Row {
                spacing: DefFontSizeNano
                PlayPauseButton { icon: "svgicons/right.svg" }
                ExpandBtn { expanded: true; height: DefFontSizeNormal_x6 }
                ExpandBtn { height: DefFontSizeNormal_x6 }
                ButtonDropPanel { text: "Drop panel" }
            }
            ButtonRow { model: rowModel }
            Row {
                spacing: DefFontSizeNormal
                CheckBox { label: "Checked"; checked: true }
                CheckBox { label: "Unchecked" }
                CheckBox { label: "Inactive"; active: false }
            }
            DropDown2 { id: formatBox; text: "Format"; listModel: choices }
            TabBox {
                width: DefFontSizeNormal_x22
                height: DefFontSizeNormal_x6
                Tab { label: "First" }
                Tab { label: "Second" }
                Tab { label: "Hidden"; enabled: false }
            }
            Item {
                width: DefFontSizeNormal_x10
                height: DefFontSizeNormal_x3
                Rectangle { id: hanger; width: parent.width; height: 1; color: "transparent" }
                ThinTab { text: "Thin tab"; anchors.top: hanger.bottom }
            }
            Item {
                width: toolTipTarget.width + DefFontSizeNormal_x13
                height: toolTipTarget.height + DefFontSizeNormal_x2
                SimpleButton { id: toolTipTarget; text: "Hovered"; y: DefFontSizeNormal_x2 }
                RoundRect {
                    x: toolTipTarget.width + DefFontSizeNormal
                    y: toolTipTarget.y
                    width: tipText.width + DefFontSizeNormal_x2
                    height: tipText.height + DefFontSizeNormal
                    Text {
                        id: tipText
                        anchors.centerIn: parent
                        text: "A tool tip"
                        color: "#c0c0c0"
                        font.weight: Font.Light
                        font.pixelSize: DefFontSizeNormal
                    }
                }
            }
        }

        Column {
            spacing: DefFontSizeNormal
            width: DefFontSizeNormal_x22
            Title { text: "Inputs"; width: parent.width }
            SliderNew { width: parent.width; title: "Slider"; maximum: 200; minimum: 100; value: 150; defaultValue: 120; showDefaultMark: true }
            SliderNew { width: parent.width; title: "Unchecked"; value: 30; checked: false }
            SliderButton { label: "In a button"; value: 40 }
            Row {
                spacing: DefFontSizeNormal
                NumberInput4 { maximum: 60; minimum: 3; value: 10; editable: true }
                NumberInput4 { maximum: 60; value: 25; showButtons: true }
                NumberInput5 { maximum: 10; value: 2.5; showButtons: true }
            }
            Field { width: parent.width; active: true; text: "Editable field" }
            Field { width: parent.width; active: true; placeholder: "Placeholder" }
            TextPropertyInput { name: "Name"; text: "Text property"; fieldWidth: DefFontSizeNormal_x10 }
            Row {
                spacing: DefFontSizeNormal
                ColorChooser { model: presetColors; color: "#ff9900" }
                Text { text: calculator.calcRatio(1920, 1080); color: "#cdcdcd"; font.pixelSize: DefFontSizeNormal }
            }
            Expandable {
                width: parent.width
                title: "Expandable"
                open: true
                Text { text: "Content"; color: "#cdcdcd"; font.pixelSize: DefFontSizeNormal }
            }
            Item {
                width: parent.width
                height: DefFontSizeNormal_x6
                Flickable {
                    id: flick
                    anchors.fill: parent
                    contentHeight: 3 * height
                    clip: true
                    Column {
                        Repeater {
                            model: 6
                            delegate: ListItem {
                                required property int index
                                width: flick.width - scrollBarW
                                height: DefFontSizeNormal_x2
                                isCurrent: index === 1
                                Text { x: DefFontSizeNormal; anchors.verticalCenter: parent.verticalCenter; text: "Row " + index; color: "#cdcdcd"; font.pixelSize: DefFontSizeNormal }
                            }
                        }
                    }
                }
                ScrollBarG { target: flick }
            }
        }

        Column {
            spacing: DefFontSizeNormal
            width: DefFontSizeNormal_x3 * 12
            Title { text: "Labels"; width: parent.width; icon: "svgicons/up.svg"; showIcon: true }
            Value { vname: "Name"; value: "Value" }
            Row {
                spacing: DefFontSizeNano
                ColoredValue { label: "Chip"; value: "42" }
                ColoredValue { value: "7"; coloredType: 1; circle: true }
                ColoredValue { label: "Hidden"; value: wrong }
            }
            InnerDarkLabel { text: "A message in a dark label" }
            InfoElement { width: parent.width; index: 1; text: "A message row with a long text that does not fit in one line" }
            InfoElement { width: parent.width; index: 2; text: "A short row" }
            LevelIndicator { level: 75; text: "Battery"; width: parent.width }
            LevelIndicator { level: 15; text: "Low"; width: parent.width }
            Row {
                spacing: DefFontSizeNormal
                LevelIndicator { level: 60; mode: Qt.Vertical }
                LevelIndicator { level: 0; mode: Qt.Vertical }
                BusyIndicator { active: true }
                BusyIndicator { active: true; showBody: false }
            }
            SimpleProgressBar { width: parent.width; progressCurrent: 30; progressTotal: 100; showNumbers: true }
            SimpleProgressBar { width: parent.width }
            Spacer { width: parent.width }
            Empty {}
        }
    }
}
