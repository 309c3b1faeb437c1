#pragma once

// Every job of the global thread pool starts through runInPool(), and every
// call a job queues to another thread goes through queueOnThreadOf(). Qt hands
// a job to its pool thread, reports its end and delivers queued calls through
// locks and atomics inside its own libraries, which ThreadSanitizer does not
// see, so every hand-over would look like a race and hide the real ones. The
// hand-overs are published here through one atomic as well: a release after
// the last write of what is handed over and an acquire before it is read.
// Outside ThreadSanitizer builds this is one atomic instruction per hand-over.

#include <QException>
#include <QFuture>
#include <QFutureInterface>
#include <QMetaObject>
#include <QObject>
#include <QRunnable>
#include <QThreadPool>

#include <atomic>
#include <exception>
#include <type_traits>
#include <utility>

namespace PoolJob {

inline std::atomic<unsigned> handOvers { 0 };

inline void handOver()
{
    handOvers.fetch_add(1, std::memory_order_release);
}

// Also for the thread that learns of a job's end from Qt (its watcher's
// finished signal, waitForFinished()) before it reads what the job left.
inline void takeOver()
{
    (void)handOvers.load(std::memory_order_acquire);
}

// What QtConcurrent::run() does, except that the job is handed over only once
// it is completely built: QtConcurrent moves it again on the pool thread
// before any code of ours could take it over.
template<typename Work> class Task final : public QRunnable
{
public:
    using Result = std::invoke_result_t<Work &>;

    explicit Task(Work &&work)
        : m_work(std::move(work))
    { }

    QFuture<Result> start(QThreadPool *pool)
    {
        // Registered as the future's runnable, the job can be taken from the
        // queue and run by a thread that waits for it, as QtConcurrent's can.
        m_promise.setThreadPool(pool);
        m_promise.setRunnable(this);
        m_promise.reportStarted();
        QFuture<Result> future = m_promise.future();
        handOver();
        pool->start(this);
        return future;
    }

    void run() override
    {
        takeOver();
        if (!m_promise.isCanceled()) {
            try {
                if constexpr (std::is_void_v<Result>)
                    m_work();
                else
                    m_promise.reportAndMoveResult(m_work());
            } catch (QException &e) {
                m_promise.reportException(e);
            } catch (...) {
                m_promise.reportException(QUnhandledException(std::current_exception()));
            }
        }
        handOver();
        m_promise.reportFinished();
    }

private:
    Work m_work;
    QFutureInterface<Result> m_promise;
};

template<typename Call> class Queued
{
public:
    explicit Queued(Call &&call)
        : m_call(std::move(call))
    {
        handOver();
    }
    // Qt moves the call into its event once more; that copy is the one read.
    Queued(Queued &&other)
        : m_call(std::move(other.m_call))
    {
        handOver();
    }
    Queued(const Queued &other)
        : m_call(other.m_call)
    {
        handOver();
    }
    Queued &operator=(const Queued &) = delete;
    // Qt destroys the call on whichever thread drops it last, the caller's
    // or the receiver's, after the receiver has read it.
    ~Queued() { takeOver(); }

    void operator()()
    {
        takeOver();
        m_call();
        handOver();
    }

private:
    Call m_call;
};

} // namespace PoolJob

// Runs work() on the global thread pool; its future behaves as one of
// QtConcurrent::run().
template<typename Work> [[nodiscard]] QFuture<std::invoke_result_t<std::decay_t<Work> &>> runInPool(Work &&work)
{
    auto *task = new PoolJob::Task<std::decay_t<Work>>(std::decay_t<Work>(std::forward<Work>(work)));
    return task->start(QThreadPool::globalInstance());
}

// QMetaObject::invokeMethod(receiver, call, Qt::QueuedConnection).
template<typename Call> void queueOnThreadOf(QObject *receiver, Call &&call)
{
    QMetaObject::invokeMethod(receiver,
        PoolJob::Queued<std::decay_t<Call>>(std::decay_t<Call>(std::forward<Call>(call))), Qt::QueuedConnection);
}
