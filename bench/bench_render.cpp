// Renders a project of 300 photographic 1920x1080 JPEG frames through the
// render job, to MPEG-4 AVI and to VP8 WebM, next to FFmpeg's command-line
// tool reading the same JPEG files at the codec settings the writer uses.
//
// Fairness: both read the same files from memory-backed storage (/dev/shm)
// and write their video there. The job is timed from the moment it is asked
// for until the runner is idle again, so its thread start, the settings copy
// and the frames-model reads count against it; the tool is timed by its own
// -benchmark line, which leaves out its start-up and option parsing. Both
// write the same sound track (12 s at 48 kHz, the writer's rate and channels).
// Three pairs run per format, job and tool in turn, and the median of the
// three ratios of frames per second is printed. Both files are then checked
// for the same frame count, codec and pixel format.
//
// VP8 at the writer's settings makes only a few 1080p frames a second, so the
// WebM pairs render the first 96 frames of the range (4 s), which keeps the
// whole run within about three minutes; "--full" renders all 300 for WebM too.
//
// The frames are Debian's mate-backgrounds nature photographs.

#include "base/globals.h"
#include "base/nl.h"
#include "benchstats.h"
#include "jobs/jobrunner.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include "benchphotos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace {
constexpr int frameWidth = 1920;
constexpr int frameHeight = 1080;
constexpr int frameCount = 300;
constexpr int fps = 24;
constexpr int jpegQuality = 90;
// The render pane's default preset, "Maximum": the writer's fixed quantiser
// 10, VP8 crf 67 - 63 = 4, and sound compression level 6 - 6 = 0.
constexpr int quality = encoderQmaxMax;
constexpr int pairs = 3;
constexpr int shortRange = 96;
constexpr double goal = 1.0;

// Writes the photographs as the project's captured pictures, named as the
// tool's "%05d.jpg" pattern reads them.
bool writePictures(const QString &folder)
{
    std::vector<int> indexes(frameCount);
    for (int i = 0; i < frameCount; ++i)
        indexes[size_t(i)] = i;
    const QList<bool> written = QtConcurrent::blockingMapped<QList<bool>>(indexes, [&folder](int i) {
        return BenchPhotos::frame(i, frameWidth, frameHeight)
            .save(folder + QStringLiteral("%1.jpg").arg(i, 5, 10, QLatin1Char('0')), "JPEG", jpegQuality);
    });
    return std::all_of(written.begin(), written.end(), [](bool ok) { return ok; });
}

struct Format
{
    const char *name;
    const char *suffix;
    // Rendered from the start of the range.
    int frames;
    QStringList toolOptions; // after the inputs, without the output file
};

// The sound track lasts as long as the frames, as the writer's does.
QStringList toolInput(const QString &pictureFolder, const QString &layout, int frames)
{
    return { "-hide_banner", "-nostats", "-benchmark", "-y", "-framerate", QString::number(fps), "-i",
        pictureFolder + "%05d.jpg", "-f", "lavfi", "-t", QString::number(frames / fps), "-i",
        QStringLiteral("anullsrc=channel_layout=%1:sample_rate=48000").arg(layout), "-frames:v",
        QString::number(frames) };
}

// Seconds of the tool's own transcoding loop (its "rtime").
double runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), arguments);
    if (!process.waitForStarted() || !process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", process.readAllStandardError().right(2000).constData());
        return 0.0;
    }
    static const QRegularExpression bench(QStringLiteral("bench: utime=\\S+ stime=\\S+ rtime=([0-9.]+)s"));
    const QRegularExpressionMatch match = bench.match(QString::fromLocal8Bit(process.readAllStandardError()));
    if (!match.hasMatch()) {
        std::fprintf(stderr, "ffmpeg printed no benchmark line\n");
        return 0.0;
    }
    return match.captured(1).toDouble();
}

