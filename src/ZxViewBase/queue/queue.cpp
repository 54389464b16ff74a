/*
 * Runs closures on other threads. EventQueue hands them to the thread it lives in through queued
 * signals, while the WorkerQueue classes each own a thread whose loop calls a virtual take under
 * the mutex and then runs what it returned with the mutex free. The three worker kinds differ only
 * in what they keep and when take releases it: TaskQueue keeps everything in order,
 * LimitedTaskQueue the latest closure at a limited rate, IntervalTaskQueue the latest one again
 * and again. RuntimeContext holds one shared EventQueue and one shared TaskQueue.
 */
#include "zelvara/ZxViewBase/queue.hpp"

#include <QDateTime>
#include <QtGlobal>

#include <chrono>
#include <exception>

namespace zelv::asyn::queue::qt {
namespace {

// A closure that throws is reported and dropped; the queue goes on with the next one.
void run_guarded(const EventAction& action) {
    // An exception that left QThread::run would end the whole program.
    try {
        action();
    } catch (const std::exception& e) {
        qWarning("queued closure failed: %s", e.what());
    } catch (...) {
        qWarning("queued closure failed");
    }
}

// Queued connections copy their arguments into an event, which needs the type registered under its
// name; this runs during static initialisation.
const int event_action_type = qRegisterMetaType<EventAction>("EventAction");

std::int64_t wall_ms() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

EventQueue::EventQueue(QObject* parent) : QObject(parent) {
    (void)event_action_type;
    // The emitter sleeps until the slot has finished, so the receiving thread must be running its
    // event loop.
    connect(this, &EventQueue::blockingQueueAction, this, &EventQueue::OnBlockingAction,
            Qt::BlockingQueuedConnection);
    connect(this, &EventQueue::queueAction, this, &EventQueue::OnAction, Qt::QueuedConnection);
}

EventQueue::~EventQueue() = default;

void EventQueue::Queue(const EventAction& action) {
    if (action) emit queueAction(action);
}

void EventQueue::BlockingQueue(const EventAction& action) {
    if (!action) return;
    // A blocking connection to the own thread would wait for itself.
    if (QThread::currentThread() == thread())
        run_guarded(action);
    else
        emit blockingQueueAction(action);
}

void EventQueue::OnBlockingAction(EventAction action) { run_guarded(action); }

void EventQueue::OnAction(EventAction action) { run_guarded(action); }

WorkerQueue::WorkerQueue(QObject* parent) : QThread(parent) {}

void WorkerQueue::begin(QThread::Priority priority) {
    // A parented queue stays with its parent's thread; a free one is its own thread's object.
    if (!parent()) moveToThread(this);
    start(priority);
}

void WorkerQueue::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Changed under the mutex so that a worker cannot test the flag, miss the notification and
        // then go to sleep.
        running_ = false;
    }
    wake_.notify_all();
    quit();
    // Waits for the closure now running to end, so stop must be called from another thread than
    // the worker's own.
    wait();
}

void WorkerQueue::run() {
    while (running_) {
        std::vector<EventAction> due;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            due = take(lock);
        }
        for (const auto& action : due) {
            // After a stop, closures already taken but not yet started are dropped.
            if (!running_) break;
            run_guarded(action);
            done_one();
        }
    }
}

// The thread starts here and not in the base constructor, because run calls the virtual take,
// which needs the derived object.
TaskQueue::TaskQueue(QThread::Priority priority, QObject* parent) : WorkerQueue(parent) { begin(priority); }

// Stops the thread while take and the members it uses still exist; the base destructor would be
// too late.
TaskQueue::~TaskQueue() { stop(); }

std::int32_t TaskQueue::Queue(const EventAction& action) {
    if (action && running()) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The first test only saves taking the lock. This one decides, since stop may have cleared
        // the flag in between.
        if (running()) {
            pending_.push_back(action);
            ++pending_count_;
        }
    }
    wake_.notify_one();
    // Returned for a refused closure too. take empties the list without lowering the count, so
    // work already taken can still be included.
    return pending_count_.load();
}

