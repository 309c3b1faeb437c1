#pragma once

// Reads media back with two independent players' own command-line tools:
// FFmpeg's (ffprobe, and ffmpeg decoding to raw pictures) and GStreamer's
// (gst-discoverer-1.0, and gst-launch-1.0 decoding through decodebin). Each
// gives the frame count, frame rate, length and the decoded pictures.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace toolreadback {

struct Reading
{
    // Empty when the tool read the file.
    QString error;
    int frames = 0;
    // 0 where the tool states none.
    double frameRate = 0.0;
    double seconds = 0.0;
    QList<QImage> pictures;
};

constexpr int toolTimeoutMs = 120000;

inline bool available(const QString &tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

// Runs `tool`; its standard output, or a null array with `error` set.
inline QByteArray run(const QString &tool, const QStringList &arguments, QString &error)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tests' own narrow plug-in set is for the program; the tools read
    // with every plug-in the machine has, as a user's player would.
    for (const char *name : { "GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_PATH_1_0", "GST_REGISTRY_1_0" })
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForFinished(toolTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        error = tool + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError()).left(2000);
        return {};
    }
    return process.readAllStandardOutput();
}

inline double fraction(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2 || parts.at(1).toDouble() == 0.0)
        return 0.0;
    return parts.at(0).toDouble() / parts.at(1).toDouble();
}

// Raw BGRA pictures of `size`, one after the other.
inline QList<QImage> pictures(const QByteArray &raw, QSize size)
{
    QList<QImage> result;
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
    for (qsizetype at = 0; bytes > 0 && at + bytes <= raw.size(); at += bytes) {
        QImage picture(reinterpret_cast<const uchar *>(raw.constData() + at), size.width(), size.height(),
            size.width() * 4, QImage::Format_ARGB32);
        result << picture.copy();
    }
    return result;
}

// `inputOptions` go before the input (an image sequence's pattern needs them).
inline Reading ffmpeg(const QString &input, QSize size, const QStringList &inputOptions = {})
{
    Reading reading;
    const QByteArray probe = run(QStringLiteral("ffprobe"),
        QStringList { QStringLiteral("-v"), QStringLiteral("error") } + inputOptions
            + QStringList { QStringLiteral("-count_frames"), QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                QStringLiteral("-show_entries"),
                QStringLiteral("stream=nb_read_frames,avg_frame_rate,r_frame_rate:format=duration"),
                QStringLiteral("-of"), QStringLiteral("default=nw=1"), input },
        reading.error);
    if (!reading.error.isEmpty())
        return reading;
    // Ogg states no average rate; the stream's own rate stands for it.
    double streamRate = 0.0;
    for (const QString &line : QString::fromUtf8(probe).split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("nb_read_frames=")))
            reading.frames = value.toInt();
        else if (line.startsWith(QLatin1String("avg_frame_rate=")))
            reading.frameRate = fraction(value);
        else if (line.startsWith(QLatin1String("r_frame_rate=")))
            streamRate = fraction(value);
        else if (line.startsWith(QLatin1String("duration=")))
            reading.seconds = value.toDouble();
    }
    if (reading.frameRate == 0.0)
        reading.frameRate = streamRate;
    const QByteArray raw = run(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin") } + inputOptions
            + QStringList { QStringLiteral("-i"), input, QStringLiteral("-map"), QStringLiteral("0:v:0"),
                QStringLiteral("-vsync"), QStringLiteral("passthrough"), QStringLiteral("-f"),
                QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), QStringLiteral("-") },
        reading.error);
    reading.pictures = pictures(raw, size);
    return reading;
}

// `source` is the head of the pipeline that yields the file's bytes, e.g.
// {"filesrc", "location=/a/b.avi"}; `discover` the file for the discoverer
// (empty for image sequences, which it cannot take).
inline Reading gstreamer(const QStringList &source, const QString &discover, QSize size)
{
    Reading reading;
    if (!discover.isEmpty()) {
        const QByteArray report
            = run(QStringLiteral("gst-discoverer-1.0"), { QStringLiteral("-v"), discover }, reading.error);
        if (!reading.error.isEmpty())
            return reading;
        const QString text = QString::fromUtf8(report);
        const QRegularExpressionMatch duration
            = QRegularExpression(QStringLiteral("Duration: (\\d+):(\\d+):(\\d+\\.\\d+)")).match(text);
        if (duration.hasMatch())
            reading.seconds = duration.captured(1).toInt() * 3600.0 + duration.captured(2).toInt() * 60.0
                + duration.captured(3).toDouble();
        const QRegularExpressionMatch rate = QRegularExpression(QStringLiteral("Frame rate: (\\d+/\\d+)")).match(text);
        if (rate.hasMatch())
            reading.frameRate = fraction(rate.captured(1));
    }
    const QByteArray raw = run(QStringLiteral("gst-launch-1.0"),
        QStringList { QStringLiteral("-q") } + source
            + QStringList { QStringLiteral("!"), QStringLiteral("decodebin"), QStringLiteral("!"),
                QStringLiteral("videoconvert"), QStringLiteral("!"), QStringLiteral("video/x-raw,format=BGRA"),
                QStringLiteral("!"), QStringLiteral("fdsink"), QStringLiteral("fd=1") },
        reading.error);
    reading.pictures = pictures(raw, size);
    reading.frames = int(reading.pictures.size());
    return reading;
}

// The largest of the mean absolute differences of the red, green and blue
// channels; 255 when the sizes differ.
inline double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 255.0;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sums[3] = {};
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            sums[0] += std::abs(qRed(p[column]) - qRed(q[column]));
            sums[1] += std::abs(qGreen(p[column]) - qGreen(q[column]));
            sums[2] += std::abs(qBlue(p[column]) - qBlue(q[column]));
        }
    }
    return std::max({ sums[0], sums[1], sums[2] }) / (double(x.width()) * x.height());
}

} // namespace toolreadback
