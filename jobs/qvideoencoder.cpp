#include "qvideoencoder.h"

#include "framepipeline.h"

#include "base/nl.h"
#include "state/videoeffects.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <utility>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {
struct FormatEntry
{
    const char *name;
    const char *extension;
    const char *suffix;
    AVCodecID videoCodec;
    AVPixelFormat pixelFormat;
    AVCodecID audioCodec; // AV_CODEC_ID_NONE: no sound track
};
const FormatEntry formatTable[] = {
    { "avi", "avi", "", AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P, AV_CODEC_ID_MP2 },
    // Full-range 4:2:0 is what JPEG stores; the "J" pixel formats are deprecated.
    { "mjpg", "avi", "", AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUV420P, AV_CODEC_ID_MP2 },
    { "webm", "webm", "", AV_CODEC_ID_VP8, AV_PIX_FMT_YUVA420P, AV_CODEC_ID_OPUS },
    { "ogv", "ogv", "", AV_CODEC_ID_THEORA, AV_PIX_FMT_YUV420P, AV_CODEC_ID_FLAC },
    { "mkv", "mkv", "", AV_CODEC_ID_VP8, AV_PIX_FMT_YUVA420P, AV_CODEC_ID_NONE },
    { "apng", "apng", "", AV_CODEC_ID_APNG, AV_PIX_FMT_RGB24, AV_CODEC_ID_NONE },
    { "raw", "avi", "-uncompressed", AV_CODEC_ID_RAWVIDEO, AV_PIX_FMT_BGRA, AV_CODEC_ID_MP2 },
};

struct QualityPreset
{
    int crf;
    double q;
    // Fixed quantiser of MPEG-4 and MJPEG: smaller is finer, so it falls as the preset rises.
    int quantiser;
};
QualityPreset qualityPreset(int quality)
{
    switch (quality) {
    case 0:
        return { 63, 3.0, 10 };
    case 1:
        return { 35, 5.0, 6 };
    case 2:
        return { 10, 7.0, 4 };
    case 3:
        return { 5, 10.0, 2 };
    default:
        return { 3, 10.0, 2 };
    }
}

// libvpx gains nothing, and in real-time mode loses, beyond about four threads.
constexpr int vp8MaxThreads = 4;

void setPrivateOption(AVCodecContext *context, const char *name, const QByteArray &value)
{
    // An encoder without that option simply ignores it.
    (void)av_opt_set(context, name, value.constData(), AV_OPT_SEARCH_CHILDREN);
}

void noRelease(void *, uint8_t *)
{ }

FormatEntry formatFor(const QString &format)
{
    const QByteArray name = format.toLower().toLatin1();
    for (const FormatEntry &entry : formatTable) {
        if (name == entry.name)
            return entry;
    }
    // Names outside the table get the "avi" row: AVI refuses the closing
    // packet of a FLAC track, whose time stamp repeats the one before.
    return formatTable[0];
}

// Frame rate actually written and the key-frame interval for it.
std::pair<double, int> clampedRate(double rate)
{
    if (rate > 60.0)
        return { 60.0, 15 };
    if (!(rate >= 1.0))
        return { 5.0, 1 };
    return { rate, qMax(1, int(rate * 0.25)) };
}

// Every YUV stream is converted with the BT.601 matrix, the one JPEG, VP8 and
// Theora define and the conversion's default, and says so: a reader left to
// guess takes BT.709 for HD pictures and shifts every colour. The pictures are
// sRGB, whose primaries are BT.709's.
void tagColours(AVCodecContext *c)
{
    const AVPixFmtDescriptor *format = av_pix_fmt_desc_get(c->pix_fmt);
    if (format && (format->flags & AV_PIX_FMT_FLAG_RGB)) {
        c->colorspace = AVCOL_SPC_RGB;
        c->color_primaries = AVCOL_PRI_BT709;
        c->color_trc = AVCOL_TRC_IEC61966_2_1;
        c->color_range = AVCOL_RANGE_JPEG;
        return;
    }
    c->colorspace = AVCOL_SPC_BT470BG;
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    // Theora has room for one colour-space name only, taken from the primaries.
    if (c->codec_id == AV_CODEC_ID_THEORA) {
        c->color_primaries = AVCOL_PRI_BT470BG;
        c->color_trc = AVCOL_TRC_GAMMA28;
    }
    if (c->color_range == AVCOL_RANGE_UNSPECIFIED)
        c->color_range = AVCOL_RANGE_MPEG;
}

