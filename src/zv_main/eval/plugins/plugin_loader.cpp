#include "eval/plugins/plugin_loader.hpp"

#include "eval/lifecycle.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

namespace zelv {

namespace {

// Refused names never reach the manager: a name is joined to the plug-in root as a path.
constexpr std::int32_t refused_name_code = -1;

const std::set<std::string>& required_plugins() {
    static const std::set<std::string> names{"Vellorin", "zvqmflow"};
    return names;
}

const std::vector<za_obj*>& no_plugin_arguments() {
    static const std::vector<za_obj*> args;
    return args;
}

std::string refused_name_message(const std::string& name) {
    return format_message(kernel_gettext("插件名称 [%s] 无效：名称中不能包含路径分隔符或 \"..\"。"), name.c_str());
}

}  // namespace

std::string resolve_plugin_root(const char* variable, const std::string& installation_root) {
    if (!variable || !*variable) return installation_root;
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(variable, ec);
    return ec ? std::string(variable) : absolute.lexically_normal().string();
}

const std::string& plugin_root() {
    static const std::string root = resolve_plugin_root(std::getenv("ZELV_PLUGIN_PATH"), software_root());
    return root;
}

bool is_safe_plugin_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

std::int32_t load_named_plugin(const std::string& name, std::string* result) {
    if (!is_safe_plugin_name(name)) {
        const std::string message = refused_name_message(name);
        if (result)
            *result = message;
        else
            write_to_cerr_flush(message + "\n");
        return refused_name_code;
    }
    auto& manager = global::plugin_mgr();
    const std::int32_t code = manager.add(name, no_plugin_arguments(), plugin_root());
    if (code == 0 || code == 100) {
        if (result) *result = "OK";
        return code;
    }
    if (result) {
        *result = manager.error_msg();
        return code;
    }
    write_to_cerr_flush(manager.error_msg() + "\n");
    write_to_cerr_flush(format_message(
        kernel_gettext("加载必要插件 [%s] 未能成功。我们建议您不要在缺少必要插件的情况下运行。\n"), name.c_str()));
    return code;
}

std::int32_t unload_named_plugin(const std::string& name, std::string* result) {
    if (!is_safe_plugin_name(name)) {
        if (result) *result = refused_name_message(name);
        return refused_name_code;
    }
    auto& manager = global::plugin_mgr();
    const std::int32_t code = manager.remove(name);
    if (!result) return code;
    switch (code) {
    case 0:
    case 101: *result = "OK"; break;
    case 6: *result = "OKFE"; break;
    case 103: *result = "MAN"; break;
    default: *result = manager.error_msg(); break;
    }
    return code;
}

void load_required_plugins() {
    const std::string& root = plugin_root();
    for (const auto& name : required_plugins()) {
        // A required plug-in that is not installed at all is skipped quietly; one that is
        // installed and fails to load is reported.
        std::error_code ec;
        if (!std::filesystem::exists(root + "/plugins/" + name, ec)) continue;
        load_named_plugin(name, nullptr);
    }
}

void unload_manual_plugins() {
    auto& manager = global::plugin_mgr();
    const std::vector<std::string> names = manager.get_manual_load_list();
    for (const auto& name : names) manager.remove(name);
}

}  // namespace zelv
