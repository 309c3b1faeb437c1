/*
 * Checks what PathRenderer stores, signals and paints for a path, its handler lines and its dots.
 * Most painting tests call paint() directly on a transparent image and then probe single pixels or
 * compare the picture with one drawn by a plain QPainter using the renderer's own pens. Repainting
 * after a property change needs a real window, so that test grabs its frames. The last test binds
 * the renderer to a Curves model in QML and follows new points from the model to the item.
 */
#include "guides/curves.h"
#include "interface/pathrenderer.h"
#include "shell/startup.h"

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QColor pathGreen(0, 255, 0);
const QColor handlerRed(255, 0, 0);

// A horizontal path along y = 20, a dot well away from it at (60, 60) and a
// handler line along x = 100, each through pixel centres so that antialiasing
// does not halve one-pixel lines.
void fill(PathRenderer &renderer)
{
    renderer.setSize(QSizeF(160, 120));
    renderer.setPathColor(pathGreen);
    renderer.setCurrentPathColor(handlerRed);
    // A width of 3 centred on y = 20 covers 18.5 to 21.5, so pixel row 20 is fully painted and can
    // be probed for a solid colour.
    renderer.setPathSize(3);
    renderer.setPointSize(9);
    QPainterPath path;
    path.moveTo(10, 20);
    path.lineTo(150, 20);
    renderer.setPath(path);
    QPainterPath handlers;
    handlers.moveTo(100.5, 40);
    // At x = 100.5 a one-pixel line covers exactly column 100. At x = 100 it would spread half its
    // colour over each of two columns.
    handlers.lineTo(100.5, 110);
    renderer.setHandlers(handlers);
    renderer.setDots(QPolygonF({ QPointF(60.5, 60.5) }));
}

// What paint() draws into a transparent picture of the item's size.
QImage render(PathRenderer &renderer)
{
    // The renderer needs a size before this is called, because an empty size gives a null image
    // that cannot be painted on.
    QImage image(renderer.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Calling paint() directly bypasses the scene graph, so these pictures say nothing about
    // whether a setter requests a repaint.
    renderer.paint(&painter);
    return image;
}

bool isColour(const QImage &image, QPoint at, const QColor &colour)
{
    const QColor c = image.pixelColor(at);
    // The alpha test keeps transparent or faint edge pixels from counting as a match. The
    // tolerance of less than 60 per channel allows for blending and still tells the test colours
    // apart.
    return c.alpha() > 200 && qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60
        && qAbs(c.blue() - colour.blue()) < 60;
}

// Whether two pictures show the same drawing: the rasteriser's coverage of an
// edge pixel may change a little with where on the picture a shape lies, so
// a few edge pixels may differ by a little; a shape moved by a pixel, resized
// or reshaped differs fully at many.
bool sameDrawing(const QImage &a, const QImage &b)
{
    // Counts pixels whose largest channel difference is 3 to 64. Differences up to 2 are ignored
    // as rounding, and one above 64 ends the comparison at once. Nine counted pixels still pass
    // and ten do not. Both images must have the same size, since only the first one's bounds are
    // used.
    int slightlyOff = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({ qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)),
                qAbs(qAlpha(p) - qAlpha(q)) });
            if (most > 64)
                return false;
            if (most > 2)
                ++slightlyOff;
        }
    }
    return slightlyOff < 10;
}

