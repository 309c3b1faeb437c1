/*
 * Plays one media file at a time: PlayerEngine does the work on its own threads, and VideoPlayer
 * steers it and turns its results into signals. The demux thread fills two packet queues; the
 * video thread decodes pictures, the picture thread converts them and holds them until the clock
 * reaches their time, and the audio thread writes sound and corrects that clock. A seek raises a
 * serial and play() raises a generation, so work that carries an old number is dropped. The engine
 * opens the file first, and start() may run only after handleOpened() has read what was found.
 * Converted pictures reach the owner through a slot that holds one picture.
 */
#include "videoplayer.h"

#include "ffmpegtools.h"
#include "mediainput.h"
#include "medialog.h"

#include "base/pooljob.h"

#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <vector>

extern "C" {
#include <libswresample/swresample.h>
}

namespace {
// Packets read ahead per stream before the reader waits, and a cap on all of
// them for files whose streams are interleaved far apart.
constexpr size_t enoughPackets = 32;
// Also limits how much seekDemuxer() reads in search of a key frame.
constexpr qint64 maxQueuedBytes = 16 * 1024 * 1024;
// Decoded pictures waiting for their conversion and their time.
constexpr size_t picturesAhead = 3;
// How long a waiting thread sleeps at most before it looks again.
constexpr std::chrono::milliseconds pollInterval { 10 };
// A seek that lands past its target goes 1, 2, 4 ... seconds further back,
// then reads from the start.
constexpr double landingAttempts = 16.0;

// One entry of a PacketQueue, tagged with the serial in force when the demux thread queued it.
struct QueuedPacket
{
    // Null: the end of the stream, after which the decoder is drained.
    AVPacketPtr packet;
    // A change of this number tells the decoding loops to flush their decoder and restart their
    // time count.
    int serial = 0;
};

struct DecodedPicture
{
    // Null: the end of the stream, whose time is `pts`.
    AVFramePtr frame;
    double pts = 0.0;
    int serial = 0;
};

// Has no lock of its own: PlayerEngine calls it with its mutex held. `bytes` stays the sum of the
// queued packets' sizes, which queuesFull() relies on.
struct PacketQueue
{
    std::deque<QueuedPacket> items;
    qint64 bytes = 0;

    void push(AVPacketPtr packet, int serial)
    {
        // The size is taken before the move in the next step, which leaves `packet` null. An end
        // marker counts as 0 bytes.
        bytes += packet ? packet->size : 0;
        items.push_back({ std::move(packet), serial });
    }
    QueuedPacket pop()
    {
        // The queue must not be empty; takePacket() waits for an entry before it calls this.
        QueuedPacket item = std::move(items.front());
        items.pop_front();
        bytes -= item.packet ? item.packet->size : 0;
        return item;
    }
    void clear()
    {
        items.clear();
        bytes = 0;
    }
};

// The fraction of a microsecond is cut off: 0.0123456 s gives 12345. Callers cap the result with
// pollInterval.
std::chrono::microseconds seconds(double value)
{
    return std::chrono::microseconds(qint64(value * 1e6));
}
} // namespace

// Media time in seconds. Between the sound's updates it runs on the system
// time, so it also serves files without sound and the sound's gaps.
class PlaybackClock
{
public:
    PlaybackClock() { timer.start(); }

    // Set before the engine's threads start.
    void setSource(MonotonicClock clock) { source = std::move(clock); }
    const MonotonicClock &timeSource() const { return source; }

    // Running time is the system time plus a fixed offset. If set(5) is called at system time 100,
    // drift is -95, and at system time 102 this returns 7.
    double now() const
    {
        std::lock_guard lock(mutex);
        return paused ? pausedAt : drift + systemSeconds();
    }
    // While paused only the frozen time moves, so a seek during a pause takes effect without
    // starting the clock.
    void set(double pts)
    {
        std::lock_guard lock(mutex);
        if (paused)
            pausedAt = pts;
        else
            drift = pts - systemSeconds();
    }
    // Freezes the time or picks it up where it was frozen. Paused at 7 and resumed at system time
    // 110, drift becomes -103 and now() is still 7. A repeated call must change nothing, since
    // drift is out of date during a pause.
    void setPaused(bool pause)
    {
        std::lock_guard lock(mutex);
        if (pause == paused)
            return;
        if (pause)
            pausedAt = drift + systemSeconds();
        else
            drift = pausedAt - systemSeconds();
        paused = pause;
    }

private:
    // The source, when one is set, counts in nanoseconds just as the timer does.
    double systemSeconds() const { return (source ? source() : timer.nsecsElapsed()) * 1e-9; }

    // The engine calls the clock while it holds its own mutex. The methods here never take that
    // one, so the two locks are always taken in the same order.
    mutable std::mutex mutex;
    MonotonicClock source;
    QElapsedTimer timer;
    double drift = 0.0;
    double pausedAt = 0.0;
    bool paused = false;
};

// Serves a single playback: play() builds a new one each time, and destroying it ends and joins
// its threads. The public functions are called by the owner and hand requests over through the
// fields under `mutex`.
class PlayerEngine
{
public:
    PlayerEngine(VideoPlayer *owner, int generation, qint64 startMs, bool clockOn, MonotonicClock time,
        AudioOutputFactory factory, qreal volume);
    ~PlayerEngine();

