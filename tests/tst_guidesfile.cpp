/*
 * Checks how Curves fills a drawing from its two sources, compressed path records and SVG text,
 * and how it writes records back. Record loads are handed over with loadPathData and can be
 * checked straight after the call, unless the drawing has to be rescaled. SVG loads go through
 * setSvgData to a parse on the thread pool, so those tests wait on loaded(), working() or a signal
 * before they read nodes. Two of the tests bypass the model and call the static path parser
 * directly. Canvas and viewport sizes are set before loading because their ratio decides whether
 * the node values are scaled.
 */
#include "guides/curves.h"
#include "guidesmodeltester.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>
#include <QtTest>

#include <cmath>

namespace {

using Values = QList<qreal>;

// One expected node: its kind and six values.
struct Expected
{
    int kind;
    // Holds v1 to v6 in order. A move or a line has its point in the first two, a quadratic uses
    // four and a cubic all six; parsed path data has 5 in the places left over.
    Values values;
};

} // namespace

// The macro specialises a Qt template and has to stand at global scope, so the unnamed namespace
// is closed before it and opened again after it.
Q_DECLARE_METATYPE(Expected)

namespace {

// Undoes the two layers of pathData() in reverse order, Base64 first and then the compression, to
// get at the plain record text.
QByteArray recordsOf(const Curves &model)
{
    return qUncompress(QByteArray::fromBase64(model.pathData()));
}

// Viewport and canvas get the same size, so the scale is 1 and the values arrive as written. No
// rescale is pending afterwards, which is why callers read the nodes without waiting.
void loadRecords(Curves &model, const QByteArray &records)
{
    model.setPathViewport(400, 300);
    model.setCanvasWidth(400);
    model.setCanvasHeight(300);
    model.loadPathData(qCompress(records, 9));
}

// qCompress puts the uncompressed size in front of the zlib stream as four big-endian bytes, and
// only those are overwritten. The array must hold at least four bytes. It is taken by value, so
// the caller's data stays intact and can be reused for the next row.
QByteArray withDeclaredSize(QByteArray compressed, quint32 size)
{
    qToBigEndian(size, compressed.data());
    return compressed;
}

// Also checks x() and y(), the position a node reports, and not just its six stored values.
bool finiteNodes(const QList<MPathPoint> &nodes)
{
    for (const MPathPoint &n : nodes) {
        for (double v : { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6(), n.x(), n.y() }) {
            if (!std::isfinite(v))
                return false;
        }
    }
    return true;
}

// Path number i starts at x = 10 + i and gives one node, so a test can tell from a node's x which
// path it came from.
QByteArray svgWithPaths(int count, const QByteArray &viewBox = "0 0 400 300")
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\"><g>";
    for (int i = 0; i < count; ++i)
        svg += "<path d=\"M " + QByteArray::number(10 + i) + " 20\"/>";
    return svg + "</g></svg>";
}

// The depth of the result is groups + 2, because the svg element lies around the groups and the
// path inside them.
QByteArray svgInGroups(int groups)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 300\">" + QByteArray("<g>").repeated(groups)
        + "<path d=\"M 10 20 L 30 40\"/>" + QByteArray("</g>").repeated(groups) + "</svg>";
}

// Holds the global pool's only thread until released, so that a job started
// meanwhile waits.
class HeldPool
{
public:
    // The limit is lowered before the blocking job starts, so that this job takes the one
    // permitted thread and later jobs queue behind it.
    HeldPool()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }
    // The order matters. Without the release, waitForDone() would wait forever on the blocked job.
    // The wait must end before the members go, since the job uses m_gate through this. The old
    // thread limit comes back last.
    ~HeldPool()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }
    // May be called more than once: the flag lets only the first call add a permit, so the
    // destructor can call it again after a test has done so.
    void release()
    {
        if (!m_released)
            m_gate.release();
        m_released = true;
    }

private:
    // The thread limit found at construction, put back by the destructor so that later tests run
    // with the usual pool.
    int m_threads;
    // Starts with no permits, so the job's acquire() blocks until release() adds one.
    QSemaphore m_gate;
    bool m_released = false;
};

} // namespace

