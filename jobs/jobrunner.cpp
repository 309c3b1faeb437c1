/*
 * Runs one background job at a time on a thread handed in from outside. runVeltoRobot() checks
 * that nothing is running, puts a new worker on the thread and starts it; the worker's start
 * signal leads to beginRobotJob(), which queues the work. The worker's completion reaches
 * stopVeltoRobot(), which applies the result, and the end of the thread reaches threadFinished(),
 * which frees the runner. m_currentJob is the job shown as running, m_activeJob the one whose
 * result is still to be handled, and m_threadStarted holds until the thread has ended.
 */
#include "jobrunner.h"

#include "jobslog.h"
#include "veltorobot.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/pooljob.h"
#include "project/framesmodel.h"
#include "state/webcamglobal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImageWriter>
#include <QThread>

JobRunner::JobRunner(QThread *jobThread, WebcamGlobal *global, FramesModel *frames, QObject *parent)
    : QObject(parent)
    , m_thread(jobThread)
    , m_global(global)
    , m_frames(frames)
    , m_currentJob(Nl::NoJob)
    , m_activeJob(Nl::NoJob)
{
    connect(m_thread, &QThread::finished, this, &JobRunner::threadFinished);
    const QStringList missing = missingImageWriters();
    if (!missing.isEmpty())
        qCWarning(lcJobs) << "No image writer for" << missing
                          << "- the picture export needs the package qt6-image-formats-plugins";
}

JobRunner::~JobRunner()
{
    shutdown();
}

QStringList JobRunner::missingImageWriters()
{
    QStringList missing;
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    for (const char *format : { "png", "jpeg", "tiff", "webp", "bmp" })
        if (!formats.contains(format))
            missing << QString::fromLatin1(format);
    return missing;
}

void JobRunner::setVideoRendered(bool value)
{
    if (m_videoRendered == value)
        return;
    m_videoRendered = value;
    emit videoRenderedChanged();
}

void JobRunner::setCurrentJob(int job)
{
    // Emits even when the value is unchanged, unlike setVideoRendered().
    m_currentJob = job;
    emit currentRobotJobChanged();
}

bool JobRunner::runVeltoRobot(int jobType, const QStringList &list, int importTarget)
{
    const Project project = m_project ? m_project() : Project();
    if (!project.loaded || project.contentDir.isEmpty()) {
        qCDebug(lcJobs) << "No project, cannot run robot";
        return false;
    }
    // m_currentJob alone is not enough: it is set only in beginRobotJob(), and stopProgress()
    // clears it while the worker may still be busy. The thread test further down covers both gaps.
    if (m_currentJob != Nl::NoJob) {
        qCDebug(lcJobs) << "One Robot is already running";
        return false;
    }
    m_fileList = list;
    emit progressTotalSet(100);
    emit progressCurrentSet(0);
    emit progressActionSet(QCoreApplication::translate("VeltoRobot", "Initializing. Please wait..."));
    // Also covers a worker whose thread is still ending after its job.
    if (m_threadStarted || m_thread->isRunning()) {
        qCDebug(lcJobs) << "MainWindow::runVeltoRobot Error: Thread is still running";
        return false;
    }

    // No parent, because moveToThread() refuses objects that have one; deleteLater() on the
    // thread's finished() frees the worker instead.
    auto *worker = new VeltoRobot(jobType, importTarget, project.contentDir, project.name);
    worker->moveToThread(m_thread);
    m_worker = worker;
    m_activeJob = jobType;
    connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    // A queued stop would wait until the busy worker returns to its event loop, so stop() runs
    // directly in the caller's thread, at the same time as the job.
    connect(this, &JobRunner::stopRobot, worker, &VeltoRobot::stop, Qt::DirectConnection);
    connect(worker, &VeltoRobot::done, m_thread, &QThread::quit);
    connect(m_thread, &QThread::started, worker, &VeltoRobot::sendBeginSignal);
    connect(worker, &VeltoRobot::robotStarted, this, &JobRunner::beginRobotJob);
    connect(worker, &VeltoRobot::progressTotalChanged, this, &JobRunner::progressTotalSet);
    connect(worker, &VeltoRobot::progressCurrentChanged, this, &JobRunner::progressCurrentSet);
    connect(worker, &VeltoRobot::progressActionChanged, this, &JobRunner::progressActionSet);
    connect(worker, &VeltoRobot::errorStringChanged, this, &JobRunner::errorReported);
    connect(worker, &VeltoRobot::complete, this, &JobRunner::stopVeltoRobot);
    m_thread->start();
    // A priority can only be set on a running thread, so this follows start().
    m_thread->setPriority(QThread::HighPriority);

    m_global->setLastRenderedPath(QString());
    m_threadStarted = true;
    emit veltoRobotThreadStartedChanged();
    return true;
}

