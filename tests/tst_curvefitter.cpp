/*
 * Fits runs of drawn points with cubic segments and checks that the result stays close to them.
 * Apart from the check of bezierPoint() itself, the tests build points, wrap them with stroke(),
 * run them through fitModelStyle() and study the nodes that come back. The fitter works on points
 * moved by the pen offset, so a test either adds penOffset to a result or subtracts it from its
 * input before comparing. segmentsOf() and distanceToChain() turn nodes back into curves whose
 * distance to a drawn point can be measured.
 */
#include "guides/curvefitter.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The pen offset the model's arguments (angle 4 degrees, pen width 1) give.
const QPointF penOffset(0.0348782, 0.4987820);

QList<MPathPoint> stroke(const CurveFitter::Points &points)
{
    QList<MPathPoint> nodes;
    for (const QPointF &p : points) {
        MPathPoint n;
        n.setX(p.x());
        n.setY(p.y());
        nodes << n;
    }
    return nodes;
}

// The angle 4 and pen width 1 must match the values behind penOffset, or the comparisons with that
// constant no longer hold.
QList<MPathPoint> fitModelStyle(const QList<MPathPoint> &in, double tolerance)
{
    QList<MPathPoint> out;
    CurveFitter().fit(out, in, tolerance, 4, 1);
    return out;
}

// Spreads the points over a half turn, from angle 0 at the first to pi at the last, so count must
// be at least 2 or the division is by zero. The sine moves the radius by up to 3 either way,
// repeating about every 9 points (2 pi / 0.7).
CurveFitter::Points wobblyArc(int count, double radius)
{
    CurveFitter::Points points;
    for (int i = 0; i < count; ++i) {
        const double a = std::numbers::pi * i / (count - 1);
        const double r = radius + 3 * std::sin(i * 0.7);
        points.emplace_back(200 + r * std::cos(a), 200 + r * std::sin(a));
    }
    return points;
}

// The fitted chain as its segments, starting at the first working point.
QList<CurveFitter::Segment> segmentsOf(const QList<MPathPoint> &nodes, QPointF start)
{
    QList<CurveFitter::Segment> segments;
    QPointF p0 = start;
    for (const MPathPoint &n : nodes) {
        // A node holds two control points and an end but no start, so the start is carried over
        // from the end of the node before.
        segments.append({ p0, QPointF(n.v1(), n.v2()), QPointF(n.v3(), n.v4()), QPointF(n.v5(), n.v6()) });
        p0 = QPointF(n.v5(), n.v6());
    }
    return segments;
}

// Measures against 401 samples of each segment, which can miss the nearest spot on the curve, so
// the result may lie slightly above the true distance. An empty chain gives the largest double.
double distanceToChain(const QList<CurveFitter::Segment> &segments, QPointF p)
{
    double best = std::numeric_limits<double>::max();
    for (const CurveFitter::Segment &s : segments) {
        for (int i = 0; i <= 400; ++i) {
            const QPointF q = CurveFitter::bezierPoint(s, i / 400.0);
            best = std::min(best, std::hypot(q.x() - p.x(), q.y() - p.y()));
        }
    }
    return best;
}

bool allFinite(const QList<MPathPoint> &nodes)
{
    for (const MPathPoint &n : nodes) {
        for (double v : { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6(), n.x(), n.y() }) {
            if (!std::isfinite(v))
                return false;
        }
    }
    return true;
}

} // namespace

class TestCurveFitter : public QObject
{
    Q_OBJECT
private slots:
    void threeCollinearEvenPointsGiveOneSegmentOnTheLine();
    void twoPointsGiveControlsAtAThirdOfTheChordFromTheOffsetStart();
    void everyDrawnPointStaysWithinTheToleranceOfTheFittedChain_data();
    void everyDrawnPointStaysWithinTheToleranceOfTheFittedChain();
    void theToleranceIsClampedToHalfAPixelAndFivePixels_data();
    void theToleranceIsClampedToHalfAPixelAndFivePixels();
    void degenerateRunsGiveNothingOrFiniteSegments_data();
    void degenerateRunsGiveNothingOrFiniteSegments();
    void bezierPointMeetsTheEndsAndTheMiddle();
};