class BitReader
{
public:
    BitReader(const uint8_t *data, int size)
        : bytes(data)
        , bits(size * 8)
    { }
    bool atEnd() const { return position >= bits; }
    unsigned read(int count)
    {
        unsigned value = 0;
        for (int i = 0; i < count; ++i, ++position)
            value = (value << 1) | (position < bits ? (bytes[position / 8] >> (7 - position % 8)) & 1 : 0);
        return value;
    }

private:
    const uint8_t *bytes;
    int bits;
    int position = 0;
};

class BitWriter
{
public:
    void write(unsigned value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            if (used % 8 == 0)
                bytes.append('\0');
            if ((value >> i) & 1)
                bytes.back() = char(uchar(bytes.back()) | (0x80 >> (used % 8)));
            ++used;
        }
    }
    // A zero bit, then ones up to the byte boundary, as MPEG-4 ends a header.
    void stuff()
    {
        write(0, 1);
        while (used % 8)
            write(1, 1);
    }
    QByteArray bytes;

private:
    int used = 0;
};

// FFmpeg's MPEG-4 encoder leaves the colour description out of the Visual
// Object header that begins each key frame, where readers look for it. Returns
// the frame's data with the description added; empty when the data begins
// with no such header or the header has one.
QByteArray withMpeg4ColourDescription(const uint8_t *data, int size, const AVCodecContext *c)
{
    // The sequence header before it is a few bytes long.
    const QByteArray head = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qMin(size, 64));
    static const QByteArray visualObject("\x00\x00\x01\xb5", 4);
    const qsizetype start = head.indexOf(visualObject);
    if (start < 0)
        return {};
    const qsizetype body = start + visualObject.size();
    const qsizetype end = head.indexOf(QByteArray("\x00\x00\x01", 3), body);
    if (end < 0)
        return {};

    BitReader in(data + body, int(end - body));
    BitWriter out;
    const unsigned identified = in.read(1);
    out.write(identified, 1);
    if (identified)
        out.write(in.read(7), 7);
    const unsigned type = in.read(4);
    // Only a video object carries a signal type; one that has it is left alone.
    if (type != 1 || in.read(1) != 0)
        return {};
    out.write(type, 4);
    out.write(1, 1); // video signal type
    out.write(5, 3); // video format: unspecified
    out.write(c->color_range == AVCOL_RANGE_JPEG ? 1 : 0, 1);
    out.write(1, 1); // colour description
    out.write(unsigned(c->color_primaries), 8);
    out.write(unsigned(c->color_trc), 8);
    out.write(unsigned(c->colorspace), 8);
    out.stuff();

    QByteArray tagged;
    tagged.reserve(size + out.bytes.size());
    tagged.append(reinterpret_cast<const char *>(data), body);
    tagged.append(out.bytes);
    tagged.append(reinterpret_cast<const char *>(data) + end, size - end);
    return tagged;
}

bool replacePacketData(AVPacket *packet, const QByteArray &data)
{
    AVBufferRef *buffer = av_buffer_alloc(size_t(data.size()) + AV_INPUT_BUFFER_PADDING_SIZE);
    if (!buffer)
        return false;
    memcpy(buffer->data, data.constData(), size_t(data.size()));
    memset(buffer->data + data.size(), 0, AV_INPUT_BUFFER_PADDING_SIZE);
    av_buffer_unref(&packet->buf);
    packet->buf = buffer;
    packet->data = buffer->data;
    packet->size = int(data.size());
    return true;
}
} // namespace

QVideoEncoder::QVideoEncoder() = default;

QString QVideoEncoder::fileEnding(const QString &format)
{
    const FormatEntry entry = formatFor(format);
    return QString::fromLatin1(entry.suffix) + QLatin1Char('.') + QString::fromLatin1(entry.extension);
}

QVideoEncoder::~QVideoEncoder()
{
    releaseAll();
}

void QVideoEncoder::setSettings(const QVariantMap &map)
{
    settings = map;
    qCDebug(lcJobs) << QStringLiteral("VideoEncoder. Received webp settings of value of %1").arg(map.size());
}

