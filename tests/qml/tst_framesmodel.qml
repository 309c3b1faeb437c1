import QtQuick
import QtTest
import Nl 1.0

TestCase {
    name: "FramesModelFromQml"

    function init() {
        FramesModel.clear()
    }

    function test_appended_frames_read_back_through_get_and_a_view() {
        FramesModel.appendFrame({ capFull: "a.png", capTumb: "a_t.jpg" })
        FramesModel.appendFrame({ capFull: "b.png", mirrored: true })
        FramesModel.appendFrame({ refFull: "r.png" }, false, 0)
        compare(FramesModel.framesCount, 3)
        compare(FramesModel.last(), 2)
        verify(FramesModel.get(0).guid === -1, "nothing is read before the project is loaded")

        view.model = FramesModel
        compare(view.count, 3)
        compare(FramesModel.role(Nl.CapTumb), "capTumb")
    }

    function test_frame_roles_reach_delegates() {
        FramesModel.appendFrame({ capFull: "a.png", phase: 4 })
        FramesModel.appendFrame({ capFull: "b.png", hidden: true })
        view.model = FramesModel
        compare(view.count, 2)
        view.currentIndex = 1
        compare(view.currentItem.name, "b.png")
        compare(view.currentItem.hiddenFrame, true)
        view.currentIndex = 0
        compare(view.currentItem.phaseNumber, 4)
        compare(view.currentItem.frameGuid, 10000000)
    }

    ListView {
        id: view
        width: 100
        height: 100
        delegate: Item {
            property string name: capFull
            property bool hiddenFrame: hidden
            property int phaseNumber: phase
            property int frameGuid: guid
            width: 10
            height: 10
        }
    }
}
