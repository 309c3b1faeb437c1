/*
 * Builds an MP4 test clip in two stages: a temporary AVI is encoded beside the target, then its
 * video packets go into the new container without being decoded. Once the AVI exists, success and
 * failure run through the same cleanup, so `ok` carries the outcome to the end instead of early
 * returns.
 */
#pragma once

#include "testclip.h"

#include <QFile>
#include <QString>

extern "C" {
#include <libavformat/avformat.h>
}

namespace testclip {

// The pictures of testclip::write as an MP4 file at `path`: the AVI's MPEG-4
// video stream copied into the other container. Returns `path`, empty on failure.
inline QString writeMp4(const QString &path, int frames, double fps = 25.0, int width = 160, int height = 120)
{
    const QString avi = write(path + QStringLiteral(".source"), QStringLiteral("avi"), frames, fps, width, height);
    if (avi.isEmpty())
        return {};
    AVFormatContext *in = nullptr;
    AVFormatContext *out = nullptr;
    AVPacket *packet = av_packet_alloc();
    bool ok = false;
    const QByteArray target = QFile::encodeName(path);
    if (avformat_open_input(&in, QFile::encodeName(avi).constData(), nullptr, nullptr) >= 0
        && avformat_find_stream_info(in, nullptr) >= 0
        && avformat_alloc_output_context2(&out, nullptr, "mp4", target.constData()) >= 0) {
        const int video = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        AVStream *stream = video >= 0 ? avformat_new_stream(out, nullptr) : nullptr;
        if (stream && avcodec_parameters_copy(stream->codecpar, in->streams[video]->codecpar) >= 0) {
            // The copied tag belongs to the AVI container; zero lets the MP4 muxer pick its own.
            stream->codecpar->codec_tag = 0;
            stream->time_base = in->streams[video]->time_base;
            ok = avio_open(&out->pb, target.constData(), AVIO_FLAG_WRITE) >= 0
                && avformat_write_header(out, nullptr) >= 0;
            while (ok && av_read_frame(in, packet) >= 0) {
                if (packet->stream_index == video) {
                    // AVI keeps decoding times only; the clip has no reordered pictures.
                    if (packet->pts == AV_NOPTS_VALUE)
                        packet->pts = packet->dts;
                    // Writing the header may change the output stream's time base, so the
                    // conversion reads it here. With bases of 1/25 and 1/12800, a time of 3
                    // becomes 1536.
                    av_packet_rescale_ts(packet, in->streams[video]->time_base, stream->time_base);
                    packet->stream_index = 0;
                    packet->pos = -1;
                    ok = av_interleaved_write_frame(out, packet) >= 0;
                }
                av_packet_unref(packet);
            }
            ok = ok && av_write_trailer(out) >= 0;
        }
    }
    av_packet_free(&packet);
    // avformat_free_context does not close the output file, so that comes first, while `out->pb`
    // can still be reached.
    if (out) {
        if (out->pb)
            avio_closep(&out->pb);
        avformat_free_context(out);
    }
    avformat_close_input(&in);
    QFile::remove(avi);
    return ok ? path : QString();
}

} // namespace testclip
