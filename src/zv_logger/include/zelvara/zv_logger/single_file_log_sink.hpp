#pragma once
// The glog sink that writes every record of one run into one log file of its own.

#include <glog/logging.h>

#include <fstream>
#include <mutex>
#include <string>

namespace logger {

// Removes old logs of the prefix in dir by age and count, then opens this run's file as file and
// names it in path; throws std::invalid_argument for unusable arguments or a file it cannot open.
void open_run_log(const std::string& dir, const std::string& prefix, int& retention_days, int& max_files,
                  std::ofstream& file, std::string& path);

class SingleFileLogSink : public google::LogSink {
public:
    SingleFileLogSink() = default;
    ~SingleFileLogSink() override;

    // Removes old logs of the same prefix by age and count, then opens this run's file.
    void InitLogFile(int& retention_days, int& max_files);
    // Takes over a run's file that open_run_log opened.
    void AdoptLogFile(std::ofstream&& opened_file, const std::string& opened_path);

    void send(google::LogSeverity severity, const char* full_filename, const char* base_filename,
              int line, const google::LogMessageTime& time, const char* message,
              size_t message_len) override;
    using google::LogSink::send;

    const std::string& file_name() const { return path; }

    std::ofstream file;
    std::mutex mutex;
    std::string dir;
    std::string prefix;
    bool opened = false;

private:
    std::string path;
};

}  // namespace logger
