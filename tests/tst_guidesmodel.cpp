/*
 * Drives the Curves list model through its public calls: compressed node records go in through
 * loadPathData, edits go through setData by role, and the results are read back as node values,
 * painter paths and signal counts. Two kinds of delayed work decide the order of calls. busy() is
 * true during the delay after a canvas change and working() is true while a job runs, so a test
 * that resizes the canvas waits for busy() to clear and then for working(). Semaphores hold a job
 * or a pool thread back where a test needs a fixed order of events.
 */
#include "base/nl.h"
#include "guides/curves.h"
#include "guidesmodeltester.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

namespace {

using Values = QList<qreal>;

// Loads node records at a canvas equal to their viewport, so nothing rescales.
void load(Curves &model, const QByteArray &records, QSizeF viewport = { 400, 300 })
{
    // Viewport and canvas are set before the records, because loading at unequal sizes starts a
    // rescale job. The canvas setters also start the refresh delay, so busy() can still be true
    // when this helper returns.
    model.setPathViewport(viewport.width(), viewport.height());
    model.setCanvasWidth(viewport.width());
    model.setCanvasHeight(viewport.height());
    // A record is the kind followed by six values and a semicolon: "1,100,50,5,5,5,5;" is a node
    // of kind 1 with v1 = 100, v2 = 50 and the rest 5.
    model.loadPathData(qCompress(records, 9));
}

// Returns all six fields whichever of them the kind uses, so a comparison also covers leftovers
// from an earlier kind.
Values valuesAt(const Curves &model, int row)
{
    const MPathPoint n = model.get(row);
    return { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() };
}

// The anchor is read apart from the six values, so a test can tell when an edit updates one and
// not the other.
QPointF anchorAt(const Curves &model, int row)
{
    const MPathPoint n = model.get(row);
    return { n.x(), n.y() };
}

// For a row outside the list, index() gives an invalid index, which is how the refusal tests reach
// setData. A true result does not prove that the value changed: a refused kind returns true as
// well.
bool write(Curves &model, int row, const QVariant &value, int role)
{
    return model.setData(model.index(row), value, role);
}

} // namespace

// Qt Test runs the private slots in order, and a slot ending in _data fills the table for the slot
// of the same name. Each test builds its own model; the interface scale, the logging rules and the
// pool's thread limit are shared by the whole process.
class TestGuidesModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pointSizeIsClampedAndHalved_data();
    void pointSizeIsClampedAndHalved();
    void smoothValueIsScaledByTheInterfaceScale();
    void changingTheKindMovesTheCoordinates_data();
    void changingTheKindMovesTheCoordinates();
    void valuesOfTheWrongTypeChangeNothingButReportTheRow();
    void markerRolesPutTheMarkerCentreOnTheAnchor();
    void aLockedDrawingRefusesEdits();
    void rowsOutsideTheListAreRefused();
    void currentIndexAcceptsOnlyRowsOfALoadedDrawing();
    void pathsFollowTheNodesAndTheCurrentNodeGetsHandles();
    void canvasChangesWithinTheDelayGiveOneRefresh();
    void theDrawingIsRescaledToTheCanvas_data();
    void theDrawingIsRescaledToTheCanvas();
    void aLockedDrawingStillFollowsTheCanvas();
    void theUndoListKeepsTheLast500States_data();
    void theUndoListKeepsTheLast500States();
    void undoAfterOneStoredDragRestoresThePositionBeforeIt();
    void undoOfARemovedNodeChangesNothing();
    void removingAMoveNodeHandsTheSubpathStartToTheNextNode();
    void clearSelectedResetsTheFlagsAndTheRectangle();
    void aSecondJobIsRefusedWhileOneRuns();
    void aLoadWhileARescaleWaitsScalesEveryNodeOnce();
    void jobsChangeRowsOnlyOnTheGuiThreadWhileAListViewIsAttached();
};

// Runs once before the first test. The rule is needed because ignoreMessage makes a test fail when
// the announced message does not arrive.
void TestGuidesModel::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.guides is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.guides.debug=true"));
}

