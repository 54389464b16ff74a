#pragma once
// The glog side of the logger, in a library of its own that the logger opens when a record is
// first written (or at once where the process has glog loaded already): most runs write none.

#include <fstream>
#include <string>

namespace logger::backend {

struct start_args {
    const char* program;
    int level;  // as Initialize was given it
    bool verbose;  // debug records wanted (glog's FLAGS_v), as the level was set since
    int min_level;  // glog's FLAGS_minloglevel, as the level was set since
    std::ofstream* file;  // this run's log file, taken over; null for none
    const std::string* file_path;
    const std::string* dump_path;  // where crash dumps go; null for none
};

struct table {
    void (*start)(const start_args& args);
    void (*set_level)(int level);
    // Whether a record of this severity (the logger's own) is kept by glog's flags.
    bool (*keeps)(int severity);
    void (*write)(int google_severity, const char* file, int line, const std::string& message);
    void (*shutdown)();
};

}  // namespace logger::backend

// The table's name in the glog library.
#define ZV_LOGGER_BACKEND_TABLE "zv_logger_glog_backend"
