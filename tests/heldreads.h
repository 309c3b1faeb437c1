#pragma once

#include "media/mediainput.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

// Holds the reads of every media file opened while it lives, the way a
// stalled network mount holds them: a held read goes on only once the test
// releases it or the input's interrupt callback says the read was
// interrupted. A read held longer than the guard gives up by itself and is
// counted, so that a reader that is never interrupted fails its test instead
// of hanging it.
class HeldReads
{
public:
    // The first `passing` reads go through; hold() holds later ones from then on.
    explicit HeldReads(int passing = 0)
        : state(std::make_shared<State>())
    {
        state->passing = passing;
        MediaInput::setReadGate(
            [held = state](const std::function<bool()> &interrupted) { return held->pass(interrupted); });
    }
    ~HeldReads()
    {
        MediaInput::setReadGate({});
        release();
    }
    HeldReads(const HeldReads &) = delete;
    HeldReads &operator=(const HeldReads &) = delete;

    // Every read from now on is held.
    void hold()
    {
        std::lock_guard lock(state->mutex);
        state->passing = 0;
        state->released = false;
    }
    void release()
    {
        {
            std::lock_guard lock(state->mutex);
            state->released = true;
        }
        state->changed.notify_all();
    }
    // True once a read waits.
    bool waitForHeldRead(std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        std::unique_lock lock(state->mutex);
        return state->changed.wait_for(lock, limit, [this] { return state->holding > 0; });
    }
    int interrupted() const
    {
        std::lock_guard lock(state->mutex);
        return state->interruptions;
    }
    // Reads that gave up after the guard: nothing interrupted them.
    int abandoned() const
    {
        std::lock_guard lock(state->mutex);
        return state->abandoned;
    }

private:
    struct State
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        int passing = 0;
        bool released = false;
        int holding = 0;
        int interruptions = 0;
        int abandoned = 0;

        bool pass(const std::function<bool()> &interrupted)
        {
            std::unique_lock lock(mutex);
            if (released)
                return true;
            if (passing > 0) {
                --passing;
                return true;
            }
            ++holding;
            changed.notify_all();
            const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            bool through = true;
            while (!released) {
                // Asked without the lock: the callback reads the reader's own state.
                lock.unlock();
                const bool stop = interrupted();
                lock.lock();
                if (stop) {
                    ++interruptions;
                    through = false;
                    break;
                }
                if (std::chrono::steady_clock::now() > guard) {
                    ++abandoned;
                    through = false;
                    break;
                }
                changed.wait_for(lock, std::chrono::milliseconds(5));
            }
            --holding;
            changed.notify_all();
            return through;
        }
    };
    std::shared_ptr<State> state;
};
