import QtQuick

// The user documentation in a window of its own.
AppWindow {
    id: docs

    DocsView {
        objectName: "docsView"
        anchors.fill: parent
        anchors.margins: DefFontSizeNormal
    }
}
