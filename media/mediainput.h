#pragma once

#include "ffmpegtools.h"

#include <QImage>
#include <QString>
#include <QTransform>

#include <atomic>
#include <functional>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

struct SwsContext;

struct AVCodecContextDeleter
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
using AVCodecContextPtr = std::unique_ptr<AVCodecContext, AVCodecContextDeleter>;

// An opened media file with its best video and audio streams.
class MediaInput
{
public:
    MediaInput() = default;
    MediaInput(const MediaInput &) = delete;
    MediaInput &operator=(const MediaInput &) = delete;
    ~MediaInput();

    // What open() returns for a FIFO, a device, a socket or a folder: reading
    // one could wait for ever.
    static constexpr int notRegularFile = FFERRTAG('N', 'R', 'E', 'G');

    // Called before every read of a file's bytes with what tells whether the
    // input was interrupted; false fails the read. Tests hold reads with it
    // the way a stalled network mount holds them; unset, FFmpeg reads the file.
    using ReadGate = std::function<bool(const std::function<bool()> &interrupted)>;
    // For every later open, on any thread; an empty gate ends it.
    static void setReadGate(ReadGate gate);

    // 0 or an FFmpeg error code; AVERROR_STREAM_NOT_FOUND when there is no picture.
    int open(const QString &path);
    // Ends a blocking open or read from another thread; every later read fails at once.
    void interrupt() { interrupted = true; }
    // A flag that interrupts as well while it is set (a job's stop request); it must outlive the input.
    void setStopFlag(const std::atomic<bool> *flag) { stopFlag = flag; }
    bool isInterrupted() const { return interrupted.load() || (stopFlag && stopFlag->load()); }
    AVFormatContext *format() const { return context; }
    AVStream *videoStream() const { return videoIndex >= 0 ? context->streams[videoIndex] : nullptr; }
    AVStream *audioStream() const { return audioIndex >= 0 ? context->streams[audioIndex] : nullptr; }
    int videoStreamIndex() const { return videoIndex; }
    int audioStreamIndex() const { return audioIndex; }
    // Of the whole file, in milliseconds; 0 when unknown.
    qint64 durationMs() const;
    // Frames per second of the video stream, 0 when unknown.
    double frameRate() const;
    // Time stamp of the first picture, in seconds, that positions count from.
    double startSeconds() const;
    // False where the container stamps only some pictures (MPEG program
    // streams): a seek by time can land on pictures whose times are another
    // picture's, so such a file is positioned by decoding from its start.
    bool seeksByTime() const { return timedPictures; }
    // Back to the first byte of a program or transport stream, where a file
    // of seeksByTime() false is read from; false for other containers, which
    // are opened anew instead.
    bool rewind();
    // How the decoded pictures are turned to be shown upright, from the
    // stream's display matrix (phones record the sensor's way up and say so
    // there); the identity when there is none.
    QTransform displayTransform() const;

private:
    int openContext(const QString &path);
    int openGatedIo(const QByteArray &name);
    void close();

    AVFormatContext *context = nullptr;
    // The bytes' own reader where a read gate stands in for FFmpeg's.
    AVIOContext *gatedIo = nullptr;
    int gatedFile = -1;
    ReadGate gate;
    int videoIndex = -1;
    int audioIndex = -1;
    bool timedPictures = true;
    std::atomic<bool> interrupted { false };
    const std::atomic<bool> *stopFlag = nullptr;
};

// FFmpeg's own wording of an error code, for the failure texts that name the cause.
QString mediaErrorText(int code);

// threads 0: one per processor.
AVCodecContextPtr openDecoder(const AVStream *stream, int threads);

// Seconds of a frame's best time stamp, relative to the given start; NaN when it has none.
double frameSeconds(const AVFrame *frame, const AVStream *stream, double startSeconds);

// The picture as the transform shows it; itself for the identity.
QImage turned(QImage picture, const QTransform &transform);

// Decoded pictures into QImage::Format_RGB32, the byte order Qt paints directly.
class PictureConverter
{
public:
    PictureConverter() = default;
    PictureConverter(const PictureConverter &) = delete;
    PictureConverter &operator=(const PictureConverter &) = delete;
    ~PictureConverter();

    // threads 0: one per processor. Set before the first picture.
    void setThreads(int count) { threads = count; }
    QImage convert(const AVFrame *frame);

private:
    SwsContext *context = nullptr;
    int width = 0;
    int height = 0;
    int format = -1;
    int threads = 1;
};
