/*
 * Exercises FramesModel as a list model, as a store of frames and as an undo history, with short
 * hand-written lists and with bulk loads of up to 100000 frames. Many tests go through fill(),
 * which appends frames without undo records and marks the model loaded; that makes the last frame
 * current and starts an empty history, so later counts begin at zero. ShadowView rebuilds the row
 * order from signals, and storedFrames() supplies awkward project data. Expected debug messages
 * are declared before the call that logs them, because Qt Test fails a test whose announced
 * message does not come.
 */
#include "base/globals.h"
#include "base/nl.h"
#include "checkedframesmodel.h"
#include "project/framesmodel.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Frames named by their captured picture, loaded as a project would be.
void fill(FramesModel &model, const QStringList &names)
{
    // Row -1 appends, and the final false keeps the frames out of the undo history. setLoaded
    // comes last, since it picks the current frame from the list and, until it is called, get()
    // returns the empty frame map.
    for (const QString &name : names)
        model.appendFrame({ { "capFull", name }, { "capTumb", name + "_t" } }, false, -1, false);
    model.setLoaded(true);
}

QStringList order(const FramesModel &model)
{
    QStringList names;
    for (const FrameItem &f : model.frames())
        names << f.capFull;
    return names;
}

QList<int> guids(const FramesModel &model)
{
    QList<int> list;
    for (const FrameItem &f : model.frames())
        list << f.guid;
    return list;
}

// Keeps its own copy of the guids in row order from the model's row
// announcements alone, as an attached view does.
class ShadowView : public QObject
{
public:
    // Starts empty and copies nothing from the model, so it has to be attached before the first
    // frame is added. The model pointer is not owned; the tests declare the view after the model,
    // so the view is destroyed first.
    explicit ShadowView(FramesModel *model)
        : m_model(model)
    {
        // Reads the guid back from the model inside the signal, so the new rows must already be
        // readable there. Going upwards from first keeps the insert positions valid.
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row)
                m_guids.insert(row, m_model->data(m_model->index(row), Nl::GUID).toInt());
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { m_guids.remove(first, last - first + 1); });
        connect(model, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int start, int, const QModelIndex &, int destination) {
                // Qt gives the destination as the row to insert before, counted before the move.
                // When a row goes down, taking it out shifts that place by one: from 0 to before 3
                // becomes move(0, 2). A single row per signal is assumed, as the end of the moved
                // block is ignored.
                m_guids.move(start, destination > start ? destination - 1 : destination);
            });
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
            QVERIFY(a.isValid() && b.isValid() && a.row() <= b.row() && b.row() < m_model->rowCount());
        });
    }
    QList<int> guids() const { return m_guids; }

private:
    FramesModel *m_model;
    QList<int> m_guids;
};

// What a project load hands over per frame: stored guids (some repeated or
// out of range), names, flags and numbers of every type the file gives.
QList<QVariantMap> storedFrames(int count, int firstGuid)
{
    QList<QVariantMap> maps;
    maps.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("f%1").arg(i);
        // static runs through -1, 0, 1 and 2, and phase through 0 to 6. The rules below repeat at
        // different prime intervals, so the odd cases spread out and sometimes meet in one frame.
        QVariantMap map { { "capFull", name + ".png" }, { "capTumb", name + "_t.jpg" }, { "guid", firstGuid + i },
            { "mirrored", i % 3 == 0 }, { "hidden", i % 5 == 0 }, { "static", i % 4 - 1 }, { "phase", i % 7 } };
        if (i % 2)
            map.insert("refFull", "r" + name);
        // Later rules win: when several touch the guid, the out of range 7 replaces the repeated
        // one, and removal beats both. Frame 4 repeats the guid of frame 0, frame 6 gets 7 and
        // frame 8 has none.
        if (i % 11 == 4)
            map.insert("guid", firstGuid); // a guid already taken
        if (i % 13 == 6)
            map.insert("guid", 7); // below the valid range
        if (i % 17 == 8)
            map.remove("guid");
        if (i % 19 == 9)
            map.insert("capfullmiss", true);
        maps.append(map);
    }
    return maps;
}

} // namespace

class tst_FramesModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRoleIdHasItsNameAndOnlyNamedFieldsCarryData();
    void setDataTakesOnlyValuesOfTheRoleType_data();
    void setDataTakesOnlyValuesOfTheRoleType();
    void frameMapsCarryTheirKeysAndTheEmptyFrameOutsideTheList();
    void appendFrameReadsMapValuesByType_data();
    void appendFrameReadsMapValuesByType();
    void modifyFrameWritesOnlyGivenKeysAndNeverTheGuid();
    void guidsStayInRangeAndUnique();
    void insertPositionDependsOnUndoRecording_data();
    void insertPositionDependsOnUndoRecording();
    void rangeSizeCountsRowsBetweenStartAndEnd_data();
    void rangeSizeCountsRowsBetweenStartAndEnd();
    void settersKeepTheirLimits();
    void loadingMakesTheLastFrameCurrentAndForgetsSelectionAndHistory();
    void currentFrameImagesFollowTheCurrentIndex();
    void moveSingleFramePlacesTheFrameAfterTheNamedOne_data();
    void moveSingleFramePlacesTheFrameAfterTheNamedOne();
    void removeSingleFrameRemovesTheCurrentFrameOrNothing();
    void duplicateAppendInsertsFreshCopiesAfterTheTarget();
    void duplicateReplaceWritesTheSourceIntoTheFollowingFrames();
    void clearingContentsDeselectsAndUndoRestoresTheNames();
    void hidingTogglesAndIsNotRecorded();
    void capturedFrameMakesExtraCopiesAndMovesTheRangeEnd();
    void aRangeOverEveryFrameFollowsTheFramesAndUndoRestoresIt_data();
    void aRangeOverEveryFrameFollowsTheFramesAndUndoRestoresIt();
    void undoAndRedoRestoreEveryKindOfEdit_data();
    void undoAndRedoRestoreEveryKindOfEdit();
    void redoBeyondTheNewestRecordIsRefused();
    void newEditDropsTheUndoneRecords();
    void historyKeepsOnlyTheNewestRecords();
    void clearEmptiesFramesSelectionAndHistory();
    void editsKeepTheModelConsistentForViews();
    void appendingFrameRecordsMatchesAppendingThemOneByOne();
    void appendingFrameRecordsAnnouncesOneInsertionPerCall();
    void appendingManyFrameRecordsKeepsEveryGuidUnique();
};

