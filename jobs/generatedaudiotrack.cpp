/*
 * Produces an audio stream alongside the pictures and writes it into a container owned by the
 * caller. open() sets up stream, encoder and resampler; writeFor() then takes the growing picture
 * count, and finish() comes once at the end, before the container's trailer is written.
 * writeFrame() generates samples, converts them and sends them to the encoder, and drainPackets()
 * moves what comes out into the container. sampleCount ties this together: it is the next frame's
 * timestamp and also shows how far the track has caught up with the video.
 */
#include "generatedaudiotrack.h"

#include "jobslog.h"

#include <QString>

#include <cmath>
#include <numbers>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {
constexpr AVSampleFormat generatedFormat = AV_SAMPLE_FMT_S16;
// Encoders that take frames of any size get this many samples per frame.
constexpr int variableFrameSize = 10000;

int pickSampleRate(const AVCodec *codec)
{
    // FLAC and encoders without a list get 44100; otherwise the highest entry wins, so 32000,
    // 44100 and 48000 give 48000. The list ends with a 0.
    if (codec->id == AV_CODEC_ID_FLAC || !codec->supported_samplerates)
        return 44100;
    int best = 0;
    for (const int *rate = codec->supported_samplerates; *rate; ++rate)
        best = qMax(best, *rate);
    return best;
}

AVChannelLayout pickChannelLayout(const AVCodec *codec)
{
    AVChannelLayout layout = AV_CHANNEL_LAYOUT_STEREO;
    if (!codec->ch_layouts)
        return layout;
    const AVChannelLayout *best = nullptr;
    for (const AVChannelLayout *l = codec->ch_layouts; l->nb_channels; ++l) {
        if (!best || l->nb_channels > best->nb_channels)
            best = l;
    }
    if (best)
        av_channel_layout_copy(&layout, best);
    return layout;
}
} // namespace

GeneratedAudioTrack::Status GeneratedAudioTrack::open(
    AVFormatContext *output, AVCodecID codecId, double framesPerSecond, int frameCount, double q)
{
    release();
    const AVCodec *codec = avcodec_find_encoder(codecId);
    if (!codec)
        return CodecNotFound;
    container = output;
    fps = framesPerSecond;

    audioStream = avformat_new_stream(container, nullptr);
    if (!audioStream) {
        qCDebug(lcJobs) << "Could not allocate stream";
        release();
        return StreamFailed;
    }
    audioStream->id = int(container->nb_streams) - 1;
    context = avcodec_alloc_context3(codec);
    packet.reset(av_packet_alloc());
    if (!context || !packet) {
        qCDebug(lcJobs) << "Failed to allocate AVCodecContext";
        release();
        return StreamFailed;
    }
    context->bit_rate = 64000;
    context->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    context->sample_rate = pickSampleRate(codec);
    AVChannelLayout layout = pickChannelLayout(codec);
    av_channel_layout_copy(&context->ch_layout, &layout);
    av_channel_layout_uninit(&layout);
    context->time_base = AVRational { 1, context->sample_rate };
    audioStream->time_base = context->time_base;
    // A q from 0 to 10 maps backwards onto 6 to 0: q = 5 gives 6 - int(3.0) = 3.
    context->compression_level = 6 - int(q / 10.0 * 6.0);
    // Such containers keep the codec headers in the file header, and the encoder has to know this
    // before avcodec_open2().
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const QString duration = QString::number(frameCount / fps, 'g', 6);
    av_dict_set(&audioStream->metadata, "DURATION", duration.toLatin1().constData(), 0);

    if (avcodec_open2(context, codec, nullptr) < 0
        || avcodec_parameters_from_context(audioStream->codecpar, context) < 0) {
        qCDebug(lcJobs) << "Could not open audio codec";
        release();
        return OpenFailed;
    }

    t = 0.f;
    tincr = float(2.0 * std::numbers::pi / context->sample_rate);
    tincr2 = float(2.0 * std::numbers::pi / context->sample_rate / context->sample_rate);
    const bool anySize = codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    frameSize = anySize || context->frame_size <= 0 ? variableFrameSize : context->frame_size;
    // A short last frame of a fixed-size encoder (Opus) is padded to the full
    // size in the file, and the container's length then outlasts the pictures.
    shortLastFrame = anySize;
    sampleCount = 0;

    // Rate and layout are the same on both sides and only the sample format changes, which is why
    // writeFrame() can expect as many samples out as in.
    if (swr_alloc_set_opts2(&resampler, &context->ch_layout, context->sample_fmt, context->sample_rate,
            &context->ch_layout, generatedFormat, context->sample_rate, 0, nullptr)
        < 0) {
        qCDebug(lcJobs) << "Could not allocate resampler context";
        release();
        return OpenFailed;
    }
    if (swr_init(resampler) < 0) {
        qCDebug(lcJobs) << "Failed to initialize the resampling context";
        release();
        return OpenFailed;
    }
    return Ready;
}

