import QtQuick
import Nl 1.0

// The application preferences, the about page and the licence texts. Every
// control acts at once and writes its preference straight away; language and
// interface size wait for the next start, which the notes beside them say.
DialogDarkBox {
    id: dialog

    readonly property alias tabs: tabs
    readonly property alias languageNote: languageNote
    readonly property alias fontSizeNote: fontSizeNote
    readonly property alias saveButton: saveButton
    readonly property int labelWidth: DefFontSizeNormal_x10
    readonly property var sizePercents: [100, 125, 150, 200, 250, 300, 400, 500]

    function changeDevice(kind) {
        MainWindow.addSetting("currentCapturingDevice", kind)
        WebcamGlobal.globalDismiss()
        if (!WebcamGlobal.connected) {
            MainWindow.updateCurrentDeviceType()
            WebcamGlobal.reloadCapturingDevice()
        }
        saveAndClose()
    }

    function setLanguage(name) {
        MainWindow.localeName = name
        languageNote.blink()
    }

    // The system decides again; a system locale the program has no
    // translation for leaves the running interface as it is.
    function autoLanguage() {
        MainWindow.clearSetting("localename")
        MainWindow.localeName = MainWindow.getSystemLocale()
        languageNote.blink()
    }

    function setFontSize(step) {
        WebcamGlobal.fontSize = step
        MainWindow.addSetting("fontsize", step)
        fontSizeNote.blink()
    }

    function setBool(target, property, key, value) {
        target[property] = value
        MainWindow.addSetting(key, value)
    }

    function saveAndClose() {
        WebcamGlobal.autosave()
        WebcamGlobal.dialogClosing()
        WebcamGlobal.globalSave()
    }

    objectName: "propertiesDialog"
    width: ControlsPanesBoxW + DefFontSizeNormal_x20 + DefFontSizeNormal_x5
    // The settings scroll in a window too short for the whole page.
    height: typeof appWindow !== "undefined" && appWindow
            ? Math.min(DefFontSizeNormal * 49, appWindow.height - 2 * DefFontSizeNormal_x2 - DefFontSizeNormal_x2)
            : DefFontSizeNormal * 49

    Component.onCompleted: {
        MainWindow.updateCurrentCapturingDeviceIcon()
        saveButton.forceActiveFocus()
    }

    Connections {
        target: WebcamGlobal
        function onGlobalConfirm() { dialog.saveAndClose() }
        function onDialogClosing() { WebcamGlobal.globalSave() }
    }

    // Centred in a row; a column places them itself.
    component Caption: Text {
        width: Math.max(dialog.labelWidth, implicitWidth)
        y: parent ? Math.round((parent.height - height) / 2) : 0
        textFormat: Text.PlainText
        font.pixelSize: DefFontSizeNormal
        font.bold: true
        color: "#D48701"
    }

    component Words: Text {
        y: parent ? Math.round((parent.height - height) / 2) : 0
        textFormat: Text.PlainText
        font.pixelSize: DefFontSizeNormal
        color: controlsTextColor
    }

    component Switch: CheckBox {
        y: parent ? Math.round((parent.height - height) / 2) : 0
        checkType: "group"
        checkedEyeColor: activeColor
    }

    component IconButton: Button {
        y: parent ? Math.round((parent.height - height) / 2) : 0
        rezin: false
        width: DefFontSizeNormal_x3
        height: DefFontSizeNormal_x2Half
        paddings: 0
    }

    TabBox {
        id: tabs
        objectName: "propertiesTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveButton.top
        anchors.margins: DefFontSizeNormal
        anchors.rightMargin: DefFontSizeNormal_x4

        Tab {
            name: "settings"
            label: qsTr("Application Settings")

            Flickable {
                id: settingsFlick
                anchors.fill: parent
                anchors.topMargin: DefFontSizeNormal
                contentWidth: width
                contentHeight: settings.height
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: settings
                    objectName: "settingsColumn"
                    x: DefFontSizeNormal
                    width: settingsFlick.width - 2 * DefFontSizeNormal
                    spacing: DefFontSizeMicro

                    Row {
                        spacing: DefFontSizeNormal

                        Button {
                            objectName: "deviceWebcamButton"
                            text: qsTr("Web Cameras")
                            toolTip: qsTr("Enable connection to web cameras")
                            icon: "svgicons/webcam.svg"
                            fontBold: true
                            height: DefFontSizeNormal_x4
                            isToggled: MainWindow.currentDeviceType === Nl.CapturingDeviceWebcam
                            onButtonClick: dialog.changeDevice(Nl.CapturingDeviceWebcam)
                        }
                        Button {
                            objectName: "deviceVideoCaptureButton"
                            text: qsTr("Video Capture")
                            toolTip: qsTr("Enable connection to video capture devices")
                            icon: "svgicons/dongle.svg"
                            fontBold: true
                            height: DefFontSizeNormal_x4
                            isToggled: MainWindow.currentDeviceType === Nl.CapturingDeviceHDMITethering
                            onButtonClick: dialog.changeDevice(Nl.CapturingDeviceHDMITethering)
                        }
                    }

                    Row {
                        spacing: DefFontSizeNormal
                        height: DefFontSizeNormal_x2Half

                        Caption { text: qsTr("Language") }
                        Switch {
                            objectName: "languageRussian"
                            label: qsTr("Russian")
                            checked: MainWindow.localeName === "ru_RU"
                            onCheckBoxClick: dialog.setLanguage("ru_RU")
                        }
                        Switch {
                            objectName: "languageEnglish"
                            label: qsTr("English")
                            checked: MainWindow.localeName === "en_US"
                            onCheckBoxClick: dialog.setLanguage("en_US")
                        }
                        Button {
                            objectName: "languageAuto"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Auto")
                            height: DefFontSizeNormal_x2
                            onButtonClick: dialog.autoLanguage()
                        }
                        ChangesWillTakeEffect {
                            id: languageNote
                            objectName: "languageNote"
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }

                    Button {
                        objectName: "clearSettingsButton"
                        text: qsTr("Clear Settings")
                        toolTip: qsTr("Warning. Will remove all settings, including recent projects list")
                        icon: "svgicons/garbage.svg"
                        height: DefFontSizeNormal_x2Half
                        onButtonClick: MainWindow.clearSettings()
                    }

                    Row {
                        objectName: "inactivityRow"
                        visible: MainWindow.currentCapturingDevice === Nl.CapturingDeviceCanonEOS
                        spacing: DefFontSizeNormal
                        height: DefFontSizeNormal_x2Half

                        Switch {
                            objectName: "inactivityCheck"
                            label: qsTr("Pause live view after")
                            toolTip: qsTr("Pause live view after configurable period of inactivity")
                            checked: WebcamGlobal.inactivityWatchOn
                            onCheckBoxClick: dialog.setBool(WebcamGlobal, "inactivityWatchOn", "inactivityWatcher",
                                                            !checked)
                        }
                        NumberInput4 {
                            objectName: "inactivityInput"
                            anchors.verticalCenter: parent.verticalCenter
                            minimum: 5
                            maximum: 180
                            value: WebcamGlobal.inactivityMaximum
                            editable: true
                            showButtons: true
                            active: WebcamGlobal.inactivityWatchOn
                            onValueChangedManually: {
                                WebcamGlobal.inactivityMaximum = value
                                MainWindow.addSetting("inactivityMax", WebcamGlobal.inactivityMaximum)
                            }
                        }
                        Words { text: qsTr("min.") }
                    }

                    Switch {
                        objectName: "jumpToLastFrameCheck"
                        label: qsTr("Auto jump to last frame")
                        toolTip: qsTr("Automatically jump to the last frame after each shot")
                        checked: WebcamGlobal.jumpToLastFrame
                        onCheckBoxClick: dialog.setBool(WebcamGlobal, "jumpToLastFrame", "jumpToLastFrame", !checked)
                    }

                    Row {
                        spacing: DefFontSizeNormal
                        height: DefFontSizeNormal_x2Half

                        Switch {
                            objectName: "autosaveCheck"
                            label: qsTr("Autosave") + ":"
                            toolTip: checked ? qsTr("Disable autosave") : qsTr("Enable autosave")
                            checked: MainWindow.performAutosave
                            onCheckBoxClick: MainWindow.performAutosave = !checked
                        }
                        NumberInput4 {
                            objectName: "autosaveDelayInput"
                            anchors.verticalCenter: parent.verticalCenter
                            minimum: MainWindow.autosaveDelayMin
                            maximum: MainWindow.autosaveDelayMax
                            value: MainWindow.autosaveDelay
                            editable: true
                            showButtons: true
                            onValueChangedManually: {
                                MainWindow.autosaveDelay = value
                                MainWindow.addSetting("autosaveDelay", MainWindow.autosaveDelay)
                            }
                        }
                        Words { text: qsTr("min.") }
                    }

                    Row {
                        spacing: DefFontSizeNormal_x2
                        height: DefFontSizeNormal_x2

                        Switch {
                            objectName: "soundsCheck"
                            label: qsTr("Sounds")
                            checked: WebcamGlobal.soundsOn
                            onCheckBoxClick: dialog.setBool(WebcamGlobal, "soundsOn", "soundsOn", !checked)
                        }
                        Switch {
                            objectName: "beepCheck"
                            label: qsTr("Beep on capture")
                            toolTip: qsTr("Beep when the newly captured frame saved")
                            active: WebcamGlobal.soundsOn
                            checked: WebcamGlobal.beepWhenCaptured
                            onCheckBoxClick: dialog.setBool(WebcamGlobal, "beepWhenCaptured", "beepWhenCaptured",
                                                            !checked)
                        }
                    }

                    Switch {
                        objectName: "toolTipsCheck"
                        label: qsTr("Tooltips")
                        toolTip: checked ? qsTr("Disable Tooltips") : qsTr("Enable Tooltips")
                        checked: WebcamGlobal.showToolTips
                        onCheckBoxClick: dialog.setBool(WebcamGlobal, "showToolTips", "showToolTips", !checked)
                    }

                    Row {
                        spacing: DefFontSizeNormal
                        height: DefFontSizeNormal_x2Half

                        Caption { text: qsTr("Font Size") }
                        Button {
                            objectName: "fontSizeAuto"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Auto")
                            height: DefFontSizeNormal_x2
                            onButtonClick: dialog.setFontSize(MainWindow.getFontsize())
                        }
                        ChangesWillTakeEffect {
                            id: fontSizeNote
                            objectName: "fontSizeNote"
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }

                    Row {
                        spacing: DefFontSizeNano

                        Repeater {
                            model: dialog.sizePercents.length
                            delegate: IconButton {
                                required property int index
                                objectName: "fontSize_" + index
                                icon: "svgicons/fontsize.svg"
                                iconImage.width: DefFontSizeNormal + index
                                toolTip: dialog.sizePercents[index] + "%"
                                isToggled: WebcamGlobal.fontSize === index
                                onButtonClick: dialog.setFontSize(index)
                            }
                        }
                    }

                    Row {
                        spacing: DefFontSizeNormal
                        height: DefFontSizeNormal_x2Half

                        Caption { text: qsTr("Lightbox Shows") + ":" }
                        Switch {
                            objectName: "lightboxReference"
                            label: qsTr("Reference")
                            checked: MainWindow.lightboxMode === Nl.LightboxModePicture
                            onCheckBoxClick: MainWindow.lightboxMode = Nl.LightboxModePicture
                        }
                        Switch {
                            objectName: "lightboxColor"
                            label: qsTr("Color")
                            checked: MainWindow.lightboxMode === Nl.LightboxModeColor
                            onCheckBoxClick: MainWindow.lightboxMode = Nl.LightboxModeColor
                        }
                        ColorChooser {
                            objectName: "lightboxColorChooser"
                            anchors.verticalCenter: parent.verticalCenter
                            topSide: true
                            target: MainWindow
                            propertyName: "lightboxColor"
                            color: MainWindow.lightboxColor
                            model: ListModel {
                                ListElement { color: "#FFFFFF" }
                                ListElement { color: "#0000FF" }
                                ListElement { color: "#00FF00" }
                                ListElement { color: "#FF9900" }
                                ListElement { color: "#FF0000" }
                                ListElement { color: "#000000" }
                            }
                        }
                    }

                    Row {
                        spacing: DefFontSizeNormal
                        height: DefFontSizeNormal_x2

                        Caption { text: qsTr("External Editor") }
                        Control {
                            id: editorName
                            objectName: "externalEditorName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(editorNameText.implicitWidth,
                                            settings.width - dialog.labelWidth - DefFontSizeNormal)
                            height: editorNameText.implicitHeight
                            toolTip: MainWindow.externalEditor
                            Text {
                                id: editorNameText
                                width: parent.width
                                text: MainWindow.externalEditorName
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font.pixelSize: DefFontSizeNormal
                                color: activeColor
                            }
                            MouseArea {
                                anchors.fill: parent
                                hoverEnabled: true
                                acceptedButtons: Qt.NoButton
                                onEntered: editorName.hoverIn()
                                onExited: editorName.hoverOut()
                            }
                        }
                    }

                    Row {
                        spacing: DefFontSizeNano
                        height: DefFontSizeNormal_x2Half

                        IconButton {
                            objectName: "setExternalEditorButton"
                            icon: "svgicons/show_in_file_browser.svg"
                            toolTip: qsTr("Click to set an external editor")
                            onButtonClick: MainWindow.setExternalEditor()
                        }
                        IconButton {
                            objectName: "clearExternalEditorButton"
                            icon: "svgicons/quit_small.svg"
                            toolTip: qsTr("Clear")
                            onButtonClick: MainWindow.removeExternalEditor()
                        }
                        IconButton {
                            objectName: "defaultExternalEditorButton"
                            icon: "svgicons/appwindow.svg"
                            toolTip: qsTr("Set default external editor")
                            onButtonClick: MainWindow.setDefExternalEditor()
                        }
                        Words {
                            leftPadding: DefFontSizeNormal
                            width: settings.width - 3 * DefFontSizeNormal_x3 - 3 * DefFontSizeNano
                            wrapMode: Text.Wrap
                            font.pixelSize: DefFontSizeSmaler
                            text: qsTr("You can designate an application to be used as an external editor")
                        }
                    }
                }
            }

            ScrollBarG { target: settingsFlick }
        }

        Tab {
            name: "about"
            label: qsTr("About Zorvane")

            Flickable {
                id: aboutFlick
                anchors.fill: parent
                anchors.topMargin: DefFontSizeNormal
                contentWidth: width
                contentHeight: about.height
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                About {
                    id: about
                    width: aboutFlick.width - DefFontSizeNormal
                }
            }

            ScrollBarG { target: aboutFlick }
        }

        Tab {
            name: "licenses"
            label: qsTr("Software Licenses")

            EulaBox {
                y: DefFontSizeNormal
                height: parent.height - DefFontSizeNormal
            }
        }
    }

    Button {
        id: saveButton
        objectName: "saveAndCloseButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: DefFontSizeNormal
        text: qsTr("Save and Close")
        fontBold: true
        border.width: 2
        border.color: LinkColor3
        // Enter and Escape keep their meaning while the button holds the focus.
        Keys.forwardTo: typeof keyHandler !== "undefined" && keyHandler ? [keyHandler] : []
        onButtonClick: dialog.saveAndClose()
    }
}
