#pragma once
// The process-wide logger: glog records, console echo and one log file per run.

#include <cstdarg>
#include <string>
#include <thread>

namespace google {
struct LogMessageTime;
}

namespace logger {

enum Severity : int { DEBUG = -1, INFO = 0, WARN = 1, ERROR = 2, FATAL = 3 };

class Logger {
public:
    static Logger& Instance();

    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Only the first call that completes has any effect. With an empty dir the records go to
    // no file (and no crash dumps are kept).
    void Initialize(const char* program, const std::string& dir, const std::string& prefix,
                    Severity level, int retention_days, int max_files, bool crash_dumps);

    void SetMinLogLevel(int level);
    int GetMinLogLevel() const;

    static void LogPrintf(Severity severity, const char* file, int line, const char* module,
                          const char* function, bool enabled, const char* fmt, ...)
        __attribute__((format(printf, 7, 8)));

    class Impl;

private:
    Impl* impl_;
};

std::string str_format(const char* fmt, va_list args);
int toGoogleSeverity(Severity severity);
// "[MMDD hh:mm:ss.uuuuuu ttttt file:line]", shared by the console and the log file.
std::string FormatPrefix(const char* file, int line, const google::LogMessageTime& time,
                         std::thread::id thread);

}  // namespace logger
