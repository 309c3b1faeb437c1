#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

class QAudioSink;
class QIODevice;

// Where the player's sound goes: interleaved signed 16-bit samples. Every call
// comes from the player's audio thread, so an implementation needs no locking
// of its own. The player takes its clock from what the output has consumed, so
// an output must consume in real time while it is not paused.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    virtual bool start(int sampleRate, int channels) = 0;
    // Bytes taken, 0 when the output is full.
    virtual qint64 write(const char *data, qint64 size) = 0;
    // Bytes written but not heard yet.
    virtual qint64 bufferedBytes() = 0;
    virtual void setPaused(bool paused) = 0;
    // 0 to 1, linear; a muted player sets 0.
    virtual void setVolume(qreal volume) = 0;
    // Called once per pass of the audio thread.
    virtual void service() { }
};

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

// A monotonic time in nanoseconds. Playback reads the system's unless a test
// drives the time itself.
using MonotonicClock = std::function<qint64()>;

// Consumes samples at the rate a sound card would and discards them: the
// player keeps its audio clock, and its tests their pace, without a device.
class NullAudioOutput : public AudioOutput
{
public:
    explicit NullAudioOutput(MonotonicClock clock = {})
        : clock(std::move(clock))
    { }
    bool start(int sampleRate, int channels) override;
    qint64 write(const char *data, qint64 size) override;
    qint64 bufferedBytes() override;
    void setPaused(bool paused) override;
    void setVolume(qreal volume) override { currentVolume = volume; }

    qreal volume() const { return currentVolume; }

private:
    void drain();
    qint64 nowNs() const { return clock ? clock() : timer.nsecsElapsed(); }

    MonotonicClock clock;
    QElapsedTimer timer;
    qint64 lastNs = 0;
    double level = 0.0;
    double bytesPerSecond = 0.0;
    qint64 capacity = 0;
    bool paused = false;
    qreal currentVolume = 1.0;
};

// The default sound device through Qt Multimedia.
class QtAudioOutput : public AudioOutput
{
public:
    QtAudioOutput();
    ~QtAudioOutput() override;
    bool start(int sampleRate, int channels) override;
    qint64 write(const char *data, qint64 size) override;
    qint64 bufferedBytes() override;
    void setPaused(bool paused) override;
    void setVolume(qreal volume) override;
    void service() override;

private:
    std::unique_ptr<QAudioSink> sink;
    QIODevice *device = nullptr;
};

// The default sound device; the player falls back to the null output when it
// does not start.
std::unique_ptr<AudioOutput> createDefaultAudioOutput();
