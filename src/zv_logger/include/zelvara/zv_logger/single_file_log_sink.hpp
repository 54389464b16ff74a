#pragma once
// The glog sink that writes every record of one run into one log file of its own.

#include <glog/logging.h>

#include <fstream>
#include <mutex>
#include <string>

namespace logger {

class SingleFileLogSink : public google::LogSink {
public:
    SingleFileLogSink() = default;
    ~SingleFileLogSink() override;

    // Removes old logs of the same prefix by age and count, then opens this run's file.
    void InitLogFile(int& retention_days, int& max_files);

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
