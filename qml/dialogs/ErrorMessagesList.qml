import QtQuick

// The job runner's messages inside the progress dialog, newest first.
Rectangle {
    id: errors

    property var contentModel: null
    property int itemHeight: DefFontSizeNormal_x2
    readonly property int count: contentModel ? contentModel.count : 0
    readonly property alias list: list

    width: DefFontSizeNormal_x13 * 2
    height: count > 0 ? DefFontSizeNormal_x14 : 0
    visible: count > 0
    color: "#2d2d2d"
    clip: true

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: errors.contentModel
        delegate: InfoElement {
            required property var model
            width: ListView.view.width - (bar.visible ? bar.width : 0)
            minHeight: errors.itemHeight
            index: model.index
            image: "svgicons/" + WebcamGlobal.stringIconName(model.type) + ".svg"
            text: model.comment
        }
    }

    ScrollBarG {
        id: bar
        target: list
    }
}
