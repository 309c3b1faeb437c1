/*
 * Runs the list-editing actions of FramesModel on a worker thread and compares rows, flags,
 * progress signals and undo records with expected values. A test fills a model, marks it loaded,
 * starts an action and then spins the event loop until currentAction() is back at ActNoAction,
 * because the results of a pass reach the model through that loop. Checks placed straight after
 * the starting call therefore see the action still in progress. Selection is kept both as an
 * ordered list and as the ingroup flag on each frame, and several tests compare the two. Most
 * expected orders follow from chains taking the newest selection first.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "checkedframesmodel.h"
#include "project/framesmodel.h"
#include "project/framespass.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Passes run on the thread pool: ample on a loaded two-core machine.
constexpr int waitMs = 30000;

// The three names are derived from one string, so "2" gives capFull "2", capTumb "2_t" and refFull
// "r2", and a check on one field cannot pass by reading another.
void fill(FramesModel &model, const QStringList &names)
{
    for (const QString &name : names)
        model.appendFrame(
            { { "capFull", name }, { "capTumb", name + "_t" }, { "refFull", "r" + name } }, false, -1, false);
    // Comes last because the model counts as ready only once loaded; dismiss(), for one, refuses
    // its normal work before that.
    model.setLoaded(true);
}

// Names start at "1" while rows start at 0, so row 3 holds "4". An expected order thus also shows
// which original row each frame came from.
QStringList numbered(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QString::number(i);
    return names;
}

// Identifies frames by capFull alone, so a copy looks the same as its source. Tests that need the
// identity of a frame compare guid instead.
QStringList order(const FramesModel &model)
{
    QStringList names;
    for (const FrameItem &f : model.frames())
        names << f.capFull;
    return names;
}

// Toggles rather than sets, so naming a row twice, or one already selected, deselects it. The
// order of rows matters too: the last one becomes the newest selection, which chains handle first.
void select(FramesModel &model, const QList<int> &rows)
{
    for (int row : rows)
        model.switchSelectionOnSingleFrame(row);
}

// Reduces the recorded emissions to their first argument, oldest first. It suits signals whose
// first argument converts to int.
QList<int> intsOf(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(0).toInt();
    return values;
}

} // namespace

// Qt Test calls the private slots in declaration order, starting with initTestCase(). A slot named
// with the suffix _data supplies the rows for the slot of the same name, which then runs once per
// row and reads its columns with QFETCH.
class tst_FramesActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rangePassVisitsTheDocumentedRows_data();
    void rangePassVisitsTheDocumentedRows();
    void staticnessMarksRunsOfTheSamePicture_data();
    void staticnessMarksRunsOfTheSamePicture();
    void staticnessSearchVisitsOnlyItsRange();
    void staticnessSearchMarksMissingFilesAndDismissesTheSelection();
    void deleteChainWalksTheSelectionWithProgress();
    void deleteChainStoppedMidwayLeavesTheRestSelectedAndUndoable();
    void deleteChainWithoutSelectionRemovesTheCurrentFrame();
    void secondActionWhileOneRunsIsRefused();
    void chainsPlaceFramesInSelectionOrder_data();
    void chainsPlaceFramesInSelectionOrder();
    void selectedFramesPassEditsOnlySelectedFrames_data();
    void selectedFramesPassEditsOnlySelectedFrames();
    void togglingAndForcingTheSelection();
    void rangeSelectionTogglesEveryRowOfTheRange();
    void allSelectedStaysUntilTheSelectionIsEmptied();
    void deletionConfirmationConcernsTheCurrentFrameOnlyWithoutSelection();
    void firstSelectedFrameBecomesCurrent();
    void dismissOutsideALoadedModelOnlyEmptiesTheList();
    void copyBufferHandsOutTheCopiedFrameOnce();
    void clearWhileAnActionRunsStopsItBeforeClearing();
    void clearReturnsOnlyAfterTheRunningPassHasEnded();
    void bulkEditsRunCleanlyWithAListViewAttached();
};

void tst_FramesActions::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.project is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.project.debug=true"));
}

// Both bounds of the result are inclusive. Equal or reversed arguments do not describe an inner
// range: the pass then starts at row 0 and ends at the second argument, so 3,3 gives 0 to 3 and
// 4,2 gives 0 to 2. An end past the list is cut to the last row.
void tst_FramesActions::rangePassVisitsTheDocumentedRows_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("whole list") << -1 << -1 << 0 << 5;
    QTest::newRow("one row starts at row 0") << 3 << 3 << 0 << 3;
    QTest::newRow("inner range") << 2 << 4 << 2 << 4;
    QTest::newRow("from row 0") << 0 << 4 << 0 << 4;
    QTest::newRow("end beyond the list") << 3 << 10 << 3 << 5;
    QTest::newRow("only a start") << 2 << passArgAbsent << 2 << 5;
    QTest::newRow("reversed") << 4 << 2 << 0 << 2;
}

void tst_FramesActions::rangePassVisitsTheDocumentedRows()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, first);
    QFETCH(int, last);
    QCOMPARE(passRowRange(6, from, to), qMakePair(first, last));
}

// In a run of equal neighbours the first frame gets 0, the inner ones 1 and the last 2; a frame
// without an equal neighbour gets -1. So b b b becomes 0, 1, 2, while a a has no inner frame and
// becomes 0, 2.
void tst_FramesActions::staticnessMarksRunsOfTheSamePicture_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("mirroredRow");
    QTest::addColumn<QList<int>>("states");
    QTest::newRow("a a b b b c") << QStringList { "a", "a", "b", "b", "b", "c" } << -1
                                 << QList<int> { 0, 2, 0, 1, 2, -1 };
    // Row 3 is the middle b. Mirroring it makes it differ from both neighbours, which leaves rows
    // 2, 3 and 4 as three single frames with -1 each.
    QTest::newRow("a mirrored frame breaks the run")
        << QStringList { "a", "a", "b", "b", "b", "c" } << 3 << QList<int> { 0, 2, -1, -1, -1, -1 };
    QTest::newRow("one frame") << QStringList { "a" } << -1 << QList<int> { -1 };
    // Two empty names are equal as strings but do not form a run, so both stay at -1.
    QTest::newRow("frames without a picture") << QStringList { "a", "a", "", "" } << -1 << QList<int> { 0, 2, -1, -1 };
}

void tst_FramesActions::staticnessMarksRunsOfTheSamePicture()
{
    QFETCH(QStringList, names);
    QFETCH(int, mirroredRow);
    QFETCH(QList<int>, states);
    FramesModel model;
    fill(model, names);
    if (mirroredRow >= 0)
        model.setValue(mirroredRow, Nl::Mirrored, true);
    model.searchStaticness(-1, -1);
    // No event has been processed since the call, so this shows that the action is registered
    // before searchStaticness() returns and that the work is left to the thread.
    QCOMPARE(model.currentAction(), int(Nl::ActSearchStaticness));
    QVERIFY(model.threading());
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    QList<int> found;
    for (const FrameItem &f : model.frames())
        found << f.staticState;
    QCOMPARE(found, states);
}

// Seeds each row with 7, a state the search does not produce here, so that rows it never wrote can
// be told from rows it computed.
void tst_FramesActions::staticnessSearchVisitsOnlyItsRange()
{
    FramesModel model;
    CheckedFramesModel checked(&model);
    fill(model, { "a", "a", "a", "a", "a", "a" });
    for (int row = 0; row < 6; ++row)
        model.setValue(row, Nl::StaticState, 7);
    // Equal arguments mean rows 0 to 3, as in the row range table.
    model.searchStaticness(3, 3);
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    QList<int> found;
    for (const FrameItem &f : model.frames())
        found << f.staticState;
    // Row 3 gets 1 and not 2 because row 4 holds the same picture: the run goes on past the range,
    // even though rows 4 and 5 are not written and keep their 7.
    QCOMPARE(found, QList<int>({ 0, 1, 1, 1, 7, 7 }));
}

// Only a.png exists, as an empty file, which is enough for it to count as present. The other
// captured file and both reference files are reported and flagged. The search also empties the
// selection made beforehand.
void tst_FramesActions::staticnessSearchMarksMissingFilesAndDismissesTheSelection()
{
    QTemporaryDir dir;
    QFile present(dir.filePath("a.png"));
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.close();
    FramesModel model;
    fill(model, { "a.png", "b.png" });
    model.setRoleFolders({ { "capFull", dir.path() + "/" }, { "refFull", dir.path() + "/" } });
    select(model, { 0, 1 });

    // An announced message that never arrives fails the test, so these lines are checks as well as
    // filters. They depend on the debug rule set in initTestCase().
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Missing Captured: .*/b.png"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Missing Reference: .*/ra.png"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Missing Reference: .*/rb.png"));
    model.searchStaticness(-1, -1);
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    QVERIFY(!model.frames().at(0).capfullmiss);
    QVERIFY(model.frames().at(1).capfullmiss);
    QVERIFY(model.frames().at(0).reffullmiss);
    QCOMPARE(model.selectedCount(), 0);
    QVERIFY(!model.frames().at(0).ingroup && !model.frames().at(1).ingroup);
}

