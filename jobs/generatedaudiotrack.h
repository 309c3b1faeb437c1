#pragma once

#include "media/ffmpegtools.h"

#include <QtGlobal>

#include <vector>

struct AVFormatContext;
struct AVStream;
struct SwrContext;

// The near-silent sound track that most video formats carry beside the
// pictures. Samples are generated as interleaved signed 16-bit values and go
// through the resampler into whatever sample format the encoder wants. The
// track follows the video and ends with the last picture.
class GeneratedAudioTrack
{
public:
    enum Status { Ready, CodecNotFound, StreamFailed, OpenFailed };

    GeneratedAudioTrack() = default;
    GeneratedAudioTrack(const GeneratedAudioTrack &) = delete;
    GeneratedAudioTrack &operator=(const GeneratedAudioTrack &) = delete;
    ~GeneratedAudioTrack() { release(); }

    // Adds the stream to the container and opens its encoder; must come before
    // the container header is written.
    Status open(AVFormatContext *container, AVCodecID codecId, double fps, int frameCount, double q);
    // Writes the samples that belong to the first videoFrames pictures.
    void writeFor(qint64 videoFrames);
    // Writes the rest of the track and everything the encoder still holds.
    void finish(qint64 videoFrames);
    void release();

    AVStream *stream() const { return audioStream; }
    int sampleRate() const;

private:
    qint64 targetSamples(qint64 videoFrames) const;
    bool writeFrame(int samples);
    void drainPackets();

    AVFormatContext *container = nullptr;
    AVStream *audioStream = nullptr;
    AVCodecContext *context = nullptr;
    SwrContext *resampler = nullptr;
    AVPacketPtr packet;
    std::vector<qint16> generated;
    int frameSize = 0;
    bool shortLastFrame = false;
    qint64 sampleCount = 0;
    double fps = 25.0;
    float t = 0.f;
    float tincr = 0.f;
    float tincr2 = 0.f;
};