// Qt Test runs the private slots as tests in the order declared, with initTestCase() first. A slot
// whose name ends in _data supplies the rows for the slot of the same name without that ending.
class TestGuidesFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nodesAreWrittenAsRecordsWithSixSignificantDigits();
    void theWrittenDataIsCompressedBase64ThatReadsBack();
    void anEmptyDrawingWritesAndReadsBack();
    void malformedRecordsAreReadAsFarAsTheyGo_data();
    void malformedRecordsAreReadAsFarAsTheyGo();
    void brokenCompressedDataGivesNoNodes_data();
    void brokenCompressedDataGivesNoNodes();
    void aDrawingSavedOnALargerCanvasIsHalvedOnASmallerOne();
    void theStoredViewportTakesOnlyPositiveSizes();

    void pathCommandsBecomeNodes_data();
    void pathCommandsBecomeNodes();
    void aHalfCircleArcBecomesTwoQuarterTurns_data();
    void aHalfCircleArcBecomesTwoQuarterTurns();
    void randomPathDataNeverGivesNodesWithoutCoordinates();
    void onlyTheFirst500PathElementsAreRead();
    void pathElementsWithoutDataAreSkipped();
    void unreadableSvgLeavesTheDrawingEmptyAndNotLoaded();
    void theViewBoxBecomesTheViewportAndTheDrawingFollowsTheCanvas();
    void aZeroSizedViewBoxDoesNotScaleTheDrawing();
    void emptySvgDataClearsTheDrawing();
    void aLockedDrawingKeepsItsNodesOnAnSvgLoad();
    void svgIsParsedOffTheGuiThreadAndNestingIsBounded_data();
    void svgIsParsedOffTheGuiThreadAndNestingIsBounded();
    void anSvgLargerThanTheLimitIsRefusedAtOnce();
    void onlyTheLatestLoadFillsTheDrawing_data();
    void onlyTheLatestLoadFillsTheDrawing();
};

// A message announced with ignoreMessage() that doesn't arrive fails the test, so the debug
// category has to be on before the first test that expects one.
void TestGuidesFile::initTestCase()
{
    // The diagnostics checked here are quiet unless zv.guides is switched on.
    QLoggingCategory::setFilterRules(QStringLiteral("zv.guides.debug=true"));
}

void TestGuidesFile::nodesAreWrittenAsRecordsWithSixSignificantDigits()
{
    Curves model;
    loadRecords(model, "1,100,50,5,5,5,5;2,123.4567,0.000012345,-7,1e+06,5.5,1234567;");
    // Six significant digits round 123.4567 to 123.457. The exponent form appears for exponents
    // below -4 or from 6 upwards: 0.000012345 becomes 1.2345e-05 and 1234567 becomes 1.23457e+06,
    // while integers such as 100 get no decimals.
    QCOMPARE(recordsOf(model), QByteArray("1,100,50,5,5,5,5;2,123.457,1.2345e-05,-7,1e+06,5.5,1.23457e+06;"));
}