void tst_FramesActions::deleteChainWalksTheSelectionWithProgress()
{
    FramesModel model;
    CheckedFramesModel checked(&model);
    fill(model, numbered(5));
    select(model, { 1, 3, 4 });
    // The spies are created after the selection is made, so they record the chain alone.
    QSignalSpy current(&model, &FramesModel::progressCurrentChanged);
    QSignalSpy total(&model, &FramesModel::progressTotalChanged);
    QSignalSpy action(&model, &FramesModel::progressActionChanged);
    QSignalSpy timeline(&model, &FramesModel::timelineChanged);

    model.actionOnSelectedFrames(Nl::ActDelete);
    // The action name and total are set before the call returns, so a progress display has them
    // before the first frame is handled.
    QCOMPARE(model.progressAction(), QStringLiteral("Delete"));
    QCOMPARE(model.progressTotal(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);

    QCOMPARE(order(model), QStringList({ "1", "3" }));
    // Three frames give the steps 0, 1 and 2. One more 0 comes ahead of them, and the closing 0 is
    // the reset at the end.
    QCOMPARE(intsOf(current), QList<int>({ 0, 0, 1, 2, 0 }));
    QCOMPARE(intsOf(total).last(), 0);
    QCOMPARE(action.last().at(0).toString(), QString());
    // The timeline signal is sent once for the whole chain, while undo keeps one record per
    // deleted frame.
    QCOMPARE(intsOf(timeline), QList<int>({ int(Nl::ActDelete) }));
    QCOMPARE(model.selectedCount(), 0);
    QCOMPARE(model.undoCount(), 3);
    for (int i = 0; i < 3; ++i)
        model.undo();
    QCOMPARE(order(model), numbered(5));
}

void tst_FramesActions::deleteChainStoppedMidwayLeavesTheRestSelectedAndUndoable()
{
    FramesModel model;
    fill(model, numbered(5));
    // Guids are kept instead of names so that the last comparison proves undo brings back the same
    // frames, not new ones with equal content.
    QList<int> before;
    for (const FrameItem &f : model.frames())
        before << f.guid;
    select(model, { 1, 2, 3 });
    // Stopping at step 1 does not cancel that step: steps 0 and 1 both complete, which gives two
    // deletions and two undo records.
    connect(&model, &FramesModel::progressCurrentChanged, &model, [&model](int step) {
        if (step == 1)
            model.stopThreadAction();
    });
    QTest::ignoreMessage(QtDebugMsg, "We were interrupted but we still have items");
    model.actionOnSelectedFrames(Nl::ActDelete);
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);

    // The newest selection (rows 3 and 2) went first; row 1 stays, selected.
    QCOMPARE(order(model), QStringList({ "1", "2", "5" }));
    QCOMPARE(model.selectedCount(), 1);
    QVERIFY(model.frames().at(1).ingroup);
    QCOMPARE(model.undoCount(), 2);
    model.undo();
    model.undo();
    QList<int> after;
    for (const FrameItem &f : model.frames())
        after << f.guid;
    QCOMPARE(after, before);
}