// The half is taken from the clamped size, not from the given one: 40 becomes 32 and then 16, not
// 20.
void TestGuidesModel::pointSizeIsClampedAndHalved_data()
{
    QTest::addColumn<qreal>("given");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("half");
    QTest::newRow("above 32") << 40.0 << 32.0 << 16.0;
    QTest::newRow("in range") << 10.0 << 10.0 << 5.0;
    QTest::newRow("below 6") << 4.0 << 6.0 << 3.0;
}

void TestGuidesModel::pointSizeIsClampedAndHalved()
{
    QFETCH(qreal, given);
    QFETCH(qreal, size);
    QFETCH(qreal, half);
    Curves model;
    // One call must give one signal of each kind, also when the value was clamped.
    QSignalSpy sizeSpy(&model, &Curves::pointSizeChanged);
    QSignalSpy halfSpy(&model, &Curves::pointSizeHalfChanged);
    model.setPointSize(given);
    QCOMPARE(model.pointSize(), size);
    QCOMPARE(model.pointSizeHalf(), half);
    QCOMPARE(sizeSpy.size(), 1);
    QCOMPARE(halfSpy.size(), 1);
}

void TestGuidesModel::smoothValueIsScaledByTheInterfaceScale()
{
    Curves model;
    QCOMPARE(model.smoothValue(), 300);
    // The scale belongs to the process, so it is put back before the comparison below: a failed
    // QCOMPARE returns at once and would leave 1.25 to later tests.
    const double scale = Nl::dpiScale();
    Nl::setDpiScale(1.25);
    model.setSmoothValue(200);
    Nl::setDpiScale(scale);
    // 200 * 1.25 = 250, although the old scale is back by now, so the factor is applied when the
    // value is set and not when it is read.
    QCOMPARE(model.smoothValue(), 250);
}

// The end point sits in a pair that depends on the kind: v1,v2 for kinds 0 and 1, v3,v4 for kind
// 3, v5,v6 for kind 2. Changes among kinds 1, 2 and 3 copy it to the new pair, so the node stays
// where it was drawn.
void TestGuidesModel::changingTheKindMovesTheCoordinates_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<int>("expectedKind");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<QPointF>("anchor");

    // The end point 100,50 goes to v5,v6 and also stays in v1,v2. The second control point is put
    // 20 further on both axes, at 120,70.
    QTest::newRow("line to cubic") << QByteArray("1,100,50,5,5,5,5;") << QVariant(2) << 2
                                   << Values { 100, 50, 120, 70, 100, 50 } << QPointF(100, 50);
    QTest::newRow("line to quadratic") << QByteArray("1,100,50,5,5,5,5;") << QVariant(3) << 3
                                       << Values { 100, 50, 100, 50, 5, 5 } << QPointF(100, 50);
    // 50,60 overwrites v1,v2; the other four values stay as they were.
    QTest::newRow("cubic to line") << QByteArray("2,10,20,30,40,50,60;") << QVariant(1) << 1
                                   << Values { 50, 60, 30, 40, 50, 60 } << QPointF(50, 60);
    // The first control point 10,20 is kept, while 30,40 is replaced by the end point.
    QTest::newRow("cubic to quadratic") << QByteArray("2,10,20,30,40,50,60;") << QVariant(3) << 3
                                        << Values { 10, 20, 50, 60, 50, 60 } << QPointF(50, 60);
    QTest::newRow("quadratic to line") << QByteArray("3,10,20,30,40,5,5;") << QVariant(1) << 1
                                       << Values { 30, 40, 30, 40, 5, 5 } << QPointF(30, 40);
    QTest::newRow("quadratic to cubic") << QByteArray("3,10,20,30,40,5,5;") << QVariant(2.0) << 2
                                        << Values { 10, 20, 30, 40, 30, 40 } << QPointF(30, 40);
    // No value is copied here, so the anchor jumps from 50,60 to 10,20.
    QTest::newRow("cubic to move starts at the first pair") << QByteArray("2,10,20,30,40,50,60;") << QVariant(0) << 0
                                                            << Values { 10, 20, 30, 40, 50, 60 } << QPointF(10, 20);
    // 2.7 is cut to 2, not rounded to 3, so the node becomes a cubic.
    QTest::newRow("the integer part counts") << QByteArray("3,10,20,30,40,5,5;") << QVariant(2.7) << 2
                                             << Values { 10, 20, 30, 40, 30, 40 } << QPointF(30, 40);
    // Kind 1 is accepted for other nodes, but a node of kind 0 keeps its kind and its values.
    QTest::newRow("a move node keeps its kind")
        << QByteArray("0,100,50,5,5,5,5;") << QVariant(1) << 0 << Values { 100, 50, 5, 5, 5, 5 } << QPointF(100, 50);
    QTest::newRow("kind 4 is refused") << QByteArray("1,100,50,5,5,5,5;") << QVariant(4) << 1
                                       << Values { 100, 50, 5, 5, 5, 5 } << QPointF(100, 50);
    QTest::newRow("kind -1 is refused") << QByteArray("1,100,50,5,5,5,5;") << QVariant(-1) << 1
                                        << Values { 100, 50, 5, 5, 5, 5 } << QPointF(100, 50);
    // The text would convert to a valid kind; it is refused because of its type.
    QTest::newRow("text is refused") << QByteArray("1,100,50,5,5,5,5;") << QVariant(QStringLiteral("2")) << 1
                                     << Values { 100, 50, 5, 5, 5, 5 } << QPointF(100, 50);
}