void tst_FramesModel::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.project is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.project.debug=true"));
}

void tst_FramesModel::everyRoleIdHasItsNameAndOnlyNamedFieldsCarryData()
{
    FramesModel model;
    fill(model, { "a" });
    const QHash<int, QByteArray> expected = {
        { 0, "frameIndx" },
        { 1, "cudaGuid" },
        { 2, "cudaNextGuid" },
        { 3, "cudaPrevGuid" },
        { 4, "undoAct" },
        { 5, "ingroup" },
        { 6, "capFull" },
        { 9, "capTumb" },
        { 10, "refFull" },
        { 11, "refTumb" },
        { 12, "static" },
        { 13, "phase" },
        { 14, "guid" },
        { 15, "nextGuid" },
        { 16, "prevGuid" },
        { 17, "gotCapImg" },
        { 18, "gotRefImg" },
        { 19, "mirrored" },
        { 20, "capfullmiss" },
        { 21, "reffullmiss" },
        { 22, "hidden" },
    };
    QCOMPARE(model.roleNames(), expected);
    QCOMPARE(model.frameRoles(), expected);
    QCOMPARE(model.role(Nl::CapTumb), QStringLiteral("capTumb"));
    QCOMPARE(model.role(Nl::BackgroundFull), QString());

    const QModelIndex idx = model.index(0);
    QSignalSpy changedRows(&model, &QAbstractItemModel::dataChanged);
    // Ids 17 and 18 can be read but not written, since they follow from the picture names. The
    // other ids here give an invalid variant, including those that have a name, such as nextGuid.
    // setData refuses the whole list and emits nothing.
    for (int role : { 0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 18, 23 }) {
        if (role != Nl::GotCapImage && role != Nl::GotRefImage)
            QVERIFY2(!model.data(idx, role).isValid(), qPrintable(QString::number(role)));
        QVERIFY(!model.setData(idx, QVariant(true), role));
    }
    QCOMPARE(model.data(idx, Nl::GotCapImage), QVariant(true));
    QCOMPARE(changedRows.count(), 0);
    QVERIFY(!model.data(model.index(1), Nl::CapFull).isValid());
    QVERIFY(!model.index(0, 0, idx).isValid());
}

void tst_FramesModel::setDataTakesOnlyValuesOfTheRoleType_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // A row either takes the value or keeps the old one; a wrong type is not converted. With a
    // real number for static, setData leaves the 0 in place, whereas appendFrame and modifyFrame
    // write -1.
    const int g = frameGuidMin; // the first frame's guid
    QTest::newRow("capFull emptied marks the picture missing")
        << int(Nl::CapFull) << QVariant(QString()) << "capfullmiss" << QVariant(true);
    QTest::newRow("capFull emptied drops gotCapImg")
        << int(Nl::CapFull) << QVariant(QString()) << "gotCapImg" << QVariant(false);
    QTest::newRow("refFull named sets gotRefImg")
        << int(Nl::RefFull) << QVariant(QString("r")) << "gotRefImg" << QVariant(true);
    QTest::newRow("capFull given a number stays")
        << int(Nl::CapFull) << QVariant(5) << "capFull" << QVariant(QString("a"));
    QTest::newRow("mirrored given an int stays") << int(Nl::Mirrored) << QVariant(1) << "mirrored" << QVariant(false);
    QTest::newRow("hidden given a bool") << int(Nl::Hidden) << QVariant(true) << "hidden" << QVariant(true);
    QTest::newRow("static given an int") << int(Nl::StaticState) << QVariant(2) << "static" << QVariant(2);
    QTest::newRow("static given a real stays") << int(Nl::StaticState) << QVariant(2.0) << "static" << QVariant(0);
    QTest::newRow("phase given a string stays")
        << int(Nl::PhaseNumber) << QVariant(QString("3")) << "phase" << QVariant(0);
    QTest::newRow("guid below the range stays") << int(Nl::GUID) << QVariant(5) << "guid" << QVariant(g);
    QTest::newRow("guid above the range stays") << int(Nl::GUID) << QVariant(frameGuidMax + 1) << "guid" << QVariant(g);
    QTest::newRow("guid of another frame stays") << int(Nl::GUID) << QVariant(g + 1) << "guid" << QVariant(g);
    QTest::newRow("free guid in range is taken")
        << int(Nl::GUID) << QVariant(frameGuidMax) << "guid" << QVariant(frameGuidMax);
}

void tst_FramesModel::setDataTakesOnlyValuesOfTheRoleType()
{
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    FramesModel model;
    fill(model, { "a", "b" });
    QSignalSpy changedRows(&model, &QAbstractItemModel::dataChanged);
    // True means that the row and role can be written, not that the value was taken: the refused
    // values also return true and emit one dataChanged. A row past the end returns false.
    QVERIFY(model.setData(model.index(0), value, role));
    QCOMPARE(changedRows.count(), 1);
    QCOMPARE(model.get(0, false).value(field), expected);
    QVERIFY(!model.setData(model.index(2), value, role));
}