// With nothing selected, the delete chain falls back to the current frame. Afterwards both the
// confirmation and the current-frame mark are cleared, so neither carries over to a later delete.
void tst_FramesActions::deleteChainWithoutSelectionRemovesTheCurrentFrame()
{
    FramesModel model;
    fill(model, numbered(3));
    model.setCurrentIndex(1);
    model.setDeletionConfirmed(true);
    QVERIFY(model.goingToDeleteCurrentFrame());
    model.actionOnSelectedFrames(Nl::ActDelete);
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    QCOMPARE(order(model), QStringList({ "1", "3" }));
    QVERIFY(!model.deletionConfirmed());
    QVERIFY(!model.goingToDeleteCurrentFrame());
}

// While one action is current, other edits are turned away without being queued. Nothing here
// processes events until the final wait, so the search remains the current action throughout.
void tst_FramesActions::secondActionWhileOneRunsIsRefused()
{
    FramesModel model;
    fill(model, numbered(3000));
    select(model, { 0 });
    model.searchStaticness(-1, -1);

    // In these messages 14 is the running search, and 4 and 1 are the refused actions. The thread
    // state may be 0 or 1, because the worker can finish its rows before the event loop gets to
    // end the action.
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("One action still running: 14 or thread is busy: [01]. Cannot start action: 4"));
    model.cleanSelectedFrames();
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("One action still running: 14 or thread is busy: [01]. Cannot start action: 1"));
    model.actionOnSelectedFrames(Nl::ActDelete);
    QTest::ignoreMessage(QtDebugMsg, "Unable to perform Undo action - model is being used by the Thread");
    model.undo();
    // The single-row edits are refused as well: removal reports it by returning false, and the
    // move is checked through the unchanged order below.
    QVERIFY(!model.removeSingleFrame(0, true, true));
    model.moveSingleFrame(0, 5, true);
    // QDebug prints a streamed QString in quotes, so the quotes are part of the expected text.
    QTest::ignoreMessage(QtDebugMsg, "\"duplicateSingleFrame: cannot run. Current action=14\"");
    model.duplicateSingleFrame(0, Nl::CaptureModeAppend, 0, true, 1);

    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    QCOMPARE(model.framesCount(), 3000);
    QCOMPARE(model.frames().at(0).capFull, QStringLiteral("1"));
    QCOMPARE(model.frames().at(1).capFull, QStringLiteral("2"));
}

