#pragma once
// The one lock over every graphics object and the handle registry, on every thread, and the count
// of graphics builtins running inside a graphics builtin (which then hold it already).
//
// Objects change only under the lock, often by writing members directly, so the lock is also the
// scene's change signal: every release by a holder that may have changed something advances the
// scene epoch, and a frame drawn at an older epoch is never shown again. Holders that only read
// (the painting of a frame, lookups of a window) take ReadingLock, which leaves the epoch alone.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace zelv::graph {

class GraphicsMutex {
public:
    void lock() { mutex_.lock(); }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() {
        if (!reading_) epoch_.fetch_add(1, std::memory_order_relaxed);
        reading_ = false;
        mutex_.unlock();
    }
    std::uint64_t epoch() const { return epoch_.load(std::memory_order_relaxed); }
    // A change that no releasing holder counts: one made under a ReadingLock, or one found outside
    // the objects (a formula image that failed to come).
    void noteChange() { epoch_.fetch_add(1, std::memory_order_relaxed); }

private:
    friend class ReadingLock;
    std::mutex mutex_;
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