void TestGuidesModel::changingTheKindMovesTheCoordinates()
{
    QFETCH(QByteArray, record);
    QFETCH(QVariant, kind);
    QFETCH(int, expectedKind);
    QFETCH(Values, expected);
    QFETCH(QPointF, anchor);

    Curves model;
    GuidesModelTester tester(&model);
    load(model, record);
    // The write reports true for the refused rows as well, so a refusal shows in the unchanged
    // kind and values below.
    QVERIFY(write(model, 0, kind, Curves::Id));
    QCOMPARE(model.data(model.index(0), Curves::Id).toInt(), expectedKind);
    QCOMPARE(valuesAt(model, 0), expected);
    QCOMPARE(anchorAt(model, 0), anchor);
}

// A value of the wrong type is dropped, yet the write still returns true and announces the row.
// Views and the save flag therefore react to four writes although nothing in the node differs.
void TestGuidesModel::valuesOfTheWrongTypeChangeNothingButReportTheRow()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "1,100,50,5,5,5,5;");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy needSave(&model, &Curves::needSave);

    // Each message has to be announced before the write that causes it.
    QTest::ignoreMessage(QtDebugMsg, "Wrong type VeltoPointRoles::IX");
    QVERIFY(write(model, 0, QStringLiteral("300"), Curves::IX));
    QTest::ignoreMessage(QtDebugMsg, "Wrong type VeltoPointRoles::IY");
    QVERIFY(write(model, 0, QVariant(), Curves::IY));
    QTest::ignoreMessage(QtDebugMsg, "VeltoPointRoles::Ingroup type is not ok");
    // Ingroup wants a real bool; the integer 1 is not taken for true.
    QVERIFY(write(model, 0, 1, Curves::Ingroup));
    // NaN is a double, so a check of the type alone would let it through; v1 must still stay at
    // 100.
    QVERIFY(write(model, 0, qQNaN(), Curves::V1));

    QCOMPARE(valuesAt(model, 0), (Values { 100, 50, 5, 5, 5, 5 }));
    QVERIFY(!model.get(0).selected());
    QCOMPARE(changed.size(), 4);
    QCOMPARE(needSave.size(), 4);
}

void TestGuidesModel::markerRolesPutTheMarkerCentreOnTheAnchor()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "1,100,50,5,5,5,5;2,10,20,30,40,50,60;7,10,20,30,40,50,60;");
    // Reading IX or IY gives the anchor less 5: 100 becomes 95 and 50 becomes 45. Row 1 is a
    // cubic, so its x comes from v5 = 50.
    QCOMPARE(model.data(model.index(0), Curves::IX).toReal(), 95.0);
    QCOMPARE(model.data(model.index(0), Curves::IY).toReal(), 45.0);
    QCOMPARE(model.data(model.index(1), Curves::IX).toReal(), 45.0);
    // Kind 7 has no end-point pair, so there is no marker position to give.
    QVERIFY(!model.data(model.index(2), Curves::IX).isValid());
    // Store is an action to write, not a value to read, and it is also kept out of the role names
    // below.
    QVERIFY(!model.data(model.index(0), Curves::Store).isValid());
    QCOMPARE(model.roleNames().value(Curves::ParentGuid), QByteArray("length"));
    QVERIFY(!model.roleNames().contains(Curves::Store));

    // Writing the anchor moves the end-point fields of the node's kind.
    QVERIFY(write(model, 1, 200, Curves::IX));
    // Writing does not apply the offset of 5 that reading does: the given number becomes the
    // anchor itself. In this cubic v5 and v6 change and both control points stay.
    QVERIFY(write(model, 1, 210.5, Curves::IY));
    QCOMPARE(valuesAt(model, 1), (Values { 10, 20, 30, 40, 200, 210.5 }));
    QCOMPARE(anchorAt(model, 1), QPointF(200, 210.5));
    // These two roles cannot be written, and here the result is false, unlike a wrong type for a
    // writable role.
    QVERIFY(!write(model, 1, 1, Curves::GUID));
    QVERIFY(!write(model, 1, 1, Curves::XandY));
}

