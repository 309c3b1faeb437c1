import QtQuick
import QtTest
import Nl 1.0
import "qrc:/"

// The recent-projects dialog over a recorded list of temporary projects. With
// ZV_SHOT_DIR set it saves lastprojects_step<N>_<locale>.png.
Item {
    id: appWindow
    width: Math.round(900 * DpiScale)
    height: Math.round(760 * DpiScale)

    // The root scene's project functions, as the dialog calls them; a call
    // without a path would open the file dialog, which only counts here.
    property var calls: []
    function lastProjects() { calls.push("lastProjects") }
    function openProject(path) {
        calls.push("openProject:" + (path === undefined ? "" : path))
        if (path === undefined || path === "")
            return -1
        return MainWindow.projectFileOpen(path)
    }
    function createNewProject() { calls.push("createNewProject") }

    Rectangle {
        anchors.fill: parent
        color: globalFonColor
    }

    Loader {
        id: pageLoader
        anchors.centerIn: parent
        active: false
        sourceComponent: LastProjects {}
    }

    AddProjectButtons {
        id: projectButtons
        x: 10
        y: 10
    }

    SignalSpy { id: closingSpy; target: WebcamGlobal; signalName: "dialogClosing" }

    TestCase {
        name: "LastProjects"
        when: windowShown

        // Ten projects saved a minute apart in this order of minutes; the
        // record of a deleted project is the newest of all.
        readonly property var minutes: [5, 2, 9, 0, 7, 3, 8, 1, 6, 4]
        property var projects: []
        property string thumbFolder: ""

        function record(name, path, minute, thumb) {
            const mm = (minute < 10 ? "0" : "") + minute
            return {
                "sortkey": Number("202612011" + "0" + mm + "00"),
                "lastModifiedTime": "10:" + mm + ":00",
                "lastModifiedDate": "01 December, Tuesday 2026",
                "name": name,
                "frames": minute * 12,
                "path": path,
                "framesize": "1280 x 720",
                "tmb": thumb,
                "suffix": ""
            }
        }

        function golden() {
            return String(Qt.resolvedUrl("../data/project/golden.zvpx")).replace(/^file:\/\//, "")
        }

        function initTestCase() {
            for (let i = 0; i < 10; ++i) {
                const copy = QmlTest.temporaryProject(golden())
                verify(copy !== "")
                projects.push(copy)
            }
            thumbFolder = projects[0].substring(0, projects[0].lastIndexOf("/")) + "/thumbs"
            verify(QmlTest.generateFrames(FramesModel, thumbFolder, 1))
        }

        function cleanupTestCase() {
            MainWindow.clearGroupSetting(LastProjectsKey)
            if (MainWindow.projectLoaded)
                MainWindow.closeProject()
            FramesModel.clear()
        }

        function writeRecords() {
            MainWindow.clearGroupSetting(LastProjectsKey)
            for (let i = 0; i < projects.length; ++i)
                MainWindow.setGroupSetting(LastProjectsKey, "walk" + i,
                                           record("walk" + i, projects[i], minutes[i],
                                                  thumbFolder + "/frame_0000_mini_.jpg"))
        }

        function openPage() {
            pageLoader.active = false
            pageLoader.active = true
            const page = pageLoader.item
            verify(page)
            tryCompare(page.loader, "loading", false)
            return page
        }

        function shownNames(page) {
            const names = []
            for (let i = 0; i < page.loader.model.count; ++i)
                names.push(page.loader.model.get(i).name)
            return names
        }

        function row(page, index) {
            const view = page.fileList.listView
            view.positionViewAtIndex(index, ListView.Contain)
            const item = view.itemAtIndex(index)
            verify(item, "row " + index)
            return item
        }

        function init() {
            calls = []
            closingSpy.clear()
            writeRecords()
        }

        function cleanup() {
            pageLoader.active = false
        }

        // Saved under another language, shown in the interface's.
        function test_the_date_of_a_record_follows_the_interface_language() {
            const other = record("walk2", projects[2], 9, "")
            other.lastModifiedDate = "01 декабря, вторник 2026"
            MainWindow.setGroupSetting(LastProjectsKey, "walk2", other)
            const page = openPage()
            compare(page.loader.model.get(0).name, "walk2")
            compare(page.loader.model.get(0).lastModifiedDate,
                    new Date(2026, 11, 1).toLocaleDateString(Qt.locale(), "dd MMMM, dddd yyyy"))
            if (Qt.locale().name === "en_US")
                compare(page.loader.model.get(0).lastModifiedDate, "01 December, Tuesday 2026")
        }

        function test_the_eight_newest_projects_are_shown_newest_first() {
            compare(MainWindow.lastProjectsLimit, 8)
            const page = openPage()
            compare(shownNames(page), ["walk2", "walk6", "walk4", "walk8", "walk0", "walk9", "walk5", "walk1"])
            compare(page.fileList.listView.count, 8)
            compare(page.loader.model.get(0).icon, "image://systemicons/diricon")
            compare(page.loader.model.get(0).path, projects[2])
            verify(!page.fileList.loading)

            if (QmlTest.shotDir !== "") {
                mouseMove(row(page, 1), row(page, 1).width / 3, row(page, 1).height / 2)
                tryVerify(() => row(page, 1).hovered)
                wait(400)
                const file = QmlTest.shotDir + "/lastprojects_step" + QmlTest.sizeStep + "_"
                             + QmlTest.defaultLocale() + ".png"
                let done = false
                verify(appWindow.grabToImage(result => { result.saveToFile(file); done = true }))
                tryVerify(() => done, 30000, file)
            }
        }

        function test_a_deleted_projects_record_is_dropped_from_the_list_and_the_store() {
            const gone = QmlTest.temporaryProject(golden())
            MainWindow.setGroupSetting(LastProjectsKey, "gone", record("gone", gone, 30, ""))
            verify(MainWindow.deleteFile(gone))
            const page = openPage()
            verify(shownNames(page).indexOf("gone") < 0)
            compare(shownNames(page)[0], "walk2")
            compare(MainWindow.getSetting(LastProjectsKey + "/gone", "none"), "none")
            compare(MainWindow.getSetting(LastProjectsKey + "/walk3", {}).path, projects[3])
        }

        function test_incomplete_records_and_second_records_of_one_project_are_not_shown() {
            const noKey = record("nokey", projects[3], 40, "")
            delete noKey.sortkey
            MainWindow.setGroupSetting(LastProjectsKey, "nokey", noKey)
            MainWindow.setGroupSetting(LastProjectsKey, "emptypath", record("emptypath", "", 41, ""))
            // Sorts before "walk6": its record stands for the project file.
            MainWindow.setGroupSetting(LastProjectsKey, "aaa", record("aaa", projects[6], 10, ""))
            const page = openPage()
            compare(shownNames(page), ["aaa", "walk2", "walk4", "walk8", "walk0", "walk9", "walk5", "walk1"])
        }

        function test_a_missing_thumbnail_shows_no_preview() {
            MainWindow.setGroupSetting(LastProjectsKey, "walk2",
                                       record("walk2", projects[2], minutes[2], thumbFolder + "/nothing.jpg"))
            const page = openPage()
            compare(page.loader.model.get(0).tmb, "")
            const first = row(page, 0)
            mouseMove(first, first.width / 3, first.height / 2)
            tryVerify(() => first.hovered)
            verify(!findChild(first, "thumbnailPreview").visible)
            const second = row(page, 1)
            mouseMove(second, second.width / 3, second.height / 2)
            tryVerify(() => findChild(second, "thumbnailPreview").visible)
        }

        function test_a_click_opens_the_project_and_the_open_one_does_nothing() {
            const page = openPage()
            const target = row(page, 2)
            closingSpy.clear()
            mouseClick(target, target.width / 3, target.height / 2)
            compare(closingSpy.count, 1, "the list gives way to the opening project")
            compare(calls, ["openProject:" + projects[4]])
            compare(MainWindow.projPath, projects[4])
            tryVerify(() => MainWindow.currentThreadOperation === Nl.ONoOperation, 30000)

            calls = []
            const reopened = openPage()
            const current = row(reopened, 2)
            verify(current.isCurrent)
            mouseClick(current, current.width / 3, current.height / 2)
            compare(calls, [])
            compare(MainWindow.projPath, projects[4])
        }

        function test_the_bottom_buttons_close_the_dialog_and_open_or_create() {
            const page = openPage()
            mouseClick(page.openButton)
            compare(closingSpy.count, 1)
            compare(calls, ["openProject:"])
            mouseClick(page.newButton)
            compare(closingSpy.count, 2)
            compare(calls, ["openProject:", "createNewProject"])
        }

        function test_the_project_buttons_stack_while_vertical_and_call_the_scene() {
            const names = ["newProjectButton", "openProjectButton", "recentProjectsButton"]
            const items = names.map(name => findChild(projectButtons, name))
            compare(projectButtons.state, "compact")
            compare(projectButtons.width, projectButtons.size)
            for (let i = 0; i < items.length; ++i) {
                compare(items[i].width, projectButtons.size)
                compare(items[i].x, 0)
                compare(items[i].y, i * (projectButtons.size + projectButtons.spacing))
            }
            for (const item of items)
                mouseClick(item)
            compare(calls, ["createNewProject", "openProject:", "lastProjects"])
            mouseMove(items[2], 2, 2)
            tryVerify(() => projectButtons.containsMouse)

            projectButtons.orientation = Nl.Horizontal
            compare(projectButtons.state, "")
            verify(projectButtons.rezin)
            projectButtons.width = 4 * (projectButtons.size + DefFontSizeNormal_x2)
            tryVerify(() => items[2].y === 0 && items[2].x > items[1].x && items[1].x > 0)
            projectButtons.orientation = Nl.Vertical
            compare(projectButtons.state, "compact", "stacked again")
            verify(!projectButtons.rezin)
            tryVerify(() => items[2].x === 0 && items[2].y > items[1].y)
        }

        function test_an_empty_record_says_so() {
            MainWindow.clearGroupSetting(LastProjectsKey)
            const page = openPage()
            compare(page.fileList.listView.count, 0)
            verify(findChild(page, "noRecentProjects").visible)
        }
    }
}
