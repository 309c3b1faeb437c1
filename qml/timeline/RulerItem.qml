import QtQuick

// One mark of the scrollbar's frame ruler: a tick from the middle down to the
// bottom at its left edge, with the frame number beside it.
Item {
    id: mark

    property int number: 0
    property color linesColor: "#3f3f3f"
    property color linesTextColor: "#7c7c7c"

    Rectangle {
        x: 0
        y: Math.round(mark.height / 2)
        width: 1
        height: mark.height - y
        color: mark.linesColor
    }

    Text {
        x: 3
        y: Math.max(0, Math.round(mark.height / 2) - height + 2)
        text: mark.number
        color: mark.linesTextColor
        font.pixelSize: DefFontSizeEvenSmaler
    }
}
