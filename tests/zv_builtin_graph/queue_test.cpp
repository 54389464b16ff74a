#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include <zelvara/zv_core/core_bridge.hpp>

#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/callback_queue.hpp"
#include "support/graph_stand_in.hpp"

namespace zelv::graph {
// Lets EXPECT_EQ compare vectors of requests. It has to live in the namespace of FigureRequest,
// because the comparison inside std::vector finds it only by argument-dependent lookup.
bool operator==(const FigureRequest& a, const FigureRequest& b) {
    return a.object == b.object && a.figure == b.figure && a.mode == b.mode;
}
}  // namespace zelv::graph

namespace {

using namespace zelv::graph;
using namespace std::chrono_literals;

class Queue : public ::testing::Test {
protected:
    // The drain comes before the two takes: a request still in flight from earlier work lands in
    // the record first and is then thrown away with it, so each test starts from an empty record.
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        CallBack::instance().waitDrained();
        graph_test::takeForwarded();
        graph_test::takeOutput();
    }
    void TearDown() override {
        // The callbacks capture locals of a test body by reference, and those are gone by now. The
        // callback is therefore dropped before the drain lets the worker forward anything more.
        graph_test::standIn().callback = nullptr;
        CallBack::instance().waitDrained();
        graph_test::clearObjects();
    }

    // Without the drain the record could hold just the part of the posts that the worker has
    // reached so far.
    std::vector<FigureRequest> forwardedAfterDrain() {
        CallBack::instance().waitDrained();
        return graph_test::takeForwarded();
    }
};

// A bare child object with a handle chosen by the test. The constructor registers nothing, so a
// test that wants it found has to insert it in the registry itself.
struct Line : GraphicsBase {
    Line(std::int32_t h, std::int32_t p) {
        handle = h;
        parent = p;
        className = "Object";
    }
};

TEST_F(Queue, PostsNameTheFigureOfTheHandle) {
    std::int32_t figure = -1;
    {
        // The lock covers building the objects and posting, and ends with the block, so it is not
        // held while the test waits for the worker.
        std::lock_guard lock(graphicsMutex);
        Figure* f = new Figure(0);
        figure = f->handle;
        auto* line = new Line(10001, figure);
        HandleRegistry::instance().insert(line->handle, line);
        f->addChild(line->handle);
        // post takes handle, mode and object, while the record reads object, figure, mode. Handle
        // 10001 is replaced by the figure above it, the unregistered 424242 becomes figure -1, and
        // the figure's own handle stays as it is.
        CallBack::instance().post(10001, -1, -1);
        CallBack::instance().post(424242, -1, -1);
        CallBack::instance().post(figure, 1, 10001);
    }
    const std::vector<FigureRequest> expected = {{-1, figure, -1}, {-1, -1, -1}, {10001, figure, 1}};
    EXPECT_EQ(forwardedAfterDrain(), expected);
}

TEST_F(Queue, WaitIdleWaitsForAQueuedCloseOnly) {
    // Returns at once with nothing pending.
    auto quick = std::async(std::launch::async, [] { CallBack::instance().waitIdle(); });
    // A future from std::async joins in its destructor, so if waitIdle never returned, this
    // expectation would fail and the test would then hang at the end of the scope.
    EXPECT_EQ(quick.wait_for(2s), std::future_status::ready);

    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> entered{false};
    // Holds the worker inside the forward until release is set. entered is atomic because it is
    // read without the mutex; release is guarded by m, and the predicate covers a notify that
    // comes before the wait.
    graph_test::standIn().callback = [&](void (*)(void*), void*) {
        entered = true;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
        return true;
    };
    // Object -1, figure 1, mode 0. This is the kind of request waitIdle has to wait for, even
    // after the worker has taken it up.
    CallBack::instance().postRequest(-1, 1, 0);
    auto waiting = std::async(std::launch::async, [] { CallBack::instance().waitIdle(); });
    // The timeout is the expected result here: waitIdle must still be blocked while the callback
    // holds the request.
    EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout);
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    EXPECT_EQ(waiting.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(entered);
}