    // Set by the demux thread's open before it reports to the owner, read
    // by the others from then on.
    MediaInput input;
    AVCodecContextPtr videoDecoder;
    AVCodecContextPtr audioDecoder;
    QTransform upright;

    // Starts the demux thread, which opens the file and reports the outcome
    // to the owner's handleOpened(); once the owner calls start() it reads on.
    void open(const QString &path);
    void start();
    void setPaused(bool pause);
    void seek(qint64 ms);
    void setVolume(qreal volume);
    VideoPlayer::Statistics statistics();
    int currentSerial()
    {
        std::lock_guard lock(mutex);
        return serial;
    }

private:
    // False when the file cannot be played or the engine ends.
    bool openInput(const QString &path);
    void demuxLoop();
    // Positions the demuxer for a picture at ms; returns the packets it read to find where it landed.
    std::vector<AVPacketPtr> seekDemuxer(qint64 ms);
    void videoLoop();
    void pictureLoop();
    void audioLoop();
    // Blocks while enough pictures wait; false when the picture is out of date or the engine ends.
    bool queuePicture(AVFramePtr frame, double pts, int serial);
    // False once the engine is aborting; target is the seek target the packet belongs to.
    bool takePacket(PacketQueue &queue, QueuedPacket &item, double &target);
    // Reads both queues, so the mutex must be held.
    bool queuesFull() const;
    // Shows the picture at its time; false when a seek or the end of the engine overtook it.
    bool present(const QImage &image, double pts, int serial);
    bool waitUntil(double pts, int serial);
    bool writeSound(AudioOutput &output, const uint8_t *data, qint64 size, double pts, int serial);

    VideoPlayer *owner;
    // Sent back with the open and end reports, so that the owner can ignore those of an engine it
    // has replaced.
    const int generation;
    // When false, pictures are shown as soon as they are converted, and sound is decoded but not
    // written.
    bool clockEnabled = true;
    // Time stamp at which the file begins. Media time here counts from 0, so seekDemuxer() adds
    // this to reach the container's own times.
    double startSeconds = 0.0;
    // Stays at 0.04 s, 25 pictures a second, when the file gives no usable frame rate.
    double frameDuration = 0.04;
    AudioOutputFactory audioFactory;

    // Guards the fields from `abort` to `pictures`, which the owner and the engine's threads
    // share.
    std::mutex mutex;
    // Shared by waiters with different conditions, hence notify_all() everywhere: notify_one()
    // could wake a thread that has nothing to do and leave the right one asleep.
    std::condition_variable wake;
    bool abort = false;
    bool started = false;
    bool paused = false;
    bool seekRequested = false;
    qint64 seekMs = 0;
    // Raised by every seek; packets and pictures of an older serial are dropped.
    int serial = 0;
    // In seconds from the file's start. It changes together with `serial` under one lock, so a
    // packet just taken from a queue belongs to this target.
    double seekTarget = 0.0;
    // A seek while paused shows its picture at once.
    bool showNext = false;
    // The sound waits for the first picture after a start or a seek.
    bool firstShown = false;
    // Set once the end markers are queued; the demux thread then sleeps until a seek or the end of
    // the engine.
    bool endOfFile = false;
    // Starts true so that the first sound written also hands the initial volume to the output.
    bool volumeChanged = true;
    qreal volume = 1.0;
    // True once sound has set the clock; before that maxDriftMs is not measured.
    bool audioClock = false;
    VideoPlayer::Statistics stats;
    PacketQueue videoQueue;
    PacketQueue audioQueue;
    std::deque<DecodedPicture> pictures;
    PlaybackClock clock;

    std::unique_ptr<QThread> demuxThread;
    std::unique_ptr<QThread> videoThread;
    std::unique_ptr<QThread> pictureThread;
    std::unique_ptr<QThread> audioThread;
};

PlayerEngine::~PlayerEngine()
{
    {
        // Set under the lock, or a thread that has just tested its condition and is about to sleep
        // could miss the wake-up and never end.
        std::lock_guard lock(mutex);
        abort = true;
    }
    // A read that waits on a slow or stalled file gives up.
    input.interrupt();
    wake.notify_all();
    for (auto *thread : { &demuxThread, &videoThread, &pictureThread, &audioThread }) {
        if (*thread)
            (*thread)->wait();
    }
    // Each thread published its last writes as it ended.
    PoolJob::takeOver();
}

PlayerEngine::PlayerEngine(VideoPlayer *owner, int generation, qint64 startMs, bool clockOn, MonotonicClock time,
    AudioOutputFactory factory, qreal startVolume)
    : owner(owner)
    , generation(generation)
    , clockEnabled(clockOn)
    , audioFactory(std::move(factory))
    , volume(startVolume)
{
    clock.setSource(std::move(time));
    // A start position is simply a seek waiting before the demux thread exists. demuxLoop()
    // handles it before it reads its first packet, so nothing from the file's beginning is decoded
    // or shown.
    if (startMs > 0) {
        seekRequested = true;
        seekMs = startMs;
    }
}

