/*
 * Checks how the Curves model edits its nodes: adding, removing, selecting, moving, resizing,
 * straightening, smoothing and undoing them, also while a background job runs and while the
 * drawing is locked. The tests load short text records, call the model as an editor would, and
 * read rows back through small helpers that return anchors, types, raw values and the selection.
 * Group moves, resizes, line-ups, rescales and stroke smoothing may finish later, so the tests
 * wait until working() turns false before they read the result. Two tests hold a job back with a
 * semaphore, so that requests are sure to arrive while it is pending.
 */
#include "base/nl.h"
#include "guides/curves.h"
#include "guidesmodeltester.h"

#include <QLoggingCategory>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using Rows = QList<int>;
using Points = QList<QPointF>;
using Values = QList<qreal>;

// Loads node records at a canvas equal to their viewport, so nothing rescales.
void load(Curves &model, const QByteArray &records)
{
    // A record reads type,v1,v2,v3,v4,v5,v6 and ends with a semicolon. Type 0 is a move, 1 a line,
    // 2 a cubic and 3 a quadratic curve. Viewport and canvas are set before the data is loaded.
    model.setPathViewport(400, 300);
    model.setCanvasWidth(400);
    model.setCanvasHeight(300);
    model.loadPathData(qCompress(records, 9));
}

// The anchor is the point where a node's segment ends, and the type decides which values hold it:
// v1 and v2 for a move or line, v3 and v4 for a quadratic, v5 and v6 for a cubic.
QPointF anchorAt(const Curves &model, int row)
{
    const MPathPoint n = model.get(row);
    return { n.x(), n.y() };
}

// Gives the raw six values, whatever the type, so that a comparison also notices changes to curve
// handles, which anchorAt() does not show.
Values valuesAt(const Curves &model, int row)
{
    const MPathPoint n = model.get(row);
    return { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() };
}

Points anchors(const Curves &model)
{
    Points points;
    for (int row = 0; row < model.count(); ++row)
        points << anchorAt(model, row);
    return points;
}

QList<int> kinds(const Curves &model)
{
    QList<int> result;
    for (int row = 0; row < model.count(); ++row)
        result << model.get(row).type();
    return result;
}

// A snapshot of every node's values but not of its type. Tests that could change a type compare
// kinds() as well.
QList<Values> allValues(const Curves &model)
{
    QList<Values> result;
    for (int row = 0; row < model.count(); ++row)
        result << valuesAt(model, row);
    return result;
}

// Rows come out in ascending order, however the nodes were selected, so expected lists must be
// ascending too.
Rows selectedRows(const Curves &model)
{
    Rows rows;
    for (int row = 0; row < model.count(); ++row) {
        if (model.get(row).selected())
            rows << row;
    }
    return rows;
}

// Without a box to show, the model reports the rectangle (-100000, -100000, 1, 1) instead of an
// empty one, and the tests compare against exactly that.
QRectF selectedRect(const Curves &model)
{
    const QVariantMap r = model.selectedRect();
    return { r.value("x").toReal(), r.value("y").toReal(), r.value("width").toReal(), r.value("height").toReal() };
}

// Adds nodes one at a time by making each the current one. Unlike selectLine(), it can pick rows
// from different subpaths.
void select(Curves &model, const Rows &rows)
{
    for (int row : rows) {
        model.setCurrentIndex(row);
        model.addCurrentToSeleted();
    }
    // Leaves no current node behind, so that a following edit acts on the selection and not on the
    // last row visited.
    model.setCurrentIndex(-1);
}

// Two subpaths: (50, 50) - (60, 60) and (100, 100) - (200, 150); the second,
// selected by selectLine(2), gets the box (92, 92, 115, 65).
const QByteArray twoSubpaths = "0,50,50,5,5,5,5;1,60,60,5,5,5,5;0,100,100,5,5,5,5;1,200,150,5,5,5,5;";

// Keeps the only pool thread busy until released, so that a job the model
// starts waits in the queue.
class PoolGate
{
public:
    // The old thread limit is read before it is lowered to 1, so that the destructor can put it
    // back for the tests that follow.
    PoolGate()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        // This task takes the single thread and sleeps on the semaphore. It uses a member of this
        // object, so the object must outlive it.
        QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }
    ~PoolGate()
    {
        // The order matters: waiting before the semaphore is released would never end, and leaving
        // without waiting would destroy the semaphore while the task may still use it.
        open();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }
    void open()
    {
        // Releases once only, so a test may open the gate itself and leave the second call to the
        // destructor.
        if (!m_open)
            m_gate.release();
        m_open = true;
    }

