/*
 * Checks the pause and ls builtins by calling them directly with vectors of arguments and results.
 * The pause tests share the mailbox's interrupt flag and the event hub, which are both
 * process-wide: the flag says that an interrupt is pending, and the event only wakes the waiting
 * thread to look at it. Where something has to happen during a pause, the pause runs on a second
 * thread. The ls tests create real files in folders named by process id, then check the listing in
 * the first result or the error text carried by the exception.
 */
#include "eval/nodes/process_services.hpp"
#include "eval/pause_ls.hpp"

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <future>
#include <limits>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Runs pause(seconds) as a statement and returns how long it took.
std::chrono::steady_clock::duration timed_pause(double seconds) {
    std::vector<std::shared_ptr<const zelv::za_obj>> in{std::make_shared<zelv::za_obj>(seconds)};
    std::vector<std::shared_ptr<zelv::za_obj>> out{zelv::za_obj::make_void(1)};
    const auto start = std::chrono::steady_clock::now();
    zelv::builtin_pause(in, out);
    return std::chrono::steady_clock::now() - start;
}

struct PauseTest : ::testing::Test {
    // A flag left raised would end the pause of the next test at once.
    void TearDown() override { zelv::CommandMailbox::instance().set_sigint(false); }
};

TEST_F(PauseTest, TimedPauseLastsItsDuration) {
    const auto took = timed_pause(0.2);
    // Allows 10 ms below the requested 200 ms for timer rounding; the upper limit is wide because
    // a loaded machine may wake the thread late.
    EXPECT_GE(took, 190ms);
    EXPECT_LT(took, 5s);
}

TEST_F(PauseTest, InterruptEndsAnEndlessPause) {
    auto done = std::async(std::launch::async, [] { return timed_pause(std::numeric_limits<double>::infinity()); });
    // Gives the other thread time to reach its wait, so that the event has a sleeper to wake.
    std::this_thread::sleep_for(100ms);
    // The flag is raised before the event is sent. In the other order the pause could wake, find
    // no interrupt pending and go back to sleep for good.
    zelv::CommandMailbox::instance().set_sigint(true);
    zelv::event_hub::instance().notify_event(zelv::event_interrupt);
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
}

TEST_F(PauseTest, InterruptBeforeTheWaitIsNotLost) {
    zelv::CommandMailbox::instance().set_sigint(true);
    // No event is sent here, so ending within a second of a 30 second pause shows that the flag is
    // looked at before the wait begins.
    EXPECT_LT(timed_pause(30), 1s);
}

TEST_F(PauseTest, SpuriousWakeUpDoesNotEndThePause) {
    auto done = std::async(std::launch::async, [] { return timed_pause(0.4); });
    std::this_thread::sleep_for(50ms);
    // A wake-up with no interrupt pending: the pause keeps waiting.
    zelv::event_hub::instance().channel("pause").cv.notify_all();
    EXPECT_GE(done.get(), 390ms);
}

// ls writes more than a pipe holds to both streams: a reader that drains one stream before the
// other would stall the program forever.
TEST(LsTest, BothStreamsLargerThanAPipeAreRead) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("ls_pipes_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The names take 30 to 33 bytes each with their newline, about 100 KB in all, while a Linux
    // pipe holds 64 KB by default.
    for (int i = 0; i < 3000; ++i) std::ofstream(folder / ("file_with_a_rather_long_name_" + std::to_string(i)));
    std::vector<std::shared_ptr<const zelv::za_obj>> in{std::make_shared<zelv::za_obj>(folder.string().c_str(), zelv::ZA_CHAR)};
    const std::string missing(120, 'q');
    // Each missing name brings one error line of more than 120 characters, so the error stream
    // passes 180,000 bytes.
    for (int i = 0; i < 1500; ++i)
        in.push_back(std::make_shared<zelv::za_obj>((missing + std::to_string(i)).c_str(), zelv::ZA_CHAR));
    std::vector<std::shared_ptr<zelv::za_obj>> out{zelv::za_obj::make_void(0)};
    // Runs on its own thread so that a stall shows as a timeout below. The missing names make ls
    // fail, and the exception text carries its whole error output.
    auto run = std::async(std::launch::async, [&] {
        try {
            zelv::builtin_ls(in, out);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    });
    ASSERT_EQ(run.wait_for(60s), std::future_status::ready);
    const std::string err = run.get();
    EXPECT_GT(err.size(), 150000u);
    // The last name must be there as well, which shows that the text was not cut short.
    EXPECT_NE(err.find(missing + "1499"), std::string::npos);
    fs::remove_all(folder);
}

TEST(LsTest, ArgumentsReachTheProgramUnchanged) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("ls_args_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The name is full of characters a shell would act on. If the argument passed through a shell,
    // the embedded touch command would create a file "x" in the current folder, which is checked
    // below.
    const std::string odd = "a b;$(touch x)'\"`*";
    std::ofstream(folder / odd);
    std::vector<std::shared_ptr<const zelv::za_obj>> in{
        std::make_shared<zelv::za_obj>((folder / odd).string().c_str(), zelv::ZA_CHAR)};
    std::vector<std::shared_ptr<zelv::za_obj>> out{zelv::za_obj::make_void(0)};
    zelv::builtin_ls(in, out);
    // The output is a pipe and not a terminal, so ls prints the name without quoting it, followed
    // by a newline.
    EXPECT_EQ(out[0]->as_string(), (folder / odd).string() + "\n");
    EXPECT_FALSE(fs::exists("x"));
    fs::remove_all(folder);
}

}  // namespace