void tst_FramesModel::frameMapsCarryTheirKeysAndTheEmptyFrameOutsideTheList()
{
    FramesModel model;
    model.appendFrame({});
    // Until setLoaded(true) the frame is in the list, but get() answers with the empty frame,
    // whose numbers are -1.
    QCOMPARE(model.get(0),
        QVariantMap({ { "capFull", "" }, { "capTumb", "" }, { "refFull", "" }, { "refTumb", "" }, { "guid", -1 },
            { "prevGuid", -1 }, { "mirrored", false }, { "phase", -1 }, { "ingroup", false }, { "static", -1 },
            { "hidden", false } }));
    model.appendFrame({ { "refFull", "r" } });
    model.setLoaded(true);

    // The second argument false asks for the full map. The default call leaves out phase, ingroup
    // and static, which is checked on the second frame below.
    const QVariantMap first = model.get(0, false);
    QCOMPARE(first.value("guid"), QVariant(frameGuidMin));
    QCOMPARE(first.value("prevGuid"), QVariant(-1));
    QCOMPARE(first.value("capFull"), QVariant(QString()));
    QCOMPARE(first.value("gotCapImg"), QVariant(false));
    QCOMPARE(first.value("gotRefImg"), QVariant(false));
    QCOMPARE(first.value("capfullmiss"), QVariant(true));
    QCOMPARE(first.value("reffullmiss"), QVariant(true));
    QCOMPARE(first.value("static"), QVariant(0));
    QCOMPARE(first.value("phase"), QVariant(0));

    const QVariantMap second = model.get(1);
    QCOMPARE(second.value("prevGuid"), QVariant(frameGuidMin));
    QCOMPARE(second.value("gotRefImg"), QVariant(true));
    QCOMPARE(second.value("reffullmiss"), QVariant(false));
    QVERIFY(!second.contains("phase") && !second.contains("ingroup") && !second.contains("static"));

    const QVariantMap outside = model.get(2);
    QCOMPARE(outside.value("guid"), QVariant(-1));
    QVERIFY(!outside.contains("gotCapImg"));
}

void tst_FramesModel::appendFrameReadsMapValuesByType_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // A missing number becomes 0, but one of the wrong type becomes -1, so the two cases stay
    // apart. Wrong types give false for flags and an empty string for names.
    QTest::newRow("static missing gives 0") << QVariantMap {} << "static" << QVariant(0);
    QTest::newRow("static as real gives -1") << QVariantMap { { "static", 2.0 } } << "static" << QVariant(-1);
    QTest::newRow("static as int") << QVariantMap { { "static", 2 } } << "static" << QVariant(2);
    QTest::newRow("phase as text gives -1") << QVariantMap { { "phase", "4" } } << "phase" << QVariant(-1);
    QTest::newRow("hidden as text gives false") << QVariantMap { { "hidden", "true" } } << "hidden" << QVariant(false);
    QTest::newRow("mirrored as bool") << QVariantMap { { "mirrored", true } } << "mirrored" << QVariant(true);
    QTest::newRow("capFull as number gives empty")
        << QVariantMap { { "capFull", 7 } } << "capFull" << QVariant(QString());
    QTest::newRow("a picture marked missing keeps the flag")
        << QVariantMap { { "capFull", "a" }, { "capfullmiss", true } } << "capfullmiss" << QVariant(true);
    QTest::newRow("a named picture is not missing")
        << QVariantMap { { "refFull", "a" }, { "reffullmiss", false } } << "reffullmiss" << QVariant(false);
    // The missing flag can be raised for a named picture but not lowered for a nameless one:
    // without a name it is forced to true.
    QTest::newRow("a picture without name is missing")
        << QVariantMap { { "capfullmiss", false } } << "capfullmiss" << QVariant(true);
    // The guid is the exception to the strict types: text that reads as a number in range is
    // accepted.
    QTest::newRow("guid as text is taken") << QVariantMap { { "guid", "12345678" } } << "guid" << QVariant(12345678);
    QTest::newRow("guid out of range is replaced")
        << QVariantMap { { "guid", 42 } } << "guid" << QVariant(frameGuidMin);
}

void tst_FramesModel::appendFrameReadsMapValuesByType()
{
    QFETCH(QVariantMap, map);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    FramesModel model;
    model.appendFrame(map);
    model.setLoaded(true);
    QCOMPARE(model.get(0, false).value(field), expected);
}

void tst_FramesModel::modifyFrameWritesOnlyGivenKeysAndNeverTheGuid()
{
    FramesModel model;
    fill(model, { "a", "b" });
    const int guid = model.frames().at(1).guid;
    QSignalSpy changed(&model, &FramesModel::changed);

    model.modifyFrame({ { "static", 2.0 }, { "guid", 55555555 }, { "phase", 3 } }, 1);
    QCOMPARE(model.frames().at(1).staticState, -1);
    QCOMPARE(model.frames().at(1).phase, 3);
    QCOMPARE(model.frames().at(1).guid, guid);
    // Emptying capFull drops gotCapImg, and capTumb is left alone because its key is absent. The
    // text given for mirrored counts as false.
    model.modifyFrame(
        { { "static", 2 }, { "capFull", QString() }, { "capfullmiss", false }, { "mirrored", "yes" } }, 1);
    const FrameItem &f = model.frames().at(1);
    QCOMPARE(f.staticState, 2);
    QVERIFY(!f.gotCapImg);
    QVERIFY(!f.capfullmiss); // an explicit value wins over the derived one
    QVERIFY(!f.mirrored);
    QCOMPARE(f.capTumb, QStringLiteral("b_t"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.lastAccessedIndex(), 1);

    QTest::ignoreMessage(QtDebugMsg, "\"Tried to modify frame #2, but there is no such frame index\"");
    model.modifyFrame({ { "static", 1 } }, 2);
}

void tst_FramesModel::guidsStayInRangeAndUnique()
{
    FramesModel model;
    // Stored guids take the first values the counter would hand out.
    model.appendFrame({ { "guid", frameGuidMin + 1 } });
    model.appendFrame({ { "guid", frameGuidMin + 2 } });
    model.appendFrame({ { "guid", frameGuidMin + 1 } }); // in use: gets a fresh one
    // This frame and the repeated one before it both need fresh values, which have to avoid
    // frameGuidMin + 1 and frameGuidMin + 2, as these are stored already.
    model.appendFrame({});
    model.appendFrame({ { "guid", frameGuidMax } });
    const QList<int> list = guids(model);
    QCOMPARE(QSet<int>(list.begin(), list.end()).size(), list.size());
    for (int g : list)
        QVERIFY(g >= frameGuidMin && g <= frameGuidMax);
    QCOMPARE(list.at(4), frameGuidMax);

    // Clearing also restarts the counter, so the first new frame gets frameGuidMin again.
    model.clear();
    model.appendFrame({});
    QCOMPARE(model.frames().at(0).guid, frameGuidMin);
}

void tst_FramesModel::insertPositionDependsOnUndoRecording_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("insertIndex");
    QTest::addColumn<bool>("storeForUndo");
    QTest::addColumn<int>("row");
    // With recording on, the index names the row to insert after, so 3 gives row 4; with it off,
    // the index is the new row itself. A negative index or one past the end appends.
    QTest::newRow("after row 3") << 10 << 3 << true << 4;
    QTest::newRow("at row 3 exactly") << 10 << 3 << false << 3;
    QTest::newRow("after the last row appends") << 10 << 9 << true << 10;
    QTest::newRow("beyond the end appends") << 10 << 25 << false << 10;
    QTest::newRow("negative appends") << 10 << -1 << true << 10;
    QTest::newRow("first frame") << 0 << 5 << true << 0;
}

