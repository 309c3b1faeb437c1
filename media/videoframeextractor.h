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
// forward in time go on decoding where the last one stopped.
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
    Status read(qint64 ms, QImage *image, qint64 *ptsMs);
    qint64 durationMs() const { return input.durationMs(); }
    double frameRate() const { return input.frameRate(); }

private:
    bool seekTo(double seconds);

    MediaInput input;
    AVCodecContextPtr decoder;
    PictureConverter converter;
    AVPacketPtr packet;
    AVFramePtr frame;
    double startSeconds = 0.0;
    double lastPts = -std::numeric_limits<double>::infinity();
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