// The pointed frame is "6" and the selection is "2" then "4". The newest goes first: "4" is put
// after "6", then "2" is put directly after "6" as well, giving 6, 2, 4. Working backwards is what
// keeps the selection order in the result.
void tst_FramesActions::chainsPlaceFramesInSelectionOrder_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("move after the pointed frame")
        << int(Nl::ActMoveFrames) << QStringList { "1", "3", "5", "6", "2", "4" };
    QTest::newRow("copy after the pointed frame")
        << int(Nl::ActDuplicateAndMoveFrames) << QStringList { "1", "2", "3", "4", "5", "6", "2", "4" };
    QTest::newRow("copy after itself") << int(Nl::ActDuplicateFrames)
                                       << QStringList { "1", "2", "2", "3", "4", "4", "5", "6" };
}

void tst_FramesActions::chainsPlaceFramesInSelectionOrder()
{
    QFETCH(int, action);
    QFETCH(QStringList, expected);
    FramesModel model;
    CheckedFramesModel checked(&model);
    fill(model, numbered(6));
    model.setCurrentIndex(5);
    select(model, { 1, 3 });
    QSignalSpy disconnected(&model, &FramesModel::disconnectModel);
    QSignalSpy connected(&model, &FramesModel::connectModel);
    QSignalSpy timeline(&model, &FramesModel::timelineChanged);

    model.actionOnSelectedFrames(action);
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    QCOMPARE(order(model), expected);
    QCOMPARE(intsOf(timeline), QList<int>({ action }));
    // Only copying each frame after itself makes the model send one disconnect and connect pair;
    // the other two chains send neither.
    const int resets = action == Nl::ActDuplicateFrames ? 1 : 0;
    QCOMPARE(disconnected.count(), resets);
    QCOMPARE(connected.count(), resets);
    QCOMPARE(model.selectedCount(), 2); // only a delete empties the selection

    // undoCurrent() drops below zero when nothing is left to undo, so the test need not know how
    // many records each kind of chain leaves.
    while (model.undoCurrent() >= 0)
        model.undo();
    QCOMPARE(order(model), numbered(6));
}

