import QtQuick

// The frame of most dialog pages; pages set their own size.
Rectangle {
    width: 590
    height: 432
    radius: globalCorner
    color: GlobalDarkestColor
}
