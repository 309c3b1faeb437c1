// Encodes the same 300 generated 1920x1080 frames with the program's video
// writer and with FFmpeg's command-line tool at matching codec settings, and
// prints frames per second for both and their ratio (goal: 0.95 or better).

#include "jobs/qvideoencoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {
constexpr int frameWidth = 1920;
constexpr int frameHeight = 1080;
constexpr int frameCount = 300;
constexpr double fps = 25.0;
// The render pane's default preset ("High").
constexpr int quality = 2;
// Distinct pictures kept in memory; the 300 frames cycle through them.
constexpr int distinctPictures = 50;

std::vector<QImage> makePictures()
{
    std::vector<QImage> pictures;
    for (int i = 0; i < distinctPictures; ++i) {
        QImage picture(frameWidth, frameHeight, QImage::Format_ARGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, frameWidth, frameHeight);
        gradient.setColorAt(0, QColor::fromHsv((i * 7) % 360, 120, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 7 + 150) % 360, 200, 60));
        painter.fillRect(picture.rect(), gradient);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int k = 0; k < 12; ++k) {
            painter.setBrush(QColor::fromHsv((k * 30) % 360, 220, 200));
            painter.setPen(Qt::NoPen);
            const int x = (k * 157 + i * 23) % frameWidth;
            const int y = (k * 89 + i * 11) % frameHeight;
            painter.drawEllipse(QPoint(x, y), 60 + k * 8, 40 + k * 5);
        }
        pictures.push_back(picture);
    }
    return pictures;
}

struct Format
{
    const char *name;
    QStringList ffmpegArgs;
};

QStringList commonInput()
{
    return { "-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
        QStringLiteral("%1x%2").arg(frameWidth).arg(frameHeight), "-r", QString::number(fps), "-i", "pipe:0" };
}

QStringList silence(const QString &layout, int rate)
{
    return { "-f", "lavfi", "-t", QString::number(int(frameCount / fps)), "-i",
        QStringLiteral("anullsrc=channel_layout=%1:sample_rate=%2").arg(layout).arg(rate) };
}

double ours(const std::vector<QImage> &pictures, const char *format, const QString &base)
{
    QVideoEncoder encoder;
    QElapsedTimer timer;
    timer.start();
    const QVariantMap result
        = encoder.createFile(base, frameWidth, frameHeight, quality, fps, format, false, QString(), frameCount, 0);
    if (!result.value("ok").toBool()) {
        std::fprintf(stderr, "%s: %s\n", format, qPrintable(result.value("reason").toString()));
        return 0.0;
    }
    for (int i = 0; i < frameCount; ++i)
        encoder.encodeImage(pictures[size_t(i % distinctPictures)]);
    encoder.close();
    return frameCount * 1000.0 / double(timer.elapsed());
}

double commandLine(const std::vector<QImage> &pictures, const QStringList &args)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral("ffmpeg"), args);
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "ffmpeg could not be started\n");
        return 0.0;
    }
    for (int i = 0; i < frameCount; ++i) {
        const QImage &picture = pictures[size_t(i % distinctPictures)];
        process.write(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
        while (process.bytesToWrite() > 0 && process.waitForBytesWritten(-1)) { }
    }
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", process.readAllStandardError().constData());
        return 0.0;
    }
    return frameCount * 1000.0 / double(timer.elapsed());
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::vector<QImage> pictures = makePictures();
    const QString vp8Threads = QString::number(qMin(QThread::idealThreadCount(), 4));
    const QString out = dir.path() + QStringLiteral("/cli.");

    // The same settings the writer gives each encoder for the "High" preset.
    const Format formats[] = {
        { "avi",
            commonInput() + silence("stereo", 48000)
                + QStringList { "-c:v", "mpeg4", "-pix_fmt", "yuv420p", "-q:v", "7", "-g", "0", "-profile:v", "0",
                    "-b:v", "8M", "-c:a", "mp2", "-b:a", "64k", "-compression_level:a", "2", out + "avi" } },
        { "mjpg",
            commonInput() + silence("stereo", 48000)
                + QStringList { "-vf", "scale=out_range=full", "-c:v", "mjpeg", "-pix_fmt", "yuv420p", "-color_range",
                    "pc", "-q:v", "7", "-g", "0", "-bf", "0", "-b:v", "8M", "-c:a", "mp2", "-b:a", "64k",
                    "-compression_level:a", "2", out + "mjpg.avi" } },
        { "webm",
            commonInput() + silence("7.1", 48000)
                + QStringList { "-c:v", "libvpx", "-pix_fmt", "yuva420p", "-b:v", "8M", "-crf", "23", "-qmin", "0",
                    "-qmax", "63", "-q:v", "7", "-g", "6", "-bf", "3", "-auto-alt-ref", "0", "-profile:v", "0",
                    "-level", "6", "-compression_level:v", "0", "-threads", vp8Threads, "-c:a", "libopus", "-b:a",
                    "64k", "-compression_level:a", "2", out + "webm" } },
    };

    std::printf("%-6s %12s %12s %8s\n", "format", "ours fps", "ffmpeg fps", "ratio");
    // Format names on the command line pick some of the formats.
    const QStringList picked = app.arguments().mid(1);
    for (const Format &format : formats) {
        if (!picked.isEmpty() && !picked.contains(QLatin1String(format.name)))
            continue;
        const double oursFps = ours(pictures, format.name, dir.path() + QStringLiteral("/ours-") + format.name);
        const double cliFps = commandLine(pictures, format.ffmpegArgs);
        std::printf("%-6s %12.1f %12.1f %7.2fx\n", format.name, oursFps, cliFps, cliFps > 0 ? oursFps / cliFps : 0.0);
        std::fflush(stdout);
    }
    return 0;
}
