#include "videoframeextractor.h"

#include "ffmpegtools.h"

#include "base/pooljob.h"

#include <QCoreApplication>
#include <QThread>

#include <limits>

namespace {
// Further ahead than this, a seek is cheaper than decoding everything between.
constexpr qint64 decodeAheadMs = 2000;
// How far before the asked time the first retry seeks when a seek landed
// past it; each further retry goes twice as far.
constexpr qint64 seekBackMs = 1000;
// Time stamps in milliseconds are rounded; this much earlier still counts as "at".
constexpr AVRational msTolerance { 1, 10000 };
constexpr AVRational milliseconds { 1, 1000 };
} // namespace

FrameReader::FrameReader()
    : packet(av_packet_alloc())
    , frame(av_frame_alloc())
{ }

FrameReader::~FrameReader() = default;

FrameReader::Status FrameReader::open(const QString &file, int *error)
{
    decoder.reset();
    positioned = false;
    path = file;
    const int rc = input.open(file);
    if (error)
        *error = rc;
    if (rc == AVERROR_STREAM_NOT_FOUND)
        return Status::NoVideo;
    if (rc < 0)
        return Status::CannotOpen;
    decoder = openDecoder(input.videoStream(), 0);
    if (!decoder)
        return Status::NoDecoder;
    const AVStream *stream = input.videoStream();
    startTicks = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    upright = input.displayTransform();
    return Status::Ok;
}

AVRational FrameReader::timeBase() const
{
    const AVStream *stream = input.videoStream();
    return stream ? stream->time_base : milliseconds;
}

AVRational FrameReader::streamRate() const
{
    AVStream *stream = input.videoStream();
    if (!stream)
        return { 0, 1 };
    const AVRational rate = av_guess_frame_rate(input.format(), stream, nullptr);
    return rate.num > 0 && rate.den > 0 ? rate : AVRational { 0, 1 };
}

void FrameReader::seekTo(qint64 ticks)
{
    ticks = qMax<qint64>(0, ticks);
    if (!input.seeksByTime()) {
        restart();
        return;
    }
    AVFormatContext *format = input.format();
    int rc = av_seek_frame(format, input.videoStreamIndex(), startTicks + ticks, AVSEEK_FLAG_BACKWARD);
    if (rc < 0)
        rc = av_seek_frame(
            format, -1, av_rescale_q(startTicks + ticks, timeBase(), AV_TIME_BASE_Q), AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        restart();
        return;
    }
    avcodec_flush_buffers(decoder.get());
    positionAfterSeek(ticks);
}

void FrameReader::restart()
{
    if (input.rewind()) {
        avcodec_flush_buffers(decoder.get());
        positionAfterSeek(0);
        return;
    }
    // Opened anew, the demuxer reads from the first byte, whatever the container.
    const QString file = path;
    if (open(file) != Status::Ok) {
        decoder.reset();
        return;
    }
    positionAfterSeek(0);
}

void FrameReader::positionAfterSeek(qint64 ticks)
{
    lastPts = std::numeric_limits<qint64>::min();
    drained = false;
    positioned = true;
    seekedTo = ticks;
    awaitingKeyFrame = ticks > 0;
    checkLanding = true;
}

qint64 FrameReader::pictureTime(const AVFrame *picture, qint64 previous, qint64 frameTicks) const
{
    // MPEG program streams stamp only some pictures, and where several small
    // pictures share a packet the stamp can belong to an earlier one: FFmpeg's
    // best guess then repeats and skips. Pictures come in display order, so a
    // picture without a time of its own, or with one not after the picture
    // before, follows that picture.
    const bool afterAnother = previous != std::numeric_limits<qint64>::min();
    if (picture->pts == AV_NOPTS_VALUE && afterAnother)
        return previous + frameTicks;
    const qint64 stamp = picture->pts != AV_NOPTS_VALUE ? picture->pts : picture->best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE)
        return afterAnother ? previous + frameTicks : seekedTo;
    const qint64 pts = stamp - startTicks;
    return afterAnother && pts <= previous ? previous + frameTicks : pts;
}

FrameReader::Status FrameReader::read(qint64 ms, QImage *image, qint64 *ptsMs)
{
    const AVRational base = timeBase();
    qint64 pts = 0;
    // The first tick no earlier than a hair before the asked time: in a
    // coarse time base (1/25 s) a tolerance of whole ticks would take the
    // picture before.
    const qint64 earliest = av_rescale_q_rnd(qMax<qint64>(0, ms) * msTolerance.den / 1000 - 1, msTolerance, base,
        AVRounding(AV_ROUND_UP | AV_ROUND_PASS_MINMAX));
    const Status status = readAt(qMax<qint64>(0, earliest), 0, image, &pts);
    if (status == Status::Ok && ptsMs)
        *ptsMs = av_rescale_q(pts, base, milliseconds);
    return status;
}

