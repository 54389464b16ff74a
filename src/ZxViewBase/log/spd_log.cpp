/*
 * Routes printf-style log calls to spdlog's default logger. InitInstance installs a console or
 * rotating file logger, sets level and pattern and only then marks logging as initialised; until
 * that has happened PrintLog returns at once. PrintLog builds the message with its source position
 * and passes it to PrintFormatLog, which maps the level and writes. The object is shared through
 * Instance, which creates it under a mutex at the first call.
 */
#include "zelvara/ZxViewBase/spd_log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace SLog {
namespace {

constexpr std::size_t max_path = 256;

// The cast relies on LogPrintType and spdlog numbering their levels alike. A value out of range
// returns false and leaves `level` untouched.
bool level_of(LogPrintType type, spdlog::level::level_enum& level) {
    if (type < LogTrace || type > LogCritical) return false;
    level = static_cast<spdlog::level::level_enum>(type);
    return true;
}

std::mutex instance_mutex;

}  // namespace

SpdLogLoad* SpdLogLoad::g_pInstance = nullptr;

SpdLogLoad* SpdLogLoad::Instance() {
    std::lock_guard<std::mutex> lock(instance_mutex);
    if (!g_pInstance) g_pInstance = new SpdLogLoad;
    return g_pInstance;
}

SpdLogLoad::~SpdLogLoad() = default;

void SpdLogLoad::InitInstance(LogOutType type, std::string basePath, const DependenceRecord& record) {
    try {
        if (type == LogToConsole) {
            // spdlog throws when a name is registered twice, so the old logger must go before a
            // repeated set-up.
            spdlog::drop("console");
            auto console = spdlog::stdout_color_mt("console");
            spdlog::set_default_logger(console);
        } else if (type == LogToFile || type == LogToRotatingFile) {
            if (basePath.empty()) throw spdlog::spdlog_ex("create work directory failed !!!!");
            // Joined without adding a separator: "/opt/app" and "/logs/" give "/opt/app/logs/".
            // The closing slash matters, because CreateLogDirectory creates only parts that end in
            // one and the file name is appended directly.
            const std::string folder = basePath + record.logDir;
            if (CreateLogDirectory(folder) < 0) throw spdlog::spdlog_ex("create log fail");
            // A logger of that name from an earlier set-up goes; the new one replaces it.
            spdlog::drop("FileConsole");
            // The final false keeps an existing file in use at opening instead of rotating it at
            // once.
            auto file = spdlog::rotating_logger_mt("FileConsole", folder + record.logFile,
                                                   static_cast<std::size_t>(record.maxSize),
                                                   static_cast<std::size_t>(record.maxFiles), false);
            file->flush_on(spdlog::level::info);
            spdlog::set_default_logger(file);
        }
        spdlog::level::level_enum level = spdlog::level::info;
        // A logLevel out of range sets nothing, so spdlog keeps the level it had.
        if (level_of(static_cast<LogPrintType>(record.logLevel), level)) spdlog::set_level(level);
        spdlog::set_pattern("[%Y-%m-%d %H:%M:%S.%e][%^%l%$][thread:%t]:%v", spdlog::pattern_time_type::local);
        initialised = true;
    } catch (const spdlog::spdlog_ex&) {
        // Logging stays off; the GUI goes on without it.
    }
}

void SpdLogLoad::PrintLog(LogPrintType type, const char* file, const char* function, int line, const char* format,
                          ...) {
    if (!initialised) return;
    char message[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    char suffix[512];
    std::snprintf(suffix, sizeof suffix, " [%s][func(%s)]:%d", file ? file : "", function ? function : "", line);
    // Both parts are cut at their buffers' ends.
    PrintFormatLog(type, (std::string(message) + suffix).c_str());
}

void SpdLogLoad::PrintFormatLog(LogPrintType type, const char* text) {
    spdlog::level::level_enum level;
    if (!text || !level_of(type, level)) return;
    // The text goes in as an argument, so braces inside it are printed and not parsed as a format.
    spdlog::default_logger_raw()->log(level, "{}", text);
}

int SpdLogLoad::CreateLogDirectory(const std::string& path) {
    if (path.size() > max_path) return -1;
    std::string prefix;
    for (const char c : path) {
        prefix += c;
        // Acts at each separator: "/var/app/" is checked as "/", "/var/" and "/var/app/", and each
        // missing one is created before the next.
        if (c != '/' && c != '\\') continue;
        struct stat info;
        if (stat(prefix.c_str(), &info) == 0) continue;
        if (mkdir(prefix.c_str(), 0775) != 0) return -1;
    }
    return 0;
}

std::string SpdLogLoad::CurrentWorkDirectory() {
    // One byte more than max_path leaves room for the terminating zero.
    char buffer[max_path + 1] = {};
    if (!getcwd(buffer, sizeof buffer)) {
        std::perror("getcwd");
        return std::string();
    }
    return buffer;
}

}  // namespace SLog