std::vector<EventAction> TaskQueue::take(std::unique_lock<std::mutex>& lock) {
    wake_.wait(lock, [this] { return !running() || !pending_.empty(); });
    std::vector<EventAction> taken;
    taken.swap(pending_);
    return taken;
}

LimitedTaskQueue::LimitedTaskQueue(std::int64_t interval_ms, QThread::Priority priority, QObject* parent)
    : WorkerQueue(parent), interval_ms_(interval_ms) {
    begin(priority);
}

LimitedTaskQueue::~LimitedTaskQueue() { stop(); }

void LimitedTaskQueue::Queue(const EventAction& action, bool immediately) {
    if (!action || !running()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replaces a closure still waiting, and its immediate flag with it. With an interval of
        // 100 and a last start at 1000, A queued at 1020 and B at 1050 mean that only B runs, from
        // 1100 on.
        slot_ = action;
        immediately_ = immediately;
    }
    wake_.notify_one();
}

std::vector<EventAction> LimitedTaskQueue::take(std::unique_lock<std::mutex>& lock) {
    using namespace std::chrono_literals;
    const auto t0 = std::chrono::steady_clock::now();
    while (running() && !slot_)
        if (wake_.wait_until(lock, t0 + 10ms) == std::cv_status::timeout) break;
    std::vector<EventAction> due;
    if (slot_ && (immediately_ || wall_ms() >= last_start_ms_ + interval_ms_)) {
        due.push_back(std::move(slot_));
        // A moved-from std::function has no guaranteed content, so it is cleared for the later
        // tests of slot_.
        slot_ = nullptr;
        immediately_ = false;
        last_start_ms_ = wall_ms();
    } else if (slot_ && running()) {
        // Not due yet: a new closure, an immediate request or the stop wakes this earlier.
        wake_.wait_for(lock, 10ms);
    }
    return due;
}

IntervalTaskQueue::IntervalTaskQueue(std::int64_t interval_ms, QThread::Priority priority, QObject* parent)
    : WorkerQueue(parent), interval_ms_(interval_ms) {
    begin(priority);
}

IntervalTaskQueue::~IntervalTaskQueue() { stop(); }

void IntervalTaskQueue::Queue(const EventAction& action, bool) {
    if (!action || !running()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slot_ = action;
        fresh_ = true;
    }
    wake_.notify_one();
}

std::vector<EventAction> IntervalTaskQueue::take(std::unique_lock<std::mutex>& lock) {
    // Counted from this call, after the previous closure has ended: an interval of 50 ms and a
    // closure taking 20 ms give a start about every 70 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(interval_ms_);
    while (running() && !fresh_)
        if (wake_.wait_until(lock, deadline) == std::cv_status::timeout) break;
    fresh_ = false;
    std::vector<EventAction> due;
    // Copied, not moved, so the same closure runs again after each interval until another replaces
    // it. A fresh one ends the wait early.
    if (slot_ && running()) due.push_back(slot_);
    return due;
}

}  // namespace zelv::asyn::queue::qt

namespace zelv::context {

asyn::queue::qt::EventQueue* RuntimeContext::uiEventQueue = nullptr;
asyn::queue::qt::TaskQueue* RuntimeContext::defaultTaskQueue = nullptr;

void RuntimeContext::Initialize(QObject* owner) {
    // Without a parent the queue moves to its own thread, so no owner deletes it and Destroy has
    // to. A repeated Initialize keeps existing queues and ignores the new owner for them.
    if (!defaultTaskQueue) defaultTaskQueue = new asyn::queue::qt::TaskQueue(QThread::InheritPriority, nullptr);
    if (!uiEventQueue) {
        uiEventQueue = new asyn::queue::qt::EventQueue(owner);
        // The owner may delete the queue with itself before Destroy runs.
        QObject::connect(uiEventQueue, &QObject::destroyed, [] { uiEventQueue = nullptr; });
    }
}

void RuntimeContext::Destroy() {
    // Goes first because its destructor waits for the worker, whose current closure may still use
    // uiEventQueue.
    delete defaultTaskQueue;
    defaultTaskQueue = nullptr;
    delete uiEventQueue;
    uiEventQueue = nullptr;
}

}  // namespace zelv::context