void TestGuidesFile::theWrittenDataIsCompressedBase64ThatReadsBack()
{
    Curves model;
    loadRecords(model, "0,100,50,5,5,5,5;1,300,250,5,5,5,5;3,10.25,20,30,40,5,5;");
    const QByteArray data = model.pathData();
    QVERIFY(!data.contains('\n'));
    // By default fromBase64() skips characters that don't belong. With this option it returns an
    // empty array instead, so the next check proves that the text is pure Base64.
    const QByteArray packed = QByteArray::fromBase64(data, QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(!packed.isEmpty());
    // The first four bytes must give the length of the plain records, which is the header
    // qUncompress() relies on.
    QCOMPARE(qFromBigEndian<quint32>(packed.constData()), quint32(recordsOf(model).size()));

    Curves copy;
    copy.setPathViewport(400, 300);
    copy.setCanvasWidth(400);
    copy.setCanvasHeight(300);
    copy.loadPathData(packed);
    QCOMPARE(copy.count(), 3);
    for (int row = 0; row < 3; ++row) {
        const MPathPoint a = model.get(row);
        const MPathPoint b = copy.get(row);
        QCOMPARE(b.type(), a.type());
        QCOMPARE((Values { b.v1(), b.v2(), b.v3(), b.v4(), b.v5(), b.v6() }),
            (Values { a.v1(), a.v2(), a.v3(), a.v4(), a.v5(), a.v6() }));
        // The records carry no identifier, so a node that is read back gets a guid of its own.
        QVERIFY(b.guid() != a.guid());
    }
    // Row 2 is a quadratic, whose end point is in its third and fourth values. Its position is
    // therefore 30,40 and not 10.25,20.
    QCOMPARE(QPointF(copy.get(2).x(), copy.get(2).y()), QPointF(30, 40));
}

void TestGuidesFile::anEmptyDrawingWritesAndReadsBack()
{
    Curves model;
    QSignalSpy loaded(&model, &Curves::loadedChanged);
    QSignalSpy connected(&model, &Curves::connectModel);
    // A drawing without nodes still goes through a full load: loadedChanged is emitted twice,
    // ending with loaded() true, and connectModel once.
    model.loadPathData(QByteArray::fromBase64(model.pathData()));
    QCOMPARE(model.count(), 0);
    QVERIFY(model.loaded());
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(connected.size(), 1);
}

// The rows pin two fallbacks. A record without exactly seven fields becomes a node of kind 0 with
// six values of 5, and a single field that can't be read becomes -1 while its neighbours are kept.
void TestGuidesFile::malformedRecordsAreReadAsFarAsTheyGo_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<Expected>>("nodes");

    QTest::newRow("six fields") << QByteArray("2,10,20,30,40,50;")
                                << QStringList { "Wrong data passed to parsePathNode \"2,10,20,30,40,50\"" }
                                << QList<Expected> { { 0, { 5, 5, 5, 5, 5, 5 } } };
    QTest::newRow("eight fields") << QByteArray("1,1,2,3,4,5,6,7;")
                                  << QStringList { "Wrong data passed to parsePathNode \"1,1,2,3,4,5,6,7\"" }
                                  << QList<Expected> { { 0, { 5, 5, 5, 5, 5, 5 } } };
    QTest::newRow("a value that is no number") << QByteArray("1,x,20,5,5,5,5;") << QStringList { "Fail to read double" }
                                               << QList<Expected> { { 1, { -1, 20, 5, 5, 5, 5 } } };
    // Qt's own number parsing accepts nan and inf, yet here both count as unreadable, with one
    // message for each.
    QTest::newRow("not a number and infinity")
        << QByteArray("1,nan,inf,5,5,5,5;") << QStringList { "Fail to read double", "Fail to read double" }
        << QList<Expected> { { 1, { -1, -1, 5, 5, 5, 5 } } };
    QTest::newRow("a kind that is no integer")
        << QByteArray("1.5,10,20,30,40,50,60;") << QStringList { "Fail to read int" }
        << QList<Expected> { { -1, { 10, 20, 30, 40, 50, 60 } } };
    // Record values below 5 stay as they are, unlike in parsePathData(), which raises coordinates
    // to at least 5.
    QTest::newRow("empty records are skipped and values keep below 5")
        << QByteArray("1,10,20,5,5,5,5;;0,1,2,3,4,5,6;") << QStringList {}
        << QList<Expected> { { 1, { 10, 20, 5, 5, 5, 5 } }, { 0, { 1, 2, 3, 4, 5, 6 } } };
    // The literal is split because "\01" would be read as one octal escape. The length is given,
    // 16 + 1 + 16 = 33, because the constructor would otherwise stop at the zero byte and leave
    // the second record out of the input.
    QTest::newRow("text after a zero byte is ignored") << QByteArray("1,10,20,5,5,5,5;\0"
                                                                     "1,30,40,5,5,5,5;",
        33) << QStringList {} << QList<Expected> { { 1, { 10, 20, 5, 5, 5, 5 } } };
    // The last record is read even without its closing semicolon, so the three fields of "1,30,4"
    // still yield a fallback node.
    QTest::newRow("a record cut short at the end")
        << QByteArray("1,10,20,5,5,5,5;1,30,4") << QStringList { "Wrong data passed to parsePathNode \"1,30,4\"" }
        << QList<Expected> { { 1, { 10, 20, 5, 5, 5, 5 } }, { 0, { 5, 5, 5, 5, 5, 5 } } };
}

void TestGuidesFile::malformedRecordsAreReadAsFarAsTheyGo()
{
    QFETCH(QByteArray, records);
    QFETCH(QStringList, messages);
    QFETCH(QList<Expected>, nodes);

    // Expected messages have to be announced before the load that emits them.
    for (const QString &message : messages)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    Curves model;
    loadRecords(model, records);
    QCOMPARE(model.count(), nodes.size());
    for (int row = 0; row < nodes.size(); ++row) {
        const MPathPoint n = model.get(row);
        QCOMPARE(n.type(), nodes[row].kind);
        QCOMPARE((Values { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() }), nodes[row].values);
    }
    // The first two values are the position here because the rows with a second node all give it
    // kind 0. A cubic or quadratic would report its end point instead.
    if (model.count() > 1)
        QCOMPARE(QPointF(model.get(1).x(), model.get(1).y()), QPointF(nodes[1].values[0], nodes[1].values[1]));
}

