/*
 * Runs the model's long actions as passes: a snapshot of the frames goes to a pool thread,
 * runFramesPass finds rows or states in it, and the frames are changed once the result is back on
 * the GUI thread. iterateFrames starts actions that need one pass; actionOnSelectedFrames starts a
 * chain with one pass per selected frame, where finishChainStep launches the next step when the
 * one before is applied. Both end in iterateFramesCompleted, which checks the serial and the
 * action before it applies anything. Selection and copy buffer hold guids instead of rows, so they
 * outlast moves and removals.
 */
#include "framesmodel.h"

#include "base/nl.h"
#include "base/pooljob.h"
#include "projectlog.h"

#include <algorithm>

// ---- Launching ------------------------------------------------------------------

QString FramesModel::actionName(int action)
{
    switch (action) {
    case Nl::ActDelete:
        return tr("Delete");
    case Nl::ActSelect:
        return tr("Select");
    case Nl::ActDismiss:
        return tr("Dismiss");
    case Nl::ActDuplicateAndMoveFrames:
        return tr("Duplicate and move");
    case Nl::ActDuplicateFrames:
        return tr("Duplicate");
    case Nl::ActMoveFrames:
        return tr("Move");
    case Nl::ActSearchStaticness:
        return tr("Search for staticness");
    case Nl::ActSearchHiddenFrames:
        return tr("Preparing playback");
    default:
        return {};
    }
}

// Copies what a pass needs, so the worker reads no model members. The order of input.frames is the
// row order, by which a pass turns a guid back into a row.
PassInput FramesModel::passInput(int action, int kind, bool withFrames) const
{
    PassInput input;
    input.serial = m_actionSerial;
    input.action = action;
    input.kind = kind;
    input.selectedGuids = m_selectedGuids;
    input.folders = m_roleFolders;
    input.progressCurrent = m_progressCurrent;
    input.pointedGuid = m_pointedGuid;
    input.currentIndex = m_currentIndex;
    input.frames.reserve(m_frames.size());
    for (const FrameItem &f : m_frames) {
        FrameSnapshot snapshot;
        snapshot.guid = f.guid;
        // Selected-frame passes and chain steps look only at guids; paths and flags are copied for
        // range passes, which compare or check them.
        if (withFrames) {
            snapshot.capFull = f.capFull;
            snapshot.refFull = f.refFull;
            snapshot.gotCapImg = f.gotCapImg;
            snapshot.mirrored = f.mirrored;
            snapshot.hidden = f.hidden;
        }
        input.frames.append(snapshot);
    }
    return input;
}

void FramesModel::launch(const PassInput &input)
{
    // The lambda owns copies of input and gate. The gate, if set, runs on the pool thread first
    // and can hold the pass back.
    m_future = runInPool([input, gate = m_passGate] {
        if (gate)
            gate();
        return runFramesPass(input);
    });
    m_watcher.setFuture(m_future);
}

bool FramesModel::refuseWhileBusy(int action) const
{
    // Both are asked because a chain between two steps, or a result waiting to be applied, is
    // still an action though the worker is done.
    if (!busy() && !m_future.isRunning())
        return false;
    qCDebug(lcProject) << QStringLiteral("One action still running: %1 or thread is busy: %2. Cannot start action: %3")
                              .arg(m_currentAction)
                              .arg(m_future.isRunning() ? 1 : 0)
                              .arg(action);
    return true;
}

bool FramesModel::iterateFrames(int action, int kind, int from, int to)
{
    if (refuseWhileBusy(action))
        return false;
    if (m_frames.isEmpty()) {
        qCDebug(lcProject) << "No frames";
        return false;
    }
    // Raised before the snapshot is taken, so that the result carries the new number and one from
    // an earlier action no longer matches.
    ++m_actionSerial;
    PassInput input = passInput(action, kind, kind == int(PassKind::Range));
    input.from = from;
    input.to = to;
    m_continue = true;
    setCurrentAction(action);
    launch(input);
    return true;
}

void FramesModel::setCurrentAction(int action)
{
    m_currentAction = action;
    m_threading = action != Nl::ActNoAction;
    emit threadingChanged();
    emit currentActionChanged();
}

// Also ends the action, so callers that need m_currentAction must read it first.
void FramesModel::resetProgress()
{
    setCurrentAction(Nl::ActNoAction);
    m_progressAction.clear();
    emit progressActionChanged(m_progressAction);
    m_progressCurrent = 0;
    emit progressCurrentChanged(m_progressCurrent);
    m_progressTotal = 0;
    emit progressTotalChanged(m_progressTotal);
}