void TestGuidesModel::aLockedDrawingRefusesEdits()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,100,50,5,5,5,5;1,200,50,5,5,5,5;");
    // A stored state and a current node are prepared before locking. Without them undo and
    // removePoint would have nothing to act on, and the checks would pass for the wrong reason.
    QVERIFY(write(model, 1, QVariant(), Curves::Store));
    model.setCurrentIndex(0);
    model.setLocked(true);
    QSignalSpy lockedSpy(&model, &Curves::layoutIsLocked);

    QVERIFY(!write(model, 1, 300, Curves::V1));
    model.undo();
    model.removePoint();
    // One signal for each refused call: the write, the undo and the removal.
    QCOMPARE(lockedSpy.size(), 3);
    QCOMPARE(model.count(), 2);
    QCOMPARE(valuesAt(model, 1).first(), 200.0);
}

void TestGuidesModel::rowsOutsideTheListAreRefused()
{
    Curves model;
    GuidesModelTester tester(&model);
    QVERIFY(!model.data(model.index(0), Curves::V1).isValid());
    load(model, "1,100,50,5,5,5,5;");
    QVERIFY(!write(model, 1, 10, Curves::V1));
    QVERIFY(!write(model, -1, 10, Curves::V1));
    QVERIFY(!model.data(model.index(1), Curves::V1).isValid());
    // An unknown row yields a default node, recognisable by firstGuid, while guidAt answers -1 for
    // the same case.
    QCOMPARE(model.get(5).guid(), MPathPoint::firstGuid);
    QCOMPARE(model.guidAt(1), -1);
    QCOMPARE(model.indexOfGuid(model.guidAt(0)), 0);
}

void TestGuidesModel::currentIndexAcceptsOnlyRowsOfALoadedDrawing()
{
    Curves model;
    GuidesModelTester tester(&model);
    // With no drawing loaded, row 0 does not exist and the index stays at -1.
    model.setCurrentIndex(0);
    QCOMPARE(model.currentIndex(), -1);
    load(model, "0,100,50,5,5,5,5;1,200,50,5,5,5,5;");
    QSignalSpy spy(&model, &Curves::currentIndexChanged);
    // 2 equals the number of rows and is just outside; -2 is refused too, though -1 is valid and
    // means no current node.
    model.setCurrentIndex(2);
    model.setCurrentIndex(-2);
    QCOMPARE(model.currentIndex(), -1);
    model.setCurrentIndex(1);
    model.setCurrentIndex(1);
    QCOMPARE(model.currentIndex(), 1);
    // Four calls were made since the spy was set up. The two refused ones and the repeated 1 emit
    // nothing.
    QCOMPARE(spy.size(), 1);
    model.setCurrentIndex(-1);
    QCOMPARE(model.currentIndex(), -1);
}