void TestGuidesFile::brokenCompressedDataGivesNoNodes_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");

    // One record is 16 bytes, so the true size is 800 and the declared 100 used below is too
    // small.
    const QByteArray records = QByteArray("1,10,20,5,5,5,5;").repeated(50);
    const QByteArray packed = qCompress(records, 9);
    QTest::newRow("truncated stream") << packed.left(packed.size() / 2) << "does not uncompress";
    QTest::newRow("size header only") << packed.left(4) << "does not uncompress";
    QTest::newRow("shorter than the size header") << packed.left(3) << "truncated";
    QTest::newRow("declared size too small") << withDeclaredSize(packed, 100) << "does not uncompress";
    // One byte over the limit is enough to be refused, and the message differs from the one for a
    // stream that fails to uncompress.
    QTest::newRow("declared size above the limit")
        << withDeclaredSize(packed, quint32(Curves::maxPathDataSize) + 1) << "more than the";
    QTest::newRow("declared size of 4 GB") << withDeclaredSize(packed, 0xffffffffu) << "more than the";
    // Four header bytes that declare 16, then 16 bytes of text: the declared size fits, so the
    // stream itself is the only thing wrong.
    QTest::newRow("no zlib stream") << QByteArray("\0\0\0\x10"
                                                  "garbage garbage!",
        20) << "does not uncompress";
}

// Broken record data still ends as a finished load with loaded() true and no nodes. A failed SVG
// load differs, as it leaves loaded() false.
void TestGuidesFile::brokenCompressedDataGivesNoNodes()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Curves::loadPathData: .*" + message));
    Curves model;
    model.loadPathData(data);
    QCOMPARE(model.count(), 0);
    QVERIFY(model.loaded());
}

void TestGuidesFile::aDrawingSavedOnALargerCanvasIsHalvedOnASmallerOne()
{
    Curves model;
    model.setCanvasWidth(400);
    model.setCanvasHeight(300);
    model.setPathViewport(800, 600);
    model.loadPathData(qCompress("0,100,50,5,5,5,5;2,10,20,30,40,50,60;", 9));
    // The rescale isn't necessarily done when loadPathData() returns, so the values are read only
    // after working() turns false.
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    const MPathPoint n = model.get(1);
    // The canvas is half the stored viewport, 400/800 = 300/600 = 0.5, so 10 becomes 5 and 60
    // becomes 30. Afterwards the viewport equals the canvas, which keeps the drawing from being
    // scaled a second time.
    QCOMPARE((Values { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() }), (Values { 5, 10, 15, 20, 25, 30 }));
    QCOMPARE(model.pathViewportX(), 400.0);
    QCOMPARE(model.pathViewportY(), 300.0);
}

void TestGuidesFile::theStoredViewportTakesOnlyPositiveSizes()
{
    Curves model;
    model.setPathViewport(800, 600);
    // A call with one bad size is dropped whole. The height of 300 is valid in these three calls,
    // yet the stored height stays at 600.
    model.setPathViewport(0, 300);
    model.setPathViewport(qInf(), 300);
    model.setPathViewport(qQNaN(), 300);
    model.loadPathData({});
    QCOMPARE(model.pathViewportX(), 800.0);
    QCOMPARE(model.pathViewportY(), 600.0);
}

