import QtQuick
import Nl 1.0

// Onion skin: faint copies of the neighbouring captured frames laid over
// the live picture, the frame nearest to the current one on top.
Item {
    id: stack

    property real scaleFactor: WebcamGlobal.coordSystemScale
    property int current: FramesModel.currentIndex
    property int mode: WebcamGlobal.stackMode
    property int depth: WebcamGlobal.stackDepth
    readonly property bool active: mode !== Nl.NoStack

    // The entries ("url" of each picture), drawn in this order.
    readonly property alias entries: entriesModel
    // Pictures of the shown list still on their way from the disk.
    readonly property int loading: loadingCount
    property int loadingCount: 0
    // Set while this stack is the one that took the shared "ready" away: it
    // gives back only what it took, so the camera's own busy state wins.
    property bool holdsReady: false

    anchors.fill: parent
    visible: active

    onCurrentChanged: regen()
    onModeChanged: regen()
    onDepthChanged: regen()

    function entryUrl(frame) {
        return prfx + MainWindow.capFullDirPath + frame.capFull
    }

    function regen() {
        if (FramesModel.framesCount === 0) {
            // Pictures of a closed project must not stay over the live view.
            pictures.model = null
            entriesModel.clear()
            recount()
            return
        }
        if (WebcamGlobal.currentActiveTab !== Nl.CaptureTab)
            return
        // Stepping through the timeline with the onion skin off must not
        // pause the live view at every frame.
        if (stack.mode === Nl.NoStack && entriesModel.count === 0)
            return

        const resume = !WebcamGlobal.paused
        if (resume)
            WebcamGlobal.paused = true
        pictures.model = null
        entriesModel.clear()
        // The pictures that were loading went with their items.
        recount()

        const at = stack.current
        const last = FramesModel.last()
        let from = at
        let to = at
        if (stack.mode === Nl.StackFuture)
            to = Math.min(at + stack.depth, last)
        else if (stack.mode === Nl.StackPast)
            from = Math.max(at - stack.depth, 0)

        for (let i = from; i <= to; ++i) {
            if (i === at)
                continue
            const frame = FramesModel.get(i)
            if (!appWindow.ok(frame.capFull) || frame.capFull === "")
                continue
            const entry = { "url": entryUrl(frame) }
            // Nearest frame last either way: it is drawn on top.
            if (stack.mode === Nl.StackFuture)
                entriesModel.insert(0, entry)
            else
                entriesModel.append(entry)
        }

        if (entriesModel.count > 0) {
            pictures.model = entriesModel
            recount()
        }
        if (resume)
            WebcamGlobal.paused = false
    }

    function recount() {
        let count = 0
        for (let i = 0; i < pictures.count; ++i) {
            const picture = pictures.itemAt(i)
            if (picture && picture.status === Image.Loading)
                ++count
        }
        loadingCount = count
    }

    onLoadingCountChanged: {
        if (loadingCount > 0) {
            if (WebcamGlobal.ready) {
                holdsReady = true
                WebcamGlobal.ready = false
            }
        } else if (holdsReady) {
            holdsReady = false
            if (!WebcamGlobal.busy)
                WebcamGlobal.ready = true
        }
    }

    Connections {
        target: FramesModel
        function onCountChanged() {
            if (FramesModel.framesCount === 0)
                stack.regen()
        }
    }

    Connections {
        target: WebcamGlobal
        // The camera turned ready while pictures still load: keep it off
        // until they are in, and give it back then.
        function onReadyChanged() {
            if (WebcamGlobal.ready && stack.loadingCount > 0) {
                stack.holdsReady = true
                WebcamGlobal.ready = false
            }
        }
    }

    ListModel { id: entriesModel }

    Repeater {
        id: pictures
        model: null

        // Each picture at its own size scaled as the captured layer is, so a
        // frame of another shape (a cropped capture) lines up with the
        // captured and the live picture instead of being enlarged.
        delegate: Image {
            required property string url

            anchors.centerIn: parent
            width: implicitWidth * stack.scaleFactor
            height: implicitHeight * stack.scaleFactor
            asynchronous: true
            cache: false
            // Decoded at most at the camera's frame size: its own size for a
            // capture, fitted down for a larger picture, never a full-size
            // photograph for a copy at a tenth of its opacity.
            sourceSize.width: Math.max(1, Math.ceil(WebcamGlobal.coordSystemWidth))
            sourceSize.height: Math.max(1, Math.ceil(WebcamGlobal.coordSystemHeight))
            smooth: WebcamGlobal.smoothRender
            opacity: WebcamGlobal.opacityCaptured / 200
            source: url

            onStatusChanged: stack.recount()
        }
    }
}
