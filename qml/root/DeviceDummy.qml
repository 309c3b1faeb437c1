import QtQuick

// Stands in for the capture object while the device reloads: nothing runs,
// no device is listed, and every device property that controls and dialogs
// read has a neutral value.
QtObject {
    readonly property bool threadIsRunning: false
    readonly property bool connected: false
    readonly property bool busy: false
    readonly property int fps: 0
    readonly property var histogramDataY: [0, 0]
    readonly property var histogramDataR: [0, 0]
    readonly property var histogramDataG: [0, 0]
    readonly property var histogramDataB: [0, 0]
    readonly property string progressAction: ""
    readonly property string firmWareVer: ""
    readonly property bool focusFrameOn: false
    readonly property bool useIcc: false
    readonly property int batteryLevel: -1
    readonly property string iccPath: ""
    readonly property bool photoSaveTIFF: false
    readonly property bool photoSaveRaw: false
    readonly property bool dofEnabled: false
    readonly property string imageQualityCurrent: "JPEG"
    readonly property string imageSizeCurrent: ""
    readonly property string lensFocusInfo: ""
    readonly property bool wbTempValueEnabled: false
    readonly property int wbTempValue: WbTempMin
    readonly property int zoomRectPosX: 0
    readonly property int zoomRectPosY: 0
    readonly property bool manualFocusEnabled: false
    readonly property bool floatingPanelVisible: false
    property VeltoListModel listOfCameras: VeltoListModel {}
}
