import QtQuick

// The shooting data stored with the current captured frame. The cameras used
// here write none, so the list and its label stay hidden; the data is kept
// for whatever shows it.
Column {
    id: display

    property bool dataLimited: false
    property var metaData: []
    readonly property var limitedNames: ["Av", "Tv", "ISO", "WB"]

    function read() {
        if (FramesModel.currentCaptured === "") {
            metaData = []
            return
        }
        const map = WebcamGlobal.readFrameMeta(FramesModel.currentCaptured)
        const pairs = []
        for (const name in map) {
            if (!dataLimited || limitedNames.indexOf(name) >= 0)
                pairs.push({ "name": name, "value": String(map[name]) })
        }
        metaData = pairs
    }

    objectName: "frameMetaDataDisplay"
    spacing: DefFontSizeNano

    Connections {
        target: MainWindow
        function onProjLoadedChanged() {
            if (MainWindow.projectLoaded)
                display.read()
        }
    }

    Connections {
        target: FramesModel
        function onCurrentCapturedChanged() {
            if (!FramesModel.playing)
                display.read()
        }
    }

    Value {
        visible: false
        vname: qsTr("Frame meta data")
        separatorOn: false
        toolTip: qsTr("Frame meta data obtained at the time of shooting")
    }

    Repeater {
        model: display.metaData
        delegate: Value {
            required property var modelData
            visible: false
            vname: modelData.name
            value: modelData.value
            separatorOn: false
        }
    }
}
