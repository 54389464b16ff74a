/*
 * Checks a log sink that opens one file per process and clears out old logs of the same program as
 * it does so. The tests build file names from a prefix, a process id and a local-time stamp, put
 * such files in a scratch folder, set the sink's dir and prefix, call InitLogFile and compare what
 * is left in the folder. The folder and prefix have to be set before InitLogFile, which acts on
 * both. The later tests cover folders and links with a log's name, a missing folder, refused
 * arguments, and records sent from two threads or before a file is open.
 */
#include "../support/temp_folder.hpp"

#include <zelvara/zv_logger/logger.hpp>
#include <zelvara/zv_logger/single_file_log_sink.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using zvtest::temp_folder;

namespace {

// No process has this id, so its logs never belong to a running instance.
constexpr long dead_pid = 999999999;

// Gives 14 digits in local time, year first and seconds last, so stamps compare as text in time
// order except where the local clock is set back.
std::string stamp_of(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &tm);
    return buf;
}

// Negative offsets lie in the past. The clock is read anew on each call, so two names made in a
// row may differ by a second; cases built with it keep their logs hours apart.
std::string stamp_at(long seconds_from_now)
{
    return stamp_of(std::time(nullptr) + seconds_from_now);
}

std::string log_name(const std::string& prefix, long pid, long seconds_from_now)
{
    return prefix + "_" + std::to_string(pid) + "_" + stamp_at(seconds_from_now) + ".log";
}

// A log of a process that is not running, stamped at the given time.
std::string log_name_at(const std::string& prefix, std::time_t t)
{
    return prefix + "_" + std::to_string(dead_pid) + "_" + stamp_of(t) + ".log";
}

// The file's modification time is the moment of the test, so an expired log can be told only by
// the stamp in its name. The temporary stream closes at the end of the statement, before a sink
// looks at the folder.
void touch(const fs::path& p)
{
    std::ofstream(p) << "old\n";
}

// Lists links by their own names, dangling ones included, and the set makes the comparison
// independent of the folder's order.
std::set<std::string> names_in(const fs::path& dir)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

struct retention_case {
    const char* what;
    std::string prefix;
    int retention_days;
    int max_files;
    std::vector<std::string> before;  // files present before the sink starts
    std::vector<std::string> kept;    // of those, the ones that must remain
};

constexpr long hour = 3600;
constexpr long day = 86400;

