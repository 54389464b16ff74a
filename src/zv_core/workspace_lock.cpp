#include <zelvara/zv_core/workspace_lock.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zelv {

namespace {

struct waiter {
    bool granted = false;
};

// The lock's state. Uncontended, a lock and an unlock are one atomic exchange and one store; a
// thread that finds it taken queues and is handed the lock in turn, so a worker asking in a loop
// cannot keep the interpreter from taking it back.
struct lock_state {
    std::atomic<bool> taken{false};
    std::atomic<std::thread::id> owner{};
    // Touched only by the thread that holds the lock.
    unsigned depth = 0;
    // Threads in the slow path; while any waits, nobody takes the lock past them.
    std::atomic<int> waiting{0};
    std::mutex queue_mutex;
    std::condition_variable wake;
    std::deque<waiter*> queue;
    std::atomic<bool (*)()> quit_probe{nullptr};
    std::atomic<std::thread::id> gui_thread{};
};

lock_state& state() {
    static lock_state s;
    return s;
}

// Bounds a wait between two looks at the quit flag and at a lock left free with waiters queued.
constexpr std::chrono::milliseconds recheck{50};

bool quitting() {
    auto probe = state().quit_probe.load();
    return probe && probe();
}

bool acquire(bool give_up) {
    lock_state& s = state();
    const std::thread::id me = std::this_thread::get_id();
    if (s.waiting.load() == 0 && !s.taken.exchange(true)) {
        s.owner.store(me, std::memory_order_relaxed);
        s.depth = 1;
        return true;
    }
    std::unique_lock guard(s.queue_mutex);
    s.waiting.fetch_add(1);
    waiter self;
    if (s.queue.empty() && !s.taken.exchange(true)) {
        self.granted = true;
    } else {
        s.queue.push_back(&self);
        while (!self.granted) {
            // A release that found the lock free with nobody queued yet leaves it free.
            if (s.queue.front() == &self && !s.taken.exchange(true)) {
                s.queue.pop_front();
                self.granted = true;
                break;
            }
            if (give_up && quitting()) {
                s.queue.erase(std::find(s.queue.begin(), s.queue.end(), &self));
                s.waiting.fetch_sub(1);
                // The next in line may now be at the front of a free lock.
                s.wake.notify_all();
                return false;
            }
            s.wake.wait_for(guard, recheck);
        }
    }
    s.waiting.fetch_sub(1);
    s.owner.store(me, std::memory_order_relaxed);
    s.depth = 1;
    return true;
}

void release() {
    lock_state& s = state();
    s.owner.store(std::thread::id(), std::memory_order_relaxed);
    if (s.waiting.load() == 0) {
        s.taken.store(false);
        if (s.waiting.load() == 0) return;
        // A thread came to wait meanwhile: it takes the free lock itself, or it was queued while
        // the lock was still taken and is handed it below.
        std::lock_guard guard(s.queue_mutex);
        if (s.queue.empty() || s.taken.exchange(true)) return;
        s.queue.front()->granted = true;
        s.queue.pop_front();
        s.wake.notify_all();
        return;
    }
    std::lock_guard guard(s.queue_mutex);
    if (s.queue.empty()) {
        // Counted but not queued yet: it finds the lock free.
        s.taken.store(false);
        return;
    }
    // Handed over still taken.
    s.queue.front()->granted = true;
    s.queue.pop_front();
    s.wake.notify_all();
}

}  // namespace

workspace_lock& workspace_lock::instance() {
    static workspace_lock lock;
    return lock;
}

bool workspace_lock::lock() {
    if (held_by_this_thread()) {
        ++state().depth;
        return true;
    }
    if (on_gui_thread()) return try_lock();
    return acquire(true);
}

bool workspace_lock::try_lock() {
    lock_state& s = state();
    if (held_by_this_thread()) {
        ++s.depth;
        return true;
    }
    if (s.waiting.load() != 0 || s.taken.exchange(true)) return false;
    s.owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    s.depth = 1;
    return true;
}

void workspace_lock::unlock() {
    lock_state& s = state();
    if (!held_by_this_thread()) return;
    if (--s.depth == 0) release();
}

bool workspace_lock::held_by_this_thread() const {
    return state().owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void workspace_lock::take(unsigned depth) {
    if (depth == 0) return;
    if (held_by_this_thread()) {
        state().depth += depth;
        return;
    }
    acquire(false);
    state().depth = depth;
}

unsigned workspace_lock::release_all() {
    if (!held_by_this_thread()) return 0;
    const unsigned depth = state().depth;
    state().depth = 0;
    release();
    return depth;
}

void workspace_lock::set_gui_thread() { state().gui_thread.store(std::this_thread::get_id()); }

bool workspace_lock::on_gui_thread() { return state().gui_thread.load() == std::this_thread::get_id(); }

void workspace_lock::set_quit_probe(bool (*probe)()) { state().quit_probe.store(probe); }

void workspace_lock::wake_waiters() {
    lock_state& s = state();
    if (s.waiting.load() == 0) return;
    std::lock_guard guard(s.queue_mutex);
    s.wake.notify_all();
}

workspace_hold::workspace_hold(mode m)
    : owns_(m == attempt ? workspace_lock::instance().try_lock() : workspace_lock::instance().lock()) {}

workspace_hold::~workspace_hold() {
    if (owns_) workspace_lock::instance().unlock();
}

}  // namespace zelv