QVariantMap QVideoEncoder::fail(const QString &reason)
{
    const bool fileStarted = container && container->pb;
    releaseAll();
    // A header that could not be written leaves an unreadable stub behind.
    if (fileStarted)
        QFile::remove(outputPath);
    return result(reason, false);
}

QVariantMap QVideoEncoder::createFile(const EncoderSettings &request)
{
    if (open)
        close();
    releaseAll();

    std::tie(fps, gop) = clampedRate(request.fps);
    width = request.width;
    height = request.height;
    frameCount = request.frameCount;
    applyFilters = request.applyFilters;
    const QualityPreset preset = qualityPreset(request.quality);
    crf = preset.crf;
    q = preset.q;
    quantiser = preset.quantiser;

    const FormatEntry entry = formatFor(request.format);
    extension = QString::fromLatin1(entry.extension);
    suffix = QString::fromLatin1(entry.suffix);
    hasAudio = entry.audioCodec != AV_CODEC_ID_NONE;
    outputPath = Nl::getOutputFilePath(request.outputName, QString(), extension, suffix);

    if (width <= 0 || height <= 0 || width % 8 || height % 8)
        return fail(tr("Invalid size. Size must be a multiple of 8"));
    // A FIFO in the output's place would hold the job until something reads it.
    const QFileInfo target(outputPath);
    if (target.exists() && !target.isFile())
        return fail(tr("'%1' is not a regular file").arg(outputPath));

    // Only the effect table's filters with their documented options reach libavfilter.
    const QString effect = applyFilters ? sanitizeEffectString(request.filterDescription) : QString();
    if (applyFilters && effect.isEmpty())
        return fail(tr("Cannot apply post-process effects"));

    const QByteArray path = Nl::localChars(outputPath);
    const AVOutputFormat *outputFormat = av_guess_format(nullptr, path.constData(), nullptr);
    if (!outputFormat)
        return fail(tr("Unknown output format. Try to restart encoding"));
    if (avformat_alloc_output_context2(&container, outputFormat, nullptr, path.constData()) < 0 || !container)
        return fail(tr("Error allocating format context"));

    const QDate today = QDate::currentDate();
    const QString year = QStringLiteral("%1-%2-%3").arg(today.day()).arg(today.month()).arg(today.year());
    av_dict_set(&container->metadata, "year", year.toUtf8().constData(), 0);
    av_dict_set(&container->metadata, "comment", "Created with Zorvane", 0);
    av_dict_set(&container->metadata, "genre", "Action", 0);
    const QByteArray duration = QByteArray::number(frameCount / fps, 'g', 6);
    av_dict_set(&container->metadata, "DURATION", duration.constData(), 0);

    const AVCodec *videoCodec = avcodec_find_encoder(entry.videoCodec);
    const QString videoCodecName = QString::fromLatin1(avcodec_get_name(entry.videoCodec));
    if (!videoCodec || setupVideoStream(videoCodec, entry.pixelFormat) < 0)
        return fail(tr("Could not find encoder for %1").arg(videoCodecName));
    av_dict_set(&videoStream->metadata, "DURATION", duration.constData(), 0);
    int rc = avcodec_open2(videoContext, videoCodec, nullptr);
    if (rc < 0) {
        qCDebug(lcJobs)
            << QStringLiteral(">>> Could not open video codec with error %1 (%2)").arg(rc).arg(avErrorText(rc));
        return fail(tr("Could not open video codec"));
    }
    if (avcodec_parameters_from_context(videoStream->codecpar, videoContext) < 0)
        return fail(tr("Could not open video codec"));

    if (applyFilters
        && !filterGraph.build(effect, width, height, videoContext->pix_fmt, videoContext->time_base, videoContext))
        return fail(tr("Cannot apply post-process effects"));

    if (hasAudio) {
        switch (audio.open(container, entry.audioCodec, fps, frameCount, q)) {
        case GeneratedAudioTrack::Ready:
            break;
        case GeneratedAudioTrack::CodecNotFound:
            return fail(tr("Audio codec not found"));
        case GeneratedAudioTrack::StreamFailed:
            return fail(
                tr("Could not find encoder for %1").arg(QString::fromLatin1(avcodec_get_name(entry.audioCodec))));
        case GeneratedAudioTrack::OpenFailed:
            return fail(tr("Could not open audio codec"));
        }
    }

    if (!(outputFormat->flags & AVFMT_NOFILE)) {
        rc = avio_open2(&container->pb, path.constData(), AVIO_FLAG_WRITE, nullptr, nullptr);
        if (rc < 0) {
            qCDebug(lcJobs) << "try to avio_open2";
            return fail(avErrorText(rc));
        }
    }
    AVDictionary *muxerOptions = nullptr;
    if (entry.videoCodec == AV_CODEC_ID_APNG) {
        // An animated PNG loops as the animated WebP does, by the same setting: 0 is for ever.
        const WebpOptionRange loops = Nl::defaultWebpOptions().value(QStringLiteral("loopcount"));
        av_dict_set_int(&muxerOptions, "plays",
            Nl::getIntFromMap(settings, QStringLiteral("loopcount"), loops.lowest, loops.highest, loops.defaultValue),
            0);
    }
    rc = avformat_write_header(container, &muxerOptions);
    av_dict_free(&muxerOptions);
    if (rc < 0) {
        qCDebug(lcJobs) << "avformat_write_header" << avErrorText(rc);
        return fail(tr("Error occurred when opening output file"));
    }
    packet.reset(av_packet_alloc());
    if (!packet)
        return fail(tr("Error occurred when opening output file"));
    open = true;
    return result(QString(), true);
}

