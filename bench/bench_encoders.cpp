// Encodes the same 300 photographic 1920x1080 frames with the program's video
// writer and with FFmpeg's command-line tool at matching codec settings.
//
// Fairness: the writer gets the frames already in memory; the tool reads them
// as raw video from a file in memory-backed storage (/dev/shm) and is timed by
// its own -benchmark line, which leaves out its start-up and option parsing.
// Three pairs run per format, writer and tool in turn, and the median of the
// three ratios is printed. Both files are then checked for the same frame
// count, codec, pixel format and key frames.
//
// Frames pan across Debian's mate-backgrounds nature photographs.
//
// To time the writer from outside as a whole process, against the tool
// reading the same file: "--save-frames FILE" writes the raw frames and
// "--writer-only FORMAT FILE" reads them and runs the writer once.

#include "benchstats.h"
#include "jobs/qvideoencoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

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
constexpr double fps = 25.0;
// The render pane's default preset ("High").
constexpr int quality = 2;
constexpr int pairs = 3;
constexpr double goal = 0.95;

const char *const photoFolder = "/usr/share/backgrounds/mate/nature";
const char *const photoNames[] = { "Garden.jpg", "LadyBird.jpg", "TwoWings.jpg", "Aqua.jpg", "YellowFlower.jpg" };

// Each photograph gives an equal share of the frames, the 1920x1080 window
// sliding diagonally across it so that no two frames are alike.
std::vector<QImage> makeFrames()
{
    std::vector<QImage> frames;
    const int photoCount = int(std::size(photoNames));
    const int share = frameCount / photoCount;
    for (int p = 0; p < photoCount; ++p) {
        QImage photo(QDir(photoFolder).filePath(photoNames[p]));
        if (photo.isNull())
            return {};
        if (photo.width() < frameWidth || photo.height() < frameHeight)
            photo = photo.scaled(frameWidth, frameHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        photo = photo.convertToFormat(QImage::Format_ARGB32);
        const int spanX = photo.width() - frameWidth;
        const int spanY = photo.height() - frameHeight;
        const int count = p == photoCount - 1 ? frameCount - share * p : share;
        for (int k = 0; k < count; ++k) {
            const int x = count > 1 ? spanX * k / (count - 1) : 0;
            const int y = count > 1 ? spanY * k / (count - 1) : 0;
            frames.push_back(photo.copy(x, y, frameWidth, frameHeight));
        }
    }
    return frames;
}

bool writeRawVideo(const std::vector<QImage> &frames, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QImage &frame : frames) {
        // Rows of 1920 pixels have no padding, so one write per frame.
        if (file.write(reinterpret_cast<const char *>(frame.constBits()), frame.sizeInBytes()) != frame.sizeInBytes())
            return false;
    }
    return true;
}

struct Format
{
    const char *name;
    const char *fileName; // the writer's output file name
    QStringList toolOptions; // after the inputs, without the output file
};

QStringList toolInput(const QString &rawFile, const QString &layout, int rate)
{
    return { "-hide_banner", "-nostats", "-benchmark", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
        QStringLiteral("%1x%2").arg(frameWidth).arg(frameHeight), "-r", QString::number(fps), "-i", rawFile, "-f",
        "lavfi", "-t", QString::number(int(frameCount / fps)), "-i",
        QStringLiteral("anullsrc=channel_layout=%1:sample_rate=%2").arg(layout).arg(rate) };
}

