/*
 * Writes glog records to one open file, each as prefix, space, message and newline. The file is
 * either opened here or handed over already open; until then send drops records. The mutex keeps
 * writes from mixing with each other, with a handover or with closing.
 */
#include <zelvara/zv_logger/logger.hpp>
#include <zelvara/zv_logger/single_file_log_sink.hpp>

#include <thread>

namespace logger {

SingleFileLogSink::~SingleFileLogSink()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (file.is_open())
        file.close();
}

void SingleFileLogSink::InitLogFile(int& retention_days, int& max_files)
{
    open_run_log(dir, prefix, retention_days, max_files, file, path);
    opened = true;
}

void SingleFileLogSink::AdoptLogFile(std::ofstream&& opened_file, const std::string& opened_path)
{
    std::lock_guard<std::mutex> lock(mutex);
    file = std::move(opened_file);
    path = opened_path;
    // A stream that arrives closed leaves send dropping records.
    opened = file.is_open();
}

void SingleFileLogSink::send(google::LogSeverity, const char*, const char* base_filename, int line,
                             const google::LogMessageTime& time, const char* message,
                             size_t message_len)
{
    if (!opened)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    file << FormatPrefix(base_filename, line, time, std::this_thread::get_id()) << ' ';
    // The length marks the message's end; no terminator is relied on.
    file.write(message, static_cast<std::streamsize>(message_len));
    file << '\n';
    file.flush();
}

}  // namespace logger
