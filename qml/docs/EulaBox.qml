import QtQuick

// The agreement text: the program's licence notice and the licence texts of
// the libraries it uses, read once.
Item {
    id: eulaBox

    width: parent ? parent.width : 0
    height: DefFontSizeNormal_x16 * 2

    Rectangle {
        anchors.fill: parent
        color: Qt.darker(GlobalDarkestColor, 1.2)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.rightMargin: bar.visible ? bar.width : 0
        contentWidth: width
        contentHeight: eula.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Text {
            id: eula
            objectName: "eulaText"
            width: flick.width
            padding: DefFontSizeNano
            color: "white"
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: DefFontSizeSmaler
        }
    }

    ScrollBarG {
        id: bar
        target: flick
    }

    Component.onCompleted: eula.text = MainWindow.eulaText()
}