private:
    QSemaphore m_gate;
    int m_threads;
    bool m_open = false;
};

// A hand stroke after a move node at (20, 20) of another subpath: pressed at
// (50, 100), then 48 mouse positions along an arc, which give 12 line nodes.
void drawStroke(Curves &model)
{
    // The press adds the move node while add mode is on, and the mouse positions follow with the
    // hand-drawn type set. Add mode ends before smoothOut(), and the type is reset last.
    model.setAddNewNodeMode(1);
    model.newPoint(0, 50, 100);
    model.setHandDrawnPointType(1);
    for (int i = 1; i <= 48; ++i) {
        // Every fourth position yields a node, so 48 give 12. The arc runs from x = 50 to 300 and
        // peaks at i = 24, near (175, 180).
        const qreal t = i / 48.0;
        model.appendToBuffer(50 + 250 * t, 100 + 80 * std::sin(t * 3.14159));
    }
    model.setAddNewNodeMode(0);
    model.smoothOut();
    model.setHandDrawnPointType(0);
}

} // namespace

// QtTest runs the private slots as tests and takes the rows of each from the slot of the same name
// ending in _data. Each test builds its own model, so none depends on nodes left by another.
class TestGuidesEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newPointPutsTheAnchorExactlyWhereAsked_data();
    void newPointPutsTheAnchorExactlyWhereAsked();
    void newRectAddsAZigzagFromCornerToCorner();
    void removalDeletesTheSelectionOrTheCurrentNode_data();
    void removalDeletesTheSelectionOrTheCurrentNode();
    void selectionCoversTheNodesAndGetsABox_data();
    void selectionCoversTheNodesAndGetsABox();
    void aClickSelectsTheSubpathWhoseBoundsHoldIt();
    void groupEditsChangeTheSelectedNodesAfterRowsShifted_data();
    void groupEditsChangeTheSelectedNodesAfterRowsShifted();
    void curveToLineStraightensOnlySegmentsWithBothEndsSelected();
    void eachEditIsUndoneNodeByNode_data();
    void eachEditIsUndoneNodeByNode();
    void dragMarkerGivesThePositionAlongThePath_data();
    void dragMarkerGivesThePositionAlongThePath();
    void aStrokeOfMoreThanFiveNodesIsSmoothedAndAShortOneStays();
    void anEditDuringTheSmoothingJobKeepsTheStrokeAndItself_data();
    void anEditDuringTheSmoothingJobKeepsTheStrokeAndItself();
    void theNewestBoxRequestDuringAJobIsApplied_data();
    void theNewestBoxRequestDuringAJobIsApplied();
    void aBoxRequestHeldOverARescaleIsDropped();
    void aLockedDrawingRefusesEveryEdit_data();
    void aLockedDrawingRefusesEveryEdit();
};

void TestGuidesEdit::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("zv.guides.debug=true"));
    // Expected coordinates and box margins are written for a scale of 1; on a scaled display they
    // could differ.
    Nl::setDpiScale(1.0);
}

void TestGuidesEdit::newPointPutsTheAnchorExactlyWhereAsked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<Values>("values");
    // The six values are floored at 5; the anchor is not.
    QTest::newRow("cubic") << 2 << QPointF(300, 200) << Values { 5, 5, 5, 5, 300, 200 };
    QTest::newRow("line near the corner") << 1 << QPointF(2, 3) << Values { 2, 3, 5, 5, 5, 5 };
    QTest::newRow("quadratic") << 3 << QPointF(40, 30) << Values { 5, 5, 40, 30, 5, 5 };
}

// Checks both the stored node and the painter path built from it, since the two could disagree if
// the path were not rebuilt.
void TestGuidesEdit::newPointPutsTheAnchorExactlyWhereAsked()
{
    QFETCH(int, kind);
    QFETCH(QPointF, at);
    QFETCH(Values, values);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,10,10,5,5,5,5;");
    // Created after loading, so the count of 1 below covers newPoint() alone.
    QSignalSpy paths(&model, &Curves::pathChanged);
    model.newPoint(kind, at.x(), at.y());
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.get(1).type(), kind);
    QCOMPARE(anchorAt(model, 1), at);
    QCOMPARE(valuesAt(model, 1), values);
    QCOMPARE(model.path().currentPosition(), at);
    QCOMPARE(paths.size(), 1);
}

