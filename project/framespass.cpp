/*
 * Does the part of an action that runs on a pool thread: from a PassInput snapshot it works out
 * rows, states and missing files, and returns them in a PassResult without touching the model.
 * runFramesPass picks the work by action and kind: one chain step, a search over a range of rows,
 * or turning selected guids into rows. File checks are done here too, which keeps that disk access
 * off the GUI thread.
 */
#include "framespass.h"

#include "frameitem.h"

#include "base/nl.h"
#include "projectlog.h"

#include <QFileInfo>

#include <algorithm>

// Both ends are inclusive. With ten frames, from 3 without an end gives 3 to 9, and 3 to 20 is cut
// to 3 to 9. No frames give { 0, -1 }, which the loops take as empty.
QPair<int, int> passRowRange(int count, int from, int to)
{
    const int last = count - 1;
    const bool fromGiven = from != passArgAbsent;
    if (fromGiven && to == passArgAbsent)
        to = last;
    if (fromGiven && to > from && from > 0)
        return { from, std::min(to, last) };
    if (to != passArgAbsent && to > 0)
        return { 0, std::min(to, last) };
    return { 0, last };
}

// -1 is a frame without a captured image or without an equal neighbour, 0 the first of a run, 1
// inside it, 2 its last: pictures A, A, A, B give 0, 1, 2, -1.
QList<int> staticStates(const QList<FrameSnapshot> &frames, int first, int last)
{
    QList<int> states;
    states.reserve(std::max(0, last - first + 1));
    auto same = [&frames](int a, int b) {
        return frames.at(a).capFull == frames.at(b).capFull && frames.at(a).mirrored == frames.at(b).mirrored;
    };
    const int count = int(frames.size());
    for (int row = first; row <= last; ++row) {
        if (!frames.at(row).gotCapImg) {
            states.append(-1);
            continue;
        }
        // Neighbours come from the whole list, so a run cut by the range still gets its true
        // states.
        const bool asPrevious = row > 0 && same(row, row - 1);
        const bool asNext = row + 1 < count && same(row, row + 1);
        states.append(asPrevious && asNext ? 1 : asPrevious ? 2 : asNext ? 0 : -1);
    }
    return states;
}

namespace {

MissingCheck checkMissing(const FrameSnapshot &frame, int row, const QHash<QString, QString> &folders)
{
    MissingCheck check;
    check.row = row;
    const auto capFolder = folders.constFind(QStringLiteral("capFull"));
    if (capFolder != folders.constEnd() && !frame.capFull.isEmpty()) {
        // Joined without a separator, so one of the two parts must bring it. With no folder or no
        // name, capMissing keeps its initial value.
        check.capPath = *capFolder + frame.capFull;
        check.capMissing = QFileInfo::exists(check.capPath) ? 0 : 1;
    }
    const auto refFolder = folders.constFind(QStringLiteral("refFull"));
    if (refFolder != folders.constEnd() && !frame.refFull.isEmpty()) {
        check.refPath = *refFolder + frame.refFull;
        check.refMissing = QFileInfo::exists(check.refPath) ? 0 : 1;
    }
    return check;
}

int rowOf(const QList<FrameSnapshot> &frames, int guid)
{
    for (int row = 0; row < frames.size(); ++row) {
        if (frames.at(row).guid == guid)
            return row;
    }
    return -1;
}

void runRangePass(const PassInput &input, PassResult &result)
{
    if (input.action != Nl::ActSearchStaticness && input.action != Nl::ActSearchHiddenFrames
        && input.action != Nl::ActCheckImageMissing)
        return;
    const auto [first, last] = passRowRange(int(input.frames.size()), input.from, input.to);
    result.firstRow = first;
    if (input.action == Nl::ActSearchHiddenFrames) {
        for (int row = first; row <= last; ++row) {
            if (!input.frames.at(row).hidden)
                result.rows.append(row);
        }
    } else {
        if (input.action == Nl::ActSearchStaticness)
            result.staticStates = staticStates(input.frames, first, last);
        for (int row = first; row <= last; ++row)
            result.missing.append(checkMissing(input.frames.at(row), row, input.folders));
    }
    result.ok = true;
}

void runChainStep(const PassInput &input, PassResult &result)
{
    result.ok = true;
    if (input.action == Nl::ActDelete) {
        // Nothing selected: the pending delete is the current frame's.
        if (input.selectedGuids.isEmpty())
            result.sourceRow
                = input.currentIndex >= 0 && input.currentIndex < input.frames.size() ? input.currentIndex : -1;
        else if (input.progressCurrent >= 0 && input.progressCurrent < input.selectedGuids.size())
            result.sourceRow = rowOf(input.frames, input.selectedGuids.at(input.progressCurrent));
        return;
    }
    if (input.selectedGuids.isEmpty() || input.progressCurrent < 0
        || input.progressCurrent >= input.selectedGuids.size())
        return;
    // The guid is looked up in each step's own snapshot: with frames 10, 11, 12 and selection 12,
    // 10, progress 1 gives guid 10 and row 0.
    result.sourceRow = rowOf(input.frames, input.selectedGuids.at(input.progressCurrent));
    if (isValidFrameGuid(input.pointedGuid)) {
        result.targetRow = rowOf(input.frames, input.pointedGuid);
    } else {
        qCDebug(lcProject) << "Have no good m_pointedGuid toIndex will be = fromIndex";
        result.targetRow = result.sourceRow;
    }
}

} // namespace

PassResult runFramesPass(const PassInput &input)
{
    PassResult result;
    // Handed back so that the receiver can tell an outdated result from the current one.
    result.serial = input.serial;
    result.action = input.action;
    switch (input.action) {
    case Nl::ActDelete:
    case Nl::ActDuplicateAndMoveFrames:
    case Nl::ActDuplicateFrames:
    case Nl::ActMoveFrames:
        if (input.kind == int(PassKind::ChainStep)) {
            runChainStep(input, result);
            return result;
        }
        break;
    default:
        break;
    }
    if (input.kind == int(PassKind::Nothing)) {
        result.ok = true;
    } else if (input.kind == int(PassKind::Range)) {
        runRangePass(input, result);
    } else if (input.kind == int(PassKind::SelectedFrames)) {
        // The hash avoids a list search per guid. Rows come out in selection order, and guids
        // without a frame are left out.
        QHash<int, int> rows;
        rows.reserve(input.frames.size());
        for (int row = 0; row < input.frames.size(); ++row)
            rows.insert(input.frames.at(row).guid, row);
        for (int guid : input.selectedGuids) {
            const auto it = rows.constFind(guid);
            if (it != rows.constEnd())
                result.rows.append(*it);
        }
        result.ok = true;
    } else {
        qCDebug(lcProject) << QStringLiteral("Unknown 'selOnly' type %1").arg(input.kind);
        result.ok = true;
    }
    return result;
}
