// Query keys of the runtime library that need no search path: the user's language, the name list
// offered for completion, the log settings, the per-user folders and the installation root.
// Answers kept by a handler live in per-thread storage.

#include <set>
#include <string>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

namespace zelv {
namespace {

thread_local std::string stored_text;
thread_local int stored_int;

// Text answers: into the caller's string when one is given, else into the handler's storage.
bool answer_text(std::string text, void*& out) {
    if (out) {
        *static_cast<std::string*>(out) = std::move(text);
    } else {
        stored_text = std::move(text);
        out = &stored_text;
    }
    return true;
}

bool get_user_language(void*, void*& out) {
    static const std::string language = [] {
        try {
            return SettingsManager::getInstance().get<std::string>("worker", "language");
        } catch (const std::exception&) {
            return std::string();
        }
    }();
    return answer_text(language, out);
}

// Selector 0 (or none): every source; 1: the search path; 2: the builtins. The toolbox names (3)
// join when the plug-in manager exists.
bool keyword_list(void* in, void*& out) {
    const int selector = in ? *static_cast<const int*>(in) : 0;
    std::set<std::string> names;
    if (selector == 0 || selector == 1) search_path_loader().collect_names(names);
    if (selector == 0 || selector == 2) collect_shared_function_names(names);
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ';';
        text += name;
    }
    return answer_text(std::move(text), out);
}

template <const char* Key, long Default>
bool get_log_setting(void*, void*& out) {
    long value = Default;
    try {
        value = SettingsManager::getInstance().get<long>("worker", Key);
    } catch (const std::exception&) {
    }
    stored_int = static_cast<int>(value);
    out = &stored_int;
    return true;
}

template <const char* Key>
bool set_log_setting(void* in, void*&) {
    if (!in) return false;
    SettingsManager::getInstance().set<long>("worker", Key, *static_cast<const int*>(in));
    return true;
}

bool local_data_dir(void*, void*& out) { return answer_text(user_config_dir(), out); }
bool local_cache_dir(void*, void*& out) { return answer_text(user_cache_dir(), out); }

template <int Copy>
bool zelvara_root(void*, void*& out) {
    static const std::string root = install_root();
    return answer_text(root, out);
}

constexpr char log_level[] = "log_level";
constexpr char log_retention_days[] = "log_retention_days";
constexpr char log_max_files[] = "log_max_files";

struct registrar {
    registrar() {
        register_export_function("get_user_language", get_user_language);
        register_export_function("keyword_list", keyword_list);
        register_export_function("get_log_level", get_log_setting<log_level, 2>);
        register_export_function("set_log_level", set_log_setting<log_level>);
        register_export_function("get_log_retention_days", get_log_setting<log_retention_days, 30>);
        register_export_function("set_log_retention_days", set_log_setting<log_retention_days>);
        register_export_function("get_log_max_files", get_log_setting<log_max_files, 150>);
        register_export_function("set_log_max_files", set_log_setting<log_max_files>);
        register_export_function("local_data_dir", local_data_dir);
        register_export_function("local_data_dir_u", local_data_dir);
        register_export_function("local_cache_dir", local_cache_dir);
        register_export_function("local_cache_dir_u", local_cache_dir);
        register_export_function("zelvara_root", zelvara_root<0>);
        register_export_function("zelvara_root_u", zelvara_root<1>);
    }
} const registered;

}  // namespace
}  // namespace zelv
