/*
 * Holds the log settings and the run's file without needing glog, and loads the glog side when a
 * record first passes the level check. Initialize stores the settings and starts the glog side at
 * once if crash dumps are wanted or glog is already present. LogPrintf filters, loads and starts
 * as needed, then writes through the backend's function table. The state is static in Impl:
 * init_mutex guards setup and start, and atomics carry what LogPrintf reads without it.
 */
#include "backend.hpp"

#include <zelvara/zv_logger/logger.hpp>
#include <zelvara/zv_logger/single_file_log_sink.hpp>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <vector>

namespace logger {

// What Initialize and SetMinLogLevel were given, kept until glog is needed: a run writes no record
// at the default level, so glog (and the libraries it brings) loads only when one is written. Where
// the process has glog already, the glog side loads at once and glog's flags decide, as they would.
class Logger::Impl {
public:
    static std::mutex init_mutex;  // guards Initialize and starting the glog side
    static bool init_done;  // a completed Initialize; one that throws leaves it unset
    // The level exactly as given, for GetMinLogLevel. Filtering uses verbose and google_min_level
    // instead.
    static int min_log_level;
    // Stays as Initialize set it when SetMinLogLevel changes the level; the glog side receives
    // both.
    static int init_level;
    // glog's FLAGS_v and FLAGS_minloglevel as they would be set, until the glog side starts.
    static std::atomic<bool> verbose;
    static std::atomic<int> google_min_level;
    static std::string program;
    static std::ofstream run_file;
    static std::string run_path;
    // True from the opening of run_file until start_locked hands it over.
    static bool have_run_file;
    static std::string dump_path;
    static bool started;
    // Null until load succeeds.
    static std::atomic<const backend::table*> loaded;

    static const backend::table* load();
    static const backend::table* load_where_glog_is();
    static void start_locked(const backend::table* b);
};

std::mutex Logger::Impl::init_mutex;
bool Logger::Impl::init_done = false;
int Logger::Impl::min_log_level = 0;
int Logger::Impl::init_level = 0;
std::atomic<bool> Logger::Impl::verbose{false};
std::atomic<int> Logger::Impl::google_min_level{0};
std::string Logger::Impl::program;
std::ofstream Logger::Impl::run_file;
std::string Logger::Impl::run_path;
bool Logger::Impl::have_run_file = false;
std::string Logger::Impl::dump_path;
bool Logger::Impl::started = false;
std::atomic<const backend::table*> Logger::Impl::loaded{nullptr};

namespace {

// The glog side lies beside this library.
std::string backend_path()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&backend_path), &info) || !info.dli_fname)
        return "libzv_logger_glog.so";
    const std::string self = info.dli_fname;
    // The directory is kept with its slash: /opt/lib/liba.so gives /opt/lib/libzv_logger_glog.so.
    // Without a slash the bare name is left to dlopen's own search.
    const auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "libzv_logger_glog.so";
}

}  // namespace

const backend::table* Logger::Impl::load()
{
    // Threads arriving together wait for the first to finish. A failure is reported once and not
    // retried: later calls return null and LogPrintf drops the record.
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NODELETE keeps the library mapped, so the table and its functions stay valid until
        // the process ends.
        void* handle = dlopen(backend_path().c_str(), RTLD_LAZY | RTLD_NODELETE);
        void* table = handle ? dlsym(handle, ZV_LOGGER_BACKEND_TABLE) : nullptr;
        if (!table) {
            const char* why = dlerror();
            std::cerr << "zelvara: " << (why ? why : "libzv_logger_glog.so") << std::endl;
            return;
        }
        loaded = static_cast<const backend::table*>(table);
    });
    return loaded;
}

const backend::table* Logger::Impl::load_where_glog_is()
{
    if (const backend::table* b = loaded)
        return b;
    // glog's own verbosity flag, defined where glog is loaded into the global scope.
    static const bool glog_present = dlsym(RTLD_DEFAULT, "_ZN3fLI7FLAGS_vE") != nullptr;
    return glog_present ? load() : nullptr;
}

// The caller must hold init_mutex. Repeated calls are harmless, since it returns at once without a
// table, after a start, or before Initialize has completed.
void Logger::Impl::start_locked(const backend::table* b)
{
    if (!b || started || !init_done)
        return;
    // The level flags are read now, not as Initialize left them. After Initialize with INFO and
    // SetMinLogLevel(2), the glog side gets level 0 but min_level 2.
    const backend::start_args args{program.c_str(),
                                   init_level,
                                   verbose,
                                   google_min_level,
                                   have_run_file ? &run_file : nullptr,
                                   &run_path,
                                   dump_path.empty() ? nullptr : &dump_path};
    started = true;
    b->start(args);
    // The stream has been moved out, so a later start must not offer it again.
    have_run_file = false;
}

Logger& Logger::Instance()
{
    static Logger instance;
    return instance;
}

Logger::Logger() : impl_(new Impl) {}

// Shuts down the glog side that all Logger objects share. Clearing started lets a record logged
// later start it again, by then without the run's file.
Logger::~Logger()
{
    {
        std::lock_guard<std::mutex> lock(Impl::init_mutex);
        if (const backend::table* b = Impl::loaded)
            b->shutdown();
        Impl::started = false;
    }
    delete impl_;
}

