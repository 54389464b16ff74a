// Name resolution: variables, imports, local functions, the search path, internal scripts and
// builtins, then functions of loaded plug-ins, with function bindings cached in the frame's table.

#include "eval/nodes/evaluator.hpp"
#include "eval/zpcode/zpfile.hpp"

#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_main/mfile.hpp>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <string>

namespace zelv::internal {

namespace {

// Answer records of the search-path keys "pl_lookup" and "cg_lookup".
struct path_answer {
    int* kind;
    std::string* path;
};
// Answer record of "lookup_internal_script_tl".
struct internal_script_answer {
    bool* is_function;
    const char** text;
};

symbol_table& table_of(pcdata& frame) {
    if (!frame.symbols) frame.symbols = std::make_shared<symbol_table>();
    return *frame.symbols;
}

std::shared_ptr<symbol> remember(pcdata& frame, const std::string& name, std::shared_ptr<symbol> s, bool cache) {
    if (cache) table_of(frame)[name] = s;
    return s;
}

bool ask_path(const char* key, const std::string& name, int& kind, std::string& path) {
    if (!has_export_function(key)) return false;
    kind = 0;
    path.clear();
    path_answer answer{&kind, &path};
    const char* text = name.c_str();
    return F2KQueryInplace(key, const_cast<char*>(text), &answer);
}

std::shared_ptr<symbol> symbol_from_path_answer(const std::string& name, int kind, const std::string& path) {
    std::shared_ptr<symbol> s;
    switch (kind) {
    case 1: s = std::make_shared<symbol>(name, sym_mfunction); s->file = path; break;
    case 2: s = std::make_shared<symbol>(name, sym_mscript); s->file = path; break;
    case 32: s = std::make_shared<symbol>(name, sym_class); s->file = path; break;
    case 4: {
        s = std::make_shared<symbol>(name, sym_plugin);
        s->file = name;
        BuiltinFunction fn = nullptr;
        if (lookup_shared_function("plugin_call", fn)) s->builtin = fn;
        break;
    }
    case 256: s = std::make_shared<symbol>(name, sym_mfunction); s->file = name; s->is_mfile = false; break;
    case 512: s = std::make_shared<symbol>(name, sym_mscript); s->file = name; s->is_mfile = false; break;
    case 16: {
        s = std::make_shared<symbol>(name, sym_mfunction);
        s->file = path;
        s->is_zpfile = true;
        // An unreadable file keeps no text; validate_zpfile refuses to run it.
        std::string text;
        if (load_zpfile_text(path, text)) {
            s->type = static_cast<symbolType>(mfile::classify_mfile_text(text.c_str()));
            s->zp_text = std::make_shared<std::string>(std::move(text));
        }
        break;
    }
    default: break;
    }
    return s;
}

}  // namespace

std::shared_ptr<symbol> lookup_symbol(pcdata& frame, const std::string& name, int kinds, bool cache,
                                      bool no_placeholder) {
    if (!frame.is_valid()) {
        frame.renew_validity();
        frame.update_func_syms();
    }
    if ((kinds & lookup_table) && frame.symbols) {
        // Read only: the table's version stays.
        const symbol_table& table = *frame.symbols;
        auto it = table.find(name);
        if (it != table.end() && it->second) return it->second;
    }
    if (kinds & lookup_imported) {
        auto it = frame.imported_functions.find(name);
        if (it != frame.imported_functions.end()) return it->second;
    }
    if ((kinds & lookup_local_functions) && frame.local_functions) {
        auto it = frame.local_functions->find(name);
        if (it != frame.local_functions->end() && it->second) return it->second;
    }
    if (kinds & lookup_wildcard_imports) {
        for (const auto& prefix : frame.import_packages) {
            if (auto found = internal::lookup_symbol(frame, prefix + "." + name, lookup_search_path, cache, true)) {
                auto copy = std::make_shared<symbol>(*found);
                copy->name = name;
                return copy;
            }
        }
    }
    if (kinds & lookup_search_path) {
        int kind = 0;
        std::string path;
        if (ask_path("pl_lookup", name, kind, path))
            if (auto s = symbol_from_path_answer(name, kind, path)) return remember(frame, name, s, cache);
    }
    if ((kinds & lookup_internal_scripts) && has_export_function("lookup_internal_script_tl")) {
        bool is_function = false;
        const char* found = nullptr;
        internal_script_answer answer{&is_function, &found};
        const char* text = name.c_str();
        if (F2KQueryInplace("lookup_internal_script_tl", const_cast<char*>(text), &answer) && found) {
            auto s = std::make_shared<symbol>(name, is_function ? sym_mfunction : sym_mscript);
            s->file = name;
            return remember(frame, name, s, cache);
        }
    }
    if (kinds & lookup_cg) {
        int kind = 0;
        std::string path;
        if (ask_path("cg_lookup", name, kind, path) && (kind == 1 || kind == 2 || kind == 32))
            return remember(frame, name, symbol_from_path_answer(name, kind, path), cache);
    }
    if (kinds & lookup_builtins) {
        BuiltinFunction fn = nullptr;
        if (lookup_shared_function(name, fn) && fn) {
            auto s = std::make_shared<symbol>(name, sym_builtin);
            s->builtin = fn;
            s->file = name;
            return remember(frame, name, s, cache);
        }
        if (global::plugin_mgr().get_function_by_name(name)) {
            auto s = std::make_shared<symbol>(name, sym_plugin);
            BuiltinFunction forward = nullptr;
            if (lookup_shared_function("plugin_call", forward)) s->builtin = forward;
            s->file = name;
            return remember(frame, name, s, cache);
        }
    }
    if (no_placeholder) return nullptr;
    auto placeholder = std::make_shared<symbol>(name, std::make_shared<za_obj>());
    if (cache && frame.name == ".") table_of(frame)[name] = placeholder;
    return placeholder;
}

bool working_folder_refreshed(pcdata& frame, const std::string& name) {
    if (!has_export_function("pl_refresh_current")) return false;
    bool changed = false;
    F2KQueryInplace("pl_refresh_current", nullptr, &changed);
    if (!changed) return false;
    if (frame.symbols) {
        auto it = frame.symbols->find(name);
        if (it != frame.symbols->end() && it->second && it->second->type == sym_variable && !it->second->is_declared &&
            (!it->second->value || it->second->value->type() == ZA_VOID))
            frame.symbols->erase(it);
    }
    return true;
}

bool export_lookup(void* in, void*& out) {
    auto* request = static_cast<lookup_request*>(in);
    auto* slot = static_cast<std::shared_ptr<symbol>*>(out);
    if (!request || !request->body || !request->name || !slot) return true;
    const int kinds = request->mask ? *request->mask : 255;
    bool cache = true, no_placeholder = false;
    if (request->flags) {
        cache = (*request->flags & lookup_flag_add) != 0;
        no_placeholder = (*request->flags & lookup_flag_no_create) != 0;
    }
    *slot = internal::lookup_symbol(*request->body, request->name, kinds, cache, no_placeholder);
    return true;
}

namespace {
// Name nodes of the syntax tree resolve through this key.
const bool lookup_key_registered = [] {
    register_export_function("lookup", &export_lookup);
    return true;
}();
}  // namespace

}  // namespace zelv::internal
