/*
 * Each reader walks a whole file and returns a plain struct by value, so a caller compares numbers
 * and holds no library handle. readVideo() counts decoded pictures and sound samples and takes the
 * length from packet timestamps, apart from the length the container states. readWebp() decodes no
 * pixels; it reads the canvas size, the loop count and the frame durations. When a file cannot be
 * opened, `opened` stays false and the other fields keep their defaults.
 */
#pragma once

// Reads rendered files back the way other programs do, independent of the
// writers under test: videos through libavformat and libavcodec, animated
// WebP through libwebp's demuxer.

#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <webp/demux.h>

struct VideoReadBack
{
    // Also true for a file without a video stream; the counts, sizes and lengths other than
    // statedSeconds then stay 0.
    bool opened = false;
    int frames = 0;
    int width = 0;
    int height = 0;
    // Where the latest picture ends, measured from timestamp 0, so a late first picture does not
    // shorten it.
    double seconds = 0.0;
    // What the container states, the sound track included.
    double statedSeconds = 0.0;
    // The decoded sound, priming and padding trimmed as a player trims them; 0 without a track.
    double audioSeconds = 0.0;
};

// Decodes every picture of the file.
inline VideoReadBack readVideo(const QString &path)
{
    VideoReadBack result;
    AVFormatContext *input = nullptr;
    if (avformat_open_input(&input, path.toLocal8Bit().constData(), nullptr, nullptr) < 0)
        return result;
    // A failed open frees the context by itself; from here on each return has to close the input.
    if (avformat_find_stream_info(input, nullptr) < 0) {
        avformat_close_input(&input);
        return result;
    }
    result.opened = true;
    result.statedSeconds = input->duration == AV_NOPTS_VALUE ? 0.0 : input->duration / double(AV_TIME_BASE);
    const int videoIndex = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audioIndex = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (videoIndex < 0) {
        avformat_close_input(&input);
        return result;
    }
    const AVStream *stream = input->streams[videoIndex];
    result.width = stream->codecpar->width;
    result.height = stream->codecpar->height;
    AVCodecContext *decoder = avcodec_alloc_context3(avcodec_find_decoder(stream->codecpar->codec_id));
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, decoder->codec, nullptr);
    AVCodecContext *audioDecoder = nullptr;
    if (audioIndex >= 0) {
        const AVCodecParameters *par = input->streams[audioIndex]->codecpar;
        audioDecoder = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
        avcodec_parameters_to_context(audioDecoder, par);
        avcodec_open2(audioDecoder, audioDecoder->codec, nullptr);
    }
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    qint64 lastEnd = 0;
    qint64 samples = 0;
    // An average rate with numerator 0 is unknown, so the stream's base rate stands in. One frame
    // is then turned into stream ticks: 25 fps in a time base of 1/12800 gives 512.
    const AVRational rate = stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate;
    const qint64 frameTicks = av_rescale_q(1, av_inv_q(rate), stream->time_base);
    // One packet may yield no picture or several, so this drains the decoder until it wants more
    // input or has ended.
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) >= 0) {
            ++result.frames;
            av_frame_unref(frame);
        }
    };
    const auto receiveSound = [&] {
        while (avcodec_receive_frame(audioDecoder, frame) >= 0) {
            samples += frame->nb_samples;
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == videoIndex) {
            const qint64 pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            // Packets come in decoding order, so the last one read need not be shown last. With
            // timestamps 0, 3, 1, 2 and a duration of 1, the ends are 1, 4, 2, 3 and the maximum
            // keeps 4.
            lastEnd = std::max(lastEnd, pts + (packet->duration > 0 ? packet->duration : frameTicks));
            avcodec_send_packet(decoder, packet);
            receive();
        } else if (packet->stream_index == audioIndex && audioDecoder) {
            avcodec_send_packet(audioDecoder, packet);
            receiveSound();
        }
        av_packet_unref(packet);
    }
    // A null packet makes the decoder hand out the pictures it still holds back for reordering;
    // without it the count could fall short.
    avcodec_send_packet(decoder, nullptr);
    receive();
    result.seconds = lastEnd * av_q2d(stream->time_base);
    if (audioDecoder) {
        avcodec_send_packet(audioDecoder, nullptr);
        receiveSound();
        // nb_samples counts per channel, so stereo does not double the length: 96000 samples at
        // 48000 Hz are 2 seconds.
        result.audioSeconds = samples / double(audioDecoder->sample_rate);
        avcodec_free_context(&audioDecoder);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
    return result;
}

struct WebpReadBack
{
    bool opened = false;
    int width = 0;
    int height = 0;
    // -1 means not read, since 0 is a real value in WebP: loop forever.
    int loopCount = -1;
    // Each frame's duration in milliseconds, in order.
    QList<int> durations;
};

inline WebpReadBack readWebp(const QString &path)
{
    WebpReadBack result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    // Only points into `bytes`, which therefore has to outlive the demuxer.
    WebPData data { reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()) };
    WebPDemuxer *demux = WebPDemux(&data);
    if (!demux)
        return result;
    result.opened = true;
    result.width = int(WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH));
    result.height = int(WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT));
    result.loopCount = int(WebPDemuxGetI(demux, WEBP_FF_LOOP_COUNT));
    WebPIterator iterator;
    // Frame numbers start at 1 here.
    if (WebPDemuxGetFrame(demux, 1, &iterator)) {
        do
            result.durations << iterator.duration;
        while (WebPDemuxNextFrame(&iterator));
        WebPDemuxReleaseIterator(&iterator);
    }
    WebPDemuxDelete(demux);
    return result;
}
