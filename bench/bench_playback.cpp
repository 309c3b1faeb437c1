// Plays 1,000 frames through the frames model's playback timer at 23.976, 24,
// 25 and 30 fps (the four at once, each on its own model and timer) and
// compares the rate at which the shown frames advance with the nominal frame
// rate: first on a quiet machine, then with twice as many busy threads as
// the machine has cores, started and stopped by the benchmark itself. A frame
// whose time has passed is skipped, so the rate is taken from the frames'
// numbers, and the number of frames shown is printed beside it. Goal: within
// 0.5 % of the nominal rate, and no drift: the last hundred frames shown keep
// the same distance from the ideal schedule as the first hundred (under 2 ms
// quiet, under one frame time loaded).
#include "project/framesmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int frameCount = 1000;
constexpr int edgeFrames = 100;

struct Run
{
    double requestedFps = 0;
    std::unique_ptr<FramesModel> model;
    QList<qint64> shown; // ns on the shared clock
    QList<int> frames; // the frame shown at each of those times
};

double meanLagMs(const QList<double> &lags, qsizetype from, qsizetype count)
{
    const auto begin = lags.begin() + from;
    return std::accumulate(begin, begin + count, 0.0) / double(count);
}

// Threads that keep every core busy until they are stopped.
class BusyMachine
{
public:
    explicit BusyMachine(int threads)
    {
        for (int i = 0; i < threads; ++i) {
            m_threads.emplace_back([this] {
                volatile double sink = 1;
                while (!m_stop.load(std::memory_order_relaxed))
                    sink = sink * 1.0000001 + 1e-9;
            });
        }
    }
    ~BusyMachine()
    {
        m_stop = true;
        for (std::thread &thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
};

bool playAll(const char *machine, bool loaded)
{
    QList<QVariantMap> frames;
    for (int i = 0; i < frameCount; ++i)
        frames.append({ { "capFull", QString::number(i) } });

    QElapsedTimer clock;
    std::vector<Run> runs;
    for (double fps : { 23.976, 24.0, 25.0, 30.0 })
        runs.push_back({ fps, std::make_unique<FramesModel>(), {}, {} });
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
            if (run.model->playing()) {
                run.shown.append(clock.nsecsElapsed());
                run.frames.append(run.model->currentIndex());
            }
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
    std::printf("playback of %d frames, four frame rates at once, %s\n", frameCount, machine);
    for (const Run &run : runs) {
        const double nominal = run.model->timelineFps();
        const double periodMs = 1000 / nominal;
        const qsizetype n = run.shown.size();
        if (n < 2 * edgeFrames) {
            std::printf("%6.3f fps: only %lld frames shown\n", run.requestedFps, static_cast<long long>(n));
            ok = false;
            continue;
        }
        const int advanced = run.frames.last() - run.frames.first();
        const double measured = double(advanced) / (double(run.shown.last() - run.shown.first()) / 1e9);
        const double deviation = (measured - nominal) / nominal * 100;
        QList<double> lags; // behind the ideal schedule that starts at the first frame
        for (qsizetype i = 0; i < n; ++i) {
            lags.append(double(run.shown.at(i) - run.shown.first()) / 1e6
                - double(run.frames.at(i) - run.frames.first()) * periodMs);
        }
        const double driftMs = meanLagMs(lags, n - edgeFrames, edgeFrames) - meanLagMs(lags, 0, edgeFrames);
        const double worstLagMs = *std::max_element(lags.begin(), lags.end());
        std::printf("%6.3f fps (nominal %.2f): frames advance at %.3f fps (%+.3f %%), drift %+.2f ms, "
                    "worst lag %.2f ms; %lld of %d frames shown, %d reached\n",
            run.requestedFps, nominal, measured, deviation, driftMs, worstLagMs, static_cast<long long>(n), frameCount,
            run.frames.last() + 1);
        const double allowedDriftMs = loaded ? periodMs : 2.0;
        ok = ok && run.frames.last() == frameCount - 1 && std::abs(deviation) <= 0.5
            && std::abs(driftMs) < allowedDriftMs;
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quiet = playAll("quiet machine", false);
    bool loaded = false;
    {
        const int threads = 2 * std::max(1, QThread::idealThreadCount());
        BusyMachine busy(threads);
        const std::string machine = "loaded with " + std::to_string(threads) + " busy threads";
        loaded = playAll(machine.c_str(), true);
    }
    std::printf("goal: within 0.5 %% of the nominal rate, drift under 2 ms quiet (%s) and under one frame time "
                "loaded (%s)\n",
        quiet ? "met" : "missed", loaded ? "met" : "missed");
    return quiet && loaded ? 0 : 2;
}