void tst_FramesModel::insertPositionDependsOnUndoRecording()
{
    QFETCH(int, count);
    QFETCH(int, insertIndex);
    QFETCH(bool, storeForUndo);
    QFETCH(int, row);
    FramesModel model;
    for (int i = 0; i < count; ++i)
        model.appendFrame({ { "capFull", QString::number(i) } });
    model.setLoaded(true);
    model.appendFrame({ { "capFull", "new" } }, false, insertIndex, storeForUndo);
    QCOMPARE(model.frames().at(row).capFull, QStringLiteral("new"));
    QCOMPARE(model.lastAccessedIndex(), row);
    QCOMPARE(model.undoCount(), storeForUndo ? 1 : 0);
}

void tst_FramesModel::rangeSizeCountsRowsBetweenStartAndEnd_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("size");
    // Equal ends give 0, not 1. Otherwise both ends count, in either direction: 0 to 9 gives 9 + 1
    // = 10, and 5 to 2 gives 3 + 1 = 4.
    QTest::newRow("one row") << 4 << 4 << 0;
    QTest::newRow("ten rows") << 0 << 9 << 10;
    QTest::newRow("reversed") << 5 << 2 << 4;
}

void tst_FramesModel::rangeSizeCountsRowsBetweenStartAndEnd()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, size);
    FramesModel model;
    QSignalSpy changed(&model, &FramesModel::changed);
    // The list is empty, yet the setters store these rows unchanged. setLoaded is where a start
    // outside the list goes back to 0.
    model.setTimelineRangeStart(start);
    model.setTimelineRangeEnd(end);
    QCOMPARE(model.timelineRangeSize(), size);
    QCOMPARE(changed.count(), 2);
}

void tst_FramesModel::settersKeepTheirLimits()
{
    FramesModel model;
    QSignalSpy quantity(&model, &FramesModel::duplicateQuantityChanged);
    // 10 and 0 are ignored without a signal and leave the starting value of 1 in place, so only
    // the change to 9 is counted.
    model.setDuplicateQuantity(10);
    model.setDuplicateQuantity(0);
    QCOMPARE(model.duplicateQuantity(), 1);
    model.setDuplicateQuantity(9);
    QCOMPARE(model.duplicateQuantity(), 9);
    QCOMPARE(quantity.count(), 1);

    model.setAddInsteadOfReplace(true);
    QVERIFY(!model.addInsteadOfReplace()); // nothing to replace yet
    model.appendFrame({});
    QVERIFY(model.addInsteadOfReplace());

    QSignalSpy shoot(&model, &FramesModel::shootMultipleFramesChanged);
    model.setShootMultipleFrames(1);
    QCOMPARE(shoot.count(), 0);

    QTest::ignoreMessage(QtDebugMsg, "\"setPointedGuid: bad guid 5\"");
    model.setPointedGuid(5);
    QCOMPARE(model.pointedGuid(), -1);
}

void tst_FramesModel::loadingMakesTheLastFrameCurrentAndForgetsSelectionAndHistory()
{
    FramesModel model;
    fill(model, { "a", "b", "c", "d", "e" });
    model.modifyFrame({ { "phase", 1 } }, 0);
    model.modifyFrame({ { "ingroup", true } }, 1);
    QCOMPARE(model.undoCount(), 2);
    model.setTimelineRangeStart(7);

    // Loading a second time repeats the full reset: the last of the five frames becomes current,
    // and the two records and the selected frame are forgotten.
    model.setLoaded(true);
    QCOMPARE(model.currentIndex(), 4);
    QCOMPARE(model.pointedGuid(), model.frames().at(4).guid);
    QCOMPARE(model.undoCount(), 0);
    QCOMPARE(model.selectedCount(), 0);
    QCOMPARE(model.timelineRangeStart(), 0); // outside the list
    QCOMPARE(model.timelineRangeEnd(), 0);

    // Unloading keeps the current index, but setCurrentIndex is then ignored and get() gives the
    // empty frame even for row 0.
    model.setLoaded(false);
    model.setCurrentIndex(1);
    QCOMPARE(model.currentIndex(), 4); // not loaded: ignored
    QCOMPARE(model.get(0).value("guid"), QVariant(-1));
}