void JobRunner::beginRobotJob(int jobType, int importTarget)
{
    VeltoRobot *worker = m_worker;
    if (!worker)
        return;
    WebcamGlobal *global = m_global;
    FramesModel *frames = m_frames;
    const auto post = [worker](auto call) { queueOnThreadOf(worker, std::move(call)); };
    switch (jobType) {
    case Nl::RenderVideo: {
        setCurrentJob(Nl::RenderVideo);
        const QString defaultOutput = m_project().contentDir + videoDirName + dirSeparator + m_global->renderFileName()
            + QStringLiteral(".avi");
        // The player is taken off its file only when that is the default output; another source is
        // left as it is.
        if (m_global->playerSource() == defaultOutput) {
            m_global->setPlayerPaused(false);
            m_global->setPlayerPlaying(false);
            m_global->setPlayerSource(QString());
        }
        // Here and in the other cases the signal goes out before the work is queued, so directly
        // connected slots have finished before the worker can begin.
        emit robotRenderVideo(global, frames);
        post([worker, global, frames] { worker->renderVideo(global, frames); });
        break;
    }
    case Nl::SplitVideo:
        if (!m_global->playerPaused())
            m_global->setPlayerPaused(true);
        setCurrentJob(Nl::SplitVideo);
        emit robotImportVideo(global, frames);
        post([worker, global, frames] { worker->importVideo(global, frames); });
        break;
    case Nl::UpdateFromRAWs:
        setCurrentJob(Nl::UpdateFromRAWs);
        emit robotUpdFromRAWs({}, global, frames, importTarget, Nl::UpdateFromRAWs);
        post([worker, global, frames, importTarget] {
            worker->renderThumbs({}, global, frames, importTarget, Nl::UpdateFromRAWs);
        });
        break;
    case Nl::GenThumbnails: {
        setCurrentJob(Nl::GenThumbnails);
        if (importTarget != Nl::CapturedImages && importTarget != Nl::ReferenceImages) {
            qCDebug(lcJobs) << "runVeltoRobot: Unknown target";
            post([worker] { worker->endWithoutWork(); });
            break;
        }
        // Paired with connectModel(), which stopVeltoRobot() emits once the thumbnail job
        // completes.
        emit disconnectModel();
        if (importTarget == Nl::ReferenceImages)
            m_frames->setDoubleDecker(true);
        // The worker gets its own copy, since stopVeltoRobot() clears m_fileList.
        const QStringList list = m_fileList;
        emit robotRenderThumbs(list, global, frames, importTarget, Nl::GenThumbnails);
        post([worker, list, global, frames, importTarget] {
            worker->renderThumbs(list, global, frames, importTarget, Nl::GenThumbnails);
        });
        break;
    }
    case Nl::ExportFrames:
        setCurrentJob(Nl::ExportFrames);
        emit robotExportFrames(global, frames);
        post([worker, global, frames] { worker->exportFrames(global, frames); });
        break;
    default:
        // Kinds without a worker here end at once, so the runner is free again.
        post([worker] { worker->endWithoutWork(); });
        break;
    }
}

void JobRunner::breakVeltoRobot()
{
    // Only asks the worker to stop. The job states are cleared later, by the completion and by the
    // end of the thread.
    emit stopRobot();
}

void JobRunner::stopProgress()
{
    if (m_worker)
        emit stopRobot();
    // The shown job ends at once, but m_activeJob is left alone so that a completion still on its
    // way is handled.
    if (m_currentJob != Nl::NoJob)
        setCurrentJob(Nl::NoJob);
}

void JobRunner::stopVeltoRobot(const QString &retval, const QStringList &)
{
    if (m_activeJob == Nl::NoJob) {
        qCDebug(lcJobs) << "VeltoRobot is not running, cannot stop it again";
        return;
    }
    switch (m_activeJob) {
    case Nl::GenThumbnails:
        m_fileList.clear();
        m_frames->emitInserted();
        emit connectModel();
        break;
    case Nl::RenderVideo:
        if (retval.isEmpty()) {
            m_global->setLastRenderedPath(QString());
        } else if (Nl::fileExists(retval)) {
            m_global->setLastRenderedPath(retval);
        } else {
            qCDebug(lcJobs).noquote() << "Tried to gen video, but no generated file was found: " << retval << "<--";
        }
        break;
    case Nl::SplitVideo:
        m_global->setVideoImportTarget(Nl::NoTarget);
        if (m_frames->selectedCount() > 0)
            m_frames->dismiss();
        m_global->resetVideoPlayer(true, true);
        break;
    default:
        break;
    }
    // A second completion would announce the same frames again or reset the player twice.
    const int ended = m_activeJob;
    m_activeJob = Nl::NoJob;
    emit jobCompleted(ended);
}

void JobRunner::threadFinished()
{
    // Makes the cleanup run once per job: shutdown() calls this directly, and the queued signal of
    // the same thread may still arrive afterwards.
    if (!m_threadStarted)
        return;
    m_activeJob = Nl::NoJob;
    emit progressTotalSet(0);
    emit progressCurrentSet(0);
    emit progressActionSet(QString());
    if (m_currentJob != Nl::NoJob)
        setCurrentJob(Nl::NoJob);
    // Cleared before jobFinished(), so a slot on that signal can already pass the m_threadStarted
    // check in runVeltoRobot().
    m_threadStarted = false;
    emit veltoRobotThreadStartedChanged();
    emit jobFinished();
}

void JobRunner::shutdown()
{
    if (!m_thread->isRunning())
        return;
    emit stopRobot();
    // A local loop instead of wait(): the worker's done signal calls quit() through the thread
    // that owns the QThread object, and if that is this one, blocking here would keep the call
    // from ever arriving.
    QEventLoop loop;
    connect(m_thread, &QThread::finished, &loop, &QEventLoop::quit);
    // Tested again after connecting: had the thread ended just before, finished() would not come
    // again and the loop would never return.
    if (m_thread->isRunning())
        loop.exec();
    // The queued finished() would reach a runner that may be gone by then.
    threadFinished();
}
