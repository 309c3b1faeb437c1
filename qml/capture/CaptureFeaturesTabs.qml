import QtQuick
import Nl 1.0

// The three ways of comparing the live picture with the captured frames:
// flip-flop, onion skin and blend.
TabBox {
    id: features

    readonly property alias flipFlopControls: flipFlopControls
    readonly property alias onionskinControls: onionskinControls
    readonly property alias blendModesBox: blendModesBox
    readonly property alias disableBlendButton: disableBlend

    objectName: "captureFeaturesTabs"
    width: parent ? parent.width : DefFontSizeNormal_x22
    height: tabHeight + DefFontSizeNormal
            + Math.max(flipFlopControls.height, onionskinControls.height, blendRow.height) + DefFontSizeNormal
    paddings: DefFontSizeNormal
    // Time-lapse shots must show the plain live picture.
    active: !WebcamGlobal.zeitRafferRunning

    Tab {
        name: "flipFlop"
        label: qsTr("Flip-Flop")

        FlipFlop {
            id: flipFlopControls
            y: DefFontSizeNormal
            x: DefFontSizeNormal
        }
    }

    Tab {
        name: "onionskin"
        label: qsTr("Onionskin")

        Onionskin {
            id: onionskinControls
            y: DefFontSizeNormal
            x: DefFontSizeNormal
        }
    }

    Tab {
        name: "blend"
        label: qsTr("Blend")

        Row {
            id: blendRow
            y: DefFontSizeNormal
            x: DefFontSizeNormal
            spacing: DefFontSizeNano

            BlendModesBox {
                id: blendModesBox
                objectName: "blendModesBox"
            }

            SimpleButton {
                id: disableBlend
                objectName: "disableBlending"
                width: DefFontSizeNormal_x3
                height: DefFontSizeNormal_x3
                icon: "svgicons/blends_off.svg"
                toolTip: qsTr("Disable Blending")
                active: WebcamGlobal.connected
                onButtonClick: WebcamGlobal.blend = Nl.NoBlend
            }
        }
    }
}
