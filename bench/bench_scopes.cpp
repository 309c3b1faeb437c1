// Time of the waveform and the vectorscope for one live frame, on one core.
// The capture thread renders both for every fourth frame; at 30 fps each must
// stay well under the frame time. Goal: under 4 ms per frame each.
// The figure is the CPU time of the whole process (Qt's smooth scaling may use
// pool threads; all are pinned to one core), so a busy machine does not inflate
// it; the wall-clock time is printed beside it.

#include "nl.h"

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

    const QImage full = liveFrame(1920, 1080);
    // What the capture thread hands over: the frame fitted into 800 x 800.
    const QImage capture = full.scaled(800, 800, Qt::KeepAspectRatio, Qt::FastTransformation);

    struct Size
    {
        int width;
        int height;
    };
    // The scope window's cells at its usual sizes, and the large cell of a maximised window.
    const Size waveformSizes[] = { { 540, 360 }, { 960, 540 } };
    const Size vectorscopeSizes[] = { { 360, 360 }, { 512, 512 } };

    std::printf("%-34s %-10s %12s %12s\n", "scope", "size", "cpu ms/frame", "wall ms");
    for (const auto &[label, source] :
        { std::pair { "1920x1080 frame", full }, std::pair { "800x450 capture", capture } }) {
        for (const Size &size : waveformSizes) {
            const struct
            {
                const char *name;
                bool composite;
                bool luminance;
            } modes[] = { { "parade", false, false }, { "composite", true, false }, { "luma", false, true } };
            for (const auto &mode : modes) {
                const Timing t = msPerFrame([&] {
                    (void)Nl::renderWaveform(source, size.width, size.height, mode.composite, mode.luminance, 20);
                });
                std::printf("waveform %-9s %-15s %4dx%-5d %12.2f %12.2f\n", mode.name, label, size.width, size.height,
                    t.cpuMs, t.wallMs);
            }
        }
        for (const Size &size : vectorscopeSizes) {
            const Timing t = msPerFrame([&] { (void)Nl::renderVectorscope(source, size.width, size.height, 1.0); });
            std::printf(
                "vectorscope        %-15s %4dx%-5d %12.2f %12.2f\n", label, size.width, size.height, t.cpuMs, t.wallMs);
        }
    }
    std::printf("goal: under 4 ms per frame each\n");
    return 0;
}