void TestGuidesModel::pathsFollowTheNodesAndTheCurrentNodeGetsHandles()
{
    Curves model;
    GuidesModelTester tester(&model);
    QStringList order;
    // The four signals share one signature, so they fit in one list. Each slot keeps its own copy
    // of the pointer and adds a name, which records the order of emission.
    for (auto signal :
        { &Curves::pathChanged, &Curves::handlersChanged, &Curves::dotsChanged, &Curves::pathHasChanged }) {
        connect(&model, signal, this, [&order, signal] {
            order << (signal == &Curves::pathChanged     ? "path"
                    : signal == &Curves::handlersChanged ? "handlers"
                    : signal == &Curves::dotsChanged     ? "dots"
                                                         : "changed");
        });
    }
    // The kinds are move, line, cubic, quadratic and the unknown 9, which must add neither a path
    // element nor a dot.
    load(model, "0,10,10,5,5,5,5;1,100,10,5,5,5,5;2,110,20,120,30,130,40;3,140,50,150,60,5,5;9,1,1,1,1,1,1;");
    QCOMPARE(order, (QStringList { "path", "handlers", "dots", "changed" }));

    const QPainterPath path = model.path();
    // One element for the move, one for the line and three for the cubic. QPainterPath stores a
    // quadratic as a cubic, so it takes three as well.
    QCOMPARE(path.elementCount(), 1 + 1 + 3 + 3);
    QCOMPARE(path.elementAt(0).type, QPainterPath::MoveToElement);
    QCOMPARE(path.elementAt(1).type, QPainterPath::LineToElement);
    QCOMPARE(path.elementAt(2).type, QPainterPath::CurveToElement);
    QCOMPARE(path.currentPosition(), QPointF(150, 60));
    QCOMPARE(model.dots(), QPolygonF({ QPointF(10, 10), QPointF(100, 10), QPointF(130, 40), QPointF(150, 60) }));
    // Handles belong to the current node, and none is set yet.
    QVERIFY(model.handlers().isEmpty());

    model.setCurrentIndex(2);
    const QPainterPath handles = model.handlers();
    // The handles run from the first control point through the end point to the second. Control
    // points are shifted by 5 on both axes, so 110,20 gives 115,25 and 120,30 gives 125,35; the
    // end point 130,40 is not shifted.
    QCOMPARE(handles.elementCount(), 3);
    QCOMPARE(QPointF(handles.elementAt(0)), QPointF(115, 25));
    QCOMPARE(QPointF(handles.elementAt(1)), QPointF(130, 40));
    QCOMPARE(QPointF(handles.elementAt(2)), QPointF(125, 35));
}

void TestGuidesModel::canvasChangesWithinTheDelayGiveOneRefresh()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,100,50,5,5,5,5;", { 400, 300 });
    // Loading set the canvas and so started a delay of its own. It has to run out first, or its
    // signals would be counted below.
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 30000);
    QSignalSpy busy(&model, &Curves::busyChanged);
    QSignalSpy paths(&model, &Curves::pathChanged);
    model.setCanvasWidth(401);
    model.setCanvasWidth(402);
    model.setCanvasWidth(400);
    // A width of 0 is refused, so 400 remains. That equals the viewport again, and the one refresh
    // has nothing to rescale.
    model.setCanvasWidth(0);
    QVERIFY(model.busy());
    QCOMPARE(model.canvasWidth(), 400.0);
    QCOMPARE(busy.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 30000);
    // One change to busy and one back, whatever the number of calls in between.
    QCOMPARE(busy.size(), 2);
    QCOMPARE(paths.size(), 1);
}

void TestGuidesModel::theDrawingIsRescaledToTheCanvas_data()
{
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<qreal>("sx");
    QTest::addColumn<qreal>("sy");
    QTest::newRow("twice the viewport") << QSizeF(800, 600) << 2.0 << 2.0;
    QTest::newRow("half the width") << QSizeF(200, 300) << 0.5 << 1.0;
    // 400.001 / 400 is 1.0000025, which counts as no change.
    QTest::newRow("within the tolerance") << QSizeF(400.001, 300) << 1.0 << 1.0;
}

