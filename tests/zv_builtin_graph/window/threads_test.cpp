// The interpreter thread makes, changes and deletes figures while the GUI thread shows and paints
// them; run in the thread-checking build too.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include <QTimer>

#include "gui_harness.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/callback_queue.hpp"
#include "queue/deferred.hpp"
#include "support/graph_stand_in.hpp"
#include "window/canvas_window.hpp"

namespace {

using namespace zelv::graph;
using namespace std::chrono_literals;

// As a graphics builtin runs: after queued closes, under the lock.
template <class F> void asBuiltin(F&& body) {
    CallBack::instance().waitIdle();
    std::lock_guard lock(graphicsMutex);
    body();
}

TEST(Threads, FiguresChangeAndGoWhileTheGuiPaints) {
    graph_test::startGui();
    graph_test::clearObjects();
    std::atomic<bool> finished{false};
    std::atomic<int> made{0};
    std::thread interpreter([&] {
        std::vector<std::int32_t> live;
        for (int i = 0; i < 15; ++i) {
            asBuiltin([&] {
                Figure* f = new Figure(0);
                f->setProperty("Color", graph_test::row({i % 2 ? 1.0 : 0.0, 0.5, 0.25}));
                f->setProperty("Name", graph_test::text("stress"));
                f->raiseOnShow = true;
                live.push_back(f->handle);
                CallBack::instance().post(f->handle, -1, -1);
                ++made;
            });
            std::this_thread::sleep_for(2ms);
            asBuiltin([&] {
                for (std::int32_t h : live)
                    if (Figure* f = HandleRegistry::instance().findFigure(h)) {
                        f->setProperty("Color", graph_test::row({0.1 * (i % 10), 0.2, 0.3}));
                        f->setProperty("Position", graph_test::row({10.0 * i, 10, 400, 300}));
                        CallBack::instance().post(h, -1, -1);
                    }
            });
            if (i % 3 == 2) {
                // Deleted as the delete builtin deletes: delete callbacks first, then the object.
                asBuiltin([&] {
                    const std::int32_t h = live.front();
                    live.erase(live.begin());
                    if (Figure* f = HandleRegistry::instance().findFigure(h)) {
                        f->runDeleteCallback();
                        HandleRegistry::instance().eraseFigureNumber(f->number);
                        delete_object_call_back(h);
                    }
                });
                graph_test::runTasks();
            }
            if (i % 5 == 4) {
                // A close, waited for outside the lock.
                asBuiltin([&] {
                    CallBack::instance().post(live.front(), 0, -1);
                    live.erase(live.begin());
                });
                CallBack::instance().waitIdle();
            }
        }
        finished = true;
    });
    // The GUI repaints every window as fast as it can meanwhile.
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [] {
        std::vector<QWidget*> windows;
        {
            std::lock_guard lock(graphicsMutex);
            HandleRegistry& registry = HandleRegistry::instance();
            for (std::int32_t h : registry.handles())
                if (Figure* f = registry.findFigure(h); f && f->window) windows.push_back(f->window);
        }
        for (QWidget* w : windows) w->repaint();
    });
    repaint.start(1);
    EXPECT_TRUE(graph_test::pumpUntil([&] { return finished.load(); }, 120s));
    interpreter.join();
    repaint.stop();
    // Until the worker has handed every request to the GUI thread.
    auto drained = std::async(std::launch::async, [] { CallBack::instance().waitDrained(); });
    EXPECT_TRUE(graph_test::pumpUntil([&] { return drained.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(made.load(), 15);
    // A window closed last may have left its figure's deletion as a task (its number already
    // freed): run the tasks as the interpreter's next task call would, off the GUI thread.
    auto tasks = std::async(std::launch::async, [] { graph_test::runTasks(); });
    EXPECT_TRUE(graph_test::pumpUntil([&] { return tasks.wait_for(0s) == std::future_status::ready; }));

    // Every handle left names a live figure with a consistent number.
    std::vector<QWidget*> windows;
    {
        std::lock_guard lock(graphicsMutex);
        HandleRegistry& registry = HandleRegistry::instance();
        for (std::int32_t h : registry.handles()) {
            Figure* f = registry.findFigure(h);
            ASSERT_NE(f, nullptr) << h;
            EXPECT_EQ(registry.figureHandleOfNumber(f->number), h);
            if (f->window) windows.push_back(f->window);
        }
    }
    for (QWidget* w : windows) w->close();
    EXPECT_TRUE(graph_test::pumpUntil([] {
        std::lock_guard lock(graphicsMutex);
        return HandleRegistry::instance().handles().empty();
    }));

}

}  // namespace
