/*
 * Plays interleaved 16-bit samples in two ways: by clock arithmetic alone, or through a QAudioSink
 * on the default device. In both, start() must succeed before samples are written; write() then
 * takes only what fits in a bounded buffer, and bufferedBytes() tells what is still queued. The
 * clocked output has no running consumer, so its calls first settle the fill level through
 * drain().
 */
#include "audiooutput.h"

#include "medialog.h"

#include <QAbstractEventDispatcher>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {
// About what a sound server keeps queued.
constexpr double nullOutputBufferSeconds = 0.2;
} // namespace

bool NullAudioOutput::start(int sampleRate, int channels)
{
    if (sampleRate <= 0 || channels <= 0)
        return false;
    bytesPerSecond = double(sampleRate) * channels * 2;
    // Cut to a multiple of 4 bytes, one stereo frame: 48000 Hz stereo gives 192000 bytes per
    // second and a capacity of 38400.
    capacity = qint64(bytesPerSecond * nullOutputBufferSeconds) & ~qint64(3);
    level = 0.0;
    timer.start();
    lastNs = nowNs();
    return true;
}

void NullAudioOutput::drain()
{
    // Consumption is worked out from the time since the last call: 50 ms at 192000 bytes per
    // second removes 9600, never going below empty.
    const qint64 now = nowNs();
    if (!paused)
        level = qMax(0.0, level - (now - lastNs) * 1e-9 * bytesPerSecond);
    // Moved on while paused too, or the whole pause would count as played after resuming.
    lastNs = now;
}

qint64 NullAudioOutput::write(const char *, qint64 size)
{
    drain();
    const qint64 free = qMax<qint64>(0, capacity - qint64(level + 0.5));
    const qint64 taken = qMin(free, size) & ~qint64(3);
    level += taken;
    return taken;
}

qint64 NullAudioOutput::bufferedBytes()
{
    drain();
    return qint64(level);
}

void NullAudioOutput::setPaused(bool pause)
{
    // Settles the time so far under the old state before the switch.
    drain();
    paused = pause;
}

QtAudioOutput::QtAudioOutput() = default;

QtAudioOutput::~QtAudioOutput()
{
    if (sink)
        sink->stop();
}

bool QtAudioOutput::start(int sampleRate, int channels)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!output.isFormatSupported(format)) {
        qCDebug(lcMedia) << "QtAudioOutput: the sound device refuses" << sampleRate << "Hz," << channels << "channels";
        return false;
    }
    sink = std::make_unique<QAudioSink>(output, format);
    // The sink owns the device it returns, so the pointer is dropped whenever the sink is.
    device = sink->start();
    if (!device || sink->error() != QAudio::NoError) {
        sink.reset();
        device = nullptr;
        return false;
    }
    return true;
}

qint64 QtAudioOutput::write(const char *data, qint64 size)
{
    const qint64 free = qMin(size, sink->bytesFree());
    if (free <= 0)
        return 0;
    // A failed write gives -1, which callers see as 0, the same as a full buffer.
    return qMax<qint64>(0, device->write(data, free));
}

qint64 QtAudioOutput::bufferedBytes()
{
    return qMax<qint64>(0, sink->bufferSize() - sink->bytesFree());
}

void QtAudioOutput::setPaused(bool paused)
{
    if (paused)
        sink->suspend();
    else
        sink->resume();
}

void QtAudioOutput::setVolume(qreal volume)
{
    sink->setVolume(volume);
}

void QtAudioOutput::service()
{
    // The sink's notifications are events of the thread that created it.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->processEvents(QEventLoop::AllEvents);
}

std::unique_ptr<AudioOutput> createDefaultAudioOutput()
{
    return std::make_unique<QtAudioOutput>();
}
