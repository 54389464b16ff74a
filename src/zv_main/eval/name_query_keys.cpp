// Query keys that say what a name stands for without running it: "which", "script_path",
// "scripts_in_path", and "add_temp_internal_scripts" for scripts that last one command.
#include "eval/interpreter_loop.hpp"

#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/script_registry.hpp>

#include <string>
#include <utility>
#include <vector>

namespace zelv {

namespace {

// Passed by address through an untyped query argument, so its layout has to match what the
// "pl_lookup" handler expects. Both pointers refer to locals of key_which and hold only during
// that query.
struct path_answer {
    int* kind;
    std::string* path;
};

// Null for any other kind, including the 0 that key_which starts with, makes key_which treat the
// path lookup as no match.
const char* kind_prefix(int kind) {
    switch (kind) {
    case 1: return "mfunction:";
    case 2: return "mscript:";
    case 4: return "zvx:";
    case 16: return "zpfile:";
    case 32: return "mclassdef:";
    case 256: return "zmlib_function:";
    case 512: return "zmlib_script:";
    default: return nullptr;
    }
}

// Plug-in functions win over builtins, builtins over the search path; variables are not asked.
bool key_which(void* in, void*& out) {
    // Static because out may be left pointing at it after the return; the next "which" overwrites
    // the text.
    static std::string descriptor;
    descriptor = "unknown:unknown";
    struct deliver {
        void*& out;
        // Runs on every return, the one for a null name included. A caller that passes a non-null
        // out must point it at a std::string, which is assigned; otherwise out receives the
        // address of the static text.
        ~deliver() {
            if (out)
                *static_cast<std::string*>(out) = descriptor;
            else
                out = &descriptor;
        }
    } answer_on_exit{out};
    if (!in) return false;
    const std::string name = static_cast<const char*>(in);
    bool found = false;
    if (has_export_function("pl_lookup")) {
        int kind = 0;
        std::string path;
        path_answer record{&kind, &path};
        F2KQueryInplace("pl_lookup", const_cast<char*>(name.c_str()), &record);
        if (const char* prefix = kind_prefix(kind)) {
            // A kind of 1 with path /a/f.m gives "mfunction:/a/f.m". The checks below overwrite
            // this text when they match, so the last match decides the answer.
            descriptor = prefix + path;
            found = true;
        }
    }
    BuiltinFunction fn = nullptr;
    if (lookup_shared_function(name, fn)) {
        descriptor = "builtin:builtin";
        found = true;
    }
    if (global::plugin_mgr().get_function_by_name(name)) {
        descriptor = "plugin_call:plugin_call";
        found = true;
    }
    return found;
}

// The path stays valid until the next "script_path".
bool key_script_path(void* in, void*& out) {
    static std::pair<bool, std::string> entry;
    // Cleared first so that a failed lookup cannot leave the previous script's path in the entry.
    entry = {false, {}};
    out = nullptr;
    if (!in || !lookup_script(static_cast<const char*>(in), entry)) return false;
    out = const_cast<char*>(entry.second.c_str());
    return true;
}

bool key_scripts_in_path(void*, void*& out) {
    out = scripts_in_fold_ptr();
    return true;
}

// The input must point to a std::vector<std::string>; null adds nothing and still counts as
// success.
bool key_add_temp_internal_scripts(void* in, void*&) {
    if (const auto* names = static_cast<const std::vector<std::string>*>(in))
        for (const auto& name : *names) add_command_script(name);
    return true;
}

// The initializer runs the registrations during static initialization, so no other code has to
// call them.
const bool keys_registered = [] {
    register_export_function("which", key_which);
    register_export_function("script_path", key_script_path);
    register_export_function("scripts_in_path", key_scripts_in_path);
    register_export_function("add_temp_internal_scripts", key_add_temp_internal_scripts);
    return true;
}();

}  // namespace

}  // namespace zelv