// The x values divide the width in thirds: 100, 200, 300, 400. The y values go top, bottom,
// middle, bottom: 50, 250, 150, 250. Despite the method's name the figure is an open line, not a
// closed rectangle.
void TestGuidesEdit::newRectAddsAZigzagFromCornerToCorner()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "");
    model.newRect(100, 50, 400, 250);
    QCOMPARE(kinds(model), (QList<int> { 0, 1, 1, 1 }));
    QCOMPARE(anchors(model), (Points { { 100, 50 }, { 200, 250 }, { 300, 150 }, { 400, 250 } }));
    QCOMPARE(model.path().elementCount(), 4);
}

void TestGuidesEdit::removalDeletesTheSelectionOrTheCurrentNode_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<Rows>("selected");
    // A node inserted at row 0 after the selection was made shifts every row.
    QTest::addColumn<bool>("insertFirst");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<Points>("remaining");

    // Row 0 starts the first subpath. When it goes, the line node at (60, 60) must become a move
    // node, or the subpath would have no start.
    QTest::newRow("move node hands the subpath start on")
        << 0 << Rows {} << false << QList<int> { 0, 1, 0, 1 }
        << Points { { 60, 60 }, { 70, 70 }, { 100, 100 }, { 200, 150 } };
    QTest::newRow("last node") << 4 << Rows {} << false << QList<int> { 0, 1, 1, 0 }
                               << Points { { 50, 50 }, { 60, 60 }, { 70, 70 }, { 100, 100 } };
    QTest::newRow("two selected nodes") << -1 << Rows { 1, 4 } << false << QList<int> { 0, 1, 0 }
                                        << Points { { 50, 50 }, { 70, 70 }, { 100, 100 } };
    QTest::newRow("selected nodes after an insert before them")
        << -1 << Rows { 1, 4 } << true << QList<int> { 1, 0, 1, 0 }
        << Points { { 10, 10 }, { 50, 50 }, { 70, 70 }, { 100, 100 } };
}

// With a current row of -1 the selection is removed; with a valid current row and nothing
// selected, that one node is.
void TestGuidesEdit::removalDeletesTheSelectionOrTheCurrentNode()
{
    QFETCH(int, current);
    QFETCH(Rows, selected);
    QFETCH(bool, insertFirst);
    QFETCH(QList<int>, kinds);
    QFETCH(Points, remaining);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,50,50,5,5,5,5;1,60,60,5,5,5,5;1,70,70,5,5,5,5;0,100,100,5,5,5,5;1,200,150,5,5,5,5;");
    // Select first and insert afterwards: rows 1 and 4 become 2 and 5, so a model that remembered
    // row numbers would delete the wrong nodes.
    select(model, selected);
    if (insertFirst)
        model.newPoint(1, 10, 10, true, 0);
    model.setCurrentIndex(current);
    // The spy starts after the selection is made, so it sees only the removal, which must signal
    // once for the whole group and not once per node.
    QSignalSpy selectedCount(&model, &Curves::selectedCountChanged);

    model.removePoint();
    // The leading :: reaches the helper function, because the fetched variable of the same name
    // hides it here.
    QCOMPARE(::kinds(model), kinds);
    QCOMPARE(anchors(model), remaining);
    QCOMPARE(model.currentIndex(), -1);
    QCOMPARE(model.selectedCount(), 0);
    QCOMPARE(selectedCount.size(), selected.isEmpty() ? 0 : 1);
}

void TestGuidesEdit::selectionCoversTheNodesAndGetsABox_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<Rows>("selected");
    QTest::addColumn<QRectF>("box");

    const QRectF none(-100000, -100000, 1, 1);
    // Anchors are compared as whole numbers, so 100.9 still lies within 100.
    QTest::newRow("anchors truncated") << QByteArray("0,50.7,20,5,5,5,5;1,100.9,50,5,5,5,5;1,101,50,5,5,5,5;")
                                       << QRect(QPoint(0, 0), QPoint(100, 100)) << Rows { 0, 1 }
                                       << QRectF(43, 12, 65, 45);
    QTest::newRow("two anchors") << twoSubpaths << QRect(QPoint(90, 90), QPoint(250, 250)) << Rows { 2, 3 }
                                 << QRectF(92, 92, 115, 65);
    QTest::newRow("a single node gets no box")
        << twoSubpaths << QRect(QPoint(0, 0), QPoint(55, 55)) << Rows { 0 } << none;
    QTest::newRow("nothing inside") << twoSubpaths << QRect(QPoint(300, 0), QPoint(400, 300)) << Rows {} << none;
}

