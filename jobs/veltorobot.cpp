/*
 * Runs one job at a time in the job thread: encoding a frame range to video, exporting it as
 * pictures, importing pictures, redeveloping RAW files or splitting a video into frames. A job
 * snapshots the settings and the model, calls beginJob(), does its work and ends in finalState(),
 * which closes the encoder and emits the closing signals. Render and sequence export share
 * renderFrames(), which decodes in parallel and delivers in timeline order. The imports share
 * writeImportedFiles() for the disk and addImportedFrame() for the model. Loops poll
 * stopRequested, and model access goes through onOwnerThread().
 */
#include "veltorobot.h"

#include "animationexporter.h"
#include "jobslog.h"
#include "qvideoencoder.h"
#include "videosplitjob.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/picturefile.h"
#include "base/pooljob.h"
#include "base/rawimagehandler.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <type_traits>

namespace {

// Of the frames a video split stores.
constexpr int videoFrameJpegQuality = 95;

// Runs `work` on the thread of `owner` and waits for it. The GUI thread never
// waits for the job thread, so this cannot deadlock.
template<typename F> auto onOwnerThread(QObject *owner, F work) -> decltype(work())
{
    using R = decltype(work());
    // A blocking queued call to the caller's own thread would wait for itself for ever, so the
    // work is then done directly.
    if (QThread::currentThread() == owner->thread())
        return work();
    // Qt's blocking hand-over is invisible to ThreadSanitizer: the call is
    // published through PoolJob's wrapper, its results on the way back.
    if constexpr (std::is_void_v<R>) {
        // The lambda may hold references to locals of this function because the blocking call
        // returns only after it has run. handOver() comes last in it, so that whatever the work
        // wrote is published before takeOver() on the waiting side.
        auto call = [&work] {
            work();
            PoolJob::handOver();
        };
        QMetaObject::invokeMethod(
            owner, PoolJob::Queued<decltype(call)>(std::move(call)), Qt::BlockingQueuedConnection);
        PoolJob::takeOver();
    } else {
        // The result is created here and assigned on the other thread, so R has to be
        // default-constructible and assignable.
        R result {};
        auto call = [&result, &work] {
            result = work();
            PoolJob::handOver();
        };
        QMetaObject::invokeMethod(
            owner, PoolJob::Queued<decltype(call)>(std::move(call)), Qt::BlockingQueuedConnection);
        PoolJob::takeOver();
        return result;
    }
}

// The model's values as they were at one moment. Nothing updates them afterwards, so a job goes on
// with the counts and the range it started with even when the user edits the timeline meanwhile.
struct ModelView
{
    int count = 0;
    int rangeStart = 0;
    int rangeEnd = 0;
    int rangeSize = 0;
    int currentIndex = -1;
    double fps = 0.0;
    QString currentCaptured;
    bool addInsteadOfReplace = false;
};

// Reads all the values in a single call on the model's thread. Separate calls would let an edit
// slip in between and could pair an old range with a new frame count.
ModelView readModel(FramesModel *model)
{
    return onOwnerThread(model, [model] {
        ModelView view;
        view.count = model->framesCount();
        view.rangeStart = model->timelineRangeStart();
        view.rangeEnd = model->timelineRangeEnd();
        view.rangeSize = model->timelineRangeSize();
        view.currentIndex = model->currentIndex();
        view.fps = model->timelineFps();
        view.currentCaptured = model->currentCaptured();
        view.addInsteadOfReplace = model->addInsteadOfReplace();
        return view;
    });
}

// Copies the records from first to last, both included, so the job can go through them without
// touching the model again. Both ends are clamped: with 10 frames, 7 to 12 gives from 7 and to 10,
// hence three records. A reversed range such as 5 to 2 gives an empty list, as does 0 to -1 for an
// empty model.
QList<FrameItem> readRecords(FramesModel *model, int first, int last)
{
    return onOwnerThread(model, [model, first, last] {
        const QList<FrameItem> &all = model->frames();
        const int from = std::clamp(first, 0, int(all.size()));
        const int to = std::clamp(last + 1, from, int(all.size()));
        return all.mid(from, to - from);
    });
}

// Decides which frames are rendered or exported. renderVideo() counts with it and renderFrames()
// skips with it, so the frame count announced to the encoder agrees with the pictures queued for
// it.
bool visible(const FrameItem &record)
{
    return !record.capFull.isEmpty() && !record.hidden;
}

// File endings for the export, where writerFormat() gives the names the image writer knows: "tif"
// goes with "tiff", "jpg" with "jpeg". Both functions fall back to JPEG for other values and have
// to be changed together, or a file's name and content would disagree.
QString exportSuffix(int format)
{
    switch (format) {
    case Nl::ExportPNG:
        return QStringLiteral("png");
    case Nl::ExportTIFF:
        return QStringLiteral("tif");
    case Nl::ExportWEBP:
        return QStringLiteral("webp");
    case Nl::ExportBMP:
        return QStringLiteral("bmp");
    default:
        return QStringLiteral("jpg");
    }
}

QByteArray writerFormat(int format)
{
    switch (format) {
    case Nl::ExportPNG:
        return "png";
    case Nl::ExportTIFF:
        return "tiff";
    case Nl::ExportWEBP:
        return "webp";
    case Nl::ExportBMP:
        return "bmp";
    default:
        return "jpeg";
    }
}

// Judges by the suffix alone, in any letter case; the content is not looked at. The answer decides
// whether an import develops the file or reads it as an ordinary picture.
bool countsAsRaw(const QString &suffix)
{
    return RawImageHandler::formats().contains(suffix.toLower().toLatin1());
}

// The format a suffix names, as the image readers and writers call it.
QByteArray formatOfSuffix(const QString &suffix)
{
    const QString lower = suffix.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg") || lower == QLatin1String("jfif")
        || lower == QLatin1String("jpe"))
        return "jpeg";
    if (lower == QLatin1String("tif") || lower == QLatin1String("tiff"))
        return "tiff";
    // Any other suffix is passed on as a format name, known or not, so callers that want to write
    // have to ask canWrite() first.
    return lower.toLatin1();
}

QString suffixOfFormat(const QByteArray &format)
{
    if (format == "jpeg")
        return QStringLiteral("jpg");
    if (format == "tiff")
        return QStringLiteral("tif");
    return QString::fromLatin1(format);
}

bool canWrite(const QByteArray &format)
{
    return QImageWriter::supportedImageFormats().contains(format);
}

