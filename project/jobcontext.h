#pragma once

// What a background job may do besides its own work: publish its progress,
// post messages and notice that it should stop. A job gets one by reference
// and calls it from its own thread; whoever runs the job decides where the
// progress and the messages go (the main window's progress properties, a
// test's list), so a job needs no window to run.

#include <QString>

#include <atomic>
#include <functional>

class JobContext
{
public:
    using Progress = std::function<void(int current, int total, const QString &action)>;
    // sender: Nl::MessageSources, type: Nl::MessageTypes.
    using Message = std::function<void(int sender, int type, const QString &text)>;

    JobContext() = default;
    JobContext(Progress progress, Message message)
        : m_progress(std::move(progress))
        , m_message(std::move(message))
    { }
    JobContext(const JobContext &) = delete;
    JobContext &operator=(const JobContext &) = delete;

    void setProgress(int current, int total, const QString &action) const
    {
        if (m_progress)
            m_progress(current, total, action);
    }
    void postMessage(int sender, int type, const QString &text) const
    {
        if (m_message)
            m_message(sender, type, text);
    }

    // Safe from any thread; a job looks at it between its steps.
    void requestStop() { m_stop.store(true, std::memory_order_relaxed); }
    bool stopRequested() const { return m_stop.load(std::memory_order_relaxed); }

private:
    Progress m_progress;
    Message m_message;
    std::atomic<bool> m_stop { false };
};
