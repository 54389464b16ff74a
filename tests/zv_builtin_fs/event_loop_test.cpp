// The event-loop layer under the network builtins: each call gets its own work's report, late
// and repeated reports go nowhere, a loop that ended on an error is replaced by the next call,
// and stopping closes what the work left open.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "net/event_loop.hpp"

namespace {

using namespace std::chrono_literals;
using zelv::net::event_loop;
using zelv::net::reporter;

// Work that reports text after ms milliseconds of the loop's own timer.
event_loop::work report_after(event_loop& loop, int ms, std::string text) {
    return [&loop, ms, text](const reporter& report) {
        struct pending {
            reporter report;
            std::string text;
        };
        auto* timer = zelv::net::new_handle<uv_timer_t>();
        uv_timer_init(loop.uv(), timer);
        timer->data = new pending{report, text};
        uv_timer_start(
            timer,
            [](uv_timer_t* t) {
                std::unique_ptr<pending> p(static_cast<pending*>(t->data));
                p->report(p->text);
                zelv::net::close_handle(t);
            },
            static_cast<std::uint64_t>(ms), 0);
    };
}

TEST(EventLoop, LateReportLeavesTheNextCallsResultIntact) {
    event_loop loop("初始化失败", nullptr, nullptr);
    // The first report arrives at 150 ms, while the second call is waiting for its own at 400 ms.
    EXPECT_FALSE(loop.call(report_after(loop, 150, "late"), 50ms).has_value());
    const auto second = loop.call(report_after(loop, 400, "second"), 5s);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->error, "second");
    // Nothing of either is left over for a third call.
    const auto third = loop.call([](const reporter& r) { r("third"); }, 5s);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->error, "third");
}

TEST(EventLoop, OnlyTheFirstReportOfAWorkCounts) {
    event_loop loop("初始化失败", nullptr, nullptr);
    const auto first = loop.call([](const reporter& r) {
        r("a", 1);
        r("b", 2);
    });
    EXPECT_EQ(first->error, "a");
    EXPECT_EQ(first->code, 1);
    const auto next = loop.call([](const reporter& r) { r(); });
    EXPECT_EQ(next->error, "");
    EXPECT_EQ(next->code, 0);
}

TEST(EventLoop, FailedLoopIsReplacedByTheNextCall) {
    std::atomic<int> teardowns{0};
    event_loop loop("初始化失败", nullptr, [&] { ++teardowns; });
    // Set on the loop thread; a new thread starts with it clear (thread ids may be reused).
    static thread_local bool seen = false;
    loop.call([&](const reporter& r) {
        seen = true;
        r();
    });
    // An exception on the loop thread ends the loop: the waiting call hears of it at once
    // instead of waiting out its limit, and what was posted meanwhile is dropped safely.
    const auto start = std::chrono::steady_clock::now();
    const auto failed = loop.call([](const reporter&) { throw std::runtime_error("broken"); }, 10s);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->error, "broken");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(teardowns.load(), 1);
    loop.post([] {});
    const auto again = loop.call([&](const reporter& r) { r(seen ? "old thread" : "new thread"); }, 5s);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->error, "new thread");
}

TEST(EventLoop, FailureTextOfTheOwnerReplacesTheExceptions) {
    event_loop loop("初始化失败", "发生未知错误", nullptr);
    const auto failed = loop.call([](const reporter&) { throw std::runtime_error("broken"); });
    EXPECT_EQ(failed->error, "发生未知错误");
}

TEST(EventLoop, StopClosesWhatTheWorkLeftOpenAndNoCallbackRunsAfter) {
    std::atomic<int> ticks{0};
    std::atomic<bool> torn_down{false};
    {
        event_loop loop("初始化失败", nullptr, [&] { torn_down = true; });
        loop.call([&](const reporter& r) {
            auto* timer = zelv::net::new_handle<uv_timer_t>();
            uv_timer_init(loop.uv(), timer);
            timer->data = &ticks;
            uv_timer_start(timer, [](uv_timer_t* t) { ++*static_cast<std::atomic<int>*>(t->data); }, 1, 1);
            r();
        });
        while (ticks.load() < 3) std::this_thread::sleep_for(1ms);
        loop.stop();
        EXPECT_TRUE(torn_down.load());
    }
    const int after_stop = ticks.load();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(ticks.load(), after_stop);
}

TEST(EventLoop, PostedWorkRunsInOrderBeforeALaterCall) {
    event_loop loop("初始化失败", nullptr, nullptr);
    std::vector<int> order;  // loop thread only until the call below returns
    loop.call([](const reporter& r) { r(); });
    for (int k = 0; k < 100; ++k) loop.post([&order, k] { order.push_back(k); });
    loop.call([&](const reporter& r) {
        order.push_back(100);
        r();
    });
    ASSERT_EQ(order.size(), 101u);
    for (int k = 0; k <= 100; ++k) EXPECT_EQ(order[static_cast<std::size_t>(k)], k);
}

}  // namespace
