// The real program in its batch modes: what it prints, its exit status, and that a reader who
// stops early (a closed pipe) leaves no crash log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// build/tests/bin/<test> -> build/bin/zelvara
fs::path program() {
    // readlink does not terminate what it writes, so one byte is held back for the zero added
    // below. On failure the empty path does not exist, and SetUp skips the test.
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    return fs::path(buf).parent_path().parent_path().parent_path() / "bin" / "zelvara";
}

struct batch_run : testing::Test {
    fs::path home;
    void SetUp() override {
        // The skip returns from SetUp before home is set; TearDown still runs and must then have
        // nothing to remove.
        if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
        home = fs::temp_directory_path() / ("zv_batch_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(home);
    }
    void TearDown() override {
        if (!home.empty()) fs::remove_all(home);
    }

    struct result {
        // Stays at -1 when no pipe could be made, which no real exit status equals.
        int status = -1;
        std::string output;
    };

    // Runs the program with the arguments; `read_bytes` >= 0 closes the pipe after that many
    // bytes, as `| head -c N` does.
    result run(const std::vector<std::string>& args, long read_bytes = -1) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            // Both streams go into the one pipe, so output holds normal text and error messages
            // together.
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            // The child must drop its own copy of the read end. Otherwise the pipe would still
            // have a reader after the parent closes its end, and the early-close case would never
            // happen.
            close(fds[0]);
            close(fds[1]);
            // Reading standard input gives end of file at once instead of waiting on the terminal
            // of whoever runs the tests.
            const int null_in = open("/dev/null", O_RDONLY);
            dup2(null_in, 0);
            // Moves the program's cache under the test's own folder, where has_crash_log looks for
            // it.
            setenv("HOME", home.c_str(), 1);
            chdir(home.c_str());
            std::vector<std::string> words{program().string()};
            words.insert(words.end(), args.begin(), args.end());
            std::vector<char*> argv;
            // The pointers lead into the strings of words, so words is complete before the first
            // one is taken.
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit keeps the forked copy of the test program from
            // running its exit handlers or flushing inherited buffers.
            _exit(127);
        }
        // While the parent held a write end, read could never report end of file.
        close(fds[1]);
        result r;
        char buf[4096];
        for (;;) {
            if (read_bytes >= 0 && static_cast<long>(r.output.size()) >= read_bytes) break;
            // Asks for no more than is left of the limit: with read_bytes 1 a single byte is
            // requested, so the output cannot pass the limit.
            const long want = read_bytes >= 0 ? std::min<long>(sizeof buf, read_bytes - r.output.size()) : sizeof buf;
            const ssize_t n = read(fds[0], buf, static_cast<std::size_t>(want));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            r.output.append(buf, static_cast<std::size_t>(n));
        }
        // Closed before the wait, so that a child with more to write meets a closed pipe rather
        // than blocking on a full one while the parent waits for it.
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // A death by signal is mapped as shells do it, so SIGPIPE (13 on Linux) would show as 141,
        // apart from ordinary exit codes.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return r;
    }

    bool has_crash_log() const {
        const fs::path cache = home / ".cache" / "zelvara";
        if (!fs::exists(cache)) return false;
        for (const auto& e : fs::directory_iterator(cache))
            if (e.path().filename().string().rfind("zelvara_crash_", 0) == 0) return true;
        return false;
    }
};

TEST_F(batch_run, CommandTextShowsItsResultAndEndsWithZero) {
    const auto r = run({"-r", "x = 5"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("\nx = \n\n   5\n\n"), std::string::npos) << r.output;
    // With -s and a closing semicolon no result display may appear.
    const auto quiet = run({"-s", "x = 5;"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output.find("x = "), std::string::npos);
}

TEST_F(batch_run, AnErrorEndsTheRunWithOne) {
    struct status_case {
        std::vector<std::string> args;
        int status;
    };
    const status_case cases[] = {
        {{"-r", "x = ("}, 1},
        {{"-r", "x = 5;"}, 0},
        {{"-m", "missing.m"}, 1},
        {{"-r", "x", "-m", "a.m"}, 1},
        {{"-h"}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.args).status, c.status) << c.args[0] << " " << c.args[1];
}

TEST_F(batch_run, ScriptFileRuns) {
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the program starts. The child changes into home, so the bare name finds it.
    std::ofstream(home / "job.m") << "k = 7\n";
    const auto r = run({"-m", "job.m"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("\nk = \n\n   7\n\n"), std::string::npos) << r.output;
}

TEST_F(batch_run, ClosedPipeIsNoCrash) {
    const auto r = run({"-r", "x = 5"}, 1);
    EXPECT_EQ(r.output.size(), 1u);
    // The program has to end by itself after the failed write, not be killed by the signal.
    EXPECT_NE(r.status, 128 + SIGPIPE);
    EXPECT_FALSE(has_crash_log());
}

}  // namespace