// Built on call because the stamps are relative to now. In the expectations the sink's new file
// counts towards max_files, so a limit of 3 leaves room for two old logs.
std::vector<retention_case> retention_cases()
{
    // The parent process is alive and is not this one, so its id stands for another running
    // instance.
    const long running = getppid();
    const std::string p = "zelvara";
    std::vector<retention_case> cases;

    std::vector<std::string> five;
    for (long age = 5; age >= 1; --age)
        five.push_back(log_name(p, dead_pid, -age * hour));
    cases.push_back({"max files 3 keeps the two newest old logs", p, 30, 3, five, {five[3], five[4]}});

    const auto two_days = log_name(p, dead_pid, -2 * day);
    const auto three_days = log_name(p, dead_pid, -3 * day);
    const auto recent = log_name(p, dead_pid, -hour);
    const auto future = log_name(p, dead_pid, 10 * day);
    // A limit of 150 files is far from reached, so age alone decides here.
    cases.push_back({"expired logs go first, a future stamp never expires", p, 1, 150,
                     {two_days, three_days, recent, future}, {recent, future}});

    const auto old_running = log_name(p, running, -3 * day);
    cases.push_back({"an expired log of a running instance stays", p, 1, 150, {old_running}, {old_running}});

    const auto r1 = log_name(p, running, -9 * hour);
    const auto d1 = log_name(p, dead_pid, -8 * hour);
    const auto d2 = log_name(p, dead_pid, -7 * hour);
    // r1 is the oldest yet stays, and it still takes up a place: r1 and the new file make 2, so d2
    // has to go along with d1.
    cases.push_back({"count removal skips a running instance's log", p, 30, 2, {r1, d1, d2}, {r1}});

    // 30000 days are 2592000000 seconds, more than a 32-bit int can hold; a wrapped product would
    // put the limit in the wrong place and could delete this log.
    const auto year_old = log_name(p, dead_pid, -365 * day);
    cases.push_back({"a huge retention keeps every log", p, 30000, 150, {year_old}, {year_old}});

    // This stamp has 13 digits, one too few, while bad_month has 14 but names month 13.
    const std::string short_stamp = p + "_" + std::to_string(dead_pid) + "_2024010112000.log";
    const std::string other_prefix = log_name("other", dead_pid, -10 * day);
    const std::string bad_month = p + "_" + std::to_string(dead_pid) + "_20241301120000.log";
    cases.push_back({"names that are not this program's logs stay", p, 1, 1,
                     {short_stamp, other_prefix, bad_month},
                     {short_stamp, other_prefix, bad_month}});

    // Each name is one step away from an old log's name; a name matched by mistake would go.
    const std::string old_stamp = stamp_at(-10 * day);
    // The pid is a dead one: a name kept here is kept for its shape, not for a live process.
    const std::string dead = std::to_string(dead_pid);
    // The stamp must be exactly 14 digits: substr(1) leaves 13, the appended 0 makes 15, and the x
    // takes the place of the last one.
    const std::vector<std::string> near_misses = {
        p + "__" + old_stamp + ".log",
        p + "_" + dead + "a_" + old_stamp + ".log",
        p + "_-" + dead + "_" + old_stamp + ".log",
        p + dead + "_" + old_stamp + ".log",
        p + "x_" + dead + "_" + old_stamp + ".log",
        "x" + p + "_" + dead + "_" + old_stamp + ".log",
        p + "_" + dead + old_stamp + ".log",
        p + "_" + dead + "_" + old_stamp + "0.log",
        p + "_" + dead + "_" + old_stamp.substr(1) + ".log",
        p + "_" + dead + "_" + old_stamp.substr(0, 13) + "x.log",
        p + "_" + dead + "_" + old_stamp + ".log.1",
        p + "_" + dead + "_" + old_stamp + ".LOG",
        p + "_" + dead + "_" + old_stamp + "_log",
        p + "_" + dead + "_" + old_stamp + ".lo",
        p + "_" + dead + "_" + old_stamp,
        p + "_",
    };
    // With one day and one file as limits, both rules would remove a ten-day-old log, so a name
    // taken for a log cannot survive by chance.
    cases.push_back({"near misses of the log name stay", p, 1, 1, near_misses,
                     near_misses});
    const auto old_log = p + "_" + dead + "_" + old_stamp + ".log";
    // The digits exceed a signed 64-bit integer, so the id must not make the name unrecognised
    // just because it does not fit a number.
    const auto big_pid = p + "_0012345678901234567890_" + old_stamp + ".log";
    cases.push_back({"an old log with any pid digits goes",
                     p,
                     1,
                     150,
                     {old_log, big_pid},
                     {}});

    // Logs of one minute (and a leap second's stamp) are ordered by their seconds.
    const std::time_t two_hours_ago = std::time(nullptr) - 2 * hour;
    // Rounds down to a full minute, so adding 0 to 59 changes only the last two digits of the
    // stamp. Starting two hours back keeps even minute + 61 in the past.
    const std::time_t minute = two_hours_ago - two_hours_ago % 60;
    std::vector<std::string> one_minute;
    for (int second : {31, 0, 59, 15, 47, 7, 39, 23})
        one_minute.push_back(log_name_at(p, minute + second));
    // The kept entries are seconds 31, 59, 47 and 39; the new file is the fifth.
    cases.push_back({"max files 5 keeps the four newest logs of one minute", p, 30, 5, one_minute,
                     {one_minute[0], one_minute[2], one_minute[4], one_minute[6]}});
    std::string leap = stamp_of(minute + 59);
    // Characters 12 and 13 are the seconds, so a stamp ending in 59 becomes one ending in 60,
    // which stamp_of would not produce from these times.
    leap.replace(12, 2, "60");
    const auto before_leap = log_name_at(p, minute + 58);
    const auto at_leap = p + "_" + std::to_string(dead_pid) + "_" + leap + ".log";
    const auto after_leap = log_name_at(p, minute + 61);
    cases.push_back({"a leap second's stamp lies between its minute and the next", p, 30, 3,
                     {after_leap, at_leap, before_leap}, {at_leap, after_leap}});

    // The prefix is literal: "zv.log" must not match "zvXlog".
    const auto lookalike = log_name("zvXlog", dead_pid, -4 * hour);
    const auto own = log_name("zv.log", dead_pid, -3 * hour);
    // A limit of 1 leaves room for the new file alone, so own goes, while the lookalike is not
    // counted or removed.
    cases.push_back({"prefix characters are not a pattern", "zv.log", 30, 1, {lookalike, own}, {lookalike}});
    return cases;
}

}  // namespace

