#include "videoframeextractor.h"

#include "ffmpegtools.h"

#include "base/pooljob.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace {
// Time stamps are rounded to the stream's time base; this much earlier still counts as "at".
constexpr double timeTolerance = 1e-4;
// Further ahead than this, a seek is cheaper than decoding everything between.
constexpr double decodeAheadSeconds = 2.0;
} // namespace

FrameReader::FrameReader()
    : packet(av_packet_alloc())
    , frame(av_frame_alloc())
{ }

FrameReader::~FrameReader() = default;

FrameReader::Status FrameReader::open(const QString &path, int *error)
{
    decoder.reset();
    positioned = false;
    const int rc = input.open(path);
    if (error)
        *error = rc;
    if (rc == AVERROR_STREAM_NOT_FOUND)
        return Status::NoVideo;
    if (rc < 0)
        return Status::CannotOpen;
    decoder = openDecoder(input.videoStream(), 0);
    if (!decoder)
        return Status::NoDecoder;
    startSeconds = input.startSeconds();
    return Status::Ok;
}

bool FrameReader::seekTo(double seconds)
{
    const AVStream *stream = input.videoStream();
    const double at = seconds + startSeconds;
    const qint64 ts = qint64(std::floor(at / av_q2d(stream->time_base)));
    int rc = av_seek_frame(input.format(), input.videoStreamIndex(), ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0)
        rc = av_seek_frame(input.format(), -1, qint64(at * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(decoder.get());
    lastPts = -std::numeric_limits<double>::infinity();
    drained = false;
    positioned = rc >= 0;
    return positioned;
}

FrameReader::Status FrameReader::read(qint64 ms, QImage *image, qint64 *ptsMs)
{
    if (!decoder)
        return Status::CannotOpen;
    const double target = qMax<qint64>(0, ms) / 1000.0;
    // The last decoded picture is used up: an earlier or equal time needs the key frame again.
    if (!positioned || target <= lastPts + timeTolerance || target - lastPts > decodeAheadSeconds)
        seekTo(target);
    const AVStream *stream = input.videoStream();
    const double step = input.frameRate() > 0.0 ? 1.0 / input.frameRate() : 0.04;
    for (;;) {
        int rc = avcodec_receive_frame(decoder.get(), frame.get());
        if (rc >= 0) {
            double pts = frameSeconds(frame.get(), stream, startSeconds);
            if (std::isnan(pts))
                pts = lastPts + step;
            lastPts = pts;
            if (pts + timeTolerance < target) {
                av_frame_unref(frame.get());
                continue;
            }
            QImage picture = converter.convert(frame.get());
            av_frame_unref(frame.get());
            if (picture.isNull())
                continue;
            if (image)
                *image = std::move(picture);
            if (ptsMs)
                *ptsMs = qint64(std::llround(pts * 1000.0));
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