void TestGuidesModel::theDrawingIsRescaledToTheCanvas()
{
    QFETCH(QSizeF, canvas);
    QFETCH(qreal, sx);
    QFETCH(qreal, sy);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,100,50,5,5,5,5;2,10,20,30,40,50,60;");
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 30000);
    model.setCanvasWidth(canvas.width());
    model.setCanvasHeight(canvas.height());
    // The order of the two waits matters. The job starts when the delay ends, so testing working()
    // first could succeed before the job had begun.
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);

    // v1, v3 and v5 scale with the width, v2, v4 and v6 with the height. At half the width
    // 10,20,30,40,50,60 becomes 5,20,15,40,25,60.
    QCOMPARE(valuesAt(model, 1), (Values { 10 * sx, 20 * sy, 30 * sx, 40 * sy, 50 * sx, 60 * sy }));
    QCOMPARE(anchorAt(model, 1), QPointF(50 * sx, 60 * sy));
    QCOMPARE(model.dots().last(), QPointF(50 * sx, 60 * sy));
    if (sx != 1.0 || sy != 1.0) {
        // The viewport takes the canvas size, so the next factor is worked out from the size the
        // nodes now have.
        QCOMPARE(QSizeF(model.pathViewportX(), model.pathViewportY()), canvas);
        // A rescale also resets the selection rectangle to its parked position.
        QCOMPARE(model.selectedRect().value("x").toReal(), -100000.0);
    } else {
        QCOMPARE(QSizeF(model.pathViewportX(), model.pathViewportY()), QSizeF(400, 300));
    }
}

// The lock stops edits but not the rescale; otherwise a locked drawing would no longer fit its
// canvas. Both factors are 2, so 100,50 becomes 200,100.
void TestGuidesModel::aLockedDrawingStillFollowsTheCanvas()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,100,50,5,5,5,5;");
    model.setLocked(true);
    model.setCanvasWidth(800);
    model.setCanvasHeight(600);
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    QCOMPARE(anchorAt(model, 0), QPointF(200, 100));
    QCOMPARE(model.pathViewportX(), 800.0);
}

// Node 0 stores one state and node 1 stores the rest: 1 + 499 = 500 all fit, while 1 + 500 = 501
// pushes out the state of node 0.
void TestGuidesModel::theUndoListKeepsTheLast500States_data()
{
    QTest::addColumn<int>("laterStates");
    QTest::addColumn<qreal>("firstNodeAfterUndo");
    QTest::newRow("500 states in all") << 499 << 100.0;
    QTest::newRow("the 501st drops the oldest") << 500 << 200.0;
}

void TestGuidesModel::theUndoListKeepsTheLast500States()
{
    QFETCH(int, laterStates);
    QFETCH(qreal, firstNodeAfterUndo);
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "1,100,50,5,5,5,5;1,300,50,5,5,5,5;");
    QVERIFY(write(model, 0, QVariant(), Curves::Store));
    // The value changes after its state was stored, so 100 comes back if that state is still in
    // the list and 200 stays if it was dropped.
    QVERIFY(write(model, 0, 200, Curves::V1));
    for (int i = 0; i < laterStates; ++i)
        QVERIFY(write(model, 1, QVariant(), Curves::Store));
    // 600 undos are more than the list can hold; the surplus calls must do nothing.
    for (int i = 0; i < 600; ++i)
        model.undo();
    QCOMPARE(valuesAt(model, 0).first(), firstNodeAfterUndo);
}

void TestGuidesModel::undoAfterOneStoredDragRestoresThePositionBeforeIt()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,10,10,5,5,5,5;1,100,50,5,5,5,5;");
    // The state is stored once, before the drag, so a single undo takes back the x and y writes
    // together.
    QVERIFY(write(model, 1, QVariant(), Curves::Store));
    QVERIFY(write(model, 1, 150, Curves::IX));
    QVERIFY(write(model, 1, 80, Curves::IY));
    QSignalSpy paths(&model, &Curves::pathChanged);

    model.undo();
    QCOMPARE(anchorAt(model, 1), QPointF(100, 50));
    // Nothing is stored again before this write. The second undo still returns to 100,50, so the
    // first undo leaves the stored state usable.
    QVERIFY(write(model, 1, 150, Curves::IX));
    model.undo();
    QCOMPARE(anchorAt(model, 1), QPointF(100, 50));
    QCOMPARE(model.path().currentPosition(), QPointF(100, 50));
    QCOMPARE(paths.size(), 2);

    // With storing switched off (a group resize in progress) nothing is kept.
    model.setStoreForUndo(false);
    QVERIFY(!write(model, 1, QVariant(), Curves::Store));
    // The one entry is from the Store at the start; the refused write added none.
    QCOMPARE(model.get(1).history().size(), 1);
}

