import QtQuick
import Nl 1.0

// How frames are taken: by the Capture button, under which name, and by
// themselves at a fixed rate.
TabBox {
    id: cameraTabs

    readonly property alias capmodes: capmodes
    readonly property alias prefixCheckBox: prefixCheckBox
    readonly property alias prefixField: prefixField
    readonly property alias zeitRaffer: zeitRaffer

    objectName: "cameraTabs"
    width: parent ? parent.width : DefFontSizeNormal_x22
    height: tabHeight + DefFontSizeNormal + Math.max(capmodes.height, prefixRow.height, zeitRaffer.height)
            + DefFontSizeNormal
    paddings: DefFontSizeNormal
    // A running time-lapse keeps its own tab in front, where its Stop button is.
    blockInactiveTabs: WebcamGlobal.zeitRafferRunning

    function showStoredPrefix() {
        prefixField.text = WebcamGlobal.frameNameMask
    }

    // Each keystroke already renamed the next frames; Enter shows what the
    // name really is and hands the keys back to the scene.
    function acceptPrefix() {
        WebcamGlobal.frameNameMask = MainWindow.cleanStr(WebcamGlobal.frameNameMask, true)
        showStoredPrefix()
        prefixField.giveFocusBack()
        WebcamGlobal.changed()
    }

    function togglePrefix(on) {
        WebcamGlobal.useFrameNameMask = on
        WebcamGlobal.changed()
        MainWindow.addSetting("useFrameNameMask", on)
    }

    Component.onCompleted: {
        WebcamGlobal.useFrameNameMask = MainWindow.getSetting("useFrameNameMask", false)
        showStoredPrefix()
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                cameraTabs.showStoredPrefix()
        }
    }

    Connections {
        target: WebcamGlobal
        function onUseFrameNameMaskChanged() { prefixCheckBox.checked = WebcamGlobal.useFrameNameMask }
    }

    Tab {
        name: "capmodes"
        icon: "svgicons/capture.svg"
        toolTip: qsTr("Capture mode")

        CapmodesTab {
            id: capmodes
            x: DefFontSizeNormal
            y: DefFontSizeNormal
        }
    }

    Tab {
        name: "prefx"
        label: qsTr("Prefix")

        Row {
            id: prefixRow
            x: DefFontSizeNormal
            y: DefFontSizeNormal
            width: parent.width - DefFontSizeNormal_x2
            spacing: DefFontSizeNano

            CheckBox {
                id: prefixCheckBox
                objectName: "framePrefixCheckBox"
                anchors.verticalCenter: parent.verticalCenter
                label: qsTr("Prefix") + ":"
                checked: WebcamGlobal.useFrameNameMask
                onCheckBoxClick: cameraTabs.togglePrefix(checked)
            }

            Field {
                id: prefixField
                objectName: "framePrefixField"
                anchors.verticalCenter: parent.verticalCenter
                width: prefixRow.width - prefixCheckBox.width - prefixRow.spacing
                active: true
                onAccepted: cameraTabs.acceptPrefix()
            }

            Connections {
                target: prefixField.textField
                function onTextEdited() { WebcamGlobal.frameNameMask = MainWindow.cleanStr(prefixField.text, true) }
            }
        }
    }

    Tab {
        name: "zeitraf"
        label: qsTr("Auto Capture")

        ZeitRaffer {
            id: zeitRaffer
            x: DefFontSizeNormal
            y: DefFontSizeNormal
            width: parent.width - DefFontSizeNormal_x2
        }
    }
}
