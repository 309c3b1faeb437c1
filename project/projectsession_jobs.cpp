// The project session's file jobs: each runs on the global thread pool, one
// at a time, reports through a JobContext whose progress and messages are
// queued to the GUI thread, and ends in threadedOperationFinished().
#include "projectsession.h"

#include "base/globals.h"
#include "base/nl.h"
#include "base/pooljob.h"
#include "base/ramdiskcache.h"
#include "framesmodel.h"
#include "projectlog.h"
#include "state/webcamglobal.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

QString replacedSuffix(const QString &name, const QString &suffix)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot) + QLatin1Char('.') + suffix;
}

// Bounds the chunks of a load that wait for the GUI thread, so that a large
// project is not held twice in memory when the disk outruns the model. The
// job waits here; the GUI thread never does. Standard-library locks, because
// ThreadSanitizer does not see a QWaitCondition take its mutex back.
class ChunkGate
{
public:
    // False when the job was asked to stop while it waited.
    bool enter(const JobContext &context)
    {
        std::unique_lock lock(m_mutex);
        while (m_waiting >= maxWaiting) {
            if (context.stopRequested())
                return false;
            m_room.wait_for(lock, stopPoll);
        }
        ++m_waiting;
        return true;
    }
    void leave()
    {
        const std::lock_guard lock(m_mutex);
        --m_waiting;
        m_room.notify_all();
    }

private:
    static constexpr int maxWaiting = 2;
    static constexpr std::chrono::milliseconds stopPoll { 20 };
    std::mutex m_mutex;
    std::condition_variable m_room;
    int m_waiting = 0;
};

} // namespace

std::shared_ptr<JobContext> ProjectSession::newJobContext()
{
    // The session outlives its jobs (its destructor waits for them); what
    // they post is dropped if it is gone before the GUI thread gets to it.
    auto context = std::make_shared<JobContext>(
        [this](int current, int total, const QString &action) {
            queueOnThreadOf(this, [this, current, total, action] {
                setProgressAction(action);
                setProgressTotal(total);
                setProgressCurrent(current);
            });
        },
        [this](int sender, int type, const QString &text) {
            queueOnThreadOf(this, [this, sender, type, text] {
                if (sender == Nl::RobotMessage)
                    emit errorReported(text, type);
                else
                    postProjectMessage(type, text);
            });
        });
    m_jobContext = context;
    return context;
}

void ProjectSession::watchFileJob(const QFuture<void> &job)
{
    m_fileJobWatcher.setFuture(job);
}

void ProjectSession::waitForJobs()
{
    m_frameRecordFuture.waitForFinished();
    m_fileJobFuture.waitForFinished();
    m_importJob.waitForFinished();
    m_fileJobWatcher.waitForFinished();
    PoolJob::takeOver();
}

bool ProjectSession::mayStart(int operation, const char *refusal) const
{
    if (m_currentThreadOperation == Nl::ONoOperation || m_currentThreadOperation == operation)
        return true;
    qCDebug(lcProject) << refusal;
    return false;
}

void ProjectSession::doCopyToDir(const QStringList &oldFolders)
{
    if (!mayStart(Nl::OCopyFramesOnSaveAs, "do CopyToDir: thread is busy"))
        return;
    const QStringList newFolders = { m_capFullDirPath, m_refFullDirPath, m_videoDirPath, m_tmpDirPath, m_bgDirPath };
    const std::shared_ptr<JobContext> context = newJobContext();
    m_fileJobFuture = runInPool([context, oldFolders, newFolders, content = m_projContntDirPath] {
        return ProjectJobs::copyToDir(*context, oldFolders, newFolders, content);
    });
    watchFileJob(QFuture<void>(m_fileJobFuture));
}

void ProjectSession::cleanExtractedDir()
{
    if (m_currentThreadOperation != Nl::ONoOperation) {
        qCDebug(lcProject) << "Do Cleanup Current Project: thread is busy";
        return;
    }
    setCurrentThreadOperation(Nl::OCleanupProject);
    doCleanup({ .captured = false, .reference = false, .extracted = true, .cache = false, .report = false });
}

void ProjectSession::cleanCacheDirs()
{
    if (!m_projectLoaded)
        return;
    if (m_currentThreadOperation != Nl::ONoOperation) {
        qCDebug(lcProject) << "Do Cleanup Current Project: thread is busy";
        return;
    }
    setCurrentThreadOperation(Nl::OCleanupProject);
    doCleanup({ .captured = false, .reference = false, .extracted = false, .cache = true, .report = false });
}

