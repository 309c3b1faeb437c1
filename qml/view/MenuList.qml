import QtQuick
import Nl 1.0

// The main menu: a button at its parent's top-left corner that opens a list
// of entries. Each entry is a map: "icon", "spacing", "text" (translated),
// "code" (a function run on click), "onlyWhenLoaded", "enabled" and an
// optional "tooltip".
ButtonDropPanel {
    id: menu

    property var contents: []
    property int entryHeight: DefFontSizeNormal_x3
    property int listWidth: DefFontSizeNormal_x18
    readonly property alias entries: entries
    readonly property alias view: view

    function entryActive(entry) {
        if (!entry || entry.enabled === false)
            return false
        return !entry.onlyWhenLoaded || MainWindow.projectLoaded
    }

    function run(index) {
        const entry = entries.count > index && index >= 0 ? contents[entries.get(index).position] : null
        if (!entryActive(entry))
            return
        if (typeof entry.code !== "function") {
            console.warn("Menu entry \"" + entry.text + "\" has no function to run")
        } else {
            try {
                entry.code()
            } catch (error) {
                console.warn("Menu entry \"" + entry.text + "\" failed: " + error)
            }
        }
        close()
    }

    function fill() {
        entries.clear()
        const list = contents || []
        for (let i = 0; i < list.length; ++i)
            entries.append({ "position": i })
    }

    x: 0
    y: 0
    z: 800
    width: DefFontSizeNormal_x5
    height: DefFontSizeNormal_x3 - 4
    radius: 0
    paddings: 0
    text: ""
    icon: "svgicons/right.svg"
    iconSize: DefFontSizeNormal_x2
    showCloseBtn: false
    contentPadding: 0
    boxTopPadding: 0

    Component.onCompleted: fill()
    onContentsChanged: fill()

    onIsOpenChanged: {
        turn.to = isOpen ? 90 : 0
        turn.restart()
    }

    NumberAnimation { id: turn; target: menu.iconImage; property: "rotation"; duration: 200 }

    // Functions cannot live in a list model, so the model keeps each entry's
    // position in contents.
    ListModel { id: entries }

    ListView {
        id: view
        width: menu.listWidth
        height: entries.count * menu.entryHeight
        interactive: false
        currentIndex: -1
        model: entries
        delegate: MenuItem {
            required property int index
            required property int position
            readonly property var entry: menu.contents[position]
            width: ListView.view.width
            height: menu.entryHeight
            icon: entry && entry.icon ? entry.icon : ""
            iconSize: DefFontSizeNormal_x3
            itemsSpacing: entry && entry.spacing !== undefined ? entry.spacing : 4
            // Texts line up whether or not their entry has an icon.
            paddings: icon !== "" ? DefFontSizeNormal : DefFontSizeNormal + 2 * (iconSize + itemsSpacing)
            text: entry && entry.text ? entry.text : ""
            toolTip: entry && entry.tooltip ? entry.tooltip : ""
            prefereTooltipSide: Nl.OnRight
            active: menu.entryActive(entry)
            emitGlobalSignal: false
            onButtonClick: menu.run(index)
        }
    }
}
