import QtQuick
import Nl 1.0

// The built-in camera's controls: resolution, picture switches, frame-rate
// presets and the camera's own settings.
Column {
    id: controls

    // The camera item the controls drive, which the camera window publishes on
    // the scene root (this file is loaded by name, so no user binds it).
    readonly property var camera: appWindow.capturingDeviceObject
    readonly property alias resolution: resolutionList
    readonly property alias rotateBox: rotateBox
    readonly property alias grayBox: grayBox
    readonly property alias smoothBox: smoothBox
    readonly property alias cropBox: cropBox
    readonly property alias powerFactor: powerFactor
    readonly property alias properties: properties

    width: parent ? parent.width : DefFontSizeNormal_x15
    spacing: DefFontSizeNormal

    Component.onCompleted: WebcamGlobal.getCapturingDevicesList()

    VeltoListModel {
        id: resolutions
        Component.onCompleted: {
            const sizes = [["VGA", 640, 480, "(4:3)"], ["SVGA", 800, 600, "(4:3)"], ["XGA", 1024, 768, "(4:3)"],
                           ["HD 720p", 1280, 720, "(16:9)"], ["SXGA", 1280, 1024, "(5:4)"],
                           ["HD+", 1600, 900, "(16:9)"], ["Full HD 1080p", 1920, 1080, "(16:9)"],
                           ["WUXGA", 1920, 1200, "(16:10)"], ["QWXGA", 2048, 1152, "(16:9)"],
                           ["QXGA", 2048, 1536, "(4:3)"], ["WQXGA", 2560, 1600, "(8:5)"],
                           ["WQXGA+", 3200, 1800, "(16:9)"], ["Ultra HD", 3840, 2160, "(16:9)"],
                           ["WQUXGA", 3840, 2400, "(16:10)"], ["DCI 4K", 3996, 2160, "(1.85:1)"],
                           ["4K Ultra HD", 4096, 2160, "(1.90:1)"]]
            for (let i = 0; i < sizes.length; ++i) {
                const s = sizes[i]
                append({ "name": s[0], "width": s[1], "height": s[2], "key": s[3], "value": i,
                         "comment": s[1] + "x" + s[2] })
            }
        }
    }

    // The drop-down shows what the camera delivers, not what was asked: a
    // size the camera cannot give falls back to its own.
    DropDown2 {
        id: resolutionList
        objectName: "resolutionList"
        text: qsTr("Resolution")
        width: parent.width
        contentAreaWidth: parent.width
        contentAreaHeight: DefFontSizeNormal_x2
        columns: 2
        cellWidth: DefFontSizeNormal_x10
        dropDownWidth: 2 * cellWidth
        dropDownHeight: 8 * DefFontSizeNormal_x2
        autoSetValue: false
        busy: !WebcamGlobal.ready
        listModel: resolutions
        selectedText: Math.round(WebcamGlobal.coordSystemWidth) + "x" + Math.round(WebcamGlobal.coordSystemHeight)
        onNewValueSet: {
            const entry = resolutions.get(currentIndex)
            WebcamGlobal.setFrameSize(entry.width, entry.height)
        }
    }

    Flow {
        width: parent.width
        spacing: DefFontSizeNormal

        CheckBox {
            id: rotateBox
            objectName: "rotateBox"
            label: qsTr("Rotate 180") + "°"
            active: WebcamGlobal.connected
            checked: WebcamGlobal.rotate
            onCheckBoxClick: {
                WebcamGlobal.rotate = checked
                checked = Qt.binding(() => WebcamGlobal.rotate)
            }
        }
        CheckBox {
            id: grayBox
            objectName: "grayBox"
            label: qsTr("B/W")
            active: WebcamGlobal.connected
            checked: WebcamGlobal.grayscale
            onCheckBoxClick: {
                WebcamGlobal.grayscale = checked
                checked = Qt.binding(() => WebcamGlobal.grayscale)
            }
        }
        CheckBox {
            id: smoothBox
            objectName: "smoothBox"
            label: qsTr("Anti-Alias")
            toolTip: qsTr("Anti-aliasing mode")
            active: WebcamGlobal.connected
            checked: WebcamGlobal.smoothRender
            onCheckBoxClick: {
                WebcamGlobal.smoothRender = checked
                checked = Qt.binding(() => WebcamGlobal.smoothRender)
            }
        }
        CheckBox {
            id: cropBox
            objectName: "cropBox"
            label: qsTr("Save Cropped")
            toolTip: qsTr("Crop captured image to specified frame size") + " " + WebcamGlobal.cropAreaW + "x"
                     + WebcamGlobal.cropAreaH
            active: WebcamGlobal.connected
            checked: WebcamGlobal.crop
            onCheckBoxClick: {
                WebcamGlobal.crop = checked
                checked = Qt.binding(() => WebcamGlobal.crop)
            }
        }
    }

    PowerFactor {
        id: powerFactor
        objectName: "powerFactor"
        target: controls.camera
    }

    CameraProperties {
        id: properties
        width: parent.width
    }
}
