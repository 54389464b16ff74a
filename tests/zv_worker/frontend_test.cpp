#include <zelvara/zv_worker/frontend.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> kernel_calls;

// The fake kernel key that the plain fake front-end's engines query.
bool fake_kernel_key(void* in, void*&)
{
    kernel_calls.push_back(*static_cast<const std::string*>(in));
    return true;
}

void select(const char* frontend, const char* no_frontend)
{
    if (frontend)
        setenv("ZELV_FRONTEND", frontend, 1);
    else
        unsetenv("ZELV_FRONTEND");
    if (no_frontend)
        setenv("ZELV_NO_FRONTEND", no_frontend, 1);
    else
        unsetenv("ZELV_NO_FRONTEND");
}

}  // namespace

TEST(FrontendBinding, PlainEntriesAndKernelCallbacks)
{
    zelv::register_export_function("fake_kernel_key", fake_kernel_key);
    kernel_calls.clear();
    select(ZV_FAKE_FRONTEND_PLAIN, nullptr);
    reload_frontend();
    EXPECT_EQ(start_inputer(nullptr), nullptr);
    EXPECT_EQ(start_outputer(nullptr), nullptr);
    EXPECT_EQ(kernel_calls, (std::vector<std::string>{"input engine ran", "output engine ran"}));
    EXPECT_EQ(window_width(), 123);
    int value = 9;
    EXPECT_EQ(K2FQuery("echo", &value), &value);
    EXPECT_EQ(K2FQuery("unknown", nullptr), nullptr);
    clear_window();
}

TEST(FrontendBinding, MangledEntriesBind)
{
    select(ZV_FAKE_FRONTEND_MANGLED, "0");
    reload_frontend();
    start_inputer(nullptr);
    start_outputer(nullptr);
    ASSERT_NE(K2FQuery("calls", nullptr), nullptr);
    EXPECT_EQ(*static_cast<int*>(K2FQuery("calls", nullptr)), 2);
    EXPECT_EQ(window_width(), 80) << "no answer for the width";
}

TEST(FrontendBindingDeathTest, MissingLibraryEndsTheProcess)
{
    select("/nonexistent/libzv_no_frontend.so", nullptr);
    EXPECT_EXIT(reload_frontend(), ::testing::ExitedWithCode(1),
                "请设置环境变量 \\[ZELV_FRONTEND\\] 设定使用前端库文件");
}

TEST(FrontendBindingDeathTest, MissingEntryEndsTheProcess)
{
    // The library links the runtime library, whose own K2FQuery must not be taken for its entry.
    select(ZV_FAKE_FRONTEND_NO_QUERY, "2");
    EXPECT_EXIT(reload_frontend(), ::testing::ExitedWithCode(1), "未能找到符号 'K2FQuery'。");
    select(ZV_FAKE_FRONTEND_NO_QUERY, "yes");
    EXPECT_EXIT(reload_frontend(), ::testing::ExitedWithCode(1), "未能找到符号 'K2FQuery'。");
}

TEST(FrontendBinding, NoFrontendFlagLetsFailuresPass)
{
    // First bind a working front-end, then fail: nothing may still point into the closed one.
    select(ZV_FAKE_FRONTEND_PLAIN, nullptr);
    reload_frontend();
    ASSERT_EQ(window_width(), 123);

    select("/nonexistent/libzv_no_frontend.so", "1");
    testing::internal::CaptureStdout();
    reload_frontend();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("libzv_no_frontend.so"), std::string::npos) << out;
    EXPECT_EQ(K2FQuery("window_width", nullptr), nullptr);
    EXPECT_EQ(window_width(), 80);
    EXPECT_EQ(start_inputer(nullptr), nullptr);
    EXPECT_EQ(start_outputer(nullptr), nullptr);

    select(ZV_FAKE_FRONTEND_NO_QUERY, "1");
    reload_frontend();
    EXPECT_EQ(window_width(), 80);

    // An empty name means the desktop front-end; its echo key answers through the binding.
    select("", "1");
    reload_frontend();
    char abc[] = "abc";
    const auto* echo = static_cast<const std::string*>(K2FQuery("call_me", abc));
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(*echo, "call_me called with text \"abc\".");
    select(nullptr, nullptr);
}
