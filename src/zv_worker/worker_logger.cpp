// Starts the process-wide logger with the log settings of module "worker" when the library loads.

#include "settings_internal.hpp"

#include <zelvara/zv_logger/logger.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace zelv {
namespace {

// A value of the wrong kind in the file must not stop start-up: its default is used instead.
template <class T>
T worker_setting(SettingsManager& settings, const char* key, T fallback, std::vector<std::string>& notes)
{
    try {
        return settings.get<T>("worker", key);
    } catch (const std::exception&) {
        notes.push_back(std::string("setting worker.") + key + " is unusable, the default is used");
        return fallback;
    }
}

void logger_init()
{
    SettingsManager& settings = SettingsManager::getInstance();
    std::vector<std::string> notes = internal::settings_startup_notes();
    std::string log_dir = worker_setting<std::string>(settings, "log_dir", "", notes);
    const long log_level = worker_setting<long>(settings, "log_level", 2, notes);
    const long retention_days = worker_setting<long>(settings, "log_retention_days", 30, notes);
    const long max_files = worker_setting<long>(settings, "log_max_files", 150, notes);
    // A home folder that cannot be stored as text still names the log folder.
    if (log_dir.empty()) {
        try {
            log_dir = user_cache_dir();
        } catch (const std::exception&) {
        }
    }
    // Without a home folder nothing names a folder for the settings or the log: one plain line
    // says so, instead of the settings' note, and the records go to no file.
    if (log_dir.empty()) {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            std::cerr << "zelvara: " << worker_gettext("未设置 HOME：设置和日志不会保存。") << std::endl;
            std::erase_if(notes, [](const std::string& note) { return note.starts_with("HOME is not set"); });
        }
    }

    auto& log = logger::Logger::Instance();
    bool started = true;
    try {
        log.Initialize("zelvara", log_dir, "zelvara", static_cast<logger::Severity>(log_level),
                       static_cast<int>(retention_days), static_cast<int>(max_files), false);
    } catch (const std::exception& e) {
        std::cerr << "zelv_logger 初始化失败: " << e.what() << std::endl;
        started = false;
    }
    // Fallbacks are said in the log at a severity the default level keeps; without a log file
    // glog still echoes them to the console.
    for (const auto& note : notes)
        logger::Logger::LogPrintf(logger::ERROR, __FILE__, __LINE__, "WORKER", "logger_init", true,
                                  "%s", note.c_str());
    if (!started)
        return;
    logger::Logger::LogPrintf(logger::INFO, __FILE__, __LINE__, "WORKER", "logger_init", true,
                              "log dir: %s", log_dir.c_str());
    logger::Logger::LogPrintf(logger::INFO, __FILE__, __LINE__, "WORKER", "logger_init", true,
                              "log level: %ld", log_level);
    logger::Logger::LogPrintf(logger::INFO, __FILE__, __LINE__, "WORKER", "logger_init", true,
                              "log rotation days: %ld", retention_days);
    logger::Logger::LogPrintf(logger::INFO, __FILE__, __LINE__, "WORKER", "logger_init", true,
                              "log max files: %ld", max_files);
    logger::Logger::LogPrintf(logger::INFO, __FILE__, __LINE__, "WORKER", "logger_init", true,
                              "zelv logger initialized.");
}

[[maybe_unused]] const bool logger_started = (logger_init(), true);

}  // namespace
}  // namespace zelv
