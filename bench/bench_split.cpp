// Splits 10 s of a 1080p clip into frames through the video split job (job
// runner, worker thread, picture import worker with thumbnails, frames model)
// next to FFmpeg's command-line tool writing the same pictures as numbered
// JPEG files at a comparable quality.
#include "base/globals.h"
#include "base/nl.h"
#include "benchphotos.h"
#include "benchstats.h"
#include "jobs/jobrunner.h"
#include "jobs/qvideoencoder.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {
constexpr int width = 1920;
constexpr int height = 1080;
constexpr double fps = 25.0;
constexpr int clipSeconds = 12;
constexpr int startMs = 1000;
constexpr int splitSeconds = 10;
// int(10 * 25.0) gives 250 pictures. Starting at 1000 ms, they span seconds 1 to 11 of the 12 s
// clip, so a second of video is left after the last one.
constexpr int splitFrames = int(splitSeconds * fps);
constexpr int pairs = 3;
constexpr double goal = 1.0;
// FFmpeg's JPEG quantiser that gives files of about the size the import
// writes with Qt's default JPEG quality (75).
constexpr int toolQuantiser = 4;
// Five minutes, applied to each single run: it bounds the event loop of the job and the wait for
// the tool alike.
constexpr int timeoutMs = 300000;

struct Run
{
    // Stays negative unless the run completes; callers test this value to recognise a failed run,
    // so set it only on success.
    double seconds = -1.0;
    int pictures = 0;
    qint64 meanBytes = 0;
};

// Whole bytes, rounded down, over the JPEG files directly in the folder; a folder without any
// gives 0 instead of a division by zero.
qint64 meanSize(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList({ QStringLiteral("*.jpg") }, QDir::Files);
    qint64 total = 0;
    for (const QFileInfo &file : files)
        total += file.size();
    return files.isEmpty() ? 0 : total / files.size();
}

Run jobRun(const QString &clip)
{
    Run run;
    QTemporaryDir dir;
    // The trailing slash matters, because the pictures' folder is later formed by plain
    // concatenation: "take_files/" plus "cap".
    const QString content = dir.filePath(QStringLiteral("take_files/"));
    WebcamGlobal global;
    FramesModel frames;
    frames.setLoaded(true);
    frames.setTimelineFps(fps);
    QThread thread;
    // The runner gets pointers to the thread, the global state and the model, so these are
    // declared before it and outlive it.
    JobRunner runner(&thread, &global, &frames);
    runner.setProjectSource([&] { return JobRunner::Project { true, content, QStringLiteral("bench") }; });
    global.setPlayerSource(QUrl::fromLocalFile(clip).toString());
    global.setImportVideoStart(startMs);
    global._setImportVideoFramesAmount(splitFrames);
    global.setVideoImportTarget(Nl::CapturedImages);
    QStringList messages;
    // Messages are only collected here and printed once the time has been taken, which keeps
    // console output out of the measurement.
    QObject::connect(&runner, &JobRunner::errorReported, [&](const QString &text, int) { messages << text; });

    QEventLoop loop;
    QObject::connect(&runner, &JobRunner::jobFinished, &loop, &QEventLoop::quit);
    // With the loop as receiver, the pending timeout is dropped when this function returns and
    // cannot fire into a later run.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    if (!runner.runVeltoRobot(Nl::SplitVideo))
        return run;
    loop.exec();
    const double seconds = timer.nsecsElapsed() * 1e-9;
    for (const QString &message : std::as_const(messages))
        std::printf("  job: %s\n", qPrintable(message));
    // The loop ends the same way on completion and on timeout. A job that is still current means
    // the timeout came first, so the run is returned with its negative time.
    if (runner.currentRobotJob() != Nl::NoJob)
        return run;
    run.seconds = seconds;
    run.pictures = frames.framesCount();
    run.meanBytes = meanSize(content + QStringLiteral("cap"));
    return run;
}