void PlayerEngine::open(const QString &path)
{
    demuxThread.reset(QThread::create([this, path] {
        if (openInput(path))
            demuxLoop();
        PoolJob::handOver();
    }));
    demuxThread->start();
}

bool PlayerEngine::openInput(const QString &path)
{
    VideoPlayer::Error error = VideoPlayer::Error::None;
    // The file is opened without holding the mutex, as this can block for long; the destructor
    // ends it through input.interrupt().
    const int rc = input.open(path);
    if (rc == AVERROR_STREAM_NOT_FOUND) {
        error = VideoPlayer::Error::NoVideo;
    } else if (rc < 0) {
        error = VideoPlayer::Error::CannotOpen;
    } else if (videoDecoder = openDecoder(input.videoStream(), 0); !videoDecoder) {
        error = VideoPlayer::Error::NoDecoder;
    } else {
        // Sound that cannot be decoded is no error: audioDecoder stays null and the file plays as
        // one without sound. A rate or channel count of 0 is ruled out too, since writeSound()
        // divides by their product.
        if (const AVStream *sound = input.audioStream()) {
            audioDecoder = openDecoder(sound, 1);
            if (audioDecoder && (audioDecoder->sample_rate <= 0 || audioDecoder->ch_layout.nb_channels <= 0))
                audioDecoder.reset();
        }
        upright = input.displayTransform();
        startSeconds = input.startSeconds();
        if (const double fps = input.frameRate(); fps > 0.0)
            frameDuration = 1.0 / fps;
    }
    // The owner reads what the open found before it calls start().
    queueOnThreadOf(owner, [player = owner, g = generation, error, rc] { player->handleOpened(g, error, rc); });
    if (error != VideoPlayer::Error::None)
        return false;
    std::unique_lock lock(mutex);
    // The owner may destroy the engine instead of starting it, for example when stop() comes
    // first, so `abort` must end this wait as well.
    wake.wait(lock, [this] { return abort || started; });
    return !abort;
}

// Called by the owner after a successful open. The demux thread is let go last, when the threads
// that empty its queues exist.
void PlayerEngine::start()
{
    videoThread.reset(QThread::create([this] {
        videoLoop();
        PoolJob::handOver();
    }));
    pictureThread.reset(QThread::create([this] {
        pictureLoop();
        PoolJob::handOver();
    }));
    videoThread->start(QThread::HighPriority);
    pictureThread->start(QThread::HighPriority);
    if (audioDecoder) {
        audioThread.reset(QThread::create([this] {
            audioLoop();
            PoolJob::handOver();
        }));
        audioThread->start(QThread::TimeCriticalPriority);
    }
    {
        std::lock_guard lock(mutex);
        started = true;
    }
    wake.notify_all();
}

void PlayerEngine::setPaused(bool pause)
{
    {
        std::lock_guard lock(mutex);
        paused = pause;
        // Done under the engine's lock, so that no loop sees `paused` and the clock disagree.
        clock.setPaused(pause);
    }
    wake.notify_all();
}

// Only records the wish; the demux thread carries it out. Of several seeks made before it gets
// there, just the last counts.
void PlayerEngine::seek(qint64 ms)
{
    {
        std::lock_guard lock(mutex);
        seekRequested = true;
        seekMs = ms;
    }
    wake.notify_all();
}

void PlayerEngine::setVolume(qreal value)
{
    {
        std::lock_guard lock(mutex);
        volume = value;
        volumeChanged = true;
    }
    wake.notify_all();
}

VideoPlayer::Statistics PlayerEngine::statistics()
{
    std::lock_guard lock(mutex);
    return stats;
}

bool PlayerEngine::queuesFull() const
{
    // The byte limit comes first because one queue can grow large while the other stays short, as
    // when a file holds a long run of video before its next sound.
    if (videoQueue.bytes + audioQueue.bytes > maxQueuedBytes)
        return true;
    return videoQueue.items.size() >= enoughPackets && (!audioDecoder || audioQueue.items.size() >= enoughPackets);
}

