// Time of the waveform and the vectorscope for live frames, on one core, as
// the capture thread does them: every fourth frame is fitted into 800 x 800
// and both scopes are rendered from the fitted picture. At 30 fps each scope
// must stay well under the frame time. Goal: under 4 ms per frame each,
// the fit included. Frames are photographs that change from one to the next.
// The figure is the CPU time of the whole process (Qt's smooth scaling may use
// pool threads; all are pinned to one core), so a busy machine does not inflate
// it; the wall-clock time is printed beside it.

#include "base/nl.h"
#include "benchphotos.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QThreadPool>

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Timing
{
    double cpuMs;
    double wallMs;
};

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

constexpr int rounds = 48;

// Times render on frame i of the set for every round i: a new picture every
// time, fresh from a copy as the decoder leaves it (that copy is not timed).
Timing msPerFrame(const QList<QImage> &frames, const std::function<void(const QImage &)> &render)
{
    render(frames.first()); // warm-up
    double cpu = 0;
    double wall = 0;
    for (int i = 0; i < rounds; ++i) {
        const QImage decoded = frames.at(i).copy();
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = processCpuMs();
        render(decoded);
        cpu += processCpuMs() - cpuStart;
        wall += double(timer.nsecsElapsed()) / 1e6;
    }
    return { cpu / rounds, wall / rounds };
}

} // namespace

int main()
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    if (sched_setaffinity(0, sizeof(one), &one) != 0)
        std::printf("warning: could not pin to one core\n");
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    QList<QImage> frames;
    for (int i = 0; i < rounds; ++i)
        frames << BenchPhotos::frame(i, 1920, 1080, QImage::Format_ARGB32);
    // The capture thread fits each frame into 800 x 800 (fast), then renders
    // the scopes of the fitted picture ("capture", fit included); "direct"
    // renders the full frame.
    const auto fit
        = [](const QImage &frame) { return frame.scaled(800, 800, Qt::KeepAspectRatio, Qt::FastTransformation); };
    const auto source = [&](bool direct, const QImage &frame) { return direct ? frame : fit(frame); };

    struct Size
    {
        int width;
        int height;
    };
    // Cells of the scopes window at its usual size, and of a maximised window.
    const Size waveformSizes[] = { { 540, 360 }, { 960, 540 } };
    const Size vectorscopeSizes[] = { { 360, 360 }, { 512, 512 } };
    const struct
    {
        const char *name;
        bool composite;
        bool luminance;
    } modes[] = { { "parade", false, false }, { "composite", true, false }, { "luma", false, true } };

    const Timing fitting = msPerFrame(frames, [&](const QImage &frame) { (void)fit(frame); });
    std::printf("%d photographs at 1920x1080, one core; fitting one into 800x800 (fast) takes %.2f ms (wall %.2f)\n",
        rounds, fitting.cpuMs, fitting.wallMs);
    double worstCapture = 0;
    std::printf("%-22s %-8s %-9s %12s %12s\n", "scope", "route", "size", "cpu ms/frame", "wall ms");
    for (const bool direct : { false, true }) {
        const char *route = direct ? "direct" : "capture";
        for (const Size &size : waveformSizes) {
            for (const auto &mode : modes) {
                const Timing t = msPerFrame(frames, [&](const QImage &frame) {
                    (void)Nl::renderWaveform(
                        source(direct, frame), size.width, size.height, mode.composite, mode.luminance, 20);
                });
                if (!direct)
                    worstCapture = std::max(worstCapture, t.cpuMs);
                std::printf("waveform %-13s %-8s %4dx%-4d %12.2f %12.2f\n", mode.name, route, size.width, size.height,
                    t.cpuMs, t.wallMs);
            }
        }
        for (const Size &size : vectorscopeSizes) {
            const Timing t = msPerFrame(frames, [&](const QImage &frame) {
                (void)Nl::renderVectorscope(source(direct, frame), size.width, size.height, 1.0);
            });
            if (!direct)
                worstCapture = std::max(worstCapture, t.cpuMs);
            std::printf("%-22s %-8s %4dx%-4d %12.2f %12.2f\n", "vectorscope", route, size.width, size.height, t.cpuMs,
                t.wallMs);
        }
    }
    std::printf("goal: under 4 ms per frame each on the capture route, fit included (worst %.2f ms): %s\n",
        worstCapture, worstCapture < 4.0 ? "met" : "not met");
    return 0;
}
