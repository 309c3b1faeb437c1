#include "mediainput.h"

#include "ffmpegtools.h"

#include "base/nl.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <mutex>

extern "C" {
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {
void noRelease(void *, uint8_t *)
{ }

int interruptCallback(void *input)
{
    return static_cast<const MediaInput *>(input)->isInterrupted() ? 1 : 0;
}

std::mutex gateMutex;
MediaInput::ReadGate readGate;

// What a gated read is handed: the file and the context whose interrupt
// callback it asks, as FFmpeg's own protocols ask it while they wait.
struct GatedFile
{
    int fd = -1;
    AVFormatContext *context = nullptr;
    const MediaInput::ReadGate *gate = nullptr;
};

int gatedRead(void *opaque, uint8_t *buffer, int size)
{
    const auto *file = static_cast<const GatedFile *>(opaque);
    const AVIOInterruptCB callback = file->context->interrupt_callback;
    const auto interrupted = [callback] { return callback.callback && callback.callback(callback.opaque) != 0; };
    if (!(*file->gate)(interrupted))
        return AVERROR_EXIT;
    const ssize_t count = ::read(file->fd, buffer, size_t(size));
    if (count < 0)
        return AVERROR(errno);
    return count == 0 ? AVERROR_EOF : int(count);
}

int64_t gatedSeek(void *opaque, int64_t offset, int whence)
{
    const auto *file = static_cast<const GatedFile *>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat info
        {
        };
        return ::fstat(file->fd, &info) == 0 ? int64_t(info.st_size) : AVERROR(errno);
    }
    const off_t at = ::lseek(file->fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : int64_t(at);
}
} // namespace

MediaInput::~MediaInput()
{
    close();
}

void MediaInput::setReadGate(ReadGate gate)
{
    std::lock_guard lock(gateMutex);
    readGate = std::move(gate);
}

void MediaInput::close()
{
    avformat_close_input(&context);
    if (gatedIo) {
        delete static_cast<GatedFile *>(gatedIo->opaque);
        av_freep(&gatedIo->buffer);
        avio_context_free(&gatedIo);
    }
    if (gatedFile >= 0)
        ::close(gatedFile);
    gatedFile = -1;
}

int MediaInput::open(const QString &path)
{
    int rc = openContext(path);
    if (rc < 0)
        return rc;
    timedPictures = true;
    // Only containers that carry times per packet of their own (program and
    // transport streams) can leave pictures without one.
    if (context->iformat->flags & AVFMT_TS_DISCONT) {
        AVPacket *packet = av_packet_alloc();
        int pictures = 0;
        for (int read = 0; packet && read < 256 && pictures < 16 && av_read_frame(context, packet) >= 0; ++read) {
            if (packet->stream_index == videoIndex && pictures++ > 0 && packet->pts == AV_NOPTS_VALUE)
                timedPictures = false;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        // Opened anew, the demuxer reads from the first byte whatever it can seek.
        if (!rewind())
            rc = openContext(path);
    }
    return rc;
}

int MediaInput::openContext(const QString &path)
{
    close();
    videoIndex = audioIndex = -1;
    const QByteArray name = Nl::localChars(path);
    struct stat info
    {
    };
    // Looked at before the open, which on a FIFO would wait for a writer. A
    // name that is no file is not handed on either: FFmpeg would take
    // "pipe:0" or "tcp://..." for its own protocols.
    if (::stat(name.constData(), &info) != 0)
        return AVERROR(errno);
    if (!S_ISREG(info.st_mode))
        return notRegularFile;
    context = avformat_alloc_context();
    if (!context)
        return AVERROR(ENOMEM);
    context->interrupt_callback = { interruptCallback, this };
    {
        std::lock_guard lock(gateMutex);
        gate = readGate;
    }
    if (gate) {
        if (const int rc = openGatedIo(name); rc < 0)
            return rc;
    }
    // Only local files: a playlist or list inside the file must not reach
    // the network or another protocol. The prefix keeps a ':' in the name a
    // part of it.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&context, ("file:" + name).constData(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0)
        return rc;
    rc = avformat_find_stream_info(context, nullptr);
    if (rc < 0)
        return rc;
    videoIndex = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0)
        return AVERROR_STREAM_NOT_FOUND;
    const int audio = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
    audioIndex = audio >= 0 ? audio : -1;
    return 0;
}

int MediaInput::openGatedIo(const QByteArray &name)
{
    gatedFile = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (gatedFile < 0)
        return AVERROR(errno);
    // Small, so that a seek reads anew even in a small file.
    constexpr int bufferSize = 4096;
    auto *buffer = static_cast<uint8_t *>(av_malloc(bufferSize));
    auto *file = new GatedFile { gatedFile, context, &gate };
    gatedIo = buffer ? avio_alloc_context(buffer, bufferSize, 0, file, gatedRead, nullptr, gatedSeek) : nullptr;
    if (!gatedIo) {
        av_free(buffer);
        delete file;
        return AVERROR(ENOMEM);
    }
    context->pb = gatedIo;
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    return 0;
}

bool MediaInput::rewind()
{
    // Only streams of packets can be read from any byte; other containers
    // begin with headers the demuxer has already read.
    return context && (context->iformat->flags & AVFMT_TS_DISCONT)
        && av_seek_frame(context, -1, 0, AVSEEK_FLAG_BYTE) >= 0;
}

qint64 MediaInput::durationMs() const
{
    if (!context)
        return 0;
    if (context->duration != AV_NOPTS_VALUE && context->duration > 0)
        return context->duration / 1000;
    const AVStream *stream = videoStream();
    if (stream && stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return qint64(stream->duration * av_q2d(stream->time_base) * 1000.0);
    return 0;
}

double MediaInput::frameRate() const
{
    AVStream *stream = videoStream();
    if (!stream)
        return 0.0;
    const AVRational rate = av_guess_frame_rate(context, stream, nullptr);
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

double MediaInput::startSeconds() const
{
    const AVStream *stream = videoStream();
    if (stream && stream->start_time != AV_NOPTS_VALUE)
        return stream->start_time * av_q2d(stream->time_base);
    return 0.0;
}

QTransform MediaInput::displayTransform() const
{
    const AVStream *stream = videoStream();
    if (!stream)
        return {};
    size_t size = 0;
    const auto *matrix
        = reinterpret_cast<const int32_t *>(av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size));
    if (!matrix || size < 9 * sizeof(int32_t))
        return {};
    // The matrix maps (x, y) to (a x + c y, b x + d y), a b c d in 16.16
    // fixed point, the way QTransform maps with m11 m12 m21 m22. Quarter
    // turns and mirrors are taken exactly; any other angle is taken as the
    // nearest quarter turn, since a picture turned by a fraction would need
    // a frame of its own.
    const auto unit = [](int32_t value) { return qRound(value / 65536.0); };
    const int a = unit(matrix[0]);
    const int b = unit(matrix[1]);
    const int c = unit(matrix[3]);
    const int d = unit(matrix[4]);
    const bool quarterTurns = std::abs(a) + std::abs(b) == 1 && std::abs(c) + std::abs(d) == 1 && a * c + b * d == 0;
    if (quarterTurns)
        return QTransform(a, b, c, d, 0, 0);
    const double degrees = av_display_rotation_get(matrix);
    if (std::isnan(degrees))
        return {};
    // The matrix turns counter-clockwise; Qt's y axis points down.
    return QTransform().rotate(-90.0 * std::round(degrees / 90.0));
}

QImage turned(QImage picture, const QTransform &transform)
{
    if (transform.isIdentity() || picture.isNull())
        return picture;
    return picture.transformed(transform);
}

QString mediaErrorText(int code)
{
    if (code == MediaInput::notRegularFile)
        return QCoreApplication::translate("VideoPlayer", "not a regular file");
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

AVCodecContextPtr openDecoder(const AVStream *stream, int threads)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return {};
    AVCodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
        return {};
    context->pkt_timebase = stream->time_base;
    context->thread_count = threads;
    context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return {};
    return context;
}

double frameSeconds(const AVFrame *frame, const AVStream *stream, double startSeconds)
{
    const qint64 pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return std::numeric_limits<double>::quiet_NaN();
    return pts * av_q2d(stream->time_base) - startSeconds;
}

PictureConverter::~PictureConverter()
{
    sws_freeContext(context);
}

QImage PictureConverter::convert(const AVFrame *frame)
{
    if (!context || frame->width != width || frame->height != height || frame->format != format) {
        sws_freeContext(context);
        width = frame->width;
        height = frame->height;
        format = frame->format;
        context = sws_alloc_context();
        if (!context)
            return {};
        av_opt_set_int(context, "srcw", width, 0);
        av_opt_set_int(context, "srch", height, 0);
        av_opt_set_int(context, "src_format", format, 0);
        av_opt_set_int(context, "dstw", width, 0);
        av_opt_set_int(context, "dsth", height, 0);
        av_opt_set_int(context, "dst_format", AV_PIX_FMT_RGB32, 0);
        av_opt_set_int(context, "sws_flags", SWS_BILINEAR, 0);
        av_opt_set_int(context, "threads", threads, 0);
        if (sws_init_context(context, nullptr, nullptr) < 0) {
            sws_freeContext(context);
            context = nullptr;
            return {};
        }
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // sws_scale_frame is the call that spreads the slices over the threads; it
    // writes into the picture's own memory through a buffer that frees nothing.
    AVFramePtr target(av_frame_alloc());
    if (!target)
        return {};
    target->buf[0] = av_buffer_create(image.bits(), int(image.sizeInBytes()), noRelease, nullptr, 0);
    if (!target->buf[0])
        return {};
    target->data[0] = image.bits();
    target->linesize[0] = int(image.bytesPerLine());
    target->width = width;
    target->height = height;
    target->format = AV_PIX_FMT_RGB32;
    if (sws_scale_frame(context, target.get(), frame) < 0)
        return {};
    return image;
}