// Selects by rectangle, then repeats the call and clears, so that the count, the flags on the
// nodes and the box are seen to stay in step.
void TestGuidesEdit::selectionCoversTheNodesAndGetsABox()
{
    QFETCH(QByteArray, records);
    QFETCH(QRect, area);
    QFETCH(Rows, selected);
    QFETCH(QRectF, box);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, records);
    // A QRect built from two corner points returns the second point unchanged from right() and
    // bottom(), so an area up to 100 is passed as 100 and not 99.
    model.selectInRect(area.left(), area.top(), area.right(), area.bottom());
    QCOMPARE(selectedRows(model), selected);
    QCOMPARE(model.selectedCount(), selected.size());
    // The box starts 8 before the smallest anchor and ends 7 past the largest, which adds 15 to
    // the size: (100, 100) and (200, 150) give (92, 92, 115, 65). Results are whole numbers:
    // anchors at x = 50.7 and 100.9 give 42.7 and 65.2, expected as 43 and 65.
    QCOMPARE(selectedRect(model), box);

    // Selecting the same nodes again neither counts them twice nor moves
    // them twice later.
    model.selectInRect(area.left(), area.top(), area.right(), area.bottom());
    QCOMPARE(model.selectedCount(), selected.size());

    model.clearSelected();
    QCOMPARE(selectedRows(model), Rows {});
    QCOMPARE(selectedRect(model), QRectF(-100000, -100000, 1, 1));
}

void TestGuidesEdit::aClickSelectsTheSubpathWhoseBoundsHoldIt()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model,
        "0,20,20,5,5,5,5;1,80,40,5,5,5,5;0,100,100,5,5,5,5;1,200,150,5,5,5,5;1,150,200,5,5,5,5;"
        "0,300,20,5,5,5,5;1,350,50,5,5,5,5;");
    // Row 4 is the last node of its subpath, not the first: any row of a subpath selects all of
    // it.
    model.selectLine(4);
    QCOMPARE(selectedRows(model), (Rows { 2, 3, 4 }));
    // Cleared in between, or the next check would pass on the old selection even if the click did
    // nothing.
    model.clearSelected();

    // The point lies on neither line of the subpath, only inside its bounds, (100, 100) to (200,
    // 200). The later click at (250, 250) is outside all three bounds.
    model.guessClicked(150, 160);
    QCOMPARE(selectedRows(model), (Rows { 2, 3, 4 }));
    QCOMPARE(model.subpathRects().size(), 3);
    model.clearSelected();

    model.guessClicked(250, 250);
    QCOMPARE(model.selectedCount(), 0);
}

void TestGuidesEdit::groupEditsChangeTheSelectedNodesAfterRowsShifted_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("shift");
    QTest::addColumn<Points>("expected");

    // The selected nodes start at (100, 100) and (200, 150); the box is
    // (92, 92, 115, 65).
    const QMap<QString, Points> edits {
        { "move", { { 158, 88 }, { 258, 138 } } },
        { "deform", { { 108, 100 }, { 308, 150 } } },
        { "line up vertically", { { 100, 100 }, { 100, 150 } } },
        { "line up horizontally", { { 100, 100 }, { 200, 100 } } },
    };
    // Three shifts times four edits give twelve rows, so each edit also runs once with rows left
    // in place as a baseline.
    for (const QString shift : { "nothing", "insert before", "removal before" }) {
        for (auto e = edits.cbegin(); e != edits.cend(); ++e)
            QTest::addRow("%s after %s", qPrintable(e.key()), qPrintable(shift)) << e.key() << shift << e.value();
    }
}