void tst_FramesModel::currentFrameImagesFollowTheCurrentIndex()
{
    FramesModel model;
    model.appendFrame(
        { { "capFull", "a" }, { "capTumb", "ta" }, { "refFull", "r" }, { "refTumb", "tr" }, { "mirrored", true } });
    model.appendFrame({ { "capFull", "b" } });
    model.setLoaded(true);
    QCOMPARE(model.currentCaptured(), QStringLiteral("b"));
    QVERIFY(!model.hasReference());

    model.setCurrentIndex(0);
    QCOMPARE(model.currentCaptured(), QStringLiteral("a"));
    QCOMPARE(model.currentCapturedThumb(), QStringLiteral("ta"));
    QCOMPARE(model.currentReference(), QStringLiteral("r"));
    QCOMPARE(model.currentReferenceThumb(), QStringLiteral("tr"));
    QVERIFY(model.hasCaptured() && model.hasReference() && model.currentMirrored());
    QCOMPARE(model.pointedGuid(), model.frames().at(0).guid);

    model.setCurrentIndex(2);
    QCOMPARE(model.currentIndex(), 0);

    // The captured name and both flags are reset, while the captured thumbnail keeps its name.
    model.clearCurrentImages();
    QVERIFY(model.currentCaptured().isEmpty() && !model.hasCaptured() && !model.hasReference());
    QCOMPARE(model.currentCapturedThumb(), QStringLiteral("ta"));
}

void tst_FramesModel::moveSingleFramePlacesTheFrameAfterTheNamedOne_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");
    // The second number is the row, counted before the move, that the frame shall follow. From 0
    // to 2 puts 1 behind 3. From 1 to 0 asks for the place the frame already has, and 4 is past
    // the last row, so both leave the list alone.
    QTest::newRow("first after third") << 0 << 2 << QStringList { "2", "3", "1", "4" };
    QTest::newRow("last after first") << 3 << 0 << QStringList { "1", "4", "2", "3" };
    QTest::newRow("neighbours towards the end") << 1 << 2 << QStringList { "1", "3", "2", "4" };
    QTest::newRow("neighbours towards the start") << 2 << 0 << QStringList { "1", "3", "2", "4" };
    QTest::newRow("onto itself") << 1 << 0 << QStringList { "1", "2", "3", "4" };
    QTest::newRow("beyond the end") << 1 << 4 << QStringList { "1", "2", "3", "4" };
}

void tst_FramesModel::moveSingleFramePlacesTheFrameAfterTheNamedOne()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);
    FramesModel model;
    fill(model, { "1", "2", "3", "4" });
    QSignalSpy timeline(&model, &FramesModel::timelineChanged);
    model.moveSingleFrame(from, to, true);
    QCOMPARE(order(model), expected);
    // A call that changes nothing must leave neither an undo record nor a timeline signal.
    const bool moved = expected != QStringList { "1", "2", "3", "4" };
    QCOMPARE(model.undoCount(), moved ? 1 : 0);
    QCOMPARE(timeline.count(), moved ? 1 : 0);
}

void tst_FramesModel::removeSingleFrameRemovesTheCurrentFrameOrNothing()
{
    FramesModel model;
    fill(model, { "a", "b", "c" });
    model.setCurrentIndex(1);
    QVERIFY(model.removeSingleFrame());
    QCOMPARE(order(model), QStringList({ "a", "c" }));
    QCOMPARE(model.undoCount(), 1);
    // A row past the end also returns true, so the result does not show whether a frame was
    // removed; the count does.
    QVERIFY(model.removeSingleFrame(5));
    QCOMPARE(model.framesCount(), 2);

    model.switchMirroredOnSingleFrame(0);
    // The confirmed removal resets both flags, so that a confirmation does not carry over to the
    // next deletion.
    model.setGoingToDeleteCurrentFrame(true);
    model.setDeletionConfirmed(true);
    QVERIFY(model.removeSingleFrame(0, true, true));
    QVERIFY(!model.deletionConfirmed());
    QVERIFY(!model.goingToDeleteCurrentFrame());
    QCOMPARE(order(model), QStringList({ "c" }));
}

void tst_FramesModel::duplicateAppendInsertsFreshCopiesAfterTheTarget()
{
    FramesModel model;
    CheckedFramesModel checked(&model);
    fill(model, { "0", "1", "2", "3", "4", "5", "6", "7" });
    QSignalSpy timeline(&model, &FramesModel::timelineChanged);
    // Three copies of row 2 go in behind row 5, so they take rows 6 to 8. The timeline hears of it
    // once, but the history has one record per copy, and taking the whole action back needs three
    // undo steps.
    model.duplicateSingleFrame(2, Nl::CaptureModeAppend, 5, true, 3);
    QCOMPARE(order(model), QStringList({ "0", "1", "2", "3", "4", "5", "2", "2", "2", "6", "7" }));
    QCOMPARE(timeline.count(), 1);
    QCOMPARE(timeline.at(0).at(0).toInt(), int(Nl::ActDuplicateFrames));
    const QList<int> list = guids(model);
    QCOMPARE(QSet<int>(list.begin(), list.end()).size(), list.size());
    QCOMPARE(model.frames().at(7).capTumb, QStringLiteral("2_t"));
    QCOMPARE(model.undoCount(), 3);

    QTest::ignoreMessage(QtDebugMsg, "\"duplicateSingleFrame: bad 'from' index 11 or bad 'to' index 0\"");
    model.duplicateSingleFrame(11, Nl::CaptureModeAppend, 0, true, 1);
}

void tst_FramesModel::duplicateReplaceWritesTheSourceIntoTheFollowingFrames()
{
    FramesModel model;
    fill(model, { "0", "1", "2", "3", "4", "5" });
    model.modifyFrame({ { "mirrored", true } }, 2);
    // Writing starts in the row after the target: two copies of row 2 land in rows 3 and 4, and
    // row 5 is untouched. The name and the mirrored flag are copied; the guid is not, since two
    // rows may not share one.
    model.duplicateSingleFrame(2, Nl::CaptureModeReplace, 2, true, 2);
    QCOMPARE(order(model), QStringList({ "0", "1", "2", "2", "2", "5" }));
    QVERIFY(model.frames().at(3).mirrored && model.frames().at(4).mirrored);
    QVERIFY(model.frames().at(3).guid != model.frames().at(2).guid);
}

