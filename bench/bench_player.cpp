// Decodes and presents a 1080p30 clip of 600 pictures through the video
// player with its clock off, next to FFmpeg's command-line tool decoding the
// same file to nothing; then plays it with the clock on and reports late
// pictures and the drift of the pictures from the sound clock.
#include "benchphotos.h"
#include "benchstats.h"
#include "jobs/qvideoencoder.h"
#include "media/videoplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {
// Times the player and the tool in pairs and judges the median of the per-pair ratios. Each player
// run builds its own VideoPlayer and waits in its own event loop for the end of the clip, an error
// or a time limit. Both timing functions report a failed run as a negative time, which ends the
// paired part with exit code 1. The clip is written once to a temporary folder that lasts as long
// as main. The run with the clock on comes last and is judged by the player's statistics, not by
// its duration.
constexpr int width = 1920;
constexpr int height = 1080;
constexpr double fps = 30.0;
constexpr int frameCount = 600;
constexpr int pairs = 3;
constexpr double goal = 0.9;
constexpr int lateAllowed = 1;
constexpr double driftAllowedMs = 40.0;

// Wall time from just before the process is started until its exit is seen, so the tool's start-up
// counts. A tool that cannot start, runs past 300 s or exits with an error gives -1.0.
double toolSeconds(const QString &clip)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), clip, QStringLiteral("-f"),
            QStringLiteral("null"), QStringLiteral("-") });
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        return -1.0;
    return timer.nsecsElapsed() * 1e-9;
}

struct PlayerRun
{
    double seconds = -1.0;
    // Counted here from the pictures really taken; the goals use statistics.presented instead.
    int shown = 0;
    VideoPlayer::Statistics statistics;
};

// The player and its connections exist before the timer starts, and the time is read before the
// player is destroyed, so neither set-up nor tear-down counts. On an error the run comes back with
// seconds still at -1.0.
PlayerRun playerRun(const QString &clip, bool clock)
{
    PlayerRun run;
    VideoPlayer player;
    player.setClockEnabled(clock);
    player.setAudioOutputFactory([] { return std::make_unique<NullAudioOutput>(); });
    QEventLoop loop;
    QObject::connect(&player, &VideoPlayer::frameAvailable, [&] {
        if (!player.takeFrame().isNull())
            ++run.shown;
    });
    QObject::connect(&player, &VideoPlayer::endOfMedia, &loop, [&] { loop.quit(); });
    bool failed = false;
    QObject::connect(&player, &VideoPlayer::errorOccurred, &loop, [&] {
        failed = true;
        loop.quit();
    });
    // The time limit quits the loop without setting failed: such a run returns about 120 s and the
    // statistics so far, and the presented count then shows that it fell short.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    player.play(clip);
    loop.exec();
    if (failed)
        return run;
    run.seconds = timer.nsecsElapsed() * 1e-9;
    run.statistics = player.statistics();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    av_log_set_level(AV_LOG_ERROR);
    QTemporaryDir dir;
    const QString clip
        = BenchPhotos::writeClip(dir.filePath(QStringLiteral("clip1080p30")), width, height, fps, frameCount, 2);
    if (clip.isEmpty()) {
        std::printf("Goal not checked: the clip could not be written\n");
        return 1;
    }
    std::printf("%d pictures %dx%d at %g fps, MPEG-4 with a sound track; %d pairs, the first alternating\n", frameCount,
        width, height, fps, pairs);
    std::vector<double> ratios;
    std::vector<double> ours;
    std::vector<double> theirs;
    bool allShown = true;
    for (int pair = 0; pair < pairs; ++pair) {
        PlayerRun run;
        double tool = -1.0;
        // Pairs 0 and 2 start with the player and pair 1 with the tool, so neither side always
        // gets the place after the other.
        if (pair % 2 == 0) {
            run = playerRun(clip, false);
            tool = toolSeconds(clip);
        } else {
            tool = toolSeconds(clip);
            run = playerRun(clip, false);
        }
        if (run.seconds <= 0.0 || tool <= 0.0) {
            std::printf("Goal not checked: a run failed (player %.2f s, tool %.2f s)\n", run.seconds, tool);
            return 1;
        }
        // One run that presents fewer than 600 pictures fails the decode goal, however fast it
        // was.
        allShown = allShown && run.statistics.presented == frameCount;
        ours.push_back(run.seconds);
        theirs.push_back(tool);
        // Above 1 means the player was faster: tool 4 s and player 5 s give 0.8x, which misses the
        // goal of 0.9.
        ratios.push_back(tool / run.seconds);
        std::printf("  player %.2f s (%d decoded and presented, %d taken by the reader), tool %.2f s -> %.2fx\n",
            run.seconds, run.statistics.presented, run.shown, tool, tool / run.seconds);
        std::fflush(stdout);
    }
    const double ratio = BenchStats::median(ratios);
    std::printf("Clock off: player %.1f fps, tool %.1f fps, ratio %.2fx\n", frameCount / BenchStats::median(ours),
        frameCount / BenchStats::median(theirs), ratio);

    const PlayerRun timed = playerRun(clip, true);
    std::printf(
        "Clock on: %.2f s for %d pictures (%.2f s of media), %d late, largest drift from the sound clock %.1f ms\n",
        timed.seconds, timed.statistics.presented, frameCount / fps, timed.statistics.late,
        timed.statistics.maxDriftMs);
    const bool decodeMet = ratio >= goal && allShown;
    // One late picture still passes, but the drift must stay strictly below 40 ms.
    const bool clockMet = timed.statistics.presented == frameCount && timed.statistics.late <= lateAllowed
        && timed.statistics.maxDriftMs < driftAllowedMs;
    std::printf("Goal (at least %.1fx the tool's decode rate; with the clock at most %d late picture and drift under "
                "%.0f ms): %s\n",
        goal, lateAllowed, driftAllowedMs, decodeMet && clockMet ? "met" : "not met");
    // Exit code 0 says that the measurement ran; whether the goal was met is only in the printed
    // line.
    return 0;
}