void TestGuidesEdit::groupEditsChangeTheSelectedNodesAfterRowsShifted()
{
    QFETCH(QString, edit);
    QFETCH(QString, shift);
    QFETCH(Points, expected);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, twoSubpaths);
    model.selectLine(2);
    QCOMPARE(selectedRect(model), QRectF(92, 92, 115, 65));
    // Guids stay with their nodes when rows shift, so the selected nodes are followed by guid from
    // here on.
    const int first = model.get(2).guid();
    const int second = model.get(3).guid();

    // The unselected nodes, in row order. The list is kept in step with the insert or removal and
    // must match the first rows after the edit, which shows that the edit touched no neighbour.
    Points others { anchorAt(model, 0), anchorAt(model, 1) };
    if (shift == "insert before") {
        // Inserts at row 1, which moves the selected nodes to rows 3 and 4. The removal below
        // moves them to rows 1 and 2 instead.
        model.newPoint(1, 30, 30, true, 1);
        others.insert(1, QPointF(30, 30));
    } else if (shift == "removal before") {
        model.removeNodeByGuid(model.get(1).guid(), true);
        others.removeAt(1);
    }

    if (edit == "move")
        model.moveSelectdPoints(150, 80);
    else if (edit == "deform")
        model.deformSelectdPoints(230, 65);
    else if (edit == "line up vertically")
        model.lineupVertical();
    else
        model.lineupHorizontal();
    // The macro keeps processing events while it waits, which lets a job's result reach the model.
    // A plain loop on working() would not.
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);

    QCOMPARE(anchorAt(model, model.indexOfGuid(first)), expected.at(0));
    QCOMPARE(anchorAt(model, model.indexOfGuid(second)), expected.at(1));
    for (int row = 0; row < others.size(); ++row)
        QCOMPARE(anchorAt(model, row), others.at(row));
    if (edit == "move")
        QCOMPARE(selectedRect(model), QRectF(150, 80, 115, 65));
    if (edit == "deform") {
        // A resize keeps the top left corner and changes only the size; a move does the reverse.
        QCOMPARE(selectedRect(model), QRectF(92, 92, 230, 65));
        QVERIFY(model.storeForUndo());
    }
}

void TestGuidesEdit::curveToLineStraightensOnlySegmentsWithBothEndsSelected()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model,
        "0,10,10,5,5,5,5;2,20,20,30,30,40,40;2,50,50,60,60,70,70;2,80,80,90,90,100,100;"
        "2,110,110,120,120,130,130;");
    // A curve node describes the segment that ends at it. The segment into row 4 starts at row 3,
    // and both are selected, so it is straightened. The segment into row 3 starts at the
    // unselected row 2 and stays a curve.
    select(model, { 3, 4 });
    model.curveToLine();
    QCOMPARE(kinds(model), (QList<int> { 0, 2, 2, 2, 1 }));
    // The end point must survive the change of type, although a cubic keeps it in v5 and v6 and a
    // line in v1 and v2.
    QCOMPARE(anchorAt(model, 4), QPointF(130, 130));
    QCOMPARE(model.selectedCount(), 0);
    QCOMPARE(selectedRows(model), Rows {});
}

void TestGuidesEdit::eachEditIsUndoneNodeByNode_data()
{
    // Each undo() takes back one node, so an edit needs as many calls as it changed nodes: two for
    // the group edits on a subpath of two, one where a single node changes.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("undos");
    QTest::newRow("node drag") << "drag" << 1;
    QTest::newRow("handle drag") << "handle" << 1;
    QTest::newRow("move") << "move" << 2;
    QTest::newRow("deform") << "deform" << 2;
    QTest::newRow("line up") << "lineup" << 2;
    QTest::newRow("curve to line") << "curveToLine" << 1;
}

