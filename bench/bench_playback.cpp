// Plays 1,000 frames through the frames model's playback timer at 23.976, 24,
// 25 and 30 fps (the four at once, each on its own model and timer) and
// compares the rate measured from the frame changes with the nominal frame
// rate. Goal: within 0.5 % of it, and no drift: the last hundred frames keep
// the same distance from the ideal schedule as the first hundred.
#include "project/framesmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int frameCount = 1000;
constexpr int edgeFrames = 100;

struct Run
{
    double requestedFps = 0;
    std::unique_ptr<FramesModel> model;
    QList<qint64> shown; // ns on the shared clock
};

double meanLagMs(const QList<double> &lags, qsizetype from, qsizetype count)
{
    const auto begin = lags.begin() + from;
    return std::accumulate(begin, begin + count, 0.0) / double(count);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<QVariantMap> frames;
    for (int i = 0; i < frameCount; ++i)
        frames.append({ { "capFull", QString::number(i) } });

    QElapsedTimer clock;
    std::vector<Run> runs;
    for (double fps : { 23.976, 24.0, 25.0, 30.0 })
        runs.push_back({ fps, std::make_unique<FramesModel>(), {} });
    int running = 0;
    for (Run &run : runs) {
        FramesModel *model = run.model.get();
        model->appendFrameRecords(frames);
        model->setLoaded(true);
        model->setLoop(false);
        model->setTimelineRangeStart(0);
        model->setTimelineRangeEnd(frameCount - 1);
        model->setTimelineFps(run.requestedFps);
        run.shown.reserve(frameCount);
        QObject::connect(model, &FramesModel::currentIndexChanged, model, [&run, &clock] {
            if (run.model->playing())
                run.shown.append(clock.nsecsElapsed());
        });
        QObject::connect(model, &FramesModel::playingChanged, model, [&run, &running] {
            if (run.model->playing())
                ++running;
            else if (--running == 0)
                QCoreApplication::quit();
        });
    }
    clock.start();
    for (Run &run : runs)
        run.model->play();
    QCoreApplication::exec();

    bool ok = true;
    std::printf("playback of %d frames, four frame rates at once\n", frameCount);
    for (const Run &run : runs) {
        const double nominal = run.model->timelineFps();
        const double periodMs = 1000 / nominal;
        const qsizetype n = run.shown.size();
        if (n < 2 * edgeFrames) {
            std::printf("%6.3f fps: only %lld frames shown\n", run.requestedFps, static_cast<long long>(n));
            ok = false;
            continue;
        }
        const double measured = double(n - 1) / (double(run.shown.last() - run.shown.first()) / 1e9);
        const double deviation = (measured - nominal) / nominal * 100;
        QList<double> lags; // behind the ideal schedule that starts at the first frame
        for (qsizetype i = 0; i < n; ++i)
            lags.append(double(run.shown.at(i) - run.shown.first()) / 1e6 - double(i) * periodMs);
        const double driftMs = meanLagMs(lags, n - edgeFrames, edgeFrames) - meanLagMs(lags, 0, edgeFrames);
        const double worstLagMs = *std::max_element(lags.begin(), lags.end());
        const double rounded = 1000 / run.model->interval();
        std::printf("%6.3f fps (nominal %.2f): measured %.3f fps (%+.3f %%), drift %+.2f ms over %lld frames, "
                    "worst lag %.2f ms; the whole-millisecond interval alone would give %.3f fps (%+.2f %%)\n",
            run.requestedFps, nominal, measured, deviation, driftMs, static_cast<long long>(n), worstLagMs, rounded,
            (rounded - nominal) / nominal * 100);
        ok = ok && n == frameCount && std::abs(deviation) <= 0.5 && std::abs(driftMs) < 2;
    }
    std::printf(
        "goal: within 0.5 %% of the nominal rate and no drift over %d frames: %s\n", frameCount, ok ? "met" : "missed");
    return ok ? 0 : 2;
}
