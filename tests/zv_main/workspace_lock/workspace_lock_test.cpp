// The workspace lock with the real command loop: keys asked by a worker and by the GUI thread
// while the interpreter evaluates, waits at the prompt, or quits.
#include "lock_frontend.hpp"

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/workspace_lock.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <numeric>
#include <vector>

namespace {

using namespace zv_lock_test;
using namespace zelv;

CommandMailbox& box() { return CommandMailbox::instance(); }

// Evaluates its text through "evalc_internal" on the interpreter thread, as str2num does.
void text_value(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    const std::string text = in.at(0)->as_string();
    const std::int32_t current = 1;
    // The record keeps only pointers to the text's characters and to current, so both locals must
    // stay alive until the query has returned.
    evalc_record record{text.c_str(), &current};
    evalc_answer answer{};
    if (!F2KQueryInplace("evalc_internal", &record, &answer)) throw std::runtime_error("text_value: unserved");
    *out[0] = answer.value ? *answer.value : za_obj();
    // The answer is given back through its own query, and only after its value has been copied
    // into *out[0]; a null value has become a default za_obj by then.
    F2KQueryInplace("evalc_internal_destroy", &answer, nullptr);
}

// The variable exists for its initializer: the lambda runs during static initialization, so the
// name is already known when a test commits a line that calls text_value.
const bool text_value_registered = [] {
    register_shared_function("text_value", text_value);
    return true;
}();

// The newlines on both sides make this a whole-line match: asking for "x" does not accept an entry
// such as NAME:x1.
bool lists(const std::string& listing, const char* name) {
    return listing.find(std::string("\nNAME:") + name + "\n") != std::string::npos;
}

// Waits up to the bound for the future; the seconds it took, or -1 on timeout.
template <class T> double ready_within(std::future<T>& f, std::chrono::milliseconds bound) {
    const auto start = std::chrono::steady_clock::now();
    // A measured time is never negative, so callers test for >= 0. The future is not consumed
    // here, and the caller still has to call get().
    if (f.wait_for(bound) != std::future_status::ready) return -1;
    return seconds_since(start);
}

// Follows the depth count on one thread: two lock calls and one try_lock make three levels, two
// unlocks leave one, and release_all reports and drops that last one. Other threads are probed at
// each stage.
TEST(WorkspaceLock, ReentrantForItsHolderAndOnlyTriedByTheGuiThread) {
    auto& lock = workspace_lock::instance();
    // The mailbox is shared by all tests through instance(), so a quit flag set earlier would
    // still stand, and quit ends waits for the lock.
    box().set_state_quit(false);
    ASSERT_FALSE(lock.held_by_this_thread());
    ASSERT_TRUE(lock.lock());
    ASSERT_TRUE(lock.lock());
    EXPECT_TRUE(lock.try_lock());
    EXPECT_TRUE(lock.held_by_this_thread());
    const auto start = std::chrono::steady_clock::now();
    // Even a hold that asks to wait comes back without ownership on the GUI thread, and the
    // half-second bound shows that it did not wait.
    EXPECT_FALSE(gui_thread::instance().run([] { return workspace_hold(workspace_hold::wait).owns(); }));
    EXPECT_LT(seconds_since(start), 0.5);
    EXPECT_FALSE(std::async(std::launch::async, [] { return workspace_lock::instance().try_lock(); }).get());
    // Released level by level; a waiting worker gets it after the last.
    auto worker = std::async(std::launch::async, [] {
        workspace_hold hold;
        return hold.owns();
    });
    lock.unlock();
    lock.unlock();
    // One of the three levels is still held after the two unlocks, so the worker must still be
    // waiting.
    EXPECT_EQ(worker.wait_for(100ms), std::future_status::timeout);
    EXPECT_EQ(lock.release_all(), 1u);
    EXPECT_FALSE(lock.held_by_this_thread());
    ASSERT_EQ(worker.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(worker.get());
    // A thread that holds nothing releases zero levels, so release_all can be called without
    // checking first.
    EXPECT_EQ(lock.release_all(), 0u);
}

TEST(WorkspaceLock, WaitersAreServedInTurn) {
    // A worker asking in a tight loop cannot keep a waiting interpreter out.
    auto& lock = workspace_lock::instance();
    // Ends the greedy loop. It must become true before the test returns, because the future of
    // std::async blocks in its destructor until the thread is done.
    std::atomic<bool> stop{false};
    ASSERT_TRUE(lock.lock());
    auto greedy = std::async(std::launch::async, [&] {
        while (!stop) {
            workspace_hold hold;
        }
    });
    // Gives the other thread time to start and queue for the lock, so that the rounds below really
    // compete with it.
    std::this_thread::sleep_for(20ms);
    lock.unlock();
    for (int i = 0; i < 200; ++i) {
        // Takes three levels in one call, as the count from release_all confirms. Each round gives
        // the lock up entirely and has to win it back from the greedy thread.
        lock.take(3);
        EXPECT_EQ(lock.release_all(), 3u);
    }
    stop = true;
    ASSERT_EQ(greedy.wait_for(5s), std::future_status::ready);
}

TEST(CommandLoop, WorkerWaitsForTheLineAndTheGuiThreadAnswersEmptyAtOnce) {
    lock_frontend fe;
    const auto start = std::chrono::steady_clock::now();
    // The pause fixes the timeline: the worker asks at about 0.2 s, is still waiting at about 0.5
    // s, and cannot be answered before the line ends after at least 1 s.
    fe.commit("x = 1; pause(1); y = 2");
    std::this_thread::sleep_for(200ms);
    auto worker = std::async(std::launch::async, [] { return brief(); });
    // Timed on the GUI thread itself: the key's answer, not the hand-over to the thread.
    const auto [gui_listing, gui_seconds] = fe.gui.run([] {
        const auto gui_start = std::chrono::steady_clock::now();
        std::string listing = brief();
        return std::make_pair(listing, seconds_since(gui_start));
    });
    EXPECT_LT(gui_seconds, 0.005);
    // A lone newline is the listing without entries, which the GUI thread gets instead of waiting
    // for the lock.
    EXPECT_EQ(gui_listing, "\n");
    EXPECT_EQ(worker.wait_for(300ms), std::future_status::timeout) << "answered during the line";
    ASSERT_TRUE(fe.finished());
    fe.acknowledge();
    ASSERT_GE(ready_within(worker, 5s), 0);
    const std::string listing = worker.get();
    // Seeing y as well as x proves that the worker read after the whole line, not during the pause
    // between the two assignments.
    EXPECT_TRUE(lists(listing, "x") && lists(listing, "y")) << listing;
    EXPECT_GE(seconds_since(start), 0.9);
}

TEST(CommandLoop, PromptAndInputLetWorkersIn) {
    lock_frontend fe;
    ASSERT_TRUE(fe.run("x = 7;"));
    // At the idle prompt, from a worker and from the GUI thread.
    auto at_prompt = std::async(std::launch::async, [] { return detail("x"); });
    ASSERT_GE(ready_within(at_prompt, 1s), 0);
    auto value = at_prompt.get();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->as_double(), 7);
    EXPECT_TRUE(lists(fe.gui.run([] { return brief(); }), "x"));

    // While input waits for its line.
    fe.commit("v = input(''); pause(0.5)");
    // Polls for up to 2000 rounds of 1 ms, since the interpreter reaches input at its own pace;
    // the assertion after it tells a reached prompt from an expired loop.
    for (int i = 0; i < 2000 && !box().get_state_is_uprompt(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(box().get_state_is_uprompt());
    auto in_input = std::async(std::launch::async, [] { return detail("x"); });
    ASSERT_GE(ready_within(in_input, 1s), 0);
    EXPECT_TRUE(in_input.get());
    // Once the answer is typed the interpreter holds the lock again.
    box().set_state_out(false);
    fe.commit("x + 1", false);
    std::this_thread::sleep_for(100ms);
    auto during = std::async(std::launch::async, [] { return detail("v"); });
    // The check runs from about 100 ms to 300 ms after the answer was typed, inside the 500 ms
    // pause, so the line still holds the workspace.
    EXPECT_EQ(during.wait_for(200ms), std::future_status::timeout);
    ASSERT_TRUE(fe.finished());
    fe.acknowledge();
    ASSERT_GE(ready_within(during, 5s), 0);
    auto v = during.get();
    ASSERT_TRUE(v);
    // The typed answer "x + 1" was evaluated with x = 7, so v is 8.
    EXPECT_EQ(v->as_double(), 8);
}

TEST(CommandLoop, EvaluationInsideALineReentersAndAWorkersEvaluationWaits) {
    lock_frontend fe;
    // text_value evaluates its text on the interpreter thread while the line already holds the
    // lock. This finishes only because the same thread may take the lock again.
    fe.commit("a = text_value('2 + 3'); pause(0.4); b = a");
    std::this_thread::sleep_for(100ms);
    auto worker = std::async(std::launch::async, [] { return evalc_output("w = 40; disp(w)"); });
    // The wait ends about 250 ms into the line, before its 400 ms pause is over.
    EXPECT_EQ(worker.wait_for(150ms), std::future_status::timeout);
    ASSERT_TRUE(fe.finished()) << "the line deadlocked";
    const std::string line_output = fe.out();
    fe.acknowledge();
    ASSERT_GE(ready_within(worker, 5s), 0);
    const std::string captured = worker.get();
    // These four checks keep the outputs apart: "40" belongs only to the worker's capture and "b =
    // " only to the line's output.
    EXPECT_NE(captured.find("40"), std::string::npos) << captured;
    EXPECT_EQ(captured.find("b = "), std::string::npos) << captured;
    EXPECT_NE(line_output.find("b = "), std::string::npos) << line_output;
    EXPECT_EQ(line_output.find("40"), std::string::npos) << line_output;
    auto b = detail("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->as_double(), 5);
}

TEST(CommandLoop, BorrowedValueOutlivesNoHold) {
    lock_frontend fe;
    const long n = 1000000;
    std::vector<double> data(n);
    std::iota(data.begin(), data.end(), 1.0);
    ASSERT_TRUE(register_value("x", za_obj(data.data(), n, 1L)));
    std::shared_ptr<za_obj> copy;
    {
        // The borrowed pointer may be used only while this hold lives, because the interpreter can
        // clear x as soon as it gets the workspace.
        workspace_hold hold;
        ASSERT_TRUE(hold.owns());
        const za_obj* borrowed = borrowed_detail("x");
        ASSERT_TRUE(borrowed);
        fe.commit("clear x");
        std::this_thread::sleep_for(100ms);
        EXPECT_FALSE(box().get_state_out()) << "the line ran while a worker held the workspace";
        // The value has to be copied before the block ends: the waiting "clear x" runs once the
        // hold is gone.
        copy = std::make_shared<za_obj>(*borrowed);
    }
    ASSERT_TRUE(fe.finished());
    fe.acknowledge();
    EXPECT_FALSE(borrowed_detail("x"));
    const auto& m = copy->payload<matrix<double>>();
    ASSERT_EQ(m.size(), n);
    EXPECT_EQ(m(0), 1);
    EXPECT_EQ(m(n - 1), static_cast<double>(n));
    // The sum 1 + 2 + ... + n is n(n + 1) / 2, here 500000500000. It and all partial sums are
    // whole numbers a double holds exactly, so comparing for equality is sound.
    EXPECT_EQ(std::accumulate(m.data(), m.data() + n, 0.0), 0.5 * n * (n + 1));
}

TEST(CommandLoop, WorkersListReadAndRegisterWhileTheInterpreterAssignsAndClears) {
    lock_frontend fe;
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    auto worker = std::async(std::launch::async, [&] {
        double sum = 0;
        for (int i = 0; !stop; ++i) {
            const std::string listing = brief();
            {
                // One hold spans both the lookup and the read; otherwise the line could replace y
                // between them. y is null until the first line has assigned it.
                workspace_hold hold;
                if (const za_obj* y = borrowed_detail("y")) sum += y->as_double();
            }
            register_value("w", za_obj(static_cast<double>(i)));
            rounds += listing.empty() ? 0 : 1;
        }
        return sum;
    });
    auto gui = std::async(std::launch::async, [&] {
        while (!stop) fe.gui.run([] { return brief(); });
    });
    for (int k = 0; k < 150; ++k)
        ASSERT_TRUE(fe.run("x = " + std::to_string(k) + "; for j = 1:20, y = x + j; end; w = y; clear x"));
    stop = true;
    ASSERT_GE(ready_within(worker, 5s), 0);
    ASSERT_GE(ready_within(gui, 5s), 0);
    // Each y is at least 0 + 1, so a single successful read is enough to make the sum positive.
    EXPECT_GT(worker.get(), 0);
    EXPECT_GT(rounds.load(), 0);
    auto y = detail("y");
    ASSERT_TRUE(y);
    // The last line has k = 149 and its loop ends at j = 20, so y ends as 169.
    EXPECT_EQ(y->as_double(), 149 + 20);
    EXPECT_FALSE(detail("x"));
}

TEST(CommandLoop, QuitWhileAWorkerWaitsEndsBoth) {
    lock_frontend fe;
    ASSERT_TRUE(fe.run("x = 1;"));
    // Thirty seconds is far beyond the one-second bounds below, so only the quit flag can end the
    // wait and the line in time.
    fe.commit("pause(30)");
    std::this_thread::sleep_for(100ms);
    auto worker = std::async(std::launch::async, [] { return borrowed_detail("x") != nullptr; });
    EXPECT_EQ(worker.wait_for(100ms), std::future_status::timeout);
    const auto start = std::chrono::steady_clock::now();
    box().set_state_quit(true);
    const double answered = ready_within(worker, 1s);
    ASSERT_GE(answered, 0);
    // x exists, yet the worker gets null: its wait was ended by quit without giving it the
    // workspace.
    EXPECT_FALSE(worker.get());
    EXPECT_TRUE(fe.quit(1s));
    EXPECT_LT(seconds_since(start), 1.0);
}

TEST(CommandLoop, RefusedNamesAndRecordsWriteNothing) {
    lock_frontend fe;
    ASSERT_TRUE(fe.run("x = 1;"));
    // Compared with the listing at the end, this shows that no refused call added, renamed or
    // removed a variable.
    const std::string before = brief();
    // Null and the empty name are joined by three strings that are not well-formed UTF-8. Null
    // goes through the register and rename checks too; only the empty name skips them.
    const char* bad_names[] = {nullptr, "\xff", "a\xc3", "\xed\xa0\x80", ""};
    for (const char* name : bad_names) {
        SCOPED_TRACE(name ? name : "<null>");
        EXPECT_EQ(borrowed_detail(name), nullptr);
        if (name) {
            EXPECT_EQ(brief(name), "<null>");
        }
        if (name && !*name) continue;  // the empty name is refused by the lookups, not by UTF-8
        EXPECT_FALSE(register_value(name, za_obj(2.0)));
        variable_rename_record rename{"x", name};
        EXPECT_FALSE(F2KQueryInplace("variable_rename", &rename, nullptr));
        // Tries the bad name as the source as well, since both ends of a rename have to be
        // checked.
        variable_rename_record back{name, "x"};
        EXPECT_FALSE(F2KQueryInplace("variable_rename", &back, nullptr));
    }
    EXPECT_FALSE(F2KQueryInplace("register_variable", nullptr, nullptr));
    EXPECT_FALSE(F2KQueryInplace("variable_rename", nullptr, nullptr));
    int failed = 0;
    // This key counts as served even when it gets no record; the failure is reported through the
    // int, unlike the two keys above, which return false.
    EXPECT_TRUE(F2KQueryInplace("evalin_internal", nullptr, &failed));
    EXPECT_EQ(failed, 1);
    evalin_record no_text{"base", nullptr, nullptr};
    // Reset so that the 1 left by the previous call cannot satisfy the next check.
    failed = 0;
    EXPECT_TRUE(F2KQueryInplace("evalin_internal", &no_text, &failed));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(brief(), before);
}

}  // namespace