// Clearing and mirroring leave one undo record per selected frame, hence 2. Hiding leaves none, so
// undo cannot reverse it.
void tst_FramesActions::selectedFramesPassEditsOnlySelectedFrames_data()
{
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("edited");
    QTest::addColumn<QVariant>("untouched");
    QTest::addColumn<int>("undoRecords");
    QTest::newRow("clear captured") << "cap"
                                    << "capFull" << QVariant(QString()) << QVariant(QString("1")) << 2;
    QTest::newRow("clear reference") << "ref"
                                     << "refFull" << QVariant(QString()) << QVariant(QString("r1")) << 2;
    QTest::newRow("clear all keeps no names") << "all"
                                              << "capTumb" << QVariant(QString()) << QVariant(QString("1_t")) << 2;
    QTest::newRow("mirror") << "mirror"
                            << "mirrored" << QVariant(true) << QVariant(false) << 2;
    QTest::newRow("hide") << "hide"
                          << "hidden" << QVariant(true) << QVariant(false) << 0;
}

void tst_FramesActions::selectedFramesPassEditsOnlySelectedFrames()
{
    QFETCH(QString, pass);
    QFETCH(QString, field);
    QFETCH(QVariant, edited);
    QFETCH(QVariant, untouched);
    QFETCH(int, undoRecords);
    FramesModel model;
    CheckedFramesModel checked(&model);
    // The first and last frames share the name "1", so one expected value serves for the
    // unselected rows on both sides of the selection.
    fill(model, { "1", "2", "3", "1" });
    select(model, { 1, 2 });
    if (pass == "cap")
        model.cleanSelectedCapFrames();
    else if (pass == "ref")
        model.cleanSelectedRefFrames();
    else if (pass == "all")
        model.cleanSelectedFrames();
    else if (pass == "mirror")
        model.setSelectedMirrored();
    else
        model.setSelectedVisibility();
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    QCOMPARE(model.get(1).value(field), edited);
    QCOMPARE(model.get(2).value(field), edited);
    QCOMPARE(model.get(0).value(field), untouched);
    QCOMPARE(model.get(3).value(field), untouched);
    QCOMPARE(model.undoCount(), undoRecords);
    // The selection and the frames' flags agree afterwards.
    int flagged = 0;
    // Each flag adds 0 or 1. Comparing the sum with selectedCount() checks that the two agree
    // without fixing whether a pass keeps or drops the selection.
    for (const FrameItem &f : model.frames())
        flagged += f.ingroup;
    QCOMPARE(flagged, model.selectedCount());
}