void TestGuidesEdit::eachEditIsUndoneNodeByNode()
{
    QFETCH(QString, edit);
    QFETCH(int, undos);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,50,50,5,5,5,5;1,60,60,5,5,5,5;0,100,100,5,5,5,5;2,120,110,180,140,200,150;");
    const QList<Values> before = allValues(model);

    if (edit == "drag" || edit == "handle") {
        // As the editor does: store on press, then follow the mouse.
        model.updateData(3, -1, Curves::Store);
        if (edit == "drag") {
            model.updatePos(3, 240, 40, Curves::XandY);
            // A dragged anchor lands 5 to the right of and below the given position: (240, 40)
            // becomes (245, 45). The handle drag below stores its position as given.
            QCOMPARE(anchorAt(model, 3), QPointF(245, 45));
        } else {
            model.updatePos(3, 130, 90, Curves::V3andV4);
            QCOMPARE(valuesAt(model, 3).mid(2, 2), (Values { 130, 90 }));
        }
    } else if (edit == "curveToLine") {
        select(model, { 2, 3 });
        model.curveToLine();
        QCOMPARE(model.get(3).type(), 1);
    } else {
        model.selectLine(2);
        if (edit == "move") {
            // The old values must be stored before the move overwrites them. Line-up and
            // curve-to-line are called without this step and still have to be undoable.
            model.saveSelected();
            model.moveSelectdPoints(150, 80);
        } else if (edit == "deform") {
            model.saveSelected();
            model.deformSelectdPoints(230, 65);
        } else {
            model.lineupVertical();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    }
    // Guards the test itself: if the edit had done nothing, the comparison after the undo steps
    // would pass without proving anything.
    QVERIFY(allValues(model) != before);

    for (int i = 0; i < undos; ++i)
        model.undo();
    QCOMPARE(allValues(model), before);
    // Types are not part of the snapshot, so the straightened curve's return to type 2 is checked
    // separately.
    QCOMPARE(kinds(model), (QList<int> { 0, 1, 0, 2 }));
}

void TestGuidesEdit::dragMarkerGivesThePositionAlongThePath_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<qreal>("marker");
    // The path is 100 long; the result is its length times the percentage.
    QTest::newRow("start") << QPointF(10, 10) << 0.0;
    // Half of the length 100 is 100 * 50 = 5000. The percentage is whole: x = 35.1 lies 25.1 along
    // the path, yet gives 2500 and not 2510.
    QTest::newRow("middle, 1 pixel off") << QPointF(60, 11) << 5000.0;
    QTest::newRow("a quarter") << QPointF(35.1, 10) << 2500.0;
    QTest::newRow("end") << QPointF(110, 10) << 10000.0;
    // One pixel beside the path still counts as a hit, two do not. A miss gives the length times
    // -1, so it is negative, and its size depends on the path.
    QTest::newRow("2 pixels off the path") << QPointF(60, 12) << -100.0;
}

void TestGuidesEdit::dragMarkerGivesThePositionAlongThePath()
{
    QFETCH(QPointF, at);
    QFETCH(qreal, marker);
    Curves model;
    load(model, "0,10,10,5,5,5,5;1,110,10,5,5,5,5;");
    QCOMPARE(model.dragMarker(at.x(), at.y()), marker);
}

void TestGuidesEdit::aStrokeOfMoreThanFiveNodesIsSmoothedAndAShortOneStays()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "");

    // 24 mouse positions give 6 line nodes.
    model.setAddNewNodeMode(1);
    model.newPoint(0, 50, 100);
    model.setHandDrawnPointType(1);
    for (int i = 1; i <= 24; ++i)
        model.appendToBuffer(50 + 10 * i, 100 + (i % 8) * 3);
    // One move node from the press plus 24 / 4 = 6 line nodes.
    QCOMPARE(model.count(), 7);
    model.setAddNewNodeMode(0);
    model.smoothOut();
    model.setHandDrawnPointType(0);
    QVERIFY(model.working());
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    QCOMPARE(model.get(0).type(), 0);
    // The fit has to replace the lines with fewer nodes, all of them cubic; only the move node at
    // row 0 stays.
    QVERIFY(model.count() < 7);
    for (int row = 1; row < model.count(); ++row)
        QCOMPARE(model.get(row).type(), 2);
    // The fit ends on the last drawn point, less the pen's offset.
    QVERIFY(QLineF(anchorAt(model, model.count() - 1), QPointF(290, 100)).length() < 1);

    // 20 positions give 5 line nodes, which stay as drawn.
    const int before = model.count();
    model.setAddNewNodeMode(1);
    model.newPoint(0, 50, 200);
    model.setHandDrawnPointType(1);
    for (int i = 1; i <= 20; ++i)
        model.appendToBuffer(50 + 10 * i, 200);
    model.setAddNewNodeMode(0);
    model.smoothOut();
    // With five line nodes no job is started, so the rows can be counted at once: the move node
    // and its five lines make before + 6.
    QVERIFY(!model.working());
    QCOMPARE(model.count(), before + 6);
}

void TestGuidesEdit::anEditDuringTheSmoothingJobKeepsTheStrokeAndItself_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("new point") << "new point";
    QTest::newRow("drag") << "drag";
    QTest::newRow("duplicate") << "duplicate";
    QTest::newRow("clear all") << "clear all";
    QTest::newRow("next stroke") << "next stroke";
}

