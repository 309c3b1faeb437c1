/*
 * Holds a project's frames in one list, m_frames, and offers them to QML as model rows, bindable
 * properties and invokable edits. The selection, the copied frame and the pointed frame are
 * remembered by guid, which survives a move, while the current index, the timeline range and the
 * play list are row numbers and go stale when rows shift. A bulk edit passes ready(), goes out
 * through launch() as a PassInput, and returns as a PassResult that applyPassResult() turns into
 * row changes. Playback walks its own list of rows against a clock, and editable() bars bulk edits
 * while it runs.
 */
#pragma once

#include "frameitem.h"
#include "framespass.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QVariantMap>

#include <functional>

// The open project's frames as a list model, with the edits the timeline, the
// capture, the jobs and the project reader make on them, and the bounded undo
// history of those edits, the bulk edits of the selection, and playback.
// Lives on the GUI thread: rows change only there. Bulk edits compute on the
// global thread pool, one at a time, and their results are applied here.
class FramesModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int framesCount READ framesCount NOTIFY countChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int pointedGuid READ pointedGuid WRITE setPointedGuid NOTIFY currentGuidChanged)
    Q_PROPERTY(QString currentCapturedThumb READ currentCapturedThumb NOTIFY currentCapturedThumbChanged)
    Q_PROPERTY(QString currentCaptured READ currentCaptured NOTIFY currentCapturedChanged)
    Q_PROPERTY(QString currentReferenceThumb READ currentReferenceThumb NOTIFY currentReferenceThumbChanged)
    Q_PROPERTY(QString currentReference READ currentReference NOTIFY currentReferenceChanged)
    Q_PROPERTY(bool currentMirrored READ currentMirrored NOTIFY currentMirroredChanged)
    Q_PROPERTY(bool hasCaptured READ hasCaptured NOTIFY hasCapturedChanged)
    Q_PROPERTY(bool hasReference READ hasReference NOTIFY hasReferenceChanged)
    Q_PROPERTY(
        int timelineRangeStart READ timelineRangeStart WRITE setTimelineRangeStart NOTIFY timelineRangeStartChanged)
    Q_PROPERTY(int timelineRangeEnd READ timelineRangeEnd WRITE setTimelineRangeEnd NOTIFY timelineRangeEndChanged)
    Q_PROPERTY(int timelineRangeSize READ timelineRangeSize NOTIFY timelineRangeSizeChanged)
    Q_PROPERTY(int lastAccessedIndex READ lastAccessedIndex NOTIFY lastAccessedIndexChanged)
    Q_PROPERTY(bool doubleDecker READ doubleDecker WRITE setDoubleDecker NOTIFY doubleDeckerChanged)
    Q_PROPERTY(bool addInsteadOfReplace READ addInsteadOfReplace WRITE setAddInsteadOfReplace NOTIFY
            addInstaedOfReplaceChanged)
    Q_PROPERTY(int captureMode READ captureMode WRITE setCaptureMode NOTIFY captureModeChanged)
    Q_PROPERTY(
        int shootMultipleFrames READ shootMultipleFrames WRITE setShootMultipleFrames NOTIFY shootMultipleFramesChanged)
    Q_PROPERTY(int shotsTaken READ shotsTaken NOTIFY shotsTakenChanged)
    Q_PROPERTY(int duplicateQuantity READ duplicateQuantity WRITE setDuplicateQuantity NOTIFY duplicateQuantityChanged)
    Q_PROPERTY(bool autoMaximizeRange READ autoMaximizeRange WRITE setAutoMaximizeRange NOTIFY autoMaximizeRangeChanged)

    Q_PROPERTY(int currentAction READ currentAction NOTIFY currentActionChanged)
    Q_PROPERTY(bool threading READ threading NOTIFY threadingChanged)
    Q_PROPERTY(QString progressAction READ progressAction NOTIFY progressActionChanged)
    Q_PROPERTY(int progressTotal READ progressTotal NOTIFY progressTotalChanged)
    Q_PROPERTY(int progressCurrent READ progressCurrent NOTIFY progressCurrentChanged)

    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY allSelectedChanged)
    Q_PROPERTY(bool deletionConfirmed READ deletionConfirmed WRITE setDeletionConfirmed NOTIFY deletionConfirmedChanged)
    Q_PROPERTY(bool goingToDeleteCurrentFrame READ goingToDeleteCurrentFrame WRITE setGoingToDeleteCurrentFrame NOTIFY
            goingToDeleteCurrentFrameChanged)

    Q_PROPERTY(bool copyModeOn READ copyModeOn WRITE setCopyModeOn NOTIFY copyModeOnChanged)
    Q_PROPERTY(bool cutModeOn READ cutModeOn WRITE setCutModeOn NOTIFY cutModeOnChanged)

    Q_PROPERTY(int undoCount READ undoCount NOTIFY undoCountChanged)
    Q_PROPERTY(int undoCurrent READ undoCurrent NOTIFY undoCurrentChanged)

    Q_PROPERTY(qreal timelineFps READ timelineFps WRITE setTimelineFps NOTIFY timelineFpsChanged)
    Q_PROPERTY(qreal interval READ interval NOTIFY intervalChanged)
    Q_PROPERTY(qreal duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(int actualFps READ actualFps NOTIFY actualFpsChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(int playDirection READ playDirection WRITE setPlayDirection NOTIFY playDirectionChanged)
    Q_PROPERTY(bool loop READ loop WRITE setLoop NOTIFY loopChanged)
    Q_PROPERTY(bool pendulum READ pendulum WRITE setPendulum NOTIFY pendulumChanged)
    Q_PROPERTY(bool flipFlopRunning READ flipFlopRunning WRITE setFlipFlopRunning NOTIFY flipFlopRunningChanged)
    Q_PROPERTY(bool playingCaptured READ playingCaptured WRITE setPlayingCaptured NOTIFY playingCapturedChanged)
    Q_PROPERTY(int startIndex READ startIndex WRITE setStartIndex NOTIFY startIndexChanged)

public:
    // Has to give m_nextGuid, m_captureMode and m_currentAction their first values: they are plain
    // ints declared without one, so reading them earlier would be undefined.
    explicit FramesModel(QObject *parent = nullptr);
    // Destroying a QFuture or its watcher does not wait for the job, so anything a pass on the
    // pool still uses of this object has to outlive that pass.
    ~FramesModel() override;

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    // By the Qt convention for list models a valid parent has no rows. QML bindings should use
    // framesCount, which has a notify signal, where this call has none.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Qt expects true only when the value was taken, with dataChanged emitted for the row; without
    // that signal the delegates keep showing the old value. setValue() offers the same kind of
    // change to QML by plain row number.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // The map is returned by value, so changing it in QML leaves the row as it was. A change has
    // to go back through modifyFrame() or setValue().
    Q_INVOKABLE QVariantMap get(int indx, bool compact = true) const;
    // QML passes arguments by position, so a caller that wants to set awareModel must spell out
    // all the flags before it. With the defaults a call is recorded for undo, unlike
    // appendFrameRecords(). An insertIndex of -1 is no row and stands for no position given.
    Q_INVOKABLE void appendFrame(QVariantMap frame, bool captured = false, int insertIndex = -1,
        bool storeForUndo = true, bool storeModifyUndo = true, bool awareModel = true);
    // Appends stored frames after the last one, as a project load does, in one
    // row insertion; nothing is recorded for undo.
    void appendFrameRecords(const QList<QVariantMap> &frames);
    Q_INVOKABLE void modifyFrame(
        QVariantMap macciB, int modifyIndex, bool saveForUndo = true, bool MultiCapture = false);
    Q_INVOKABLE void setValue(int row, int role, QVariant value);
    Q_INVOKABLE void refresh(int a, int b);
    Q_INVOKABLE QString role(int enumValue) const;
    Q_INVOKABLE int last() const;
    Q_INVOKABLE void clear();

    // directCall is false unless given, so a caller passing on a user's own edit has to say so;
    // RemoveOptions below tells the two cases apart.
    Q_INVOKABLE bool removeSingleFrame(int targetIndx = -1, bool storeForUndo = true, bool directCall = false);
    // The two flags come in the opposite order from removeSingleFrame(): here directCall is first
    // and storeForUndo second. Both are bool, so swapping them compiles without a warning and
    // changes what is recorded.
    Q_INVOKABLE void moveSingleFrame(int from, int to, bool directCall = false, bool storeForUndo = true);
    Q_INVOKABLE void duplicateSingleFrame(
        int from, int captureMode, int insAfterIndex = -1, bool directCall = false, int amountOfDuplicates = -1);
    Q_INVOKABLE void hideCurrentFrame();
    // Unlike the remove, move and duplicate calls, this one counts as a direct call by default, so
    // a background step has to pass false.
    Q_INVOKABLE void switchMirroredOnSingleFrame(int i, bool directCall = true);
    Q_INVOKABLE void cleanupCurrentFrame();

    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

    Q_INVOKABLE void searchStaticness(int from, int to);
    Q_INVOKABLE void checkImagesMissing(int from, int to);
    Q_INVOKABLE void cleanSelectedCapFrames();
    Q_INVOKABLE void cleanSelectedRefFrames();
    Q_INVOKABLE void cleanSelectedFrames();
    Q_INVOKABLE void duplicateSelected();
    Q_INVOKABLE void setSelectedMirrored();
    Q_INVOKABLE void setSelectedVisibility();
    Q_INVOKABLE void actionOnSelectedFrames(int action);
    // Stopping is cooperative: the step already computing is not interrupted, so its work can
    // still be going on when this returns.
    Q_INVOKABLE void stopThreadAction();

    Q_INVOKABLE void switchSelectionOnSingleFrame(int i, bool forceSelect = false);
    Q_INVOKABLE void addRangeToGroup(int start, int end);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void firstIndexInSelected();
    Q_INVOKABLE void copyFrame();
    Q_INVOKABLE int pasteFrame();

    Q_INVOKABLE void play();
    Q_INVOKABLE void stop();

    // Starts a background pass: kind 0 the selected frames, 1 nothing, 2 the
    // rows from..to. Refuses (false) while another action runs.
    bool iterateFrames(int action, int kind, int from = passArgAbsent, int to = passArgAbsent);
    // Translated name of an action for the progress display.
    static QString actionName(int action);
    // Called on the pool thread before each pass computes; a test holds a
    // running action with it. Unset, passes run straight away.
    void setPassGate(std::function<void()> gate) { m_passGate = std::move(gate); }
    // Monotonic time in nanoseconds that playback places its ticks by; unset,
    // the model's own steady clock.
    void setPlaybackClock(std::function<qint64()> nowNs) { m_playbackClock = std::move(nowNs); }

    // Part 0 clears captured, 1 reference, 2 all four picture names.
    void clearFrameContents(int row, int part);
    void hideFrame(int row, bool notify);

    // editable() and with it ready() stay false until the model is marked loaded, so bulk edits
    // cannot start on a half-read project.
    void setLoaded(bool loaded);
    // This is a reference to the live list, so a loop over it breaks if its body adds or removes
    // frames. A caller that needs a steady snapshot should copy the list, which is cheap because
    // QList shares its data until one side changes.
    const QList<FrameItem> &frames() const { return m_frames; }
    QHash<int, QByteArray> frameRoles() const { return m_roleNames; }
    // Role name ("capFull", "refFull", ...) to the folder holding that role's files.
    QHash<QString, QString> roleFolders() const { return m_roleFolders; }
    // Replaces the whole map rather than merging, so a role left out of folders loses its entry.
    // No signal is emitted, so views do not learn of the change.
    void setRoleFolders(const QHash<QString, QString> &folders) { m_roleFolders = folders; }
    void emitInserted();
    void requestCurrentUpdate();
    void clearCurrentImages();

    int framesCount() const { return int(m_frames.size()); }
    bool loaded() const { return m_loaded; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    int pointedGuid() const { return m_pointedGuid; }
    void setPointedGuid(int guid);
    QString currentCapturedThumb() const { return m_currentCapturedThumb; }
    QString currentCaptured() const { return m_currentCaptured; }
    QString currentReferenceThumb() const { return m_currentReferenceThumb; }
    QString currentReference() const { return m_currentReference; }
    bool currentMirrored() const { return m_currentMirrored; }
    bool hasCaptured() const { return m_hasCaptured; }
    bool hasReference() const { return m_hasReference; }
    int timelineRangeStart() const { return m_timelineRangeStart; }
    void setTimelineRangeStart(int value);
    int timelineRangeEnd() const { return m_timelineRangeEnd; }
    void setTimelineRangeEnd(int value);
    int timelineRangeSize() const { return m_timelineRangeSize; }
    int lastAccessedIndex() const { return m_lastAccessedIndex; }
    bool doubleDecker() const { return m_doubleDecker; }
    void setDoubleDecker(bool value);
    // With no frames there is nothing to replace, yet this reads false whatever the stored flag
    // says. A stored true therefore shows as false on an empty list and as true once the first
    // frame arrives, without the setter being called, so the notify signal is also due when the
    // list becomes empty or stops being so.
    bool addInsteadOfReplace() const { return !m_frames.isEmpty() && m_addInsteadOfReplace; }
    void setAddInsteadOfReplace(bool value);
    int captureMode() const { return m_captureMode; }
    void setCaptureMode(int value);
    int shootMultipleFrames() const { return m_shootMultipleFrames; }
    void setShootMultipleFrames(int value);
    int shotsTaken() const { return m_shotsTaken; }
    int duplicateQuantity() const { return m_duplicateQuantity; }
    void setDuplicateQuantity(int value);
    bool autoMaximizeRange() const { return m_autoMaximizeRange; }
    void setAutoMaximizeRange(bool value);

    int currentAction() const { return m_currentAction; }
    bool threading() const { return m_threading; }
    QString progressAction() const { return m_progressAction; }
    int progressTotal() const { return m_progressTotal; }
    int progressCurrent() const { return m_progressCurrent; }

    // Counts list entries, so a guid entered twice would be counted twice; the list must stay free
    // of duplicates.
    int selectedCount() const { return int(m_selectedGuids.size()); }
    bool allSelected() const { return m_allSelected; }
    bool deletionConfirmed() const { return m_deletionConfirmed; }
    void setDeletionConfirmed(bool value);
    bool goingToDeleteCurrentFrame() const { return m_goingToDeleteCurrentFrame; }
    void setGoingToDeleteCurrentFrame(bool value);

    int undoCount() const { return int(m_undos.size()); }
    int undoCurrent() const { return m_undoCurrent; }

    bool copyModeOn() const { return m_copyModeOn; }
    void setCopyModeOn(bool value);
    bool cutModeOn() const { return m_cutModeOn; }
    void setCutModeOn(bool value);

    qreal timelineFps() const { return m_timelineFps; }
    void setTimelineFps(qreal value);
    qreal interval() const { return m_interval; }
    qreal duration() const { return m_duration; }
    int actualFps() const { return m_actualFps; }
    bool playing() const { return m_playing; }
    bool paused() const { return m_paused; }
    int playDirection() const { return m_playDirection; }
    void setPlayDirection(int value);
    bool loop() const { return m_loop; }
    void setLoop(bool value);
    bool pendulum() const { return m_pendulum; }
    void setPendulum(bool value);
    bool flipFlopRunning() const { return m_flipFlopRunning; }
    void setFlipFlopRunning(bool value);
    bool playingCaptured() const { return m_playingCaptured; }
    void setPlayingCaptured(bool value);
    int startIndex() const { return m_startIndex; }
    void setStartIndex(int value);

public slots:
    void calcTimelineRangeSize();
    // The parent, first and last arguments match those of rowsInserted and rowsRemoved, so this
    // slot and the others of the same shape can be connected to them directly. The defaults let
    // them be called plainly as well.
    void calculateRange(const QModelIndex &parent = QModelIndex(), int first = 0, int last = 0);
    void selectLastFrame(const QModelIndex &parent = QModelIndex(), int first = 0, int last = 0);
    void setCurrentImages();
    void emitChanged(int action);
    void cleanSelectedList(const QModelIndex &parent = QModelIndex(), int first = 0, int last = 0);
    void dismissUndos(const QModelIndex &parent = QModelIndex(), int first = 0, int last = 0);
    void calcLastUndoIndex();
    void iterateFramesCompleted();
    void updateDuration();
    void moveIndex();
    void setActualFps();
    void rewind();

signals:
    void calcContentWidth();
    void contentWidthChanged();
    void selectedCountChanged();
    void allSelectedChanged();
    void doubleDeckerChanged();
    void progressTotalChanged(int total);
    void progressCurrentChanged(int current);
    void progressActionChanged(const QString &action);
    void timelineRangeStartChanged();
    void timelineRangeEndChanged();
    void timelineRangeSizeChanged();
    void currentIndexChanged();
    void timelineFpsChanged();
    void playingChanged();
    void pausedChanged();
    void durationChanged();
    void intervalChanged();
    // Carries the arguments of rowsInserted and rowsRemoved, so either can be connected straight
    // to it, signal to signal.
    void countChanged(const QModelIndex &parent, int first, int last);
    void startWork(int action);
    void addedJustCapturedFrame(int index);
    // Separate from cutModeOnChanged, which is the signal the cutModeOn property notifies with; a
    // binding on that property does not react to this one.
    void cutmodeChanged();
    void currentCapturedThumbChanged();
    void currentCapturedChanged();
    void currentReferenceThumbChanged();
    void currentReferenceChanged();
    void hasCapturedChanged();
    void hasReferenceChanged();
    void flipFlopRunningChanged();
    void loadedChanged(const QModelIndex &parent, int first, int last);
    void actualFpsChanged();
    void loopChanged();
    void currentMirroredChanged();
    void startIndexChanged();
    void undoCountChanged();
    void undoCurrentChanged();
    // Notifies for pointedGuid, whose name differs, so a QML handler has to use the name of this
    // signal.
    void currentGuidChanged();
    void playDirectionChanged();
    void pendulumChanged();
    void timelineChanged(int action);
    void changed();
    void accessedIndex(int index);
    void deletionConfirmedChanged();
    void duplicateQuantityChanged();
    void autoMaximizeRangeChanged();
    void threadingChanged();
    void delayTrigger();
    void playingCapturedChanged();
    void currentActionChanged();
    // Must match the NOTIFY entry of addInsteadOfReplace letter for letter, since moc rejects a
    // property whose notify signal it cannot find. Renaming it means changing both, and the QML
    // handlers too.
    void addInstaedOfReplaceChanged();
    void lastAccessedIndexChanged();
    void goingToDeleteCurrentFrameChanged();
    void shootMultipleFramesChanged();
    void shotsTakenChanged();
    void captureModeChanged();
    void aboutToGoToNetFrame();
    void disconnectModel();
    void connectModel();
    void copyModeOnChanged();
    void cutModeOnChanged();
    void dublicateAndMoveFrames();
    void lastImageInserted(int index);
    void currentShouldBeUpdated();

private:
    bool busy() const;
    // Loaded, not playing and with frames: bulk edits may be asked for.
    bool editable() const { return m_loaded && !m_playing && !m_frames.isEmpty(); }
    // The full gate for starting a bulk edit. editable() alone answers whether the project's state
    // allows one and says nothing about an action already running.
    bool ready() const { return !busy() && editable(); }
    // With 3 frames this accepts 0 to 2 and refuses -1 and 3. On an empty list it refuses
    // everything, so the -1 used for no row needs no test of its own.
    bool rowInList(int row) const { return row >= 0 && row < m_frames.size(); }
    // Answers for this moment only, which is why m_rangeFollowsFrames is remembered beside it: a
    // range over all of 10 frames no longer covers them all once an 11th is added, and by then the
    // range itself cannot tell whether it was meant to grow.
    bool rangeCoversAllFrames() const;
    void noteRangeChoice();
    void rangeAfterLoad();
    void restoreRange(int start, int end);
    // No table from guid to row is kept, so finding one means searching m_frames, and calling this
    // for many guids costs frames times guids. The row found is good only until the next
    // insertion, removal or move.
    int rowOfGuid(int guid) const;
    int takeNextGuid();
    // Maps are the form frames take in get(), appendFrame() and the undo records, while m_frames
    // holds FrameItem values. This and frameFromMap() convert between the two, so a new frame
    // field has to be handled in both or it is lost on the way.
    QVariantMap frameMap(int row, bool compact) const;
    FrameItem frameFromMap(const QVariantMap &map);
    // Naming the fields at the call keeps the two flags from being swapped, which a pair of bool
    // arguments would allow.
    struct RemoveOptions
    {
        // Has to be turned off when a removal replays history, since otherwise undoing would add
        // records to the list it is stepping through.
        bool storeForUndo = true;
        // A user's own edit, as opposed to a step of a background action.
        bool directCall = false;
    };
    void removeFrameAt(int row, RemoveOptions options);
    void setLastAccessedIndex(int row);
    // The list of guids and the ingroup flags describe the same selection, so both have to be
    // cleared together or rows would still be drawn as selected with a count of 0.
    void emptySelection();
    // Clears a confirmed delete that has not happened yet.
    void cancelPendingDeletion();
    // Needed when a selected frame goes away: a guid left behind would keep selectedCount too high
    // and name a frame that no row holds.
    void dropFromSelection(int guid);

    QVariantMap undoSection(int kind, int row, int finalRow) const;
    // A record is made in two parts around an edit. It is opened while m_frames still holds the
    // old state, which can no longer be read afterwards, and completed once the new state is
    // there.
    void openUndoRecord(int kind, int row, int finalRow = -1);
    void completeUndoRecord(int kind, int row, int finalRow = -1);
    // Serves undo() and redo() alike, with the flag choosing the direction.
    bool applyUndoSection(bool redo);
    // Names both frames by guid because the row numbers at the time of the edit need not fit the
    // list any more.
    void moveAfterGuid(int guid, int afterGuid);

    // Logs the refusal when an action runs or its pool job has not ended.
    bool refuseWhileBusy(int action) const;
    // Gathers what a pass needs while still on the GUI thread, so the job need not read m_frames,
    // which may change under it.
    PassInput passInput(int action, int kind, bool withFrames) const;
    void launch(const PassInput &input);
    void doRemoveFrames(int action);
    // Runs on the GUI thread, as it changes rows. A job on the pool cannot be recalled, so its
    // result may arrive after the action was given up; m_actionSerial has to be compared first. A
    // result from action 7 must be dropped when the current one is 8.
    void applyPassResult(const PassResult &result);
    void finishChainStep(int action);
    void setCurrentAction(int action);
    void resetProgress();
    void abandonAction();
    void startPlaying();
    // Works out which frame is due from the time passed, not from how often it was called. With a
    // period of 40 ms, a call 130 ms after the start belongs to tick 3, due at 120 ms; if tick 1
    // was the last shown, the frame of tick 2 is passed over with skipFrame().
    void playbackTick();
    // Arms for the time left to the next due moment. At 25 frames per second tick 10 is due at 400
    // ms; if it is handled at 403 ms, the timer for tick 11, due at 440 ms, gets 37 ms and not 40.
    void armPlaybackTimer();
    // Moves the play position one frame on, as the direction, loop and
    // pendulum say; false where playback ends.
    bool advancePlayPosition();
    // Passes over the frame at the play position without showing it; false
    // when that would end playback.
    bool skipFrame();
    qint64 playbackNowNs() const;
    // Kept as a double because few rates divide evenly: 30 frames per second gives 33,333,333.3
    // ns. Three such periods make 100 ms, where three timer intervals rounded to 33 ms would make
    // 99.
    double playbackPeriodNs() const;

    // The position in this list is the model row. Insertions, removals and moves have to sit
    // between the matching begin and end calls of QAbstractItemModel, or attached views lose track
    // of their rows.
    QList<FrameItem> m_frames;
    // Tells whether a guid is taken without a search through the rows. Guids must be unique, since
    // selection, copying and undo find frames by them.
    QSet<int> m_usedGuids;
    QHash<int, QByteArray> m_roleNames;
    QHash<QString, QString> m_roleFolders;
    int m_nextGuid;

    bool m_loaded = false;
    // Starts at 0 even though the list is empty, so it does not prove that such a row exists;
    // check it with rowInList() before using it.
    int m_currentIndex = 0;
    int m_pointedGuid = -1;
    // This and the following current values are copies of what the current frame holds, so they
    // have to be refreshed when another row becomes current and also when the current row is
    // edited.
    QString m_currentCapturedThumb;
    QString m_currentCaptured;
    QString m_currentReferenceThumb;
    QString m_currentReference;
    bool m_currentMirrored = false;
    bool m_hasCaptured = false;
    bool m_hasReference = false;
    int m_timelineRangeStart = 0;
    int m_timelineRangeEnd = 0;
    int m_timelineRangeSize = 0;
    int m_lastAccessedIndex = -1;
    bool m_doubleDecker = false;
    bool m_addInsteadOfReplace = false;
    int m_captureMode;
    int m_shootMultipleFrames = 1;
    int m_shotsTaken = 0;
    int m_duplicateQuantity = 1;
    bool m_autoMaximizeRange = true;
    // The range spans every frame and nobody narrowed it since.
    bool m_rangeFollowsFrames = true;

    int m_currentAction;
    bool m_threading = false;
    QString m_progressAction;
    int m_progressTotal = 0;
    int m_progressCurrent = 0;

    // Most recently selected first; mirrored in the frames' ingroup flags.
    QList<int> m_selectedGuids;
    // Stored rather than worked out on reading, so it must be updated when frames change as well
    // as when the selection does: with 5 of 5 selected, adding a sixth makes it false.
    bool m_allSelected = false;
    bool m_deletionConfirmed = false;
    bool m_goingToDeleteCurrentFrame = false;

    QList<QVariantMap> m_undos;
    // A position in m_undos, as m_lastUndo is, with -1 for none. Because the history is bounded,
    // dropping the oldest record moves the others down by one, and both positions have to follow.
    int m_undoCurrent = -1;
    int m_lastUndo = -1;

    bool m_copyModeOn = false;
    bool m_cutModeOn = false;
    // Guid of the frame to paste from, -1 for none. Being a guid it still fits after rows move,
    // but the frame may have been removed since, so it must be looked up again when pasting.
    int m_copyGuid = -1;

    // Cleared by stopThreadAction(); a chain stops after its current step.
    bool m_continue = false;
    // Tells the results of an abandoned action from the current one's.
    quint64 m_actionSerial = 0;
    QFuture<PassResult> m_future;
    // Emits its signals in the thread it lives in, which brings the end of a pool job back to the
    // GUI thread, where rows may be changed.
    QFutureWatcher<PassResult> m_watcher;
    // Called on a pool thread but set from outside without a lock, so it should be replaced only
    // while no pass is running.
    std::function<void()> m_passGate;

    qreal m_timelineFps = 25;
    qreal m_interval = 0;
    qreal m_duration = 0;
    int m_actualFps = 0;
    bool m_playing = false;
    // editable() looks at m_playing alone, so this flag by itself does not hold back edits.
    bool m_paused = false;
    int m_playDirection = 0;
    bool m_loop = true;
    bool m_pendulum = false;
    bool m_flipFlopRunning = false;
    bool m_playingCaptured = true;
    int m_startIndex = 0;
    // Rows of the visible frames of the range; the play position indexes it.
    QList<int> m_playList;
    // Not a model row: with rows 4 to 8 in the range and row 6 hidden, m_playList holds 4, 5, 7, 8
    // and position 2 means row 7.
    int m_playPosition = 0;
    int m_shownFrames = 0;
    // The timers have this object as parent, so they move with it to another thread. As members
    // they are destroyed before the QObject base deletes its children, so they are not deleted
    // twice.
    QTimer m_fpsMeter { this };
    QTimer m_playTimer { this };
    // Tick i is due i frame periods of the true frame rate after the start of
    // playback, computed from the start rather than summed, and each tick is
    // armed for the time left to its due time: neither the whole-millisecond
    // interval nor lateness adds up. A tick that comes late shows the frame
    // due at that moment.
    std::function<qint64()> m_playbackClock;
    // Gives a meaningful time only after start() has been called on it.
    QElapsedTimer m_playClock;
    // Only differences from this value count, so the clock may begin anywhere, but start and later
    // readings must come from the same clock.
    qint64 m_playStartNs = 0;
    qint64 m_tickNumber = 0;
    // Zero until playback sets it, so it must not be divided by before then. Changing it midway
    // would shift past ticks as well: tick 100 lies at 4 s with 40 ms but at 2 s with 20 ms, so a
    // new rate also needs a new start time and tick number.
    double m_playPeriodNs = 0;
    bool m_firstTick = false;
};
