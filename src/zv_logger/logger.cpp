#include <zelvara/zv_logger/logger.hpp>
#include <zelvara/zv_logger/single_file_log_sink.hpp>

#include <glog/logging.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <mutex>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace logger {

class Logger::Impl {
public:
    google::LogSink* sink = nullptr;
    bool initialized = false;

    static int _min_log_level;
    // Guards Initialize: a call that throws leaves it unset, a completed one sets it.
    static std::mutex _init_mutex;
    static bool _init_done;
    static std::string _dump_path;
    static std::ofstream _dump_stream;
    static std::string _program;

    static void defaultPrefixFormatter(std::ostream& s, const google::LogMessageInfo& info, void* data);
    static void defaultDumpSaver(const char* data, size_t size);
};

int Logger::Impl::_min_log_level = 0;
std::mutex Logger::Impl::_init_mutex;
bool Logger::Impl::_init_done = false;
std::string Logger::Impl::_dump_path;
std::ofstream Logger::Impl::_dump_stream;
std::string Logger::Impl::_program;

namespace {

// glog would otherwise write files of its own (under /tmp or its log_dir) beside ours.
void disable_glog_files()
{
    for (int sev = google::GLOG_INFO; sev < google::NUM_SEVERITIES; ++sev)
        google::SetLogDestination(sev, "");
}

[[maybe_unused]] const bool glog_files_disabled = (disable_glog_files(), true);

}  // namespace

Logger& Logger::Instance()
{
    static Logger instance;
    return instance;
}

Logger::Logger() : impl_(new Impl) {}

Logger::~Logger()
{
    if (impl_->sink)
        google::RemoveLogSink(impl_->sink);
    if (impl_->initialized) {
        google::ShutdownGoogleLogging();
        // Records written by later exit handlers must still not create glog files.
        disable_glog_files();
    }
    delete impl_->sink;
    delete impl_;
}

void Logger::Initialize(const char* program, const std::string& dir, const std::string& prefix,
                        Severity level, int retention_days, int max_files, bool crash_dumps)
{
    std::lock_guard<std::mutex> lock(Impl::_init_mutex);
    if (Impl::_init_done)
        return;

    Impl::_min_log_level = level;
    if (level < 0) {
        FLAGS_stderrthreshold = 0;
        FLAGS_logbufsecs = 0;
        FLAGS_logbuflevel = -1;
        FLAGS_v = 1;
    } else {
        FLAGS_v = 0;
    }
    FLAGS_alsologtostderr = true;
    FLAGS_colorlogtostderr = true;
    FLAGS_minloglevel = level;

    // No folder: the records go to no file.
    if (!dir.empty()) {
        auto sink = std::make_unique<SingleFileLogSink>();
        sink->dir = dir;
        sink->prefix = prefix;
        sink->InitLogFile(retention_days, max_files);

        if (impl_->sink) {
            google::RemoveLogSink(impl_->sink);
            delete impl_->sink;
        }
        impl_->sink = sink.release();
        google::AddLogSink(impl_->sink);
    }

    Impl::_program = program ? program : "";
    if (crash_dumps && !dir.empty()) {
        const std::filesystem::path crash_dir = std::filesystem::path(dir) / "crash";
        if (!std::filesystem::exists(crash_dir))
            std::filesystem::create_directories(crash_dir);
        Impl::_dump_path =
            (crash_dir / (Impl::_program + "." + std::to_string(getpid()) + ".dump")).string();
        google::InstallFailureSignalHandler();
        google::InstallFailureWriter(&Impl::defaultDumpSaver);
    }

    FLAGS_timestamp_in_logfile_name = true;
    // glog keeps the program-name pointer, so it must outlive the call.
    if (!google::IsGoogleLoggingInitialized())
        google::InitGoogleLogging(Impl::_program.c_str(), &Impl::defaultPrefixFormatter, nullptr);

    impl_->initialized = true;
    Impl::_init_done = true;
}

void Logger::SetMinLogLevel(int level)
{
    Impl::_min_log_level = level;
    if (level == -1) {
        FLAGS_v = 1;
        FLAGS_minloglevel = 0;
    } else if (level >= 0 && level <= 3) {
        FLAGS_v = 0;
        FLAGS_minloglevel = level;
    }
}

int Logger::GetMinLogLevel() const
{
    return Impl::_min_log_level;
}

void Logger::LogPrintf(Severity severity, const char* file, int line, const char* module,
                       const char* function, bool enabled, const char* fmt, ...)
{
    if (!enabled)
        return;
    const char* tag = "";
    switch (severity) {
    case DEBUG:
        if (FLAGS_v == 0)
            return;
        tag = "DEBUG";
        break;
    case INFO: tag = "INFO"; break;
    case WARN: tag = "WARN"; break;
    case ERROR: tag = "ERROR"; break;
    case FATAL: tag = "FATAL"; break;
    }
    // Dropped by glog itself when flushed: not worth the message's time stamp and formatting.
    if (toGoogleSeverity(severity) < FLAGS_minloglevel)
        return;
    std::string text;
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        text = str_format(fmt, args);
        va_end(args);
    }
    google::LogMessage message(file ? file : "", line, toGoogleSeverity(severity));
    message.stream() << "[" << tag << "] [" << module << "] [" << function << "] " << text;
}

std::string str_format(const char* fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length < 1)
        return {};
    std::vector<char> buf(static_cast<size_t>(length) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    return std::string(buf.data(), static_cast<size_t>(length));
}

int toGoogleSeverity(Severity severity)
{
    switch (severity) {
    case WARN: return google::GLOG_WARNING;
    case ERROR: return google::GLOG_ERROR;
    case FATAL: return google::GLOG_FATAL;
    default: return google::GLOG_INFO;
    }
}

std::string FormatPrefix(const char* file, int line, const google::LogMessageTime& time,
                         std::thread::id thread)
{
    std::ostringstream s;
    s << "[" << std::setfill('0') << std::setw(2) << time.month() + 1 << std::setw(2) << time.day()
      << ' ' << std::setw(2) << time.hour() << ':' << std::setw(2) << time.min() << ':'
      << std::setw(2) << time.sec() << '.' << std::setw(6) << time.usec() << ' '
      << std::setfill(' ') << std::setw(5) << thread << ' ';
    if (!file)
        return s.str();
    s << file << ':' << line << ']';
    return s.str();
}

void Logger::Impl::defaultPrefixFormatter(std::ostream& s, const google::LogMessageInfo& info, void*)
{
    // The formatter runs on the thread that writes the record.
    s << FormatPrefix(info.filename, info.line_number, info.time, std::this_thread::get_id());
}

void Logger::Impl::defaultDumpSaver(const char* data, size_t size)
{
    if (!_dump_stream.is_open())
        _dump_stream.open(_dump_path, std::ios::out | std::ios::app);
    if (!_dump_stream.is_open()) {
        Logger::LogPrintf(INFO, "src/logger", 46, "LOGGER", "DumpData", true,
                          "create dump file failed: %s", _dump_path.c_str());
        return;
    }
    _dump_stream.write(data, static_cast<std::streamsize>(size));
    _dump_stream.flush();
}

}  // namespace logger
