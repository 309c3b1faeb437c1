// Time of the waveform and the vectorscope for one live frame, on one core.
// The capture thread renders both for every fourth frame; at 30 fps each must
// stay well under the frame time. Goal: under 4 ms per frame each.
// The figure is the CPU time of the whole process (Qt's smooth scaling may use
// pool threads; all are pinned to one core), so a busy machine does not inflate
// it; the wall-clock time is printed beside it.

#include "base/nl.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QThreadPool>

#include <sched.h>
#include <time.h>

#include <cstdio>
#include <functional>

namespace {

QImage liveFrame(int width, int height)
{
    // Gradients with noise: every column has a wide spread of levels, like a camera picture.
    QImage frame(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(frame.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(40));
            row[x] = qRgb((x * 255 / width + noise) % 256, (y * 255 / height + noise) % 256,
                ((x + y) * 255 / (width + height) + 2 * noise) % 256);
        }
    }
    return frame;
}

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

Timing msPerFrame(const std::function<void()> &render)
{
    render(); // warm-up
    constexpr int rounds = 40;
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = processCpuMs();
    for (int i = 0; i < rounds; ++i)
        render();
    return { (processCpuMs() - cpuStart) / rounds, double(timer.nsecsElapsed()) / 1e6 / rounds };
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

    const QImage frame = liveFrame(1920, 1080);
    // The capture thread fits the frame into 800 x 800 (fast) once, then renders both
    // scopes of the fitted picture ("capture"); "direct" renders the full frame.
    const auto fit = [&frame] { return frame.scaled(800, 800, Qt::KeepAspectRatio, Qt::FastTransformation); };
    const QImage fitted = fit();
    const auto source = [&](bool direct) -> const QImage & { return direct ? frame : fitted; };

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

    const Timing fitting = msPerFrame([&] { (void)fit(); });
    std::printf("1920x1080 frame, one core; fitting it into 800x800 (fast) takes %.2f ms (wall %.2f)\n", fitting.cpuMs,
        fitting.wallMs);
    std::printf("%-22s %-8s %-9s %12s %12s\n", "scope", "route", "size", "cpu ms/frame", "wall ms");
    for (const bool direct : { false, true }) {
        const char *route = direct ? "direct" : "capture";
        for (const Size &size : waveformSizes) {
            for (const auto &mode : modes) {
                const Timing t = msPerFrame([&] {
                    (void)Nl::renderWaveform(
                        source(direct), size.width, size.height, mode.composite, mode.luminance, 20);
                });
                std::printf("waveform %-13s %-8s %4dx%-4d %12.2f %12.2f\n", mode.name, route, size.width, size.height,
                    t.cpuMs, t.wallMs);
            }
        }
        for (const Size &size : vectorscopeSizes) {
            const Timing t
                = msPerFrame([&] { (void)Nl::renderVectorscope(source(direct), size.width, size.height, 1.0); });
            std::printf("%-22s %-8s %4dx%-4d %12.2f %12.2f\n", "vectorscope", route, size.width, size.height, t.cpuMs,
                t.wallMs);
        }
    }
    std::printf("goal: under 4 ms per frame each on the capture route\n");
    return 0;
}