FrameReader::Status FrameReader::readAt(qint64 ticks, qint64 tolerance, QImage *image, qint64 *ptsTicks)
{
    if (!decoder)
        return Status::CannotOpen;
    const AVRational base = timeBase();
    ticks = qMax<qint64>(0, ticks);
    tolerance = qMax<qint64>(0, tolerance);
    const qint64 earliest = ticks - tolerance;
    // The last decoded picture is used up: an earlier or equal time needs the key frame again.
    const bool farAhead = input.seeksByTime() && lastPts != std::numeric_limits<qint64>::min()
        && earliest - lastPts > av_rescale_q(decodeAheadMs, milliseconds, base);
    if (!positioned || earliest <= lastPts || farAhead)
        seekTo(earliest);
    const AVRational rate = streamRate();
    const qint64 frameTicks
        = rate.num > 0 ? qMax<qint64>(1, av_rescale_q(1, av_inv_q(rate), base)) : av_rescale_q(40, milliseconds, base);
    qint64 back = av_rescale_q(seekBackMs, milliseconds, base);
    bool restarted = false;
    for (;;) {
        if (!decoder)
            return Status::CannotOpen;
        int rc = avcodec_receive_frame(decoder.get(), frame.get());
        if (rc >= 0) {
            const qint64 pts = pictureTime(frame.get(), lastPts, frameTicks);
            // Pictures decoded before the first key frame after a seek miss their references.
            if (awaitingKeyFrame && !frame->key_frame && frame->pict_type != AV_PICTURE_TYPE_I) {
                av_frame_unref(frame.get());
                continue;
            }
            awaitingKeyFrame = false;
            if (checkLanding) {
                checkLanding = false;
                if (pts > ticks + tolerance && (seekedTo > 0 || !restarted)) {
                    // The seek landed past the asked time: the pictures between would be skipped.
                    av_frame_unref(frame.get());
                    if (seekedTo > 0) {
                        seekTo(earliest - back);
                        back *= 2;
                    } else {
                        restarted = true;
                        restart();
                    }
                    continue;
                }
            }
            lastPts = pts;
            if (pts < earliest) {
                av_frame_unref(frame.get());
                continue;
            }
            QImage picture = turned(converter.convert(frame.get()), upright);
            av_frame_unref(frame.get());
            if (picture.isNull())
                continue;
            if (image)
                *image = std::move(picture);
            if (ptsTicks)
                *ptsTicks = pts;
            return Status::Ok;
        }
        if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF)
            continue;
        if (rc == AVERROR_EOF || drained) {
            // The decoder has given all it had: the next request must seek.
            positioned = false;
            return Status::EndOfFile;
        }
        rc = av_read_frame(input.format(), packet.get());
        if (rc < 0) {
            avcodec_send_packet(decoder.get(), nullptr);
            drained = true;
            continue;
        }
        if (packet->stream_index == input.videoStreamIndex())
            avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
    }
}

class VideoFrameExtractor::Worker : public QObject
{
public:
    FrameReader reader;
    QString openedPath;
    bool opened = false;
};

VideoFrameExtractor::VideoFrameExtractor(QObject *parent)
    : QObject(parent)
    , thread(new QThread(this))
    , worker(new Worker)
{
    worker->moveToThread(thread);
    thread->start();
}

VideoFrameExtractor::~VideoFrameExtractor()
{
    worker->reader.interrupt();
    // Ended from its own queue, after every request, with the worker's last
    // writes published for the delete below.
    queueOnThreadOf(worker, [ending = thread] {
        PoolJob::handOver();
        ending->quit();
    });
    thread->wait();
    PoolJob::takeOver();
    delete worker;
}

void VideoFrameExtractor::extract(qint64 ms)
{
    queueOnThreadOf(worker, [this, path = sourcePath, ms] {
        // The answers are emitted on the extractor's own thread.
        const auto fail = [this](FrameReader::Status status, const QString &text) {
            queueOnThreadOf(this, [this, status, text] { emit failed(status, text); });
        };
        if (!worker->opened || worker->openedPath != path) {
            int code = 0;
            const FrameReader::Status status = worker->reader.open(path, &code);
            worker->opened = status == FrameReader::Status::Ok;
            worker->openedPath = path;
            switch (status) {
            case FrameReader::Status::Ok:
                break;
            case FrameReader::Status::NoVideo:
                fail(status, QCoreApplication::translate("VideoPlayer", "No video stream in %1").arg(path));
                return;
            case FrameReader::Status::NoDecoder:
                fail(status, QCoreApplication::translate("VideoPlayer", "Cannot decode the video of %1").arg(path));
                return;
            default:
                fail(status,
                    QCoreApplication::translate("VideoPlayer", "Cannot open %1: %2").arg(path, mediaErrorText(code)));
                return;
            }
        }
        QImage image;
        qint64 pts = 0;
        if (worker->reader.read(ms, &image, &pts) == FrameReader::Status::Ok)
            queueOnThreadOf(this, [this, image, pts] { emit frameExtracted(image, pts); });
        else
            fail(FrameReader::Status::EndOfFile,
                QCoreApplication::translate("VideoPlayer", "The video ends before %1 ms").arg(ms));
    });
}
