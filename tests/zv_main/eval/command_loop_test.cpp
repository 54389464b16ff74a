// The command loop driven the way a front-end drives it: commit a line, raise input-ready, wait
// for command-finished, read the kernel's streams, acknowledge.
#include "eval/interpreter_loop.hpp"
#include "eval/lifecycle.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace {

using namespace zelv;
using namespace std::chrono_literals;

// Runs the real loop on a second thread while the test thread plays the front-end. The two meet
// only in the process-wide mailbox, the output channels and the base workspace, so SetUp and
// TearDown both reset that state.
struct command_loop : testing::Test {
    CommandMailbox& box = CommandMailbox::instance();
    std::thread loop;

    void SetUp() override {
        // Connects the core's queries to the kernel before any command can run.
        global::set_core_query_function(F2KQuery, K2FQuery);
        box.set_state_quit(false);
        box.set_sigint(false);
        box.set_state_out(false);
        io::out_channel().read_clear();
        io::err_channel().read_clear();
        base_pcdata().symbols = std::make_shared<symbol_table>();
        reset_stdin_scanner();
        // Raised here so that the loop's clearing of it shows that the loop waits for a line.
        box.set_state_in(true);
        loop = std::thread([] { ReplLoop(); });
        wait_until_ready();
    }
    // The loop clears input-ready before it waits for a line; a front-end commits only after
    // that, so a line is never committed while the loop can still clear it.
    void wait_until_ready() {
        // Gives up after 2000 waits of 5 ms, about 10 seconds, without reporting it; a loop that
        // is stuck then shows up as a failing run().
        for (int i = 0; i < 2000 && box.get_state_in(); ++i) std::this_thread::sleep_for(5ms);
    }
    void TearDown() override {
        // Quit has to be raised before the join, since a loop waiting for a line would otherwise
        // never return.
        box.set_state_quit(true);
        loop.join();
        box.set_state_quit(false);
        box.set_sigint(false);
        box.set_state_out(false);
        base_pcdata().symbols = std::make_shared<symbol_table>();
    }

    // Runs one command; false when the loop did not finish it in time.
    bool run(const std::string& line, bool interrupt = false) {
        // Input-ready comes last because it is what lets the loop go on: the line and the
        // interrupt must both be in place by then, or the command could finish before the
        // interrupt is seen. The wait below lasts at most 1000 times 5 ms, about 5 seconds.
        box.commit_input(line + "\n");
        if (interrupt) box.set_sigint(true);
        box.set_state_in(true);
        for (int i = 0; i < 1000 && !box.get_state_out(); ++i) std::this_thread::sleep_for(5ms);
        return box.get_state_out();
    }
    void acknowledge() {
        // Dropping command-finished releases the loop. Returning only once input-ready is cleared
        // makes it right to call run() straight afterwards.
        box.set_state_out(false);
        wait_until_ready();
    }
    // Reading also empties the channel, so each check sees only what was written since the one
    // before.
    std::string out() { return io::out_channel().read_clear(); }
    std::string err() { return io::err_channel().read_clear(); }
    // A name can be in the table with no value or with a void one; neither counts as a variable.
    bool has_variable(const char* name) {
        auto it = base_pcdata().symbols->find(name);
        return it != base_pcdata().symbols->end() && it->second->value &&
               it->second->value->type() != ZA_VOID;
    }
};

TEST_F(command_loop, EachCommandRaisesFinishedAndWaitsForTheAcknowledgement) {
    ASSERT_TRUE(run("x = 5"));
    EXPECT_EQ(out(), "\nx = \n\n   5\n\n");
    EXPECT_TRUE(has_variable("x"));
    // Until the front-end acknowledges, the loop takes no further line.
    box.commit_input("y = 1\n");
    box.set_state_in(true);
    // Gives a loop that wrongly went on enough time to run the line, so that the checks below
    // would notice it.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(has_variable("y"));
    EXPECT_TRUE(box.get_state_out());
    acknowledge();
    ASSERT_TRUE(run("y = 2;"));
    EXPECT_TRUE(has_variable("y"));
    acknowledge();

    // An empty line prints nothing but still raises command-finished, so it needs its
    // acknowledgement like any other.
    ASSERT_TRUE(run(""));
    EXPECT_EQ(out(), "");
    acknowledge();
}

