import QtQuick
import Nl 1.0

// The blend mode of the live layer over the captured one, chosen from a
// panel of the twelve modes.
ButtonDropPanel {
    id: blendModes

    readonly property alias modes: modesModel
    readonly property alias grid: grid

    function fill() {
        modesModel.clear()
        for (let value = Nl.NoBlend; value <= Nl.BlendExclusion; ++value)
            modesModel.append({ "value": value })
    }

    height: DefFontSizeNormal_x3
    paddings: DefFontSizeNormal_x2
    icon: WebcamGlobal.blend === Nl.NoBlend ? "svgicons/blends_off.svg" : "svgicons/blends.svg"
    active: WebcamGlobal.connected
    text: WebcamGlobal.blendName
    toolTip: qsTr("Blend Mode: %1").arg(text)

    Component.onCompleted: fill()

    Connections {
        target: MainWindow
        // The panel's buttons go while a project loads and come back with it.
        function onStartProjectLoad() { modesModel.clear() }
        function onProjLoadedChanged() { blendModes.fill() }
    }

    ListModel { id: modesModel }

    Grid {
        id: grid
        columns: 2
        spacing: DefFontSizeNano

        Repeater {
            model: modesModel
            delegate: SimpleButton {
                required property int value
                objectName: "blendMode" + value
                width: DefFontSizeNormal_x12
                height: DefFontSizeNormal_x3
                text: WebcamGlobal.getBlendName(value)
                isToggled: WebcamGlobal.blend === value
                onButtonClick: WebcamGlobal.blend = value
            }
        }
    }
}
