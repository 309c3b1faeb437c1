import QtQuick

// The live picture's waveform and vectorscope: side by side in a wide window,
// one above the other in a tall one.
AppWindow {
    id: scopes

    readonly property bool wide: width > height
    readonly property int titleHeight: fullscreenButtonWidth + 2 * DefFontSizeMicro

    Component.onCompleted: WebcamGlobal.resize = true

    Rectangle {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: scopes.titleHeight
        color: GlobalDarkerColor
        Text {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: DefFontSizeNormal
            text: qsTr("Live View Scopes")
            color: controlsTextColor
            font.pixelSize: DefFontSizeNormal
        }
    }

    Item {
        id: scopesArea
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Item {
            id: waveformCell
            objectName: "waveformCell"
            width: scopes.wide ? scopesArea.width / 2 : scopesArea.width
            height: scopes.wide ? scopesArea.height : scopesArea.height / 2

            WaveFormBox {
                anchors.fill: parent
                anchors.margins: DefFontSizeMicro
            }
        }

        Item {
            id: vectorscopeCell
            objectName: "vectorscopeCell"
            x: scopes.wide ? scopesArea.width / 2 : 0
            y: scopes.wide ? 0 : scopesArea.height / 2
            width: waveformCell.width
            height: waveformCell.height

            VectorScopeBox {
                anchors.centerIn: parent
                width: Math.floor(0.95 * Math.min(vectorscopeCell.width, vectorscopeCell.height))
                height: width
            }
        }
    }
}