// Runs on the demux thread without the lock, as its reads may block. The packets it reads on the
// way cannot be read again without another seek, so the caller must queue them or the key frame
// would be lost.
std::vector<AVPacketPtr> PlayerEngine::seekDemuxer(qint64 ms)
{
    AVFormatContext *format = input.format();
    const int videoIndex = input.videoStreamIndex();
    const AVStream *stream = input.videoStream();
    const double at = ms / 1000.0 + startSeconds;
    std::vector<AVPacketPtr> read;
    // Where pictures carry other pictures' times, only a read from the start
    // knows which picture is which.
    if (!input.seeksByTime()) {
        input.rewind();
        return read;
    }
    // The key frame at or before the target; the decoders skip to the target
    // itself. A container whose seek lands past the target (MPEG program and
    // transport streams search by time stamps) is seeked further back.
    for (double back = 0.0; back<landingAttempts; back = back> 0.0 ? back * 2.0 : 1.0) {
        read.clear();
        // For a target 5 s into the file the tries go to 5, 4, 3 and 1 s; the next would be 3 s
        // before the start, so the loop ends and the file is read from the beginning.
        const double to = at - back;
        if (to <= startSeconds)
            break;
        // Rounded down so that the asked stamp never lies after the target: with a time base of
        // 1/25, 1.01 s is 25.25 units and becomes 25.
        const qint64 ts = qint64(std::floor(to / av_q2d(stream->time_base)));
        // If the seek in the video stream's units fails, it is tried once more in AV_TIME_BASE
        // units with the stream left to FFmpeg.
        if (av_seek_frame(format, videoIndex, ts, AVSEEK_FLAG_BACKWARD) < 0
            && av_seek_frame(format, -1, qint64(to * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD) < 0)
            break;
        // The packets up to the first key frame tell where the seek went.
        bool landed = false;
        for (qint64 bytes = 0; bytes < maxQueuedBytes;) {
            {
                std::lock_guard lock(mutex);
                if (abort)
                    return {};
            }
            AVPacketPtr packet(av_packet_alloc());
            if (av_read_frame(format, packet.get()) < 0)
                break;
            // Counts packets of all streams, so a file without a further key frame cannot keep
            // this loop reading to its end.
            bytes += packet->size;
            const bool key = packet->stream_index == videoIndex && (packet->flags & AV_PKT_FLAG_KEY);
            const qint64 stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            read.push_back(std::move(packet));
            if (key) {
                // A key frame without any time stamp has to be accepted, as nothing can be
                // compared. The 0.1 ms allows for rounding in the conversion to seconds.
                landed = stamp == AV_NOPTS_VALUE || stamp * av_q2d(stream->time_base) <= at + 1e-4;
                break;
            }
        }
        if (landed)
            return read;
    }
    // The packets of the last failed try are dropped, since reading from the start meets them
    // again in their proper place.
    read.clear();
    if (!input.rewind())
        av_seek_frame(
            format, videoIndex, stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0, AVSEEK_FLAG_BACKWARD);
    return read;
}

void PlayerEngine::demuxLoop()
{
    AVFormatContext *format = input.format();
    const int videoIndex = input.videoStreamIndex();
    // With -1 no packet matches, so the packets of a sound stream that cannot be decoded are
    // thrown away instead of filling a queue nobody empties.
    const int audioIndex = audioDecoder ? input.audioStreamIndex() : -1;
    for (;;) {
        qint64 seekTo = -1;
        {
            std::unique_lock lock(mutex);
            // A seek must wake the thread even with full queues or after the end of the file.
            wake.wait(lock, [this] { return abort || seekRequested || (!endOfFile && !queuesFull()); });
            if (abort)
                return;
            if (seekRequested) {
                seekRequested = false;
                seekTo = seekMs;
            }
        }
        if (seekTo >= 0) {
            // The old queues go on feeding the decoders during this call, which can take a while.
            // Everything is switched over in one locked step afterwards.
            std::vector<AVPacketPtr> landed = seekDemuxer(seekTo);
            {
                std::lock_guard lock(mutex);
                videoQueue.clear();
                audioQueue.clear();
                pictures.clear();
                // Raised in the same locked step that empties the queues, so that what a thread
                // still holds is recognised as old and what is queued from here on as new.
                ++serial;
                seekTarget = seekTo / 1000.0;
                clock.set(seekTarget);
                // During a pause nothing would be shown otherwise, since present() waits for the
                // pause to end.
                showNext = paused;
                firstShown = false;
                endOfFile = false;
                for (AVPacketPtr &packet : landed) {
                    if (packet->stream_index == videoIndex)
                        videoQueue.push(std::move(packet), serial);
                    else if (packet->stream_index == audioIndex)
                        audioQueue.push(std::move(packet), serial);
                }
            }
            wake.notify_all();
            // Back to the top before another read, because a newer seek may be waiting or the
            // landed packets may have filled the queues.
            continue;
        }
        // Read without the lock, as it may block. If a seek is asked for meanwhile, this packet
        // still goes in under the old serial and is cleared when the seek is carried out.
        AVPacketPtr packet(av_packet_alloc());
        const int rc = av_read_frame(format, packet.get());
        {
            std::lock_guard lock(mutex);
            if (rc < 0) {
                // The end, or a rest that cannot be read: either ends the playback.
                if (rc != AVERROR_EOF)
                    qCDebug(lcMedia) << "VideoPlayer: reading stopped:" << avErrorText(rc);
                // Both decoders need their own end marker, or the pictures and sound they still
                // hold back would never come out.
                videoQueue.push(nullptr, serial);
                if (audioIndex >= 0)
                    audioQueue.push(nullptr, serial);
                endOfFile = true;
            } else if (packet->stream_index == videoIndex) {
                videoQueue.push(std::move(packet), serial);
            } else if (packet->stream_index == audioIndex) {
                audioQueue.push(std::move(packet), serial);
            }
        }
        wake.notify_all();
    }
}

// Runs on the picture thread and waits in short steps, testing on each turn whether a seek, a
// pause or the end has changed the situation. Late pictures are counted but still shown.
bool PlayerEngine::present(const QImage &image, double pts, int frameSerial)
{
    bool onRequest = false;
    {
        std::unique_lock lock(mutex);
        for (;;) {
            if (abort || frameSerial != serial)
                return false;
            if (showNext) {
                showNext = false;
                onRequest = true;
                break;
            }
            if (!firstShown && !paused) {
                // The clock starts with the first picture, not before its decoding ended.
                firstShown = true;
                // The first picture may begin before the target: for a seek to 1.02 s at 25
                // pictures a second it is the one at 1.00, and the clock must start at 1.02, where
                // the sound starts too.
                clock.set(std::max(pts, seekTarget));
                onRequest = true;
                wake.notify_all();
                break;
            }
            if (paused) {
                wake.wait_for(lock, pollInterval);
                continue;
            }
            if (!clockEnabled)
                break;
            // For a picture at 2.000 and a clock at 1.970 the wait is 30 ms, slept in pieces of at
            // most 10 ms because sound may move the clock in between.
            const double wait = pts - clock.now();
            if (wait <= 0.0005)
                break;
            wake.wait_for(lock, std::min<std::chrono::microseconds>(seconds(wait), pollInterval));
        }
        ++stats.presented;
        // Pictures shown on request did not wait for the clock, so they would distort the figures.
        // At 25 pictures a second, one at 3.00 shown when the clock reads 3.05 is 50 ms behind,
        // more than its 40 ms, and counts as late.
        if (clockEnabled && !onRequest) {
            const double offset = clock.now() - pts;
            if (offset > frameDuration)
                ++stats.late;
            if (audioClock)
                stats.maxDriftMs = std::max(stats.maxDriftMs, std::abs(offset) * 1000.0);
        }
    }
    const qint64 ptsMs = qint64(std::llround(pts * 1000.0));
    // The engine's mutex has been released here, so the two are never held together. A picture the
    // owner has not taken yet is replaced, and at most one notice waits, so a busy owner does not
    // gather a backlog.
    std::lock_guard slotLock(owner->slotMutex);
    owner->slotImage = image;
    owner->slotPtsMs = ptsMs;
    if (!owner->noticePending) {
        owner->noticePending = true;
        queueOnThreadOf(owner, [player = owner] { player->handleFrameNotice(); });
    }
    return true;
}

// Used for the end marker, so that the last picture stays for its full time. A pause holds it, and
// a seek cancels it.
bool PlayerEngine::waitUntil(double pts, int frameSerial)
{
    std::unique_lock lock(mutex);
    for (;;) {
        if (abort || frameSerial != serial)
            return false;
        if (paused) {
            wake.wait_for(lock, pollInterval);
            continue;
        }
        const double wait = clockEnabled ? pts - clock.now() : 0.0;
        if (wait <= 0.0)
            return true;
        wake.wait_for(lock, std::min<std::chrono::microseconds>(seconds(wait), pollInterval));
    }
}

bool PlayerEngine::takePacket(PacketQueue &queue, QueuedPacket &item, double &target)
{
    {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return abort || !queue.items.empty(); });
        if (abort)
            return false;
        item = queue.pop();
        // Read together with the packet; a moment later a seek could have put another target here.
        target = seekTarget;
    }
    // The queue has room again, which the demux thread may be waiting for.
    wake.notify_all();
    return true;
}

