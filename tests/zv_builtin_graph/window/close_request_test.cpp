/*
 * Checks what becomes of a figure once its closing is requested. The close builtin only passes the
 * request on; the window acts on it later, while events are pumped, and then either the figure is
 * deleted or its callback is queued for the interpreter. One thread plays both parts here:
 * pumpUntil and pumpFor do the GUI work, runTasks the interpreter's. Figures are looked up by
 * handle under graphicsMutex each time, because pumping may delete them.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "gui_harness.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "queue/callback_queue.hpp"
#include "support/graph_stand_in.hpp"
#include "window/canvas_window.hpp"

namespace {

using namespace zelv::graph;
using namespace std::chrono_literals;
using graph_test::pumpUntil;

class CloseRequests : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::startGui();
        graph_test::clearObjects();
        // The result is dropped on purpose: lines left by an earlier test must not count in this
        // one.
        graph_test::takeCommitted();
    }
    void TearDown() override {
        // The function set by a test refers to locals of its body, which are gone by now, so it is
        // removed before events run again.
        graph_test::standIn().feval = nullptr;
        // The condition is never true, so this pumps for the full 50 ms and lets outstanding
        // window work finish. The second such wait does the same for the closing just requested.
        pumpUntil([] { return false; }, 50ms);
        inputs_t in;
        outputs_t out;
        closeAllGraphWindows(in, out);
        pumpUntil([] { return false; }, 50ms);
        graph_test::clearObjects();
    }

    // A figure whose window is on screen.
    static std::int32_t shownFigure(int ui) {
        std::int32_t handle = -1;
        {
            // The lock ends with this block, before the pumping below, whose condition takes it
            // again.
            std::lock_guard lock(graphicsMutex);
            handle = (new Figure(ui))->handle;
            CallBack::instance().post(handle, -1, -1);
        }
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. The handle
        // is returned even when the window did not appear in time.
        EXPECT_TRUE(pumpUntil([handle] {
            std::lock_guard lock(graphicsMutex);
            Figure* f = HandleRegistry::instance().findFigure(handle);
            return f && f->window && f->window->isVisible();
        }));
        return handle;
    }

    // close(fig) as the interpreter runs it: under the lock, not waiting for the window.
    static void closeFigure(std::int32_t handle) {
        std::lock_guard lock(graphicsMutex);
        // The result of find is dereferenced at once, so the figure must still be registered.
        inputs_t in{handleValueOf(*HandleRegistry::instance().find(handle))};
        outputs_t out{zelv::za_obj::make_void(1)};
        close(in, out);
    }
};

// The window's close handling queues the user's CloseRequestFcn for the interpreter thread; no
// user code runs on the GUI thread, and the figure stays.
TEST_F(CloseRequests, AnAppFigureKeepsItsWindowAndItsCallbackWaitsForTheInterpreter) {
    const std::int32_t handle = shownFigure(1);
    std::vector<std::thread::id> ranOn;
    graph_test::standIn().feval = [&ranOn](graph_test::inputs&, graph_test::outputs&) {
        ranOn.push_back(std::this_thread::get_id());
    };
    {
        std::lock_guard lock(graphicsMutex);
        Figure* f = HandleRegistry::instance().findFigure(handle);
        const auto callback = graph_test::cell({graph_test::handleTo("keepOpen")});
        f->setCallbackProperty("CloseRequestFcn", callback, true);
        f->properties.set("CloseRequestFcn", callback);
    }
    closeFigure(handle);
    std::vector<std::string> committed;
    EXPECT_TRUE(pumpUntil([&committed] {
        // Lines are gathered over all polls, so that none taken in an earlier round is lost.
        for (std::string& line : graph_test::takeCommitted()) committed.push_back(line);
        return !committed.empty();
    }));
    // Leaves time for a callback run too early or a window that goes away to show up in the checks
    // below.
    graph_test::pumpFor(100ms);
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of "app_callback" is one.
    EXPECT_EQ(committed, std::vector<std::string>{"\xE2\x80\x8B" "app_callback"});
    EXPECT_TRUE(ranOn.empty());
    {
        std::lock_guard lock(graphicsMutex);
        Figure* f = HandleRegistry::instance().findFigure(handle);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->beingDeleted);
        ASSERT_NE(f->window, nullptr);
        EXPECT_TRUE(f->window->isVisible());
    }
    // GUI and interpreter share this thread, so the thread id alone proves little; what counts is
    // that ranOn was empty until this call.
    graph_test::runTasks();
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

// An ordinary figure goes whatever its CloseRequestFcn holds, and its number is free before then.
TEST_F(CloseRequests, AnOrdinaryFigureIsDeletedByItsWindow) {
    const std::int32_t handle = shownFigure(0);
    closeFigure(handle);
    // No events have been pumped since the close, so the number must be free although the window
    // has not acted yet.
    EXPECT_TRUE(HandleRegistry::instance().figureNumberList().empty());
    EXPECT_TRUE(pumpUntil([handle] {
        std::lock_guard lock(graphicsMutex);
        return !HandleRegistry::instance().contains(handle);
    }));
}

// Deleting an app figure closes its window without running the user's CloseRequestFcn, also when
// a close asked before the window acted would have run it.
TEST_F(CloseRequests, ADeletedAppFigureGoesWithoutItsCallback) {
    const std::int32_t handle = shownFigure(1);
    bool ran = false;
    graph_test::standIn().feval = [&ran](graph_test::inputs&, graph_test::outputs&) { ran = true; };
    {
        std::lock_guard lock(graphicsMutex);
        Figure* f = HandleRegistry::instance().findFigure(handle);
        const auto callback = graph_test::cell({graph_test::handleTo("keepOpen")});
        f->setCallbackProperty("CloseRequestFcn", callback, true);
        f->properties.set("CloseRequestFcn", callback);
        inputs_t in{handleValueOf(*f)};
        outputs_t out{zelv::za_obj::make_void(1)};
        // Both requests are made under one lock with no events pumped in between, so the window
        // first acts when the deletion has already been asked for.
        close(in, out);
        deleteBuiltin(in, out);
    }
    EXPECT_TRUE(pumpUntil([handle] {
        std::lock_guard lock(graphicsMutex);
        return !HandleRegistry::instance().contains(handle);
    }));
    // Runs whatever was queued, so ran staying false means that the callback was not even waiting.
    graph_test::runTasks();
    EXPECT_FALSE(ran);
    for (const std::string& line : graph_test::takeCommitted()) EXPECT_NE(line, "\xE2\x80\x8B" "app_callback");
}

}  // namespace
