// The batch front-end as the kernel uses it: its query keys, its input engine, and its output
// engine against a fake kernel mailbox, up to a standard output that can no longer be written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace {

// The kernel's mailbox flags and what the front-end told it.
std::atomic<unsigned char> quit{0}, out_flag{0};
std::atomic<int> acknowledged{0}, output_failed{0};

bool answer_byte(unsigned char value, void*& out)
{
    static thread_local unsigned char stored;
    stored = value;
    out = &stored;
    return true;
}

void register_fake_kernel()
{
    zelv::register_export_function("get_state_quit", [](void*, void*& out) { return answer_byte(quit, out); });
    zelv::register_export_function("get_state_out", [](void*, void*& out) { return answer_byte(out_flag, out); });
    zelv::register_export_function("set_state_out", [](void* in, void*&) {
        out_flag = static_cast<unsigned char>(*static_cast<int*>(in));
        ++acknowledged;
        return true;
    });
    zelv::register_export_function("output_failed", [](void*, void*&) {
        ++output_failed;
        quit = 1;
        return true;
    });
    zelv::register_export_function("zelvara_root", [](void*, void*& out) {
        if (out)
            *static_cast<std::string*>(out) = "/nonexistent";
        return true;
    });
}

class BatchFrontend : public testing::Test {
protected:
    void SetUp() override
    {
        register_fake_kernel();
        setenv("ZELV_FRONTEND", BATCH_FRONTEND, 1);
        reload_frontend();
        quit = 0;
        out_flag = 0;
        acknowledged = 0;
        output_failed = 0;
    }
};

bool wait_for(const std::atomic<int>& counter, int at_least)
{
    for (int i = 0; i < 500 && counter < at_least; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return counter >= at_least;
}

}  // namespace

TEST_F(BatchFrontend, AnswersItsOwnKeysOnly)
{
    const void* nii = K2FQuery("is_nii", nullptr);
    ASSERT_NE(nii, nullptr);
    EXPECT_TRUE(*static_cast<const bool*>(nii));
    const void* width = K2FQuery("window_width", nullptr);
    ASSERT_NE(width, nullptr);
    EXPECT_GT(*static_cast<const int*>(width), 0);
    // The terminal front-end's keys, other spellings and unknown keys have no answer.
    for (const char* key : {"clc", "preload", "call_me", "IS_NII", "is_nii ", "", "no_such_key"})
        EXPECT_EQ(K2FQuery(key, const_cast<char*>("x = 1")), nullptr) << key;
}

TEST_F(BatchFrontend, CrashReportNamesTheLogFile)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(K2FQuery("crashlog_callback", const_cast<char*>("/tmp/zelvara-crash.log")), nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Zelvara在运行时发生崩溃。调试日志已经保存在如下文件：\n\n    /tmp/zelvara-crash.log\n\n"
                       "请将此文件提交给开发团队。\n\n");
}

TEST_F(BatchFrontend, InputEngineReturnsAtOnce)
{
    std::atomic<bool> returned{false};
    std::thread input([&] {
        start_inputer(nullptr);
        returned = true;
    });
    for (int i = 0; i < 500 && !returned; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(returned);
    input.join();
}

TEST_F(BatchFrontend, AcknowledgesEachCommandAndPrintsTheKernelsTextInOrder)
{
    testing::internal::CaptureStdout();
    std::thread output([] { start_outputer(nullptr); });
    for (int command = 1; command <= 3; ++command) {
        const std::string n = std::to_string(command);
        // The kernel's stream comes before its channels in each turn: written once, first.
        if (command == 1)
            zelv::io::cout << "out" << n << " ";
        zelv::io::channel_at(0).write("see <a href=\"x.m\" data-lineno=\"12\">x.m</a> now" + n + " ");
        zelv::io::channel_at(2).write("err" + n + " ");
        out_flag = 1;
        EXPECT_TRUE(wait_for(acknowledged, command)) << command;
        EXPECT_EQ(out_flag, 0) << command;
    }
    quit = 1;
    output.join();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(acknowledged, 3);
    EXPECT_EQ(printed, "out1 see x.m now1 err1 see x.m now2 err2 see x.m now3 err3 ");
}

TEST_F(BatchFrontend, QuitAtStartStillPrintsWhatTheKernelLeft)
{
    quit = 1;
    out_flag = 1;
    zelv::io::channel_at(0).write("last words");
    zelv::io::channel_at(1).write(", a warning");
    testing::internal::CaptureStdout();
    std::thread output([] { start_outputer(nullptr); });
    output.join();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "last words, a warning");
    // Nothing is acknowledged once the run is ending.
    EXPECT_EQ(acknowledged, 0);
    EXPECT_EQ(out_flag, 1);
}

TEST_F(BatchFrontend, LostStandardOutputIsReportedAndEndsTheRun)
{
    // A standard output that cannot be written: the kernel is told and stops the run, and
    // standard error says why. In a child process, as the front-end keeps the loss to its exit.
    int err_pipe[2];
    ASSERT_EQ(pipe(err_pipe), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(err_pipe[0]);
        dup2(err_pipe[1], STDERR_FILENO);
        close(STDOUT_FILENO);
        zelv::io::channel_at(0).write("text nobody reads\n");
        out_flag = 1;
        std::thread output([] { start_outputer(nullptr); });
        const bool told = wait_for(output_failed, 1);
        quit = 1;
        output.join();
        _exit(told && output_failed == 1 ? 0 : 3);
    }
    close(err_pipe[1]);
    std::string err;
    char buffer[512];
    for (ssize_t n; (n = read(err_pipe[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(n));
    close(err_pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_EQ(err, "zelvara: 无法写入标准输出：Bad file descriptor\n");
}