void TestGuidesModel::undoOfARemovedNodeChangesNothing()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,10,10,5,5,5,5;1,100,50,5,5,5,5;");
    QVERIFY(write(model, 1, QVariant(), Curves::Store));
    model.setCurrentIndex(1);
    // The undo list still refers to the removed node. Undo must notice that its row is gone, log
    // it and leave the other node alone.
    model.removePoint();
    QCOMPARE(model.count(), 1);
    QTest::ignoreMessage(QtDebugMsg, "Und/Redo node: index is not okay");
    model.undo();
    QCOMPARE(model.count(), 1);
}

void TestGuidesModel::removingAMoveNodeHandsTheSubpathStartToTheNextNode()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,10,10,5,5,5,5;1,100,50,5,5,5,5;1,200,50,5,5,5,5;");
    // countChanged has overloads, so the wanted one has to be named.
    QSignalSpy countSpy(&model, qOverload<const QModelIndex &, int, int>(&Curves::countChanged));
    QSignalSpy currentSpy(&model, &Curves::currentIndexChanged);
    model.setCurrentIndex(0);
    model.removePoint();
    QCOMPARE(model.count(), 2);
    // The next node was a line and becomes the move node, keeping its anchor at 100,50, so the
    // subpath still has a starting point.
    QCOMPARE(model.get(0).type(), int(MPathPoint::Move));
    QCOMPARE(anchorAt(model, 0), QPointF(100, 50));
    QCOMPARE(model.currentIndex(), -1);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(model.path().elementAt(0).type, QPainterPath::MoveToElement);

    // Without a current node nothing is removed.
    model.removePoint();
    QCOMPARE(model.count(), 2);
    model.setCurrentIndex(1);
    model.removePoint();
    model.setCurrentIndex(0);
    model.removePoint();
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.currentIndex(), -1);
    QVERIFY(model.path().isEmpty());
    // Three selections and three removals that reset the index make six. The removal without a
    // current node adds none.
    QCOMPARE(currentSpy.size(), 6);
}

void TestGuidesModel::clearSelectedResetsTheFlagsAndTheRectangle()
{
    Curves model;
    GuidesModelTester tester(&model);
    load(model, "0,10,10,5,5,5,5;1,100,50,5,5,5,5;");
    QVERIFY(write(model, 1, true, Curves::Ingroup));
    QVERIFY(model.data(model.index(1), Curves::Ingroup).toBool());
    // Locking comes after the flag is set, to show that clearing the selection is allowed while
    // locked.
    model.setLocked(true);
    QSignalSpy countSpy(&model, &Curves::selectedCountChanged);
    QSignalSpy rectSpy(&model, &Curves::selectedRectChanged);
    model.clearSelected();
    QVERIFY(!model.data(model.index(1), Curves::Ingroup).toBool());
    QCOMPARE(model.selectedCount(), 0);
    QCOMPARE(countSpy.size(), 1);
    QCOMPARE(rectSpy.size(), 1);
    const QVariantMap rect = model.selectedRect();
    // An empty selection is shown by a rectangle of width 1 placed far outside the drawing.
    QCOMPARE(rect.value("x").toReal(), -100000.0);
    QCOMPARE(rect.value("y").toReal(), -100000.0);
    QCOMPARE(rect.value("width").toReal(), 1.0);
}

void TestGuidesModel::aSecondJobIsRefusedWhileOneRuns()
{
    Curves model;
    QSemaphore gate;
    int applied = 0;
    // A job is a function that does the work and returns a second one that applies the result. The
    // first blocks on the gate, so this call would hang if startJob ran it on the calling thread.
    QVERIFY(model.startJob([&gate, &applied]() -> Curves::JobResult {
        gate.acquire();
        return [&applied] { ++applied; };
    }));
    QVERIFY(model.working());
    // The second job is turned down with false while the first is still held at the gate.
    QVERIFY(!model.startJob([]() -> Curves::JobResult { return {}; }));
    gate.release();
    // The job refers to locals of this test, so it has to finish before they go out of scope.
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    QCOMPARE(applied, 1);
    QVERIFY(model.storeForUndo());
}

