#pragma once
// Descriptions of plug-ins and toolboxes: the configuration record read from config.json, the
// process-wide registry of records and the dependency version requirements.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using zx_gateway = void (*)(int nlhs, za_obj* plhs[], int nrhs, const za_obj* prhs[]);

struct plugin_dependency {
    std::string name;
    std::string version;  // requirement, may be empty
};

struct plugin_config {
    std::string name;
    std::string path;
    std::string version;
    std::string Bversion;
    std::string author;
    std::string description;
    std::string icon;
    std::string release_date;
    std::vector<plugin_dependency> depends;
    bool is_toolbox = false;
    bool manual_load = false;
    std::int32_t ref_count = 0;
};

// Plain-structure display: name and text callbacks of one type id.
struct cstruct_text_entry {
    std::string name;
    const char* (*to_text)(const void*) = nullptr;
    void (*free_text)(const char*) = nullptr;
};

class plugin_config_registry {
public:
    static plugin_config_registry& get_instance();
    plugin_config* find(const std::string& name);
    plugin_config& get_or_create(const std::string& name);

    std::map<std::string, plugin_config> configs;
    // function name -> plug-in name -> gateway
    std::map<std::string, std::map<std::string, zx_gateway>> overloads;
    std::map<std::int32_t, cstruct_text_entry> cstruct_names;
};

// Reads dir + name + "/config.json" into the record of name; a missing or invalid file keeps the
// record with only its path refreshed.
void read_plugin_config(const std::string& dir, const std::string& name, bool is_toolbox);

enum class version_check { met, mismatch, malformed };
version_check check_version_requirement(const std::string& version, const std::string& requirement);

}  // namespace zelv::internal
