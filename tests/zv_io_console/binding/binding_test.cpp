/*
 * Loads the batch and the console front-end in turn and checks their answers to queries and the
 * behaviour of their output engines. Four registered functions play the kernel, backed by atomics
 * that the test thread and the output thread share. Each test registers them and binds a library
 * before it sends a query or starts the engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace {

// The kernel's mailbox flags, as the front-ends see them through queries.
std::atomic<unsigned char> quit{0}, out_flag{0};
// Counts the writes to the output flag, so that a test can wait until the engine has reacted.
std::atomic<int> acknowledged{0};

// The caller gets an address, so the value is copied into a static byte that outlives the call;
// each call overwrites the last answer.
bool get_quit(void*, void*& out) {
    static unsigned char v;
    v = quit;
    out = &v;
    return true;
}
bool get_out(void*, void*& out) {
    static unsigned char v;
    v = out_flag;
    out = &v;
    return true;
}
// The flag is stored before the count rises, so a thread that sees the new count also sees the new
// flag.
bool set_out(void* in, void*&) {
    out_flag = static_cast<unsigned char>(*static_cast<int*>(in));
    ++acknowledged;
    return true;
}
bool root(void*, void*& out) {
    if (out) *static_cast<std::string*>(out) = "/nonexistent";
    return true;
}

void register_fake_kernel() {
    zelv::register_export_function("get_state_quit", get_quit);
    zelv::register_export_function("get_state_out", get_out);
    zelv::register_export_function("set_state_out", set_out);
    zelv::register_export_function("zelvara_root", root);
}

// The variable has to be set before the reload, so that the reload finds the new library name.
void bind(const char* library) {
    setenv("ZELV_FRONTEND", library, 1);
    reload_frontend();
}

TEST(FrontendBinding, BatchKeys) {
    register_fake_kernel();
    bind(BATCH_FRONTEND);
    const void* nii = K2FQuery("is_nii", nullptr);
    ASSERT_NE(nii, nullptr);
    EXPECT_TRUE(*static_cast<const bool*>(nii));
    // Keys are matched with case, and a key this front-end does not know gives null.
    EXPECT_EQ(K2FQuery("IS_NII", nullptr), nullptr);
    EXPECT_EQ(K2FQuery("clc", nullptr), nullptr);
    EXPECT_EQ(K2FQuery("call_me", const_cast<char*>("abc")), nullptr);
    // Standard output of a test is not a terminal: the usual 80 columns.
    EXPECT_EQ(window_width(), 80);
}

TEST(FrontendBinding, ConsoleKeys) {
    register_fake_kernel();
    bind(CONSOLE_FRONTEND);
    EXPECT_EQ(K2FQuery("is_nii", nullptr), nullptr);
    const auto* echo = static_cast<const std::string*>(K2FQuery("call_me", const_cast<char*>("abc")));
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(*echo, "call_me called with text \"abc\".");
    EXPECT_EQ(echo->size(), 31u);
    const void* accepted = K2FQuery("preload", const_cast<char*>("x = 1"));
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(*static_cast<const int*>(accepted), 1);
}

TEST(FrontendBinding, BatchEngineDrainsAcknowledgesAndStops) {
    register_fake_kernel();
    bind(BATCH_FRONTEND);
    // The atomics outlive each test, so all three are set again here.
    quit = 0;
    out_flag = 1;
    acknowledged = 0;
    // Written before the engine starts: the text waits in the channels until the engine drains
    // them.
    zelv::io::cout << "plain ";
    zelv::io::channel_at(1).write("warn ");
    zelv::io::channel_at(2).write("error ");

    testing::internal::CaptureStdout();
    std::thread output([] { start_outputer(nullptr); });
    // Waits for the first acknowledgement, at most 200 x 10 ms = 2 s, so a stuck engine fails the
    // test instead of hanging this loop.
    for (int i = 0; i < 200 && acknowledged == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Text written after the last loop turn still comes out in the final flush.
    zelv::io::channel_at(0).write("late");
    quit = 1;
    // Joining comes before the capture is read, since the final flush happens on the other thread.
    output.join();
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out_flag, 0);
    EXPECT_GE(acknowledged, 1);
    // Not a terminal: no colour escapes.
    EXPECT_EQ(printed, "plain warn error late");
    EXPECT_TRUE(zelv::io::cout.str().empty());
}

TEST(FrontendBinding, ConsoleEngineQuitAtStartPrintsNothing) {
    register_fake_kernel();
    bind(CONSOLE_FRONTEND);
    // Set before the thread starts, so the engine finds the request to quit on its first look.
    quit = 1;
    testing::internal::CaptureStdout();
    std::thread output([] { start_outputer(nullptr); });
    output.join();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