TEST(SingleFileLogSink, RetentionByAgeAndCount)
{
    for (const auto& c : retention_cases()) {
        SCOPED_TRACE(c.what);
        temp_folder dir;
        for (const auto& name : c.before)
            touch(dir.path() / name);
        {
            logger::SingleFileLogSink sink;
            sink.dir = dir.path().string();
            sink.prefix = c.prefix;
            int days = c.retention_days, files = c.max_files;
            sink.InitLogFile(days, files);
            // A failure here ends the whole test, so later cases do not run; a mismatch in the
            // names below only marks its case and goes on.
            ASSERT_TRUE(sink.opened);

            std::set<std::string> expected(c.kept.begin(), c.kept.end());
            // The new file's name holds the moment it was opened, so it is taken from the sink
            // rather than predicted.
            expected.insert(fs::path(sink.file_name()).filename().string());
            EXPECT_EQ(names_in(dir.path()), expected);
        }
    }
}

TEST(SingleFileLogSink, FolderMatchingTheNameIsLeftAlone)
{
    temp_folder dir;
    const auto folder_name = log_name("zelvara", dead_pid, -5 * day);
    // The folder is empty, so a plain fs::remove would succeed on it; only a check of the entry's
    // type keeps it. Its age and the limit of 1 would both pick it.
    fs::create_directory(dir.path() / folder_name);
    logger::SingleFileLogSink sink;
    sink.dir = dir.path().string();
    sink.prefix = "zelvara";
    int days = 1, files = 1;
    sink.InitLogFile(days, files);
    EXPECT_TRUE(fs::is_directory(dir.path() / folder_name));
}

TEST(SingleFileLogSink, LinksAreJudgedByWhatTheyName)
{
    // An old log's name on a link to a file is a log; on a dangling link or a link to a folder it
    // is not. A link's own target is never touched.
    temp_folder dir, elsewhere;
    touch(elsewhere.path() / "target.txt");
    fs::create_directory(elsewhere.path() / "folder");
    const auto to_file = log_name("zelvara", dead_pid, -5 * day);
    const auto dangling = log_name("zelvara", dead_pid, -4 * day);
    const auto to_folder = log_name("zelvara", dead_pid, -3 * day);
    fs::create_symlink(elsewhere.path() / "target.txt", dir.path() / to_file);
    fs::create_symlink(elsewhere.path() / "gone.txt", dir.path() / dangling);
    fs::create_directory_symlink(elsewhere.path() / "folder", dir.path() / to_folder);
    logger::SingleFileLogSink sink;
    sink.dir = dir.path().string();
    sink.prefix = "zelvara";
    int days = 1, files = 150;
    sink.InitLogFile(days, files);
    // Only to_file has gone: its link resolves to a regular file and its stamp is past the one-day
    // limit.
    EXPECT_EQ(names_in(dir.path()),
              (std::set<std::string>{dangling, to_folder, fs::path(sink.file_name()).filename().string()}));
    EXPECT_TRUE(fs::exists(elsewhere.path() / "target.txt"));
    EXPECT_TRUE(fs::is_directory(elsewhere.path() / "folder"));
}