// While the stroke's job waits, one more edit is made. Afterwards the smoothed stroke and the edit
// must both be there, neither having overwritten the other.
void TestGuidesEdit::anEditDuringTheSmoothingJobKeepsTheStrokeAndItself()
{
    QFETCH(QString, edit);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,20,20,5,5,5,5;");
    const int firstGuid = model.get(0).guid();

    // The gate must exist before the stroke is drawn, or the job could finish before the edit.
    // Declared after the model, it is also destroyed first when a check fails, so the pool thread
    // is freed and drained while the model still exists.
    auto gate = std::make_unique<PoolGate>();
    drawStroke(model);
    QVERIFY(model.working());
    // The loaded node, the stroke's move node and its 12 line nodes.
    QCOMPARE(model.count(), 14);
    // Guids of the 12 line nodes only. The move node at row 1 is left out, because it survives the
    // smoothing.
    const QList<int> strokeGuids = [&] {
        QList<int> guids;
        for (int row = 2; row < model.count(); ++row)
            guids << model.get(row).guid();
        return guids;
    }();

    if (edit == "new point") {
        model.newPoint(1, 300, 280);
    } else if (edit == "drag") {
        model.updateData(0, -1, Curves::Store);
        model.updatePos(0, 35, 45, Curves::XandY);
    } else if (edit == "duplicate") {
        model.duplicatePoint(0);
    } else if (edit == "clear all") {
        model.clearAll();
    } else {
        drawStroke(model);
    }
    // Rows wait for the job's result.
    QCOMPARE(model.count(), 14);
    gate->open();
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    // Done only after the wait: it drains the pool and restores the thread limit.
    gate.reset();

    // Clearing, too, takes effect only after the job, and then the smoothed stroke must not come
    // back.
    if (edit == "clear all") {
        QCOMPARE(model.count(), 0);
        return;
    }
    // No drawn line node may remain, which shows that the job's result replaced them and was not
    // added beside them.
    for (int guid : strokeGuids)
        QCOMPARE(model.indexOfGuid(guid), -1);
    // The copy goes in front of the original, so the node with the first guid moves down to row 1.
    const int firstRow = edit == "duplicate" ? 1 : 0;
    QCOMPARE(model.indexOfGuid(firstGuid), firstRow);
    QCOMPARE(anchorAt(model, firstRow), edit == "drag" ? QPointF(40, 50) : QPointF(20, 20));
    QCOMPARE(model.get(firstRow + 1).type(), 0);
    QCOMPARE(anchorAt(model, firstRow + 1), QPointF(50, 100));
    // Walks over the curves that follow the stroke's move node. The loop leaves row at the first
    // node past the stroke, and the checks below start from there.
    int cubics = 0;
    int row = firstRow + 2;
    for (; row < model.count() && model.get(row).type() == 2; ++row)
        ++cubics;
    // At least one curve, and fewer than the 12 lines they replace.
    QVERIFY(cubics >= 1 && cubics < 12);

    if (edit == "new point") {
        QCOMPARE(row, model.count() - 1);
        QCOMPARE(model.get(row).type(), 1);
        QCOMPARE(anchorAt(model, row), QPointF(300, 280));
    } else if (edit == "duplicate") {
        QCOMPARE(anchorAt(model, 0), QPointF(20, 20));
        QCOMPARE(row, model.count());
    } else if (edit == "next stroke") {
        // The second stroke, drawn while the first was smoothed, is smoothed
        // on its own after it.
        QCOMPARE(model.get(row).type(), 0);
        QCOMPARE(anchorAt(model, row), QPointF(50, 100));
        // Subtracting the move node at row leaves the second stroke's own nodes, which must also
        // be fewer than 12.
        QVERIFY(model.count() - row - 1 < 12);
        for (++row; row < model.count(); ++row)
            QCOMPARE(model.get(row).type(), 2);
    } else {
        QCOMPARE(row, model.count());
    }
}

void TestGuidesEdit::theNewestBoxRequestDuringAJobIsApplied_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<Points>("expected");
    QTest::newRow("move") << "move" << QRectF(150, 80, 115, 65) << Points { { 158, 88 }, { 258, 138 } };
    QTest::newRow("resize") << "resize" << QRectF(92, 92, 230, 65) << Points { { 108, 100 }, { 308, 150 } };
}

