#include "../support/temp_folder.hpp"

#include <zelvara/zv_logger/logger.hpp>

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using zvtest::temp_folder;

namespace {

std::string format_for_test(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string out = logger::str_format(fmt, args);
    va_end(args);
    return out;
}

google::LogMessageTime time_of(int mon, int mday, int hour, int min, int sec, double fraction = 0)
{
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = mon;
    tm.tm_mday = mday;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&tm);
    return google::LogMessageTime(stamp, static_cast<double>(stamp) + fraction);
}

// The logger is initialised once per process; every test below shares this folder.
struct shared_log {
    temp_folder dir;
    temp_folder glog_dir;
    shared_log()
    {
        // Where glog would put files of its own; it must stay empty.
        FLAGS_log_dir = glog_dir.path().string();
        logger::Logger::Instance().Initialize("zvtest", dir.path().string(), "zvtest", logger::INFO,
                                              30, 150, false);
    }
    std::string file() const
    {
        for (const auto& e : fs::directory_iterator(dir.path()))
            return e.path().string();
        return {};
    }
    std::string contents() const
    {
        std::ifstream in(file());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

shared_log& log()
{
    static shared_log instance;
    return instance;
}

int marker_count = 0;
std::string marker()
{
    return "marker-" + std::to_string(getpid()) + "-" + std::to_string(++marker_count);
}

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log();
        logger::Logger::Instance().SetMinLogLevel(0);
    }
    void TearDown() override { logger::Logger::Instance().SetMinLogLevel(0); }

    bool written(logger::Severity sev, const std::string& text, bool enabled = true)
    {
        logger::Logger::LogPrintf(sev, "unit.cpp", 12, "TEST", "fn", enabled, "%s", text.c_str());
        return log().contents().find(text) != std::string::npos;
    }
};

}  // namespace

TEST(LoggerFormat, StrFormat)
{
    EXPECT_EQ(format_for_test(""), "");
    EXPECT_EQ(format_for_test("%d-%s", 7, "x"), "7-x");
    const std::string long_text(5000, 'q');
    EXPECT_EQ(format_for_test("<%s>", long_text.c_str()), "<" + long_text + ">");
}

TEST(LoggerFormat, GoogleSeverities)
{
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 0}};
    for (auto [ours, theirs] : cases)
        EXPECT_EQ(logger::toGoogleSeverity(static_cast<logger::Severity>(ours)), theirs) << ours;
}

TEST(LoggerFormat, Prefix)
{
    const auto t = time_of(0, 2, 3, 4, 5, 0.25);
    std::ostringstream id;
    id << std::this_thread::get_id();
    std::string tid = id.str();
    if (tid.size() < 5)
        tid.insert(0, 5 - tid.size(), ' ');
    EXPECT_EQ(logger::FormatPrefix("file.cpp", 42, t, std::this_thread::get_id()),
              "[0102 03:04:05.250000 " + tid + " file.cpp:42]");
    EXPECT_EQ(logger::FormatPrefix("f.cpp", 1, time_of(11, 31, 23, 59, 59), std::thread::id()),
              "[1231 23:59:59.000000 thread::id of a non-executing thread f.cpp:1]");
    EXPECT_EQ(logger::FormatPrefix(nullptr, 1, t, std::thread::id()),
              "[0102 03:04:05.250000 thread::id of a non-executing thread ");
}

TEST_F(LoggerTest, RecordLineInTheFile)
{
    const std::string m = marker();
    logger::Logger::LogPrintf(logger::WARN, "src/some/unit.cpp", 77, "WORKER", "do_it", true,
                              "value %d %s", 5, m.c_str());
    const std::regex line(R"(\[\d{4} \d\d:\d\d:\d\d\.\d{6} +\d+ unit\.cpp:77\] \[WARN\] \[WORKER\] \[do_it\] value 5 )" + m);
    std::istringstream in(log().contents());
    std::string l;
    bool found = false;
    while (std::getline(in, l))
        found = found || std::regex_match(l, line);
    EXPECT_TRUE(found) << log().contents();
    const std::string name = fs::path(log().file()).filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("zvtest_" + std::to_string(getpid()) + R"(_\d{14}\.log)")));
}

TEST_F(LoggerTest, LevelsFilterRecords)
{
    EXPECT_FALSE(written(logger::INFO, marker(), false)) << "disabled record";
    EXPECT_TRUE(written(logger::INFO, marker()));
    EXPECT_FALSE(written(logger::DEBUG, marker())) << "DEBUG while v is 0";

    logger::Logger::Instance().SetMinLogLevel(-1);
    const std::string debug = marker();
    EXPECT_TRUE(written(logger::DEBUG, debug));
    EXPECT_NE(log().contents().find("[DEBUG] [TEST] [fn] " + debug), std::string::npos);

    logger::Logger::Instance().SetMinLogLevel(2);
    EXPECT_EQ(logger::Logger::Instance().GetMinLogLevel(), 2);
    EXPECT_FALSE(written(logger::WARN, marker()));
    EXPECT_TRUE(written(logger::ERROR, marker()));

    // Out of range: reported back, filtering unchanged.
    logger::Logger::Instance().SetMinLogLevel(7);
    EXPECT_EQ(logger::Logger::Instance().GetMinLogLevel(), 7);
    EXPECT_FALSE(written(logger::INFO, marker()));
    EXPECT_TRUE(written(logger::ERROR, marker()));
}

TEST_F(LoggerTest, UnknownSeverityHasAnEmptyTag)
{
    const std::string m = marker();
    written(static_cast<logger::Severity>(9), m);
    EXPECT_NE(log().contents().find("[] [TEST] [fn] " + m), std::string::npos);
}

TEST_F(LoggerTest, SecondInitializeChangesNothing)
{
    temp_folder other;
    const std::string before = log().file();
    logger::Logger::Instance().Initialize("other", other.path().string(), "other", logger::ERROR, 1, 1, false);
    EXPECT_TRUE(fs::is_empty(other.path()));
    EXPECT_EQ(log().file(), before);
    EXPECT_TRUE(written(logger::INFO, marker()));
}

TEST_F(LoggerTest, GlogWritesNoFilesOfItsOwn)
{
    LOG(INFO) << "plain glog info " << marker();
    LOG(WARNING) << "plain glog warning " << marker();
    LOG(ERROR) << "plain glog error " << marker();
    written(logger::ERROR, marker());
    EXPECT_TRUE(fs::is_empty(log().glog_dir.path()));
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(log().dir.path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST(LoggerCrash, DumpFileNamedByProgramAndPid)
{
    // The child runs this body again in a fresh process: it finds the folder through the
    // environment, and its logger is not yet initialised.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* inherited = std::getenv("ZV_TEST_CRASH_DIR");
    std::optional<temp_folder> owned;
    fs::path dir;
    if (inherited) {
        dir = inherited;
    } else {
        owned.emplace();
        dir = owned->path();
        setenv("ZV_TEST_CRASH_DIR", dir.c_str(), 1);
    }
    EXPECT_EXIT(
        {
            logger::Logger::Instance().Initialize("p", dir.string(), "p", logger::INFO, 30, 150, true);
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    unsetenv("ZV_TEST_CRASH_DIR");
    std::vector<fs::path> dumps;
    for (const auto& e : fs::directory_iterator(dir / "crash"))
        dumps.push_back(e.path());
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(std::regex_match(dumps[0].filename().string(), std::regex(R"(p\.\d+\.dump)")));
    EXPECT_GT(fs::file_size(dumps[0]), 0u);
}
