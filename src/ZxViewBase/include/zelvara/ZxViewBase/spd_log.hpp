#pragma once
// The GUI's own log: standard output or a size-rotated file, one fixed line pattern, every record
// ending in the caller's file, function and line.

#include <cstdint>
#include <string>

namespace SLog {

using LogOutType = int;
constexpr LogOutType LogToFile = 0;
constexpr LogOutType LogToConsole = 1;
constexpr LogOutType LogToRotatingFile = 2;

// Trace 0 up to critical 5.
using LogPrintType = int;
constexpr LogPrintType LogTrace = 0;
constexpr LogPrintType LogDebug = 1;
constexpr LogPrintType LogInfo = 2;
constexpr LogPrintType LogWarn = 3;
constexpr LogPrintType LogError = 4;
constexpr LogPrintType LogCritical = 5;

struct DependenceRecord {
    std::uint32_t logLevel = LogInfo;
    std::int32_t maxSize = 10 * 1024 * 1024;
    std::int32_t maxFiles = 3;
    std::string winLogDir;
    std::string logDir;
    std::string logFile;
};

class SpdLogLoad {
public:
    static SpdLogLoad* Instance();
    static SpdLogLoad* g_pInstance;
    virtual ~SpdLogLoad();

    // A set-up that fails leaves logging off.
    void InitInstance(LogOutType type, std::string basePath, const DependenceRecord& record);
    void PrintLog(LogPrintType type, const char* file, const char* function, int line, const char* format, ...)
        __attribute__((format(printf, 6, 7)));
    void PrintFormatLog(LogPrintType type, const char* text);
    // Creates every folder of the path up to its last separator; -1 on failure or for a path
    // longer than 256 characters.
    int CreateLogDirectory(const std::string& path);
    static std::string CurrentWorkDirectory();

private:
    SpdLogLoad() = default;
    bool initialised = false;
};

}  // namespace SLog