void TestGuidesFile::pathCommandsBecomeNodes_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QList<Expected>>("nodes");

    const auto move = [](qreal x, qreal y) { return Expected { 0, { x, y, 5, 5, 5, 5 } }; };
    const auto line = [](qreal x, qreal y) { return Expected { 1, { x, y, 5, 5, 5, 5 } }; };

    // Z adds no node of its own; it only moves the current point back to the start of the subpath.
    QTest::newRow("closed polyline") << "M 10 10 L 100 10 L 100 100 Z"
                                     << QList<Expected> { move(10, 10), line(100, 10), line(100, 100) };
    // Coordinates are raised to at least 5, so both 0,0 and 3,4 end up at 5,5.
    QTest::newRow("the floor of 5") << "M 0 0 L 3 4" << QList<Expected> { move(5, 5), line(5, 5) };
    QTest::newRow("relative move with implicit lines")
        << "m 10 10 20 0 0 20" << QList<Expected> { move(10, 10), line(30, 10), line(30, 30) };
    QTest::newRow("absolute move with implicit lines")
        << "M10,10 20,30" << QList<Expected> { move(10, 10), line(20, 30) };
    QTest::newRow("horizontal and vertical")
        << "M 10 10 H 50 V 60 h 10 v -20"
        << QList<Expected> { move(10, 10), line(50, 10), line(50, 60), line(60, 60), line(60, 40) };
    QTest::newRow("relative line repeated")
        << "M 10 10 l 10 10 10 10" << QList<Expected> { move(10, 10), line(20, 20), line(30, 30) };
    // S mirrors the previous second control point about the current point: 2*40 - 30 = 50 and 2*50
    // - 60 = 40 give the first control point 50,40.
    QTest::newRow("cubic and its smooth continuation")
        << "M 10 50 C 20 60 30 60 40 50 S 70 40 80 50"
        << QList<Expected> { move(10, 50), { 2, { 20, 60, 30, 60, 40, 50 } }, { 2, { 50, 40, 70, 40, 80, 50 } } };
    // All three pairs are relative to the point before the command, 10,10, and not to each other:
    // 10,10 gives 20,20, then 20,10 gives 30,20 and 30,0 gives 40,10.
    QTest::newRow("relative cubic takes one origin")
        << "M 10 10 c 10 10 20 10 30 0" << QList<Expected> { move(10, 10), { 2, { 20, 20, 30, 20, 40, 10 } } };
    QTest::newRow("relative smooth cubic mirrors")
        << "M 10 50 c 10 10 20 10 30 0 s 30 -10 40 0"
        << QList<Expected> { move(10, 50), { 2, { 20, 60, 30, 60, 40, 50 } }, { 2, { 50, 40, 70, 40, 80, 50 } } };
    QTest::newRow("smooth cubic after a line starts at the point")
        << "M 10 50 L 40 50 S 70 40 80 50"
        << QList<Expected> { move(10, 50), line(40, 50), { 2, { 40, 50, 70, 40, 80, 50 } } };
    // T mirrors the previous control point: 50,10 about 50,50 gives 50,90.
    QTest::newRow("quadratic and its smooth continuation")
        << "M 10 10 Q 50 10 50 50 T 90 90"
        << QList<Expected> { move(10, 10), { 3, { 50, 10, 50, 50, 5, 5 } }, { 3, { 50, 90, 90, 90, 5, 5 } } };
    QTest::newRow("relative quadratics") << "M 10 10 q 40 0 40 40 t 40 40"
                                         << QList<Expected> { move(10, 10), { 3, { 50, 10, 50, 50, 5, 5 } },
                                                { 3, { 50, 90, 90, 90, 5, 5 } } };
    QTest::newRow("smooth quadratic after a line starts at the point")
        << "M 10 10 L 50 50 T 90 90" << QList<Expected> { move(10, 10), line(50, 50), { 3, { 50, 50, 90, 90, 5, 5 } } };
    // After Z the current point is 10,10, so the relative line ends at 20,20. Counted from 50,10
    // it would end at 60,20.
    QTest::newRow("close returns to the start for relative commands")
        << "M 10 10 L 50 10 Z l 10 10" << QList<Expected> { move(10, 10), line(50, 10), line(20, 20) };
    QTest::newRow("implicit lines keep the subpath start")
        << "M 10 10 50 10 z l 10 10" << QList<Expected> { move(10, 10), line(50, 10), line(20, 20) };
    // A second dot or a sign starts a new number without a separator: .5e2.5e2 is 50 and 50, and
    // -10-10 is two numbers.
    QTest::newRow("compact numbers") << "M1e1,2E1L.5e2.5e2l-10-10"
                                     << QList<Expected> { move(10, 20), line(50, 50), line(40, 40) };
    QTest::newRow("leftover numbers are ignored")
        << "M 10 10 L 20 20 30" << QList<Expected> { move(10, 10), line(20, 20) };
    QTest::newRow("an unknown command ends the path")
        << "M 10 10 L 20 20 X 30 30 L 40 40" << QList<Expected> { move(10, 10), line(20, 20) };
    // What can't be read as a number stops the whole path, so the valid L 30 30 behind it isn't
    // read either. Nodes made before that point are kept.
    QTest::newRow("a lone sign ends the path") << "M 10 10 L + 20 L 30 30" << QList<Expected> { move(10, 10) };
    QTest::newRow("a lone point ends the path") << "M 10 10 L . L 30 30" << QList<Expected> { move(10, 10) };
    // 1e999 is beyond the range of a double. The pair before it has already become a line and
    // stays.
    QTest::newRow("an overflowing number ends the path")
        << "M 10 10 L 20 20 1e999 30" << QList<Expected> { move(10, 10), line(20, 20) };
    QTest::newRow("arc with a zero radius is a line")
        << "M 10 10 A 0 20 0 0 1 50 50" << QList<Expected> { move(10, 10), line(50, 50) };
    QTest::newRow("relative arc with a zero radius is a line")
        << "M 10 10 a 20 0 0 0 1 40 40" << QList<Expected> { move(10, 10), line(50, 50) };
    // The radii are above zero, but 1e-300 squared underflows to 0 in a double, so a check for a
    // zero radius alone wouldn't catch this case.
    QTest::newRow("arc with radii too small to scale up is a line")
        << "M 10 10 A 1e-300 1e-300 0 0 1 50 50" << QList<Expected> { move(10, 10), line(50, 50) };
    QTest::newRow("arc to its own start draws nothing")
        << "M 10 10 A 20 20 0 0 1 10 10 L 30 30" << QList<Expected> { move(10, 10), line(30, 30) };
    QTest::newRow("empty") << "" << QList<Expected> {};
}