void tst_FramesModel::clearingContentsDeselectsAndUndoRestoresTheNames()
{
    FramesModel model;
    model.appendFrame({ { "capFull", "c" }, { "refFull", "r" }, { "refTumb", "rt" }, { "ingroup", true } });
    model.setLoaded(true);
    // Both reference names go while the captured picture stays. gotRefImg and reffullmiss follow
    // the emptied name, and the frame is deselected.
    model.clearFrameContents(0, 1);
    const FrameItem &f = model.frames().at(0);
    QVERIFY(f.refFull.isEmpty() && f.refTumb.isEmpty() && !f.gotRefImg && f.reffullmiss && !f.ingroup);
    QCOMPARE(f.capFull, QStringLiteral("c"));
    QCOMPARE(model.undoCount(), 1);

    model.undo();
    // The item is fetched anew after the undo instead of reading through f. The names and the
    // flags derived from them come back, but the selection does not.
    const FrameItem &g = model.frames().at(0);
    QCOMPARE(g.refFull, QStringLiteral("r"));
    QCOMPARE(g.refTumb, QStringLiteral("rt"));
    QVERIFY(g.gotRefImg && !g.reffullmiss && !g.ingroup);

    model.cleanupCurrentFrame();
    QVERIFY(model.frames().at(0).capFull.isEmpty() && model.frames().at(0).refFull.isEmpty());
    QVERIFY(!model.hasCaptured());
}

void tst_FramesModel::hidingTogglesAndIsNotRecorded()
{
    FramesModel model;
    fill(model, { "a", "b" });
    QSignalSpy timeline(&model, &FramesModel::timelineChanged);
    // The last frame is current after fill(), so row 1 is toggled. Both calls emit
    // timelineChanged, but neither can be undone.
    model.hideCurrentFrame();
    QVERIFY(model.frames().at(1).hidden);
    model.hideCurrentFrame();
    QVERIFY(!model.frames().at(1).hidden);
    QCOMPARE(timeline.count(), 2);
    QCOMPARE(model.undoCount(), 0);
}

void tst_FramesModel::capturedFrameMakesExtraCopiesAndMovesTheRangeEnd()
{
    FramesModel model;
    CheckedFramesModel checked(&model);
    fill(model, { "a", "b" });
    // 2 is the number of extra copies, so one captured frame counts as three shots. The list grows
    // from two to five rows, and the range end and the single signal both name the last copy, row
    // 4.
    model.setShootMultipleFrames(2);
    QSignalSpy added(&model, &FramesModel::addedJustCapturedFrame);
    model.appendFrame({ { "capFull", "new" } }, true);
    QCOMPARE(order(model), QStringList({ "a", "b", "new", "new", "new" }));
    QCOMPARE(model.shotsTaken(), 3);
    QCOMPARE(model.timelineRangeEnd(), 4);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toInt(), 4);
    QCOMPARE(model.undoCount(), 2); // the copies are recorded, the captured frame is not
}

void tst_FramesModel::aRangeOverEveryFrameFollowsTheFramesAndUndoRestoresIt_data()
{
    QTest::addColumn<QPoint>("range"); // start, end over seven frames
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QPoint>("edited");
    QTest::addColumn<QPoint>("undone");
    QTest::addColumn<bool>("automatic"); // the range extends by itself
    // The seven frames are rows 0 to 6. An import pushes the end out only if the range covers the
    // whole list and the automatic mode is on. A deletion inside the range pulls the end in by one
    // in either mode, while deleting row 5 behind a range of 0 to 3 changes nothing.
    QTest::newRow("every frame, one imported") << QPoint(0, 6) << "import" << QPoint(0, 7) << QPoint(0, 6) << true;
    QTest::newRow("every frame, one deleted") << QPoint(0, 6) << "delete 2" << QPoint(0, 5) << QPoint(0, 6) << true;
    QTest::newRow("every frame, the last deleted")
        << QPoint(0, 6) << "delete 6" << QPoint(0, 5) << QPoint(0, 6) << true;
    QTest::newRow("narrowed, one imported") << QPoint(0, 3) << "import" << QPoint(0, 3) << QPoint(0, 3) << true;
    QTest::newRow("narrowed, one deleted after it")
        << QPoint(0, 3) << "delete 5" << QPoint(0, 3) << QPoint(0, 3) << true;
    QTest::newRow("narrowed to the end, the last deleted")
        << QPoint(2, 6) << "delete 6" << QPoint(2, 5) << QPoint(2, 6) << true;
    QTest::newRow("kept by hand, one imported") << QPoint(0, 6) << "import" << QPoint(0, 6) << QPoint(0, 6) << false;
    QTest::newRow("kept by hand, one deleted") << QPoint(0, 6) << "delete 2" << QPoint(0, 5) << QPoint(0, 6) << false;
}

void tst_FramesModel::aRangeOverEveryFrameFollowsTheFramesAndUndoRestoresIt()
{
    QFETCH(QPoint, range);
    QFETCH(QString, edit);
    QFETCH(QPoint, edited);
    QFETCH(QPoint, undone);
    QFETCH(bool, automatic);
    FramesModel model;
    CheckedFramesModel checked(&model);
    fill(model, { "a", "b", "c", "d", "e", "f", "g" });
    model.setAutoMaximizeRange(automatic);
    model.setTimelineRangeEnd(range.y());
    model.setTimelineRangeStart(range.x());
    const auto rangeOf = [&model] { return QPoint(model.timelineRangeStart(), model.timelineRangeEnd()); };

    // last() is the row to insert after, so the import lands at the end. For a deletion the row
    // number is the part after the space: "delete 2" gives 2.
    if (edit == "import")
        model.appendFrame({ { "capFull", "new" } }, false, model.last(), true);
    else
        QVERIFY(model.removeSingleFrame(edit.section(' ', 1).toInt(), true, true));
    QCOMPARE(rangeOf(), edited);
    model.undo();
    QCOMPARE(model.framesCount(), 7);
    QCOMPARE(rangeOf(), undone);
    model.redo();
    QCOMPARE(rangeOf(), edited);
}