// The suffix of a picture stored in the given format: the source's own when
// it names that format (".jpeg" and ".jfif" become ".jpg").
QString storedSuffix(const QString &sourceSuffix, const QByteArray &format)
{
    // The content's format wins over the name: JPEG data called "photo.png" is stored as ".jpg".
    // When both agree, the source's spelling stays apart from letter case, so "TIFF" becomes
    // "tiff" and not "tif".
    if (formatOfSuffix(sourceSuffix) != format)
        return suffixOfFormat(format);
    const QString suffix = format == "jpeg" ? QStringLiteral("jpg") : sourceSuffix.toLower();
    // Names from outside keep only what is a suffix.
    return QFileInfo(QStringLiteral("x.") + suffix).suffix();
}

// The file type is tested before the permission, since access() would also approve a directory or
// a FIFO, and opening a FIFO for reading can block the job.
bool readableRegularFile(const QString &path)
{
    return PictureFile::isRegularFile(path) && ::access(Nl::encodeFileName(path).constData(), R_OK) == 0;
}

} // namespace

// Only records what was asked for. jobType stays at NoJob until beginJob(), while requestedJob
// already holds the wanted type for the start signal and for endWithoutWork(). An empty project
// name is replaced by "movie_" and a time stamp, so exported files have a base name.
VeltoRobot::VeltoRobot(int type, int target, const QString &contentDir, const QString &projectName)
    : QObject(nullptr)
    , jpegQuality(ExportJpegQuality)
    , jobType(Nl::NoJob)
    , contentDirPath(contentDir)
    , outputName(projectName.isEmpty() ? QStringLiteral("movie_") + Nl::timeStamp() : projectName)
    , requestedJob(type)
    , importTarget(target)
{
    pipeline.backgroundDir = contentDirPath + backgroundDirName + dirSeparator;
}

VeltoRobot::~VeltoRobot() = default;

// Serves both as the number of decoder threads and as the limit of the queue in renderFrames().
// One processor still gives 2, so that a picture can be decoded while another is being encoded; 32
// processors give 8, which bounds the decoded pictures held in memory.
int VeltoRobot::decodeAhead()
{
    return std::clamp(QThread::idealThreadCount(), 2, 8);
}

void VeltoRobot::report(const QString &text, int level)
{
    emit errorStringChanged(text, level);
}

void VeltoRobot::sendBeginSignal()
{
    emit robotStarted(requestedJob, importTarget);
}

void VeltoRobot::stop()
{
    if (jobType.load() == Nl::NoJob)
        qCDebug(lcJobs) << "Stopping VeltoRobot: No job yet, the job will end at its first step";
    else
        qCDebug(lcJobs) << "Stopping VeltoRobot: Job is on the go, let's set Stop=true";
    // Only a request: the loops look at the flag between two pictures and end by themselves.
    // beginJob() does not clear it, so a stop that arrives before the job has begun still takes
    // effect.
    stopRequested.store(true);
}

// For a job that has nothing to do but whose listeners wait for its end. beginJob() has to come
// first, because finalState() returns without a signal while jobType is NoJob.
void VeltoRobot::endWithoutWork()
{
    beginJob(requestedJob, 0, QString());
    finalState(QStringLiteral("N"));
}

// Resets what the previous job left and marks the robot as busy, which finalState() depends on.
// The export folder, the base name and currentIndex are cleared here, so callers must set them
// after this call. totalCount and the range are left alone and may be set before it.
void VeltoRobot::beginJob(int type, int total, const QString &note)
{
    exportDirPath.clear();
    exportBaseName.clear();
    currentIndex = 0;
    processedCount = 0;
    outputCount = 0;
    failedWrites = 0;
    completedAll = false;
    running = true;
    jobType.store(type);
    emit progressTotalChanged(total);
    QString caption;
    switch (type) {
    case Nl::RenderVideo:
        caption = tr("Encoding");
        if (!note.isEmpty())
            caption += QStringLiteral(" [ ") + note + QStringLiteral(" ]");
        break;
    case Nl::GenThumbnails:
        caption = tr("Import images");
        break;
    case Nl::ExportFrames:
        caption = tr("Export images");
        break;
    case Nl::UpdateFromRAWs:
        caption = tr("Update images");
        break;
    default:
        break;
    }
    emit progressActionChanged(caption);
}

void VeltoRobot::finalState(const QString &code)
{
    // Lets the closing signals go out once for each begun job: a second call finds NoJob and does
    // nothing.
    if (jobType.load() == Nl::NoJob)
        return;
    qCDebug(lcJobs) << "VeltoRobot final state" << code;
    totalCount = 0;
    currentIndex = 0;
    processedCount = 0;
    exportDirPath.clear();
    exportBaseName.clear();
    QString path;
    if (encoder) {
        // The encoder is closed before its file is judged, because close() supplies the path and a
        // file still being written must not be removed. A render in which no picture reached the
        // encoder is discarded too, even if the loop ran to its end, for instance when every frame
        // in the range is hidden.
        path = encoder->close();
        encoder.reset();
        // A stopped or failed render leaves no file that could pass for the
        // finished one.
        if (!completedAll || outputCount == 0) {
            if (!path.isEmpty() && QFileInfo(path).isFile() && !QFile::remove(path))
                qCWarning(lcJobs) << "Cannot remove the unfinished render" << path;
            path.clear();
        }
    }
    running = false;
    // The state is back to idle before the signals below are emitted, so a directly connected slot
    // no longer finds this job active.
    jobType.store(Nl::NoJob);
    resultList.clear();
    emit progressTotalChanged(0);
    emit progressActionChanged(QString());
    emit complete(path, QStringList());
    emit done();
}

// ---- Render -------------------------------------------------------------------

QString VeltoRobot::filterDescription(const WebcamGlobalValues &values)
{
    // Prepares the effect text for the encoder. The filters named below have a table of parameter
    // bounds through which boundEffectValue() rewrites the text; other filters keep their text
    // unchanged, and an empty text stays empty.
    QString filter = values.videoEffectsString;
    if (filter.isEmpty())
        return filter;
    const QString name = values.currentFilterName();
    QList<EffectValueBound> bounds;
    if (name == QLatin1String("chromakey") || name == QLatin1String("colorkey") || name == QLatin1String("chromahold")
        || name == QLatin1String("colorize")) {
        bounds = { { QStringLiteral("similarity"), {}, {}, 0.01, 1.0, 0, 100, -1 },
            { QStringLiteral("blend"), {}, {}, 0, 1.0, 0, 100, -1 },
            { QStringLiteral("color"), QStringLiteral("0x"), {}, 0, 0, 0, 0, -1 } };
    } else if (name == QLatin1String("cas")) {
        bounds = { { QStringLiteral("strength"), {}, {}, 0.1, 1.0, 1, 100, -1 } };
    } else if (name == QLatin1String("bilateral")) {
        bounds = { { QStringLiteral("sigmaS"), {}, {}, 0, 512, 0, 1000, 0.1 },
            { QStringLiteral("sigmaR"), {}, {}, 0, 1.0, 0, 100, -1 } };
    }
    if (!bounds.isEmpty()) {
        filter = values.boundEffectValue(name, bounds);
        qCDebug(lcJobs) << "Filter to be passed to the renderer:" << filter;
    }
    return filter;
}

