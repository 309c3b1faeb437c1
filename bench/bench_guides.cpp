// Draws a guide set of 500 hand-drawn paths of 100 cubic nodes each through
// the guide path renderer's own paint(), as the editor binds it (the model's
// path, a dot at every node anchor, the handle lines of the current node, the
// editor's line width and marker size), and, as the reference, the same 500
// paths as QPainterPaths, the same dots and handle lines with a bare QPainter
// and the same pens. `--only ours|reference` draws one side alone. (Stroking the
// model's one path of all 500 at once takes seconds a picture in Qt's
// rasteriser, so it is no reference.) Both draw into a
// picture of the same size and kind as the item's, cleared first, as Qt Quick
// does before it calls paint(). Goal: the renderer at least 0.8x the speed of
// the bare QPainter.

#include "bench/benchstats.h"
#include "guides/curves.h"
#include "interface/pathrenderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int pathCount = 500;
constexpr int nodesPerPath = 100;
constexpr int canvasWidth = 1920;
constexpr int canvasHeight = 1080;
constexpr int pairs = 9;
constexpr int drawsPerRun = 3;
constexpr double goal = 0.8;

// Node records of the project file: a move node and cubic nodes along a
// wandering stroke, the handles a third of the way along each segment, as
// the curve fitter leaves a smoothed hand stroke.
QByteArray guideSet()
{
    QRandomGenerator random(26);
    QByteArray records;
    for (int p = 0; p < pathCount; ++p) {
        double x = 100 + random.bounded(canvasWidth - 200);
        double y = 100 + random.bounded(canvasHeight - 200);
        double heading = random.generateDouble() * 2 * M_PI;
        double turn = 0;
        records += QByteArray("0,") + QByteArray::number(x) + ',' + QByteArray::number(y) + ",5,5,5,5;";
        for (int n = 1; n < nodesPerPath; ++n) {
            turn = std::clamp(turn + (random.generateDouble() - 0.5) * 0.3, -0.4, 0.4);
            const double start = heading;
            heading += turn;
            const double step = 8 + random.generateDouble() * 10;
            double nx = x + std::cos(heading) * step;
            double ny = y + std::sin(heading) * step;
            // Keep strokes on the canvas by turning them back at the edges.
            if (nx < 10 || nx > canvasWidth - 10 || ny < 10 || ny > canvasHeight - 10) {
                heading += M_PI;
                nx = std::clamp(nx, 10.0, canvasWidth - 10.0);
                ny = std::clamp(ny, 10.0, canvasHeight - 10.0);
            }
            const double c1x = x + std::cos(start) * step / 3;
            const double c1y = y + std::sin(start) * step / 3;
            const double c2x = nx - std::cos(heading) * step / 3;
            const double c2y = ny - std::sin(heading) * step / 3;
            records += "2," + QByteArray::number(c1x) + ',' + QByteArray::number(c1y) + ',' + QByteArray::number(c2x)
                + ',' + QByteArray::number(c2y) + ',' + QByteArray::number(nx) + ',' + QByteArray::number(ny) + ';';
            x = nx;
            y = ny;
        }
    }
    return records;
}