void TestGuidesFile::pathCommandsBecomeNodes()
{
    QFETCH(QString, data);
    QFETCH(QList<Expected>, nodes);
    const QList<MPathPoint> parsed = Curves::parsePathData(data);
    QCOMPARE(parsed.size(), nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        const MPathPoint &n = parsed[i];
        QCOMPARE(n.type(), nodes[i].kind);
        const Values got { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() };
        // The tolerance is absolute, as mirrored and relative points are sums that may differ from
        // the expected value by rounding.
        for (int k = 0; k < 6; ++k)
            QVERIFY2(std::abs(got[k] - nodes[i].values[k]) < 1e-9,
                qPrintable(QStringLiteral("node %1 value %2: %3").arg(i).arg(k + 1).arg(got[k])));
    }
}

// The chord from 100,100 to 200,100 is 100 long, so a radius of 50 just spans it as a half circle.
// A radius of 10 has to grow fivefold to reach. On a half circle both arcs are equally large, and
// turning a circle changes nothing, so the rows share one result.
void TestGuidesFile::aHalfCircleArcBecomesTwoQuarterTurns_data()
{
    QTest::addColumn<QString>("data");
    QTest::newRow("absolute") << "M 100 100 A 50 50 0 0 1 200 100";
    QTest::newRow("relative") << "M 100 100 a 50 50 0 0 1 100 0";
    QTest::newRow("radius too small is scaled up") << "M 100 100 A 10 10 0 0 1 200 100";
    QTest::newRow("large-arc flag on a half circle") << "M 100 100 A 50 50 0 1 1 200 100";
    QTest::newRow("rotated circle") << "M 100 100 A 50 50 30 0 1 200 100";
}

void TestGuidesFile::aHalfCircleArcBecomesTwoQuarterTurns()
{
    QFETCH(QString, data);
    const QList<MPathPoint> nodes = Curves::parsePathData(data);
    // One move plus two cubics of a quarter turn each.
    QCOMPARE(nodes.size(), 3);
    const QPointF centre(150, 100);
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(nodes[i].type(), int(MPathPoint::Cubic));
        const QPointF end(nodes[i].v5(), nodes[i].v6());
        QVERIFY(std::abs(std::hypot(end.x() - centre.x(), end.y() - centre.y()) - 50) < 1e-6);
    }
    // The sweep flag turns through the top of the circle (y grows downwards).
    QVERIFY(std::abs(nodes[1].x() - 150) < 1e-6);
    // The first quarter ends at 150,50, the top of the circle, and the second at the arc's end,
    // 200,100. The other sweep direction would pass through 150,150.
    QVERIFY(std::abs(nodes[1].y() - 50) < 1e-6);
    QVERIFY(std::abs(nodes[2].x() - 200) < 1e-6);
    QVERIFY(std::abs(nodes[2].y() - 100) < 1e-6);
}

void TestGuidesFile::randomPathDataNeverGivesNodesWithoutCoordinates()
{
    // The fixed seed gives the same paths in each run, so a failure can be repeated; the failing
    // path is also printed.
    QRandomGenerator random(20261217);
    const QString letters = QStringLiteral("MmLlHhVvCcSsQqTtAaZz");
    // The extremes aim at overflow in sums: two relative steps of 1e308 add up to infinity in a
    // double. 1e-320 is so small that it is stored with reduced precision.
    const QStringList numbers { "0", "-0", "1e308", "-1e308", "1e-320", "5", "-7.5", ".5", "1", "0", "300", "1e5" };
    for (int round = 0; round < 2000; ++round) {
        QString data;
        const int commands = random.bounded(1, 8);
        for (int c = 0; c < commands; ++c) {
            data += letters.at(random.bounded(int(letters.size())));
            // The upper bound is exclusive, so a command gets 0 to 8 numbers, often too few or
            // left over for its letter.
            const int count = random.bounded(0, 9);
            for (int k = 0; k < count; ++k)
                data += u' ' + numbers.at(random.bounded(int(numbers.size())));
            data += u' ';
        }
        QVERIFY2(finiteNodes(Curves::parsePathData(data)), qPrintable(data));
    }
}

void TestGuidesFile::onlyTheFirst500PathElementsAreRead()
{
    Curves model;
    // The canvas matches the view box of 400 by 300, so x values aren't scaled and can be compared
    // directly.
    model.setCanvasWidth(400);
    model.setCanvasHeight(300);
    model.setSvgData(svgWithPaths(600));
    QTRY_VERIFY_WITH_TIMEOUT(model.loaded(), 30000);
    QCOMPARE(model.count(), 500);
    // The last path read has index 499 and starts at 10 + 499 = 509, which shows that the first
    // 500 were kept and not some others.
    QCOMPARE(model.get(499).x(), 509.0);
}