void PlayerEngine::videoLoop()
{
    AVCodecContext *decoder = videoDecoder.get();
    const AVStream *stream = input.videoStream();
    AVFramePtr frame(av_frame_alloc());
    // No serial is ever -1, so the first packet also sets up the time count below.
    int current = -1;
    double lastPts = -frameDuration;
    bool followed = false;
    for (;;) {
        QueuedPacket item;
        double target = 0.0;
        if (!takePacket(videoQueue, item, target))
            return;
        if (item.serial != current) {
            // The decoder still holds reference pictures from the old position, which must not be
            // mixed with the new packets. Setting lastPts one picture before the target gives a
            // first picture without a time the target itself.
            avcodec_flush_buffers(decoder);
            current = item.serial;
            lastPts = target - frameDuration;
            followed = false;
        }
        // A null packet makes the decoder give out the pictures it still holds.
        int rc = avcodec_send_packet(decoder, item.packet.get());
        if (rc < 0 && rc != AVERROR_EOF)
            qCDebug(lcMedia) << "VideoPlayer: a damaged video packet:" << avErrorText(rc);
        bool stale = false;
        // A packet may yield no picture or several, so the decoder is emptied until it asks for
        // more input or reports its end.
        while (!stale) {
            rc = avcodec_receive_frame(decoder, frame.get());
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                break;
            // A damaged picture is left out; the decoder goes on with the next.
            if (rc < 0)
                continue;
            // Pictures come in display order: one without a time of its own, or
            // with one not after the picture before (a program stream's packet
            // stamped with an earlier picture's time), follows that picture.
            double pts = frame->pts != AV_NOPTS_VALUE || !followed ? frameSeconds(frame.get(), stream, startSeconds)
                                                                   : std::numeric_limits<double>::quiet_NaN();
            if (std::isnan(pts) || (followed && pts <= lastPts))
                pts = lastPts + frameDuration;
            lastPts = pts;
            followed = true;
            // The picture on screen at the target is the one whose time span holds it.
            if (pts + frameDuration <= target + 1e-4) {
                av_frame_unref(frame.get());
                continue;
            }
            AVFramePtr picture(av_frame_alloc());
            av_frame_move_ref(picture.get(), frame.get());
            // A refused picture means a newer seek or the end of the engine, so the rest of this
            // packet's pictures are not worth fetching.
            stale = !queuePicture(std::move(picture), pts, current);
        }
        // A drained decoder takes no more packets until it is flushed, and a seek may still
        // follow. The marker carries the time at which the last picture ends.
        if (!item.packet && rc == AVERROR_EOF) {
            avcodec_flush_buffers(decoder);
            queuePicture(nullptr, lastPts + frameDuration, current);
        }
    }
}

