#pragma once

#include "audiooutput.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class PlayerEngine;

// Plays a video file: a demux thread opens the file and reads the packets, a video thread decodes
// the pictures, a picture thread converts them and shows each at its time, an
// audio thread decodes and resamples the sound into an AudioOutput. One clock paces the pictures: the sound's while
// there is sound, the system's otherwise. Controlled from the thread it lives in; the newest picture waits in one
// guarded slot, announced by one queued notice at a time, so a slow reader never piles pictures up.
class VideoPlayer : public QObject
{
    Q_OBJECT
public:
    enum class Error { None, CannotOpen, NoVideo, NoDecoder, NoPicture };
    Q_ENUM(Error)

    struct Statistics
    {
        int presented = 0;
        // Shown more than a frame's duration after their time.
        int late = 0;
        // Largest distance of a shown picture from the audio clock, in ms.
        double maxDriftMs = 0.0;
    };

    explicit VideoPlayer(QObject *parent = nullptr);
    ~VideoPlayer() override;

    // Used for every later play(); the default is the sound device.
    void setAudioOutputFactory(AudioOutputFactory factory);
    // Off: pictures are shown as fast as they are decoded and sound is
    // decoded but not played. For measurements.
    void setClockEnabled(bool enabled) { clockEnabled = enabled; }
    // Where every later play() reads the time; the default is the system's.
    void setClock(MonotonicClock clock) { timeSource = std::move(clock); }
    // Where the next play() begins, in ms.
    void setStartPosition(qint64 ms) { startPositionMs = ms; }

    // Starts opening the file on the player's own thread and returns at once:
    // a slow or stalled file must not hold the caller. Playing begins with
    // opened(); a file that cannot be played gives errorOccurred instead.
    // stop() or the player's end ends an open that waits on the file.
    void play(const QString &path);
    void stop();
    void setPaused(bool paused);
    // To the first picture at or after ms; shown even while paused.
    void seek(qint64 ms);

    // From play() on, the open included, until stop() or the end.
    bool isPlaying() const { return engine != nullptr; }
    // The file is open: its size, rate, duration and sound are known.
    bool isOpened() const { return engine && openDone; }
    bool isPaused() const { return engine && paused; }
    bool isSeekable() const;
    bool hasAudio() const;
    // Time of the picture shown last, in ms.
    qint64 position() const { return positionMs; }
    qint64 duration() const { return durationMs; }
    QSize videoSize() const { return size; }
    double frameRate() const { return fps; }
    QString source() const { return path; }

    void setVolume(qreal volume);
    qreal volume() const { return currentVolume; }
    void setMuted(bool muted);
    bool isMuted() const { return muted; }

    Error error() const { return lastError; }
    QString errorString() const { return lastErrorText; }
    // Of the running play, or of the last one once it has stopped.
    Statistics statistics() const;

    // The newest picture since the last call, null when there is none.
    QImage takeFrame();

signals:
    // The file of the last play() is open and starts playing.
    void opened();
    void frameAvailable();
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void stateChanged();
    // The last picture was shown and its time has passed; the player has stopped.
    void endOfMedia();
    void errorOccurred(VideoPlayer::Error error, const QString &text);

private:
    friend class PlayerEngine;
    void fail(Error error, const QString &text);
    void handleOpened(int generation, Error error, int code);
    void handleFrameNotice();
    void handleEnd(int generation, int serial);
    qreal effectiveVolume() const { return muted ? 0.0 : currentVolume; }

    std::unique_ptr<PlayerEngine> engine;
    AudioOutputFactory audioFactory;
    MonotonicClock timeSource;
    bool clockEnabled = true;
    qint64 startPositionMs = 0;
    bool openDone = false;
    bool seekable = false;
    bool paused = false;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    QSize size;
    double fps = 0.0;
    QString path;
    qreal currentVolume = 1.0;
    bool muted = false;
    Error lastError = Error::None;
    QString lastErrorText;
    // Counts plays, so that a notice of an earlier one is ignored.
    int generation = 0;
    Statistics finishedStatistics;

    // A standard mutex, which ThreadSanitizer sees, unlike QMutex.
    std::mutex slotMutex;
    QImage slotImage;
    qint64 slotPtsMs = 0;
    bool noticePending = false;
};