void TestGuidesFile::pathElementsWithoutDataAreSkipped()
{
    QTest::ignoreMessage(QtDebugMsg, "Path has no attributes");
    QTest::ignoreMessage(QtDebugMsg, "Path has no id or path data");
    Curves model;
    // The first path has no attributes and the second only an id, which gives one message each.
    // The rect has path data but isn't a path element, so just the two nodes of the third path
    // remain.
    model.setSvgData("<svg viewBox=\"0 0 400 300\"><path/><path id=\"a\"/><path d=\"M 10 20 L 30 40\"/>"
                     "<rect d=\"M 50 50\"/></svg>");
    QTRY_VERIFY_WITH_TIMEOUT(model.loaded(), 30000);
    QCOMPARE(model.count(), 2);
}

void TestGuidesFile::unreadableSvgLeavesTheDrawingEmptyAndNotLoaded()
{
    Curves model;
    loadRecords(model, "0,100,50,5,5,5,5;");
    QSignalSpy unable(&model, &Curves::unableToLoadSvg);
    // The parser's text and line number are left open in the pattern, so its exact wording doesn't
    // matter here.
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("^Failed to read svg string  \\(str: .+, err: 1, line: \\d+\\)$"));
    model.setSvgData("<svg><path d=\"M 10 10\"></svg");
    QTRY_COMPARE_WITH_TIMEOUT(unable.size(), 1, 30000);
    // The node loaded beforehand is gone too: a failed SVG load doesn't bring back the earlier
    // drawing.
    QCOMPARE(model.count(), 0);
    QVERIFY(!model.loaded());
    QVERIFY(!model.busy());
}

void TestGuidesFile::theViewBoxBecomesTheViewportAndTheDrawingFollowsTheCanvas()
{
    Curves model;
    model.setCanvasWidth(800);
    model.setCanvasHeight(600);
    model.setSvgData("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 300\">"
                     "<path d=\"M 10 20 C 30 40 50 60 70 80\"/></svg>");
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    QCOMPARE(model.count(), 2);
    const MPathPoint n = model.get(1);
    // The view box of 400 by 300 becomes the viewport, and the canvas is twice that in both
    // directions, so 30,40 becomes 60,80.
    QCOMPARE((Values { n.v1(), n.v2(), n.v3(), n.v4(), n.v5(), n.v6() }), (Values { 60, 80, 100, 120, 140, 160 }));
    QCOMPARE(model.pathViewportX(), 800.0);

    // A viewport stored in the project file wins over the view box.
    Curves stored;
    stored.setCanvasWidth(800);
    stored.setCanvasHeight(600);
    stored.setPathViewport(800, 600);
    stored.setSvgData("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 300\">"
                      "<path d=\"M 10 20\"/></svg>");
    QTRY_VERIFY_WITH_TIMEOUT(stored.loaded(), 30000);
    QVERIFY(!stored.working());
    // With viewport and canvas both at 800 by 600 the scale is 1 and x stays 10. Had the view box
    // been used, it would be 20.
    QCOMPARE(stored.get(0).x(), 10.0);
}

// A view box of 0 by 0 would put a zero in the divisor of the scale, 800/0, so the test asks for a
// node whose values are still finite.
void TestGuidesFile::aZeroSizedViewBoxDoesNotScaleTheDrawing()
{
    Curves model;
    model.setCanvasWidth(800);
    model.setCanvasHeight(600);
    model.setSvgData(svgWithPaths(1, "0 0 0 0"));
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    QCOMPARE(model.count(), 1);
    QVERIFY(finiteNodes({ model.get(0) }));
}

void TestGuidesFile::emptySvgDataClearsTheDrawing()
{
    Curves model;
    loadRecords(model, "0,100,50,5,5,5,5;1,200,50,5,5,5,5;");
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy disconnected(&model, &Curves::disconnectModel);
    QSignalSpy connected(&model, &Curves::connectModel);
    // Empty input needs no parse, so the results are checked without waiting. Both rows leave in a
    // single rowsRemoved signal, between one disconnectModel and one connectModel.
    model.setSvgData({});
    QCOMPARE(model.count(), 0);
    QVERIFY(model.loaded());
    QCOMPARE(removed.size(), 1);
    QCOMPARE(disconnected.size(), 1);
    QCOMPARE(connected.size(), 1);
    QVERIFY(model.path().isEmpty());
}

void TestGuidesFile::aLockedDrawingKeepsItsNodesOnAnSvgLoad()
{
    Curves model;
    loadRecords(model, "0,100,50,5,5,5,5;");
    model.setLocked(true);
    model.setSvgData(svgWithPaths(3));
    // These checks run without waiting, as a locked model doesn't start a parse. The old node
    // stays, but loaded() is false.
    QCOMPARE(model.count(), 1);
    QVERIFY(!model.loaded());
    QVERIFY(!model.working());
}

