import QtQuick
import Nl 1.0

// The animated WebP just rendered, played in a loop. The Video scene's player
// cannot read animated WebP; where the picture cannot be read here either,
// the desktop's default viewer opens it, and the page says where the file is.
DialogDarkBox {
    id: dialog

    readonly property string path: WebcamGlobal.lastRenderedPath
    readonly property alias animation: animation
    readonly property alias message: message
    // Set once the default viewer was asked, so that it is asked only once.
    property int viewerOpened: -1

    objectName: "renderedAnimationDialog"
    width: Math.max(DefFontSizeNormal * 30, Math.min(appWindow.width * 0.8, pictureBox.width + 2 * DefFontSizeNormal_x2))
    height: column.height + 2 * DefFontSizeNormal_x2

    function openInViewer() {
        if (viewerOpened < 0)
            viewerOpened = MainWindow.openUrlExternally(path) ? 1 : 0
    }

    Column {
        id: column
        x: DefFontSizeNormal_x2
        y: DefFontSizeNormal_x2
        width: dialog.width - 2 * DefFontSizeNormal_x2
        spacing: DefFontSizeNormal

        Item {
            id: pictureBox
            objectName: "renderedAnimationBox"
            // At most most of the window, never larger than the picture.
            readonly property real room: Math.max(1, Math.min(appWindow.width * 0.8 - 2 * DefFontSizeNormal_x2,
                                                               appWindow.height * 0.7 - DefFontSizeNormal * 10))
            readonly property real scale: animation.sourceSize.width > 0
                                          ? Math.min(1, room / Math.max(animation.sourceSize.width,
                                                                        animation.sourceSize.height)) : 1
            anchors.horizontalCenter: parent.horizontalCenter
            width: animation.status === AnimatedImage.Ready ? animation.sourceSize.width * scale : 0
            height: animation.status === AnimatedImage.Ready ? animation.sourceSize.height * scale : 0
            visible: animation.status === AnimatedImage.Ready

            AnimatedImage {
                id: animation
                objectName: "renderedAnimation"
                anchors.fill: parent
                source: dialog.path !== "" ? prfx + dialog.path : ""
                cache: false
                playing: dialog.visible
                fillMode: Image.PreserveAspectFit
                onStatusChanged: {
                    if (status === AnimatedImage.Error)
                        dialog.openInViewer()
                }
            }
        }

        Text {
            id: message
            objectName: "renderedAnimationMessage"
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: DefFontSizeNormal
            color: "#cdcdcd"
            text: {
                if (dialog.path === "")
                    return qsTr("Nothing has been rendered yet.")
                if (animation.status === AnimatedImage.Ready)
                    return qsTr("Frames: %1. The file is in:").arg(animation.frameCount) + "\n" + dialog.path
                if (animation.status === AnimatedImage.Error && dialog.viewerOpened === 1)
                    return qsTr("The animation cannot be shown here and was opened in the default viewer. The file is in:")
                            + "\n" + dialog.path
                if (animation.status === AnimatedImage.Error)
                    return qsTr("The animation cannot be shown here and no viewer could be opened. The file is in:")
                            + "\n" + dialog.path
                return qsTr("Loading...")
            }
        }
    }
}