void ProjectSession::doCleanup(CleanupParts parts)
{
    if (!mayStart(Nl::OCleanupProject, "Do Cleanup Current Project: thread is busy"))
        return;
    using ProjectJobs::CleanupPass;
    CleanupPass captured { m_capFullDirPath, imageFileFilter, {}, parts.report };
    CleanupPass tiff { m_capTiffDirPath, exportImageFileFilter, {}, parts.report };
    CleanupPass capThumbs { m_capTumbDirPath, cleanupImageFileFilter, {}, parts.report };
    CleanupPass reference { m_refFullDirPath, imageFileFilter, {}, parts.report };
    CleanupPass refThumbs { m_refTumbDirPath, cleanupImageFileFilter, {}, parts.report };
    CleanupPass meta { m_capMetaDirPath, metaFileFilter, {}, false };
    for (const FrameItem &frame : std::as_const(m_savedFrames)) {
        captured.keep.insert(frame.capFull);
        tiff.keep.insert(replacedSuffix(frame.capFull, QStringLiteral("tiff")));
        meta.keep.insert(replacedSuffix(frame.capFull, metaFileExt));
        capThumbs.keep.insert(frame.capTumb);
        reference.keep.insert(frame.refFull);
        refThumbs.keep.insert(frame.refTumb);
    }
    QList<CleanupPass> passes;
    // A project without frames keeps every picture: nothing tells which are unused.
    if (!m_savedFrames.isEmpty()) {
        if (parts.captured)
            passes << captured << tiff << capThumbs;
        if (parts.reference)
            passes << reference << refThumbs;
        if (parts.captured)
            passes << meta;
    }
    if (parts.cache)
        // The RAM previews read and write their copies there: they wait while it is emptied.
        passes.append({ m_cacheDirPath, QStringLiteral("*.*"), {}, false, &RamDiskCache::lock() });
    if (parts.extracted)
        passes.append({ m_extractedDirPath, QStringLiteral("*.*"), {}, false });

    const std::shared_ptr<JobContext> context = newJobContext();
    m_fileJobFuture = runInPool([context, passes, content = m_projContntDirPath] {
        ProjectJobs::cleanupProject(*context, passes, content);
        return true;
    });
    watchFileJob(QFuture<void>(m_fileJobFuture));
}

void ProjectSession::doCopyFrames()
{
    if (!mayStart(Nl::OCopyFrames, "doCopyFrames: Thread is busy"))
        return;
    const std::shared_ptr<JobContext> context = newJobContext();
    m_importJob
        = runInPool([context, elements = m_framesNodes, source = m_importSourceDirPath, target = m_projContntDirPath] {
              return ProjectJobs::copyFrames(*context, elements, source, target);
          });
    watchFileJob(QFuture<void>(m_importJob));
}

void ProjectSession::doAddFrames()
{
    if (!mayStart(Nl::OAddFrames, "doAddFrames: Thread is busy"))
        return;
    const quint64 load = ++m_loadSerial;
    m_runningLoad = load;
    m_frameNodeIndex = 0;
    const std::shared_ptr<JobContext> context = newJobContext();
    const auto gate = std::make_shared<ChunkGate>();
    const ProjectJobs::ChunkSink sink = [this, context, gate, load](ProjectJobs::FrameChunk &&chunk) {
        if (!gate->enter(*context))
            return false;
        const auto handed = std::make_shared<ProjectJobs::FrameChunk>(std::move(chunk));
        queueOnThreadOf(this, [this, gate, load, handed] {
            gate->leave();
            appendLoadedChunk(load, *handed);
        });
        return true;
    };
    if (!m_legacyImages.isEmpty()) {
        m_frameRecordFuture = runInPool([context, sink, images = m_legacyImages, cap = m_capFullDirPath,
                                            thumbs = m_capTumbDirPath, content = m_projContntDirPath] {
            return ProjectJobs::convertLegacyImages(*context, images, cap, thumbs, content, sink);
        });
    } else {
        m_frameRecordFuture = runInPool(
            [context, sink, elements = m_framesNodes, folders = ProjectFile::roleFoldersOf(m_projContntDirPath)] {
                return ProjectJobs::loadFrames(*context, elements, folders, sink);
            });
    }
    watchFileJob(QFuture<void>(m_frameRecordFuture));
}