// What a bare antialiased QPainter draws with the renderer's pens.
QImage drawnBare(PathRenderer &renderer, const std::function<void(QPainter &)> &draw)
{
    QImage image(renderer.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Antialiasing is off by default in QPainter, and without it the reference would have hard
    // edges that the renderer's picture lacks.
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw(painter);
    return image;
}

// Looks at alpha alone, so a pixel painted in opaque black counts as drawn. A null image counts as
// empty.
bool isEmpty(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

class TestPathRenderer : public QObject
{
    Q_OBJECT

private slots:
    void pathSizeIsDividedByTheScaleAndClamped_data();
    void pathSizeIsDividedByTheScaleAndClamped();
    void aZeroScaleFactorChangesNothing();
    void aNewScaleFactorRescalesThePathSizeAndTellsBoth();
    void markerReadsBackAsAHundredth();
    void anInactiveRendererPaintsNothingWhateverItsPath();
    void hiddenDotsLeaveThePathAndTheHandlerLines();
    void dotsAreRoundAtThePointSize();
    void dotsLookAsIfEachWereDrawnWithThePointPen_data();
    void dotsLookAsIfEachWereDrawnWithThePointPen();
    void everySubpathIsDrawnAsGiven();
    void turningOffPointsOrTheRendererRepaintsTheShownItem_data();
    void turningOffPointsOrTheRendererRepaintsTheShownItem();
    void theModelsPathsReachTheRendererThroughAQmlBinding();
};

void TestPathRenderer::pathSizeIsDividedByTheScaleAndClamped_data()
{
    QTest::addColumn<qreal>("scaleFactor");
    QTest::addColumn<qreal>("pathSize");
    QTest::addColumn<qreal>("stored");
    QTest::addColumn<int>("markerWidth");
    // The stored size is the given size divided by the scale and kept within 0.1 to 8. The marker
    // is five times the stored size as a whole number, rounded down: 2.5 gives 12.5 and thus 12.
    QTest::newRow("within range") << 1.0 << 2.5 << 2.5 << 12;
    QTest::newRow("too wide") << 1.0 << 20.0 << 8.0 << 40;
    // The size 0.05 is raised to 0.1, and five times that is 0.5, which leaves a marker width of
    // 0.
    QTest::newRow("too thin") << 1.0 << 0.05 << 0.1 << 0;
    QTest::newRow("exactly the minimum") << 1.0 << 0.1 << 0.1 << 0;
    QTest::newRow("zoomed in") << 2.0 << 4.0 << 2.0 << 10;
    // Dividing 4 by 0.25 gives 16, which is then cut to 8. The limit therefore applies after the
    // division, not to the value passed in.
    QTest::newRow("zoomed out past the maximum") << 0.25 << 4.0 << 8.0 << 40;
}

void TestPathRenderer::pathSizeIsDividedByTheScaleAndClamped()
{
    QFETCH(qreal, scaleFactor);
    QFETCH(qreal, pathSize);
    QFETCH(qreal, stored);
    QFETCH(int, markerWidth);
    PathRenderer renderer;
    // The scale is set first here, so the division happens when the path size arrives. The
    // opposite order is covered by aNewScaleFactorRescalesThePathSizeAndTellsBoth().
    renderer.setScaleFactor(scaleFactor);
    renderer.setPathSize(pathSize);
    QCOMPARE(renderer.pathSize(), stored);
    QCOMPARE(renderer.pathPen().widthF(), stored);
    QCOMPARE(renderer.markerPen().width(), markerWidth);
    QCOMPARE(renderer.markerPen().capStyle(), Qt::RoundCap);
}

void TestPathRenderer::aZeroScaleFactorChangesNothing()
{
    PathRenderer renderer;
    renderer.setPathSize(4);
    // The spies are created after setPathSize(), so its own signal is not counted.
    QSignalSpy scaleSpy(&renderer, &PathRenderer::scaleFactorChanged);
    QSignalSpy sizeSpy(&renderer, &PathRenderer::pathSizeChanged);
    // A scale of zero cannot be divided by, so the call has to be ignored: the old scale and size
    // stay and no signal is sent.
    renderer.setScaleFactor(0);
    QCOMPARE(renderer.scaleFactor(), 1.0);
    QCOMPARE(renderer.pathSize(), 4.0);
    QCOMPARE(scaleSpy.count(), 0);
    QCOMPARE(sizeSpy.count(), 0);
}

void TestPathRenderer::aNewScaleFactorRescalesThePathSizeAndTellsBoth()
{
    PathRenderer renderer;
    renderer.setPathSize(4);
    QSignalSpy scaleSpy(&renderer, &PathRenderer::scaleFactorChanged);
    QSignalSpy sizeSpy(&renderer, &PathRenderer::pathSizeChanged);
    renderer.setScaleFactor(2);
    QCOMPARE(renderer.scaleFactor(), 2.0);
    // The size of 4 set at scale 1 becomes 4 / 2 = 2, and the marker follows with 5 * 2 = 10.
    QCOMPARE(renderer.pathSize(), 2.0);
    QCOMPARE(renderer.markerPen().width(), 10);
    QCOMPARE(scaleSpy.count(), 1);
    QCOMPARE(sizeSpy.count(), 1);

    // A thin line halved again stays at the minimum.
    renderer.setScaleFactor(1);
    renderer.setPathSize(0.15);
    renderer.setScaleFactor(2);
    QCOMPARE(renderer.pathSize(), 0.1);
}

void TestPathRenderer::markerReadsBackAsAHundredth()
{
    PathRenderer renderer;
    QSignalSpy spy(&renderer, &PathRenderer::markerChanged);
    renderer.setMarker(250);
    // The setter takes hundredths as a whole number and the getter returns the fraction, so the
    // two differ in unit.
    QCOMPARE(renderer.marker(), 2.5);
    QCOMPARE(spy.count(), 1);
}

void TestPathRenderer::anInactiveRendererPaintsNothingWhateverItsPath()
{
    PathRenderer renderer;
    fill(renderer);
    // Shows first that the filled renderer does paint something. Without this, a renderer that
    // never painted would pass the next check.
    QVERIFY(!isEmpty(render(renderer)));
    renderer.setActive(false);
    QVERIFY(isEmpty(render(renderer)));
}

void TestPathRenderer::hiddenDotsLeaveThePathAndTheHandlerLines()
{
    PathRenderer renderer;
    fill(renderer);
    const QImage shown = render(renderer);
    QVERIFY(isColour(shown, QPoint(80, 20), pathGreen));
    QVERIFY(isColour(shown, QPoint(100, 80), handlerRed));
    QVERIFY(isColour(shown, QPoint(60, 60), pathGreen));

    QSignalSpy spy(&renderer, &PathRenderer::pointsVisibleChanged);
    renderer.setPointsVisible(false);
    QCOMPARE(spy.count(), 1);
    const QImage hidden = render(renderer);
    QVERIFY(isColour(hidden, QPoint(80, 20), pathGreen));
    QVERIFY(isColour(hidden, QPoint(100, 80), handlerRed));
    // The dot lies well away from the path and the handler line, so with dots hidden its centre
    // must be fully transparent.
    QCOMPARE(qAlpha(hidden.pixel(60, 60)), 0);
}

void TestPathRenderer::dotsAreRoundAtThePointSize()
{
    PathRenderer renderer;
    fill(renderer);
    // With the path and handler lines removed, every painted pixel belongs to the dot.
    renderer.setPath(QPainterPath());
    renderer.setHandlers(QPainterPath());
    const QImage image = render(renderer);
    // A dot 9 pixels across reaches 3 pixels out along its axes but not into
    // the corners of its square.
    for (const QPoint offset : { QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3), QPoint(0, -3) })
        QVERIFY2(isColour(image, QPoint(60, 60) + offset, pathGreen), qPrintable(QString::number(offset.x())));
    // The dot's radius is 4.5 around (60.5, 60.5). The nearest corner of a pixel offset by 4 both
    // ways is 3.5 away on each axis, about 4.95 in all, so even antialiasing leaves it untouched.
    // A square dot would fill it.
    for (const QPoint offset : { QPoint(4, 4), QPoint(-4, -4), QPoint(4, -4), QPoint(-4, 4) })
        QCOMPARE(qAlpha(image.pixel(QPoint(60, 60) + offset)), 0);
    // Pixel row 66 begins 5.5 below the centre, beyond the radius of 4.5.
    QCOMPARE(qAlpha(image.pixel(QPoint(60, 66))), 0);

    renderer.setPointSize(3);
    const QImage small = render(renderer);
    QVERIFY(isColour(small, QPoint(60, 60), pathGreen));
    // At size 3 the radius is 1.5, while row 63 begins 2.5 below the centre. The same pixel was
    // solid at size 9, so the new size must have taken effect.
    QCOMPARE(qAlpha(small.pixel(QPoint(60, 63))), 0);
}

void TestPathRenderer::dotsLookAsIfEachWereDrawnWithThePointPen_data()
{
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QPointF>("shift");
    QTest::newRow("even size") << 8.0 << QColor(0x00, 0xAA, 0xFF) << QPointF(0, 0);
    // Half-transparent colour matters where dots overlap: blending each dot separately gives
    // another result there than filling them as one shape.
    QTest::newRow("odd size, half transparent") << 9.0 << QColor(255, 128, 0, 128) << QPointF(0, 0);
    QTest::newRow("fraction of a pixel") << 5.5 << QColor(Qt::white) << QPointF(0, 0);
    // A QPen of width 0 still draws one pixel wide, so the dots must not vanish at this size.
    QTest::newRow("one pixel") << 0.0 << QColor(Qt::white) << QPointF(0, 0);
    // The fractional shift moves the dots off whole pixel positions, so a renderer that rounds
    // them to pixels would give a visibly different picture.
    QTest::newRow("dots between pixels") << 8.0 << QColor(Qt::white) << QPointF(0.25, 0.5);
    QTest::newRow("large") << 70.0 << QColor(Qt::white) << QPointF(0.5, 0);
}

void TestPathRenderer::dotsLookAsIfEachWereDrawnWithThePointPen()
{
    QFETCH(qreal, pointSize);
    QFETCH(QColor, colour);
    QFETCH(QPointF, shift);
    PathRenderer renderer;
    renderer.setSize(QSizeF(160, 120));
    renderer.setPathColor(colour);
    renderer.setPointSize(pointSize);
    // Overlapping dots, and dots cut by the picture's edges.
    const QPolygonF dots
        = QPolygonF({ { 20, 20 }, { 23, 21 }, { 40, 30 }, { 0, 10 }, { 159, 119 }, { 60, 0 } }).translated(shift);
    renderer.setDots(dots);
    const QImage bare = drawnBare(renderer, [&](QPainter &painter) {
        // The pen comes from the renderer itself, so the comparison covers how the dots are placed
        // and blended, not which colour or width was chosen.
        painter.setPen(renderer.pointPen());
        painter.drawPoints(dots);
    });
    // Two empty pictures would count as the same drawing, so the reference must contain something.
    QVERIFY(!isEmpty(bare));
    QVERIFY(sameDrawing(render(renderer), bare));
}

void TestPathRenderer::everySubpathIsDrawnAsGiven()
{
    PathRenderer renderer;
    renderer.setSize(QSizeF(160, 120));
    renderer.setPathColor(pathGreen);
    renderer.setPathSize(2);
    renderer.setPointsVisible(false);
    // Three separate subpaths mix straight lines, cubic curves and a quadratic curve, which
    // QPainterPath stores as a cubic. Each moveTo() starts a new subpath, and no line may join it
    // to the one before.
    QPainterPath path;
    path.moveTo(10, 10);
    path.lineTo(60, 10);
    path.cubicTo(80, 10, 80, 50, 60, 50);
    path.moveTo(10, 80);
    path.quadTo(80, 60, 150, 110);
    path.moveTo(100, 10);
    path.cubicTo(140, 10, 150, 40, 120, 60);
    path.lineTo(100, 40);
    renderer.setPath(path);
    const QImage bare = drawnBare(renderer, [&](QPainter &painter) {
        painter.setPen(renderer.pathPen());
        painter.drawPath(path);
    });
    QVERIFY(sameDrawing(render(renderer), bare));
}

void TestPathRenderer::turningOffPointsOrTheRendererRepaintsTheShownItem_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QPoint>("gone");
    QTest::addColumn<QPoint>("kept");
    QTest::newRow("dots hidden") << QByteArray("pointsVisible") << QPoint(60, 60) << QPoint(80, 20);
    // The point (-1, -1) marks that nothing is expected to remain, and the test then skips its
    // last check.
    QTest::newRow("renderer off") << QByteArray("active") << QPoint(80, 20) << QPoint(-1, -1);
}

