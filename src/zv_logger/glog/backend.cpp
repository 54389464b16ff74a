// The logger's glog side: glog's flags, the run's log file as a glog sink, crash dumps and the
// records themselves.
#include "../backend.hpp"

#include <zelvara/zv_logger/logger.hpp>
#include <zelvara/zv_logger/single_file_log_sink.hpp>

#include <glog/logging.h>

#include <fstream>
#include <string>
#include <thread>

namespace logger {
namespace {

static_assert(google::GLOG_INFO == 0 && google::GLOG_WARNING == 1 && google::GLOG_ERROR == 2 &&
              google::GLOG_FATAL == 3);

// glog would otherwise write files of its own (under /tmp or its log_dir) beside ours.
void disable_glog_files()
{
    for (int sev = google::GLOG_INFO; sev < google::NUM_SEVERITIES; ++sev)
        google::SetLogDestination(sev, "");
}

[[maybe_unused]] const bool glog_files_disabled = (disable_glog_files(), true);

google::LogSink* sink = nullptr;
bool started = false;
// Kept past every exit handler: glog holds the program name, and the crash writer may run late.
std::string& program_name = *new std::string;
std::string& dump_path = *new std::string;
std::ofstream& dump_stream = *new std::ofstream;

void prefix_formatter(std::ostream& s, const google::LogMessageInfo& info, void*)
{
    // The formatter runs on the thread that writes the record.
    s << FormatPrefix(info.filename, info.line_number, info.time, std::this_thread::get_id());
}

void dump_saver(const char* data, size_t size)
{
    if (!dump_stream.is_open())
        dump_stream.open(dump_path, std::ios::out | std::ios::app);
    if (!dump_stream.is_open()) {
        Logger::LogPrintf(INFO, "src/logger", 46, "LOGGER", "DumpData", true, "create dump file failed: %s",
                          dump_path.c_str());
        return;
    }
    dump_stream.write(data, static_cast<std::streamsize>(size));
    dump_stream.flush();
}

void start(const backend::start_args& a)
{
    if (a.level < 0) {
        FLAGS_stderrthreshold = 0;
        FLAGS_logbufsecs = 0;
        FLAGS_logbuflevel = -1;
    }
    FLAGS_v = a.verbose ? 1 : 0;
    FLAGS_alsologtostderr = true;
    FLAGS_colorlogtostderr = true;
    FLAGS_minloglevel = a.min_level;

    if (a.file) {
        auto* run_sink = new SingleFileLogSink();
        run_sink->AdoptLogFile(std::move(*a.file), *a.file_path);
        if (sink) {
            google::RemoveLogSink(sink);
            delete sink;
        }
        sink = run_sink;
        google::AddLogSink(sink);
    }

    program_name = a.program ? a.program : "";
    if (a.dump_path) {
        dump_path = *a.dump_path;
        google::InstallFailureSignalHandler();
        google::InstallFailureWriter(&dump_saver);
    }

    FLAGS_timestamp_in_logfile_name = true;
    // glog keeps the program-name pointer, so it must outlive the call.
    if (!google::IsGoogleLoggingInitialized())
        google::InitGoogleLogging(program_name.c_str(), &prefix_formatter, nullptr);
    started = true;
}

void set_level(int level)
{
    if (level == -1) {
        FLAGS_v = 1;
        FLAGS_minloglevel = 0;
    } else if (level >= 0 && level <= 3) {
        FLAGS_v = 0;
        FLAGS_minloglevel = level;
    }
}

bool keeps(int severity)
{
    if (severity == DEBUG && FLAGS_v == 0)
        return false;
    return toGoogleSeverity(static_cast<Severity>(severity)) >= FLAGS_minloglevel;
}

void write(int google_severity, const char* file, int line, const std::string& message)
{
    google::LogMessage record(file ? file : "", line, google_severity);
    record.stream() << message;
}

void shutdown()
{
    if (sink)
        google::RemoveLogSink(sink);
    if (started) {
        google::ShutdownGoogleLogging();
        // Records written by later exit handlers must still not create glog files.
        disable_glog_files();
    }
    delete sink;
    sink = nullptr;
    started = false;
}

}  // namespace
}  // namespace logger

extern "C" const logger::backend::table zv_logger_glog_backend = {
    &logger::start, &logger::set_level, &logger::keeps, &logger::write, &logger::shutdown};
