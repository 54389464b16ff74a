/*
 * Answers the desktop's registered queries out of one shared Kernel whose fields a test sets and
 * reads back. install() registers lambdas that look the Kernel up on each call and take its mutex,
 * then either pass a field out through answer() or store what came in. Tests on another thread can
 * therefore read the outcome through committed() while queries arrive.
 */
#include "fake_kernel.hpp"

#include <zelvara/zv_worker/query_registry.hpp>

namespace fake {
namespace {

// The pointer handed out stays valid after the caller drops the lock, since it names a per-thread
// copy and not the Kernel's field. There is one copy per type, so get_state_app and debug_mode
// share the int slot: read an answer before asking the next query of that type on the same thread.
template <class T>
bool answer(T value, void*& out) {
    thread_local T copy;
    copy = value;
    out = &copy;
    return true;
}

}  // namespace

Kernel& kernel() {
    static Kernel k;
    return k;
}

void Kernel::reset() {
    // dataDir and busy are left as they are, so a folder given to setDataDir() outlives a reset.
    std::lock_guard lock(m);
    isUprompt = false;
    app = 0;
    debug = 0;
    uprompt.clear();
    commits.clear();
    quitSeen = false;
    interrupted = false;
}

std::vector<std::string> Kernel::committed() {
    std::lock_guard lock(m);
    return commits;
}

void install() {
    using zelv::register_export_function;
    register_export_function("get_state_is_uprompt", [](void*, void*& out) {
        std::lock_guard lock(kernel().m);
        return answer(kernel().isUprompt, out);
    });
    register_export_function("get_state_app", [](void*, void*& out) {
        std::lock_guard lock(kernel().m);
        return answer(kernel().app, out);
    });
    register_export_function("debug_mode", [](void*, void*& out) {
        std::lock_guard lock(kernel().m);
        return answer(kernel().debug, out);
    });
    register_export_function("get_state_uprompt", [](void*, void*& out) {
        std::lock_guard lock(kernel().m);
        return answer(kernel().uprompt, out);
    });
    register_export_function("local_data_dir_u", [](void*, void*& out) {
        std::lock_guard lock(kernel().m);
        return answer(kernel().dataDir, out);
    });
    // The interpreter takes each line at once and is idle again.
    register_export_function("commit_input", [](void* in, void*&) {
        std::lock_guard lock(kernel().m);
        kernel().commits.push_back(*static_cast<const std::string*>(in));
        return true;
    });
    register_export_function("set_state_quit", [](void* in, void*&) {
        std::lock_guard lock(kernel().m);
        // A null input counts as false, and a later false clears an earlier true.
        kernel().quitSeen = in && *static_cast<const bool*>(in);
        return true;
    });
    register_export_function("get_state_in", [](void*, void*& out) {
        std::lock_guard lock(kernel().m);
        return answer(kernel().busy, out);
    });
    register_export_function("interrupt", [](void*, void*&) {
        std::lock_guard lock(kernel().m);
        kernel().interrupted = true;
        return true;
    });
}

void setDataDir(const std::string& path) {
    std::lock_guard lock(kernel().m);
    kernel().dataDir = path;
}

}  // namespace fake