void TestPathRenderer::turningOffPointsOrTheRendererRepaintsTheShownItem()
{
    QFETCH(QByteArray, property);
    QFETCH(QPoint, gone);
    QFETCH(QPoint, kept);
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(160, 120);
    // The renderer is declared after the window and so destroyed before it. It has left its parent
    // item by the time the window goes, so it is not deleted a second time.
    PathRenderer renderer(window.contentItem());
    fill(renderer);
    window.show();
    // The window must be exposed before it is grabbed, or there may be no rendered frame to look
    // at.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage before = window.grabWindow();
    QVERIFY(isColour(before, gone, pathGreen));

    // Setting the property by name lets one function serve both rows. The next grab shows the
    // change only if the setter marks the item for repainting.
    renderer.setProperty(property.constData(), false);
    const QImage after = window.grabWindow();
    QVERIFY(!isColour(after, gone, pathGreen));
    if (kept.x() >= 0)
        QVERIFY(isColour(after, kept, pathGreen));
}

void TestPathRenderer::theModelsPathsReachTheRendererThroughAQmlBinding()
{
    // The types must be registered before the component is compiled, or its PathRenderer import
    // fails.
    Startup::registerQmlTypes();
    Curves curves;
    curves.setPathViewport(400, 300);
    curves.setCanvasWidth(400);
    curves.setCanvasHeight(300);
    curves.loadPathData(qCompress(QByteArray(), 9));
    QQmlEngine engine;
    // The engine does not own the model. It is declared before the engine and outlives it, so the
    // bindings never refer to a destroyed object.
    engine.rootContext()->setContextProperty(QStringLiteral("CurvesModel"), &curves);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport PathRenderer 1.0\n"
                      "PathRenderer { path: CurvesModel.path; handlers: CurvesModel.handlers; dots: CurvesModel.dots }",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *renderer = qobject_cast<PathRenderer *>(object.get());
    QVERIFY(renderer);
    // The model has no path yet, so whatever the renderer shows later must have arrived through
    // the bindings.
    QVERIFY(renderer->path().isEmpty());

    curves.newRect(10, 10, 100, 100);
    curves.newPoint(2, 150, 150, true, -1, 120, 110, 140, 140, 150, 150);
    // The added point is made current and updateRenderPaths() is called before the paths are read,
    // and the checks below then expect handler lines to exist.
    curves.setCurrentIndex(curves.count() - 1);
    curves.updateRenderPaths();
    // These two checks keep the comparisons meaningful, because empty paths on both sides would
    // also be equal.
    QVERIFY(!curves.path().isEmpty());
    QVERIFY(!curves.handlers().isEmpty());
    QCOMPARE(renderer->path(), curves.path());
    QCOMPARE(renderer->handlers(), curves.handlers());
    QCOMPARE(renderer->dots(), curves.dots());
    // One rectangle and one added point must give five dots in all.
    QCOMPARE(renderer->dots().size(), 5);
}

QTEST_MAIN(TestPathRenderer)
#include "tst_pathrenderer.moc"
