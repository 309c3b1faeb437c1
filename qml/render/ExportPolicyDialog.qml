import QtQuick
import Nl 1.0

// How a captured picture becomes an output picture of the crop area's shape,
// chosen on a preview of the current frame's thumbnail. One policy serves the
// video and the picture sequence; the variants differ in the output size they
// edit.
DialogDarkBox {
    id: dialog

    property string title: ""
    property color buttonTint: GlobalDarkestColor
    property bool mustBeMultipleOfEight: false
    property alias exportSizeW: sizeBox.exportSizeW
    property alias exportSizeH: sizeBox.exportSizeH
    property alias propertyNameW: sizeBox.propertyNameW
    property alias propertyNameH: sizeBox.propertyNameH
    property color btnColor: "#282828"
    property color btnHoverColor: Qt.darker(btnColor, 1.15)
    property var currItem: null
    readonly property string solutionText: currItem ? currItem.text : ""

    readonly property alias heading: heading
    readonly property alias sizeBox: sizeBox
    readonly property alias watcher: watcher
    readonly property alias cropButton: cropButton
    readonly property alias cropAndScaleButton: cropAndScaleButton
    readonly property alias fitByWidthButton: fitByWidthButton
    readonly property alias fitByHeightButton: fitByHeightButton
    readonly property alias explanation: explanation
    readonly property alias previewPlace: previewPlace
    readonly property alias preview: preview
    readonly property alias thumbnail: thumbnail
    readonly property alias previewFrame: previewFrame

    // Unknown values (an old or hand-edited setting) show as cropping.
    function buttonOf(policy) {
        switch (policy) {
        case Nl.ExportPolicyFitByWidth:
            return fitByWidthButton
        case Nl.ExportPolicyFitByHeight:
            return fitByHeightButton
        case Nl.ExportPolicyCroppedAndResized:
            return cropAndScaleButton
        default:
            return cropButton
        }
    }

    function process() {
        WebcamGlobal.updateExportSizes()
        currItem = buttonOf(WebcamGlobal.videoExportPolicy)
        MainWindow.addSetting("videoExportPolicy", WebcamGlobal.videoExportPolicy)
        MainWindow.projectChanged()
    }

    objectName: "exportPolicyDialog"
    width: Math.max(DialogWidth, cropAndScaleText.advanceWidth + sizeBox.width + DefFontSizeNormal_x11)
    height: heading.height + buttons.height + previewPlace.height + explanation.height + DefFontSizeNormal_x4

    onSolutionTextChanged: WebcamGlobal.exportPolicyText = solutionText
    Component.onCompleted: process()

    Connections {
        target: WebcamGlobal
        function onVideoExportPolicyChanged() { dialog.process() }
    }

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (!MainWindow.projectLoaded)
                return
            const stored = parseInt(MainWindow.getSetting("videoExportPolicy", Nl.ExportPolicyCropped))
            WebcamGlobal.videoExportPolicy = isNaN(stored) ? Nl.ExportPolicyCropped : stored
        }
    }

    component PolicyButton: Button {
        id: policyButton

        property int policy: Nl.ExportPolicyCropped
        property var current: null

        width: parent ? parent.width : 0
        height: DefFontSizeNormal_x4
        rezin: false
        alignLeft: true
        paddings: DefFontSizeNormal_x2
        itemsSpacing: DefFontSizeNormal
        icon: WebcamGlobal.videoExportPolicyIcon(policy)
        active: MainWindow.projectLoaded
        toggleType: Nl.ToggleAsTab
        isCurrent: true
        isToggled: current === policyButton
        onButtonClick: WebcamGlobal.videoExportPolicy = policy
    }

    TextMetrics {
        id: cropAndScaleText
        font.pixelSize: DefFontSizeNormal
        text: cropAndScaleButton.text
    }

    Title {
        id: heading
        x: 0
        y: 0
        // The dialog host puts its close button in the top right corner.
        width: dialog.width - DefFontSizeNormal_x4
        text: qsTr("%1Export Policy").arg(dialog.title !== "" ? dialog.title + " " : "")

        MultiplierWatcherButton {
            id: watcher
            objectName: "policyMultiplierWatcher"
            visible: dialog.mustBeMultipleOfEight
        }
    }

    Column {
        id: buttons
        anchors.top: heading.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: DefFontSizeNormal_x2
        anchors.rightMargin: DefFontSizeNormal_x2
        spacing: DefFontSizeMicro

        PolicyButton {
            id: cropButton
            objectName: "exportPolicyButton0"
            policy: Nl.ExportPolicyCropped
            current: dialog.currItem
            darkZvet1: dialog.btnColor
            darkZvet2: dialog.btnHoverColor
            text: qsTr("Crop to %1x%2").arg(WebcamGlobal.cropAreaW).arg(WebcamGlobal.cropAreaH)
            toolTip: qsTr("Crop image to %1x%2 px").arg(WebcamGlobal.cropAreaW).arg(WebcamGlobal.cropAreaH)
        }

        PolicyButton {
            id: cropAndScaleButton
            objectName: "exportPolicyButton3"
            policy: Nl.ExportPolicyCroppedAndResized
            current: dialog.currItem
            darkZvet1: dialog.btnColor
            darkZvet2: dialog.btnHoverColor
            text: qsTr("Crop to %1x%2, scale to").arg(WebcamGlobal.cropAreaW).arg(WebcamGlobal.cropAreaH)
            toolTip: qsTr("Crop image to %1 x %2 px then scale to %3 x %4 px").arg(WebcamGlobal.cropAreaW)
                     .arg(WebcamGlobal.cropAreaH).arg(dialog.exportSizeW).arg(dialog.exportSizeH)

            ExportSize {
                id: sizeBox
                anchors.right: parent.right
                anchors.rightMargin: DefFontSizeNormal
                anchors.verticalCenter: parent.verticalCenter
                titleVisible: false
                showTextNote: false
                horizontal: true
                background: "transparent"
                mustBeMultipleOfEight: dialog.mustBeMultipleOfEight
                active: WebcamGlobal.videoExportPolicy === Nl.ExportPolicyCroppedAndResized
            }
        }

        PolicyButton {
            id: fitByWidthButton
            objectName: "exportPolicyButton1"
            policy: Nl.ExportPolicyFitByWidth
            current: dialog.currItem
            darkZvet1: dialog.btnColor
            darkZvet2: dialog.btnHoverColor
            text: qsTr("Fit by Width (%1px)").arg(WebcamGlobal.cropAreaW)
            toolTip: qsTr("Scale image proportionally to fit frame width (%1 px)").arg(WebcamGlobal.cropAreaW)
        }

        PolicyButton {
            id: fitByHeightButton
            objectName: "exportPolicyButton2"
            policy: Nl.ExportPolicyFitByHeight
            current: dialog.currItem
            darkZvet1: dialog.btnColor
            darkZvet2: dialog.btnHoverColor
            text: qsTr("Fit by Height (%1px)").arg(WebcamGlobal.cropAreaH)
            toolTip: qsTr("Scale image proportionally to fit frame height (%1 px)").arg(WebcamGlobal.cropAreaH)
        }
    }

    // The thumbnail fills the height of its place; the frame marks the part
    // of it that becomes the output picture. A frame larger than the
    // thumbnail (the picture gets margins) may need more room than there is.
    Item {
        id: previewPlace
        anchors.top: buttons.bottom
        anchors.topMargin: DefFontSizeNormal
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: DefFontSizeNormal_x2
        anchors.rightMargin: DefFontSizeNormal_x2
        height: DefFontSizeNormal_x14
        clip: true

        Item {
            id: preview

            readonly property int policy: WebcamGlobal.videoExportPolicy
            readonly property real thumbRatio: thumbnail.implicitHeight > 0
                                               ? thumbnail.implicitWidth / thumbnail.implicitHeight
                                               : WebcamGlobal.cropAreaH > 0 ? WebcamGlobal.cropAreaW / WebcamGlobal.cropAreaH : 1
            readonly property real cropRatio: WebcamGlobal.cropAreaW > 0 ? WebcamGlobal.cropAreaH / WebcamGlobal.cropAreaW : 1
            readonly property real thumbH: previewPlace.height
            readonly property real thumbW: thumbH * thumbRatio
            readonly property real frameW: policy === Nl.ExportPolicyFitByWidth ? thumbW
                                           : policy === Nl.ExportPolicyFitByHeight ? thumbH / cropRatio
                                           : thumbW * WebcamGlobal.cropAreaWScale
            readonly property real frameH: policy === Nl.ExportPolicyFitByWidth ? thumbW * cropRatio
                                           : policy === Nl.ExportPolicyFitByHeight ? thumbH
                                           : thumbH * WebcamGlobal.cropAreaHScale

            anchors.centerIn: parent
            width: Math.max(thumbW, frameW)
            height: Math.max(thumbH, frameH)
            scale: width > 0 && height > 0 ? Math.min(1, previewPlace.width / width, previewPlace.height / height) : 1

            Rectangle {
                id: thumbnailBack
                anchors.centerIn: parent
                width: preview.thumbW
                height: preview.thumbH
                color: "#101010"

                Image {
                    id: thumbnail
                    anchors.fill: parent
                    asynchronous: true
                    cache: false
                    fillMode: Image.PreserveAspectFit
                    source: FramesModel.currentCapturedThumb !== ""
                            ? MainWindow.buildImagePath(Nl.CapTumb, FramesModel.currentCapturedThumb) : ""
                }

                Item {
                    id: shades

                    readonly property real sideShade: Math.max(0, (shades.width - previewFrame.width) / 2)
                    readonly property real topShade: Math.max(0, (shades.height - previewFrame.height) / 2)

                    anchors.fill: parent

                    Rectangle {
                        width: parent.width
                        height: shades.topShade
                        color: "#B0000000"
                    }
                    Rectangle {
                        y: parent.height - height
                        width: parent.width
                        height: shades.topShade
                        color: "#B0000000"
                    }
                    Rectangle {
                        y: shades.topShade
                        width: shades.sideShade
                        height: parent.height - 2 * shades.topShade
                        color: "#B0000000"
                    }
                    Rectangle {
                        x: parent.width - width
                        y: shades.topShade
                        width: shades.sideShade
                        height: parent.height - 2 * shades.topShade
                        color: "#B0000000"
                    }
                }
            }

            Rectangle {
                id: previewFrame
                objectName: "exportPolicyPreviewFrame"
                anchors.centerIn: parent
                width: preview.frameW
                height: preview.frameH
                color: "transparent"
                border.width: 2
                border.color: activeColor
            }
        }
    }

    Text {
        id: explanation
        anchors.top: previewPlace.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: DefFontSizeNormal_x2
        anchors.topMargin: DefFontSizeNormal
        height: Math.max(DefFontSizeNormal_x2, implicitHeight)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: DefFontSizeNormal
        color: controlsTextColor
        text: dialog.currItem ? dialog.currItem.toolTip : ""
    }
}