bool PlayerEngine::queuePicture(AVFramePtr picture, double pts, int pictureSerial)
{
    {
        std::unique_lock lock(mutex);
        // This wait slows the whole chain: with three pictures waiting the decoder stops, its
        // packet queue fills, and the demux thread goes to sleep.
        wake.wait(lock, [&] { return abort || pictureSerial != serial || pictures.size() < picturesAhead; });
        if (abort || pictureSerial != serial)
            return false;
        pictures.push_back({ std::move(picture), pts, pictureSerial });
    }
    wake.notify_all();
    return true;
}

// The conversion has a thread of its own, so that the decoder is fed while
// the previous picture is converted.
void PlayerEngine::pictureLoop()
{
    PictureConverter converter;
    // One thread on up to 7 logical processors, two from 8 upwards.
    converter.setThreads(qBound(1, QThread::idealThreadCount() / 4, 2));
    for (;;) {
        DecodedPicture item;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return abort || !pictures.empty(); });
            if (abort)
                return;
            item = std::move(pictures.front());
            pictures.pop_front();
        }
        wake.notify_all();
        if (!item.frame) {
            if (waitUntil(item.pts, item.serial))
                queueOnThreadOf(owner, [player = owner, g = generation, s = item.serial] { player->handleEnd(g, s); });
            continue;
        }
        // Saves converting a picture that a seek has made useless; present() tests again, since
        // the conversion takes time.
        if (item.serial != currentSerial())
            continue;
        const QImage image = turned(converter.convert(item.frame.get()), upright);
        // Lets go of the decoded frame before present() may wait, so that its memory is not tied
        // up meanwhile.
        item.frame.reset();
        if (!image.isNull())
            present(image, item.pts, item.serial);
    }
}

// Feeds one block of 16-bit samples to the output, in as many parts as it takes, and sets the
// clock from what has been played. `pts` is the time of the block's first sample. False means the
// sound is out of date.
bool PlayerEngine::writeSound(AudioOutput &output, const uint8_t *data, qint64 size, double pts, int soundSerial)
{
    // Matches the format audioLoop() produces, two bytes a sample and at most two channels: 48000
    // Hz stereo makes 192000 bytes a second.
    const double bytesPerSecond
        = double(audioDecoder->sample_rate) * std::min(audioDecoder->ch_layout.nb_channels, 2) * 2;
    qint64 written = 0;
    bool outputPaused = false;
    while (written < size) {
        {
            std::unique_lock lock(mutex);
            if (abort || soundSerial != serial)
                return false;
            if (volumeChanged) {
                volumeChanged = false;
                output.setVolume(volume);
            }
            if (paused != outputPaused) {
                outputPaused = paused;
                output.setPaused(paused);
            }
            // Holding the sound until the first picture is up keeps it from running ahead while
            // the video decoder works its way to the target.
            if (paused || !firstShown) {
                wake.wait_for(lock, pollInterval);
                continue;
            }
            // Reports success, so that decoding goes on and the sound queue keeps emptying.
            if (!clockEnabled)
                return true;
        }
        output.service();
        const qint64 taken = output.write(reinterpret_cast<const char *>(data) + written, size - written);
        written += taken;
        {
            std::unique_lock lock(mutex);
            if (soundSerial == serial && !paused) {
                // What counts is the sample being heard, not the last one handed over. At 192000
                // bytes a second, with a block at 10.0 s, 19200 bytes written and 38400 still
                // buffered, the clock is set to 10.0 + 0.1 - 0.2 = 9.9 s.
                clock.set(pts + written / bytesPerSecond - output.bufferedBytes() / bytesPerSecond);
                audioClock = true;
            }
            // The output is full. A short sleep avoids a busy loop, and a seek or pause can cut it
            // short.
            if (taken == 0)
                wake.wait_for(lock, std::chrono::milliseconds(5));
        }
    }
    return true;
}

