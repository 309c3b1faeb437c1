import QtQuick
import QtTest
import Nl 1.0

TestCase {
    name: "NlFromQml"

    function test_members_read_their_values_data() {
        return [
            { tag: "NoJob", value: Nl.NoJob, expected: 4 },
            { tag: "ONoOperation", value: Nl.ONoOperation, expected: 5 },
            { tag: "NoFlipFlop", value: Nl.NoFlipFlop, expected: 2 },
            { tag: "NoStack", value: Nl.NoStack, expected: 0 },
            { tag: "CaptureTab", value: Nl.CaptureTab, expected: 0 },
            { tag: "DocsTab", value: Nl.DocsTab, expected: 3 },
            { tag: "ToggleAsTab", value: Nl.ToggleAsTab, expected: 2 },
            { tag: "ExecudablesFilter", value: Nl.ExecudablesFilter, expected: 5 },
            { tag: "FileXMLunparseble", value: Nl.FileXMLunparseble, expected: 4 },
            { tag: "CapTumb", value: Nl.CapTumb, expected: 9 },
            { tag: "RefTumb", value: Nl.RefTumb, expected: 11 },
            { tag: "BackgroundFull", value: Nl.BackgroundFull, expected: 23 },
            { tag: "ActHideFrames", value: Nl.ActHideFrames, expected: 18 },
            { tag: "Oscilloscope", value: Nl.Oscilloscope, expected: 5 },
            { tag: "BlendXor", value: Nl.BlendXor, expected: 13 },
            { tag: "ScaleByHeight", value: Nl.ScaleByHeight, expected: 2 },
        ]
    }

    function test_members_read_their_values(data) {
        compare(data.value, data.expected)
    }

    function test_misspelled_member_is_undefined() {
        compare(Nl.ExecutablesFilter, undefined)
        verify(Nl.CapThumb !== Nl.CapTumb)
    }
}
