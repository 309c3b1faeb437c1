#pragma once

#include "ffmpegtools.h"
#include "mediainput.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <limits>

class QThread;

// Reads single pictures by time: the first picture at or after the asked
// time, decoded from the key frame at or before it. Consecutive requests
// forward in time go on decoding where the last one stopped. Containers whose
// seek lands past the asked time (MPEG program and transport streams) are
// seeked further back until a key frame before it, or decoded from the start.
class FrameReader
{
public:
    enum class Status { Ok, CannotOpen, NoVideo, NoDecoder, EndOfFile };

    FrameReader();
    ~FrameReader();
    FrameReader(const FrameReader &) = delete;
    FrameReader &operator=(const FrameReader &) = delete;

    // *error gets the FFmpeg code of a CannotOpen.
    Status open(const QString &path, int *error = nullptr);
    bool isOpen() const { return decoder != nullptr; }
    // From any thread: a blocking open or read ends, and so does every later one.
    void interrupt() { input.interrupt(); }
    // Interrupts as well while set; the flag must outlive the reader.
    void setStopFlag(const std::atomic<bool> *flag) { input.setStopFlag(flag); }
    Status read(qint64 ms, QImage *image, qint64 *ptsMs);
    // Times in the video stream's time base, counted from its first picture:
    // the first picture no earlier than ticks - tolerance; *ptsTicks gets its time.
    Status readAt(qint64 ticks, qint64 tolerance, QImage *image, qint64 *ptsTicks);
    AVRational timeBase() const;
    // The stream's own frame rate, {0, 1} when unknown.
    AVRational streamRate() const;
    qint64 durationMs() const { return input.durationMs(); }
    double frameRate() const { return input.frameRate(); }

private:
    // From the key frame at or before `ticks`; at or below 0, from the start.
    void seekTo(qint64 ticks);
    void restart();
    void positionAfterSeek(qint64 ticks);
    qint64 pictureTime(const AVFrame *picture, qint64 previous, qint64 frameTicks) const;

    QString path;

    MediaInput input;
    AVCodecContextPtr decoder;
    PictureConverter converter;
    QTransform upright;
    AVPacketPtr packet;
    AVFramePtr frame;
    qint64 startTicks = 0;
    qint64 lastPts = std::numeric_limits<qint64>::min();
    // Where the last seek went; the pictures before the next key frame are not whole.
    qint64 seekedTo = 0;
    bool awaitingKeyFrame = false;
    // The first picture after a seek tells whether the seek went far enough back.
    bool checkLanding = false;
    bool positioned = false;
    bool drained = false;
};

// FrameReader on a thread of its own: extract() returns at once and the
// answer comes as frameExtracted or failed, one per request, in order, emitted
// on the extractor's thread.
class VideoFrameExtractor : public QObject
{
    Q_OBJECT
public:
    explicit VideoFrameExtractor(QObject *parent = nullptr);
    ~VideoFrameExtractor() override;

    void setSource(const QString &path) { sourcePath = path; }
    QString source() const { return sourcePath; }
    void extract(qint64 ms);

signals:
    void frameExtracted(const QImage &image, qint64 ptsMs);
    void failed(FrameReader::Status status, const QString &text);

private:
    class Worker;
    QString sourcePath;
    QThread *thread = nullptr;
    Worker *worker = nullptr;
};