void TestCurveFitter::threeCollinearEvenPointsGiveOneSegmentOnTheLine()
{
    const QList<MPathPoint> out = fitModelStyle(stroke({ { 10, 10 }, { 40, 40 }, { 70, 70 } }), 3);
    QCOMPARE(out.size(), 1);
    const MPathPoint &n = out.first();
    QCOMPARE(n.type(), int(MPathPoint::Cubic));
    // On the line y = x, shifted by the pen offset like every working point.
    for (const QPointF p : { QPointF(n.v1(), n.v2()), QPointF(n.v3(), n.v4()), QPointF(n.v5(), n.v6()) }) {
        const QPointF q = p + penOffset;
        QVERIFY2(std::abs(q.x() - q.y()) < 1e-6, qPrintable(QString::number(q.x() - q.y())));
        QVERIFY(q.x() > 10 - 1e-9 && q.x() < 70 + 1e-9);
    }
    QCOMPARE(QPointF(n.x(), n.y()), QPointF(n.v5(), n.v6()));
    QVERIFY(std::abs(n.x() + penOffset.x() - 70.0) < 1e-6);
}

void TestCurveFitter::twoPointsGiveControlsAtAThirdOfTheChordFromTheOffsetStart()
{
    const QList<MPathPoint> out = fitModelStyle(stroke({ { 0, 0 }, { 30, 0 } }), 3);
    QCOMPARE(out.size(), 1);
    const MPathPoint &n = out.first();
    // The chord runs from 0 to 30, so the controls belong at 10 and 20, each less the offset: v1
    // is about 9.965.
    QVERIFY(std::abs(n.v1() - (10 - penOffset.x())) < 1e-6);
    QVERIFY(std::abs(n.v2() + penOffset.y()) < 1e-6);
    QVERIFY(std::abs(n.v3() - (20 - penOffset.x())) < 1e-6);
    QVERIFY(std::abs(n.v5() - (30 - penOffset.x())) < 1e-6);
}

void TestCurveFitter::everyDrawnPointStaysWithinTheToleranceOfTheFittedChain_data()
{
    QTest::addColumn<double>("tolerance");
    QTest::newRow("smallest") << 0.5;
    QTest::newRow("default smoothing") << 3.0;
    QTest::newRow("largest") << 5.0;
}

void TestCurveFitter::everyDrawnPointStaysWithinTheToleranceOfTheFittedChain()
{
    QFETCH(double, tolerance);
    const CurveFitter::Points drawn = wobblyArc(120, 150);
    const QList<MPathPoint> out = fitModelStyle(stroke(drawn), tolerance);
    QVERIFY(!out.isEmpty());
    // One segment for each gap would meet any tolerance, so the fit must also need fewer than 60
    // nodes for the 120 points.
    QVERIFY(out.size() < int(drawn.size()) / 2);

    // The chain has to start at the first point as the fitter sees it, moved by the offset. The
    // 0.01 added to the tolerance below allows for the sampling in distanceToChain().
    const QList<CurveFitter::Segment> chain = segmentsOf(out, drawn.front() - penOffset);
    for (const QPointF &p : drawn)
        QVERIFY2(distanceToChain(chain, p - penOffset) < tolerance + 0.01, qPrintable(QString::number(p.x())));
    const QPointF end = QPointF(out.last().x(), out.last().y()) + penOffset;
    QVERIFY(std::hypot(end.x() - drawn.back().x(), end.y() - drawn.back().y()) < 1e-6);
}

void TestCurveFitter::theToleranceIsClampedToHalfAPixelAndFivePixels_data()
{
    QTest::addColumn<double>("given");
    QTest::addColumn<double>("used");
    QTest::addColumn<double>("radius");
    QTest::newRow("10 is fitted as 5") << 10.0 << 5.0 << 400.0;
    QTest::newRow("0.3 is fitted as 0.5") << 0.3 << 0.5 << 40.0;
    QTest::newRow("not a number is fitted as 0.5") << std::numeric_limits<double>::quiet_NaN() << 0.5 << 40.0;
}

