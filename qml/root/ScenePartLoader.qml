import QtQuick

// A part of a scene other than Capture (its view or its side pane): made the
// first time its scene shows and kept from then on, so that the start makes
// only what the Capture scene shows.
Loader {
    id: loader

    // The scene (Nl tab value) whose part this is and the part's file. A side
    // pane follows the panel's width state through `expanded`.
    property int tab: -1
    property url partFile
    property bool followsPanel: true
    property bool expanded: true

    // The part once made, for its users to read without a type.
    readonly property var part: item
    readonly property bool current: WebcamGlobal.currentActiveTab === tab

    function make() {
        if (current && status === Loader.Null)
            setSource(partFile, followsPanel ? { expanded: loader.expanded } : {})
    }

    onCurrentChanged: make()
    Component.onCompleted: make()

    Binding {
        target: loader.item
        property: "expanded"
        value: loader.expanded
        when: loader.followsPanel && loader.status === Loader.Ready
    }
}