Run toolRun(const QString &clip)
{
    Run run;
    QTemporaryDir dir;
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    // Both -ss and -t stand before -i, so they act on the input: the tool seeks to 1 s and reads
    // 10 s, the same stretch the job splits.
    process.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"), QString::number(startMs / 1000.0),
            QStringLiteral("-t"), QString::number(splitSeconds), QStringLiteral("-i"), clip, QStringLiteral("-q:v"),
            QString::number(toolQuantiser), dir.filePath(QStringLiteral("%05d.jpg")) });
    // A tool that cannot be started also ends up here, since the wait then returns false.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::printf("  tool: %s\n", process.readAllStandardError().constData());
        return run;
    }
    // Taken before the files are counted and measured; it includes starting the tool's process.
    run.seconds = timer.nsecsElapsed() * 1e-9;
    run.pictures = int(QDir(dir.path()).entryList({ QStringLiteral("*.jpg") }, QDir::Files).size());
    run.meanBytes = meanSize(dir.path());
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // Must happen before the application object is constructed, which reads the platform choice; a
    // value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    createSharedNotifyers();
    av_log_set_level(AV_LOG_ERROR);
    // "--only ours|reference" runs one side once, so that each can be timed
    // as a whole process from outside; "--clip PATH" keeps the clip there (or
    // reuses it) so that those runs share one input.
    const QStringList arguments = app.arguments();
    // Without the option indexOf gives -1, so this reads the program's own path; that is harmless
    // because the value is used only after the contains check below. With nothing after the option
    // it is empty and is rejected there.
    const QString only = arguments.value(arguments.indexOf(QStringLiteral("--only")) + 1);
    const int clipArgument = arguments.indexOf(QStringLiteral("--clip"));
    QTemporaryDir dir;
    QString clip = clipArgument > 0 ? arguments.value(clipArgument + 1) : QString();
    // For "--clip x", a file "x" is preferred; if there is none but "x.avi" exists, that one is
    // reused instead of writing a clip again.
    if (!clip.isEmpty() && !QFileInfo::exists(clip) && QFileInfo::exists(clip + QStringLiteral(".avi")))
        clip += QStringLiteral(".avi");
    if (clip.isEmpty() || !QFileInfo::exists(clip)) {
        // At the finest quantiser of the writer's presets (0).
        clip = BenchPhotos::writeClip(clip.isEmpty() ? dir.filePath(QStringLiteral("clip1080p25")) : clip, width,
            height, fps, int(clipSeconds * fps), 0);
    }
    if (clip.isEmpty()) {
        std::printf("goal not checked: the clip could not be written\n");
        return 1;
    }
    if (arguments.contains(QStringLiteral("--only"))) {
        const bool ours = only == QLatin1String("ours");
        if (!ours && only != QLatin1String("reference")) {
            std::printf("--only takes ours or reference\n");
            return 2;
        }
        const Run run = ours ? jobRun(clip) : toolRun(clip);
        std::printf("%s %.2f s, %d pictures\n", qPrintable(only), run.seconds, run.pictures);
        // Success needs both a completed run and exactly 250 pictures, so a script timing the
        // process can rely on the exit code.
        return run.seconds > 0.0 && run.pictures == splitFrames ? 0 : 1;
    }
    std::printf("%d pictures %dx%d from %d ms of a %d s MPEG-4 clip at %g fps; %d pairs, the first alternating\n",
        splitFrames, width, height, startMs, clipSeconds, fps, pairs);
    std::fflush(stdout);

    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> ratios;
    bool sameCount = true;
    for (int pair = 0; pair < pairs; ++pair) {
        Run job;
        Run tool;
        // Pairs 0 and 2 run the job first and pair 1 the tool, so that neither side always profits
        // from what the run before it left warm.
        if (pair % 2 == 0) {
            job = jobRun(clip);
            tool = toolRun(clip);
        } else {
            tool = toolRun(clip);
            job = jobRun(clip);
        }
        // Also guards the division below: past this point both times are positive.
        if (job.seconds <= 0.0 || tool.seconds <= 0.0) {
            std::printf("goal not checked: a run failed (job %.2f s, tool %.2f s)\n", job.seconds, tool.seconds);
            return 1;
        }
        // Once false it stays false: a single run with another picture count fails the goal,
        // though the remaining pairs are still timed.
        sameCount = sameCount && job.pictures == splitFrames && tool.pictures == splitFrames;
        ours.push_back(job.seconds);
        theirs.push_back(tool.seconds);
        // Tool time over job time, so above 1 the job is faster: 6 s against 4 s gives 1.5.
        ratios.push_back(tool.seconds / job.seconds);
        std::printf("  job %.2f s (%d frames, %lld KB a picture), tool %.2f s (%d files at -q:v %d, %lld KB a "
                    "picture) -> %.2fx\n",
            job.seconds, job.pictures, job.meanBytes / 1024, tool.seconds, tool.pictures, toolQuantiser,
            tool.meanBytes / 1024, tool.seconds / job.seconds);
        std::fflush(stdout);
    }
    // The median is taken over the ratios of the pairs, so it can differ slightly from the
    // quotient of the two rates printed next.
    const double ratio = BenchStats::median(ratios);
    std::printf("split job %.1f pictures/s, tool %.1f pictures/s, ratio %.2fx\n",
        splitFrames / BenchStats::median(ours), splitFrames / BenchStats::median(theirs), ratio);
    std::printf("goal: at least %.1fx the tool's rate with the same %d pictures: %s\n", goal, splitFrames,
        ratio >= goal && sameCount ? "met" : "not met");
    // A missed goal still exits with 0; only the printed line tells.
    return 0;
}
