import QtQuick

// The video-input devices the plug-in found; a click chooses the device the
// next connection opens. The index field reaches devices the list misses.
DialogDarkBox {
    id: dialog

    readonly property var devices: appWindow.capturingDeviceObject
                                   ? appWindow.capturingDeviceObject.listOfCameras : null
    readonly property alias list: deviceList
    readonly property alias indexInput: indexInput

    width: DefFontSizeNormal * 40
    height: column.height + 2 * DefFontSizeNormal_x2

    function choose(value, name) {
        WebcamGlobal.camindex = value
        WebcamGlobal.cameraName = name
        WebcamGlobal.dialogClosing()
    }

    function chooseIndex(value) {
        WebcamGlobal.camindex = value
        WebcamGlobal.cameraName = qsTr("Device #%1").arg(value)
    }

    Column {
        id: column
        x: DefFontSizeNormal_x2
        y: DefFontSizeNormal_x2
        width: dialog.width - 2 * DefFontSizeNormal_x2
        spacing: DefFontSizeNormal

        Text {
            width: parent.width
            text: qsTr("Available %1").arg(qsTr("Web Cameras and USB Video Capture Devices"))
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: DefFontSizeNormal
            font.bold: true
            color: controlsTextColor
        }

        Rectangle {
            width: parent.width
            height: DefFontSizeNormal_x3 * 5
            radius: globalCorner
            color: GlobalDarkerColor

            ListView {
                id: deviceList
                anchors.fill: parent
                anchors.margins: DefFontSizeNano
                clip: true
                model: dialog.devices
                delegate: Rectangle {
                    id: row
                    required property var model
                    readonly property bool current: model.value === WebcamGlobal.camindex

                    objectName: "device_" + model.value
                    width: deviceList.width
                    height: DefFontSizeNormal_x3
                    radius: globalCorner
                    color: current ? "#4a4a4a" : (rowMouse.containsMouse ? "#3a3a3a" : "transparent")

                    Image {
                        id: deviceIcon
                        x: DefFontSizeNano
                        anchors.verticalCenter: parent.verticalCenter
                        width: DefFontSizeNormal_x2
                        height: width
                        sourceSize.width: 2 * width
                        sourceSize.height: 2 * height
                        mirror: true
                        source: MainWindow.getIconByDeviceName(row.model.name)
                    }
                    Text {
                        anchors.left: deviceIcon.right
                        anchors.leftMargin: DefFontSizeNormal
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.model.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: DefFontSizeNormal
                        font.bold: row.current
                        color: row.current ? activeColor : "#cdcdcd"
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: dialog.choose(row.model.value, row.model.name)
                    }
                }
            }

            Text {
                objectName: "noDevices"
                anchors.centerIn: parent
                visible: deviceList.count === 0
                text: qsTr("No Devices")
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }
        }

        Row {
            spacing: DefFontSizeNormal

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Device index")
                font.pixelSize: DefFontSizeNormal
                color: controlsTextColor
            }
            NumberInput5 {
                id: indexInput
                objectName: "deviceIndexInput"
                anchors.verticalCenter: parent.verticalCenter
                decimals: 0
                editable: true
                showButtons: true
                minimum: 0
                maximum: 300
                value: WebcamGlobal.camindex
                toolTip: qsTr("Try to set device index manually")
                onValueChangedManually: dialog.chooseIndex(Math.round(value))

                // Typing replaces the binding; the field still follows the index.
                Connections {
                    target: WebcamGlobal
                    function onCamIndexChanged() { indexInput.value = WebcamGlobal.camindex }
                }
            }
        }
    }
}
