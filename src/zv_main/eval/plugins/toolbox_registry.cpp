#include "eval/plugins/toolbox_registry.hpp"

#include "eval/lifecycle.hpp"

#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zelv {

namespace {

namespace fs = std::filesystem;

std::string ask_text(const char* key, void* in) {
    std::string answer;
    if (has_export_function(key)) F2KQueryInplace(key, in, &answer);
    return answer;
}

bool key_from_secret(const std::string& secret, std::array<unsigned char, 256>& key) {
    if (secret.size() != 512) return false;
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int hi = digit(secret[2 * i]), lo = digit(secret[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        key[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}

std::string not_found(const std::string& what) {
    return format_message(kernel_gettext("工具箱 [%s] 不存在。"), what.c_str());
}

const ToolboxInfo& empty_entry() {
    static const ToolboxInfo entry;
    return entry;
}

void change_path(const char* key, const std::string& folder) {
    if (has_export_function(key)) F2KQuery(key, const_cast<char*>(folder.c_str()));
}

}  // namespace

std::string toolbox_result_json(bool success, const std::string& message) {
    return format_message("\n{\n    \"isSuccess\": %s, \n    \"failMessage\": \"%s\"\n}\n", success ? "true" : "false",
                          message.c_str());
}

ToolboxRegistry& ToolboxRegistry::instance() {
    static ToolboxRegistry registry(software_root());
    return registry;
}

ToolboxRegistry::ToolboxRegistry(std::string installation_root)
    : installation_root_(std::move(installation_root)), root_(installation_root_ + "/toolbox") {
    const std::string ids = ask_text("available_toolbox_id", nullptr);
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = ids.find('|', start);
        const std::string part = ids.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        auto id = static_cast<std::int32_t>(std::strtol(part.c_str(), nullptr, 10));
        if (id != 0) {
            std::array<unsigned char, 256> key{};
            if (key_from_secret(ask_text("lookup_toolbox_secret_by_id", &id), key)) {
                ToolboxInfo& entry = entries_[id];
                entry.id = id;
                entry.name = ask_text("toolbox_name", &id);
                entry.folder = ask_text("lookup_toolbox_path_by_id", &id);
                entry.script_key = key;
                entry.loaded = false;
                entry.extra_paths.clear();
            }
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

const ToolboxInfo& ToolboxRegistry::find_by_id(std::int32_t id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? empty_entry() : it->second;
}

const ToolboxInfo& ToolboxRegistry::find_by_name(const std::string& name) const {
    for (const auto& [id, entry] : entries_)
        if (entry.name == name) return entry;
    return empty_entry();
}

const ToolboxInfo& ToolboxRegistry::find_by_folder(const std::string& folder) const {
    for (const auto& [id, entry] : entries_)
        if (entry.folder == folder) return entry;
    return empty_entry();
}

bool ToolboxRegistry::contains_id(std::int32_t id) const { return entries_.count(id) != 0; }
bool ToolboxRegistry::contains_name(const std::string& name) const { return find_by_name(name).id != 0; }
bool ToolboxRegistry::is_loaded_by_id(std::int32_t id) const { return find_by_id(id).loaded; }
bool ToolboxRegistry::is_loaded_by_name(const std::string& name) const { return find_by_name(name).loaded; }
bool ToolboxRegistry::is_loaded_by_folder(const std::string& folder) const {
    const auto& entry = find_by_folder(folder);
    return entry.id >= 1 && entry.loaded;
}

bool ToolboxRegistry::has_module(const std::string& folder) const {
    std::error_code ec;
    return fs::is_regular_file(fs::path(root_) / folder / "main.so", ec);
}

std::string ToolboxRegistry::toolbox_folder_of(const std::string& path) const {
    const fs::path root = fs::path(root_).lexically_normal();
    const fs::path file = fs::path(path).lexically_normal();
    auto r = root.begin(), f = file.begin();
    for (; r != root.end(); ++r, ++f) {
        if (r->empty()) continue;  // the trailing "" of a root that ends in "/"
        if (f == file.end() || *r != *f) return {};
    }
    if (f == file.end() || f->empty()) return {};
    return f->string();
}

const ToolboxInfo& ToolboxRegistry::toolbox_entry_of_file(const std::string& path) const {
    const std::string folder = toolbox_folder_of(path);
    return folder.empty() ? empty_entry() : find_by_folder(folder);
}

void ToolboxRegistry::read_config(ToolboxInfo& entry, const std::string& folder_path) {
    if (entry.config_read) return;
    std::ifstream file(folder_path + "/config.json");
    if (!file) return;
    try {
        const auto doc = nlohmann::json::parse(file);
        if (doc.contains("paths"))
            for (const auto& p : doc.at("paths")) entry.extra_paths.insert(folder_path + "/" + p.get<std::string>());
        if (doc.contains("recursive_paths"))
            for (const auto& p : doc.at("recursive_paths")) {
                const std::string top = folder_path + "/" + p.get<std::string>();
                entry.extra_paths.insert(top);
                for (fs::recursive_directory_iterator it(top), end; it != end; ++it)
                    if (it->is_directory()) entry.extra_paths.insert(it->path().string());
            }
        entry.config_read = true;
    } catch (const std::exception&) {
        // a broken config.json is tried again at the next load
    }
}

bool ToolboxRegistry::load(ToolboxInfo& entry, std::string& result) {
    auto fail = [&result](const std::string& message) {
        result = toolbox_result_json(false, message);
        return false;
    };
    if (entry.id == 0 || entry.name.empty()) return fail(not_found(entry.name));
    if (entry.folder.empty()) return fail(format_message(kernel_gettext("无法获取 [%s] 的安装目录。"), entry.name.c_str()));
    const std::string folder_path = root_ + "/" + entry.folder;
    std::error_code ec;
    if (!fs::exists(folder_path, ec) || ec) return fail(format_message(kernel_gettext("[%s] 未安装。"), entry.name.c_str()));
    if (entry.loaded) {
        result = toolbox_result_json(true, "");
        return true;
    }
    read_config(entry, folder_path);
    if (has_module(entry.folder)) {
        auto& manager = global::plugin_mgr();
        if (manager.is_loaded(entry.folder)) {
            entry.loaded = false;
            return fail(format_message(kernel_gettext("插件 '%s' 与工具箱冲突。启用工具箱前需要卸载该插件。"),
                                       entry.folder.c_str()));
        }
        static const std::vector<za_obj*> no_arguments;
        const std::int32_t code = manager.add_toolbox(entry.folder, no_arguments, installation_root_);
        if (code != 0 && code != 100) {
            entry.loaded = false;
            return fail(format_message(kernel_gettext("[%s] 加载失败。"), entry.name.c_str()));
        }
    }
    std::string full;
    if (!ugetfullpath(folder_path, full)) full = folder_path;
    change_path("pl_prependpath", full);
    for (const auto& p : entry.extra_paths) change_path("pl_prependpath", p);
    entry.loaded = true;
    result = toolbox_result_json(true, "");
    return true;
}

bool ToolboxRegistry::unload(ToolboxInfo& entry, std::string& result) {
    if (entry.id == 0 || entry.name.empty()) {
        result = toolbox_result_json(false, not_found(entry.name));
        return false;
    }
    if (entry.loaded) {
        if (has_module(entry.folder)) global::plugin_mgr().remove(entry.folder);
        const std::string folder_path = root_ + "/" + entry.folder;
        std::string full;
        if (!ugetfullpath(folder_path, full)) full = folder_path;
        change_path("pl_rmpath", full);
        for (const auto& p : entry.extra_paths) change_path("pl_rmpath", p);
        entry.loaded = false;
    }
    result = toolbox_result_json(true, "");
    return true;
}

bool ToolboxRegistry::load_by_id(std::int32_t id, std::string& result) {
    auto it = entries_.find(id);
    if (it == entries_.end()) {
        result = toolbox_result_json(false, not_found(std::to_string(id)));
        return false;
    }
    return load(it->second, result);
}

bool ToolboxRegistry::unload_by_id(std::int32_t id, std::string& result) {
    auto it = entries_.find(id);
    if (it == entries_.end()) {
        result = toolbox_result_json(false, not_found(std::to_string(id)));
        return false;
    }
    return unload(it->second, result);
}

bool ToolboxRegistry::load_by_name(const std::string& name, std::string& result) {
    for (auto& [id, entry] : entries_)
        if (entry.name == name) return load(entry, result);
    result = toolbox_result_json(false, not_found(name));
    return false;
}

bool ToolboxRegistry::unload_by_name(const std::string& name, std::string& result) {
    for (auto& [id, entry] : entries_)
        if (entry.name == name) return unload(entry, result);
    result = toolbox_result_json(false, not_found(name));
    return false;
}

void ToolboxRegistry::load_all() {
    std::string ignored;
    for (auto& [id, entry] : entries_)
        if (!entry.loaded) load_by_id(id, ignored);
}

void ToolboxRegistry::unload_all() {
    std::string ignored;
    for (auto& [id, entry] : entries_)
        if (entry.loaded) unload_by_id(id, ignored);
}

bool ToolboxRegistry::function_names(const std::string& name, std::vector<std::string>& list,
                                     std::string& message) const {
    const auto& entry = find_by_name(name);
    if (entry.id == 0) {
        message = not_found(name);
        return false;
    }
    if (!entry.loaded) {
        message = format_message(kernel_gettext("[%s] 未载入，无法获取函数列表。"), name.c_str());
        return false;
    }
    list.clear();
    auto& manager = global::plugin_mgr();
    if (manager.is_loaded(entry.folder)) {
        const auto& plugin = manager[entry.folder];
        if (plugin.functions)
            if (const auto* row = plugin.functions())
                for (; row->gateway; ++row) list.emplace_back(row->name ? row->name : "");
    }
    return true;
}

}  // namespace zelv
