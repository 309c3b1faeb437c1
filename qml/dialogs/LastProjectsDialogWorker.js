// Picks, orders and trims the recent projects. The records were read on the
// GUI thread beforehand: a worker cannot reach the main window, and the
// settings store is not for other threads.

function text(value) {
    return value === undefined || value === null ? "" : String(value)
}

// Records of one shape: a list model takes the type of a field from the
// first record that brings it, and older records may bring other types.
function shown(record) {
    return {
        "sortkey": Number(record.sortkey),
        "lastModifiedTime": text(record.lastModifiedTime),
        "lastModifiedDate": text(record.lastModifiedDate),
        "name": text(record.name),
        "frames": text(record.frames),
        "path": text(record.path),
        "framesize": text(record.framesize),
        "tmb": text(record.tmb),
        "suffix": text(record.suffix),
        "icon": "image://systemicons/diricon"
    }
}

// The newest first, at most limit of them; of two records of one project file
// the one whose project name sorts first.
function pick(group, limit) {
    const taken = []
    const paths = {}
    const names = Object.keys(group).sort()
    for (let i = 0; i < names.length; ++i) {
        const record = group[names[i]]
        if (!record || record.name === undefined || record.path === undefined || record.sortkey === undefined
                || text(record.path) === "")
            continue
        const path = text(record.path)
        if (paths[path]) {
            console.log("Project is not unique: " + path)
            continue
        }
        paths[path] = true
        taken.push(shown(record))
    }
    taken.sort((a, b) => a.sortkey - b.sortkey)
    const newestFirst = taken.reverse()
    return newestFirst.slice(0, Math.max(0, limit))
}

WorkerScript.onMessage = function(message) {
    const list = message.list
    list.clear()
    const records = pick(message.group, message.limit)
    for (let i = 0; i < records.length; ++i)
        list.append(records[i])
    list.sync()
    WorkerScript.sendMessage({ "count": records.length })
}
