#pragma once

extern "C" {
#include <libavutil/rational.h>
}

#include <QImage>
#include <QString>

#include <atomic>
#include <functional>

// Imports a stretch of a video as frames: one picture every timeline step
// from the start, at the stream's time stamps, so that a range at the
// video's own rate takes each of its pictures once. The pictures are decoded in order on the job thread; each
// one's files are written on the thread pool, several at once, and the
// pictures become frames on the job thread in their order, at the insert
// point taken when the job begins. Runs synchronously on the job thread.
class VideoSplitJob
{
public:
    struct Settings
    {
        QString source;
        qint64 startMs = 0;
        int frameCount = 0;
        double timelineFps = 25.0;
        // Of the stored pictures' size.
        double scale = 1.0;
        // The frames model's current index when the job began; negative: none.
        int insertIndex = -1;
    };
    struct Result
    {
        int stored = 0;
        int failed = 0;
        bool stopped = false;
        // The file ended before the range did.
        bool reachedEnd = false;
    };
    // Makes the written picture a frame at `index`: 1 when it became one,
    // anything else when it did not.
    using AddFrame = std::function<int(int index)>;
    // Writes one picture's files; `number` counts the pictures taken from 0.
    // Runs on a pool thread, for several pictures at once, so it may touch
    // only what it is given; the step it returns runs on the job thread.
    using WritePicture = std::function<AddFrame(const QImage &picture, int number)>;
    using Progress = std::function<void(int done)>;
    // level: Nl::MessageTypes.
    using Report = std::function<void(const QString &text, int level)>;

    // The pictures per second taken: the timeline's rate, or the stream's own
    // where the timeline's is that rate rounded; rates under 1 count as 1.
    static AVRational stepRate(double fps, AVRational streamRate);

    // A stop ends the decoding; the pictures already being written still
    // become frames, so that no written file is left without its frame.
    static Result run(const Settings &settings, const WritePicture &write, const std::atomic<bool> &stop,
        const Progress &progress, const Report &report);
};