// A running pass is still finished and applied; finishChainStep reads the flag before it launches
// another. A stop during the second of five steps leaves two frames processed.
void FramesModel::stopThreadAction()
{
    if (busy())
        m_continue = false;
}

// Drops the action without applying its result. After the wait no worker is left on it, and the
// new serial makes iterateFramesCompleted ignore a completion still in the queue.
void FramesModel::abandonAction()
{
    m_continue = false;
    m_future.waitForFinished();
    PoolJob::takeOver();
    ++m_actionSerial;
    // Pairs with disconnectModel in actionOnSelectedFrames. Tested before resetProgress, which
    // clears m_currentAction.
    if (m_currentAction == Nl::ActDuplicateFrames)
        emit connectModel();
    resetProgress();
}

// ---- Invokables that start a pass -------------------------------------------------

void FramesModel::searchStaticness(int from, int to)
{
    // The pass also looks for missing files, and its completion calls dismiss, so the selection
    // does not survive the search.
    if (editable())
        iterateFrames(Nl::ActSearchStaticness, int(PassKind::Range), from, to);
}

// Only the missing-file part of the staticness search.
void FramesModel::checkImagesMissing(int from, int to)
{
    if (editable())
        iterateFrames(Nl::ActCheckImageMissing, int(PassKind::Range), from, to);
}

// As in the other selected-frame actions, the pass just turns guids into rows; the contents are
// cleared later, in applyPassResult.
void FramesModel::cleanSelectedCapFrames()
{
    if (editable())
        iterateFrames(Nl::ActClearCaptured, int(PassKind::SelectedFrames));
}

void FramesModel::cleanSelectedRefFrames()
{
    if (editable())
        iterateFrames(Nl::ActClearReference, int(PassKind::SelectedFrames));
}

void FramesModel::cleanSelectedFrames()
{
    if (editable())
        iterateFrames(Nl::ActClearFrameContents, int(PassKind::SelectedFrames));
}

// Goes through the chain, since each copy can shift the rows that the next step needs.
void FramesModel::duplicateSelected()
{
    actionOnSelectedFrames(Nl::ActDuplicateFrames);
}

void FramesModel::setSelectedMirrored()
{
    if (editable())
        iterateFrames(Nl::ActSetMirrored, int(PassKind::SelectedFrames));
}

// Ends with dismiss, whereas mirroring leaves the selection alone and reports timelineChanged.
void FramesModel::setSelectedVisibility()
{
    if (editable())
        iterateFrames(Nl::ActHideFrames, int(PassKind::SelectedFrames));
}

// ---- Per-frame chains ---------------------------------------------------------------

void FramesModel::actionOnSelectedFrames(int action)
{
    if (action != Nl::ActDelete && action != Nl::ActDuplicateAndMoveFrames && action != Nl::ActDuplicateFrames
        && action != Nl::ActMoveFrames) {
        qCDebug(lcProject) << QStringLiteral("actionOnSelectedFrames: unsupported action %1").arg(action);
        return;
    }
    if (refuseWhileBusy(action) || !editable())
        return;
    resetProgress();
    ++m_actionSerial;
    setCurrentAction(action);
    m_progressCurrent = 0;
    emit progressCurrentChanged(m_progressCurrent);
    // The total may be 0: a delete with nothing selected still runs one step, on the current
    // frame, and then ends because 1 < 0 is false.
    m_progressTotal = selectedCount();
    emit progressTotalChanged(m_progressTotal);
    m_progressAction = actionName(action);
    emit progressActionChanged(m_progressAction);
    m_continue = true;
    // connectModel follows at the end of the chain or in abandonAction, so the two signals stay
    // paired.
    if (action == Nl::ActDuplicateFrames)
        emit disconnectModel();
    doRemoveFrames(action);
}

// Launches the step for the selected guid at m_progressCurrent. The serial stays the same through
// the chain, but each step takes a fresh snapshot because the one before may have shifted the
// rows.
void FramesModel::doRemoveFrames(int action)
{
    if (m_currentAction != action) {
        qCDebug(lcProject) << QStringLiteral("doRemoveFrames: thread is busy '%1'").arg(m_currentAction);
        return;
    }
    launch(passInput(action, int(PassKind::ChainStep), false));
}

// ---- Finishing on the GUI thread ------------------------------------------------------

