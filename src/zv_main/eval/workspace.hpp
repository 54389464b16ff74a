#pragma once
// Workspaces and the stores that outlive one call: the base workspace, the current body, the
// global variables, the per-command cache of parsed scripts and the persistent variables of
// function files. Used by the interpreter thread only; nothing here is locked.

#include <zelvara/zv_ast_base/pcdata.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace zelv {

class za_obj;

// How the evaluator names a workspace. Values other than 0, 1 and 3 mean the base workspace.
enum pcdata_scope : std::int32_t {
    scope_active_frame = 0,  // the frame selected in the debugger while stopped, else current
    scope_current = 1,
    scope_base = 2,
    scope_caller = 3,
};

// The base workspace of the command line. It lives until the process ends; the scanners hold it
// as their body, hence the shared owner.
const std::shared_ptr<pcdata>& base_pcdata_ptr();
pcdata& base_pcdata();
bool is_base_pcdata(const pcdata* body);

// The body that runs now (initially the base workspace); never null. With use_debug_frame, while
// the debugger is stopped, the frame its frame selection points at (eval/debugger_hooks.hpp).
pcdata* current_pcdata(bool use_debug_frame);
pcdata* get_pcdata(std::int32_t scope);
// Function and script calls set the callee's body and restore the caller's on every exit path.
void set_current_pcdata(pcdata* body);

// Restores the current body when it goes out of scope.
class current_pcdata_guard {
public:
    explicit current_pcdata_guard(pcdata* body) : saved_(current_pcdata(false)) { set_current_pcdata(body); }
    current_pcdata_guard(const current_pcdata_guard&) = delete;
    current_pcdata_guard& operator=(const current_pcdata_guard&) = delete;
    ~current_pcdata_guard() { set_current_pcdata(saved_); }

private:
    pcdata* saved_;
};

// Program text run in another workspace (evalin, eval nodes) makes that workspace current, so
// that builtins acting on the current one (clear, who, assignin 'caller') see it. Not while the
// debugger is stopped: its frame selection already names the workspace.
class text_frame_guard {
public:
    explicit text_frame_guard(pcdata& frame);
    text_frame_guard(const text_frame_guard&) = delete;
    text_frame_guard& operator=(const text_frame_guard&) = delete;
    ~text_frame_guard();

private:
    pcdata* saved_ = nullptr;
    bool active_ = false;
};

// The persistent variables of one function file, dropped when the file changes on disk.
class PersistentFile {
public:
    using variable_map = std::unordered_map<std::string, std::shared_ptr<za_obj>>;

    // Stores the path and the file's modification time; false (and not fresh) when it cannot
    // be read.
    bool set_file(const std::string& path);
    // Drops the values when the file is newer than the stored time; false when the time cannot
    // be read (values kept).
    bool refresh();
    void clear_values();

    const std::filesystem::path& file() const { return file_; }
    bool fresh = false;
    // function name -> (variable name -> value)
    std::unordered_map<std::string, variable_map> values;

private:
    std::filesystem::path file_;
    std::filesystem::file_time_type time_{};
};

class InterpreterStore {
public:
    static InterpreterStore& instance();

    // Global variables by name; the symbol holds the value.
    symbol_table globals;
    // Parsed scripts met during the current command, by script key.
    std::map<std::string, std::shared_ptr<pcdata>> command_cache;
    // Function files that declare persistent variables, by file key.
    std::map<std::string, PersistentFile> persistent_files;

    void clear();

private:
    InterpreterStore() = default;
};

}  // namespace zelv