int QVideoEncoder::setupVideoStream(const AVCodec *codec, AVPixelFormat pixelFormat)
{
    videoStream = avformat_new_stream(container, nullptr);
    if (!videoStream) {
        qCDebug(lcJobs) << "Could not allocate stream";
        return -1;
    }
    videoStream->id = int(container->nb_streams) - 1;
    videoContext = avcodec_alloc_context3(codec);
    if (!videoContext) {
        qCDebug(lcJobs) << "Failed to allocate AVCodecContext";
        return -1;
    }
    AVCodecContext *c = videoContext;
    c->codec_id = codec->id;
    c->sample_aspect_ratio = AVRational { 1, 1 };
    c->width = width;
    c->height = height;
    const int scaledRate = int(fps * 100000);
    videoStream->time_base = AVRational { 100000, scaledRate };
    av_reduce(&c->time_base.num, &c->time_base.den, 100000, scaledRate, INT_MAX);
    c->framerate = av_inv_q(c->time_base);
    // Matroska states a frame's length only through the stream's rate; without
    // it readers estimate the rate from the time stamps and end a frame early.
    videoStream->avg_frame_rate = c->framerate;
    videoStream->r_frame_rate = c->framerate;
    c->bit_rate = 8000000;
    c->pix_fmt = pixelFormat;
    const AVPixFmtDescriptor *pixelLayout = av_pix_fmt_desc_get(pixelFormat);
    keepsAlpha = pixelLayout && (pixelLayout->flags & AV_PIX_FMT_FLAG_ALPHA);
    if (codec->id == AV_CODEC_ID_MJPEG)
        c->color_range = AVCOL_RANGE_JPEG;
    if (codec->id == AV_CODEC_ID_RAWVIDEO)
        c->bits_per_coded_sample = 32;
    tagColours(c);
    c->flags |= AV_CODEC_FLAG_QSCALE;
    const bool quantised = codec->id == AV_CODEC_ID_MPEG4 || codec->id == AV_CODEC_ID_MJPEG;
    c->global_quality = int((quantised ? quantiser : q) * FF_QP2LAMBDA);
    c->gop_size = 0;
    c->thread_count = 0;

    switch (codec->id) {
    case AV_CODEC_ID_VP8:
        c->qmin = 0;
        c->qmax = 63;
        setPrivateOption(c, "qmin", "0");
        setPrivateOption(c, "qmax", "63");
        setPrivateOption(c, "crf", QByteArray::number(67 - int(q / 10.0 * 63.0)));
        setPrivateOption(c, "auto-alt-ref", "0");
        c->max_b_frames = 3;
        c->level = 6;
        c->profile = 0;
        c->compression_level = 0;
        c->gop_size = gop;
        c->thread_count = qMin(QThread::idealThreadCount(), vp8MaxThreads);
        break;
    case AV_CODEC_ID_MJPEG:
        c->max_b_frames = 0;
        setPrivateOption(c, "crf", QByteArray::number(crf));
        break;
    case AV_CODEC_ID_MPEG4:
        c->profile = 0;
        setPrivateOption(c, "crf", QByteArray::number(crf));
        break;
    case AV_CODEC_ID_THEORA:
        // Theora derives its key-frame marking in the stream from the interval;
        // without one the container marks frames as key frames that are not.
        c->gop_size = gop;
        setPrivateOption(c, "crf", QByteArray::number(crf));
        break;
    default:
        setPrivateOption(c, "crf", QByteArray::number(crf));
        break;
    }
    conversionThreads = c->thread_count;
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return avcodec_parameters_from_context(videoStream->codecpar, c) < 0 ? -1 : 0;
}

