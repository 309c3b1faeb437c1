// Fits a 2,000-point hand-drawn stroke with the guides' curve fitter, as the
// smoothing job does when the pen lifts. Goal: under 5 ms.

#include "guides/curvefitter.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A wandering loop with the jitter of a hand on a mouse: mostly smooth, a few
// pixels of noise, and changes of speed along the way.
QList<MPathPoint> handStroke(int count)
{
    QRandomGenerator random(7);
    QList<MPathPoint> nodes;
    double x = 200, y = 300, heading = 0, turn = 0.01;
    for (int i = 0; i < count; ++i) {
        turn += (random.generateDouble() - 0.5) * 0.004;
        turn = std::clamp(turn, -0.05, 0.05);
        heading += turn;
        const double step = 1.5 + std::sin(i * 0.01);
        x += std::cos(heading) * step;
        y += std::sin(heading) * step;
        MPathPoint n;
        n.setType(MPathPoint::Line);
        n.setX(x + (random.generateDouble() - 0.5) * 2);
        n.setY(y + (random.generateDouble() - 0.5) * 2);
        nodes << n;
    }
    return nodes;
}

} // namespace

int main()
{
    const QList<MPathPoint> stroke = handStroke(2000);
    const CurveFitter fitter;
    // The model's arguments: smoothing 300 / 100, 4 degrees, pen width 1.
    const double tolerance = 3.0;

    std::vector<double> times;
    qsizetype segments = 0;
    for (int run = 0; run < 60; ++run) {
        QList<MPathPoint> out;
        QElapsedTimer timer;
        timer.start();
        fitter.fit(out, stroke, tolerance, 4, 1);
        times.push_back(timer.nsecsElapsed() / 1e6);
        segments = out.size();
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("curve fit of a %lld-point stroke: median %.3f ms, best %.3f ms, %lld cubic segments "
                "(goal: under 5 ms)\n",
        static_cast<long long>(stroke.size()), median, times.front(), static_cast<long long>(segments));
    std::printf("goal: median fit of a %lld-point stroke under 5 ms: %s\n", static_cast<long long>(stroke.size()),
        median < 5.0 ? "met" : "not met");
    return 0;
}
