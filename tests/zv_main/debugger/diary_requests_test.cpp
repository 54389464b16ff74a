// The diary builtin's requests: a file that cannot be opened is an error naming it.
#include "eval/diary_requests.hpp"

#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

// The query writes its answer through the last pointer; starting from false, a query that writes
// nothing reads as off.
bool diary_on() {
    bool on = false;
    F2KQueryInplace("get_diary_status", nullptr, &on);
    return on;
}

TEST(DiaryRequests, EnableDisableAndFailure) {
    const auto dir = std::filesystem::temp_directory_path() / ("zvdiary_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "log.txt").string();
    zelv::request_enable_diary(file);
    EXPECT_TRUE(diary_on());
    zelv::request_disable_diary();
    EXPECT_FALSE(diary_on());

    // The folder "no/such" is not created, so the open fails whatever the permissions of the user
    // running the test.
    const std::string bad = (dir / "no" / "such" / "log.txt").string();
    try {
        zelv::request_enable_diary(bad);
        // ADD_FAILURE records the failure without leaving the test, so the state check and the
        // clean-up below still run.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "打开日志文件 " + bad + " 失败。");
    }
    // A refused request must not leave the diary marked as on.
    EXPECT_FALSE(diary_on());
    std::filesystem::remove_all(dir);
}

}  // namespace
