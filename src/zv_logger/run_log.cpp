#include <zelvara/zv_logger/logger.hpp>
#include <zelvara/zv_logger/single_file_log_sink.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace logger {
namespace {

std::string local_stamp(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &tm);
    return buf;
}

// Local times of the minutes met so far, by the stamp's first 12 digits. Within a minute the
// clock's offset does not change, so its seconds add as they are: a minute of many logs is
// converted (with the time zone file check each conversion makes) three times rather than once a
// log. A minute of one log is converted once, as it always was.
struct minute_time {
    std::time_t first;  // the first log's time and second
    int first_second;
    bool checked = false;
    bool uniform = false;  // seconds 0 and 59 lie 59 s apart, the first log's second between them
    std::time_t start = 0;
};
using minute_times = std::map<std::string, minute_time, std::less<>>;

// Reads a 14-digit "%Y%m%d%H%M%S" stamp as local time; false when a field is out of range.
bool parse_stamp(const std::string& s, std::time_t& out, minute_times& minutes)
{
    auto num = [&](size_t pos, size_t len) {
        int value = 0;
        for (size_t k = pos; k < pos + len; ++k)
            value = value * 10 + (s[k] - '0');
        return value;
    };
    std::tm tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(4, 2) - 1;
    tm.tm_mday = num(6, 2);
    tm.tm_hour = num(8, 2);
    tm.tm_min = num(10, 2);
    tm.tm_sec = num(12, 2);
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return false;
    tm.tm_isdst = -1;
    const std::string_view minute(s.data(), 12);
    auto it = minutes.find(minute);
    if (it == minutes.end()) {
        const int second = tm.tm_sec;
        out = std::mktime(&tm);
        minutes.emplace(std::string(minute), minute_time{out, second});
        return out != static_cast<std::time_t>(-1);
    }
    minute_time& m = it->second;
    if (!m.checked) {
        std::tm first = tm, last = tm;
        first.tm_sec = 0;
        last.tm_sec = 59;
        m.start = std::mktime(&first);
        const std::time_t end = std::mktime(&last);
        m.uniform = m.start != static_cast<std::time_t>(-1) && end == m.start + 59 && m.first_second < 60 &&
                    m.first == m.start + m.first_second;
        m.checked = true;
    }
    if (m.uniform && tm.tm_sec < 60) {
        out = m.start + tm.tm_sec;
        return true;
    }
    out = std::mktime(&tm);
    return out != static_cast<std::time_t>(-1);
}

size_t digits_from(const std::string& s, size_t pos)
{
    size_t end = pos;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9')
        ++end;
    return end - pos;
}

// A log of this program: <prefix>_<pid digits>_<14 stamp digits>.log, the prefix taken literally.
bool match_log_name(const std::string& name, const std::string& prefix, std::string& pid, std::string& stamp)
{
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() < prefix.size() + 1 || name[prefix.size()] != '_')
        return false;
    const size_t pid_at = prefix.size() + 1;
    const size_t pid_len = digits_from(name, pid_at);
    const size_t stamp_at = pid_at + pid_len + 1;
    if (pid_len == 0 || stamp_at + 14 + 4 != name.size() || name[stamp_at - 1] != '_' ||
        digits_from(name, stamp_at) < 14 || name.compare(stamp_at + 14, 4, ".log") != 0)
        return false;
    pid = name.substr(pid_at, pid_len);
    stamp = name.substr(stamp_at, 14);
    return true;
}

// An entry that is a regular file, or a link to one.
bool names_regular_file(const dirent& entry, const fs::path& folder)
{
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    return stat((folder / entry.d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Another process of this program still writing to its log: its file must stay.
bool owned_by_running_instance(const std::string& pid_text)
{
    long long pid = 0;
    try {
        pid = std::stoll(pid_text);
    } catch (const std::exception&) {
        return false;
    }
    if (pid <= 0 || pid > INT_MAX || pid == getpid())
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The running flag is asked only of a log that is about to be removed: a start probes no pid of
// the logs it keeps.
struct old_log {
    std::string name;
    std::time_t time;
    std::string pid;
    bool running() const { return owned_by_running_instance(pid); }
};

}  // namespace

void open_run_log(const std::string& dir, const std::string& prefix, int& retention_days, int& max_files,
                  std::ofstream& file, std::string& path)
{
    if (retention_days < 1 || max_files < 1)
        throw std::invalid_argument("rotation_days 和 max_files 必须大于 0。");

    fs::path folder;
    try {
        if (dir.empty())
            throw std::invalid_argument("empty");
        folder = fs::absolute(dir);
    } catch (const std::exception&) {
        throw std::invalid_argument("日志目录无效。");
    }

    auto st = fs::status(folder);
    if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::none)
        fs::create_directories(folder);

    const std::time_t now = std::time(nullptr);
    const fs::path new_path =
        folder / (prefix + "_" + std::to_string(getpid()) + "_" + local_stamp(now) + ".log");

    std::vector<old_log> logs;
    minute_times minutes;
    // Read with readdir: only the few names that are this program's logs become paths.
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        fs::directory_iterator{folder};  // reports why, as a failed listing always has
    const std::unique_ptr<DIR, int (*)(DIR*)> close_listing(listing, closedir);
    while (const dirent* entry = listing ? readdir(listing) : nullptr) {
        const std::string name = entry->d_name;
        // The prefix is matched literally, so only this program's own logs are candidates.
        std::string pid, stamp;
        if (!match_log_name(name, prefix, pid, stamp) || !names_regular_file(*entry, folder))
            continue;
        std::time_t t;
        if (!parse_stamp(stamp, t, minutes))
            continue;
        logs.push_back({name, t, std::move(pid)});
    }
    std::sort(logs.begin(), logs.end(),
              [](const old_log& a, const old_log& b) { return a.time < b.time; });

    const long long max_age = static_cast<long long>(retention_days) * 86400LL;
    std::vector<old_log> remaining;
    size_t i = 0;
    for (; i < logs.size(); ++i) {
        if (static_cast<long long>(now) - static_cast<long long>(logs[i].time) <= max_age)
            break;
        if (logs[i].running()) {
            remaining.push_back(logs[i]);
            continue;
        }
        std::error_code ec;
        const fs::path expired = folder / logs[i].name;
        if (!fs::remove(expired, ec) && ec)
            std::cerr << "Failed to delete expired log: " << expired << std::endl;
    }
    remaining.insert(remaining.end(), std::make_move_iterator(logs.begin() + static_cast<std::ptrdiff_t>(i)),
                     std::make_move_iterator(logs.end()));

    if (remaining.size() >= static_cast<size_t>(max_files)) {
        size_t excess = remaining.size() - static_cast<size_t>(max_files) + 1;
        for (const auto& log : remaining) {
            if (excess == 0)
                break;
            if (log.running())
                continue;
            std::error_code ec;
            const fs::path old = folder / log.name;
            if (!fs::remove(old, ec) && ec)
                std::cerr << "Failed to delete old log: " << old << std::endl;
            --excess;
        }
    }

    file.open(new_path, std::ios::out | std::ios::app);
    if (!file.is_open())
        throw std::invalid_argument("无法打开日志文件: " + new_path.string());
    path = new_path.string();
}


}  // namespace logger
