/*
 * A single slot holds the next snapshot, and m_writing tells whether a pool job is emptying it;
 * m_mutex guards both, and the hook. write() fills the slot and starts a job only when none is
 * active. writeAll() keeps taking from the slot until it finds it empty, then wakes the waiters.
 */
#include "projectsavequeue.h"

#include "base/pooljob.h"

ProjectSaveQueue::ProjectSaveQueue(QObject *parent)
    : QObject(parent)
{ }

ProjectSaveQueue::~ProjectSaveQueue()
{
    waitForIdle();
    m_job.waitForFinished();
}

void ProjectSaveQueue::write(ProjectSnapshot snapshot, const QString &path)
{
    std::unique_lock lock(m_mutex);
    m_pending = Pending { std::move(snapshot), path };
    if (m_writing)
        return;
    m_writing = true;
    lock.unlock();
    // The last job may have cleared m_writing without having returned yet, so its end is awaited
    // before its future is replaced.
    m_job.waitForFinished();
    m_job = runInPool([this] { writeAll(); });
}

void ProjectSaveQueue::writeAll()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        if (!m_pending) {
            m_writing = false;
            m_idle.notify_all();
            return;
        }
        Pending pending = std::move(*m_pending);
        m_pending.reset();
        const std::function<void()> beforeWrite = m_beforeWrite;
        lock.unlock();
        if (beforeWrite)
            beforeWrite();
        QString error;
        if (!ProjectWriter::save(pending.snapshot, pending.path, &error)) {
            queueOnThreadOf(this, [this, path = pending.path, error] { emit writeFailed(path, error); });
        }
    }
}

void ProjectSaveQueue::waitForIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_writing; });
}

void ProjectSaveQueue::setBeforeWrite(std::function<void()> hook)
{
    const std::lock_guard lock(m_mutex);
    m_beforeWrite = std::move(hook);
}
