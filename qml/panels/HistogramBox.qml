import QtQuick
import Histogram 1.0

// The luma, red, green and blue histograms of a picture on top of each other,
// with a switch per channel, a grid and a vertical zoom on the wheel.
Column {
    id: box

    property bool active: true
    property bool labelVisible: true
    property bool connected: true
    property bool paused: false
    property real histoHeight: active ? DefFontSizeNormal * 7 : 0
    property real buttonsRowTopMargin: 0
    // Offers histogramDataY/R/G/B, the lists the picture's owner publishes.
    property var target: noTarget

    readonly property alias histogramY: histogramY
    readonly property alias histogramR: histogramR
    readonly property alias histogramG: histogramG
    readonly property alias histogramB: histogramB
    readonly property alias yBox: yBox
    readonly property alias rBox: rBox
    readonly property alias gBox: gBox
    readonly property alias bBox: bBox
    readonly property alias zoomText: zoomText
    readonly property alias plot: plot

    readonly property color inactiveBodyColor: "#66212121"
    readonly property color inactiveEyeColor: "#CDCDCD"

    topPadding: buttonsRowTopMargin

    Behavior on histoHeight {
        NumberAnimation { duration: 200; easing.type: Easing.InCubic }
    }

    function listOf(name) {
        const list = target ? target[name] : undefined
        return list !== undefined && list !== null ? list : noTarget[name]
    }

    function peakOf(list) {
        const peak = list && list.length > 256 ? Number(list[256]) : 0
        return isFinite(peak) ? peak : 0
    }

    // The settings store gives "true"/"false" texts back after a restart.
    function storedOn(key) {
        const value = MainWindow.getSetting(key, true)
        return value === true || String(value) === "true"
    }

    QtObject {
        id: noTarget
        readonly property var histogramDataY: [0, 0]
        readonly property var histogramDataR: [0, 0]
        readonly property var histogramDataG: [0, 0]
        readonly property var histogramDataB: [0, 0]
    }

    component ChannelBox: CheckBox {
        property string settingKey
        property bool restored: false

        textBold: true
        fontPointSize: DefFontSizeSmaler
        anchors.verticalCenter: parent.verticalCenter
        Component.onCompleted: {
            checked = box.storedOn(settingKey)
            restored = true
        }
        onCheckedChanged: {
            if (restored)
                MainWindow.addSetting(settingKey, checked)
        }
    }

    // The item keeps no data while it is not running, so a channel switched
    // back on takes its list again instead of waiting for the next picture.
    component Channel: Histogram {
        property var feed: [0, 0]
        property color activeColor

        width: Math.max(0, plot.width - 1)
        height: Math.max(2, plot.height)
        bodyColor: box.active ? activeColor : box.inactiveBodyColor
        z: box.active ? box.peakOf(feed) * 100 : 0
        onFeedChanged: histogramData = feed
        onRunningChanged: {
            if (running)
                histogramData = feed
        }
        Component.onCompleted: histogramData = feed
    }

    Item {
        id: labelRow
        width: box.width
        height: DefFontSizeNormal_x2

        Row {
            id: channelRow
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: DefFontSizeNormal

            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: box.labelVisible
                text: qsTr("Histogram")
                font.pixelSize: DefFontSizeNormal
                font.bold: true
                color: controlsTextColor
            }

            ChannelBox {
                id: yBox
                objectName: "histogramYBox"
                label: "Y"
                settingKey: "histogramYChannelOn"
            }
            ChannelBox {
                id: rBox
                objectName: "histogramRBox"
                label: "R"
                settingKey: "histogramRChannelOn"
                checkedEyeColor: box.active ? "#FF0000" : box.inactiveEyeColor
            }
            ChannelBox {
                id: gBox
                objectName: "histogramGBox"
                label: "G"
                settingKey: "histogramGChannelOn"
                checkedEyeColor: box.active ? NoteColor : box.inactiveEyeColor
            }
            ChannelBox {
                id: bBox
                objectName: "histogramBBox"
                label: "B"
                settingKey: "histogramBChannelOn"
                checkedEyeColor: box.active ? "#33aadd" : box.inactiveEyeColor
            }
        }

        Text {
            id: zoomText
            objectName: "histogramZoomText"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: (200 - histogramY.maxCoeff * 100).toFixed(0) + "%"
            font.pixelSize: DefFontSizeSmaler
            color: controlsTextColor
        }
    }

    Item {
        id: plot
        objectName: "histogramPlot"
        width: box.width
        height: box.histoHeight
        // A painted item of no height has nothing to paint on.
        visible: height >= 2
        clip: true

        Repeater {
            model: 5
            Rectangle {
                required property int index
                y: Math.round(index * plot.height / 5)
                width: plot.width
                height: 1
                color: "#404040"
            }
        }
        Repeater {
            model: 16
            Rectangle {
                required property int index
                x: Math.round(index * plot.width / 16)
                width: 1
                height: plot.height
                color: "#404040"
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#404040"
        }
        Rectangle {
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: "#404040"
        }

        Channel {
            id: histogramY
            objectName: "histogramY"
            activeColor: "#AAAFAFAF"
            visible: yBox.checked
            running: box.connected && yBox.checked && !box.paused
            feed: yBox.checked ? box.listOf("histogramDataY") : [0, 0]
        }
        Channel {
            id: histogramR
            objectName: "histogramR"
            activeColor: "#AAFF0000"
            visible: rBox.checked
            running: box.connected && rBox.checked && !box.paused
            feed: rBox.checked ? box.listOf("histogramDataR") : [0, 0]
            maxCoeff: histogramY.maxCoeff
        }
        Channel {
            id: histogramG
            objectName: "histogramG"
            activeColor: "#AA00b773"
            visible: gBox.checked
            running: box.connected && gBox.checked && !box.paused
            feed: gBox.checked ? box.listOf("histogramDataG") : [0, 0]
            maxCoeff: histogramY.maxCoeff
        }
        Channel {
            id: histogramB
            objectName: "histogramB"
            activeColor: "#AA33aadd"
            visible: bBox.checked
            running: box.connected && bBox.checked && !box.paused
            feed: bBox.checked ? box.listOf("histogramDataB") : [0, 0]
            maxCoeff: histogramY.maxCoeff
        }

        MouseArea {
            anchors.fill: parent
            z: 1000
            acceptedButtons: Qt.NoButton
            // Rolling forward makes the bars taller.
            onWheel: wheel => {
                histogramY.maxCoeff = histogramY.maxCoeff + (wheel.angleDelta.y > 0 ? -0.1 : 0.1)
            }
        }
    }

    // The levels from black to white under the bars.
    Rectangle {
        objectName: "histogramGradientStrip"
        visible: box.active
        width: Math.max(0, plot.width - 1)
        height: Math.max(2, DefFontSizeNano / 2)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "black" }
            GradientStop { position: 1.0; color: "white" }
        }
    }
}