AVFrame *QVideoEncoder::convertPicture(const QImage &image)
{
    if (image.width() != width || image.height() != height) {
        qCDebug(lcJobs) << QStringLiteral("Got wrong image size: image w:%1, image h: %2, video w: %3, video h: %4")
                               .arg(image.width())
                               .arg(image.height())
                               .arg(width)
                               .arg(height);
        return nullptr;
    }
    if (image.format() != QImage::Format_ARGB32) {
        qCDebug(lcJobs) << "QVideoEncoder::get_video_frame: Wrong image format";
        return nullptr;
    }
    if (!scaler) {
        scaler = sws_alloc_context();
        if (scaler) {
            av_opt_set_int(scaler, "srcw", width, 0);
            av_opt_set_int(scaler, "srch", height, 0);
            av_opt_set_int(scaler, "src_format", AV_PIX_FMT_BGRA, 0);
            av_opt_set_int(scaler, "dstw", width, 0);
            av_opt_set_int(scaler, "dsth", height, 0);
            av_opt_set_int(scaler, "dst_format", videoContext->pix_fmt, 0);
            av_opt_set_int(scaler, "dst_range", videoContext->color_range == AVCOL_RANGE_JPEG ? 1 : 0, 0);
            av_opt_set_int(scaler, "sws_flags", SWS_BICUBIC, 0);
            // Slices of the picture are converted in parallel, with as many
            // threads as the encoder was given.
            av_opt_set_int(scaler, "threads", conversionThreads, 0);
        }
        if (!scaler || sws_init_context(scaler, nullptr, nullptr) < 0) {
            qCDebug(lcJobs) << "Cannot initialize the conversion context";
            sws_freeContext(scaler);
            scaler = nullptr;
            return nullptr;
        }
    }
    // The encoder may still hold the previous frame; then the picture gets a new one.
    if (!videoFrame || !av_frame_is_writable(videoFrame.get())) {
        videoFrame.reset(av_frame_alloc());
        if (videoFrame) {
            videoFrame->format = videoContext->pix_fmt;
            videoFrame->width = width;
            videoFrame->height = height;
            videoFrame->color_range = videoContext->color_range;
            videoFrame->colorspace = videoContext->colorspace;
            videoFrame->color_primaries = videoContext->color_primaries;
            videoFrame->color_trc = videoContext->color_trc;
        }
        if (!videoFrame || av_frame_get_buffer(videoFrame.get(), 0) < 0) {
            qCDebug(lcJobs) << "Could not allocate video frame";
            videoFrame.reset();
            return nullptr;
        }
    }

    // A format without transparency shows the picture as it looks over the
    // flat background, not the colours hidden under its transparent pixels.
    // Over black that is the premultiplied picture, whose alpha the
    // conversion into such a format ignores; it costs a third of painting it.
    static_assert(FramePipeline::flatBackground == Qt::black);
    const QImage picture = keepsAlpha ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    AVFramePtr source(av_frame_alloc());
    if (!source || picture.isNull())
        return nullptr;
    source->format = AV_PIX_FMT_BGRA;
    source->width = width;
    source->height = height;
    source->data[0] = const_cast<uint8_t *>(picture.constBits());
    source->linesize[0] = int(picture.bytesPerLine());
    // Wrapping the picture's pixels spares the scaler a copy of every picture.
    source->buf[0]
        = av_buffer_create(source->data[0], size_t(picture.sizeInBytes()), noRelease, nullptr, AV_BUFFER_FLAG_READONLY);
    if (!source->buf[0] || sws_scale_frame(scaler, videoFrame.get(), source.get()) < 0) {
        qCDebug(lcJobs) << "Failed to get video frame";
        return nullptr;
    }
    return videoFrame.get();
}