// A plain call toggles, whereas passing true keeps the row selected and moves it to the newest
// place in the list.
void tst_FramesActions::togglingAndForcingTheSelection()
{
    FramesModel model;
    fill(model, numbered(4));
    select(model, { 0, 2 });
    QCOMPARE(model.selectedCount(), 2);
    model.switchSelectionOnSingleFrame(0);
    QCOMPARE(model.selectedCount(), 1);
    QVERIFY(!model.frames().at(0).ingroup);

    const int guid = model.frames().at(2).guid;
    model.switchSelectionOnSingleFrame(1);
    QTest::ignoreMessage(
        QtDebugMsg, qPrintable(QStringLiteral("\"Dublicate %1. Removed dublicate guids 1\"").arg(guid)));
    // The list held row 2 and then row 1. The older entry for row 2 is removed before the new one
    // is added, so the count stays at 2 and only the order changes.
    model.switchSelectionOnSingleFrame(2, true);
    QCOMPARE(model.selectedCount(), 2);
    QVERIFY(model.frames().at(2).ingroup);
    QCOMPARE(model.lastAccessedIndex(), 2);
    // Row 2 is now the most recent selection: a move chain handles it first.
    model.setCurrentIndex(3);
    model.actionOnSelectedFrames(Nl::ActMoveFrames);
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    // The chain puts "3" after "4" first and then "2" directly after "4", giving 1, 4, 2, 3. Had
    // row 2 kept its old place in the selection, "2" and "3" would be swapped.
    QCOMPARE(order(model), QStringList({ "1", "4", "2", "3" }));
}

// The ends may come in either order: 5,2 covers rows 2 to 5. Each row is toggled by itself, so
// rows 3 and 4, selected before, drop out while 2 and 5 come in.
void tst_FramesActions::rangeSelectionTogglesEveryRowOfTheRange()
{
    FramesModel model;
    fill(model, numbered(7));
    select(model, { 3, 4 });
    model.addRangeToGroup(5, 2);
    QList<int> selected;
    for (int row = 0; row < 7; ++row) {
        if (model.frames().at(row).ingroup)
            selected << row;
    }
    QCOMPARE(selected, QList<int>({ 2, 5 }));
    QCOMPARE(model.selectedCount(), 2);
    // The last row is 6, so the request is rejected as a whole and not cut to fit, unlike the row
    // range of a pass.
    model.addRangeToGroup(0, 7); // beyond the list: nothing
    QCOMPARE(model.selectedCount(), 2);
}

// allSelected() records that everything was selected at once and does not follow the count: it
// stays true with two of three frames selected and falls only when the selection becomes empty.
void tst_FramesActions::allSelectedStaysUntilTheSelectionIsEmptied()
{
    FramesModel model;
    fill(model, numbered(3));
    model.selectAll();
    QVERIFY(model.allSelected());
    QCOMPARE(model.selectedCount(), 3);
    model.switchSelectionOnSingleFrame(1);
    QVERIFY(model.allSelected());
    model.dismiss();
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    QVERIFY(!model.allSelected());
    QCOMPARE(model.selectedCount(), 0);
    for (const FrameItem &f : model.frames())
        QVERIFY(!f.ingroup);
}

// The mark for the current frame depends on whether a selection exists when the confirmation is
// given, so the confirmation is withdrawn and given again after the selection changes.
void tst_FramesActions::deletionConfirmationConcernsTheCurrentFrameOnlyWithoutSelection()
{
    FramesModel model;
    fill(model, numbered(3));
    model.setDeletionConfirmed(true);
    QVERIFY(model.goingToDeleteCurrentFrame());
    model.setDeletionConfirmed(false);
    select(model, { 0 });
    model.setDeletionConfirmed(true);
    QVERIFY(!model.goingToDeleteCurrentFrame());
    QSignalSpy confirmed(&model, &FramesModel::deletionConfirmedChanged);
    // Setting the value it already has sends no signal.
    model.setDeletionConfirmed(true);
    QCOMPARE(confirmed.count(), 0);
}

// "First" means the lowest row and not the earliest choice: 4, 2, 5 gives row 2.
void tst_FramesActions::firstSelectedFrameBecomesCurrent()
{
    FramesModel model;
    fill(model, numbered(6));
    model.setCurrentIndex(0);
    select(model, { 4, 2, 5 });
    model.firstIndexInSelected();
    QCOMPARE(model.currentIndex(), 2);

    model.dismiss();
    QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
    model.firstIndexInSelected();
    QCOMPARE(model.currentIndex(), 5); // empty selection: the last frame
}

