/*
 * Runs closures through several kinds of queue and checks their order, thread and timing.
 * TaskQueue runs all in order on one worker, LimitedTaskQueue keeps only the newest and spaces the
 * runs, and IntervalTaskQueue repeats its closure. EventQueue hands closures to its owner's
 * thread, and RuntimeContext holds one shared queue of each of two kinds. Closures record
 * themselves in a Trace, and promises hold a worker at a known point where the outcome would
 * otherwise depend on chance. The timing bounds leave room for a late scheduler.
 */
#include "zelvara/ZxViewBase/queue.hpp"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace zelv::asyn::queue::qt;
using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

namespace {

// A record of which closure ran, on which thread, when.
struct Trace {
    std::mutex m;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::vector<steady::time_point> times;
    void add(int n) {
        // One lock covers all three vectors, so the same index describes the same run in each of
        // them.
        std::lock_guard<std::mutex> lock(m);
        order.push_back(n);
        threads.push_back(std::this_thread::get_id());
        times.push_back(steady::now());
    }
    // Returns a copy, so a test can go through it while a worker is still adding.
    std::vector<int> seen() {
        std::lock_guard<std::mutex> lock(m);
        return order;
    }
};

// Polls every 2 ms and returns false once the limit has passed. The condition is tested before the
// clock, so it is checked at least once even with a limit of zero.
bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = steady::now() + limit;
    while (!done()) {
        if (steady::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace

TEST(TaskQueue, RunsInOrderOnOneWorkerAndCountsPending) {
    Trace trace;
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    {
        TaskQueue queue;
        // Holds the worker at the gate, so that none of the closures can finish before the counts
        // are read.
        queue.Queue([&] { opened.wait(); trace.add(1); });
        queue.Queue([&] { trace.add(2); });
        EXPECT_EQ(queue.Queue([&] { trace.add(3); }), 3);
        // The closure held at the gate is part of the count: a closure stays pending until it has
        // run.
        EXPECT_EQ(queue.Size(), 3);
        EXPECT_EQ(queue.Queue(EventAction{}), 3);  // an empty closure changes nothing
        gate.set_value();
        // Wait before leaving the scope, because deleting the queue drops closures that have not
        // started.
        ASSERT_TRUE(wait_for([&] { return queue.Size() == 0; }, 2s));
    }
    EXPECT_EQ(trace.seen(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(trace.threads[0], trace.threads[1]);
    EXPECT_EQ(trace.threads[1], trace.threads[2]);
    EXPECT_NE(trace.threads[0], std::this_thread::get_id());
}

TEST(TaskQueue, DeletingWaitsForTheRunningClosureAndDropsTheRest) {
    Trace trace;
    std::promise<void> started;
    auto queue = std::make_unique<TaskQueue>();
    queue->Queue([&] {
        started.set_value();
        std::this_thread::sleep_for(100ms);
        trace.add(1);
    });
    queue->Queue([&] { trace.add(2); });
    // Without this wait, the reset could come before the worker picked up the first closure, and
    // that one would be dropped too.
    started.get_future().wait();
    // Blocks until the sleeping closure has recorded its 1; the second never runs.
    queue.reset();
    EXPECT_EQ(trace.seen(), std::vector<int>{1});
}

TEST(TaskQueue, AThrowingClosureDoesNotStopTheWorker) {
    Trace trace;
    TaskQueue queue;
    // An exception that left the worker's thread function would end the whole process, so the
    // queue has to catch it.
    queue.Queue([] { throw std::runtime_error("boom"); });
    queue.Queue([&] { trace.add(1); });
    ASSERT_TRUE(wait_for([&] { return queue.Size() == 0; }, 2s));
    EXPECT_EQ(trace.seen(), std::vector<int>{1});
}

TEST(LimitedTaskQueue, RunsTheFirstAtOnceAndOnlyTheNewestOncePerInterval) {
    Trace trace;
    LimitedTaskQueue queue(100);
    const auto t0 = steady::now();
    // The first runs at about 0 ms. The second, at 10 ms, waits and is replaced by the third at 20
    // ms, which runs at about 100 ms.
    queue.Queue([&] { trace.add(1); });
    std::this_thread::sleep_for(10ms);
    queue.Queue([&] { trace.add(2); });
    std::this_thread::sleep_for(10ms);
    queue.Queue([&] { trace.add(3); });
    ASSERT_TRUE(wait_for([&] { return trace.seen().size() >= 2; }, 2s));
    // Longer than one interval, so a late run of the replaced closure would still show up.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(trace.seen(), (std::vector<int>{1, 3}));
    EXPECT_LT(trace.times[0] - t0, 50ms);
    const auto gap = trace.times[1] - trace.times[0];
    EXPECT_GE(gap, 95ms);
    EXPECT_LT(gap, 200ms);
}

TEST(LimitedTaskQueue, ImmediateRunsAtOnceAndALaterPlainCallWithdrawsIt) {
    // The first closure holds the worker while the next ones are queued, so the worker sees only
    // the last call's flag.
    struct Case {
        bool withdraw;
        int expected_last;
        bool waits_interval;
    };
    for (const Case c : {Case{false, 2, false}, Case{true, 3, true}}) {
        Trace trace;
        std::promise<void> gate;
        auto opened = gate.get_future().share();
        LimitedTaskQueue queue(300);
        queue.Queue([&] { opened.wait(); trace.add(1); });
        // Gives the worker time to pick up the first closure; otherwise the next call would
        // replace it.
        std::this_thread::sleep_for(20ms);
        queue.Queue([&] { trace.add(2); }, true);
        // The plain call replaces both closure 2 and its immediate flag, so closure 3 has to wait
        // for the interval.
        if (c.withdraw) queue.Queue([&] { trace.add(3); }, false);
        gate.set_value();
        ASSERT_TRUE(wait_for([&] { return trace.seen().size() == 2; }, 2s));
        EXPECT_EQ(trace.seen().back(), c.expected_last);
        // The first time is taken after the gate opens, about 20 ms after that closure began, so
        // the gap can fall short of the full 300 ms. The bounds of 200 and 100 still tell the two
        // cases apart.
        const auto gap = trace.times[1] - trace.times[0];
        if (c.waits_interval)
            EXPECT_GE(gap, 200ms) << "a withdrawn immediate request still ran at once";
        else
            EXPECT_LT(gap, 100ms) << "an immediate request waited for the interval";
    }
}

TEST(IntervalTaskQueue, RunsAtOnceThenEveryIntervalAndANewClosureReplacesIt) {
    Trace trace;
    IntervalTaskQueue queue(100);
    queue.Queue([&] { trace.add(1); });
    ASSERT_TRUE(wait_for([&] { return trace.seen().size() >= 3; }, 2s));
    queue.Queue([&] { trace.add(2); });
    ASSERT_TRUE(wait_for([&] { return trace.seen().size() >= 1 && trace.seen().back() == 2; }, 1s));
    // Room for two more intervals of 100 ms, so closure 2 should have run at least twice by then.
    std::this_thread::sleep_for(250ms);
    const auto seen = trace.seen();
    const auto first2 = std::find(seen.begin(), seen.end(), 2);
    // Once the new closure has run, the old one must not appear again.
    EXPECT_TRUE(std::all_of(first2, seen.end(), [](int n) { return n == 2; }));
    EXPECT_GE(std::count(seen.begin(), seen.end(), 2), 2);
}

TEST(EventQueue, PostsToTheOwnerAndBlocksAWorkerUntilTheClosureRan) {
    QObject owner;
    auto* events = new EventQueue(&owner);
    std::thread::id ran_on;
    bool ran = false;
    events->Queue([&] { ran = true; ran_on = std::this_thread::get_id(); });
    EXPECT_FALSE(ran);  // posted, not run
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ran_on, std::this_thread::get_id());

    // From a worker: returns only after the GUI thread ran it.
    std::atomic<bool> blocked_done{false};
    int value = 0;
    std::thread worker([&] {
        events->BlockingQueue([&] { value = 42; });
        // True only if the closure had already run when BlockingQueue returned.
        blocked_done = value == 42;
    });
    // qWaitFor keeps processing events on this thread. A plain sleep would leave the worker's
    // closure unrun and the worker blocked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocked_done.load(); }, 2000));
    worker.join();

    // On the owner's thread it runs at once instead of waiting for itself.
    int direct = 0;
    events->BlockingQueue([&] { direct = 1; });
    EXPECT_EQ(direct, 1);
    // The exception must stay inside the queue; if it came out here, the test would fail.
    events->BlockingQueue([] { throw std::runtime_error("caught at the queue"); });
}

TEST(RuntimeContext, InitializeFillsBothAndDestroyEmptiesThem) {
    using zelv::context::RuntimeContext;
    QObject owner;
    RuntimeContext::Initialize(&owner);
    ASSERT_NE(RuntimeContext::uiEventQueue, nullptr);
    ASSERT_NE(RuntimeContext::defaultTaskQueue, nullptr);
    EXPECT_EQ(RuntimeContext::uiEventQueue->parent(), &owner);
    std::atomic<bool> ran{false};
    RuntimeContext::defaultTaskQueue->Queue([&] { ran = true; });
    EXPECT_TRUE(wait_for([&] { return ran.load(); }, 1s));
    RuntimeContext::Destroy();
    EXPECT_EQ(RuntimeContext::uiEventQueue, nullptr);
    EXPECT_EQ(RuntimeContext::defaultTaskQueue, nullptr);
    RuntimeContext::Destroy();  // a second call skips the null pointers

    // An owner deleted first takes its event queue along; Destroy does not delete it again.
    auto* early = new QObject;
    RuntimeContext::Initialize(early);
    delete early;
    EXPECT_EQ(RuntimeContext::uiEventQueue, nullptr);
    RuntimeContext::Destroy();
}