void FramesModel::applyPassResult(const PassResult &result)
{
    switch (result.action) {
    case Nl::ActDelete:
        removeFrameAt(result.sourceRow, { .storeForUndo = true, .directCall = false });
        setGoingToDeleteCurrentFrame(false);
        return;
    case Nl::ActDuplicateAndMoveFrames:
        if (rowInList(result.sourceRow))
            duplicateSingleFrame(result.sourceRow, Nl::CaptureModeAppend, result.targetRow, false, -1);
        return;
    case Nl::ActDuplicateFrames:
        if (rowInList(result.sourceRow))
            duplicateSingleFrame(result.sourceRow, Nl::CaptureModeAppend, result.sourceRow, false, -1);
        return;
    case Nl::ActMoveFrames:
        if (rowInList(result.sourceRow))
            moveSingleFrame(result.sourceRow, result.targetRow, false, true);
        return;
    case Nl::ActSearchHiddenFrames:
        m_playList = result.rows;
        return;
    case Nl::ActSearchStaticness:
    case Nl::ActCheckImageMissing:
        // State i belongs to row firstRow + i: with firstRow 10, the third state goes to row 12.
        for (int i = 0; i < result.staticStates.size(); ++i)
            setData(index(result.firstRow + i), result.staticStates.at(i), Nl::StaticState);
        for (const MissingCheck &check : result.missing) {
            // A negative value means that the file was not checked; the flag in the model then
            // keeps its old value.
            if (check.capMissing >= 0) {
                setData(index(check.row), check.capMissing == 1, Nl::CapFullMissing);
                if (check.capMissing == 1)
                    qCDebug(lcProject) << QStringLiteral("Missing Captured: %1").arg(check.capPath);
            }
            if (check.refMissing >= 0) {
                setData(index(check.row), check.refMissing == 1, Nl::RefFullMissing);
                if (check.refMissing == 1)
                    qCDebug(lcProject) << QStringLiteral("Missing Reference: %1").arg(check.refPath);
            }
        }
        return;
    default:
        break;
    }
    for (int row : result.rows) {
        switch (result.action) {
        case Nl::ActClearCaptured:
            clearFrameContents(row, 0);
            break;
        case Nl::ActClearReference:
            clearFrameContents(row, 1);
            break;
        case Nl::ActClearFrameContents:
            clearFrameContents(row, 2);
            break;
        case Nl::ActSelect:
            switchSelectionOnSingleFrame(row, false);
            break;
        case Nl::ActDismiss:
            setData(index(row), false, Nl::Ingroup);
            break;
        case Nl::ActSetMirrored:
            switchMirroredOnSingleFrame(row, false);
            break;
        case Nl::ActHideFrames:
            hideFrame(row, false);
            break;
        default:
            qCDebug(lcProject)
                << QStringLiteral("iterateFrames/SelectedFrames: Unknown 'actionType' %1").arg(result.action);
            break;
        }
    }
}

void FramesModel::iterateFramesCompleted()
{
    PoolJob::takeOver();
    const PassResult result = m_watcher.result();
    if (result.serial != m_actionSerial || m_currentAction != result.action)
        return; // abandoned by clear()
    // A pass that is not ok changes no frame, but the action is still wound up below, or the model
    // would stay busy.
    if (result.ok)
        applyPassResult(result);

    // Kept in a local because resetProgress clears m_currentAction before timelineChanged is
    // emitted with it.
    const int action = m_currentAction;
    switch (action) {
    case Nl::ActDelete:
    case Nl::ActDuplicateAndMoveFrames:
    case Nl::ActDuplicateFrames:
    case Nl::ActMoveFrames:
        finishChainStep(action);
        break;
    case Nl::ActSelect:
    case Nl::ActDismiss:
        resetProgress();
        emptySelection();
        m_continue = true;
        break;
    case Nl::ActClearCaptured:
    case Nl::ActClearReference:
    case Nl::ActClearFrameContents:
    case Nl::ActSetMirrored:
        resetProgress();
        emit timelineChanged(action);
        break;
    case Nl::ActSearchHiddenFrames:
        resetProgress();
        startPlaying();
        break;
    case Nl::ActSearchStaticness:
    case Nl::ActHideFrames:
        // dismiss starts a pass of its own, which iterateFrames would refuse while this action is
        // still current.
        resetProgress();
        dismiss();
        break;
    default:
        resetProgress();
        break;
    }
}