// On a model that is not loaded, dismiss() empties the list at once, which is why no wait is
// needed, and leaves the ingroup flags alone. Here the count is 0 while row 1 is still flagged.
void tst_FramesActions::dismissOutsideALoadedModelOnlyEmptiesTheList()
{
    FramesModel model;
    fill(model, numbered(2));
    select(model, { 0 });
    model.setLoaded(false);
    select(model, { 1 });
    QTest::ignoreMessage(QtDebugMsg, "\"Unready to Dismiss: 0\"");
    model.dismiss();
    QCOMPARE(model.selectedCount(), 0);
    QVERIFY(model.frames().at(1).ingroup);
}

// The buffer holds a guid and not a row, so it still finds the frame after a move. A successful
// paste empties it, and the next paste returns -1.
void tst_FramesActions::copyBufferHandsOutTheCopiedFrameOnce()
{
    FramesModel model;
    fill(model, numbered(4));
    model.setCurrentIndex(1);
    const int guid = model.pointedGuid();
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("\"Copy frame to fuffer: %1\"").arg(guid)));
    model.copyFrame();
    model.moveSingleFrame(1, 3);
    QCOMPARE(model.pasteFrame(), 3); // found by guid after the move
    QTest::ignoreMessage(QtDebugMsg, "\"pasteFrame: Bad guid: -1 or busy or m_frames is empty\"");
    QCOMPARE(model.pasteFrame(), -1);

    // The last check relies on the current index having followed the moved frame to row 3, so that
    // the frame copied here is the one removed next.
    model.copyFrame();
    model.removeSingleFrame(3);
    QCOMPARE(model.pasteFrame(), -1); // the copied frame is gone

    FramesModel empty;
    QTest::ignoreMessage(QtDebugMsg, "\"copyFrame: Bad guid: -1 or busy\"");
    empty.copyFrame();
}

// Half of the 400 frames are queued for deletion, which leaves plenty of work when clear() is
// called. No wait follows clear(): the action, the progress and the frames must be reset by the
// time it returns.
void tst_FramesActions::clearWhileAnActionRunsStopsItBeforeClearing()
{
    FramesModel model;
    fill(model, numbered(400));
    for (int row = 0; row < 400; row += 2)
        model.switchSelectionOnSingleFrame(row);
    model.actionOnSelectedFrames(Nl::ActDelete);
    QVERIFY(model.threading());

    QTest::ignoreMessage(QtDebugMsg, "clear()");
    model.clear();
    QCOMPARE(model.framesCount(), 0);
    QCOMPARE(model.currentAction(), int(Nl::ActNoAction));
    QCOMPARE(model.progressTotal(), 0);

    fill(model, { "next", "project" });
    // The pass ended inside clear(): what it left queued is delivered now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(order(model), QStringList({ "next", "project" }));
    QCOMPARE(model.undoCount(), 0);
}

// Holds the pass at a gate and lets it go only while clear() is running, then looks at whether the
// pass got through before clear() returned.
void tst_FramesActions::clearReturnsOnlyAfterTheRunningPassHasEnded()
{
    FramesModel model;
    fill(model, numbered(6));
    select(model, { 1, 2, 3 });
    QSemaphore held;
    QSemaphore release;
    std::atomic<bool> passEnded = false;
    // The gate runs as part of the pass: it reports its arrival through held, blocks on release
    // and sets the flag only after getting a permit.
    model.setPassGate([&] {
        held.release();
        release.acquire();
        passEnded = true;
    });
    model.actionOnSelectedFrames(Nl::ActDelete);
    // Makes sure the pass is really standing at the gate; otherwise clear() could find nothing to
    // wait for and the test would prove nothing.
    QVERIFY(held.tryAcquire(1, waitMs));

    // Released from another thread: clear() blocks the GUI thread meanwhile.
    // The head start lets clear() reach its wait; where a loaded machine
    // spends it elsewhere, the check only gets weaker, it cannot fail.
    std::thread releaser([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The gate takes one permit per call, so the surplus keeps later calls from blocking.
        release.release(100);
    });
    QTest::ignoreMessage(QtDebugMsg, "clear()");
    model.clear();
    // Read before the join, since a pass that ended during the join would otherwise count as
    // having ended in time.
    const bool endedBeforeClearReturned = passEnded;
    // Must come before the checks: a failing QVERIFY returns from the function, and destroying a
    // thread that is still joinable terminates the program.
    releaser.join();
    QVERIFY(endedBeforeClearReturned);
    QCOMPARE(model.framesCount(), 0);
    QCOMPARE(model.currentAction(), int(Nl::ActNoAction));
    // The gate refers to local variables declared after the model, which are destroyed before it,
    // so it is taken out while they still exist.
    model.setPassGate({});
}

