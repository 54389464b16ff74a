/*
 * Keeps source texts by name in one process-wide table, each with a flag, set at registration, for
 * whether the header scan found a function. The public lookup asks the search path's script
 * libraries first and falls back to the table, while the two functions in the internal namespace
 * read the table alone.
 */
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/script_header.hpp>
#include <zelvara/zv_worker/script_registry.hpp>

#include <map>
#include <memory>
#include <sstream>

namespace zelv {
namespace {

struct internal_script {
    bool is_function;
    std::string text;
};

std::map<std::string, internal_script>& internal_scripts()
{
    static std::map<std::string, internal_script> table;
    return table;
}

}  // namespace

bool register_internal_script(const std::string& name, const std::string& text)
{
    auto& table = internal_scripts();
    // The first registration wins: a taken name keeps its text, so replacing one means
    // unregistering it first.
    if (table.count(name))
        return false;
    std::istringstream in(text);
    bool is_function = false;
    std::string help;
    scan_script_stream(in, is_function, help, true, true);
    table.emplace(name, internal_script{is_function, text});
    return true;
}

bool unregister_internal_script(const std::string& name)
{
    return internal_scripts().erase(name) > 0;
}

const char* lookup_internal_script(const std::string& name)
{
    // Holds a library text alive after a rescan drops its entry.
    thread_local std::shared_ptr<const std::string> kept;
    // Assigned even when nothing is found, so each call lets go of the text kept by the thread's
    // previous one.
    kept = search_path_loader().find_library_script(name);
    if (kept)
        return kept->c_str();
    auto& table = internal_scripts();
    auto it = table.find(name);
    // Points into the table's own string, which other insertions do not move; erasing the name
    // ends it.
    return it == table.end() ? nullptr : it->second.text.c_str();
}

namespace internal {

bool has_internal_script(const std::string& name)
{
    return internal_scripts().count(name) > 0;
}

bool lookup_internal_script_record(const std::string& name, std::pair<bool, const char*>& out)
{
    auto& table = internal_scripts();
    auto it = table.find(name);
    if (it == table.end())
        return false;
    out = {it->second.is_function, it->second.text.c_str()};
    return true;
}

}  // namespace internal
}  // namespace zelv
