// Query keys of the debugger's state and of workspace maintenance, and the script-cache key.

#include "eval/debugger/debugger.hpp"
#include "eval/key_answer.hpp"
#include "eval/nodes/process_services.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zelv {

namespace {

// Throws on a null argument, because building a std::string from a null pointer is undefined
// behaviour.
std::string text_of(const void* in) {
    if (!in) throw std::logic_error("null text in a query");
    return static_cast<const char*>(in);
}

// The answer is the address of a static string, so the caller does not own it and the next query
// of this key overwrites the text.
bool key_break_list(void*, void*& out) {
    static std::string stored;
    // list_breakpoints appends, so without this the rows of earlier queries would pile up in the
    // answer.
    stored.clear();
    debug::list_breakpoints(stored);
    out = &stored;
    return true;
}

bool key_zvdebug_mode(void*, void*& out) {
    static std::int32_t stored = 0;
    return answer<std::int32_t>(debug::debug_input_mode() ? 1 : 0, stored, out);
}

bool key_zvdebug_step(void*, void*& out) {
    static std::int32_t stored = 0;
    return answer<std::int32_t>(read_debug_step(), stored, out);
}

bool key_zvdebug_increase_step(void*, void*&) {
    increase_debug_step();
    return true;
}

// True only when a variable was erased; a workspace without a symbol table and an unknown name
// both give false.
bool key_clear_variable(void* in, void*&) {
    const std::string name = text_of(in);
    pcdata* body = current_pcdata(true);
    // An invalid workspace is renewed and its function symbols updated before the lookup below
    // reads the table.
    if (!body->is_valid()) {
        body->renew_validity();
        body->update_func_syms();
    }
    if (!body->symbols) return false;
    auto it = body->symbols->find(name);
    if (it == body->symbols->end()) return false;
    body->symbols->erase(it);
    return true;
}

bool key_invalidate_func_syms(void*, void*&) {
    pcdata::invalidate_all();
    return true;
}

// A bare name is looked up on the search path, a path made canonical; then the script cache
// reloads the file.
bool key_cache_script(void* in, void*& out) {
    static unsigned char stored = 0;
    const std::string text = text_of(in);
    std::string path;
    unsigned char found = 0;
    // Text equal to its own basename has no directory part: "foo" goes to the search path, while
    // "dir/foo" is resolved as a path.
    if (file_basename(text) == text) {
        std::pair<bool, std::string> hit;
        if (lookup_script(text, hit)) {
            path = hit.second;
            found = 1;
        } else {
            write_to_cout_flush(format_message(kernel_gettext("没有找到命令 [%s] 对应的脚本文件。\n"), text.c_str()));
        }
    } else {
        // With the error_code overload, a path that cannot be resolved ends in the message below
        // and the answer 0, not in an exception.
        std::error_code ec;
        const auto full = std::filesystem::canonical(text, ec);
        if (ec) {
            write_to_cout_flush(
                format_message(kernel_gettext("无法打开文件 '%s'，可能是文件不存在或是权限问题。\n"), text.c_str()));
        } else {
            path = full.string();
            found = 1;
        }
    }
    // The load result is not used: the answer 1 means that the name was resolved, not that the
    // file was read.
    if (found) debug::ensure_cached_file(debug::location{path, 0, -1}, true);
    return answer(found, stored, out);
}

// Initializing this constant runs the registrations as a side effect, so no explicit call is
// needed.
const bool registered = [] {
    register_export_function("break_list", key_break_list);
    register_export_function("zvdebug_mode", key_zvdebug_mode);
    register_export_function("zvdebug_step", key_zvdebug_step);
    register_export_function("zvdebug_increase_step", key_zvdebug_increase_step);
    register_export_function("clear_variable", key_clear_variable);
    register_export_function("invalidate_func_syms", key_invalidate_func_syms);
    register_export_function("cache_script", key_cache_script);
    return true;
}();

}  // namespace

}  // namespace zelv
