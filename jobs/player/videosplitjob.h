#pragma once

#include <QImage>
#include <QString>

#include <atomic>
#include <functional>

// Imports a stretch of a video as frames: one picture every timeline step
// from the start, each handed to a store function (the picture import worker's
// storeImportedImage) at the insert point taken when the job begins. Runs
// synchronously on the job thread.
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
    // 1 when the picture became a frame, anything else when it did not.
    using StorePicture = std::function<int(const QImage &picture, int index)>;
    using Progress = std::function<void(int done)>;
    // level: Nl::MessageTypes.
    using Report = std::function<void(const QString &text, int level)>;

    // 1000 over the whole frames per second, never below 20 ms; rates under 1 count as 1.
    static qint64 stepMs(double fps);

    static Result run(const Settings &settings, const StorePicture &store, const std::atomic<bool> &stop,
        const Progress &progress, const Report &report);
};
