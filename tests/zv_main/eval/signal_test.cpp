// Crash logs, the ignored SIGPIPE and the interrupt signal. The fatal cases run in a child process.
#include "eval/crash_handler.hpp"
#include "eval/nodes/process_services.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace zelv;
namespace fs = std::filesystem;

std::string crash_name(std::time_t t, long offset, pid_t pid) {
    char buf[128];
    const std::size_t n = format_crash_log_name(buf, sizeof buf, t, offset, pid);
    EXPECT_EQ(n, std::strlen(buf));
    return buf;
}

TEST(CrashLogName, LocalTimeStampAndProcess) {
    struct name_case {
        std::time_t t;
        long offset;
        const char* name;
    };
    const name_case cases[] = {
        {0, 0, "zelvara_crash_1970_01_01_00_00_00_42.log"},
        {951782400, 3600, "zelvara_crash_2000_02_29_01_00_00_42.log"},  // leap day
        {951782400, -1, "zelvara_crash_2000_02_28_23_59_59_42.log"},
        {1798761599, 0, "zelvara_crash_2026_12_31_23_59_59_42.log"},
        {1798761599, 28800, "zelvara_crash_2027_01_01_07_59_59_42.log"},
        {4107542400, 0, "zelvara_crash_2100_03_01_00_00_00_42.log"},  // 2100 is no leap year
    };
    for (const auto& c : cases) EXPECT_EQ(crash_name(c.t, c.offset, 42), c.name) << c.t;
    char tiny[8];
    EXPECT_EQ(format_crash_log_name(tiny, sizeof tiny, 0, 0, 1), 7u);
    EXPECT_STREQ(tiny, "zelvara");
}

struct scratch_home : testing::Test {
    fs::path home;
    void SetUp() override {
        home = fs::temp_directory_path() / ("zv_crash_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }
    fs::path cache() const { return home / ".cache" / "zelvara"; }

    // Runs body in a child whose HOME is the scratch folder; returns its wait status.
    template <class F>
    int in_child(F body) {
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("HOME", home.c_str(), 1);
            install_crash_handlers();
            body();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
    std::vector<fs::path> logs() const {
        std::vector<fs::path> found;
        if (fs::exists(cache()))
            for (const auto& e : fs::directory_iterator(cache()))
                if (e.path().filename().string().rfind("zelvara_crash_", 0) == 0) found.push_back(e.path());
        return found;
    }
};

TEST_F(scratch_home, FatalSignalWritesAPrivateLogAndExitsWithOne) {
    for (int round = 0; round < 2; ++round) {
        const int status = in_child([] { raise(SIGSEGV); });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
    // Two crashes never share a file.
    const auto found = logs();
    ASSERT_EQ(found.size(), 2u);
    for (const auto& log : found) {
        struct stat st {};
        ASSERT_EQ(stat(log.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        const std::string head = std::string(strsignal(SIGSEGV)) + " (SIGNUM = 11)\n\n";
        EXPECT_EQ(text.str().substr(0, head.size()), head);
        EXPECT_NE(text.str().find(" 0# "), std::string::npos);
        EXPECT_EQ(text.str().back(), '\n');
    }
}

TEST_F(scratch_home, BrokenPipeIsAWriteErrorNotACrash) {
    const int status = in_child([] {
        int fds[2];
        if (pipe(fds) != 0) _exit(3);
        close(fds[0]);
        const ssize_t n = write(fds[1], "x", 1);
        _exit(n < 0 && errno == EPIPE ? 0 : 2);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(logs().empty());
}

TEST_F(scratch_home, StackOverflowIsLoggedFromTheAlternateStack) {
    const int status = in_child([] {
        struct recurse {
            static int deeper(volatile char* p, int n) {
                volatile char pad[4096];
                pad[0] = static_cast<char>(n);
                if (n < 0) return 0;
                return deeper(pad, n + 1) + p[0];
            }
        };
        volatile char seed = 0;
        recurse::deeper(&seed, 0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(logs().size(), 1u);
}

TEST(InterruptSignal, SetsTheFlagAndWakesInterruptWaits) {
    auto& hub = event_hub::instance();
    wait_channel& entry = hub.channel("eval1_sigint");
    hub.subscribe("eval1_sigint", event_interrupt);
    auto& box = CommandMailbox::instance();
    box.set_sigint(false);
    install_interrupt_handler();

    bool woken = false;
    std::thread waiter([&] {
        std::unique_lock lock(entry.mutex);
        woken = entry.cv.wait_for(lock, std::chrono::seconds(3), [&] { return box.get_sigint(); });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    raise(SIGINT);
    waiter.join();
    EXPECT_TRUE(woken);
    EXPECT_TRUE(box.get_sigint());

    remove_interrupt_handler();
    box.set_sigint(false);
    hub.erase_channel("eval1_sigint");
}

}  // namespace
