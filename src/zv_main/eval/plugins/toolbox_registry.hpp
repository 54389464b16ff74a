#pragma once
// Installed toolboxes by id: enabling one loads its module (main.so) through the plug-in manager
// and puts its folders on the search path; disabling undoes both.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelv {

struct ToolboxInfo {
    std::int32_t id = 0;
    std::string name;
    std::string folder;
    std::array<unsigned char, 256> script_key{};
    bool loaded = false;
    bool config_read = false;
    std::set<std::string> extra_paths;
};

class ToolboxRegistry {
public:
    // The registry of the installation, built on first use from the runtime's toolbox list.
    static ToolboxRegistry& instance();
    // A registry over the toolboxes below installation_root + "/toolbox", built the same way.
    explicit ToolboxRegistry(std::string installation_root);

    const ToolboxInfo& find_by_id(std::int32_t id) const;
    const ToolboxInfo& find_by_name(const std::string& name) const;
    const ToolboxInfo& find_by_folder(const std::string& folder) const;
    bool contains_id(std::int32_t id) const;
    bool contains_name(const std::string& name) const;
    bool is_loaded_by_id(std::int32_t id) const;
    bool is_loaded_by_name(const std::string& name) const;
    bool is_loaded_by_folder(const std::string& folder) const;

    // The result text becomes the JSON {"isSuccess": ..., "failMessage": ...}.
    bool load(ToolboxInfo& entry, std::string& result);
    bool load_by_id(std::int32_t id, std::string& result);
    bool load_by_name(const std::string& name, std::string& result);
    void load_all();
    bool unload(ToolboxInfo& entry, std::string& result);
    bool unload_by_id(std::int32_t id, std::string& result);
    bool unload_by_name(const std::string& name, std::string& result);
    void unload_all();

    bool function_names(const std::string& name, std::vector<std::string>& list, std::string& message) const;

    const std::map<std::int32_t, ToolboxInfo>& entries() const { return entries_; }
    const std::string& toolbox_root() const { return root_; }
    // The toolbox folder a file lies in (first component below the toolbox root), or "".
    std::string toolbox_folder_of(const std::string& path) const;
    const ToolboxInfo& toolbox_entry_of_file(const std::string& path) const;
    bool has_module(const std::string& folder) const;

private:
    void read_config(ToolboxInfo& entry, const std::string& folder_path);

    std::string installation_root_;
    std::string root_;
    std::map<std::int32_t, ToolboxInfo> entries_;
};

std::string toolbox_result_json(bool success, const std::string& message);

}  // namespace zelv
