/*
 * Keeps one pointer to the body that runs now and derives the other workspaces from it: the caller
 * through the body's link, a debugger frame by walking those links. The base workspace is a single
 * shared object and the fallback. A text frame guard moves the pointer and puts it back when
 * destroyed. Values that outlive a call sit in a separate store, where file modification times
 * decide when persistent ones are dropped.
 */
#include "eval/workspace.hpp"

#include "eval/debugger_hooks.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <system_error>

namespace zelv {

namespace {

pcdata*& current_body() {
    static pcdata* body = &base_pcdata();
    return body;
}

}  // namespace

const std::shared_ptr<pcdata>& base_pcdata_ptr() {
    static const std::shared_ptr<pcdata> base = std::make_shared<pcdata>();
    return base;
}

pcdata& base_pcdata() { return *base_pcdata_ptr(); }

bool is_base_pcdata(const pcdata* body) { return body == base_pcdata_ptr().get(); }

debugger_hooks& debugger() {
    static debugger_hooks hooks;
    return hooks;
}

pcdata* current_pcdata(bool use_debug_frame) {
    pcdata* body = current_body();
    const auto& dbg = debugger();
    if (!use_debug_frame || !dbg.is_stopped || !dbg.is_stopped()) return body;
    const int depth = dbg.frame_depth ? dbg.frame_depth() : 0;
    pcdata* frame = body;
    // Depth 0 is the running body and depth 2 its caller's caller. A chain shorter than the depth
    // gives a message and the running body.
    for (int i = 0; i < depth; ++i) {
        if (!frame->caller) {
            write_to_cerr_flush(kernel_gettext("内部运行环境错误，请反馈给开发者。\n"));
            return body;
        }
        frame = frame->caller;
    }
    return frame;
}

pcdata* get_pcdata(std::int32_t scope) {
    switch (scope) {
        case scope_active_frame: return current_pcdata(true);
        case scope_current: return current_body();
        case scope_caller: {
            pcdata* body = current_body();
            return body->caller ? body->caller : body;
        }
        default: return &base_pcdata();
    }
}

// Null selects the base workspace, which keeps the current body from ever being null.
void set_current_pcdata(pcdata* body) { current_body() = body ? body : &base_pcdata(); }

text_frame_guard::text_frame_guard(pcdata& frame) : saved_(current_body()) {
    const auto& dbg = debugger();
    // Returning here leaves active_ false, so the destructor does not touch the pointer.
    if (&frame == saved_ || (dbg.is_stopped && dbg.is_stopped())) return;
    current_body() = &frame;
    active_ = true;
}

text_frame_guard::~text_frame_guard() {
    if (active_) current_body() = saved_;
}

bool PersistentFile::set_file(const std::string& path) {
    file_ = path;
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(file_, ec);
    if (ec) {
        fresh = false;
        return false;
    }
    clear_values();
    fresh = true;
    time_ = t;
    return true;
}

bool PersistentFile::refresh() {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(file_, ec);
    if (ec) return false;
    // An equal or older time keeps the values, whereas set_file clears them whatever the time.
    if (time_ < t) {
        clear_values();
        time_ = t;
        fresh = true;
    }
    return true;
}

void PersistentFile::clear_values() { values.clear(); }

InterpreterStore& InterpreterStore::instance() {
    static InterpreterStore store;
    return store;
}

void InterpreterStore::clear() {
    // A fresh table: clear() would keep the buckets.
    symbol_table().swap(globals);
    command_cache.clear();
    persistent_files.clear();
}

}  // namespace zelv
