/*
 * Takes pictures out of a video at evenly spaced times and hands each to a caller's callback. An
 * empty range, an unreadable file or a failed open is reported and gives back a zeroed result.
 * After that a loop reads, scales and stores one picture per position, looking at the stop flag
 * before each read, so a stop keeps what was already stored.
 */
#include "videosplitjob.h"

#include "videoframeextractor.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace {
constexpr qint64 minimumStepMs = 20;

QString decoderMessage(const QString &text)
{
    return QCoreApplication::translate("VideoPlayer", "Video decoder: ") + text;
}
} // namespace

qint64 VideoSplitJob::stepMs(double fps)
{
    // Converting NaN or infinity to an integer is undefined, hence the finite check first. The
    // fraction is cut: 29.97 counts as 29 and gives 34 ms, while 60 gives 16, which is raised to
    // 20.
    const qint64 wholeFps = std::isfinite(fps) ? qMax<qint64>(1, qint64(fps)) : 1;
    return qMax(minimumStepMs, 1000 / wholeFps);
}

VideoSplitJob::Result VideoSplitJob::run(const Settings &settings, const StorePicture &store,
    const std::atomic<bool> &stop, const Progress &progress, const Report &report)
{
    Result result;
    if (settings.frameCount <= 0) {
        report(QStringLiteral("Cannot extract 0 frames"), 1);
        return result;
    }
    const QFileInfo file(settings.source);
    if (!file.isFile() || !file.isReadable()) {
        report(QStringLiteral("Cannot access video file: ") + settings.source, 1);
        return result;
    }
    FrameReader reader;
    int code = 0;
    switch (reader.open(settings.source, &code)) {
    case FrameReader::Status::Ok:
        break;
    case FrameReader::Status::NoVideo:
        report(decoderMessage(QCoreApplication::translate("VideoPlayer", "No video stream in %1").arg(settings.source)),
            1);
        return result;
    case FrameReader::Status::NoDecoder:
        report(decoderMessage(
                   QCoreApplication::translate("VideoPlayer", "Cannot decode the video of %1").arg(settings.source)),
            1);
        return result;
    default:
        report(decoderMessage(QCoreApplication::translate("VideoPlayer", "Cannot open %1: %2")
                                  .arg(settings.source, mediaErrorText(code))),
            1);
        return result;
    }

    const qint64 step = stepMs(settings.timelineFps);
    const qint64 start = qMax<qint64>(0, settings.startMs);
    // Taken once: a click on the timeline during the split must not scatter the frames.
    const int insertBase = qMax(0, settings.insertIndex);
    for (int position = 0; position < settings.frameCount; ++position) {
        if (stop.load()) {
            result.stopped = true;
            break;
        }
        QImage picture;
        // Each time is worked out from the start, so with a 40 ms step position 3 asks for start +
        // 120 even if an earlier store failed.
        if (reader.read(start + position * step, &picture, nullptr) != FrameReader::Status::Ok) {
            result.reachedEnd = true;
            break;
        }
        if (settings.scale > 0.0 && settings.scale != 1.0) {
            const QSize size(int(picture.width() * settings.scale), int(picture.height() * settings.scale));
            // A small scale can cut a side to 0; the picture then keeps its full size.
            if (!size.isEmpty())
                picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        // The index follows the stored count, not the position: with base 5 and a failed second
        // store, the calls get 5, 6 and 6.
        if (store(picture, insertBase + result.stored) == 1) {
            ++result.stored;
        } else {
            // The place stays for the next picture; the range still ends where it ends.
            ++result.failed;
            report(decoderMessage(QCoreApplication::translate("VideoPlayer", "Cannot save image file")), 1);
        }
        progress(position + 1);
    }
    return result;
}
