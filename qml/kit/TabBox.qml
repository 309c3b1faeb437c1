import QtQuick

// Tab buttons on top, pages below.
Item {
    id: tabBox

    default property alias kids: pages.data
    property int tabWidth: -1
    property int tabHeight: DefFontSizeNormal_x3
    property int paddings: DefFontSizeNormal
    property bool blockInactiveTabs: false
    property string currentTabName: ""
    property bool active: true
    readonly property int contentWidth: tabs.width
    property real hoverCoeff: 1.15
    readonly property int tabCount: tabsModel.count

    opacity: active ? 1.0 : 0.5

    function showTab(name, index) {
        for (let i = 0; i < pages.children.length; ++i) {
            const page = pages.children[i]
            if (page.name !== undefined)
                page.visible = page.name === name && page.enabled
        }
        currentTabName = name
        if (index !== undefined && index >= 0)
            tabs.currentIndex = index
        else
            for (let k = 0; k < tabsModel.count; ++k)
                if (tabsModel.get(k).name === name)
                    tabs.currentIndex = k
    }

    function build() {
        tabsModel.clear()
        for (let i = 0; i < pages.children.length; ++i) {
            const page = pages.children[i]
            if (page.name === undefined)
                continue
            page.visible = false
            if (!page.enabled)
                continue
            tabsModel.append({ "name": page.name, "label": page.label, "icon": page.connector.icon,
                               "toolTip": page.connector.toolTip, "side": page.prefereTooltipSide })
        }
        if (tabsModel.count > 0)
            showTab(tabsModel.get(0).name, 0)
    }

    Component.onCompleted: build()

    ListModel { id: tabsModel }

    ListView {
        id: tabs
        height: tabBox.tabHeight
        width: contentWidth
        orientation: ListView.Horizontal
        interactive: false
        model: tabsModel
        delegate: SimpleButton {
            required property int index
            required property var model
            readonly property bool current: ListView.isCurrentItem
            height: tabBox.tabHeight
            width: tabBox.tabWidth > 0 ? tabBox.tabWidth : implicitContent + tabBox.paddings * 2
            readonly property int implicitContent: iconImage.width + (text !== "" ? textWidth : 0)
            paddings: tabBox.paddings * 2
            radius: 0
            text: model.label
            icon: model.icon
            toolTip: model.toolTip
            prefereTooltipSide: model.side
            isToggled: current
            borderColor: "transparent"
            tint: current ? "#3c3c3c" : GlobalDarkestColor
            hoverCoeff: current ? tabBox.hoverCoeff : 1.0
            textColor: current ? "#cdcdcd" : controlsTextColor
            active: tabBox.active && (!tabBox.blockInactiveTabs || current)
            onButtonClick: {
                if (!tabBox.blockInactiveTabs)
                    tabBox.showTab(model.name, index)
            }
        }
    }

    Rectangle {
        id: strip
        anchors.top: tabs.bottom
        width: parent.width
        height: DefFontSizeNormal
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#3c3c3c" }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }

    Item {
        id: pages
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }

    MouseArea {
        anchors.fill: parent
        visible: !tabBox.active
        hoverEnabled: true
        z: 1000
    }
}
