import QtQuick
import QtTest
import Nl 1.0

// The main window's members called as the interface files call them: the
// shorter forms must behave as the full form with the default arguments
// written out, and differently from a form with another value, so that a
// changed default shows.
TestCase {
    id: testCase
    name: "MainWindowInterface"

    property string projectCopy: ""
    property var windowState: QmlTest.windowState(MainWindow)
    // The window's ListFileTypes: its enums are not reachable through the context object.
    readonly property int listVideoFiles: 0
    readonly property int listImageFiles: 1

    SignalSpy { id: folderSpy; target: MainWindow; signalName: "capFullDirPathChanged" }
    SignalSpy { id: messageSpy; target: testCase.windowState; signalName: "appendMessage" }

    function initTestCase() {
        const url = String(Qt.resolvedUrl("../data/project/golden.zvpx"))
        projectCopy = QmlTest.temporaryProject(url.replace(/^file:\/\//, ""))
        verify(projectCopy !== "")
    }

    function cleanupTestCase() {
        MainWindow.closeProject()
    }

    function openProject() {
        compare(MainWindow.projectFileOpen(projectCopy), Nl.FileIsOk)
        tryVerify(() => MainWindow.projectLoaded && MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)
        MainWindow.qmlDialogUrl = ""
    }

    function test_textHelpersUseTheirDefaults() {
        const text = "take-1: a=b"
        compare(MainWindow.cleanStr(text), MainWindow.cleanStr(text, false, true))
        compare(MainWindow.cleanStr(text, true), MainWindow.cleanStr(text, true, true))
        verify(MainWindow.cleanStr(text) !== MainWindow.cleanStr(text, true, true))
        verify(MainWindow.cleanStr(text) !== MainWindow.cleanStr(text, false, false))
        compare(MainWindow.formatNumber(7), "000007")
        compare(MainWindow.formatNumber(7), MainWindow.formatNumber(7, 6))
    }

    function test_fileServicesUseTheirDefaults() {
        const clip = QmlTest.writeClip("interface/clip.mp4", 3, 25)
        verify(clip !== "")
        const folder = clip.substring(0, clip.lastIndexOf("/"))

        // Videos unless another kind is asked for.
        const videos = MainWindow.listDir(folder)
        compare(videos.length, 1)
        compare(videos[0].fileName, "clip.mp4")
        compare(MainWindow.listDir(folder, listVideoFiles).length, 1)
        compare(MainWindow.listDir(folder, listImageFiles).length, 0)
    }

    function test_projectMembersUseTheirDefaults() {
        openProject()
        compare(MainWindow.projectName(), "golden.zvpx")
        compare(MainWindow.projectName(), MainWindow.projectName(false))
        compare(MainWindow.projectName(true), "golden")

        // The open project's folders unless another is named.
        const info = MainWindow.projectDirInfo()
        compare(info.root, MainWindow.projContntDirPath)
        compare(info, MainWindow.projectDirInfo(MainWindow.projContntDirPath))

        // Deriving the folders announces them unless told not to.
        folderSpy.clear()
        verify(MainWindow.setProjectDirPath())
        verify(folderSpy.count > 0)
        folderSpy.clear()
        verify(MainWindow.setProjectDirPath(false))
        compare(folderSpy.count, 0)

        // Pictures of the project as URLs unless the bare path is asked for.
        verify(QmlTest.generateFrames(QmlTest.windowFrames(MainWindow), MainWindow.capTumbDirPath, 2))
        const thumb = "frame_0000_mini_.jpg"
        const url = MainWindow.buildImagePath(Nl.CapTumb, thumb)
        compare(url, MainWindow.buildImagePath(Nl.CapTumb, thumb, false))
        compare(url, "file://" + MainWindow.buildImagePath(Nl.CapTumb, thumb, true))

        // A plain file description: no picture values unless asked for.
        const picture = MainWindow.buildImagePath(Nl.CapTumb, thumb, true)
        verify(MainWindow.fileInfo(picture).exists)
        compare(MainWindow.fileInfo(picture).imageWidth, 0)
        compare(MainWindow.fileInfo(picture, false).imageWidth, 0)
        compare(MainWindow.fileInfo(picture, true).imageWidth, 90)
        QmlTest.windowFrames(MainWindow).clear()
        MainWindow.closeProject()
    }

    function test_jobMembersUseTheirDefaults() {
        MainWindow.closeProject()
        // Without a project no job starts, in any form.
        verify(!MainWindow.runVeltoRobot(Nl.ExportFrames))
        verify(!MainWindow.runVeltoRobot(Nl.ExportFrames, []))
        compare(MainWindow.currentRobotJob, Nl.NoJob)

        // No job ran: its end changes nothing.
        MainWindow.stopVeltoRobot()
        MainWindow.stopVeltoRobot("")
        MainWindow.stop_VeltoRobot()
        compare(MainWindow.currentRobotJob, Nl.NoJob)
        verify(!MainWindow.veltoRobotThreadStarted)

        // A message of a job is an error unless said otherwise.
        const errors = MainWindow.robotErrorCount
        messageSpy.clear()
        MainWindow.setErrorString("The frame could not be read")
        compare(MainWindow.errorString, "The frame could not be read")
        compare(MainWindow.robotErrorCount, errors + 1)
        compare(messageSpy.count, 1)
        compare(messageSpy.signalArguments[0][0], Nl.RobotMessage)
        compare(messageSpy.signalArguments[0][1], Nl.Error)
        compare(messageSpy.signalArguments[0][2], "The frame could not be read")
    }
}