// While the worker is busy, an update queued right behind the same one goes once; anything else,
// closes among it, keeps its place.
TEST_F(Queue, AnUpdateRightBehindTheSameOneIsQueuedOnce) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> entered{false};
    graph_test::standIn().callback = [&](void (*)(void*), void*) {
        entered = true;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
        return true;
    };
    CallBack& queue = CallBack::instance();
    // This first request only occupies the worker. What follows stays in the queue, where
    // neighbours can be compared.
    queue.postRequest(-1, 7, 1);
    // Polls for at most 200 x 5 ms, one second. Posting before the worker is held would let it
    // take requests one by one, and equal ones might never lie next to each other.
    for (int k = 0; k < 200 && !entered; ++k) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(entered);
    // Ten posts become seven: the first pair for figure 7, the pair for object 3 and the last pair
    // each shrink to one. The update after figure 8 stays because its neighbour differs, and both
    // requests with mode 0 stay although they are equal. With the request that held the worker,
    // eight are forwarded.
    const FigureRequest posted[] = {{-1, 7, -1}, {-1, 7, -1}, {-1, 8, -1}, {-1, 7, -1}, {3, 7, 1}, {3, 7, 1},
                                    {-1, 7, 0},  {-1, 7, 0},  {-1, 7, -1}, {-1, 7, -1}};
    for (const FigureRequest& r : posted) queue.postRequest(r.object, r.figure, r.mode);
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    const std::vector<FigureRequest> expected = {{-1, 7, 1}, {-1, 7, -1}, {-1, 8, -1}, {-1, 7, -1}, {3, 7, 1},
                                                 {-1, 7, 0}, {-1, 7, 0},  {-1, 7, -1}};
    EXPECT_EQ(forwardedAfterDrain(), expected);
}

TEST_F(Queue, ARequestForANonFigureReportsIt) {
    std::int32_t line = -1;
    {
        std::lock_guard lock(graphicsMutex);
        Figure* f = new Figure(0);
        auto* l = new Line(10002, f->handle);
        HandleRegistry::instance().insert(l->handle, l);
        line = l->handle;
    }
    struct Case {
        FigureRequest request;
        const char* printed;
    };
    // A registered object that is no figure, a handle that is not registered, and a request with
    // mode 0 for the non-figure all print the same message.
    const Case cases[] = {{{-1, line, -1}, "指定的Figure不存在。\n"}, {{-1, 777, -1}, "指定的Figure不存在。\n"},
                          {{-1, line, 0}, "指定的Figure不存在。\n"}};
    for (const Case& c : cases) {
        FigureRequest r = c.request;
        // Called directly on the test's thread, after the block above has released the graphics
        // lock.
        handleFigureRequest(&r);
        EXPECT_EQ(graph_test::takeOutput(), c.printed);
    }
}

// A request for the current figure makes none when the current figure is gone.
TEST_F(Queue, ARequestForAGoneCurrentFigureMakesNone) {
    std::int32_t gone = -1;
    {
        std::lock_guard lock(graphicsMutex);
        Figure* f = new Figure(0);
        gone = f->handle;
        HandleRegistry& registry = HandleRegistry::instance();
        // The figure is taken apart by hand: its number is freed, the null insert makes the
        // registry let go of the pointer so that erase does not delete it, and the delete then
        // happens exactly once.
        registry.eraseFigureNumber(1);
        registry.insert(gone, nullptr);
        registry.erase(gone);
        delete f;
        // Written last, so that the unregistering above cannot change it. The root now names a
        // handle that no longer exists.
        registry.root(false).currentChild = gone;
    }
    FigureRequest r{-1, -1, -1};
    handleFigureRequest(&r);
    std::lock_guard lock(graphicsMutex);
    EXPECT_TRUE(HandleRegistry::instance().handles().empty());
    EXPECT_TRUE(HandleRegistry::instance().figureNumberList().empty());
    EXPECT_EQ(graph_test::takeOutput(), "");
}

// The process ends while the worker forwards a backlog: the front-end it forwards to has to stay
// until the worker is joined (a fresh process, where the front-end is made first here).
std::atomic<int> forwardsSeen{0};
// Static atomics, because the callback captures nothing and may still run on the worker while the
// process exits. Their destructors are trivial, so a late read finds them intact.
std::atomic<bool> exitReleased{false};

TEST(QueueExit, AnExitWithPostsInFlightEndsCleanly) {
    // The threadsafe style starts the test program anew for the child, so its queue and worker are
    // created there. A plain fork would carry over only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child has to end with code 0, so a crash or abort during exit fails the test. The empty
    // pattern accepts whatever is printed to the error stream.
    EXPECT_EXIT(
        {
            graph_test::install();
            CallBack& queue = CallBack::instance();
            queue.postRequest(-1, -1, -1);
            queue.waitDrained();
            {
                std::lock_guard lock(graph_test::standIn().mutex);
                // The first request holds the worker until the backlog is queued behind it; each
                // of the backlog takes a while and then prints, as a figure request may.
                graph_test::standIn().callback = [](void (*)(void*), void*) {
                    // The count goes up before the wait, so the test can see that the worker is
                    // held and only then queue more behind it.
                    if (forwardsSeen++ == 0) {
                        while (!exitReleased) std::this_thread::yield();
                    } else {
                        std::this_thread::sleep_for(1ms);
                        zelv::write_to_cout("");
                    }
                    return false;
                };
            }
            queue.postRequest(-1, -1, -1);
            while (forwardsSeen == 0) std::this_thread::yield();
            for (int k = 0; k < 5000; ++k) queue.postRequest(-1, -1, -1);
            exitReleased = true;
            // Ends once the backlog is being forwarded.
            while (forwardsSeen < 2) std::this_thread::yield();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