int GeneratedAudioTrack::sampleRate() const
{
    return context ? context->sample_rate : 0;
}

qint64 GeneratedAudioTrack::targetSamples(qint64 videoFrames) const
{
    // Worked out from the total and not added up per picture, so rounding errors do not build up:
    // 5 pictures at 12 fps and 44100 Hz end at sample 18375. The context must exist, which the
    // callers check.
    return std::llround(double(videoFrames) * context->sample_rate / fps);
}

void GeneratedAudioTrack::writeFor(qint64 videoFrames)
{
    if (!context)
        return;
    const qint64 target = targetSamples(videoFrames);
    // Only whole encoder frames that end by the target are written; the remainder waits for a
    // later call. At 48000 Hz, 25 fps and 1024 samples a frame, one picture means 1920 samples and
    // gets one frame; a second raises the target to 3840 and brings the count to 3072.
    while (sampleCount + frameSize <= target) {
        if (!writeFrame(frameSize))
            return;
    }
}

void GeneratedAudioTrack::finish(qint64 videoFrames)
{
    if (!context)
        return;
    writeFor(videoFrames);
    // An encoder of fixed frames ends up to one frame before the picture, so
    // that the file does not outlast it; but a track gets at least one frame.
    const qint64 rest = targetSamples(videoFrames) - sampleCount;
    if (rest > 0 && shortLastFrame)
        writeFrame(int(rest));
    else if (rest > 0 && sampleCount == 0)
        writeFrame(frameSize);
    // A null frame switches the encoder to draining, after which it takes no more samples, so this
    // has to be the last write.
    if (avcodec_send_frame(context, nullptr) >= 0)
        drainPackets();
}

bool GeneratedAudioTrack::writeFrame(int samples)
{
    const int channels = context->ch_layout.nb_channels;
    generated.resize(size_t(samples) * size_t(channels));
    for (int i = 0; i < samples; ++i) {
        // The sine lies between -1 and 1 and int() cuts towards zero, so a sample is 0 unless the
        // sine is exactly 1 or -1.
        const auto v = qint16(int(std::sin(t)));
        std::fill_n(generated.begin() + qsizetype(i) * channels, channels, v);
        t += tincr;
        tincr += tincr2;
    }

    AVFramePtr frame(av_frame_alloc());
    if (!frame) {
        qCDebug(lcJobs) << "Error allocating an audio frame";
        return false;
    }
    frame->format = context->sample_fmt;
    frame->sample_rate = context->sample_rate;
    frame->nb_samples = samples;
    av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
        qCDebug(lcJobs) << "Error allocating an audio buffer";
        return false;
    }
    const auto *in = reinterpret_cast<const uint8_t *>(generated.data());
    const int converted = swr_convert(resampler, frame->data, samples, &in, samples);
    if (converted != samples) {
        qCDebug(lcJobs) << QStringLiteral("Error while converting audio: %1").arg(converted);
        return false;
    }
    frame->pts = sampleCount;
    sampleCount += samples;

    if (avcodec_send_frame(context, frame.get()) < 0) {
        qCDebug(lcJobs) << "Error encoding audio frame";
        return false;
    }
    drainPackets();
    return true;
}

void GeneratedAudioTrack::drainPackets()
{
    for (;;) {
        const int rc = avcodec_receive_packet(context, packet.get());
        if (rc == AVERROR(EAGAIN))
            return;
        if (rc == AVERROR_EOF) {
            qCDebug(lcJobs) << "The encoder has been fully flushed, and there will be no more output packets";
            return;
        }
        if (rc < 0) {
            qCDebug(lcJobs) << "Error encoding audio";
            return;
        }
        packet->stream_index = audioStream->index;
        // Writing the container header may have changed the stream's time base, so timestamps
        // counted in samples are converted here.
        av_packet_rescale_ts(packet.get(), context->time_base, audioStream->time_base);
        // av_interleaved_write_frame() takes over the packet's data and leaves it blank, so the
        // same packet serves the next round.
        if (av_interleaved_write_frame(container, packet.get()) < 0)
            qCDebug(lcJobs) << "Error while writing audio frame";
    }
}

void GeneratedAudioTrack::release()
{
    // Works in any state, also half-way through a failed open(). The null context left behind
    // turns writeFor() and finish() into no-ops.
    avcodec_free_context(&context);
    swr_free(&resampler);
    packet.reset();
    generated.clear();
    // The stream belongs to the container.
    audioStream = nullptr;
    container = nullptr;
    sampleCount = 0;
}
