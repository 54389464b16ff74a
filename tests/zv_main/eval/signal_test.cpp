// Crash logs, the ignored SIGPIPE and the interrupt signal. The fatal cases run in a child process.
#include "eval/crash_handler.hpp"
#include "eval/nodes/process_services.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_worker/output_channel.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Formats a name and checks that the returned length counts the characters without the terminating
// null.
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
    // The offset is in seconds and is added to the UTC time before the date is split. 951782400 is
    // midnight of 29 February 2000, so 3600 gives 01:00:00 that day and -1 gives 23:59:59 on the
    // 28th. The last number in each name is the process id.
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
    // A buffer that is too small cuts the name short: 8 bytes hold 7 characters and the null. The
    // return value is the length written, unlike snprintf, which returns the length needed.
    EXPECT_EQ(format_crash_log_name(tiny, sizeof tiny, 0, 0, 1), 7u);
    EXPECT_STREQ(tiny, "zelvara");
}

// Gives each test its own home folder, named by process id and test name, and runs crashing code
// in forked children that use it as HOME. The parent survives and inspects the wait status, the
// captured streams and the logs left below the cache folder.
struct scratch_home : testing::Test {
    fs::path home;
    void SetUp() override {
        home = fs::temp_directory_path() / ("zv_crash_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }
    // SetUp does not create this folder, so when logs are found in it the child has made it.
    fs::path cache() const { return home / ".cache" / "zelvara"; }

    // What the last child wrote to its standard output and error.
    std::string out, err;

    // Runs body in a child whose HOME is the scratch folder (without core dumps, its standard
    // output and error read into out and err); returns its wait status.
    template <class F>
    int in_child(F body, const char* frontend = nullptr) {
        const fs::path out_file = home / "stdout", err_file = home / "stderr";
        // The handlers are installed after the fork, in the child, so the signal handling of the
        // test program itself stays as it was.
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("HOME", home.c_str(), 1);
            if (frontend) setenv("ZELV_FRONTEND", frontend, 1);
            struct rlimit no_core {0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            const int o = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // The exit code 3 marks a failed set-up. No test accepts it, so it cannot pass for a
            // crash or a clean end.
            if (o < 0 || e < 0 || dup2(o, STDOUT_FILENO) < 0 || dup2(e, STDERR_FILENO) < 0) _exit(3);
            // HOME, the front-end name and the redirected streams are set before this call, so
            // they hold whether the handlers read them now or at the crash.
            install_crash_handlers();
            body();
            // Reached when the body returns without a crash. _exit skips the exit handlers and the
            // flushing of stdio buffers that the child copied from its parent.
            _exit(0);
        }
        int status = 0;
        // The files are read after the child has ended, so their contents are complete.
        waitpid(pid, &status, 0);
        const auto read = [](const fs::path& p) {
            std::ifstream in(p);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        };
        out = read(out_file);
        err = read(err_file);
        return status;
    }
    // A missing cache folder counts as no logs. The order of the result is whatever the directory
    // gives, so callers must not rely on it.
    std::vector<fs::path> logs() const {
        std::vector<fs::path> found;
        if (fs::exists(cache()))
            for (const auto& e : fs::directory_iterator(cache()))
                if (e.path().filename().string().rfind("zelvara_crash_", 0) == 0) found.push_back(e.path());
        return found;
    }
};

// Crashes twice with the same home, usually within the same second. Each child must still end by
// the signal, so that its parent sees the real cause, and must leave its own log.
TEST_F(scratch_home, FatalSignalWritesAPrivateLogAndEndsByTheSignal) {
    std::vector<std::string> said;
    for (int round = 0; round < 2; ++round) {
        const int status = in_child([] { raise(SIGSEGV); });
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGSEGV);
        said.push_back(err);
    }
    // Two crashes never share a file.
    const auto found = logs();
    ASSERT_EQ(found.size(), 2u);
    // One line on standard error names each log.
    for (const auto& line : said) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_EQ(line.rfind("zelvara: ", 0), 0u) << line;
        EXPECT_NE(line.find(strsignal(SIGSEGV)), std::string::npos) << line;
        // The directory order is unspecified, so a line may name either log; the check below that
        // the two lines differ completes the pairing.
        EXPECT_TRUE(line.find(found[0].string() + "\n") != std::string::npos ||
                    line.find(found[1].string() + "\n") != std::string::npos)
            << line;
    }
    EXPECT_NE(said[0], said[1]);
    for (const auto& log : found) {
        struct stat st {};
        ASSERT_EQ(stat(log.c_str(), &st), 0);
        // Owner read and write alone, since a crash log can hold details of the user's session.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        // The text of strsignal depends on the C library, so it is asked for here instead of being
        // written out; 11 is the Linux number of SIGSEGV.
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
        // With no reader left, a write raises SIGPIPE, whose default action ends the process. The
        // write can return -1 with EPIPE because that signal is ignored. Exit code 2 stands for
        // any other outcome of the write.
        close(fds[0]);
        const ssize_t n = write(fds[1], "x", 1);
        _exit(n < 0 && errno == EPIPE ? 0 : 2);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(logs().empty());
}

TEST_F(scratch_home, EachFatalSignalEndsByItself) {
    for (const int sig : {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV}) {
        const int status = in_child([sig] { raise(sig); });
        ASSERT_TRUE(WIFSIGNALED(status)) << sig;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_NE(err.find(strsignal(sig)), std::string::npos) << err;
    }
    // The five children share one home, so their logs add up.
    EXPECT_EQ(logs().size(), 5u);
}

TEST_F(scratch_home, OutputWaitingForTheFrontEndReachesStandardOutput) {
    // No front-end drains the text here: the crash writes it itself, for the front-ends that
    // print to standard output, and drops it for the others.
    for (const char* frontend : {"libzv_io_noninteractive.so", "libzv_io_console.so", ""}) {
        const int status = in_child(
            [] {
                io::read_displayed_clear();  // anything earlier tests of this process left
                io::write_out_flush("before\n");
                io::write_err_flush("an error\n");
                io::write_out_flush("last\n");
                raise(SIGSEGV);
            },
            frontend);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Text written to either stream must arrive on standard output in the order of the calls.
        // The empty front-end name is the case in which the text is dropped.
        EXPECT_EQ(out, *frontend ? "before\nan error\nlast\n" : "") << frontend;
        EXPECT_EQ(err.find("before"), std::string::npos) << err;
    }
}

TEST_F(scratch_home, WithoutACacheFolderTheLineSaysNoLogWasWritten) {
    // The cache folder cannot be made: a file stands where its parent should be.
    std::ofstream(home / ".cache") << "x";
    const int status = in_child([] { raise(SIGSEGV); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The line must not give a path when there is no file behind it, yet it still names the signal
    // and the process still ends by it.
    EXPECT_EQ(err.find(home.string()), std::string::npos) << err;
    EXPECT_NE(err.find(strsignal(SIGSEGV)), std::string::npos) << err;
}

// A handler that ran on the exhausted stack would fault again and write nothing, so a log shows
// that it had a stack of its own.
TEST_F(scratch_home, StackOverflowIsLoggedFromTheAlternateStack) {
    const int status = in_child([] {
        struct recurse {
            // Reads the caller's array after the inner call returns, which keeps each frame alive
            // and prevents a tail call. The count starts at 0 and rises, so the stack of 4096-byte
            // frames runs out long before n could turn negative.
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
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(logs().size(), 1u);
}

// Runs in the test process itself, so the handler must be in place before the signal is raised;
// the default action of SIGINT would end the whole program.
TEST(InterruptSignal, SetsTheFlagAndWakesInterruptWaits) {
    auto& hub = event_hub::instance();
    wait_channel& entry = hub.channel("eval1_sigint");
    // Subscribed before the signal is raised, so that the interrupt event reaches this channel.
    hub.subscribe("eval1_sigint", event_interrupt);
    auto& box = CommandMailbox::instance();
    box.set_sigint(false);
    install_interrupt_handler();

    bool woken = false;
    std::thread waiter([&] {
        std::unique_lock lock(entry.mutex);
        // The condition is checked before blocking, so a signal that comes before the wait begins
        // still ends it.
        woken = entry.cv.wait_for(lock, std::chrono::seconds(3), [&] { return box.get_sigint(); });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    raise(SIGINT);
    waiter.join();
    EXPECT_TRUE(woken);
    EXPECT_TRUE(box.get_sigint());

    // Undoes the process-wide changes: the handler, the flag and the channel.
    remove_interrupt_handler();
    box.set_sigint(false);
    hub.erase_channel("eval1_sigint");
}

}  // namespace
