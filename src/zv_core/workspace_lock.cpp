#include <zelvara/zv_core/workspace_lock.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <pthread.h>

namespace zelv {

namespace {

struct waiter {
    bool granted = false;
};

// The lock's state. Uncontended, a lock and an unlock are one atomic exchange and one store on
// statically initialised words; a thread that finds it taken queues and is handed the lock in
// turn, so a worker asking in a loop cannot keep the interpreter from taking it back.
struct fast_state {
    std::atomic<bool> taken{false};
    // pthread_self() of the holder, 0 for none.
    std::atomic<pthread_t> owner{0};
    // Touched only by the thread that holds the lock.
    unsigned depth = 0;
    // Threads in the slow path; while any waits, nobody takes the lock past them.
    std::atomic<int> waiting{0};
    std::atomic<pthread_t> gui_thread{0};
    std::atomic<bool (*)()> quit_probe{nullptr};
};

constinit fast_state fast;

struct wait_state {
    std::mutex queue_mutex;
    std::condition_variable wake;
    std::deque<waiter*> queue;
};

wait_state& waits() {
    static wait_state w;
    return w;
}

// Bounds a wait between two looks at the quit flag and at a lock left free with waiters queued.
constexpr std::chrono::milliseconds recheck{50};

bool quitting() {
    auto probe = fast.quit_probe.load();
    return probe && probe();
}

void own(pthread_t me, unsigned depth) {
    fast.owner.store(me, std::memory_order_relaxed);
    fast.depth = depth;
}

// Hands the lock to the front waiter, still taken; false when nobody is queued.
bool hand_over(wait_state& w) {
    if (w.queue.empty()) return false;
    w.queue.front()->granted = true;
    w.queue.pop_front();
    w.wake.notify_all();
    return true;
}

bool acquire(pthread_t me, bool give_up) {
    if (fast.waiting.load() == 0 && !fast.taken.exchange(true)) {
        own(me, 1);
        return true;
    }
    wait_state& w = waits();
    std::unique_lock guard(w.queue_mutex);
    fast.waiting.fetch_add(1);
    waiter self;
    if (w.queue.empty() && !fast.taken.exchange(true)) {
        self.granted = true;
    } else {
        w.queue.push_back(&self);
        while (!self.granted) {
            if (give_up && quitting()) {
                w.queue.erase(std::find(w.queue.begin(), w.queue.end(), &self));
                fast.waiting.fetch_sub(1);
                // The next in line may now be at the front of a free lock.
                w.wake.notify_all();
                return false;
            }
            // A release that found the lock free with nobody queued yet leaves it free.
            if (w.queue.front() == &self && !fast.taken.exchange(true)) {
                w.queue.pop_front();
                self.granted = true;
                break;
            }
            w.wake.wait_for(guard, recheck);
        }
    }
    fast.waiting.fetch_sub(1);
    // Handed the lock as the process quits: passed on, the wait given up all the same.
    if (give_up && quitting()) {
        if (!hand_over(w)) fast.taken.store(false);
        return false;
    }
    own(me, 1);
    return true;
}

void release() {
    fast.owner.store(0, std::memory_order_relaxed);
    if (fast.waiting.load() == 0) {
        fast.taken.store(false);
        if (fast.waiting.load() == 0) return;
        // A thread came to wait meanwhile: it takes the free lock itself, or it was queued while
        // the lock was still taken and is handed it here.
        wait_state& w = waits();
        std::lock_guard guard(w.queue_mutex);
        if (!w.queue.empty() && !fast.taken.exchange(true)) hand_over(w);
        return;
    }
    wait_state& w = waits();
    std::lock_guard guard(w.queue_mutex);
    // Counted but not queued: it finds the lock free.
    if (!hand_over(w)) fast.taken.store(false);
}

}  // namespace

workspace_lock& workspace_lock::instance() {
    static workspace_lock lock;
    return lock;
}

bool workspace_lock::lock() {
    const pthread_t me = pthread_self();
    if (fast.owner.load(std::memory_order_relaxed) == me) {
        ++fast.depth;
        return true;
    }
    if (fast.gui_thread.load(std::memory_order_relaxed) == me) return try_lock();
    return acquire(me, true);
}

bool workspace_lock::try_lock() {
    const pthread_t me = pthread_self();
    if (fast.owner.load(std::memory_order_relaxed) == me) {
        ++fast.depth;
        return true;
    }
    if (fast.waiting.load() != 0 || fast.taken.exchange(true)) return false;
    own(me, 1);
    return true;
}

void workspace_lock::unlock() {
    if (fast.owner.load(std::memory_order_relaxed) != pthread_self()) return;
    if (--fast.depth == 0) release();
}

bool workspace_lock::held_by_this_thread() const {
    return fast.owner.load(std::memory_order_relaxed) == pthread_self();
}

void workspace_lock::take(unsigned depth) {
    if (depth == 0) return;
    const pthread_t me = pthread_self();
    if (fast.owner.load(std::memory_order_relaxed) == me) {
        fast.depth += depth;
        return;
    }
    acquire(me, false);
    fast.depth = depth;
}

unsigned workspace_lock::release_all() {
    if (!held_by_this_thread()) return 0;
    const unsigned depth = fast.depth;
    fast.depth = 0;
    release();
    return depth;
}

void workspace_lock::set_gui_thread() { fast.gui_thread.store(pthread_self()); }

bool workspace_lock::on_gui_thread() { return fast.gui_thread.load() == pthread_self(); }

void workspace_lock::set_quit_probe(bool (*probe)()) { fast.quit_probe.store(probe); }

void workspace_lock::wake_waiters() {
    if (fast.waiting.load() == 0) return;
    wait_state& w = waits();
    std::lock_guard guard(w.queue_mutex);
    w.wake.notify_all();
}

workspace_hold::workspace_hold(mode m)
    : owns_(m == attempt ? workspace_lock::instance().try_lock() : workspace_lock::instance().lock()) {}

workspace_hold::~workspace_hold() {
    if (owns_) workspace_lock::instance().unlock();
}

}  // namespace zelv