// Positions that arrive during a job are not queued up one after another: the newest replaces
// those before it and is applied when the job ends.
void TestGuidesEdit::theNewestBoxRequestDuringAJobIsApplied()
{
    QFETCH(QString, edit);
    QFETCH(QRectF, box);
    QFETCH(Points, expected);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, twoSubpaths);
    model.selectLine(2);

    QSemaphore gate;
    // A job with an empty result changes no nodes; it only keeps the model busy. It holds a
    // reference to the local semaphore, which therefore has to outlive it.
    QVERIFY(model.startJob([&gate]() -> Curves::JobResult {
        gate.acquire();
        return {};
    }));
    // A drag's positions arrive while the job runs; the last one counts.
    for (int step = 1; step <= 3; ++step) {
        if (edit == "move")
            model.moveSelectdPoints(150 - 10 * (3 - step), 80);
        else
            model.deformSelectdPoints(230 - 20 * (3 - step), 65);
    }
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);

    QCOMPARE(selectedRect(model), box);
    QCOMPARE(anchorAt(model, 2), expected.at(0));
    QCOMPARE(anchorAt(model, 3), expected.at(1));
    QCOMPARE(anchorAt(model, 0), QPointF(50, 50));
}

void TestGuidesEdit::aBoxRequestHeldOverARescaleIsDropped()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, twoSubpaths);
    model.selectLine(2);
    // Twice the viewport in both directions, so refresh() has to double every coordinate: (100,
    // 100) becomes (200, 200) and (200, 150) becomes (400, 300).
    model.setCanvasWidth(800);
    model.setCanvasHeight(600);
    model.refresh();
    QVERIFY(model.working());
    // The rescale hides the box, so the request has nothing to refer to.
    model.moveSelectdPoints(150, 80);
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    // Exactly the doubled anchors; a request applied after the rescale would have shifted them.
    QCOMPARE(anchorAt(model, 2), QPointF(200, 200));
    QCOMPARE(anchorAt(model, 3), QPointF(400, 300));
    QCOMPARE(selectedRect(model), QRectF(-100000, -100000, 1, 1));
}

void TestGuidesEdit::aLockedDrawingRefusesEveryEdit_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *edit : { "new point", "rectangle", "duplicate", "drag", "remove", "clear all", "move", "deform",
             "line up", "curve to line", "undo" })
        QTest::newRow(edit) << QString::fromLatin1(edit);
}

void TestGuidesEdit::aLockedDrawingRefusesEveryEdit()
{
    QFETCH(QString, edit);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,50,50,5,5,5,5;1,60,60,5,5,5,5;0,100,100,5,5,5,5;2,120,110,180,140,200,150;");
    // Makes one undoable change before the lock. Without it the undo case would have nothing to
    // take back and would prove nothing.
    model.updateData(3, -1, Curves::Store);
    model.updatePos(3, 240, 40, Curves::XandY);
    // Gives the group edits a selection and the removal a current node, so that only the lock can
    // stop them.
    model.selectLine(2);
    model.setCurrentIndex(3);
    // Taken after the preparation, so the node dragged to (245, 45) belongs to the state that must
    // survive.
    const QList<Values> before = allValues(model);
    model.setLocked(true);
    // Each refused edit has to report the lock exactly once, whatever number of nodes it would
    // have changed.
    QSignalSpy refused(&model, &Curves::layoutIsLocked);

    if (edit == "new point")
        model.newPoint(1, 2, 3);
    else if (edit == "rectangle")
        model.newRect(10, 10, 100, 100);
    else if (edit == "duplicate")
        model.duplicatePoint(3);
    else if (edit == "drag")
        model.updatePos(3, 20, 20, Curves::XandY);
    else if (edit == "remove")
        model.removePoint();
    else if (edit == "clear all")
        model.clearAll();
    else if (edit == "move")
        model.moveSelectdPoints(150, 80);
    else if (edit == "deform")
        model.deformSelectdPoints(230, 65);
    else if (edit == "line up")
        model.lineupVertical();
    else if (edit == "curve to line")
        model.curveToLine();
    else
        model.undo();
    // A refused edit must not leave a job running that could change nodes after the checks.
    QVERIFY(!model.working());
    QCOMPARE(allValues(model), before);
    QCOMPARE(kinds(model), (QList<int> { 0, 1, 0, 2 }));
    QCOMPARE(refused.size(), 1);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included here, after the class.
QTEST_MAIN(TestGuidesEdit)
#include "tst_guidesedit.moc"