// Seconds from createFile to close.
double runWriter(const std::vector<QImage> &frames, const Format &format, const QString &base)
{
    QVideoEncoder encoder;
    EncoderSettings request;
    request.outputName = base;
    request.width = frameWidth;
    request.height = frameHeight;
    request.quality = quality;
    request.fps = fps;
    request.format = QString::fromLatin1(format.name);
    request.frameCount = frameCount;
    QElapsedTimer timer;
    timer.start();
    const QVariantMap result = encoder.createFile(request);
    if (!result.value("ok").toBool()) {
        std::fprintf(stderr, "%s: %s\n", format.name, qPrintable(result.value("reason").toString()));
        return 0.0;
    }
    for (const QImage &frame : frames)
        encoder.encodeImage(frame);
    encoder.close();
    return timer.nsecsElapsed() / 1e9;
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

struct VideoFacts
{
    QString codec;
    QString pixelFormat;
    int frames = 0;
    int keyFrames = 0;

    bool operator==(const VideoFacts &) const = default;
    QString text() const
    {
        return QStringLiteral("%1 %2, %3 frames, %4 key").arg(codec, pixelFormat).arg(frames).arg(keyFrames);
    }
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
        // Full-range 4:2:0 is the same picture layout under either name.
        if (par->color_range == AVCOL_RANGE_JPEG)
            facts.pixelFormat += QStringLiteral("(full range)");
        AVPacket *packet = av_packet_alloc();
        while (av_read_frame(input, packet) >= 0) {
            if (packet->stream_index == video) {
                ++facts.frames;
                if (packet->flags & AV_PKT_FLAG_KEY)
                    ++facts.keyFrames;
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&input);
    return facts;
}

// The writer-only run: frames are read one at a time, as the tool reads them,
// and the writer converts each before the next is read.
int writeFromRawVideo(const QString &path, const char *format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QTemporaryDir dir(QStringLiteral("/dev/shm/zv-bench-encoders-XXXXXX"));
    QVideoEncoder encoder;
    EncoderSettings request;
    request.outputName = dir.filePath(QStringLiteral("out"));
    request.width = frameWidth;
    request.height = frameHeight;
    request.quality = quality;
    request.fps = fps;
    request.format = QString::fromLatin1(format);
    request.frameCount = frameCount;
    if (!encoder.createFile(request).value("ok").toBool())
        return 1;
    QImage frame(frameWidth, frameHeight, QImage::Format_ARGB32);
    for (int i = 0; i < frameCount; ++i) {
        if (file.read(reinterpret_cast<char *>(frame.bits()), frame.sizeInBytes()) != frame.sizeInBytes())
            return 1;
        encoder.encodeImage(frame);
    }
    encoder.close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 3 && arguments.at(0) == QLatin1String("--writer-only"))
        return writeFromRawVideo(arguments.at(2), arguments.at(1).toLatin1().constData());
    const std::vector<QImage> frames = makeFrames();
    if (frames.size() != size_t(frameCount)) {
        std::fprintf(stderr, "The photographs under %s are missing (Debian package mate-backgrounds).\n", photoFolder);
        std::printf("Goal not checked: no photographs\n");
        return 1;
    }
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("--save-frames"))
        return writeRawVideo(frames, arguments.at(1)) ? 0 : 1;
    QTemporaryDir dir(QStringLiteral("/dev/shm/zv-bench-encoders-XXXXXX"));
    const QString rawFile = dir.filePath(QStringLiteral("frames.bgra"));
    if (!dir.isValid() || !writeRawVideo(frames, rawFile)) {
        std::fprintf(stderr, "Cannot write the raw frames to /dev/shm\n");
        std::printf("Goal not checked: no memory-backed storage\n");
        return 1;
    }
    const QString vp8Threads = QString::number(qMin(QThread::idealThreadCount(), 4));

    // The settings the writer gives each encoder for the "High" preset; the
    // sound track is the writer's: 12 s at the encoder's highest rate with the
    // most channels it offers.
    const Format formats[] = {
        { "avi", "avi.avi",
            toolInput(rawFile, "stereo", 48000)
                + QStringList { "-c:v", "mpeg4", "-pix_fmt", "yuv420p", "-q:v", "4", "-g", "0", "-profile:v", "0",
                    "-b:v", "8M", "-c:a", "mp2", "-b:a", "64k", "-compression_level:a", "2" } },
        { "mjpg", "mjpg.avi",
            toolInput(rawFile, "stereo", 48000)
                + QStringList { "-vf", "scale=out_range=full", "-c:v", "mjpeg", "-pix_fmt", "yuv420p", "-color_range",
                    "pc", "-q:v", "4", "-g", "0", "-bf", "0", "-b:v", "8M", "-c:a", "mp2", "-b:a", "64k",
                    "-compression_level:a", "2" } },
        { "webm", "webm.webm",
            toolInput(rawFile, "7.1", 48000)
                + QStringList { "-c:v", "libvpx", "-pix_fmt", "yuva420p", "-b:v", "8M", "-crf", "23", "-qmin", "0",
                    "-qmax", "63", "-q:v", "7", "-g", "6", "-bf", "3", "-auto-alt-ref", "0", "-profile:v", "0",
                    "-level", "6", "-compression_level:v", "0", "-threads", vp8Threads, "-c:a", "libopus", "-b:a",
                    "64k", "-compression_level:a", "2" } },
    };

    std::printf("%d frames %dx%d at %g fps from photographs; %d pairs per format, writer first\n", frameCount,
        frameWidth, frameHeight, fps, pairs);
    std::printf("%-6s %10s %10s %10s %10s  %s\n", "format", "writer s", "tool s", "writer fps", "tool fps",
        "ratio per pair -> median");
    // Format names on the command line pick some of the formats.
    const QStringList &picked = arguments;
    bool goalMet = true;
    bool filesAlike = true;
    for (const Format &format : formats) {
        if (!picked.isEmpty() && !picked.contains(QLatin1String(format.name)))
            continue;
        const QString writerBase = dir.filePath(QStringLiteral("writer-") + format.name);
        const QString writerFile = dir.filePath(QStringLiteral("writer-") + format.fileName);
        const QString toolFile = dir.filePath(QStringLiteral("tool-") + format.fileName);
        const BenchStats::Pairs runs = BenchStats::runPairs(
            pairs, [&] { return runWriter(frames, format, writerBase); },
            [&] { return runTool(format.toolOptions + QStringList { toolFile }); });
        const QString ratioText = runs.ratioText();
        const double ratio = BenchStats::median(runs.ratios);
        const double writer = BenchStats::median(runs.ours);
        const double tool = BenchStats::median(runs.reference);
        std::printf("%-6s %10.2f %10.2f %10.1f %10.1f  %s-> %.2fx\n", format.name, writer, tool,
            writer > 0 ? frameCount / writer : 0.0, tool > 0 ? frameCount / tool : 0.0, qPrintable(ratioText), ratio);

        const VideoFacts ours = probe(writerFile);
        const VideoFacts theirs = probe(toolFile);
        const bool alike = ours == theirs && ours.frames == frameCount;
        std::printf("       writer: %s; tool: %s%s\n", qPrintable(ours.text()), qPrintable(theirs.text()),
            alike ? "" : "  MISMATCH");
        std::fflush(stdout);
        filesAlike = filesAlike && alike;
        goalMet = goalMet && runs.ratios.size() == size_t(pairs) && ratio >= goal;
    }
    std::printf("Goal (writer at least %.2fx the tool's speed for every format, same frames in both files): %s\n", goal,
        goalMet && filesAlike ? "met" : "not met");
    return 0;
}
