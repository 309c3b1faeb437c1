import QtQuick
import Nl 1.0

// A row of buttons, one per model element ("name", "icon", "tooltip",
// "prefereTooltipSide", each optional); one is selected.
Rectangle {
    id: row

    property VeltoListModel model: VeltoListModel {}
    property alias selectedIndex: list.currentIndex
    property bool defaultSelected: list.currentIndex === 0
    property bool showText: true
    property bool active: true
    property bool emitGlobalSignal: true
    property int prefereTooltipSide: Nl.OnBottom
    property bool itemsRezin: true
    property int defaultItemWidth: DefFontSizeNormal_x3
    property int paddings: DefFontSizeNormal_Pltr
    property int fontSize: DefFontSizeNormal
    property bool innerShadowOn: true
    property bool currentButtonShaded: false
    property int buttonWidth: 0
    property bool detached: false

    signal manually(int index)

    color: "#282828"
    height: DefFontSizeNormal_x3
    width: list.contentWidth
    opacity: active ? 1.0 : 0.5

    Connections {
        target: row.model
        function onAboutToChange() { row.detached = true }
        function onChangesDone() { row.detached = false }
    }

    ListView {
        id: list
        anchors.fill: parent
        orientation: ListView.Horizontal
        interactive: false
        visible: !row.detached
        model: row.detached ? null : row.model
        delegate: SimpleButton {
            required property int index
            required property var model
            readonly property bool current: ListView.isCurrentItem
            height: list.height
            width: row.buttonWidth > 0 ? row.buttonWidth
                   : row.itemsRezin ? iconImage.width + (text !== "" ? textWidth + DefFontSizeNano : 0) + paddings
                   : row.defaultItemWidth
            paddings: row.paddings
            active: row.active
            alignLeft: !row.showText
            text: row.showText && model.name ? model.name : ""
            icon: model.icon ? model.icon : ""
            toolTip: model.tooltip ? model.tooltip : ""
            toolTipStartDelay: 200
            prefereTooltipSide: typeof model.prefereTooltipSide === "number" ? model.prefereTooltipSide : row.prefereTooltipSide
            fontSize: row.fontSize
            isToggled: current
            tint: current ? Qt.darker(GlobalDarkerColor, 1.15) : GlobalDarkerColor
            textColor: current ? activeColor : "#cdcdcd"
            emitGlobalSignal: row.emitGlobalSignal
            onButtonClick: {
                list.currentIndex = index
                row.manually(index)
            }
        }
    }
}