void TestGuidesFile::svgIsParsedOffTheGuiThreadAndNestingIsBounded_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("accepted");
    // The document element and the path count as levels too.
    QTest::newRow("254 groups") << 254 << true;
    QTest::newRow("255 groups") << 255 << false;
    QTest::newRow("100,000 groups") << 100000 << false;
}

void TestGuidesFile::svgIsParsedOffTheGuiThreadAndNestingIsBounded()
{
    QFETCH(int, groups);
    QFETCH(bool, accepted);
    Curves model;
    // Declared after the model, so it is destroyed first and doesn't outlive what it watches.
    GuidesModelTester tester(&model);
    QSignalSpy unable(&model, &Curves::unableToLoadSvg);
    QSignalSpy connected(&model, &Curves::connectModel);
    if (!accepted) {
        QTest::ignoreMessage(QtDebugMsg,
            QRegularExpression(
                "^Failed to read svg string  \\(str: elements nested deeper than 256, err: 1, line: \\d+\\)$"));
    }

    const QByteArray svg = svgInGroups(groups);
    model.setSvgData(svg);
    // Back on the GUI thread while the parse still runs on another.
    QVERIFY(model.working());
    QVERIFY(!model.loaded());
    QCOMPARE(connected.size(), 0);

    // connectModel arrives after a refused document as well as after an accepted one, so it marks
    // the end of the load in both cases.
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 30000);
    QCOMPARE(model.loaded(), accepted);
    QCOMPARE(unable.size(), accepted ? 0 : 1);
    QCOMPARE(model.count(), accepted ? 2 : 0);
    QVERIFY(!model.busy());
}

void TestGuidesFile::anSvgLargerThanTheLimitIsRefusedAtOnce()
{
    Curves model;
    loadRecords(model, "0,100,50,5,5,5,5;");
    QSignalSpy unable(&model, &Curves::unableToLoadSvg);
    QSignalSpy connected(&model, &Curves::connectModel);
    QByteArray svg = svgWithPaths(1);
    // The comment holds as many spaces as the limit allows bytes, so the markup around it takes
    // the document over. It is otherwise well formed, which leaves its size as the only reason to
    // refuse it.
    svg.insert(svg.indexOf("<g>"), "<!--" + QByteArray(Curves::maxSvgSize, ' ') + "-->");
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression(
            "^Failed to read svg string  \\(str: the document is larger than 16777216 bytes, err: 0, line: 0\\)$"));
    model.setSvgData(svg);
    // Counted right after the call: the refusal happens before a parse is started, yet it sends
    // the same signals as a failed parse and clears the old node.
    QCOMPARE(unable.size(), 1);
    QCOMPARE(connected.size(), 1);
    QVERIFY(!model.working());
    QCOMPARE(model.count(), 0);
    QVERIFY(!model.loaded());
}

void TestGuidesFile::onlyTheLatestLoadFillsTheDrawing_data()
{
    QTest::addColumn<bool>("svgLast");
    QTest::newRow("a second SVG") << true;
    QTest::newRow("project-file data") << false;
}

// Each load starts while the previous one's parse still waits for a thread.
void TestGuidesFile::onlyTheLatestLoadFillsTheDrawing()
{
    QFETCH(bool, svgLast);
    Curves model;
    GuidesModelTester tester(&model);
    model.setCanvasWidth(400);
    model.setCanvasHeight(300);
    model.setPathViewport(400, 300);
    {
        // The inner block ends the hold on the pool before the final checks, and its destructor
        // also frees the thread if a check returns early.
        HeldPool pool;
        model.setSvgData(svgWithPaths(3));
        QVERIFY(model.working());
        if (svgLast)
            model.setSvgData(svgWithPaths(2));
        else
            model.loadPathData(qCompress("0,100,50,5,5,5,5;", 9));
        // Must come before the wait: a parse queued behind the held thread couldn't start, and
        // working() would stay true until the timeout.
        pool.release();
        QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 30000);
    }
    QVERIFY(model.loaded());
    // The first load has three paths, so a count of 3 would mean that its outdated result got in.
    // The count is what tells two SVG loads apart, since both start at x = 10.
    QCOMPARE(model.count(), svgLast ? 2 : 1);
    QCOMPARE(model.get(0).x(), svgLast ? 10.0 : 100.0);
}

// Supplies main() with an application object, which the waiting tests need for their event loop.
// The class with Q_OBJECT is declared in this source file, so its meta-object code is included
// after it.
QTEST_MAIN(TestGuidesFile)
#include "tst_guidesfile.moc"