void tst_FramesModel::undoAndRedoRestoreEveryKindOfEdit_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("insert in the middle") << "insert" << QStringList { "1", "2", "new", "3", "4" };
    QTest::newRow("remove the first") << "removeFirst" << QStringList { "2", "3", "4" };
    QTest::newRow("remove the last") << "removeLast" << QStringList { "1", "2", "3" };
    QTest::newRow("move towards the end") << "moveForward" << QStringList { "2", "3", "1", "4" };
    QTest::newRow("move towards the start") << "moveBack" << QStringList { "1", "4", "2", "3" };
    QTest::newRow("modify") << "modify" << QStringList { "1", "x", "3", "4" };
    QTest::newRow("mirror") << "mirror" << QStringList { "1", "2", "3", "4" };
}

void tst_FramesModel::undoAndRedoRestoreEveryKindOfEdit()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, after);
    FramesModel model;
    CheckedFramesModel checked(&model);
    fill(model, { "1", "2", "3", "4" });
    const QList<int> guidsBefore = guids(model);
    // The branches leave the recording argument at its default, and the single record counted
    // below shows that recording is then on. Inserting with index 1 therefore places the frame in
    // row 2.
    if (edit == "insert")
        model.appendFrame({ { "capFull", "new" } }, false, 1);
    else if (edit == "removeFirst")
        model.removeSingleFrame(0);
    else if (edit == "removeLast")
        model.removeSingleFrame(3);
    else if (edit == "moveForward")
        model.moveSingleFrame(0, 2);
    else if (edit == "moveBack")
        model.moveSingleFrame(3, 0);
    else if (edit == "modify")
        model.modifyFrame({ { "capFull", "x" }, { "phase", 7 } }, 1);
    else
        model.switchMirroredOnSingleFrame(2);
    QCOMPARE(order(model), after);
    const QList<int> guidsAfter = guids(model);
    const bool mirroredAfter = model.frames().at(2).mirrored;
    QCOMPARE(model.undoCount(), 1);
    QCOMPARE(model.undoCurrent(), 0);

    model.undo();
    QCOMPARE(order(model), QStringList({ "1", "2", "3", "4" }));
    // Equal names would also fit a newly made frame; equal guids show that the old frame came
    // back.
    QCOMPARE(guids(model), guidsBefore);
    QVERIFY(!model.frames().at(2).mirrored);
    QCOMPARE(model.frames().at(1).phase, 0);
    // undoCurrent is the position of the newest record in force: 0 with the single edit applied,
    // -1 once nothing is left to undo.
    QCOMPARE(model.undoCurrent(), -1);

    model.redo();
    QCOMPARE(order(model), after);
    QCOMPARE(guids(model), guidsAfter);
    QCOMPARE(model.frames().at(2).mirrored, mirroredAfter);
    QCOMPARE(model.undoCurrent(), 0);
}

void tst_FramesModel::redoBeyondTheNewestRecordIsRefused()
{
    FramesModel model;
    fill(model, { "1" });
    model.appendFrame({ { "capFull", "2" } });
    model.undo();
    model.redo();
    // Both ends of the history answer with this same text: a redo with nothing undone and an undo
    // with nothing left. The frames stay as they are in either case.
    QTest::ignoreMessage(QtDebugMsg, "Undo not allowed");
    model.redo();
    QCOMPARE(order(model), QStringList({ "1", "2" }));
    model.undo();
    QTest::ignoreMessage(QtDebugMsg, "Undo not allowed");
    model.undo();
    QCOMPARE(order(model), QStringList({ "1" }));
}

void tst_FramesModel::newEditDropsTheUndoneRecords()
{
    FramesModel model;
    fill(model, { "a", "b", "c" });
    for (int i = 0; i < 3; ++i)
        model.modifyFrame({ { "phase", i + 1 } }, i);
    // Two of the three records are undone, leaving only the edit of frame 0 in force. The next
    // edit drops those two and adds its own, so the history holds 2 records.
    model.undo();
    model.undo();
    QSignalSpy count(&model, &FramesModel::undoCountChanged);
    model.modifyFrame({ { "phase", 9 } }, 2);
    QCOMPARE(count.count(), 2);
    QCOMPARE(model.undoCount(), 2);
    QCOMPARE(model.undoCurrent(), 1);
    QTest::ignoreMessage(QtDebugMsg, "Undo not allowed");
    model.redo();
    // The two undos take back the new edit and then the first one, so both phases are 0 again.
    model.undo();
    model.undo();
    QCOMPARE(model.frames().at(0).phase, 0);
    QCOMPARE(model.frames().at(2).phase, 0);
}

void tst_FramesModel::historyKeepsOnlyTheNewestRecords()
{
    FramesModel model;
    fill(model, { "a" });
    // The phase equals the number of the edit. With one edit more than the limit, the records of
    // edits 2 to undoLimit + 1 remain, and undoing all of them leads back to the result of edit 1.
    for (int i = 1; i <= undoLimit + 1; ++i)
        model.modifyFrame({ { "phase", i } }, 0);
    QCOMPARE(model.undoCount(), undoLimit);
    QCOMPARE(model.undoCurrent(), undoLimit - 1);
    for (int i = 0; i < undoLimit; ++i)
        model.undo();
    QCOMPARE(model.frames().at(0).phase, 1); // the first edit fell off the list
    QTest::ignoreMessage(QtDebugMsg, "Undo not allowed");
    model.undo();
    QCOMPARE(model.frames().at(0).phase, 1);
}