// Decodes sound, turns it into 16-bit mono or stereo and passes it to writeSound(). The output is
// created and used on this thread alone; volume and pause reach it through the engine's fields.
void PlayerEngine::audioLoop()
{
    AVCodecContext *decoder = audioDecoder.get();
    const AVStream *stream = input.audioStream();
    const int rate = decoder->sample_rate;
    const int channels = std::min(decoder->ch_layout.nb_channels, 2);
    std::unique_ptr<AudioOutput> output = audioFactory ? audioFactory() : createDefaultAudioOutput();
    // When no output starts, a NullAudioOutput on the clock's own time source takes its place, so
    // the loop below needs no special case.
    if (!output || !output->start(rate, channels)) {
        output = std::make_unique<NullAudioOutput>(clock.timeSource());
        output->start(rate, channels);
    }
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    SwrContext *resampler = nullptr;
    if (swr_alloc_set_opts2(
            &resampler, &layout, AV_SAMPLE_FMT_S16, rate, &decoder->ch_layout, decoder->sample_fmt, rate, 0, nullptr)
            < 0
        || swr_init(resampler) < 0) {
        qCDebug(lcMedia) << "VideoPlayer: no resampler for the sound; playing without it";
        swr_free(&resampler);
        return;
    }
    // The shape of the sound the resampler takes: a damaged stream can decode
    // to frames of another format, rate or channel count, which it must not be
    // handed as they are.
    int inFormat = decoder->sample_fmt;
    int inRate = rate;
    AVChannelLayout inLayout {};
    av_channel_layout_copy(&inLayout, &decoder->ch_layout);
    // Compares the frame with the shape the resampler was set up for and rebuilds it on a change.
    // The output side keeps its rate and channel count, so the byte and time sums elsewhere stay
    // right.
    const auto fitsResampler = [&](AVFrame *decoded) {
        if (decoded->format == inFormat && decoded->sample_rate == inRate
            && av_channel_layout_compare(&decoded->ch_layout, &inLayout) == 0)
            return true;
        if (decoded->ch_layout.nb_channels <= 0 || decoded->sample_rate <= 0
            || swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, rate, &decoded->ch_layout,
                   AVSampleFormat(decoded->format), decoded->sample_rate, 0, nullptr)
                < 0
            || swr_init(resampler) < 0)
            return false;
        inFormat = decoded->format;
        inRate = decoded->sample_rate;
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_copy(&inLayout, &decoded->ch_layout);
        return true;
    };
    AVFramePtr frame(av_frame_alloc());
    std::vector<uint8_t> samples;
    int current = -1;
    double nextPts = 0.0;
    for (;;) {
        QueuedPacket item;
        double target = 0.0;
        if (!takePacket(audioQueue, item, target))
            break;
        if (item.serial != current) {
            avcodec_flush_buffers(decoder);
            // Starting the resampler afresh drops the samples it kept from before the seek.
            swr_init(resampler);
            current = item.serial;
            nextPts = target;
        }
        avcodec_send_packet(decoder, item.packet.get());
        bool stale = false;
        while (!stale) {
            const int rc = avcodec_receive_frame(decoder, frame.get());
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                break;
            if (rc < 0)
                continue;
            if (!frame->extended_data || frame->nb_samples <= 0 || !fitsResampler(frame.get())) {
                av_frame_unref(frame.get());
                continue;
            }
            double pts = frameSeconds(frame.get(), stream, startSeconds);
            if (std::isnan(pts))
                pts = nextPts;
            // An upper bound that includes samples the resampler still holds; the number really
            // produced comes from swr_convert().
            const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
            samples.resize(size_t(std::max(capacity, 0)) * channels * 2);
            uint8_t *out = samples.data();
            const int count = swr_convert(
                resampler, &out, capacity, const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
            if (count <= 0)
                continue;
            // Stands in for the time of the next frame if that one carries none.
            nextPts = pts + double(count) / rate;
            // Sound before a seek target is cut off, to the sample.
            const int skip = std::clamp(int(std::llround((target - pts) * rate)), 0, count);
            // With a target of 10.00 s, a frame at 9.99 and 48000 Hz, 480 samples are cut and the
            // rest begins at 10.00. A frame wholly before the target leaves 0 bytes and is not
            // written.
            const qint64 bytes = qint64(count - skip) * channels * 2;
            if (bytes > 0)
                stale = !writeSound(
                    *output, out + qint64(skip) * channels * 2, bytes, pts + double(skip) / rate, current);
        }
    }
    av_channel_layout_uninit(&inLayout);
    swr_free(&resampler);
}

VideoPlayer::VideoPlayer(QObject *parent)
    : QObject(parent)
{ }

VideoPlayer::~VideoPlayer()
{
    // Must come before the other members are destroyed, because the engine's threads write to the
    // picture slot.
    engine.reset();
}

void VideoPlayer::setAudioOutputFactory(AudioOutputFactory factory)
{
    audioFactory = std::move(factory);
}

void VideoPlayer::fail(Error error, const QString &text)
{
    // Stored before the signal goes out, so that a slot can already read it.
    lastError = error;
    lastErrorText = text;
    qCDebug(lcMedia) << "VideoPlayer:" << text;
    emit errorOccurred(error, text);
}

// Returns before the file is open; the outcome comes through handleOpened(). A running playback is
// stopped first.
void VideoPlayer::play(const QString &file)
{
    stop();
    path = file;
    // Reports that the previous engine has already queued now carry an old number and are ignored.
    ++generation;
    finishedStatistics = {};
    openDone = false;
    seekable = false;
    durationMs = 0;
    positionMs = qMax<qint64>(0, startPositionMs);
    paused = false;
    // The output factory, the time source and the clock setting are handed over here, so a later
    // change applies from the next play().
    engine = std::make_unique<PlayerEngine>(
        this, generation, startPositionMs, clockEnabled, timeSource, audioFactory, effectiveVolume());
    engine->open(file);
    emit stateChanged();
}

