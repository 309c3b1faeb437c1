import QtQuick
import Nl 1.0

// The about page: the program, its maker and the libraries it is built on,
// with the versions in use and where their sources are.
Column {
    id: about

    readonly property var info: MainWindow.appInfo
    readonly property int creditWidth: Math.floor((width - DefFontSizeNormal) / 2)

    // Each credit: what is used under which licence, and the project's site.
    readonly property var credits: [
        { text: qsTr("This software uses libraries from the Qt project v.%1 released under GNU LGPL version 3")
                .arg(info.qtVersion), link: "https://www.qt.io" },
        { text: qsTr("This software uses libraries from the FFmpeg project v.%1 released under GNU LGPL version 2.1 or later; as built by Debian, under GNU GPL version 2 or later")
                .arg(info.ffmpeg), link: "https://ffmpeg.org" },
        { text: qsTr("This software uses libraries from the OpenCV project v.%1 released under the Apache License 2.0")
                .arg(info.openCV), link: "https://opencv.org" },
        { text: qsTr("This software uses the libwebp library v.%1 released under a BSD license")
                .arg(info.webp), link: "https://developers.google.com/speed/webp" },
        { text: qsTr("This software uses the LibRaw library v.%1 released under GNU LGPL version 2.1 or CDDL version 1.0")
                .arg(info.libraw), link: "https://www.libraw.org" },
        { text: qsTr("This software uses icons of the Breeze icon theme released under GNU LGPL version 3 or later"),
          link: "https://invent.kde.org/frameworks/breeze-icons" }
    ]

    // Where the sources of the libraries under the GNU LGPL are found.
    readonly property var sources: [
        { text: qsTr("The Qt framework sources"), download: "https://download.qt.io/archive/qt/",
          build: "https://doc.qt.io/qt-6/build-sources.html", repository: "https://code.qt.io/cgit/qt/" },
        { text: qsTr("FFmpeg project sources"), download: "https://ffmpeg.org/download.html",
          build: "https://trac.ffmpeg.org/wiki/CompilationGuide", repository: "https://git.ffmpeg.org/ffmpeg.git" },
        { text: qsTr("LibRaw library sources"), download: "https://www.libraw.org/download",
          build: "https://www.libraw.org/docs/Install-LibRaw-eng.html", repository: "https://github.com/LibRaw/LibRaw" },
        { text: qsTr("Breeze icon theme sources"), download: "https://download.kde.org/stable/frameworks/",
          build: "https://community.kde.org/Get_Involved/development",
          repository: "https://invent.kde.org/frameworks/breeze-icons" }
    ]

    // The host of a web address, as the link shows it.
    function host(url) {
        return url.replace(/^https?:\/\//, "").split("/")[0]
    }

    width: ControlsPanesBoxW + DefFontSizeNormal_x20
    spacing: DefFontSizeNormal

    component Link: SimpleButton {
        property string url: ""
        height: DefFontSizeNormal_x2
        text: about.host(url)
        toolTip: url
        tint: "transparent"
        hoverCoeff: 1.3
        textColor: LinkColor
        paddings: DefFontSizeNano
        onButtonClick: Qt.openUrlExternally(url)
    }

    component Comment: Text {
        color: "#9A9A9A"
        font.pixelSize: DefFontSizeSmaler
        wrapMode: Text.Wrap
        textFormat: Text.RichText
    }

    // The upper part of the splash: the emblem and the name, without the
    // film strip, so that the page fits a dialog. The line under the name is
    // drawn here, in the interface's language, where the splash has it.
    Image {
        id: splashPicture
        // The picture is 960 pixels wide at this step.
        readonly property real pictureScale: width / 960
        width: about.width
        height: Math.round(width * 0.375)
        source: "images/" + String(about.info.appType).toLowerCase() + "/splash_192.png"
        fillMode: Image.PreserveAspectCrop
        verticalAlignment: Image.AlignTop
        smooth: true

        Text {
            objectName: "aboutSubtitle"
            x: 264 * splashPicture.pictureScale
            y: 296 * splashPicture.pictureScale
            font.pixelSize: Math.max(1, Math.round(22 * splashPicture.pictureScale))
            color: "#a8a8a8"
            text: qsTr("stop-motion animation")
        }
    }

    Row {
        spacing: DefFontSizeNormal

        Image {
            width: 3 * DefFontSizeNormal
            height: width
            sourceSize.width: 2 * width
            sourceSize.height: 2 * height
            source: "images/emblem.svg"
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.RichText
            font.pixelSize: DefFontSizeNormal
            text: "<span style='color:#9A9A9A'>" + qsTr("Norlet Labs LTD") + "<br>" + about.info.appName + " "
                  + about.info.appType + " " + about.info.appVersion + "</span>"
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.RichText
            font.pixelSize: DefFontSizeNormal
            text: "<span style='color:#666666'>" + qsTr("Build date") + "<br>" + about.info.buildDate + "</span>"
        }

        Link {
            anchors.verticalCenter: parent.verticalCenter
            url: "https://" + about.info.appWebsite
            text: about.info.appWebsite
            toolTip: qsTr("Project website. Project news and updates")
            prefereTooltipSide: Nl.OnTop
        }
    }

    Grid {
        objectName: "aboutCredits"
        columns: 2
        columnSpacing: DefFontSizeNormal
        rowSpacing: DefFontSizeNano

        Repeater {
            model: about.credits
            delegate: Row {
                id: credit
                required property var modelData
                width: about.creditWidth
                spacing: DefFontSizeNano
                Comment {
                    width: credit.width - creditLink.width - credit.spacing
                    text: credit.modelData.text
                }
                Link {
                    id: creditLink
                    url: credit.modelData.link
                }
            }
        }
    }

    Column {
        objectName: "aboutSources"
        width: about.width
        spacing: DefFontSizeNano

        Repeater {
            model: about.sources
            delegate: Flow {
                id: source
                required property var modelData
                width: about.width
                spacing: DefFontSizeNano

                Repeater {
                    model: [
                        { label: source.modelData.text, url: source.modelData.download },
                        { label: qsTr("build instructions:"), url: source.modelData.build },
                        { label: qsTr("repository:"), url: source.modelData.repository }
                    ]
                    // A label stays with its link when the line wraps.
                    delegate: Row {
                        id: pair
                        required property var modelData
                        spacing: DefFontSizeNano
                        rightPadding: DefFontSizeNormal
                        Comment {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pair.modelData.label
                            wrapMode: Text.NoWrap
                        }
                        Link { url: pair.modelData.url }
                    }
                }
            }
        }
    }
}
