#pragma once

#include "encoderbase.h"
#include "generatedaudiotrack.h"
#include "media/ffmpegtools.h"
#include "postprocessfiltergraph.h"

struct AVFormatContext;
struct AVStream;
struct SwsContext;

// Writes the render through FFmpeg: one video stream, for most formats the
// generated sound track, and optionally the post-process effect graph that
// every picture passes through. Lives in the job thread.
class QVideoEncoder : public EncoderBase
{
    Q_OBJECT
public:
    QVideoEncoder();
    ~QVideoEncoder() override;

    // What follows the output name in the written file's name for the format.
    static QString fileEnding(const QString &format);

    QVariantMap createFile(const EncoderSettings &request) override;
    QString close() override;
    // Takes pictures of exactly the announced size in QImage::Format_ARGB32.
    int encodeImage(const QImage &image) override;
    bool isOpen() override { return open; }
    // The animation options; an animated PNG takes its loop count from them.
    void setSettings(const QVariantMap &settings) override;

private:
    QVariantMap fail(const QString &reason);
    int setupVideoStream(const AVCodec *codec, AVPixelFormat pixelFormat);
    AVFrame *convertPicture(const QImage &image);
    int encodeFrame(AVFrame *frame);
    int drainVideoPackets();
    void finishStreams();
    void releaseAll();

    int width = 0;
    int height = 0;
    double fps = 25.0;
    int gop = 0;
    double q = 10.0;
    int crf = 0;
    int quantiser = 0;
    // 0: one per processor.
    int conversionThreads = 0;
    int frameCount = 0;
    qint64 nextPts = 0;
    qint64 picturesTaken = 0;

    AVFormatContext *container = nullptr;
    AVStream *videoStream = nullptr;
    AVCodecContext *videoContext = nullptr;
    SwsContext *scaler = nullptr;
    AVFramePtr videoFrame;
    AVPacketPtr packet;
    GeneratedAudioTrack audio;
    PostProcessFilterGraph filterGraph;
    bool applyFilters = false;
    bool keepsAlpha = false;

    QString outputPath;
    QString extension;
    QString suffix;
    bool open = false;
    bool hasAudio = true;
    QVariantMap settings;
};