// Copies the settings that render and sequence export have in common. The output size is a
// parameter because each of them has its own setting for it. What differs otherwise, such as
// padding, colour depth or Exif, is set by the caller on the same pipeline object before
// renderFrames() hands it to the decoders.
void VeltoRobot::applyRenderSettings(const WebcamGlobalValues &values, int outputWidth, int outputHeight)
{
    sceneName = values.movieScene;
    layerName = values.movieLayer;
    burnTimecode = values.renderTimecode;
    pipeline.exportPolicy = values.videoExportPolicy;
    pipeline.outputWidth = outputWidth;
    pipeline.outputHeight = outputHeight;
    pipeline.cropWidth = values.cropAreaW;
    pipeline.cropHeight = values.cropAreaH;
    pipeline.postProcessSettings = values.postProcessSettings;
    pipeline.postProcessing = values.postProcessing;
    pipeline.previewHeight = values.ramPreviewHeight;
}

void VeltoRobot::renderVideo(WebcamGlobal *global, FramesModel *kadry)
{
    const WebcamGlobalValues values = WebcamGlobal::snapshotFrom(global);
    const ModelView view = readModel(kadry);

    // The encoder is chosen by format name in any letter case and is used only through the common
    // base interface from here on. It exists before the first check that can fail; each early
    // return below goes through finalState(), which closes and releases it.
    formatName = values.renderFormatNameStr;
    if (formatName.compare(QLatin1String("webp"), Qt::CaseInsensitive) == 0)
        encoder = std::make_shared<AnimationExporter>();
    else
        encoder = std::make_shared<QVideoEncoder>();

    applyRenderSettings(values, values.exportSizeW, values.exportSizeH);
    // Has to be set before videoSize() reads the pipeline further down, since the encoder is
    // opened with that size and the prepared pictures must match it exactly.
    pipeline.padToVideoSize = true;
    bitrate = values.renderBitrate;
    fps = view.fps;
    rangeStart = view.rangeStart;
    rangeEnd = view.rangeEnd;

    // Both ends belong to the range, so 10 to 14 makes 5. abs() keeps the total positive for a
    // reversed range, which is turned down further below. Hidden frames are included in this
    // number.
    beginJob(Nl::RenderVideo, std::abs(rangeEnd - rangeStart) + 1, values.videoRenderSettsStr);

    videoDirPath = contentDirPath + videoDirName + dirSeparator;
    if (!Nl::makePath(videoDirPath)) {
        report(QStringLiteral("Cannot cteate dir") + videoDirPath);
        finalState(QStringLiteral("D"));
        return;
    }
    outputPath = videoDirPath + values.renderFileName;

    // The checks are gathered instead of ending at the first one, so that the user sees every
    // wrong setting in one attempt.
    bool checksPassed = true;
    if (pipeline.cropWidth < ExportVideoMinFrameWidth || pipeline.cropHeight < ExportVideoMinFrameHeight) {
        report(tr("Frame size: %1x%2").arg(pipeline.cropWidth).arg(pipeline.cropHeight));
        report(tr("Minimum frame size is %1x%2").arg(ExportVideoMinFrameWidth).arg(ExportVideoMinFrameHeight));
        checksPassed = false;
    }
    if (fps <= 0) {
        report(tr("FPS is too low"));
        checksPassed = false;
    }
    if (bitrate < 1000) {
        report(tr("Bitrate is too low"));
        checksPassed = false;
    }
    if (!checksPassed) {
        finalState(QStringLiteral("C"));
        return;
    }
    if (stopping()) {
        report(tr("Processing image. Robot interrupted"));
        finalState(QStringLiteral("S"));
        return;
    }

    const QList<FrameItem> records = readRecords(kadry, rangeStart, rangeEnd);
    const QSize size = FramePipeline::videoSize(pipeline);
    // The animation options: the loop count serves the animated PNG as well.
    encoder->setSettings(values.webpSettings);
    EncoderSettings request;
    request.outputName = outputPath;
    request.width = size.width();
    request.height = size.height();
    request.quality = values.renderQmax;
    request.fps = fps;
    request.format = formatName;
    request.applyFilters = values.applyPostProcessEffects();
    request.filterDescription = filterDescription(values);
    // Every frame the video will hold, so that its stated length and the sound
    // track end with the last picture.
    request.frameCount = int(std::count_if(records.begin(), records.end(), visible));
    const QVariantMap result = encoder->createFile(request);

    const bool isOpen = encoder->isOpen();
    if (!isOpen)
        report(tr("Error initializing"));
    // The result is told apart in steps. A missing or non-boolean "ok" means the encoder gave no
    // usable answer and ends with "I"; false ends with "E" and the encoder's reason, if it is a
    // string; true while the encoder is not open ends with "O".
    const QVariant ok = result.value(QStringLiteral("ok"));
    if (ok.typeId() != QMetaType::Bool) {
        if (isOpen)
            report(tr("Error initializing"));
        finalState(QStringLiteral("I"));
        return;
    }
    if (!ok.toBool()) {
        const QVariant reason = result.value(QStringLiteral("reason"));
        if (reason.typeId() == QMetaType::QString)
            report(tr("Encoder error") + QStringLiteral(": ") + reason.toString());
        else
            report(tr("Got an error from encoder, but with no reason"));
        finalState(QStringLiteral("E"));
        return;
    }
    if (!isOpen) {
        finalState(QStringLiteral("O"));
        return;
    }
    // readRecords() has silently clamped the range, so a wrong one would otherwise render fewer
    // frames without a word. The encoder is open by now; finalState() closes it and removes the
    // file it created, as completedAll is still false.
    if (rangeStart > rangeEnd || rangeStart < 0 || rangeEnd >= view.count) {
        finalState(QStringLiteral("R"));
        return;
    }
    renderFrames(VideoMode, records);
}

// ---- Frame pipeline -------------------------------------------------------------

