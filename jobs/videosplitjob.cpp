#include "videosplitjob.h"

#include "base/nl.h"
#include "base/picturefile.h"
#include "base/pooljob.h"
#include "media/videoframeextractor.h"

#include <QCoreApplication>
#include <QFuture>
#include <QThreadPool>

#include <cmath>
#include <deque>
#include <memory>

#include <unistd.h>

extern "C" {
#include <libavutil/mathematics.h>
}

namespace {
QString decoderMessage(const QString &text)
{
    return QCoreApplication::translate("VideoPlayer", "Video decoder: ") + text;
}
} // namespace

AVRational VideoSplitJob::stepRate(double fps, AVRational streamRate)
{
    if (!std::isfinite(fps) || fps < 1.0)
        return { 1, 1 };
    // A timeline rate written with a few decimals (23.976, 29.97) means the
    // stream's exact NTSC rate; the step must not drift off its pictures.
    if (streamRate.num > 0 && streamRate.den > 0 && std::abs(av_q2d(streamRate) - fps) < 0.001 * fps)
        return streamRate;
    return av_d2q(fps, 1000000);
}

VideoSplitJob::Result VideoSplitJob::run(const Settings &settings, const WritePicture &write,
    const std::atomic<bool> &stop, const Progress &progress, const Report &report)
{
    Result result;
    if (settings.frameCount <= 0) {
        report(QStringLiteral("Cannot extract 0 frames"), 1);
        return result;
    }
    // A FIFO or a device would block the read; a name that is not UTF-8 must still be found.
    if (!PictureFile::isRegularFile(settings.source)
        || ::access(Nl::encodeFileName(settings.source).constData(), R_OK) != 0) {
        report(QStringLiteral("Cannot access video file: ") + settings.source, 1);
        return result;
    }
    FrameReader reader;
    reader.setStopFlag(&stop);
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

    // Picture i is taken at start + i / rate, in the stream's own time base,
    // as the picture nearest to that time: the first no earlier than half a
    // picture of the stream before it.
    const AVRational base = reader.timeBase();
    const AVRational streamRate = reader.streamRate();
    const AVRational rate = stepRate(settings.timelineFps, streamRate);
    const qint64 start = av_rescale_q(qMax<qint64>(0, settings.startMs), { 1, 1000 }, base);
    const qint64 tolerance = av_rescale_q(1, av_inv_q(streamRate.num > 0 ? streamRate : rate), base) / 2;
    // Taken once: a click on the timeline during the split must not scatter the frames.
    const int insertBase = qMax(0, settings.insertIndex);
    const double scale = settings.scale;
    // Enough pictures in flight to keep every pool thread busy, few enough
    // that memory does not grow with the range.
    const int ahead = QThreadPool::globalInstance()->maxThreadCount() + 2;
    // The written picture's step comes back in a slot of its own rather than
    // as the future's result, which Qt frees on whichever side lets go last.
    struct Writing
    {
        QFuture<void> finished;
        std::shared_ptr<AddFrame> add;
    };
    std::deque<Writing> writing;
    int done = 0;
    const auto addOldest = [&] {
        Writing oldest = std::move(writing.front());
        writing.pop_front();
        oldest.finished.waitForFinished();
        PoolJob::takeOver();
        const AddFrame &add = *oldest.add;
        if (add && add(insertBase + result.stored) == 1) {
            ++result.stored;
        } else {
            // The place stays for the next picture; the range still ends where it ends.
            ++result.failed;
            report(decoderMessage(QCoreApplication::translate("VideoPlayer", "Cannot save image file")), 1);
        }
        progress(++done);
    };

    int position = 0;
    bool reading = true;
    while (reading || !writing.empty()) {
        if (reading && stop.load()) {
            result.stopped = true;
            reading = false;
        }
        if (reading && position >= settings.frameCount)
            reading = false;
        if (!reading || int(writing.size()) >= ahead) {
            if (!writing.empty())
                addOldest();
            continue;
        }
        QImage picture;
        if (reader.readAt(start + av_rescale_q(position, av_inv_q(rate), base), tolerance, &picture, nullptr)
            != FrameReader::Status::Ok) {
            // A stop also ends a read that waits on the file.
            if (stop.load())
                result.stopped = true;
            else
                result.reachedEnd = true;
            reading = false;
            continue;
        }
        auto add = std::make_shared<AddFrame>();
        QFuture<void> finished
            = runInPool([&write, scale, picture = std::move(picture), number = position, add]() mutable {
                  if (scale > 0.0 && scale != 1.0) {
                      const QSize size(int(picture.width() * scale), int(picture.height() * scale));
                      if (!size.isEmpty())
                          picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                  }
                  *add = write(picture, number);
              });
        writing.push_back({ std::move(finished), std::move(add) });
        ++position;
        // Frames appear as soon as they are written, not only once the window is full.
        while (!writing.empty() && writing.front().finished.isFinished())
            addOldest();
    }
    if (result.reachedEnd && position == 0 && settings.startMs <= 0)
        report(
            decoderMessage(
                QCoreApplication::translate("VideoPlayer", "No picture of %1 could be decoded").arg(settings.source)),
            1);
    else if (result.reachedEnd)
        report(QCoreApplication::translate(
                   "VideoPlayer", "Video split: the video ends after %1 of the %2 frames asked for")
                   .arg(position)
                   .arg(settings.frameCount),
            1);
    return result;
}
