import QtQuick

// A framed, scrolling list of file rows with a busy state.
Item {
    id: fileList

    property alias spacing: list.spacing
    property alias model: list.model
    property alias delegate: list.delegate
    property alias listView: list
    property bool loading: false
    property alias emptyListMessage: busyLabel.text
    property bool background: true
    property bool transparentBackground: true
    property bool showScrollBar: true
    property alias scrollBarWidth: scrollBar.width
    property int rightShift: showScrollBar ? scrollBar.width : 0
    readonly property real contentAreaWidth: list.width - rightShift

    // Kilobytes below one megabyte, megabytes above, two decimals.
    function fileSizeFormat(bytesize) {
        if (bytesize === undefined)
            return 0
        const megabytes = bytesize / 1024 / 1024
        if (megabytes < 1)
            return (bytesize / 1024).toFixed(2) + " " + qsTr("Kb")
        return megabytes.toFixed(2) + " " + qsTr("Mb")
    }

    Rectangle {
        anchors.fill: parent
        visible: fileList.background
        color: fileList.transparentBackground ? "#18AAAAAA" : "#303030"
        radius: globalCorner
    }

    ListView {
        id: list
        anchors.fill: parent
        anchors.rightMargin: fileList.rightShift
        spacing: 0
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
    }

    ScrollBarG {
        id: scrollBar
        target: list
        anchors.right: fileList.right
        visible: fileList.showScrollBar && needed
    }

    InnerDarkLabel {
        id: busyLabel
        anchors.centerIn: parent
        visible: fileList.loading
        BusyIndicator {
            active: fileList.loading
            showBody: false
        }
    }
}
