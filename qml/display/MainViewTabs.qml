import QtQuick
import Nl 1.0

// The row of layer tabs under the capture scene's main view: each puts its
// layer on top and carries the layer's opacity slider.
Row {
    id: mainViewTabs

    property CameraBox camLoader: null
    property alias captPreview: capturedTab
    property alias refPreview: referenceTab
    property alias liveViewPreview: liveViewTab
    property alias imageScale: imageScalePanel
    // The width of each tab.
    property real tabsWidth: DefFontSizeNormal_x18
    property int tabsHeight: DefFontSizeNormal_x4
    readonly property string layerOnTop: WebcamGlobal.camboxState

    function showCaptured() {
        WebcamGlobal.camboxState = "capturePreviewIsOn"
        if (WebcamGlobal.flipFlop !== Nl.NoFlipFlop) {
            WebcamGlobal.flipFlop = Nl.NoFlipFlop
            WebcamGlobal.appendMessage(Nl.CameraMessage, Nl.Info, qsTr("Flip-Flop OFF"))
        }
    }

    function showReference() {
        WebcamGlobal.camboxState = "referencePreviewIsOn"
    }

    function showLiveView() {
        WebcamGlobal.camboxState = "liveViewPreviewIsOn"
        if (WebcamGlobal.stackMode !== Nl.NoStack) {
            WebcamGlobal.stackMode = Nl.NoStack
            WebcamGlobal.appendMessage(Nl.CameraMessage, Nl.Info, qsTr("Onion-skin OFF"))
        }
    }

    spacing: 0

    DisplayTab {
        id: capturedTab
        objectName: "capturedTab"
        width: mainViewTabs.tabsWidth
        height: mainViewTabs.tabsHeight
        label: qsTr("Captured")
        propertyName: "opacityCaptured"
        targetProperty: WebcamGlobal.opacityCaptured
        handlerColor: "#e24040"
        isToggled: mainViewTabs.layerOnTop === "capturePreviewIsOn"
        valueOne: WebcamGlobal.connected && FramesModel.currentCaptured !== "" && mainViewTabs.camLoader
                  ? mainViewTabs.camLoader.capturedText : ""
        valueOneTip: qsTr("Image size")
        toolTip: qsTr("Captured layer | Cache: %1%")
                 .arg((mainViewTabs.camLoader ? mainViewTabs.camLoader.capCacheUsedPercent : 0).toFixed(2))
        onSliderButtonClick: mainViewTabs.showCaptured()
    }

    DisplayTab {
        id: referenceTab
        objectName: "referenceTab"
        width: mainViewTabs.tabsWidth
        height: mainViewTabs.tabsHeight
        label: qsTr("Reference")
        propertyName: "opacityReference"
        targetProperty: WebcamGlobal.opacityReference
        handlerColor: "#93e308"
        active: mainViewTabs.camLoader ? mainViewTabs.camLoader.referenceTabEnabled : true
        isToggled: mainViewTabs.layerOnTop === "referencePreviewIsOn"
        sliderRightInset: imageScalePanel.width + DefFontSizeNano
        valueOne: WebcamGlobal.connected && FramesModel.currentReference !== "" && mainViewTabs.camLoader
                  ? mainViewTabs.camLoader.referenceText : ""
        valueOneTip: qsTr("Image size")
        toolTip: qsTr("Reference layer | Cache: %1%")
                 .arg((mainViewTabs.camLoader ? mainViewTabs.camLoader.refCacheUsedPercent : 0).toFixed(2))
        onSliderButtonClick: {
            if (active)
                mainViewTabs.showReference()
        }

        ImageScaleDropPanel {
            id: imageScalePanel
            objectName: "imageScaleDropPanel"
            anchors.right: parent.right
            anchors.rightMargin: DefFontSizeNano
            anchors.verticalCenter: parent.verticalCenter
            active: referenceTab.active
        }
    }

    DisplayTab {
        id: liveViewTab
        objectName: "liveViewTab"
        width: mainViewTabs.tabsWidth
        height: mainViewTabs.tabsHeight
        label: qsTr("Live View")
        propertyName: "opacityLiveView"
        targetProperty: WebcamGlobal.opacityLiveView
        isToggled: mainViewTabs.layerOnTop === "liveViewPreviewIsOn"
        valueOne: WebcamGlobal.connected ? WebcamGlobal.coordSystemWidth + "x" + WebcamGlobal.coordSystemHeight : ""
        valueOneTip: qsTr("Camera resolution")
        valueTwo: WebcamGlobal.connected && WebcamGlobal.coordSystemScale !== 1
                  ? "[" + WebcamGlobal.scaledWidth + "x" + WebcamGlobal.scaledHeight + "]" : ""
        valueTwoTip: qsTr("Displayed size")
        toolTip: qsTr("Live View layer")
        onSliderButtonClick: mainViewTabs.showLiveView()
    }
}