void tst_FramesActions::bulkEditsRunCleanlyWithAListViewAttached()
{
    // Set before anything else so that a warning from the QML bindings or from the model, at any
    // step, fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    QTemporaryDir dir;
    QFile qml(dir.filePath("timeline.qml"));
    QVERIFY(qml.open(QIODevice::WriteOnly));
    // Rows are 4 high in a view of 600, room for 150, so the initial 120 frames are all on screen.
    // The delegate reads many roles, which makes the bindings react to the edits that follow.
    qml.write(R"(
import QtQuick
ListView {
    width: 400; height: 600
    model: FramesModel
    delegate: Rectangle {
        width: 400; height: 4
        color: ingroup ? "orange" : mirrored ? "blue" : "grey"
        opacity: hidden ? 0.5 : 1
        property string label: capFull + capTumb + refFull + guid + static + phase + gotCapImg + capfullmiss
    }
}
)");
    qml.close();

    FramesModel model;
    CheckedFramesModel checked(&model);
    QQuickView view;
    // The name must be known before setSource(), because the document looks up FramesModel while
    // it loads.
    view.rootContext()->setContextProperty(QStringLiteral("FramesModel"), &model);
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *list = view.rootObject();
    // Waits for the action to end and then for the view to show as many rows as the model has, so
    // that each edit starts from a list that has caught up.
    auto settle = [&] {
        QTRY_COMPARE_WITH_TIMEOUT(model.currentAction(), int(Nl::ActNoAction), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), model.rowCount(), waitMs);
    };

    fill(model, numbered(120));
    settle();
    model.setCurrentIndex(60);
    // Rows 0, 7 and so on up to 119 make 18 selected frames. Moving and copying keep the
    // selection, so the two copy chains raise the count to 138 and then 156.
    for (int row = 0; row < 120; row += 7)
        model.switchSelectionOnSingleFrame(row);
    model.actionOnSelectedFrames(Nl::ActMoveFrames);
    settle();
    model.actionOnSelectedFrames(Nl::ActDuplicateAndMoveFrames);
    settle();
    model.actionOnSelectedFrames(Nl::ActDuplicateFrames);
    settle();
    model.setSelectedMirrored();
    settle();
    model.searchStaticness(-1, -1);
    settle();
    // The staticness search has emptied the selection, so a new one is needed, taken from the
    // current row count because the copies made the list longer.
    for (int row = 1; row < model.rowCount(); row += 5)
        model.switchSelectionOnSingleFrame(row);
    model.setSelectedVisibility();
    settle();
    model.addRangeToGroup(10, 40);
    model.actionOnSelectedFrames(Nl::ActDelete);
    settle();
    // Undoing and redoing in long series, with no pause between the steps, makes the view follow
    // many insertions and removals in one go.
    for (int i = 0; i < 40; ++i)
        model.undo();
    settle();
    for (int i = 0; i < 20; ++i)
        model.redo();
    settle();
    model.clear();
    settle();
    QCOMPARE(list->property("count").toInt(), 0);
}

QTEST_MAIN(tst_FramesActions)
#include "tst_framesactions.moc"