void TestCurveFitter::theToleranceIsClampedToHalfAPixelAndFivePixels()
{
    QFETCH(double, given);
    QFETCH(double, used);
    QFETCH(double, radius);
    const CurveFitter::Points drawn = wobblyArc(200, radius);
    const QList<MPathPoint> nodes = stroke(drawn);
    CurveFitter::Points working;
    for (const QPointF &p : drawn)
        working.push_back(p - penOffset);

    QList<MPathPoint> asUsed;
    // The direct calls to fitPoints() show what an error gives without the limits that fit()
    // applies. They need points already moved by the offset to be comparable with fitModelStyle().
    CurveFitter().fitPoints(asUsed, working, used);
    QList<MPathPoint> asGiven;
    // Not a number is kept away from fitPoints(); asGiven then stays empty, and the check below
    // only shows that asUsed is not.
    if (std::isfinite(given))
        CurveFitter().fitPoints(asGiven, working, given);
    // The stroke is chosen so that the two errors really fit differently.
    QVERIFY(asUsed.size() != asGiven.size());

    QCOMPARE(fitModelStyle(nodes, given).size(), asUsed.size());
}

void TestCurveFitter::degenerateRunsGiveNothingOrFiniteSegments_data()
{
    QTest::addColumn<CurveFitter::Points>("points");
    QTest::addColumn<int>("segments");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("empty") << CurveFitter::Points {} << 0;
    QTest::newRow("one point") << CurveFitter::Points { { 10, 10 } } << 0;
    QTest::newRow("all equal") << CurveFitter::Points(50, QPointF(30, 30)) << 1;
    QTest::newRow("two equal") << CurveFitter::Points { { 30, 30 }, { 30, 30 } } << 1;
    // Here -1 stands for at least one segment, with the exact number left open.
    QTest::newRow("there and back") << CurveFitter::Points { { 10, 10 }, { 100, 10 }, { 10, 10 } } << -1;
    QTest::newRow("not finite points are left out")
        << CurveFitter::Points { { 10, 10 }, { nan, 20 }, { 40, inf }, { 70, 10 } } << 1;
}

void TestCurveFitter::degenerateRunsGiveNothingOrFiniteSegments()
{
    QFETCH(CurveFitter::Points, points);
    QFETCH(int, segments);
    const QList<MPathPoint> out = fitModelStyle(stroke(points), 3);
    if (segments >= 0)
        QCOMPARE(out.size(), segments);
    else
        QVERIFY(!out.isEmpty());
    QVERIFY(allFinite(out));
    // Picks the rows whose points all coincide; "there and back" drops out because its second
    // point differs. The size comes first so that a run too short for front() or points[1] is not
    // read.
    if (points.size() > 1 && points.front() == points.back() && points.front() == points[1]) {
        for (const MPathPoint &n : out)
            QCOMPARE(QPointF(n.v1(), n.v2()), QPointF(n.v5(), n.v6()));
    }
}

void TestCurveFitter::bezierPointMeetsTheEndsAndTheMiddle()
{
    const CurveFitter::Segment s { QPointF(0, 0), QPointF(0, 30), QPointF(30, 30), QPointF(30, 0) };
    QCOMPARE(CurveFitter::bezierPoint(s, 0), QPointF(0, 0));
    QCOMPARE(CurveFitter::bezierPoint(s, 1), QPointF(30, 0));
    // At the middle the weights are 1, 3, 3 and 1 over 8: x = (0 + 0 + 90 + 30) / 8 = 15 and y =
    // (0 + 90 + 90 + 0) / 8 = 22.5.
    QCOMPARE(CurveFitter::bezierPoint(s, 0.5), QPointF(15, 22.5));
}

QTEST_MAIN(TestCurveFitter)
#include "tst_curvefitter.moc"
