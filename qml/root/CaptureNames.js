.pragma library

// File names of a new frame's full picture and thumbnail, built from the
// capture settings, the zero-padded frame counter and the time stamp. The
// full name of a prefixed frame carries no size label; a prefix with nothing
// left after cleaning names the frame as if there were none.
function frameFileNames(settings, counter, timestamp) {
    let thumbnail
    let full
    if (settings.useFrameNameMask && settings.frameNameMask !== "") {
        thumbnail = settings.frameNameMask + settings.thumbLabel
        full = settings.frameNameMask + "_"
    } else {
        thumbnail = "frame" + settings.thumbLabel
        full = "frame" + settings.frameLabel
    }
    const tail = counter + "_" + timestamp + "."
    return { "thumbnail": thumbnail + tail + settings.thumbExt, "full": full + tail + settings.frameExt }
}

// The number a new frame's files carry: in replace mode the current frame's,
// otherwise (and without a current frame) the next free one.
function frameNumber(replaceMode, currentIndex, framesCount) {
    return replaceMode && currentIndex >= 0 ? currentIndex : framesCount
}

// What may stand in a file name of its own after the text cleaning: no
// folder separators, no control characters, and not "." or "..".
function fileNamePart(text) {
    const part = String(text).replace(/[\u0000-\u001f\u007f\/\\]/g, "")
    return part === "." || part === ".." ? "" : part
}
