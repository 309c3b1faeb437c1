import QtQuick

// A track with a stripe and a busy indicator riding on the stripe's end.
Row {
    id: bar

    property real progressCurrent: 0
    property real progressTotal: 0
    property bool active: progressTotal > 0
    property bool showStripe: true
    property bool showNumbers: false
    property string suffix: ""
    property color trackColor: "#383838"
    property bool showIndicatorBody: true
    property int textWidth: DefFontSizeNormal_x5
    readonly property real fraction: progressTotal > 0 ? Math.min(1, progressCurrent / progressTotal) : 0

    width: 300
    height: DefFontSizeMicro
    spacing: DefFontSizeNano

    SliderTrack {
        id: track
        width: bar.width - (numbers.visible ? numbers.width + bar.spacing : 0)
        height: bar.height
        color: bar.trackColor
        radius: height / 2

        Rectangle {
            id: stripe
            visible: bar.showStripe && bar.active
            width: track.width * bar.fraction
            height: parent.height
            radius: height / 2
            color: staticFrameColor
            Behavior on width {
                enabled: MainWindow.projectLoaded === true
                NumberAnimation { duration: 200 }
            }
        }

        BusyIndicator {
            active: bar.active
            anchors.verticalCenter: parent.verticalCenter
            x: Math.max(0, Math.min(stripe.width - width / 2, track.width - width))
            showBody: bar.showIndicatorBody
            showHumbers: bar.showNumbers
            text: Math.round(bar.fraction * 100) + "%" + bar.suffix
        }
    }

    Text {
        id: numbers
        visible: bar.showNumbers && bar.progressCurrent > 0
        width: Math.max(bar.textWidth, implicitWidth)
        anchors.verticalCenter: parent.verticalCenter
        text: bar.progressCurrent + " [" + bar.progressTotal + "]"
        elide: Text.ElideRight
        font.pixelSize: DefFontSizeSmaler
        color: defaultGrayColor
    }
}