void TestGuidesModel::aLoadWhileARescaleWaitsScalesEveryNodeOnce()
{
    // One pool thread, held busy, keeps the rescale job waiting while the next
    // drawing is loaded on top of the first.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore gate;
    // This task takes the single thread until the gate opens, so the rescale job queues behind it.
    pool->start([&gate] { gate.acquire(); });

    Curves model;
    GuidesModelTester tester(&model);
    model.setCanvasWidth(800);
    model.setCanvasHeight(600);
    model.setPathViewport(400, 300);
    model.loadPathData(qCompress("0,100,50,5,5,5,5;", 9));
    // The canvas is twice the viewport, so the load itself starts the job.
    QVERIFY(model.working());
    // This load adds a row to the first drawing instead of replacing it, and it comes while the
    // job for that drawing is still waiting.
    model.loadPathData(qCompress("1,200,60,5,5,5,5;", 9));
    gate.release();

    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    // The shared limit is restored before the comparisons, as a failed one leaves the function at
    // once.
    pool->setMaxThreadCount(threads);
    // Both nodes are doubled once: 100,50 to 200,100 and 200,60 to 400,120. Scaling twice would
    // put the first at 400,200.
    QCOMPARE(anchorAt(model, 0), QPointF(200, 100));
    QCOMPARE(anchorAt(model, 1), QPointF(400, 120));
    QCOMPARE(model.pathViewportX(), 800.0);
}

void TestGuidesModel::jobsChangeRowsOnlyOnTheGuiThreadWhileAListViewIsAttached()
{
    // Any warning now fails the test, including those from QML bindings.
    QTest::failOnWarning(QRegularExpression(".*"));
    Curves model;
    GuidesModelTester tester(&model);
    int offThread = 0;
    auto check = [&offThread] {
        if (QThread::currentThread() != qApp->thread())
            ++offThread;
    };
    // A direct connection runs the check in the thread that emits. A queued one would move it to
    // the GUI thread and hide a change made elsewhere.
    connect(&model, &QAbstractItemModel::dataChanged, this, check, Qt::DirectConnection);
    connect(&model, &QAbstractItemModel::rowsInserted, this, check, Qt::DirectConnection);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, check, Qt::DirectConnection);
    connect(&model, &QAbstractItemModel::layoutChanged, this, check, Qt::DirectConnection);

    QQmlEngine engine;
    // The name must exist before the component is created, because the ListView binds to it.
    engine.rootContext()->setContextProperty("CurvesModel", &model);
    QQmlComponent component(&engine);
    // 50 delegates of height 10 need 500 of the 2000 available, so the item for row 3 lies within
    // the visible area.
    component.setData("import QtQuick\n"
                      "ListView {\n"
                      "    width: 200; height: 2000\n"
                      "    model: CurvesModel\n"
                      "    delegate: Item { width: 10; height: 10; property real first: model.v1 }\n"
                      "}\n",
        QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(root, qPrintable(component.errorString()));
    // Delegates are made while the window polishes its items.
    QQuickWindow window;
    // This sets the visual parent; the unique_ptr still owns the item.
    root->setParentItem(window.contentItem());
    window.show();

    model.setCanvasWidth(800);
    model.setCanvasHeight(600);
    model.setPathViewport(400, 300);
    QByteArray records;
    for (int i = 0; i < 50; ++i)
        records += QByteArray::number(i ? 1 : 0) + ',' + QByteArray::number(10 + i) + ",20,5,5,5,5;";
    model.loadPathData(qCompress(records, 9));
    // The first wait is for the job started by the load, the second for the canvas delay, and the
    // third for a job that the end of the delay may start.
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);

    QCOMPARE(root->property("count").toInt(), 50);
    // itemAtIndex is called by name because ListView has no public C++ class.
    auto itemAt = [&root](int index) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(root.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
        return item;
    };
    QTRY_VERIFY_WITH_TIMEOUT(itemAt(3), 30000);
    // Row 3 was loaded with 10 + 3 = 13 and doubled to 26. The delegate and get() in QML must both
    // show the new value.
    QCOMPARE(itemAt(3)->property("first").toReal(), 26.0);
    QCOMPARE(QQmlExpression(engine.rootContext(), nullptr, "CurvesModel.get(3).v1").evaluate().toReal(), 26.0);

    model.setCurrentIndex(3);
    model.removePoint();
    // The view must have followed the removal by the time removePoint returns.
    QCOMPARE(root->property("count").toInt(), 49);
    QCOMPARE(offThread, 0);
}

QTEST_MAIN(TestGuidesModel)
#include "tst_guidesmodel.moc"
