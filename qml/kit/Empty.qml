import QtQuick

// A waiting placeholder shown as dialog content.
Row {
    height: DefFontSizeNormal_x3
    width: DefFontSizeNormal_x3 * 12
    spacing: DefFontSizeNano

    Item { width: DefFontSizeNormal_x2; height: 1 }
    BusyIndicator {
        active: true
        showBody: false
        showHumbers: false
        anchors.verticalCenter: parent.verticalCenter
    }
    Title {
        text: qsTr("Please wait")
        width: titleWidth
        anchors.verticalCenter: parent.verticalCenter
    }
}
