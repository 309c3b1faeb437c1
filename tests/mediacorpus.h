#pragma once

// Media made at test time by tests/media-corpus.sh, the pictures other
// programs make of them, and a measure of how far two pictures differ.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <cstdlib>

extern "C" {
#include <libavformat/avformat.h>
}

namespace mediacorpus {

// The tools a section needs that are not on this machine.
inline QStringList missingTools(const QStringList &tools)
{
    QStringList missing;
    for (const QString &tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing;
}

// Writes the sections into `folder` (each into `folder`/<section>/); empty
// on success, else what went wrong.
inline QString make(const QString &folder, const QStringList &sections)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(
        QStringLiteral("bash"), QStringList { QStringLiteral(ZV_TEST_DATA "/../media-corpus.sh"), folder } + sections);
    if (!script.waitForFinished(300000))
        return QStringLiteral("media-corpus.sh did not end");
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return QString::fromLocal8Bit(script.readAll());
    return QString();
}

// The photo under a name that is not UTF-8, which Qt neither lists nor
// removes: QTemporaryDir would leave it and its folder behind.
inline void removeLatin1Photo(const QString &folder)
{
    ::unlink((QFile::encodeName(folder) + "/photos/caf\xe9.jpg").constData());
}

// The picture as ImageMagick shows it: turned by its orientation, then
// given the size `size` (exactly) when one is asked for.
inline QImage imageMagickPicture(const QString &path, const QSize &size = QSize())
{
    QStringList arguments { path, QStringLiteral("-auto-orient") };
    if (size.isValid())
        arguments << QStringLiteral("-resize") << QStringLiteral("%1x%2!").arg(size.width()).arg(size.height());
    arguments << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("png:-");
    QProcess convert;
    convert.start(QStringLiteral("convert"), arguments);
    if (!convert.waitForFinished(300000) || convert.exitCode() != 0)
        return QImage();
    return QImage::fromData(convert.readAllStandardOutput(), "PNG");
}

// Picture `index` (from 0) of a video as FFmpeg's command-line tool decodes
// it, turned upright by the stream's display matrix as it does by default.
inline QImage ffmpegPicture(const QString &path, int index)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
            QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,%1)").arg(index), QStringLiteral("-frames:v"),
            QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("image2pipe"), QStringLiteral("-vcodec"),
            QStringLiteral("png"), QStringLiteral("-") });
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0)
        return QImage();
    return QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG");
}

// The first stream of `source` in a Matroska file at `target`, its codec
// rightly named, the bytes of every picture noise: a file that opens and
// has no picture a decoder can make.
inline bool writeNoisePictures(const QString &source, const QString &target)
{
    AVFormatContext *in = nullptr;
    AVFormatContext *out = nullptr;
    AVPacket *packet = av_packet_alloc();
    const QByteArray targetName = QFile::encodeName(target);
    bool ok = packet && avformat_open_input(&in, QFile::encodeName(source).constData(), nullptr, nullptr) >= 0
        && avformat_find_stream_info(in, nullptr) >= 0
        && avformat_alloc_output_context2(&out, nullptr, "matroska", targetName.constData()) >= 0;
    AVStream *stream = ok ? avformat_new_stream(out, nullptr) : nullptr;
    ok = stream && avcodec_parameters_copy(stream->codecpar, in->streams[0]->codecpar) >= 0;
    if (ok) {
        stream->codecpar->codec_tag = 0;
        stream->time_base = in->streams[0]->time_base;
        ok = avio_open(&out->pb, targetName.constData(), AVIO_FLAG_WRITE) >= 0
            && avformat_write_header(out, nullptr) >= 0;
    }
    quint32 noise = 12345;
    while (ok && av_read_frame(in, packet) >= 0) {
        if (packet->stream_index == 0) {
            for (int i = 0; i < packet->size; ++i) {
                noise = noise * 1103515245u + 12345u;
                packet->data[i] = uint8_t(noise >> 24);
            }
            av_packet_rescale_ts(packet, in->streams[0]->time_base, stream->time_base);
            ok = av_interleaved_write_frame(out, packet) >= 0;
        }
        av_packet_unref(packet);
    }
    ok = ok && av_write_trailer(out) >= 0;
    av_packet_free(&packet);
    avformat_close_input(&in);
    if (out)
        avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

// Mean absolute difference of the red, green and blue channels, in 8-bit
// levels; -1 when the sizes differ or a picture is missing.
inline double meanDifference(const QImage &a, const QImage &b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return -1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column)
            sum += std::abs(qRed(p[column]) - qRed(q[column])) + std::abs(qGreen(p[column]) - qGreen(q[column]))
                + std::abs(qBlue(p[column]) - qBlue(q[column]));
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

} // namespace mediacorpus
