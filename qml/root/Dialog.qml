import QtQuick
import Nl 1.0

// The scene's one modal dialog: the page named by MainWindow.qmlDialogUrl
// over a dimmed curtain.
Item {
    id: host

    readonly property bool active: MainWindow.qmlDialogUrl !== ""
    readonly property string pageUrl: MainWindow.qmlDialogUrl
    // Pages are free to add properties of their own (buttonTint).
    readonly property var page: loader.item
    readonly property alias loader: loader
    readonly property alias curtain: curtain
    readonly property alias box: box
    readonly property alias closeButton: closeButton
    // Pages that must be finished, not dismissed: the load progress, the
    // licence agreement and the waiting placeholder.
    readonly property var pagesWithoutClose: ["LoadDialog.qml", "EulaDialog.qml", "Empty.qml"]

    anchors.fill: parent
    visible: MainWindow.qmlDialogVisible

    function pageFileName(url) {
        const text = String(url)
        return text.substring(text.lastIndexOf("/") + 1)
    }

    function showsCloseButton(url) {
        return pagesWithoutClose.indexOf(pageFileName(url)) < 0
    }

    function close() {
        // The pending step after a save confirmation must not run once the
        // user has dismissed the confirmation.
        if (WebcamGlobal.afterConfirmAction !== Nl.NoAfterConfirmAction)
            WebcamGlobal.afterConfirmAction = Nl.NoAfterConfirmAction
        WebcamGlobal.dialogClosing()
    }

    onActiveChanged: {
        if (!active)
            WebcamGlobal.dialogClosing()
        if (WebcamGlobal.currentActiveTab === Nl.CaptureTab)
            WebcamGlobal.paused = active
    }

    Rectangle {
        id: curtain
        anchors.fill: parent
        color: "black"
        opacity: WebcamGlobal.capturingInprogress >= 0 ? 0.75 : 0.3

        MouseArea {
            id: curtainMouse
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            cursorShape: Qt.ArrowCursor
            onClicked: mouseEvent => {
                if (mouseEvent.button !== Qt.LeftButton)
                    return
                const p = curtainMouse.mapToItem(null, mouseEvent.x, mouseEvent.y)
                WebcamGlobal.dialogCurtainClick(Math.round(p.x), Math.round(p.y))
            }
            onWheel: wheelEvent => wheelEvent.accepted = true
        }
    }

    Rectangle {
        id: frame
        visible: box.visible
        anchors.fill: box
        anchors.margins: -DefFontSizeNormal
        radius: globalCorner + DefFontSizeNormal
        color: "white"
        opacity: 0.3

        // Clicks on the dialog itself are not clicks beside it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            cursorShape: Qt.ArrowCursor
            onWheel: wheelEvent => wheelEvent.accepted = true
        }
    }

    Rectangle {
        id: box
        anchors.centerIn: parent
        visible: host.active
        width: host.page ? Math.min(host.page.width, host.width - 2 * DefFontSizeNormal_x2) : 0
        // A page taller than the window scrolls inside it, its frame and close button in view.
        height: host.page ? Math.min(host.page.height, host.height - 2 * DefFontSizeNormal_x2) : 0
        color: GlobalDarkerColor
        radius: globalCorner
        clip: true

        Flickable {
            id: pageScroll
            objectName: "dialogPageScroll"
            anchors.fill: parent
            contentWidth: host.page ? host.page.width : 0
            contentHeight: host.page ? host.page.height : 0
            interactive: contentHeight > height || contentWidth > width
            boundsBehavior: Flickable.StopAtBounds

            Loader {
                id: loader
                asynchronous: true
                source: host.active ? Qt.resolvedUrl(host.pageUrl) : ""
            }
        }

        ScrollBarG {
            target: pageScroll
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: DefFontSizeNormal_x4
        active: loader.status === Loader.Loading
        text: Math.round(loader.progress * 100) + "%"
    }

    SimpleButton {
        id: closeButton
        visible: host.active && loader.status === Loader.Ready && host.showsCloseButton(host.pageUrl)
        anchors.top: box.top
        anchors.right: box.right
        width: DefFontSizeNormal_x4
        height: width
        paddings: 0
        iconSize: DefFontSizeNormal_x2
        icon: "svgicons/quit.svg"
        tint: host.page && host.page.buttonTint !== undefined ? host.page.buttonTint : GlobalDarkestColor
        emitGlobalSignal: false
        onButtonClick: host.close()
    }
}
