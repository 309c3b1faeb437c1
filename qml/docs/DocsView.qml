import QtQuick

// The user documentation: a contents list on the left and the pages side by
// side on the right, one page per view width. The Docs scene of the main
// window and the help window show it.
Rectangle {
    id: docsView

    // The page maps of MainWindow.docs: "title", "zastavka" and the
    // paragraphs in "text".
    property var pages: MainWindow.docs
    readonly property int pageCount: pages ? pages.length : 0
    readonly property alias currentIndex: pageView.currentIndex
    property bool contentsShown: true
    readonly property int headingSize: DefFontSizeNormal_Pltr
    readonly property int textSize: Math.round(DefFontSizeNormal * 1.1)
    readonly property int textColumnWidth: DefFontSizeNormal_x20 * 2

    color: GlobalDarkestColor

    function showPage(index) {
        if (index < 0 || index >= pageCount)
            return
        pageView.positionViewAtIndex(index, ListView.Beginning)
        pageView.currentIndex = index
    }

    Connections {
        target: WebcamGlobal
        function onWebPaneExpand() { docsView.contentsShown = !docsView.contentsShown }
    }

    Rectangle {
        id: topStrip
        width: parent.width
        height: DefFontSizeNormal_x2
        color: globalFonColor
    }

    Item {
        id: contentsBox
        anchors.top: topStrip.bottom
        anchors.bottom: parent.bottom
        width: docsView.contentsShown ? ControlsPanesBoxW : 0
        clip: true
        visible: width > 0

        ListView {
            id: contents
            objectName: "docsContents"
            anchors.fill: parent
            clip: true
            model: docsView.pageCount
            currentIndex: pageView.currentIndex
            boundsBehavior: Flickable.StopAtBounds
            highlightMoveDuration: 200
            highlight: Rectangle { color: LinkColor3 }

            delegate: SimpleButton {
                id: entry
                required property int index
                readonly property bool current: ListView.isCurrentItem
                width: contents.width - (contentsBar.visible ? contentsBar.width : 0)
                height: DefFontSizeNormal_x2Half
                alignLeft: true
                paddings: DefFontSizeNormal_x6
                radius: 0
                hoverCoeff: 1.0
                text: docsView.pages[index].title
                textWidth: width - paddings
                tint: isHover ? "#AA363636" : "#00000000"
                textColor: current || isHover ? "#FFFFFF" : "#CFCFCF"
                Behavior on textColor { ColorAnimation { duration: 200 } }
                Behavior on tint { ColorAnimation { duration: 200 } }
                onButtonClick: docsView.showPage(index)
            }
        }

        ScrollBarG {
            id: contentsBar
            target: contents
        }
    }

    Rectangle {
        id: separator
        anchors.left: contentsBox.right
        anchors.top: topStrip.bottom
        anchors.bottom: parent.bottom
        width: 3
        color: LinkColor3
    }

    Rectangle {
        id: pageArea
        anchors.left: separator.right
        anchors.right: parent.right
        anchors.top: topStrip.bottom
        anchors.bottom: parent.bottom
        color: globalFonColor

        ListView {
            id: pageView
            objectName: "docsPages"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: width
            spacing: 5
            cacheBuffer: 0
            clip: true
            highlightMoveVelocity: 3 * width
            boundsBehavior: Flickable.StopAtBounds
            model: docsView.pageCount

            delegate: Item {
                id: page
                required property int index
                readonly property var pageData: docsView.pages[index]
                readonly property bool current: ListView.isCurrentItem
                width: pageView.width
                height: pageView.height
                opacity: current ? 1.0 : 0.0
                Behavior on opacity { NumberAnimation { duration: 600 } }

                Flickable {
                    id: pageFlick
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: pageColumn.height
                    flickableDirection: Flickable.VerticalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Column {
                        id: pageColumn
                        x: DefFontSizeNormal_x4
                        // The scroll bar lies over the right edge: its room is always kept.
                        width: pageFlick.width - DefFontSizeNormal_x4 - 8 - scrollBarW
                        topPadding: 8
                        spacing: 20

                        Text {
                            width: parent.width
                            text: page.pageData.title
                            color: staticFrameColor
                            font.pixelSize: docsView.headingSize
                            wrapMode: Text.Wrap
                        }

                        Row {
                            id: pageRow
                            width: parent.width
                            spacing: 8

                            DocsViewImage {
                                id: pagePicture
                                url: page.pageData.zastavka
                            }

                            Column {
                                id: phrases
                                width: pageRow.width - (pagePicture.visible ? pagePicture.width + pageRow.spacing : 0)
                                spacing: 20

                                Repeater {
                                    model: page.pageData.text

                                    delegate: Column {
                                        id: phrase
                                        required property var modelData
                                        width: phrases.width
                                        spacing: 8

                                        Text {
                                            width: parent.width
                                            visible: text !== ""
                                            text: phrase.modelData.title
                                            color: staticFrameColor
                                            font.pixelSize: docsView.headingSize
                                            wrapMode: Text.Wrap
                                        }

                                        Row {
                                            id: phraseRow
                                            width: parent.width
                                            spacing: 8

                                            DocsViewImage {
                                                id: phrasePicture
                                                url: phrase.modelData.image
                                            }

                                            TextEdit {
                                                width: Math.min(docsView.textColumnWidth,
                                                                phraseRow.width - (phrasePicture.visible
                                                                                   ? phrasePicture.width + phraseRow.spacing : 0))
                                                text: phrase.modelData.text
                                                textFormat: TextEdit.RichText
                                                wrapMode: TextEdit.Wrap
                                                readOnly: true
                                                selectByMouse: true
                                                color: phrasePicture.isNote ? NoteColor : "#CDCDCD"
                                                font.pixelSize: docsView.textSize
                                                onLinkActivated: link => Qt.openUrlExternally(link)
                                                onActiveFocusChanged: {
                                                    if (!activeFocus)
                                                        deselect()
                                                }
                                            }
                                        }

                                        TextEdit {
                                            visible: text !== ""
                                            text: phrase.modelData.emailbox
                                            font.pixelSize: docsView.textSize
                                            font.bold: true
                                            color: LinkColor3
                                            readOnly: true
                                            selectByMouse: true
                                            textFormat: TextEdit.PlainText
                                            Component.onCompleted: {
                                                if (text.length > 256)
                                                    text = text.substring(0, 256)
                                            }
                                            MouseArea {
                                                anchors.fill: parent
                                                acceptedButtons: Qt.NoButton
                                                cursorShape: Qt.PointingHandCursor
                                            }
                                        }

                                        SimpleButton {
                                            visible: phrase.modelData.weblink !== ""
                                            text: phrase.modelData.weblink
                                            tint: "transparent"
                                            hoverCoeff: 1.0
                                            border.width: 2
                                            border.color: LinkColor3
                                            textColor: LinkColor
                                            onButtonClick: Qt.openUrlExternally(phrase.modelData.weblink)
                                        }
                                    }
                                }
                            }
                        }

                        Item {
                            width: 1
                            height: DefFontSizeNormal_x4
                        }
                    }
                }

                ScrollBarG {
                    id: pageBar
                    target: pageFlick
                    visible: needed && !pageView.moving
                }
            }
        }
    }
}