void Logger::Initialize(const char* program, const std::string& dir, const std::string& prefix,
                        Severity level, int retention_days, int max_files, bool crash_dumps)
{
    // Held to the end, so a second caller waits and then finds init_done set.
    std::lock_guard<std::mutex> lock(Impl::init_mutex);
    if (Impl::init_done)
        return;

    Impl::min_log_level = level;
    Impl::init_level = level;
    Impl::verbose = level < 0;
    // DEBUG stores -1 here where SetMinLogLevel stores 0. Both let everything through, as
    // toGoogleSeverity never returns less than 0.
    Impl::google_min_level = level;

    // No folder: the records go to no file.
    if (!dir.empty()) {
        // Opened into locals first, so an exception leaves run_file and run_path unchanged.
        std::ofstream file;
        std::string path;
        open_run_log(dir, prefix, retention_days, max_files, file, path);
        Impl::run_file = std::move(file);
        Impl::run_path = path;
        Impl::have_run_file = true;
    }

    Impl::program = program ? program : "";
    const bool dumps = crash_dumps && !dir.empty();
    if (dumps) {
        const std::filesystem::path crash_dir = std::filesystem::path(dir) / "crash";
        if (!std::filesystem::exists(crash_dir))
            std::filesystem::create_directories(crash_dir);
        // The process id separates the dumps of different runs: program app with id 4321 gives
        // crash/app.4321.dump under dir.
        Impl::dump_path = (crash_dir / (Impl::program + "." + std::to_string(getpid()) + ".dump")).string();
    }
    // Must come before start_locked, which does nothing while this is unset.
    Impl::init_done = true;
    // Crash dumps are glog's from the start.
    Impl::start_locked(dumps ? Impl::load() : Impl::load_where_glog_is());
}

// A level outside -1 to 3 changes only what GetMinLogLevel returns; the filter stays as it was.
void Logger::SetMinLogLevel(int level)
{
    Impl::min_log_level = level;
    if (level == -1) {
        Impl::verbose = true;
        Impl::google_min_level = 0;
    } else if (level >= 0 && level <= 3) {
        Impl::verbose = false;
        Impl::google_min_level = level;
    }
    // If nothing is loaded yet, start_locked passes the stored values on later.
    if (const backend::table* b = Impl::loaded)
        b->set_level(level);
}

int Logger::GetMinLogLevel() const
{
    return Impl::min_log_level;
}

void Logger::LogPrintf(Severity severity, const char* file, int line, const char* module,
                       const char* function, bool enabled, const char* fmt, ...)
{
    if (!enabled)
        return;
    const char* tag = "";
    switch (severity) {
    case DEBUG: tag = "DEBUG"; break;
    case INFO: tag = "INFO"; break;
    case WARN: tag = "WARN"; break;
    case ERROR: tag = "ERROR"; break;
    case FATAL: tag = "FATAL"; break;
    }
    // Dropped by glog itself when flushed: not worth the message's time stamp and formatting.
    const backend::table* b = Impl::load_where_glog_is();
    // Both branches apply the same rule, to glog's flags or to the stored copies. DEBUG needs its
    // own test because it maps to 0 just like INFO; with a minimum of 1, both are dropped.
    if (b ? !b->keeps(severity)
          : (severity == DEBUG && !Impl::verbose) || toGoogleSeverity(severity) < Impl::google_min_level)
        return;
    if (!b && !(b = Impl::load()))
        return;
    {
        // Only the start is locked; formatting and writing happen after the release.
        std::lock_guard<std::mutex> lock(Impl::init_mutex);
        Impl::start_locked(b);
    }
    std::string text;
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        text = str_format(fmt, args);
        va_end(args);
    }
    std::ostringstream message;
    message << "[" << tag << "] [" << module << "] [" << function << "] " << text;
    // A FATAL record makes glog abort the process once it is written.
    b->write(toGoogleSeverity(severity), file, line, message.str());
}

// Formats twice: first to measure, then into a buffer of the right size. The measuring pass uses a
// copy because vsnprintf consumes its argument list.
std::string str_format(const char* fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // Covers both an empty result (0) and a formatting error (negative).
    if (length < 1)
        return {};
    // One more for the terminator: "id=%d" with 42 measures 5 and needs 6.
    std::vector<char> buf(static_cast<size_t>(length) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return std::string(buf.data(), static_cast<size_t>(length));
}

int toGoogleSeverity(Severity severity)
{
    // glog's INFO, WARNING, ERROR and FATAL.
    switch (severity) {
    case WARN: return 1;
    case ERROR: return 2;
    case FATAL: return 3;
    default: return 0;
    }
}

std::string FormatPrefix(const char* file, int line, const google::LogMessageTime& time,
                         std::thread::id thread)
{
    std::ostringstream s;
    // month() counts from 0, so March comes as 2 and prints as 03. The width applies to the next
    // item only and is therefore repeated, while the fill character stays until changed.
    s << "[" << std::setfill('0') << std::setw(2) << time.month() + 1 << std::setw(2) << time.day()
      << ' ' << std::setw(2) << time.hour() << ':' << std::setw(2) << time.min() << ':'
      << std::setw(2) << time.sec() << '.' << std::setw(6) << time.usec() << ' '
      << std::setfill(' ') << std::setw(5) << thread << ' ';
    if (!file)
        return s.str();
    s << file << ':' << line << ']';
    return s.str();
}

}  // namespace logger
