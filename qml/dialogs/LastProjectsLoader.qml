import QtQuick

// The recent projects for the dialog: the record group is read here, on the
// GUI thread, and the worker picks, orders and trims it into the model.
Item {
    id: loader

    property bool loading: false
    readonly property alias model: listModel
    // What the worker was handed, kept until it replies.
    property var bundle: null
    property bool pending: false

    signal completed()

    // A record keeps its date as the text of the language it was saved in;
    // its sort key (yyyyMMddhhmmss) gives the date in the interface's language.
    function datedInLanguage(group) {
        for (const name in group) {
            const record = group[name]
            const key = record ? String(record.sortkey) : ""
            if (!/^[0-9]{14}$/.test(key))
                continue
            const date = new Date(Number(key.substring(0, 4)), Number(key.substring(4, 6)) - 1,
                                  Number(key.substring(6, 8)))
            record.lastModifiedDate = date.toLocaleDateString(Qt.locale(), "dd MMMM, dddd yyyy")
        }
        return group
    }

    function getData() {
        // A read asked for while the worker is busy or not ready yet runs
        // once it can.
        if (bundle !== null || !worker.ready) {
            loading = true
            pending = true
            return
        }
        pending = false
        loading = true
        bundle = { "group": datedInLanguage(MainWindow.getGroupSetting(LastProjectsKey)),
                   "limit": MainWindow.lastProjectsLimit }
        worker.sendMessage({ "list": listModel, "group": bundle.group, "limit": bundle.limit })
    }

    ListModel {
        id: listModel
    }

    WorkerScript {
        id: worker
        source: "qrc:/LastProjectsDialogWorker.js"
        onReadyChanged: {
            if (ready && loader.pending)
                loader.getData()
        }
        onMessage: {
            loader.completed()
            loader.loading = false
            loader.bundle = null
            if (loader.pending)
                loader.getData()
        }
    }
}
