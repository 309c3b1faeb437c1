import QtQuick

// A list model whose refills are announced, so that views detach while it is half filled.
ListModel {
    signal aboutToChange()
    signal changesDone()
}