void VeltoRobot::renderFrames(int mode, const QList<FrameItem> &records)
{
    const QString capturedDir = contentDirPath + capturedDirName + dirSeparator;
    QThreadPool decoders;
    decoders.setMaxThreadCount(decodeAhead());
    std::deque<QFuture<PreparedFrame>> ahead;
    // Position in records, not on the timeline. The timeline index is rangeStart plus this value,
    // so the list has to begin with the record of rangeStart: with a range from 20, the record at
    // position 3 is frame 23. Hidden records advance it as well, which keeps the later indices
    // right.
    int next = 0;
    // Frames are decoded in parallel but handed on in timeline order; the
    // queue is bounded, so memory does not grow with the range.
    const auto fill = [&] {
        while (int(ahead.size()) < decodeAhead() && next < int(records.size())) {
            const FrameItem &record = records.at(next);
            const int index = rangeStart + next;
            ++next;
            if (!visible(record))
                continue;
            // The arguments are copied into the task, including the whole pipeline, so the decoder
            // threads share no settings with this object.
            ahead.push_back(QtConcurrent::run(
                &decoders, &FramePipeline::prepare, capturedDir + record.capFull, index, record.mirrored, pipeline));
        }
    };

    currentIndex = rangeStart;
    bool endedEarly = false;
    while (true) {
        // Delivers events queued for the job thread, which would otherwise wait until the whole
        // range is done.
        QCoreApplication::processEvents();
        if (!stopping())
            fill();
        // Tested before the stop request, so a stop that arrives after the last picture was
        // handled does not spoil a finished result. Further down the queue cannot be empty: fill()
        // has either queued a picture or gone through all the records.
        if (ahead.empty() && next >= int(records.size()))
            break;
        if (stopping()) {
            endedEarly = true;
            break;
        }
        // Waits for the oldest picture only, even if later ones are ready sooner. This is what
        // keeps the timeline order.
        PreparedFrame frame = ahead.front().result();
        ahead.pop_front();
        currentIndex = frame.index;
        for (const QString &message : std::as_const(frame.messages))
            report(message);
        // A frame that could not be loaded is passed over and the job goes on, its messages having
        // been reported above. A null picture without that mark ends the whole job.
        if (!frame.loadFailed) {
            if (frame.picture.isNull()) {
                endedEarly = true;
                break;
            }
            if (burnTimecode) {
                // The time code is drawn here and not in the decoders because it needs the running
                // count. processedCount rises for frames that failed to load as well, so one lost
                // picture does not shift the time of those after it.
                QStringList messages;
                FramePipeline::drawTimecode(frame.picture, { sceneName, layerName, processedCount, fps }, &messages);
                for (const QString &message : std::as_const(messages))
                    report(message);
            }
            if (mode == VideoMode) {
                if (!encoder) {
                    endedEarly = true;
                    break;
                }
                // A refused picture ends a video, since the rest would follow a gap in the stream.
                // In a sequence each file stands alone, so writePicture() merely counts the
                // failure and the loop continues.
                if (encoder->encodeImage(frame.picture) < 0) {
                    report(tr("Error creating video"));
                    endedEarly = true;
                    break;
                }
                ++outputCount;
            } else if (mode == SequenceMode) {
                if (writePicture(frame))
                    ++outputCount;
            }
        }
        ++processedCount;
        currentIndex = frame.index + 1;
        emit progressCurrentChanged(outputCount);
    }
    // Tasks left over after an early end are waited for, so no decoder is still working when the
    // job reports its end.
    for (QFuture<PreparedFrame> &pending : ahead)
        pending.waitForFinished();
    ahead.clear();

    // An interruption outranks failed files in the message. With neither, the job counts as
    // complete, which is what lets finalState() keep the video.
    if (endedEarly) {
        report(tr("Processing image. Robot interrupted"));
        completedAll = false;
    } else if (failedWrites > 0) {
        report(tr("Export failed: %1 image(s) could not be written").arg(failedWrites));
        completedAll = false;
    } else {
        completedAll = true;
    }
    finalState(QStringLiteral("F"));
}

// ---- Sequence export ------------------------------------------------------------

bool VeltoRobot::writePicture(const PreparedFrame &frame)
{
    // Looked at again for each picture, because the folder can vanish during a long export, for
    // instance with a removable disk.
    if (!QFileInfo(exportDirPath).isDir()) {
        report(tr("Export: Target dir does not exist or is not readable %1").arg(exportDirPath));
        ++failedWrites;
        return false;
    }
    // -1 tells the image writer to use its default quality. The member itself is changed, so the
    // following pictures use the same value.
    if (jpegQuality < 1 || jpegQuality > 100)
        jpegQuality = -1;
    // The number is the frame's timeline index and not a running count, so hidden or unreadable
    // frames leave gaps and a file can be traced back to its frame.
    const QString path = exportDirPath
        + QStringLiteral("%1_%2.%3").arg(exportBaseName, Nl::formatNumber(frame.index, 6), exportSuffix(exportFormat));
    const QByteArray format = writerFormat(exportFormat);
    // Reports, counts and returns false, so that each failure can leave the function in one
    // statement and renderFrames() learns the total from failedWrites.
    const auto failed = [&](const QString &reason) {
        qCDebug(lcJobs) << "Failed to save " << path;
        report(tr("Cannot write image '%1': %2").arg(path, reason));
        ++failedWrites;
        return false;
    };
    // Writing into a FIFO would wait for a reader for ever.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return failed(tr("Not a regular file"));

    QImage picture = frame.picture;
    // JPEG cannot hold transparency, and BMP is treated alike: both get the flattened picture,
    // while the other formats keep the alpha channel.
    if (format == "jpeg" || format == "bmp")
        picture = FramePipeline::flattened(picture);
    if (format != "jpeg") {
        QImageWriter writer(path, format);
        if (writer.write(picture))
            return true;
        // The text is fetched first, then the partly written file is removed, so that a broken
        // picture does not remain in the sequence.
        const QString reason = writer.errorString();
        QFile::remove(path);
        return failed(reason);
    }

    // The flattened picture has left the source's texts behind, which the
    // JPEG writer would turn into comments.
    QBuffer encoded;
    // The JPEG is built in memory because the Exif block has to be inserted into the finished data
    // stream before it goes to disk.
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    writer.setQuality(exportFormat == Nl::ExportJPG ? jpegQuality : -1);
    if (!writer.write(picture))
        return failed(writer.errorString());
    QFile file(path);
    const QByteArray bytes = frame.exif.insertInto(encoded.data());
    // Comparing the written length and flushing reveal a full disk, which a successful open() does
    // not. The reason is read before close(), since closing resets the error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(path);
        return failed(reason);
    }
    return true;
}