void VideoPlayer::handleOpened(int openedGeneration, Error error, int code)
{
    if (!engine || openedGeneration != generation)
        return;
    if (error != Error::None) {
        // The engine goes before the signals, so slots find the player stopped and may start
        // another file.
        engine.reset();
        switch (error) {
        case Error::NoVideo:
            fail(error, tr("No video stream in %1").arg(path));
            break;
        case Error::NoDecoder:
            fail(error, tr("Cannot decode the video of %1").arg(path));
            break;
        default:
            fail(error, tr("Cannot open %1: %2").arg(path, mediaErrorText(code)));
            break;
        }
        emit stateChanged();
        return;
    }
    lastError = Error::None;
    lastErrorText.clear();
    // A display rotation by a quarter turn swaps the sides: 1920x1080 becomes 1080x1920.
    size = engine->upright.mapRect(QRect(0, 0, engine->videoDecoder->width, engine->videoDecoder->height)).size();
    fps = engine->input.frameRate();
    durationMs = engine->input.durationMs();
    const AVIOContext *io = engine->input.format()->pb;
    seekable = io && (io->seekable & AVIO_SEEKABLE_NORMAL);
    openDone = true;
    // Everything above is read while the demux thread sleeps in openInput(); from here on it uses
    // the same input.
    engine->start();
    emit opened();
    emit durationChanged(durationMs);
    emit stateChanged();
}

// Blocks until the engine's threads have ended. The path, the length and the position stay, and
// handleEnd() uses them afterwards.
void VideoPlayer::stop()
{
    if (!engine)
        return;
    // Copied while the engine still exists, so that statistics() can answer after the playback.
    finishedStatistics = engine->statistics();
    engine.reset();
    openDone = false;
    {
        std::lock_guard lock(slotMutex);
        // Cleared after the threads have ended, so no late picture can fill it again. A notice
        // still queued finds it empty and does nothing.
        slotImage = QImage();
        noticePending = false;
    }
    paused = false;
    emit stateChanged();
}

void VideoPlayer::setPaused(bool pause)
{
    if (!engine || pause == paused)
        return;
    paused = pause;
    engine->setPaused(pause);
    emit stateChanged();
}

void VideoPlayer::seek(qint64 ms)
{
    if (!engine)
        return;
    // Where pictures carry other pictures' times the container's length is
    // only an estimate from those times, often short of the last pictures.
    const bool knownLength = durationMs > 0 && engine->input.seeksByTime();
    // With a known length of 60000 ms a seek to 75000 goes to 60000. durationMs is 0 until the
    // file is open, so an earlier seek is not limited and takes the place of the start position.
    engine->seek(qBound<qint64>(0, ms, knownLength ? durationMs : ms));
}

bool VideoPlayer::isSeekable() const
{
    return isOpened() && seekable;
}

bool VideoPlayer::hasAudio() const
{
    return isOpened() && engine->audioDecoder;
}

void VideoPlayer::setVolume(qreal value)
{
    // Kept without an engine too; the next one gets the effective volume when it is built.
    currentVolume = qBound(0.0, value, 1.0);
    if (engine)
        engine->setVolume(effectiveVolume());
}

void VideoPlayer::setMuted(bool mute)
{
    muted = mute;
    if (engine)
        engine->setVolume(effectiveVolume());
}

VideoPlayer::Statistics VideoPlayer::statistics() const
{
    return engine ? engine->statistics() : finishedStatistics;
}

// Hands the picture over and leaves the slot empty, so a second call returns a null image until
// the next picture arrives.
QImage VideoPlayer::takeFrame()
{
    std::lock_guard lock(slotMutex);
    QImage image;
    image.swap(slotImage);
    return image;
}

void VideoPlayer::handleFrameNotice()
{
    qint64 pts = 0;
    bool fresh = false;
    {
        std::lock_guard lock(slotMutex);
        // Reset under the same lock that reads the slot, so a picture put there afterwards is sure
        // to send a notice of its own.
        noticePending = false;
        fresh = !slotImage.isNull();
        pts = slotPtsMs;
    }
    // The slot is empty when takeFrame() was faster or the player was stopped since.
    if (!fresh || !engine)
        return;
    emit frameAvailable();
    if (pts != positionMs) {
        positionMs = pts;
        emit positionChanged(positionMs);
    }
}

// Comes when the last picture's time is over. The generation rules out an engine replaced in the
// meantime.
void VideoPlayer::handleEnd(int endedGeneration, int endedSerial)
{
    if (!engine || endedGeneration != generation)
        return;
    // A seek after the end was noticed plays on.
    if (endedSerial != engine->currentSerial())
        return;
    // A file that opens but whose pictures cannot be decoded must not look like an empty one.
    const bool nothingShown = engine->statistics().presented == 0;
    stop();
    if (nothingShown)
        fail(Error::NoPicture, tr("No picture of %1 could be decoded").arg(path));
    // The last picture begins before the end: at 25 pictures a second a 10 s file stops at 9960,
    // and the position is moved on to 10000.
    if (durationMs > 0 && positionMs != durationMs) {
        positionMs = durationMs;
        emit positionChanged(positionMs);
    }
    // Also sent after a NoPicture error, so a listener that waits for the end gets it in either
    // case.
    emit endOfMedia();
}
