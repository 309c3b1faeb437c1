import QtQuick
import Nl 1.0

// The animated WebP encoder's options. Every user change goes through the
// shared state, which bounds the value and marks the project changed.
Column {
    id: box

    property color background: globalFonColor
    readonly property alias compressionRow: compressionRow
    readonly property alias filteringRow: filteringRow
    readonly property alias loopCountInput: loopCountInput
    readonly property alias infiniteButton: infiniteButton
    readonly property alias qualitySlider: qualitySlider
    readonly property alias methodSlider: methodSlider
    readonly property alias denoisingSlider: denoisingSlider
    readonly property alias sharpnessSlider: sharpnessSlider
    readonly property int labelWidth: Math.max(compressionLabel.implicitWidth, filteringLabel.implicitWidth,
                                               loopLabel.implicitWidth) + DefFontSizeNormal
    readonly property int sliderWidth: DefFontSizeNormal_x12

    function option(key) {
        return Number(WebcamGlobal.webpSettings[key])
    }

    objectName: "webpSettingsBox"
    spacing: DefFontSizeNano

    Row {
        spacing: DefFontSizeNano
        height: DefFontSizeNormal_x3
        Text {
            id: compressionLabel
            width: box.labelWidth
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Compression")
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }
        ButtonRow {
            id: compressionRow
            objectName: "webpCompressionRow"
            anchors.verticalCenter: parent.verticalCenter
            emitGlobalSignal: false
            prefereTooltipSide: Nl.OnTop
            Component.onCompleted: {
                model.append({ "name": qsTr("Lossy"), "tooltip": qsTr("Lossy compression") })
                model.append({ "name": qsTr("Lossless"), "tooltip": qsTr("Lossless compression") })
                // Set once: a project loaded later must not move what the user sees.
                selectedIndex = box.option("lossless") === 1 ? 1 : 0
            }
            onManually: index => WebcamGlobal.setWebpSetting("lossless", index)
        }
    }

    Row {
        spacing: DefFontSizeNano
        height: DefFontSizeNormal_x3
        Text {
            id: filteringLabel
            width: box.labelWidth
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Filtering")
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }
        ButtonRow {
            id: filteringRow
            objectName: "webpFilteringRow"
            anchors.verticalCenter: parent.verticalCenter
            emitGlobalSignal: false
            prefereTooltipSide: Nl.OnTop
            Component.onCompleted: {
                model.append({ "name": qsTr("Simple") })
                model.append({ "name": qsTr("Strong") })
                selectedIndex = box.option("filtertype") === 1 ? 1 : 0
            }
            onManually: index => WebcamGlobal.setWebpSetting("filtertype", index)
        }
    }

    Row {
        spacing: DefFontSizeNano
        height: DefFontSizeNormal_x3
        Text {
            id: loopLabel
            width: box.labelWidth
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Loop Count")
            font.pixelSize: DefFontSizeNormal
            color: controlsTextColor
        }
        NumberInput5 {
            id: loopCountInput
            objectName: "webpLoopCount"
            anchors.verticalCenter: parent.verticalCenter
            minimum: 0
            maximum: 2000
            step: 1
            decimals: 0
            editable: true
            showButtons: true
            emitGlobalSignal: false
            fonColor: box.background
            toolTip: qsTr("Number of times to repeat the animation")
            value: box.option("loopcount")
            onValueChangedManually: {
                WebcamGlobal.setWebpSetting("loopcount", Math.round(value))
                // A typed value is assigned inside the input, which ends the binding.
                value = Qt.binding(() => box.option("loopcount"))
            }
        }
        SimpleButton {
            id: infiniteButton
            objectName: "webpInfinite"
            anchors.verticalCenter: parent.verticalCenter
            height: DefFontSizeNormal_x2Half
            icon: "svgicons/infility.svg"
            text: qsTr("Infinite")
            emitGlobalSignal: false
            active: loopCountInput.value > 0
            onButtonClick: WebcamGlobal.setWebpSetting("loopcount", 0)
        }
    }

    Grid {
        columns: 2
        columnSpacing: DefFontSizeNormal
        rowSpacing: DefFontSizeNano

        SliderNew {
            id: qualitySlider
            objectName: "webpQuality"
            width: box.sliderWidth
            title: qsTr("Quality")
            minimum: 0
            maximum: 100
            showCheckBox: false
            showDefaultsButton: false
            value: box.option("quality")
            onChangedManually: val => WebcamGlobal.setWebpSetting("quality", Math.round(val))
        }
        SliderNew {
            id: methodSlider
            objectName: "webpMethod"
            width: box.sliderWidth
            title: qsTr("Method")
            toolTip: qsTr("0 - fast compression with lower quality, 6 - slow speed, better quality")
            minimum: 0
            maximum: 6
            showCheckBox: false
            showDefaultsButton: false
            value: box.option("method")
            onChangedManually: val => WebcamGlobal.setWebpSetting("method", Math.round(val))
        }
        SliderNew {
            id: denoisingSlider
            objectName: "webpDenoising"
            width: box.sliderWidth
            title: qsTr("Denoising")
            toolTip: qsTr("Denoising")
            minimum: 0
            maximum: 100
            showCheckBox: false
            showDefaultsButton: false
            value: box.option("snsstrength")
            onChangedManually: val => WebcamGlobal.setWebpSetting("snsstrength", Math.round(val))
        }
        SliderNew {
            id: sharpnessSlider
            objectName: "webpSharpness"
            width: box.sliderWidth
            title: qsTr("Sharpness")
            toolTip: qsTr("Sharpness")
            minimum: 0
            maximum: 7
            showCheckBox: false
            showDefaultsButton: false
            value: box.option("filtersharpness")
            onChangedManually: val => WebcamGlobal.setWebpSetting("filtersharpness", Math.round(val))
        }
    }
}