// Seconds from asking for the render until the runner is idle again; 0 when
// the job reported an error or wrote no file.
double runJob(JobRunner &runner, WebcamGlobal &global, const QString &outputFile)
{
    QFile::remove(outputFile);
    QStringList messages;
    const QMetaObject::Connection reported = QObject::connect(
        &runner, &JobRunner::errorReported, [&messages](const QString &text, int) { messages << text; });
    QEventLoop loop;
    const QMetaObject::Connection finished
        = QObject::connect(&runner, &JobRunner::jobFinished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    if (!runner.runVeltoRobot(Nl::RenderVideo)) {
        std::fprintf(stderr, "The render job was refused\n");
        return 0.0;
    }
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    QObject::disconnect(reported);
    QObject::disconnect(finished);
    if (!messages.isEmpty() || global.lastRenderedPath() != outputFile || !QFile::exists(outputFile)) {
        std::fprintf(stderr, "The render job failed: %s\n", qPrintable(messages.join(QStringLiteral("; "))));
        return 0.0;
    }
    return seconds;
}

struct VideoFacts
{
    QString codec;
    QString pixelFormat;
    int frames = 0;

    bool operator==(const VideoFacts &) const = default;
    QString text() const { return QStringLiteral("%1 %2, %3 frames").arg(codec, pixelFormat).arg(frames); }
};

VideoFacts probe(const QString &path)
{
    VideoFacts facts;
    AVFormatContext *input = nullptr;
    if (avformat_open_input(&input, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return facts;
    const int video = avformat_find_stream_info(input, nullptr) < 0
        ? -1
        : av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video >= 0) {
        const AVCodecParameters *par = input->streams[video]->codecpar;
        facts.codec = QString::fromLatin1(avcodec_get_name(par->codec_id));
        const char *pixelFormat = av_get_pix_fmt_name(AVPixelFormat(par->format));
        facts.pixelFormat = QString::fromLatin1(pixelFormat ? pixelFormat : "?");
        AVPacket *packet = av_packet_alloc();
        while (av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == video)
                ++facts.frames;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&input);
    return facts;
}

} // namespace

int main(int argc, char **argv)
{
    // Nothing is shown; fonts and pictures still need the GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    createSharedNotifyers();

    QTemporaryDir dir(QStringLiteral("/dev/shm/zv-bench-render-XXXXXX"));
    const QString content = dir.filePath(QStringLiteral("take_files/"));
    const QString pictures = content + capturedDirName + dirSeparator;
    if (!dir.isValid() || !QDir().mkpath(pictures) || !writePictures(pictures)) {
        std::fprintf(stderr, "Cannot write the pictures to /dev/shm\n");
        std::printf("goal: not checked: no memory-backed storage\n");
        return 1;
    }

    WebcamGlobal global;
    FramesModel frames;
    for (int i = 0; i < frameCount; ++i) {
        const QString name = QStringLiteral("%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        frames.appendFrame(QVariantMap { { QStringLiteral("capFull"), name }, { QStringLiteral("capTumb"), name } });
    }
    frames.setTimelineFps(fps);
    frames.setTimelineRangeStart(0);
    frames.setTimelineRangeEnd(frameCount - 1);
    global.setCropAreaW(frameWidth);
    global.setCropAreaH(frameHeight);
    global.setVideoExportPolicy(Nl::ExportPolicyCropped);
    global.setRenderQmax(quality);
    global.setRenderFileName(QStringLiteral("movie"));

    QThread jobThread;
    JobRunner runner(&jobThread, &global, &frames);
    runner.setProjectSource([&content] { return JobRunner::Project { true, content, QStringLiteral("take") }; });

    const int webmFrames = app.arguments().contains(QStringLiteral("--full")) ? frameCount : shortRange;
    const QString vp8Threads = QString::number(qMin(QThread::idealThreadCount(), 4));
    // What the writer gives each encoder for the "Maximum" preset at 24 fps
    // (key frame every 6 frames for VP8); the sound track is the writer's:
    // as long as the frames, at 48 kHz with the most channels the encoder offers.
    const Format formats[] = {
        { "avi", "avi", frameCount,
            toolInput(pictures, "stereo", frameCount)
                + QStringList { "-c:v", "mpeg4", "-pix_fmt", "yuv420p", "-q:v", "2", "-g", "0", "-profile:v", "0",
                    "-b:v", "8M", "-c:a", "mp2", "-b:a", "64k", "-compression_level:a", "0" } },
        { "webm", "webm", webmFrames,
            toolInput(pictures, "7.1", webmFrames)
                + QStringList { "-c:v", "libvpx", "-pix_fmt", "yuva420p", "-b:v", "8M", "-crf", "4", "-qmin", "0",
                    "-qmax", "63", "-q:v", "10", "-g", "6", "-bf", "3", "-auto-alt-ref", "0", "-profile:v", "0",
                    "-level", "6", "-compression_level:v", "0", "-threads", vp8Threads, "-c:a", "libopus", "-b:a",
                    "64k", "-compression_level:a", "0" } },
    };

    std::printf("A range of %d JPEG frames %dx%d (quality %d) at %d fps from photographs; %d pairs per format, job "
                "first\n",
        frameCount, frameWidth, frameHeight, jpegQuality, fps, pairs);
    std::printf("%-6s %10s %10s %10s %10s  %s\n", "format", "job s", "tool s", "job fps", "tool fps",
        "ratio per pair -> median");
    std::fflush(stdout);
    bool goalMet = true;
    bool filesAlike = true;
    for (const Format &format : formats) {
        global.setRenderFormatNameStr(QString::fromLatin1(format.name));
        frames.setTimelineRangeEnd(format.frames - 1);
        const QString jobFile = content + videoDirName + dirSeparator + QStringLiteral("movie.") + format.suffix;
        const QString toolFile = dir.filePath(QStringLiteral("tool.") + format.suffix);
        const BenchStats::Pairs runs = BenchStats::runPairs(
            pairs, [&] { return runJob(runner, global, jobFile); },
            [&] { return runTool(format.toolOptions + QStringList { toolFile }); });
        const QString ratioText = runs.ratioText();
        const double ratio = BenchStats::median(runs.ratios);
        const double job = BenchStats::median(runs.ours);
        const double tool = BenchStats::median(runs.reference);
        std::printf("%-6s %10.2f %10.2f %10.1f %10.1f  %s-> %.2fx  (%d frames)\n", format.name, job, tool,
            job > 0 ? format.frames / job : 0.0, tool > 0 ? format.frames / tool : 0.0, qPrintable(ratioText), ratio,
            format.frames);

        const VideoFacts ours = probe(jobFile);
        const VideoFacts theirs = probe(toolFile);
        const bool alike = ours == theirs && ours.frames == format.frames;
        std::printf("       job: %s; tool: %s%s\n", qPrintable(ours.text()), qPrintable(theirs.text()),
            alike ? "" : "  MISMATCH");
        std::fflush(stdout);
        filesAlike = filesAlike && alike;
        goalMet = goalMet && runs.ratios.size() == size_t(pairs) && ratio >= goal;
    }
    runner.shutdown();
    std::printf("goal: at least %.1fx the command-line tool's frames per second for MPEG-4 AVI and VP8 WebM, same "
                "frames in both files: %s\n",
        goal, goalMet && filesAlike ? "met" : "not met");
    return 0;
}