int QVideoEncoder::encodeImage(const QImage &image)
{
    if (!open)
        return -1;
    AVFrame *frame = convertPicture(image);
    if (!frame)
        return -1;
    frame->pts = nextPts++;

    int rc = 0;
    if (filterGraph.isActive()) {
        std::vector<AVFramePtr> filtered;
        rc = filterGraph.filter(frame, filtered);
        for (AVFramePtr &out : filtered)
            rc = qMin(rc, encodeFrame(out.get()));
    } else {
        rc = encodeFrame(frame);
    }
    ++picturesTaken;
    if (hasAudio)
        audio.writeFor(picturesTaken);
    return rc < 0 ? -1 : 0;
}

int QVideoEncoder::encodeFrame(AVFrame *frame)
{
    if (frame) {
        frame->pict_type = AV_PICTURE_TYPE_NONE;
        // MPEG-4 and MJPEG take their fixed quantiser from the frame.
        frame->quality = videoContext->global_quality;
    } else {
        qCDebug(lcJobs) << "Got a null image on input. Flush the encoder";
    }
    const int rc = avcodec_send_frame(videoContext, frame);
    if (rc < 0) {
        qCDebug(lcJobs) << "Error encoding video frame";
        return rc;
    }
    return drainVideoPackets();
}

int QVideoEncoder::drainVideoPackets()
{
    int result = 0;
    for (;;) {
        int rc = avcodec_receive_packet(videoContext, packet.get());
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return result;
        if (rc < 0) {
            qCDebug(lcJobs) << "Error during encoding";
            return rc;
        }
        if (videoContext->codec_id == AV_CODEC_ID_MPEG4 && (packet->flags & AV_PKT_FLAG_KEY)) {
            const QByteArray tagged = withMpeg4ColourDescription(packet->data, packet->size, videoContext);
            if (!tagged.isEmpty() && !replacePacketData(packet.get(), tagged))
                qCDebug(lcJobs) << "Cannot add the colour description";
        }
        if (packet->duration <= 0)
            packet->duration = 1;
        packet->stream_index = videoStream->index;
        av_packet_rescale_ts(packet.get(), videoContext->time_base, videoStream->time_base);
        rc = av_interleaved_write_frame(container, packet.get());
        if (rc < 0) {
            qCDebug(lcJobs) << QStringLiteral("writeFrame: %1").arg(rc);
            result = rc;
        }
    }
}

void QVideoEncoder::finishStreams()
{
    if (filterGraph.isActive()) {
        std::vector<AVFramePtr> held;
        filterGraph.filter(nullptr, held);
        for (AVFramePtr &frame : held)
            encodeFrame(frame.get());
    }
    encodeFrame(nullptr);
    if (hasAudio)
        audio.finish(picturesTaken);
    const int rc = av_write_trailer(container);
    if (rc < 0)
        qCDebug(lcJobs) << "av_write_trailer" << avErrorText(rc);
}

QString QVideoEncoder::close()
{
    if (open)
        finishStreams();
    releaseAll();
    return outputPath;
}

void QVideoEncoder::releaseAll()
{
    filterGraph.release();
    audio.release();
    avcodec_free_context(&videoContext);
    sws_freeContext(scaler);
    scaler = nullptr;
    videoFrame.reset();
    packet.reset();
    if (container) {
        if (!(container->oformat->flags & AVFMT_NOFILE))
            avio_closep(&container->pb);
        // Frees the streams with their codec parameters.
        avformat_free_context(container);
        container = nullptr;
    }
    videoStream = nullptr;
    open = false;
    width = 0;
    height = 0;
    fps = 25.0;
    gop = 0;
    crf = 0;
    quantiser = 0;
    conversionThreads = 0;
    frameCount = 0;
    nextPts = 0;
    picturesTaken = 0;
    applyFilters = false;
    keepsAlpha = false;
    hasAudio = true;
}
