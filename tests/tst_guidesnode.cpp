/*
 * Checks a drawing node as a plain value: the helpers that create it, its identity by guid, and
 * the snapshot history it carries. saveState appends a snapshot and points the history index at
 * it. undo restores the snapshot at the index and then lowers the index, while redo restores and
 * then raises it. The index may leave the range of the list, and from there a call moves the index
 * but restores nothing.
 */
#include "guides/mpathpoint.h"

#include <QtTest>

#include <limits>

namespace {

// Sets v1 on its own after creation, so the tests can tell snapshots apart by that one value.
MPathPoint nodeAt(qreal v1)
{
    MPathPoint node = newLineNode(10, 10);
    node.setV1(v1);
    return node;
}

QList<qreal> values(const MPathPoint &n)
{
    return { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() };
}

} // namespace

class TestGuidesNode : public QObject
{
    Q_OBJECT
private slots:
    void newNodeFloorsItsValuesAtFiveAndTakesTheAnchorOfItsKind_data();
    void newNodeFloorsItsValuesAtFiveAndTakesTheAnchorOfItsKind();
    void lineAndMoveNodesAreMadeWithTheFloorToo();
    void nodesCreatedInARowGetConsecutiveGuids();
    void historyKeepsTheFiftyMostRecentSnapshots();
    void undoRestoresTheIndexedSnapshotAndWalksPastTheStart();
    void redoRestoresTheIndexedSnapshotAndWalksPastTheEnd();
    void undoAndRedoOnAnEmptyHistoryOnlyMoveTheIndex();
    void restoringASnapshotKeepsTheSelectedFlag();
    void aCopyOwnsACopyOfTheHistory();
    void nodesAreEqualWhenTheirGuidsAre();
};

// Values below 5 are raised to 5 at creation, and the anchor is taken from the raised values.
// Which pair it comes from depends on the kind: v1,v2 for 0 and 1, v3,v4 for 3, v5,v6 for 2.
void TestGuidesNode::newNodeFloorsItsValuesAtFiveAndTakesTheAnchorOfItsKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<qreal>>("in");
    QTest::addColumn<QList<qreal>>("stored");
    QTest::addColumn<QPointF>("anchor");

    // Comparisons with NaN are false, so a floor written the wrong way round would let it through;
    // it must end up as 5.
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    QTest::newRow("cubic") << 2 << QList<qreal> { 3, -10, 40, 50, 60, 70 } << QList<qreal> { 5, 5, 40, 50, 60, 70 }
                           << QPointF(60, 70);
    QTest::newRow("move") << 0 << QList<qreal> { 30, 40, 1, 2, 3, 4 } << QList<qreal> { 30, 40, 5, 5, 5, 5 }
                          << QPointF(30, 40);
    QTest::newRow("line") << 1 << QList<qreal> { 30, 40, 50, 60, 70, 80 } << QList<qreal> { 30, 40, 50, 60, 70, 80 }
                          << QPointF(30, 40);
    QTest::newRow("quadratic") << 3 << QList<qreal> { 30, 40, 50, 60, 70, 80 }
                               << QList<qreal> { 30, 40, 50, 60, 70, 80 } << QPointF(50, 60);
    // An unknown kind is stored as given, but it has no end-point pair to take an anchor from.
    QTest::newRow("unknown kind keeps its anchor at 0")
        << 7 << QList<qreal> { 30, 40, 50, 60, 70, 80 } << QList<qreal> { 30, 40, 50, 60, 70, 80 } << QPointF(0, 0);
    // 5 is the lowest value kept, and 5.001 must not be rounded down to it.
    QTest::newRow("exactly 5 and just above")
        << 1 << QList<qreal> { 5, 5.001, 5, 5, 5, 5 } << QList<qreal> { 5, 5.001, 5, 5, 5, 5 } << QPointF(5, 5.001);
    QTest::newRow("not a number") << 1 << QList<qreal> { nan, nan, nan, nan, nan, nan }
                                  << QList<qreal> { 5, 5, 5, 5, 5, 5 } << QPointF(5, 5);
}

void TestGuidesNode::newNodeFloorsItsValuesAtFiveAndTakesTheAnchorOfItsKind()
{
    QFETCH(int, kind);
    QFETCH(QList<qreal>, in);
    QFETCH(QList<qreal>, stored);
    QFETCH(QPointF, anchor);

    const MPathPoint node = newNode(kind, in[0], in[1], in[2], in[3], in[4], in[5]);
    QCOMPARE(node.type(), kind);
    QCOMPARE(values(node), stored);
    QCOMPARE(QPointF(node.x(), node.y()), anchor);
    QVERIFY(!node.selected());
    QVERIFY(node.history().isEmpty());
    QCOMPARE(node.length(), 0);
}

void TestGuidesNode::lineAndMoveNodesAreMadeWithTheFloorToo()
{
    const MPathPoint line = newLineNode(2, 300);
    QCOMPARE(line.type(), int(MPathPoint::Line));
    QCOMPARE(values(line), (QList<qreal> { 5, 300, 5, 5, 5, 5 }));
    QCOMPARE(QPointF(line.x(), line.y()), QPointF(5, 300));

    // The four -1 arguments become 5 like other low values; -1 has no special meaning here.
    const MPathPoint move = newMoveNode(100, 50, -1, -1, -1, -1);
    QCOMPARE(move.type(), int(MPathPoint::Move));
    QCOMPARE(values(move), (QList<qreal> { 100, 50, 5, 5, 5, 5 }));
    QCOMPARE(QPointF(move.x(), move.y()), QPointF(100, 50));
}

