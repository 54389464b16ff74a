// Query keys through which the front-ends steer the interpreter besides the mailbox flags:
// named waits, restart, resets, the debugger frame, version, working folder and help texts.
#include "eval/run_control_keys.hpp"

#include "eval/debugger_hooks.hpp"
#include "eval/interpreter_loop.hpp"
#include "eval/key_answer.hpp"
#include "eval/lifecycle.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/process_services.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/help_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <filesystem>
#include <fstream>

namespace zelv {

namespace {

// Looks the channel up in the hub on each query and keeps the pointer in a static, because the
// address handed out must stay valid after this function returns.
bool key_get_cond_var(void* in, void*& out) {
    auto* record = static_cast<cond_var_record*>(in);
    const std::string name(record->name);
    auto& hub = event_hub::instance();
    wait_channel* entry = &hub.channel(name);
    if (record->event) {
        const std::string event(record->event);
        // Just these two spellings subscribe the channel; any other event text, "Interrupt"
        // included, is ignored and the channel is still answered.
        if (event == "interrupt" || event == "INTERRUPT") hub.subscribe(name, event_interrupt);
    }
    static wait_channel* stored = nullptr;
    return answer(entry, stored, out);
}

bool key_erase_cond_var(void* in, void*&) {
    event_hub::instance().erase_channel(static_cast<const char*>(in));
    return true;
}

bool key_restart(void*, void*&) {
    auto& box = CommandMailbox::instance();
    // Both values are only recorded in the mailbox; the handler stops nothing itself and returns
    // at once.
    box.set_state_quit(true);
    box.set_restart_code(1);
    return true;
}

bool key_reset_worker_env(void*, void*&) {
    // The base workspace's body is named explicitly, so the reset does not depend on which body is
    // running.
    clear_command_caches(*get_pcdata(scope_base));
    // The key is queried only when it is registered.
    if (has_export_function("pl_rehash")) F2KQuery("pl_rehash", nullptr);
    return true;
}

bool key_finalize_pd(void*, void*&) {
    finalize_interpreter_data();
    return true;
}

bool key_frame(void* in, void*& out) {
    const auto& dbg = debugger();
    // Null input becomes -1, which skips the selection and makes the query a plain read. Selection
    // comes before the depth is read, so an input of 2 first selects frame 2 and the answer is the
    // depth the debugger then reports.
    const int depth = in ? *static_cast<const int*>(in) : -1;
    if (depth >= 0 && dbg.select_frame) dbg.select_frame(depth);
    static int stored = 0;
    stored = dbg.frame_depth ? dbg.frame_depth() : 0;
    out = &stored;
    return true;
}

bool key_debug_mode(void*, void*& out) {
    int state = current_debug_state();
    // Passing false ignores the debugger's frame selection and tests the body that really runs. At
    // depth 0 a state of 1 is answered as 5; a state of 0 is never changed.
    if (state != 0 && current_pcdata(false)->depth == 0) state |= 4;
    static int stored = 0;
    return answer(state, stored, out);
}

bool key_current_break(void*, void*& out) {
    static std::string stored;
    const auto& dbg = debugger();
    // Without a banner hook the answer is an empty string. Each query overwrites the same static
    // string.
    stored = dbg.break_banner ? dbg.break_banner() : std::string();
    out = &stored;
    return true;
}

bool key_version(void*, void*& out) {
    static std::string stored;
    // A non-empty name is kept for the rest of the process, so later edits of the file go
    // unnoticed. An empty result is not kept: the next query reads the file again.
    if (stored.empty()) stored = read_version_name(software_root() + "/config/version.ini");
    return answer(stored, out);
}

bool key_pwd(void*, void*& out) {
    static std::string stored;
    std::error_code ec;
    // The error_code overload yields an empty path instead of throwing when the folder cannot be
    // determined.
    stored = std::filesystem::current_path(ec).string();
    out = &stored;
    return true;
}

bool key_help(void* in, void*& out) {
    // This answer is a plain character pointer, not a pointer to std::string as for the version
    // and the folder. The cast only fits it into the void pointer; the text stays read-only.
    out = const_cast<char*>(lookup_help(static_cast<const char*>(in)));
    return true;
}

bool key_output(void*, void*& out) {
    static std::string nothing;
    out = &nothing;
    return true;
}

// The initialiser runs during static initialisation, so no other code has to call a registration
// function.
const bool registered = [] {
    register_export_function("get_cond_var", key_get_cond_var);
    register_export_function("erase_cond_var", key_erase_cond_var);
    register_export_function("restart", key_restart);
    register_export_function("reset_worker_env", key_reset_worker_env);
    register_export_function("finalize_pd", key_finalize_pd);
    register_export_function("frame", key_frame);
    register_export_function("debug_mode", key_debug_mode);
    register_export_function("current_break", key_current_break);
    register_export_function("version", key_version);
    register_export_function("pwd", key_pwd);
    register_export_function("help", key_help);
    register_export_function("output", key_output);
    return true;
}();

}  // namespace

std::string read_version_name(const std::string& ini_path) {
    std::ifstream in(ini_path);
    if (!in) return {};
    const auto trim = [](std::string s) {
        // The early return for blank text is needed because substr throws when its start is npos.
        // Listing \r lets files with Windows line ends match too.
        const auto b = s.find_first_not_of(" \t\r");
        if (b == std::string::npos) return std::string();
        const auto e = s.find_last_not_of(" \t\r");
        return s.substr(b, e - b + 1);
    };
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        line = trim(line);
        // Only a marker at the start of the trimmed line makes a comment; one after a value stays
        // part of the value.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // "[ Version ]" has its bracket at 10, so nine characters are taken and trimmed to
            // "Version". A header without a closing bracket clears the section, and its keys are
            // skipped.
            section = close == std::string::npos ? std::string() : trim(line.substr(1, close - 1));
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || section != "Version") continue;
        if (trim(line.substr(0, eq)) != "Name") continue;
        std::string value = trim(line.substr(eq + 1));
        // The size test keeps a lone quote from counting as both ends. "A1" with its quotes has
        // size 4 and gives the two characters from index 1; blanks inside the quotes survive.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace zelv
