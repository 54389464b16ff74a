#pragma once
// Closures handed between the GUI thread and worker threads.

#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

using EventAction = std::function<void()>;
Q_DECLARE_METATYPE(EventAction)

namespace zelv::asyn::queue::qt {

// Runs closures on the thread that owns the queue object, posted or blocking.
class EventQueue : public QObject {
    Q_OBJECT
public:
    explicit EventQueue(QObject* parent = nullptr);
    ~EventQueue() override;

    void Queue(const EventAction& action);
    // On the owner's thread the action runs at once; elsewhere the caller waits until it ran.
    void BlockingQueue(const EventAction& action);

signals:
    void blockingQueueAction(EventAction action);
    void queueAction(EventAction action);

public slots:
    void OnBlockingAction(EventAction action);
    void OnAction(EventAction action);
};

// The worker skeleton: one thread, a lock, a condition variable and a running flag. A subclass
// only says which closures are due; its destructor calls stop() so the worker never sees a
// half-destroyed object.
class WorkerQueue : public QThread {
    Q_OBJECT
public:
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

protected:
    explicit WorkerQueue(QObject* parent);
    // Starts the worker; called by the subclass's constructor once its fields are set.
    void begin(QThread::Priority priority);
    // Clears the running flag, wakes the worker and waits for it; pending closures never run.
    void stop();
    bool running() const { return running_.load(); }

    // Called with the lock held: waits as the queue's rule says and hands over what is due.
    virtual std::vector<EventAction> take(std::unique_lock<std::mutex>& lock) = 0;
    // Called on the worker after each closure that ran.
    virtual void done_one() {}

    std::mutex mutex_;
    std::condition_variable wake_;

private:
    void run() override;

    std::atomic<bool> running_{true};
};

// Runs every queued closure in order on its worker.
class TaskQueue final : public WorkerQueue {
    Q_OBJECT
public:
    explicit TaskQueue(QThread::Priority priority = QThread::InheritPriority, QObject* parent = nullptr);
    ~TaskQueue() override;

    std::int32_t Queue(const EventAction& action);
    // Closures queued and not yet finished, the running one included.
    std::int32_t Size() const { return pending_count_.load(); }

private:
    std::vector<EventAction> take(std::unique_lock<std::mutex>& lock) override;
    void done_one() override { --pending_count_; }

    std::vector<EventAction> pending_;
    std::atomic<std::int32_t> pending_count_{0};
};

// Runs only the newest queued closure, at most once per interval.
class LimitedTaskQueue final : public WorkerQueue {
    Q_OBJECT
public:
    explicit LimitedTaskQueue(std::int64_t interval_ms, QThread::Priority priority = QThread::InheritPriority,
                              QObject* parent = nullptr);
    ~LimitedTaskQueue() override;

    // A later call replaces a closure still waiting, and its flag replaces the earlier one.
    void Queue(const EventAction& action, bool immediately = false);

private:
    std::vector<EventAction> take(std::unique_lock<std::mutex>& lock) override;

    const std::int64_t interval_ms_;
    EventAction slot_;
    bool immediately_ = false;
    std::int64_t last_start_ms_ = 0;  // worker only
};

// Runs the newest queued closure at once and then again every interval.
class IntervalTaskQueue final : public WorkerQueue {
    Q_OBJECT
public:
    explicit IntervalTaskQueue(std::int64_t interval_ms, QThread::Priority priority = QThread::InheritPriority,
                               QObject* parent = nullptr);
    ~IntervalTaskQueue() override;

    // Every queued closure runs at once; the flag is accepted for symmetry and changes nothing.
    void Queue(const EventAction& action, bool immediately = false);

private:
    std::vector<EventAction> take(std::unique_lock<std::mutex>& lock) override;

    const std::int64_t interval_ms_;
    EventAction slot_;
    bool fresh_ = false;
};

}  // namespace zelv::asyn::queue::qt

namespace zelv::context {

// The process-wide default worker queue and the GUI thread's event queue.
class RuntimeContext {
public:
    static asyn::queue::qt::EventQueue* uiEventQueue;
    static asyn::queue::qt::TaskQueue* defaultTaskQueue;

    static void Initialize(QObject* owner);
    static void Destroy();
};

}  // namespace zelv::context