void VeltoRobot::exportFrames(WebcamGlobal *global, FramesModel *kadry)
{
    const WebcamGlobalValues values = WebcamGlobal::snapshotFrom(global);
    const ModelView view = readModel(kadry);

    // An empty selection still runs through beginJob() and finalState(), so that listeners waiting
    // for the end of the job get their signals.
    totalCount = values.exportFramesInRangeOnly ? view.rangeSize : view.count;
    if (totalCount <= 0) {
        beginJob(Nl::ExportFrames, 0, QString());
        finalState(QStringLiteral("0"));
        return;
    }
    beginJob(Nl::ExportFrames, totalCount, QString());
    QString exportPath = values.exportPath;
    if (exportPath.startsWith(prfx))
        exportPath = QUrl(exportPath).toLocalFile();
    if (exportPath.isEmpty()) {
        report(tr("Export path is empty"));
        finalState(QStringLiteral("P"));
        return;
    }
    // cleanPath() drops trailing and doubled separators, so exactly one is added here:
    // "/tmp/out//" and "/tmp/out" give the same folder. The comparison below relies on this form,
    // as contentDirPath also ends in a separator.
    exportDirPath = QDir::cleanPath(exportPath) + dirSeparator;
    if (exportDirPath == contentDirPath) {
        report(tr("Destination folder is the same as the source folder"));
        finalState(QStringLiteral("S"));
        return;
    }
    // With a name mask in use the files take the mask as base name and jpegQuality stays as
    // constructed. Otherwise the name comes from the project, transliterated or cleaned for use in
    // a file name, and JPEGs are written at quality 100.
    if (!values.frameNameMask.isEmpty() && values.useFrameNameMask) {
        exportBaseName = values.frameNameMask;
    } else {
        exportBaseName = values.translitOn ? Nl::translitFileName(outputName) : Nl::cleanStr(outputName, true, true);
        jpegQuality = 100;
    }
    applyRenderSettings(values, values.sequenceExportSizeW, values.sequenceExportSizeH);
    exportFormat = values.exportPicFormat;
    // Deep colour is requested for PNG and TIFF only. Exif is kept only for JPEG, the one format
    // into which writePicture() inserts it.
    pipeline.keepDeepColour = exportFormat == Nl::ExportPNG || exportFormat == Nl::ExportTIFF;
    pipeline.keepExif = writerFormat(exportFormat) == "jpeg";
    // Only whole frames a second reach the time code here: 29.97 becomes 29.
    fps = std::trunc(values.timelineFps);
    if (values.exportFramesInRangeOnly) {
        rangeStart = view.rangeStart;
        rangeEnd = view.rangeEnd;
    } else {
        rangeStart = 0;
        rangeEnd = view.count - 1;
    }

    // TIFF and WebP come from a separate package of image plug-ins.
    if (!QImageWriter::supportedImageFormats().contains(writerFormat(exportFormat))) {
        // Found out before the first frame, so a missing plug-in gives one message instead of one
        // for each picture.
        report(tr("Cannot write %1 pictures: the image format plug-ins are missing (install "
                  "qt6-image-formats-plugins)")
                   .arg(QString::fromLatin1(writerFormat(exportFormat)).toUpper()));
        finalState(QStringLiteral("W"));
        return;
    }

    currentIndex = rangeStart;
    emit progressActionChanged(tr("Export images"));
    renderFrames(SequenceMode, readRecords(kadry, rangeStart, rangeEnd));
}

// ---- Picture import and RAW development -------------------------------------------

