.pragma library

// The row of the frame with this guid, looked for first at the row it had
// when it was recorded; -1 when the frame is gone.
function rowOfGuid(model, guid, hint) {
    if (guid === undefined || guid < 0)
        return -1
    if (hint >= 0 && hint < model.framesCount && model.get(hint).guid === guid)
        return hint
    for (let row = 0; row < model.framesCount; ++row) {
        if (model.get(row).guid === guid)
            return row
    }
    return -1
}

// Which frames a press that takes 1 + extra frames replaces from target on:
// the run moves back so that it ends at the last frame, never before the
// first one, and the copies that still do not fit are appended first.
function replacePlan(target, last, extra) {
    let first = target
    if (last - first < extra)
        first = Math.max(0, last - extra)
    return { "first": first, "append": Math.max(0, first + extra - last) }
}
