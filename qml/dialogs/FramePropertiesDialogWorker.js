// Fills the frame information list off the GUI thread. Every value was
// collected on the GUI thread beforehand: a worker cannot reach the main
// window or the frames model.
WorkerScript.onMessage = function(message) {
    const list = message.list
    list.clear()
    const entries = message.entries
    for (let i = 0; i < entries.length; ++i)
        list.append(entries[i])
    list.sync()
    WorkerScript.sendMessage({ "count": entries.length })
}