void FramesModel::finishChainStep(int action)
{
    // With three frames the counter becomes 1, then 2, and the chain goes on; at 3 it equals the
    // total and the chain is wound up.
    ++m_progressCurrent;
    if (m_progressCurrent < m_progressTotal && m_continue) {
        emit progressCurrentChanged(m_progressCurrent);
        doRemoveFrames(action);
        return;
    }
    if (action == Nl::ActDelete) {
        cancelPendingDeletion();
        // Without a stop the whole selection has been worked through; after one, it can still hold
        // guids of existing frames.
        if (m_continue) {
            emptySelection();
        } else {
            qCDebug(lcProject) << "We were interrupted but we still have items";
            // The deleted frames leave the selection; the rest stay selected.
            QSet<int> present;
            for (const FrameItem &f : m_frames)
                present.insert(f.guid);
            const qsizetype removed
                = m_selectedGuids.removeIf([&present](int guid) { return !present.contains(guid); });
            if (removed > 0)
                emit selectedCountChanged();
        }
    }
    if (action == Nl::ActDuplicateFrames)
        emit connectModel();
    emit countChanged(QModelIndex(), 0, 0);
    resetProgress();
    emit timelineChanged(action);
}

// ---- Selection and copy buffer ------------------------------------------------------------

void FramesModel::switchSelectionOnSingleFrame(int i, bool forceSelect)
{
    if (!rowInList(i))
        return;
    const int guid = m_frames.at(i).guid;
    // A toggle unless forceSelect is set. The guid is removed before it is prepended so that it
    // stands in the list once. The newest comes first: picking A, B, C gives C, B, A, which is
    // also the order a chain works in.
    if (!m_frames.at(i).ingroup || forceSelect) {
        const qsizetype removed = m_selectedGuids.removeAll(guid);
        if (removed > 0)
            qCDebug(lcProject) << QStringLiteral("Dublicate %1. Removed dublicate guids %2").arg(guid).arg(removed);
        m_selectedGuids.prepend(guid);
        setData(index(i), true, Nl::Ingroup);
    } else {
        m_selectedGuids.removeAll(guid);
        setData(index(i), false, Nl::Ingroup);
    }
    setLastAccessedIndex(i);
    emit selectedCountChanged();
    if (m_selectedGuids.size() == m_frames.size()) {
        m_allSelected = true;
        emit allSelectedChanged();
    }
}

void FramesModel::addRangeToGroup(int start, int end)
{
    if (!ready() || !rowInList(start) || !rowInList(end))
        return;
    // The ends may come in either order. Rows are toggled, so one that is already in the group
    // leaves it.
    for (int row = std::min(start, end); row <= std::max(start, end); ++row)
        switchSelectionOnSingleFrame(row, false);
}

void FramesModel::selectAll()
{
    emptySelection();
    if (busy() || m_playing || !m_loaded)
        return;
    for (int row = 0; row < m_frames.size(); ++row)
        switchSelectionOnSingleFrame(row, false);
}

void FramesModel::dismiss()
{
    setGoingToDeleteCurrentFrame(false);
    cancelPendingDeletion();
    if (ready()) {
        iterateFrames(Nl::ActDismiss, int(PassKind::SelectedFrames));
        return;
    }
    emptySelection();
    qCDebug(lcProject) << QStringLiteral("Unready to Dismiss: %1").arg(m_currentAction);
}

void FramesModel::firstIndexInSelected()
{
    QHash<int, int> rows;
    rows.reserve(m_frames.size());
    for (int row = 0; row < m_frames.size(); ++row)
        rows.insert(m_frames.at(row).guid, row);
    // Starts at the last row and takes the smallest: rows 7, 3 and 9 give 3. A guid without a
    // frame counts as -1, which fails the range check and leaves the current index alone.
    int first = last();
    for (int guid : std::as_const(m_selectedGuids))
        first = std::min(first, rows.value(guid, -1));
    if (rowInList(first))
        setCurrentIndex(first);
}

void FramesModel::copyFrame()
{
    if (!isValidFrameGuid(m_pointedGuid) || busy()) {
        qCDebug(lcProject) << QStringLiteral("copyFrame: Bad guid: %1 or busy").arg(m_pointedGuid);
        return;
    }
    // The guid is kept rather than the row, so the frame can move before it is pasted.
    m_copyGuid = m_pointedGuid;
    qCDebug(lcProject) << QStringLiteral("Copy frame to fuffer: %1").arg(m_copyGuid);
}

int FramesModel::pasteFrame()
{
    if (busy() || !isValidFrameGuid(m_copyGuid) || m_frames.isEmpty()) {
        qCDebug(lcProject) << QStringLiteral("pasteFrame: Bad guid: %1 or busy or m_frames is empty").arg(m_copyGuid);
        return -1;
    }
    // One copy serves one paste: the row is looked up now and the guid forgotten.
    const int row = rowOfGuid(m_copyGuid);
    m_copyGuid = -1;
    return row;
}

void FramesModel::setCopyModeOn(bool value)
{
    m_copyModeOn = value;
    emit copyModeOnChanged();
}

void FramesModel::setCutModeOn(bool value)
{
    m_cutModeOn = value;
    emit cutModeOnChanged();
}