template<typename Draw> double timeDraws(QImage &image, Draw draw)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < drawsPerRun; ++i) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw(painter);
    }
    return timer.nsecsElapsed() / 1e6 / drawsPerRun;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    Curves model;
    model.setPathViewport(canvasWidth, canvasHeight);
    model.setCanvasWidth(canvasWidth);
    model.setCanvasHeight(canvasHeight);
    model.loadPathData(qCompress(guideSet(), 9));
    model.setCurrentIndex(model.count() / 2 + 1);
    model.updateRenderPaths();
    if (model.count() != pathCount * nodesPerPath || model.path().isEmpty() || model.handlers().isEmpty()) {
        std::printf("Goal not checked: the guide set did not load (%d nodes)\n", int(model.count()));
        return 1;
    }

    // The editor's bindings at the smallest interface size.
    PathRenderer renderer;
    renderer.setSize(QSizeF(canvasWidth, canvasHeight));
    renderer.setPathColor(QColor(0x00, 0xAA, 0xFF));
    renderer.setCurrentPathColor(QColor(0x00, 0xB7, 0x73));
    renderer.setPathSize(2);
    renderer.setPointSize(8);
    QElapsedTimer handOver;
    handOver.start();
    renderer.setPath(model.path());
    const double handOverMs = handOver.nsecsElapsed() / 1e6;
    renderer.setHandlers(model.handlers());
    renderer.setDots(model.dots());

    QList<QPainterPath> paths;
    const QPainterPath all = model.path();
    for (int i = 0; i < all.elementCount(); ++i) {
        const QPainterPath::Element e = all.elementAt(i);
        if (e.isMoveTo()) {
            paths.append(QPainterPath(e));
        } else if (e.isCurveTo()) {
            paths.last().cubicTo(e, all.elementAt(i + 1), all.elementAt(i + 2));
            i += 2;
        }
    }
    if (paths.size() != pathCount) {
        std::printf("Goal not checked: the model's path has %d subpaths\n", int(paths.size()));
        return 1;
    }
    // The reference draws what the renderer draws: the paths, the node dots and the current node's handles.
    const QPen pen = renderer.pathPen();
    const QPen dotPen = renderer.pointPen();
    const QPen handlerPen = renderer.handlerPen();
    const QPolygonF dots = model.dots();
    const QPainterPath handlers = model.handlers();
    QImage ours(canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied);
    QImage theirs(canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied);
    const auto runRenderer = [&] { return timeDraws(ours, [&](QPainter &painter) { renderer.paint(&painter); }); };
    const auto runBare = [&] {
        return timeDraws(theirs, [&](QPainter &painter) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(pen);
            for (const QPainterPath &path : paths)
                painter.drawPath(path);
            painter.setPen(dotPen);
            painter.drawPoints(dots);
            painter.setPen(handlerPen);
            painter.drawPath(handlers);
        });
    };
    // One side alone, so that the two can be timed as whole processes.
    const QString only = app.arguments().size() > 2 && app.arguments().at(1) == QLatin1String("--only")
        ? app.arguments().at(2)
        : QString();
    if (!only.isEmpty()) {
        for (int run = 0; run < pairs; ++run)
            only == QLatin1String("reference") ? runBare() : runRenderer();
        return 0;
    }

    std::printf("%d paths of %d cubic nodes on %dx%d, path width %.0f, dots %.0f px; %d pairs of %d draws, the first "
                "alternating\n",
        pathCount, nodesPerPath, canvasWidth, canvasHeight, renderer.pathSize(), renderer.pointSize(), pairs,
        drawsPerRun);
    std::printf("Handing the model's path to the renderer: %.2f ms\n", handOverMs);
    runRenderer();
    runBare();
    BenchStats::Pairs result;
    for (int pair = 0; pair < pairs; ++pair) {
        double a = 0;
        double b = 0;
        if (pair % 2 == 0) {
            a = runRenderer();
            b = runBare();
        } else {
            b = runBare();
            a = runRenderer();
        }
        result.ours.push_back(a);
        result.reference.push_back(b);
        result.ratios.push_back(b / a);
        std::printf("  renderer %.2f ms, bare QPainter %.2f ms -> %.2fx\n", a, b, b / a);
        std::fflush(stdout);
    }
    // What the dots cost: the same renderer with the node dots hidden.
    renderer.setPointsVisible(false);
    std::vector<double> linesOnly;
    for (int pair = 0; pair < pairs; ++pair)
        linesOnly.push_back(runRenderer());

    const double ratio = BenchStats::median(result.ratios);
    std::printf("Ratios: %s\n", qPrintable(result.ratioText()));
    std::printf("Medians: renderer %.2f ms (without the dots %.2f ms), bare QPainter %.2f ms, ratio %.2fx\n",
        BenchStats::median(result.ours), BenchStats::median(linesOnly), BenchStats::median(result.reference), ratio);
    std::printf("Goal (at least %.1fx the bare QPainter): %s\n", goal, ratio >= goal ? "met" : "not met");
    return 0;
}
