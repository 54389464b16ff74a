#pragma once
// Extension modules (.zvxa64 files exporting zvxFunction): names found in folders, and the
// cache of modules opened by path.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zelv {

bool register_zvx_function(const std::string& name, const std::string& path);
void reload_zvx_function(const std::string& name);
bool discard_zvx_functions_in_folder(const std::string& folder);
bool unregister_zvx_function_hard(const std::string& name);
void unregister_zvx_function_soft(const std::string& name);

class ZVXLinker {
public:
    struct zvx_info;

    static ZVXLinker& instance();
    // The module's entry point, opened or reopened as needed; null when it cannot be loaded.
    void* get_function(const std::string& path, bool reload);
    void unload_by_name(const std::string& name);
    void unload_all();
    // Changes whenever a module is opened, reopened or closed: an entry point got under one
    // generation is still the module's while the generation stays.
    // (One count for the process: read without finding the linker first.)
    static std::uint64_t generation() { return generation_.load(std::memory_order_acquire); }

private:
    void changed();

    std::map<std::string, std::shared_ptr<zvx_info>> modules_;
    static std::atomic<std::uint64_t> generation_;
};

}  // namespace zelv