TEST(SingleFileLogSink, NewFileNameAndMissingFolder)
{
    temp_folder dir;
    // Neither level exists yet, so the sink has to create a as well as b.
    const fs::path nested = dir.path() / "a" / "b";
    logger::SingleFileLogSink sink;
    sink.dir = nested.string();
    sink.prefix = "zelvara";
    int days = 30, files = 150;
    sink.InitLogFile(days, files);
    const std::string name = fs::path(sink.file_name()).filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("zelvara_" + std::to_string(getpid()) + R"(_\d{14}\.log)")))
        << name;
    EXPECT_EQ(fs::path(sink.file_name()).parent_path(), nested);
}

TEST(SingleFileLogSink, BadArgumentsThrowBeforeTouchingTheFolder)
{
    temp_folder dir;
    const fs::path missing = dir.path() / "never";
    struct bad_case {
        std::string dir;
        int days, files;
        const char* message;
    };
    // The messages are compared byte for byte, so a change of wording in the sink must be made
    // here too.
    const bad_case cases[] = {
        {missing.string(), 0, 3, "rotation_days 和 max_files 必须大于 0。"},
        {missing.string(), 3, 0, "rotation_days 和 max_files 必须大于 0。"},
        {"", 3, 3, "日志目录无效。"},
    };
    for (const auto& c : cases) {
        logger::SingleFileLogSink sink;
        sink.dir = c.dir;
        sink.prefix = "zelvara";
        int days = c.days, files = c.files;
        try {
            sink.InitLogFile(days, files);
            // Reached only when nothing was thrown; an exception of another type passes the
            // handler and fails the test through gtest.
            ADD_FAILURE() << "no exception for " << c.days << "/" << c.files;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_FALSE(fs::exists(missing));
        EXPECT_FALSE(sink.opened);
    }
}

TEST(SingleFileLogSink, ConcurrentRecordsNeverInterleave)
{
    temp_folder dir;
    logger::SingleFileLogSink sink;
    sink.dir = dir.path().string();
    sink.prefix = "zelvara";
    int days = 30, files = 150;
    sink.InitLogFile(days, files);

    const google::LogMessageTime time;
    constexpr int per_thread = 2000;
    // Both threads share the sink and the time by reference, which is sound because they are
    // joined before those go out of scope. Each builds its own text of 64 equal letters.
    auto writer = [&](char letter) {
        const std::string text(64, letter);
        for (int i = 0; i < per_thread; ++i)
            sink.send(google::GLOG_INFO, "full.cpp", "w.cpp", 7, time, text.data(), text.size());
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();

    // The sink is still open while the file is read, so the records must have reached the file by
    // the time send returned, not wait for the sink to close.
    std::ifstream in(sink.file_name());
    // A line matches only with 64 equal letters, so a record cut into by the other thread fails
    // here, and a lost or merged one shows in the count of 4000.
    const std::regex line_pattern(R"(\[\d{4} \d\d:\d\d:\d\d\.\d{6} +\d+ w\.cpp:7\] (a{64}|b{64}))");
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        ASSERT_TRUE(std::regex_match(line, line_pattern)) << line;
    }
    EXPECT_EQ(count, 2 * per_thread);
}

// A sink without InitLogFile must accept a record without failing and must not open a file on its
// own.
TEST(SingleFileLogSink, NothingIsWrittenBeforeTheFileIsOpened)
{
    logger::SingleFileLogSink sink;
    const google::LogMessageTime time;
    sink.send(google::GLOG_INFO, "f", "f", 1, time, "x", 1);
    EXPECT_FALSE(sink.file.is_open());
}