bool VeltoRobot::naturalLess(const QString &a, const QString &b)
{
    // Compares like a reader would: digit runs by value, anything else character by character, so
    // "img2" comes before "img10". i and j move separately because equal numbers can differ in
    // length, as "007" and "7" do.
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int endA = i;
            int endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // Compare the runs as numbers of any length: leading zeros off, then length, then digits.
            QStringView runA = QStringView(a).mid(i, endA - i);
            QStringView runB = QStringView(b).mid(j, endB - j);
            // At least one digit stays, so "000" becomes "0" and not an empty run. Without leading
            // zeros the longer run is the larger number: 10 beats 9 by length alone, and no
            // conversion can overflow.
            while (runA.size() > 1 && runA.front() == QLatin1Char('0'))
                runA = runA.mid(1);
            while (runB.size() > 1 && runB.front() == QLatin1Char('0'))
                runB = runB.mid(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            const int order = runA.compare(runB);
            if (order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        // Case-sensitive, as the import's confirmation says: "B" before "a".
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // One name is used up here, and the one with less left comes first: "img" before "img1". If
    // nothing is left of either, as with "img007" and "img7", the plain comparison decides, which
    // here puts "img007" first. Without it two different names would count as equal.
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

QStringList VeltoRobot::sortedByName(QStringList paths)
{
    // Folders are compared before file names, so files of one folder stay together. Paths that
    // compare equal keep the order in which they were given.
    std::stable_sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) {
        const QFileInfo fa(a);
        const QFileInfo fb(b);
        if (fa.absolutePath() != fb.absolutePath())
            return naturalLess(fa.absolutePath(), fb.absolutePath());
        return naturalLess(fa.fileName(), fb.fileName());
    });
    return paths;
}

QString VeltoRobot::rawFileFor(const QString &capturedDir, const QString &capturedName)
{
    if (capturedName.isEmpty())
        return QString();
    // A picture and its RAW file share the name up to the last dot, as writeImportedFiles() stores
    // them. The empty string stands for "no RAW file" and is passed over quietly by
    // renderThumbs().
    const QString base = QFileInfo(capturedName).completeBaseName();
    const QDir rawDir(capturedDir + rawDirName);
    if (!rawDir.exists())
        return QString();
    // The usual camera suffixes first, as the capture stores them.
    static const QStringList preferred = { QStringLiteral("crw"), QStringLiteral("raw"), QStringLiteral("cr2") };
    QString found;
    int foundRank = INT_MAX;
    const QFileInfoList candidates
        = rawDir.entryInfoList({ base + QStringLiteral(".*") }, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &info : candidates) {
        // The wildcard is wider than the wanted name: for "a" it also finds "a.b.cr2", whose
        // complete base name is "a.b". Hence the exact comparison.
        if (info.completeBaseName() != base || !countsAsRaw(info.suffix()))
            continue;
        // Ranks are 0 for crw, 1 for raw, 2 for cr2 and 3 for any other RAW suffix. The strict
        // comparison below keeps the first file in name order among equal ranks.
        const int rank = preferred.indexOf(info.suffix().toLower());
        const int effective = rank < 0 ? int(preferred.size()) : rank;
        if (effective < foundRank) {
            foundRank = effective;
            found = info.absoluteFilePath();
        }
    }
    return found;
}

QString VeltoRobot::uniqueFileName(const QString &folder, const QString &base, const QString &suffix)
{
    // Tries "x.jpg", then "x_1.jpg", "x_2.jpg" and so on until a name is free. The folder has to
    // end in a separator, as it is simply joined to the name. Nothing is created here.
    QString name = base + QLatin1Char('.') + suffix;
    for (int n = 1; QFileInfo::exists(folder + name); ++n)
        name = base + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + suffix;
    return name;
}

// Does both halves of an import in one go for the picture list. The video split calls the two
// halves separately, so that files can be written in parallel while frames are added in order.
int VeltoRobot::storeImportedImage(FramesModel *model, QImage picture, bool reportUpdated, int target, int index,
    bool keepRaw, const QString &sourcePath, const QString &baseName, const QString &format, int total,
    PictureFile *source)
{
    const ImportedFiles files
        = writeImportedFiles(std::move(picture), target, currentIndex, keepRaw, sourcePath, baseName, format, source);
    return addImportedFrame(model, files, reportUpdated, index, total);
}

// Writes the picture, its thumbnail and perhaps its RAW file without touching the model. The video
// split runs it on pool threads, so it is const, emits nothing and collects its messages in notes
// for addImportedFrame(). The result is 1 for stored, 0 for a failure of this picture alone and -1
// when no usable target is given, which ends a list import.
VeltoRobot::ImportedFiles VeltoRobot::writeImportedFiles(QImage picture, int target, int number, bool keepRaw,
    const QString &sourcePath, const QString &baseName, const QString &format, PictureFile *source) const
{
    ImportedFiles files;
    files.sourcePath = sourcePath;
    const auto fail = [&files](int result, const QString &text) {
        files.notes.append({ false, text });
        files.result = result;
        return files;
    };
    // Sixteen bits a channel stay for the stored picture.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32 && picture.depth() <= 32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (picture.width() < 1 || picture.height() < 1)
        return fail(0, tr("Image %1 size is 0x0").arg(sourcePath));
    // The thumbnail fits into a box of 90 by 60, enlarged by the screen's scale, with its
    // proportions kept: 6000 x 3000 becomes 90 x 45 at scale 1 and 180 x 90 at scale 2.
    const double scale = Nl::dpiScale();
    const QImage thumbnail
        = picture.scaled(int(90 * scale), int(60 * scale), Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QString targetDir;
    if (target == Nl::CapturedImages)
        targetDir = contentDirPath + capturedDirName + dirSeparator;
    else if (target == Nl::ReferenceImages)
        targetDir = contentDirPath + refernceDirName + dirSeparator;
    else
        return fail(-1, tr("Creating thumbs: Target dir is not specified"));
    files.targetDir = targetDir;

    const QString numberText = Nl::formatNumber(number, 6);
    const QString stamp = Nl::timeStamp();
    Nl::makePath(targetDir);
    const QFileInfo folder(targetDir);
    if (!folder.isDir() || !folder.isWritable())
        return fail(
            0, tr("Cannot store '%1': the project folder '%2' cannot be read or written").arg(sourcePath, targetDir));
    const QString thumbDir = targetDir + thumbsDirName + dirSeparator;
    Nl::makePath(thumbDir);
    // Re-development rewrites a project picture under its own name; anything
    // else gets a name of its own and never replaces a file of the project.
    const bool inPlace = jobType.load() == Nl::UpdateFromRAWs && sourcePath.startsWith(targetDir);
    files.inPlace = inPlace;
    // Names from outside keep only their file-name part.
    const QString safeBase = QFileInfo(baseName).fileName();
    // How the full picture is stored: empty format = by the suffix.
    QByteArray writeFormat;
    int writeQuality = -1;
    bool keepBytes = false;
    QString suffix;
    if (keepRaw) {
        suffix = QStringLiteral("jpg");
    } else if (source) {
        // Upright pictures in a format that can be written are copied byte for byte, which avoids
        // another lossy encoding and keeps their metadata. The others are written anew from the
        // decoded picture: JPEG at quality 100, the rest as PNG without loss. The suffix then
        // follows the chosen format, not the source's name.
        const QByteArray sourceFormat = source->format();
        keepBytes = source->upright() && canWrite(sourceFormat);
        if (keepBytes) {
            writeFormat = sourceFormat;
        } else if (sourceFormat == "jpeg") {
            writeFormat = sourceFormat;
            writeQuality = 100;
        } else {
            writeFormat = "png";
        }
        suffix = storedSuffix(format, writeFormat);
    } else {
        // There is no source file here, so the given format name decides. writeFormat stays empty
        // and the image writer goes by the suffix of the path. "JPG" from the video split becomes
        // "jpg" and sets the higher quality below.
        suffix = storedSuffix(format, formatOfSuffix(format));
        // No writer (GIF): a format that loses nothing.
        if (!canWrite(formatOfSuffix(suffix)))
            suffix = QStringLiteral("png");
        // Video frames become the project's source pictures: Qt's default
        // JPEG quality (75) would blur what every later render starts from.
        if (formatOfSuffix(suffix) == "jpeg")
            writeQuality = videoFrameJpegQuality;
    }
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");

    QString fullName;
    if (inPlace && !safeBase.isEmpty())
        fullName = safeBase + QLatin1Char('.') + suffix;
    else
        fullName = uniqueFileName(targetDir, framePrefix + normSuffix + numberText + underscore + stamp, suffix);
    const QString fullPath = targetDir + fullName;
    const QString thumbName
        = uniqueFileName(thumbDir, framePrefix + miniSuffix + numberText + underscore + stamp, QStringLiteral("jpg"));

    bool written = false;
    // A developed RAW picture is stored as JPEG, with the RAW file copied beside it under the same
    // base name, where rawFileFor() looks for it. In place the RAW file already belongs to the
    // project and is not copied. If the copy fails, a note says so but the picture still counts as
    // stored.
    if (keepRaw) {
        QImageWriter writer(fullPath, "jpeg");
        writer.setQuality(100);
        written = writer.write(picture);
        if (written && !inPlace) {
            const QString rawDir = targetDir + rawDirName + dirSeparator;
            if (Nl::makePath(rawDir)) {
                const QString rawPath = rawDir + QFileInfo(fullName).completeBaseName() + QLatin1Char('.')
                    + QFileInfo(sourcePath).suffix();
                files.notes.append({ true, tr("Coping RAW file...") });
                if (Nl::copyFile(sourcePath, rawPath))
                    files.notes.append({ true, tr("Coping RAW file... Done") });
                else
                    files.notes.append({ false, tr("Failed to copy RAW file '%1' to '%2'").arg(sourcePath, rawPath) });
            } else {
                files.notes.append({ false, tr("Failed to create folder to store RAW file") });
            }
        }
    } else if (keepBytes) {
        written = source->copyTo(fullPath);
    } else {
        QImageWriter writer(fullPath, writeFormat);
        if (writeQuality >= 0)
            writer.setQuality(writeQuality);
        written = writer.write(picture);
    }
    // A new file that was only partly written is removed. In place the path belongs to a picture
    // the timeline refers to, so it is left where it is.
    if (!written) {
        if (!inPlace)
            QFile::remove(fullPath);
        return fail(0, tr("Cannot copy '%1'' to '%2'").arg(sourcePath, fullPath));
    }

    // Written last, so that a failure can undo the rest: the new picture and its RAW copy are
    // removed again and the project keeps no files that no frame refers to.
    QImageWriter thumbWriter(thumbDir + thumbName, "jpeg");
    if (!thumbWriter.write(thumbnail)) {
        QFile::remove(thumbDir + thumbName);
        if (!inPlace) {
            QFile::remove(fullPath);
            if (keepRaw)
                QFile::remove(targetDir + rawDirName + dirSeparator + QFileInfo(fullName).completeBaseName()
                    + QLatin1Char('.') + QFileInfo(sourcePath).suffix());
        }
        return fail(0, tr("Cannot write the thumbnail '%1'").arg(thumbDir + thumbName));
    }

    if (target == Nl::CapturedImages) {
        files.frame.insert(QStringLiteral("capFull"), fullName);
        files.frame.insert(QStringLiteral("capTumb"), thumbName);
        files.frame.insert(QStringLiteral("capfullmiss"), false);
    } else {
        files.frame.insert(QStringLiteral("refFull"), fullName);
        files.frame.insert(QStringLiteral("refTumb"), thumbName);
        files.frame.insert(QStringLiteral("reffullmiss"), false);
    }
    files.frame.insert(QStringLiteral("static"), -1);
    files.result = 1;
    return files;
}

// The second half of an import: reports the collected notes and puts the frame into the model. It
// belongs on the job's thread, and the order of the calls is the order of the frames. A result
// other than 1 is handed back without changing the model.
int VeltoRobot::addImportedFrame(
    FramesModel *model, const ImportedFiles &files, bool reportUpdated, int index, int total)
{
    if (!files.targetDir.isEmpty())
        videoDirPath = files.targetDir;
    for (const ImportedFiles::Note &note : files.notes) {
        if (note.action)
            emit progressActionChanged(note.text);
        else
            report(note.text);
    }
    if (files.result != 1)
        return files.result;

    const QVariantMap frame = files.frame;
    const bool inPlace = files.inPlace;
    // Worked out before the hand-over, from currentIndex, which the callers raise only after this
    // call. With 3 pictures it is true at 2, and the timeline's selection then moves once instead
    // of with each picture.
    const bool last = currentIndex == total - 1;
    // Rows change on the GUI thread only.
    onOwnerThread(model, [model, frame, index, inPlace, last] {
        // An index inside the timeline inserts or replaces, depending on the model's setting; one
        // past the end appends. Redevelopment in place always modifies its own row, since
        // inserting would show the same picture twice.
        if (index < model->framesCount()) {
            if (model->addInsteadOfReplace() && !inPlace) {
                model->appendFrame(frame, false, index, true, false, true);
            } else {
                model->modifyFrame(frame, index, true, false);
                model->requestCurrentUpdate();
            }
        } else {
            model->appendFrame(frame, false, -1, true, false, true);
        }
        // As a capture does: the range follows the growing timeline.
        if (model->autoMaximizeRange() && model->loaded())
            model->setTimelineRangeEnd(std::max(model->framesCount() - 1, 0));
        if (last)
            model->setCurrentIndex(std::min(index, model->framesCount() - 1));
    });
    if (reportUpdated)
        report(tr("Successfully updated image '%1'").arg(files.sourcePath), Nl::Info);
    return 1;
}

void VeltoRobot::renderThumbs(
    const QStringList &list, WebcamGlobal *global, FramesModel *kadry, int target, int actionType)
{
    const WebcamGlobalValues values = WebcamGlobal::snapshotFrom(global);
    const ModelView view = readModel(kadry);
    const QString capturedDir = contentDirPath + capturedDirName + dirSeparator;
    const ImageLoadOptions loadOptions { values.applyDigitalExposure, values.digitalExposure, values.applyCameraWB,
        values.preserveHighlights, values.preserveHighlightsValue };

    // AllFrames goes through the timeline's records and looks up a RAW file for each; FileList
    // goes through given paths. Redeveloping only the current frame is a list of one path, which
    // is empty when that frame has no RAW file.
    enum { AllFrames, FileList } mode = FileList;
    QStringList items;
    QList<FrameItem> records;
    int count = 0;
    int type = Nl::GenThumbnails;
    bool reportUpdated = false;
    if (actionType == Nl::UpdateFromRAWs) {
        type = Nl::UpdateFromRAWs;
        if (values.updateRAWImageType == Nl::UpdateRAWAll) {
            mode = AllFrames;
            records = readRecords(kadry, 0, view.count - 1);
            count = int(records.size());
            reportUpdated = true;
        } else if (values.updateRAWImageType == Nl::UpdateRAWCurrentOnly) {
            items << rawFileFor(capturedDir, view.currentCaptured);
            count = 1;
        } else {
            qCDebug(lcJobs) << "Unknown type of job passed to updateFromRAWs";
        }
    } else {
        items = sortedByName(list);
        count = int(items.size());
    }
    currentIndex = 0;
    rangeEnd = count - 1;
    beginJob(type, count, QString());

    // The insert point moves on with every stored picture only, so that a
    // failed file leaves no gap between the imported frames.
    const int insertBase = view.currentIndex >= 0 ? view.currentIndex : 0;
    int stored = 0;
    int handled = 0;
    bool endedEarly = false;
    while (currentIndex < count) {
        QCoreApplication::processEvents();
        if (stopping()) {
            endedEarly = true;
            break;
        }
        QString path;
        int index = 0;
        if (mode == AllFrames) {
            // Redevelopment addresses the frame's own row, so a skipped frame must not shift the
            // ones after it. This is why the stored count plays no part here.
            index = currentIndex;
            const QString name = records.at(currentIndex).capFull;
            if (name.isEmpty()) {
                ++currentIndex;
                continue;
            }
            path = rawFileFor(capturedDir, name);
        } else {
            index = insertBase + stored;
            path = items.at(currentIndex);
        }

        // Only the name's text is taken from here: a name that is not UTF-8
        // reaches the file through Nl::encodeFileName alone.
        const QFileInfo info(path);
        // Stays silent when all frames are gone through, where a message for each row would bury
        // the others. For a list the user asked for these very files.
        const auto unreadable = [this, &path, mode] {
            if (mode == FileList)
                report(tr("Image '%1' does not exists, is not a file or is not readable").arg(path));
        };
        if (path.isEmpty()) {
        } else if (!readableRegularFile(path)) {
            unreadable();
        } else {
            const bool raw = countsAsRaw(info.suffix());
            QImage picture;
            // Filled for ordinary pictures only. Its presence later tells writeImportedFiles()
            // that the original bytes are at hand and may be copied.
            std::optional<PictureFile> source;
            bool loaded = false;
            if (raw) {
                loaded = Nl::loadImage(picture, path, info.suffix().toLower(), loadOptions);
            } else {
                source.emplace(path);
                picture = source->read();
                loaded = !picture.isNull();
            }
            // RAW files have no PictureFile and count as Readable here, so the branches that use
            // source are reached only when it is set. Failures of a RAW file fall through to the
            // test of loaded.
            const PictureFile::Status status = source ? source->status() : PictureFile::Readable;
            if (status == PictureFile::Missing || status == PictureFile::NotRegular) {
                unreadable();
            } else if (status == PictureFile::TooLarge) {
                report(tr("Image '%1' is %2 x %3 pixels: pictures of more than %4 megapixels are not read")
                           .arg(path)
                           .arg(source->size().width())
                           .arg(source->size().height())
                           .arg(PictureFile::maxPixels() / 1000000));
            } else if (status == PictureFile::NoMemory) {
                report(tr("Image '%1' is %2 x %3 pixels: there is not enough free memory to read it")
                           .arg(path)
                           .arg(source->size().width())
                           .arg(source->size().height()));
            } else if (status == PictureFile::Unsupported) {
                report(tr("Unable to load image because of error: '%1'. Supported image formats are: %2")
                           .arg(source->errorString(),
                               QString::fromLatin1(QImageReader::supportedImageFormats().join(", "))));
            } else if (!loaded) {
                if (raw) {
                    // The reader serves only to find a reason after RAW development has failed: if
                    // it cannot read the file either, its error text and the supported formats are
                    // reported.
                    QImageReader reader(path);
                    if (reader.canRead())
                        report(tr("Cannot load '%1'").arg(path));
                    else
                        report(tr("Unable to load image because of error: '%1'. Supported image formats are: %2")
                                   .arg(reader.errorString(),
                                       QString::fromLatin1(QImageReader::supportedImageFormats().join(", "))));
                } else {
                    report(tr("Cannot load '%1'").arg(path));
                }
            } else {
                const int result = storeImportedImage(kadry, picture, reportUpdated, target, index, raw, path,
                    info.completeBaseName(), info.suffix(), count, source ? &*source : nullptr);
                // A negative result would repeat for each further file, so the job ends. 0 leaves
                // the insert point where it is and goes on with the next file, 1 moves it on.
                if (result < 0) {
                    endedEarly = true;
                    break;
                }
                stored += result;
            }
        }
        ++handled;
        ++currentIndex;
        emit progressCurrentChanged(handled);
    }
    if (endedEarly) {
        report(tr("Render thumbnails. Robot interrupted"));
        completedAll = false;
    } else {
        completedAll = true;
    }
    finalState(QStringLiteral("T"));
}

// ---- Video split ------------------------------------------------------------------

void VeltoRobot::importVideo(WebcamGlobal *global, FramesModel *kadry)
{
    const WebcamGlobalValues values = WebcamGlobal::snapshotFrom(global);
    const ModelView view = readModel(kadry);

    VideoSplitJob::Settings settings;
    const QUrl url(values.playerSource);
    // A local file URL is turned into a file name; any other source is passed on unchanged.
    settings.source = url.isLocalFile() ? Nl::urlFileName(url) : values.playerSource;
    settings.startMs = values.importVideoStart;
    // The amount is limited to the range of int before the conversion: a negative one becomes 0,
    // and one beyond INT_MAX does not wrap into a wrong count.
    settings.frameCount = int(std::clamp<qint64>(values.importVideoFramesAmount, 0, INT_MAX));
    settings.timelineFps = view.fps;
    settings.scale = values.videoImportScale;
    // Taken once, here: a click on the timeline during the split must not
    // scatter the rest of the frames.
    settings.insertIndex = view.currentIndex;
    const int target = values.videoImportTarget;
    fps = view.fps;
    totalCount = settings.frameCount;

    beginJob(Nl::SplitVideo, totalCount, QString());
    // Every picture would be refused the same way.
    if (totalCount > 0 && target != Nl::CapturedImages && target != Nl::ReferenceImages) {
        report(tr("Creating thumbs: Target dir is not specified"));
        finalState(QStringLiteral("V"));
        return;
    }
    if (totalCount > 0)
        emit progressActionChanged(tr("Extracting video frames"));

    // The files of several pictures are written at once on the thread pool;
    // the frames are added here, in the pictures' order.
    const auto write = [this, kadry, target](const QImage &picture, int number) -> VideoSplitJob::AddFrame {
        // The written files' data is shared with the returned callable, since it has to outlive
        // this call and wait until the pictures before it have been added.
        auto files = std::make_shared<const ImportedFiles>(
            writeImportedFiles(picture, target, number, false, QString(), QString(), QStringLiteral("JPG")));
        return [this, kadry, files](int index) {
            // The stored count marks the job's last picture.
            const int result = addImportedFrame(kadry, *files, false, index, totalCount);
            // Only stored pictures count, so a failed one does not move currentIndex. beginJob()
            // has set it to 0.
            if (result == 1)
                ++currentIndex;
            return result;
        };
    };
    // Besides reporting, this lets the job thread handle its queued events while the split is
    // running.
    const auto progress = [this](int done) {
        emit progressCurrentChanged(done);
        QCoreApplication::processEvents();
    };
    const VideoSplitJob::Result result = VideoSplitJob::run(
        settings, write, stopRequested, progress, [this](const QString &text, int level) { report(text, level); });

    if (result.failed > 0)
        report(tr("Video split: %1 frame(s) could not be stored").arg(result.failed));
    // Complete means neither stopped nor a single frame lost. There is no encoder in this job, so
    // finalState() reports an empty path either way.
    completedAll = !result.stopped && result.failed == 0;
    finalState(QStringLiteral("V"));
}