void TestGuidesNode::nodesCreatedInARowGetConsecutiveGuids()
{
    // A default node carries firstGuid, and the helpers hand out numbers above it.
    QCOMPARE(MPathPoint().guid(), MPathPoint::firstGuid);
    const int a = newLineNode(10, 10).guid();
    const int b = newMoveNode(10, 10, 10, 10, 10, 10).guid();
    const int c = newNode(2, 10, 10, 10, 10, 10, 10).guid();
    QVERIFY(a > MPathPoint::firstGuid);
    // The three helpers share one counter, so the numbers follow on whichever helper is used.
    QCOMPARE(b, a + 1);
    QCOMPARE(c, b + 1);
}

void TestGuidesNode::historyKeepsTheFiftyMostRecentSnapshots()
{
    MPathPoint node = newLineNode(10, 10);
    for (int i = 0; i < 60; ++i) {
        node.setV1(i);
        node.saveState();
    }
    QCOMPARE(node.history().size(), 50);
    QCOMPARE(node.historyIndex(), 49);
    // 60 snapshots with v1 from 0 to 59 were saved and the ten oldest dropped, leaving 10 to 59.
    QCOMPARE(node.history().first().v1, 10.0);
    QCOMPARE(node.history().last().v1, 59.0);

    // A state saved after undoing still goes to the end.
    node.undo();
    // Two undos move the index from 49 to 47. The save that follows does not cut off the undone
    // snapshots: it appends 100, drops the oldest and sets the index back to 49.
    node.undo();
    node.setV1(100);
    node.saveState();
    QCOMPARE(node.history().size(), 50);
    QCOMPARE(node.history().last().v1, 100.0);
    QCOMPARE(node.historyIndex(), 49);
}

void TestGuidesNode::undoRestoresTheIndexedSnapshotAndWalksPastTheStart()
{
    MPathPoint node = nodeAt(0);
    for (qreal v : { 10, 20, 30 }) {
        node.setV1(v);
        node.setX(v);
        node.saveState();
    }
    // 99 is never saved, so the first undo discards it and gives 30, the newest snapshot.
    node.setV1(99);
    QCOMPARE(node.historyIndex(), 2);

    QList<qreal> restored;
    for (int i = 0; i < 4; ++i) {
        node.undo();
        restored << node.v1();
        // The anchor is part of the snapshot and must come back together with v1.
        QCOMPARE(node.x(), node.v1());
    }
    // The index runs 2, 1, 0, -1, -2. The fourth undo finds no snapshot at -1, so 10 stays.
    QCOMPARE(restored, (QList<qreal> { 30, 20, 10, 10 }));
    QCOMPARE(node.historyIndex(), -2);
}

void TestGuidesNode::redoRestoresTheIndexedSnapshotAndWalksPastTheEnd()
{
    MPathPoint node = nodeAt(0);
    for (qreal v : { 10, 20, 30 }) {
        node.setV1(v);
        node.saveState();
    }
    node.setHistoryIndex(0);
    QList<qreal> restored;
    for (int i = 0; i < 4; ++i) {
        node.redo();
        restored << node.v1();
    }
    // Redo restores the snapshot at the index before moving on, so the first call gives 10 and not
    // 20. At index 3 there is none, and 30 stays.
    QCOMPARE(restored, (QList<qreal> { 10, 20, 30, 30 }));
    QCOMPARE(node.historyIndex(), 4);
}

void TestGuidesNode::undoAndRedoOnAnEmptyHistoryOnlyMoveTheIndex()
{
    MPathPoint node = nodeAt(42);
    const int guid = node.guid();
    node.undo();
    node.undo();
    // The index starts at 0 and goes down although there is nothing to restore; the redo below
    // brings it back one step, to -1.
    QCOMPARE(node.historyIndex(), -2);
    node.redo();
    QCOMPARE(node.historyIndex(), -1);
    QCOMPARE(node.v1(), 42.0);
    QCOMPARE(node.guid(), guid);
}

void TestGuidesNode::restoringASnapshotKeepsTheSelectedFlag()
{
    MPathPoint node = nodeAt(10);
    node.saveState();
    node.setSelected(true);
    node.setV1(50);
    // The length is kept as a whole number, so 3.9 is cut to 3.
    node.setLength(3.9);
    QCOMPARE(node.length(), 3);
    node.undo();
    QCOMPARE(node.v1(), 10.0);
    QCOMPARE(node.length(), 0);
    // Undo takes back the length and v1, but selection is a state of the editor and stays as it
    // is.
    QVERIFY(node.selected());
}

void TestGuidesNode::aCopyOwnsACopyOfTheHistory()
{
    MPathPoint original = nodeAt(10);
    original.saveState();
    // The copy is made after the first save, so both nodes start with one snapshot. Saving in the
    // copy must not reach the original through shared data.
    MPathPoint copy = original;
    copy.setV1(20);
    copy.saveState();
    QCOMPARE(original.history().size(), 1);
    QCOMPARE(copy.history().size(), 2);
    copy.undo();
    QCOMPARE(copy.v1(), 20.0);
    original.undo();
    QCOMPARE(original.v1(), 10.0);
}

void TestGuidesNode::nodesAreEqualWhenTheirGuidsAre()
{
    const MPathPoint a = newLineNode(10, 10);
    MPathPoint b = newLineNode(10, 10);
    QVERIFY(!(a == b));
    b.setGuid(a.guid());
    b.setV1(300);
    // The guid alone decides: v1 differs here, and above two nodes with the same coordinates were
    // unequal.
    QVERIFY(a == b);
}

QTEST_MAIN(TestGuidesNode)
#include "tst_guidesnode.moc"