void ProjectSession::appendLoadedChunk(quint64 load, ProjectJobs::FrameChunk &chunk)
{
    // A chunk of a load that was stopped or left behind by a reset.
    if (load != m_loadSerial || !m_loadingAllowed)
        return;
    for (const QString &missing : std::as_const(chunk.missingFiles))
        postProjectMessage(
            Nl::Warning, QCoreApplication::translate("MainWindow", "Image file doesn't exist at %1").arg(missing));
    m_frames->appendFrameRecords(chunk.frames);
    m_frameNodeIndex += chunk.covered;
    setProgressCurrent(m_frameNodeIndex);
}

void ProjectSession::threadedOperationFinished()
{
    PoolJob::takeOver();
    switch (m_currentThreadOperation) {
    case Nl::OAddFrames:
        frameLoadFinished();
        break;
    case Nl::OCopyFrames:
        copyFramesFinished();
        break;
    case Nl::OCopyFramesOnSaveAs: {
        const bool copied = m_fileJobFuture.result();
        setCurrentThreadOperation(Nl::ONoOperation);
        setProgressCurrent(0);
        setProgressTotal(0);
        if (!copied)
            postProjectMessage(Nl::Error,
                QCoreApplication::translate("MainWindow", "Some folders of the project could not be copied into '%1'")
                    .arg(m_projContntDirPath));
        setProjectDirPath(true);
        if (readProjectXmlFile() == Nl::NotZorvaneFile) {
            qCDebug(lcProject) << "SavedAs project is not an Zorvane project. Impossible!";
            resetProjectState(1);
        }
        break;
    }
    case Nl::OCleanupProject:
        setCurrentThreadOperation(Nl::ONoOperation);
        setProgressCurrent(0);
        setProgressTotal(0);
        // A clean-up of the cache or the extracted frames alone saved nothing.
        if (std::exchange(m_cleanupAfterSave, false))
            m_global->setProjectChanged(false);
        if (m_global->paused() && m_global->currentActiveTab() == Nl::CaptureTab)
            m_global->setPaused(false);
        break;
    case Nl::OMakeExpolist:
        setCurrentThreadOperation(Nl::ONoOperation);
        setProgressCurrent(0);
        setProgressTotal(0);
        break;
    default:
        qCDebug(lcProject) << QStringLiteral("Something went wrong: %1").arg(m_currentThreadOperation);
        break;
    }
}

void ProjectSession::frameLoadFinished()
{
    // The chunks the job handed on are all in: they were queued before its end.
    if (!m_loadingAllowed) {
        // The frames appended so far go with the project.
        setCurrentThreadOperation(Nl::ONoOperation);
        resetProjectState(1);
    } else if (m_runningLoad != m_loadSerial) {
        // Left behind by a reset while it ran: the reset already cleared the project.
        setCurrentThreadOperation(Nl::ONoOperation);
    } else {
        finishLoad();
    }
}

void ProjectSession::copyFramesFinished()
{
    m_framesNodes = m_importJob.result();
    m_importSourceDirPath.clear();
    if (!m_loadingAllowed) {
        // Cancelled while the files were copied: the project stays as it was.
        m_framesNodes.clear();
        m_loadingAllowed = true;
        setCurrentThreadOperation(Nl::ONoOperation);
        setProgressAction(QString());
        setProgressCurrent(0);
        setProgressTotal(0);
        emit connectModel();
        return;
    }
    qCDebug(lcProject) << "Finished coping frames on import";
    saveProject(Nl::SaveProjectXMLonly, SaveOrigin::ImportChain);
    m_importChain = true;
    setCurrentThreadOperation(Nl::OAddFrames);
    setProgressAction(QCoreApplication::translate("MainWindow", "Import frames..."));
    setProjectLoaded(false);
    setProgressTotal(int(m_framesNodes.size()));
    doAddFrames();
}

void ProjectSession::finishLoad()
{
    const bool imported = m_importChain;
    setProgressAction(QString());
    setProgressCurrent(0);
    setProgressTotal(0);
    emit connectModel();
    m_framesNodes.clear();
    m_legacyImages.clear();
    m_importChain = false;
    if (m_currentThreadOperation != Nl::ONoOperation)
        setCurrentThreadOperation(Nl::ONoOperation);
    setProjectLoaded(true);
    // The imported frames are not in the file yet.
    if (imported)
        emit projectModified();
}
