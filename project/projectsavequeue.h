#pragma once

// Writes project files on the thread pool, one at a time, so that the saves
// nobody waits for (after each capture, the autosave) never hold up the
// window. A snapshot handed in while a write runs waits for it; a newer one
// replaces a waiting one, since it holds everything the older one did.

#include "projectwriter.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

class ProjectSaveQueue : public QObject
{
    Q_OBJECT

public:
    explicit ProjectSaveQueue(QObject *parent = nullptr);
    // Waits until everything handed in is written.
    ~ProjectSaveQueue() override;

    void write(ProjectSnapshot snapshot, const QString &path);
    // Blocks until every snapshot handed in is on disk or has failed.
    void waitForIdle();

    // Runs on the writing thread before each write; tests hold a write open with it.
    void setBeforeWrite(std::function<void()> hook);

signals:
    // In the thread of the queue; the newest snapshot of that path may still follow.
    void writeFailed(const QString &path, const QString &error);

private:
    struct Pending
    {
        ProjectSnapshot snapshot;
        QString path;
    };
    void writeAll();

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::optional<Pending> m_pending;
    bool m_writing = false;
    std::function<void()> m_beforeWrite;
    QFuture<void> m_job;
};
