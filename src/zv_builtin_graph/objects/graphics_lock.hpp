#pragma once
// The one lock over every graphics object and the handle registry, on every thread, and the count
// of graphics builtins running inside a graphics builtin (which then hold it already).
//
// Objects change only under the lock, often by writing members directly, so the lock is also the
// scene's change signal: every release by a holder that may have changed something advances the
// scene epoch, and a frame drawn at an older epoch is never shown again. Holders that only read
// (the painting of a frame, lookups of a window) take ReadingLock, which leaves the epoch alone.
//
// A set may put off the refresh of what its objects derive (limits, ticks, labels, layout): every
// later taking of the lock runs the refreshes put off before the holder reads anything, so that no
// reader, on any thread, sees derived state out of date.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace zelv::graph {

class GraphicsMutex {
public:
    void lock() {
        mutex_.lock();
        if (refreshesPending_) runPutOffRefreshes();
    }
    bool try_lock() {
        if (!mutex_.try_lock()) return false;
        if (refreshesPending_) runPutOffRefreshes();
        return true;
    }
    // Leaves the refreshes put off pending: for set, which may put off more of them.
    void lockKeepingPending() { mutex_.lock(); }
    void unlock() {
        if (!reading_) epoch_.fetch_add(1, std::memory_order_relaxed);
        reading_ = false;
        mutex_.unlock();
    }
    std::uint64_t epoch() const { return epoch_.load(std::memory_order_relaxed); }
    // A change that no releasing holder counts: one made under a ReadingLock, or one found outside
    // the objects (a formula image that failed to come).
    void noteChange() { epoch_.fetch_add(1, std::memory_order_relaxed); }

    // Under the lock: the next lock() runs the refreshes put off (putOffRefresh).
    void noteRefreshPending() { refreshesPending_ = true; }

private:
    friend class ReadingLock;
    void runPutOffRefreshes();
    std::mutex mutex_;
    // Guarded by mutex_.
    bool refreshesPending_ = false;
    // Set by a reading holder, under the lock.
    bool reading_ = false;
    std::atomic<std::uint64_t> epoch_{1};
};

// Not recursive. Nobody waits for another thread while holding it.
extern GraphicsMutex graphicsMutex;
extern std::atomic<int> graphicsCallDepth;

// Holds graphicsMutex for code that changes nothing a frame shows. Changes it makes anyway must
// be marked on their figure (markSceneChanged).
class ReadingLock {
public:
    ReadingLock() {
        graphicsMutex.lock();
        graphicsMutex.reading_ = true;
    }
    ~ReadingLock() { graphicsMutex.unlock(); }
    ReadingLock(const ReadingLock&) = delete;
    ReadingLock& operator=(const ReadingLock&) = delete;
};

}  // namespace zelv::graph