TEST_F(command_loop, InterruptRequestedBeforeTheCommandStopsIt) {
    ASSERT_TRUE(run("z = 3", true));
    EXPECT_EQ(out(), "执行被中断，回到交互模式。\n");
    EXPECT_FALSE(has_variable("z"));
    // The interrupt is used up by the command it stopped; if it stayed raised, the next command
    // would be stopped too.
    EXPECT_FALSE(box.get_sigint());
    EXPECT_TRUE(is_base_pcdata(current_pcdata(false)));
    acknowledge();
    // The loop goes on with the next command.
    ASSERT_TRUE(run("z = 4;"));
    EXPECT_TRUE(has_variable("z"));
    acknowledge();
}

TEST_F(command_loop, SyntaxErrorIsReportedAndTheLoopGoesOn) {
    ASSERT_TRUE(run("b = )"));
    EXPECT_FALSE(has_variable("b"));
    EXPECT_FALSE(err().empty());
    acknowledge();
    ASSERT_TRUE(run("c = 2;"));
    EXPECT_TRUE(has_variable("c"));
    acknowledge();
}

TEST_F(command_loop, ExitEndsTheLoopWithoutAcknowledgement) {
    // Does not go through run(), which waits for command-finished: exit raises quit instead, and
    // run() would use up its whole time limit.
    box.commit_input("exit\n");
    box.set_state_in(true);
    for (int i = 0; i < 1000 && !box.get_state_quit(); ++i) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(box.get_state_quit());
    EXPECT_FALSE(box.get_state_out());
}

TEST(RunFile, MissingFileAndWrongExtension) {
    global::set_core_query_function(F2KQuery, K2FQuery);
    io::err_channel().read_clear();
    EXPECT_FALSE(run_m_file("no_such_script.m"));
    EXPECT_EQ(io::err_channel().read_clear(), "文件 'no_such_script.m' 不存在。\n");

    const auto dir = std::filesystem::temp_directory_path() / ("zv_runfile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "notes.txt") << "x = 1\n";
    EXPECT_FALSE(run_m_file((dir / "notes.txt").string()));
    EXPECT_EQ(io::err_channel().read_clear(), "仅支持运行 M 文件。\n");

    // A folder has the right extension here but is no file, so it is reported as missing rather
    // than as an unsupported type.
    std::filesystem::create_directories(dir / "folder.m");
    EXPECT_FALSE(run_m_file((dir / "folder.m").string()));
    EXPECT_EQ(io::err_channel().read_clear(), "文件 '" + (dir / "folder.m").string() + "' 不存在。\n");

    // Upper-case extension runs like .m.
    base_pcdata().symbols = std::make_shared<symbol_table>();
    std::ofstream(dir / "upper.M") << "w = 8;\n";
    EXPECT_TRUE(run_m_file((dir / "upper.M").string()));
    EXPECT_EQ(base_pcdata().symbols->count("w"), 1u);
    std::filesystem::remove_all(dir);
    base_pcdata().symbols = std::make_shared<symbol_table>();
}

// The result tells whether the text ran without error. The source name must still be "stdin" after
// the failed text, since messages for later input are made with it.
TEST(RunCommandText, StopsAtTheFirstError) {
    global::set_core_query_function(F2KQuery, K2FQuery);
    base_pcdata().symbols = std::make_shared<symbol_table>();
    base_pcdata().name = "stdin";
    EXPECT_TRUE(run_command_text("p = 1;"));
    EXPECT_FALSE(run_command_text("p = (;"));
    EXPECT_EQ(base_pcdata().name, "stdin");
    // Throws away the text of the expected error so that it does not show up in another test's
    // checks.
    io::out_channel().read_clear();
    io::err_channel().read_clear();
    base_pcdata().symbols = std::make_shared<symbol_table>();
}

}  // namespace