void tst_FramesModel::clearEmptiesFramesSelectionAndHistory()
{
    FramesModel model;
    CheckedFramesModel checked(&model);
    fill(model, { "a", "b" });
    model.modifyFrame({ { "phase", 2 } }, 0);
    QSignalSpy changed(&model, &FramesModel::changed);
    model.clear();
    QCOMPARE(model.framesCount(), 0);
    QCOMPARE(model.undoCount(), 0);
    QCOMPARE(model.selectedCount(), 0);
    // An empty list does not count as all selected, and last() below gives -1 rather than 0.
    QVERIFY(!model.allSelected());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.last(), -1);
}

void tst_FramesModel::editsKeepTheModelConsistentForViews()
{
    FramesModel model;
    CheckedFramesModel checked(&model);
    // The view is attached while the model is empty, so it also follows the five insertions made
    // by fill().
    ShadowView view(&model);
    fill(model, { "1", "2", "3", "4", "5" });
    // The edits build on each other. The three moves give 2 3 5 4 1, the copies of row 1 give 2 3
    // 5 4 3 3 1, and removing row 2 leaves 2 3 4 3 3 1. The final refresh is given a number beyond
    // the last row, and ShadowView checks that the announced rows stay within the list.
    const std::function<void()> edits[] = {
        [&] { model.moveSingleFrame(0, 3); },
        [&] { model.moveSingleFrame(4, 0); },
        [&] { model.moveSingleFrame(1, 2); },
        [&] { model.duplicateSingleFrame(1, Nl::CaptureModeAppend, 3, true, 2); },
        [&] { model.removeSingleFrame(2); },
        [&] { model.clearFrameContents(1, 2); },
        [&] { model.refresh(0, 10); },
    };
    for (const auto &edit : edits) {
        edit();
        QCOMPARE(view.guids(), guids(model));
    }
    // There are seven records: three moves, two copies, one removal and one clearing; refresh adds
    // none. The view is compared after each step, so a wrong signal shows up at the step that sent
    // it.
    for (int i = 0; i < 7; ++i) {
        model.undo();
        QCOMPARE(view.guids(), guids(model));
    }
    QCOMPARE(order(model), QStringList({ "1", "2", "3", "4", "5" }));
    for (int i = 0; i < 7; ++i) {
        model.redo();
        QCOMPARE(view.guids(), guids(model));
    }
    QCOMPARE(model.rowCount(), 6);
    model.clear();
    QVERIFY(view.guids().isEmpty());
}

void tst_FramesModel::appendingFrameRecordsMatchesAppendingThemOneByOne()
{
    const QList<QVariantMap> maps = storedFrames(300, frameGuidMin + 5);
    FramesModel single;
    for (const QVariantMap &map : maps)
        single.appendFrame(map, false, single.framesCount(), false, true, true);
    FramesModel bulk;
    CheckedFramesModel checked(&bulk);
    // The split at 120 makes the second call meet guids stored by the first: frame 125, for
    // example, repeats the guid of frame 0 and has to get the same fresh one as in the model
    // filled one by one.
    bulk.appendFrameRecords(maps.mid(0, 120));
    bulk.appendFrameRecords(maps.mid(120));
    QCOMPARE(bulk.framesCount(), single.framesCount());
    QCOMPARE(bulk.lastAccessedIndex(), single.lastAccessedIndex());

    // Without loading, get() would return the empty frame for both models and the comparison would
    // prove nothing.
    single.setLoaded(true);
    bulk.setLoaded(true);
    for (int row = 0; row < maps.size(); ++row)
        QCOMPARE(bulk.get(row, false), single.get(row, false));
    QCOMPARE(bulk.currentCaptured(), single.currentCaptured());
    // Both hand out the same guid to the next new frame.
    single.appendFrame({});
    bulk.appendFrame({});
    QCOMPARE(guids(bulk), guids(single));
}

void tst_FramesModel::appendingFrameRecordsAnnouncesOneInsertionPerCall()
{
    FramesModel model;
    CheckedFramesModel checked(&model);
    ShadowView view(&model);
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.appendFrameRecords(storedFrames(1000, frameGuidMin));
    // Three calls make two insertions: an empty list must not announce rows, as beginInsertRows
    // needs a last row that is not before the first.
    model.appendFrameRecords({});
    model.appendFrameRecords(storedFrames(500, frameGuidMin + 2000));
    QCOMPARE(inserting.count(), 2);
    QCOMPARE(inserted.count(), 2);
    // The first argument of the signal is the parent index, and mid(1) leaves the first and last
    // row. The second block continues at row 1000.
    QCOMPARE(inserted.at(0).mid(1), QVariantList({ 0, 999 }));
    QCOMPARE(inserted.at(1).mid(1), QVariantList({ 1000, 1499 }));
    QCOMPARE(view.guids(), guids(model));
    QCOMPARE(model.lastAccessedIndex(), 1499);
    QCOMPARE(model.undoCount(), 0);
}

void tst_FramesModel::appendingManyFrameRecordsKeepsEveryGuidUnique()
{
    constexpr int total = 100000;
    FramesModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // The chunks overlap in their stored guids, as a hand-edited file might.
    for (int first = 0; first < total; first += 1000)
        model.appendFrameRecords(storedFrames(1000, frameGuidMin + first / 2));
    // A chunk starts 500 guids after the one before but is 1000 long, so neighbouring ranges
    // overlap by half. The model must find replacements without dropping a frame.
    QCOMPARE(model.framesCount(), total);
    QCOMPARE(inserted.count(), total / 1000);
    const QList<int> list = guids(model);
    QCOMPARE(QSet<int>(list.begin(), list.end()).size(), total);
    for (int g : list)
        QVERIFY(isValidFrameGuid(g));
    model.setLoaded(true);
    // The numbering in storedFrames() starts at 0 for each chunk, so the last two rows are f998
    // and f999. 999 is odd and therefore has a reference name.
    QCOMPARE(model.get(total - 2).value("capFull"), QVariant(QStringLiteral("f998.png")));
    QCOMPARE(model.data(model.index(total - 1), Nl::RefFull), QVariant(QStringLiteral("rf999")));
}

QTEST_MAIN(tst_FramesModel)
#include "tst_framesmodel.moc"
