// Plays 1,000 frames through the frames model's playback timer at 24 and at
// 30 fps and compares the rate measured from the frame changes with the rate
// the whole-millisecond timer interval gives. Goal: within 0.5 %, no drift.
#include "project/framesmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>

namespace {

struct Run
{
    double interval = 0;
    double measuredFps = 0; // over the whole run
    double finalLagMs = 0; // behind the ideal schedule at the last frame
    int stalls = 0; // ticks more than one interval late
};

Run play(double fps, int frameCount)
{
    FramesModel model;
    for (int i = 0; i < frameCount; ++i)
        model.appendFrame({ { "capFull", QString::number(i) } }, false, -1, false);
    model.setLoaded(true);
    model.setLoop(false);
    model.setTimelineRangeStart(0);
    model.setTimelineRangeEnd(frameCount - 1);
    model.setTimelineFps(fps);

    QElapsedTimer clock;
    QList<qint64> shown;
    shown.reserve(frameCount);
    QObject::connect(&model, &FramesModel::currentIndexChanged, [&] {
        if (model.playing())
            shown.append(clock.nsecsElapsed());
    });
    QObject::connect(&model, &FramesModel::playingChanged, [&] {
        if (!model.playing())
            QCoreApplication::quit();
    });
    clock.start();
    model.play();
    QCoreApplication::exec();

    Run run;
    run.interval = model.interval();
    if (shown.size() < 2)
        return run;
    run.measuredFps = double(shown.size() - 1) / (double(shown.last() - shown.first()) / 1e9);
    QList<qint64> periods;
    for (int i = 1; i < shown.size(); ++i) {
        periods.append(shown.at(i) - shown.at(i - 1));
        if (double(periods.last()) / 1e6 > 2 * run.interval)
            ++run.stalls;
    }
    run.finalLagMs = double(shown.last() - shown.first()) / 1e6 - double(shown.size() - 1) * run.interval;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int frameCount = 1000;
    bool ok = true;
    std::printf("playback of %d frames\n", frameCount);
    for (double fps : { 24.0, 30.0 }) {
        const Run run = play(fps, frameCount);
        const double expected = 1000.0 / run.interval;
        const double deviation = (run.measuredFps - expected) / expected * 100;
        std::printf("%2.0f fps: interval %.0f ms gives %.3f fps; measured %.3f fps (%+.3f %%); "
                    "%+.1f ms behind schedule after the last frame, %d stalls\n",
            fps, run.interval, expected, run.measuredFps, deviation, run.finalLagMs, run.stalls);
        // Drift grows the lag with every frame; a steady schedule stays within one interval of it.
        ok = ok && std::abs(deviation) <= 0.5 && std::abs(run.finalLagMs) < run.interval;
    }
    std::printf("goal: within 0.5 %% of the interval's rate and no drift: %s\n", ok ? "met" : "missed");
    return ok ? 0 : 2;
}
