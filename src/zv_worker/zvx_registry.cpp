/*
 * Opens extension modules and keeps them in two separate tables: one by function name with an
 * index by folder, and the linker's own by file path. Both tables open a module through
 * zvx_module, which looks up "zvxFunction" in it. Changes to the name table are announced with
 * note_resolution_change, those to the linker's by raising two counters. Soft unregistering closes
 * modules in the linker and leaves the name table alone.
 */
#include "printf_format.hpp"
#include "dynamic_library.hpp"

#include <zelvara/zv_core/library_path.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/text_domain.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/zvx_registry.hpp>

#include <dlfcn.h>

#include <set>

namespace zelv {

namespace internal {

// The extension interface every module links, opened before the first module (and kept open):
// a module's own search path need not reach this installation's libraries, and the loader takes
// an interface library already open for the module's dependency on it.
void open_extension_interface()
{
    // The static's initializer runs once, so later calls cost no further dlopen; RTLD_NODELETE
    // keeps the library mapped even if a handle to it is closed.
    static void* const handle = dlopen(
        path_beside_library(reinterpret_cast<const void*>(&open_extension_interface), "libzvx.so").c_str(),
        RTLD_LAZY | RTLD_NODELETE);
    (void)handle;
}

// An extension module opened by path, with its entry point.
struct zvx_module {
    // Must be set before open(), which reads the file name from here.
    std::string path;
    shared_object library;
    // Non-null only after a successful open(); close() and a failed open() set it back to null.
    void* entry = nullptr;

    // False leaves the module closed.
    bool open()
    {
        // dlopen returns the copy already loaded while a handle to it is open, so a reload has to
        // give up its own handle first.
        close();
        open_extension_interface();
        // Only the module's own entry counts, not one found in a library it depends on.
        if (library.open(path, RTLD_NOW))
            entry = library.symbol("zvxFunction");
        if (entry && !library.owns(entry))
            entry = nullptr;
        if (!entry)
            library.close();
        return entry != nullptr;
    }
    void close()
    {
        entry = nullptr;
        library.close();
    }
};

}  // namespace internal

struct zvx_info : internal::zvx_module {
    std::string name;
    std::string folder;
};

struct ZVXLinker::zvx_info : internal::zvx_module {};

namespace {

// The two maps mirror each other: a name in modules is also in the set kept under its entry's
// folder, so functions that add or remove a name must update both.
struct zvx_function_registry {
    std::map<std::string, std::shared_ptr<zelv::zvx_info>> modules;
    std::map<std::string, std::set<std::string>> folders;
};

zvx_function_registry& registry()
{
    static zvx_function_registry instance;
    return instance;
}


}  // namespace

bool register_zvx_function(const std::string& name, const std::string& path)
{
    note_resolution_change();
    auto& r = registry();
    // The first registration of a name wins; a second one returns false and prints nothing.
    if (r.modules.count(name))
        return false;
    auto entry = std::make_shared<zelv::zvx_info>();
    entry->name = name;
    entry->path = path;
    entry->folder = file_path(path);
    // Opened before either map is touched, so a file that fails to load leaves no trace in the
    // table.
    if (!entry->open()) {
        io::write_out_flush(internal::printf_format(worker_gettext("无法加载 %s - 文件不存在或无效。\n"), path.c_str()));
        return false;
    }
    // The folder is read here because the next line moves entry away.
    r.folders[entry->folder].insert(name);
    r.modules[name] = std::move(entry);
    return true;
}

void reload_zvx_function(const std::string& name)
{
    note_resolution_change();
    auto& r = registry();
    // An unknown name is ignored. A known one is reopened in place, so its folder index needs no
    // update.
    auto it = r.modules.find(name);
    if (it != r.modules.end())
        it->second->open();
}

bool discard_zvx_functions_in_folder(const std::string& folder)
{
    note_resolution_change();
    auto& r = registry();
    // The key is built with file_path, as at registration, so that both have the same form.
    auto it = r.folders.find(file_path(folder + "/"));
    if (it == r.folders.end())
        return false;
    // The loop reads the folder's set while erasing from modules; the set itself goes only
    // afterwards.
    for (const auto& name : it->second)
        r.modules.erase(name);
    r.folders.erase(it);
    return true;
}

bool unregister_zvx_function_hard(const std::string& name)
{
    note_resolution_change();
    auto& r = registry();
    auto it = r.modules.find(name);
    if (it == r.modules.end())
        return false;
    // The folder comes from the module's entry, so that entry must be erased last. A set left
    // empty is dropped, which makes a later discard of that folder return false.
    auto folder = r.folders.find(it->second->folder);
    if (folder != r.folders.end()) {
        folder->second.erase(name);
        if (folder->second.empty())
            r.folders.erase(folder);
    }
    r.modules.erase(it);
    return true;
}

void unregister_zvx_function_soft(const std::string& name)
{
    note_resolution_change();
    ZVXLinker::instance().unload_by_name(name);
}

std::atomic<std::uint64_t> ZVXLinker::generation_{1};

std::atomic<std::uint64_t> internal::zvx_module_moves{1};

// Raises both counters by one. The functions here call it before they open or close a module, even
// if the opening then fails.
void ZVXLinker::changed()
{
    generation_.fetch_add(1, std::memory_order_acq_rel);
    internal::zvx_module_moves.fetch_add(1, std::memory_order_acq_rel);
}

namespace {

// The linker once made: every later lookup is one load, without the guard of a local static.
constinit std::atomic<ZVXLinker*> made_linker{nullptr};

}  // namespace

ZVXLinker& ZVXLinker::instance()
{
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the finished linker.
    if (ZVXLinker* made = made_linker.load(std::memory_order_acquire)) return *made;
    return []() __attribute__((noinline)) -> ZVXLinker& {
        static ZVXLinker linker;
        made_linker.store(&linker, std::memory_order_release);
        return linker;
    }();
}

// Returns the entry point of the module at path, opening it when needed, or null when it cannot be
// opened. With reload set, an open module is closed and opened again, so entry pointers handed out
// earlier must not be used any more.
void* ZVXLinker::get_function(const std::string& path, bool reload)
{
    auto it = modules_.find(path);
    if (it != modules_.end()) {
        auto& entry = *it->second;
        // An entry closed by unload_by_name or unload_all is still in the map with a null entry
        // point; it fails this test and is reopened below.
        if (entry.library.is_open() && entry.entry && !reload)
            return entry.entry;
        changed();
        if (entry.open())
            return entry.entry;
        modules_.erase(it);
        return nullptr;
    }
    changed();
    auto entry = std::make_shared<zvx_info>();
    entry->path = path;
    // Only an opened module is stored, so a path that failed is tried again on the next call.
    if (!entry->open())
        return nullptr;
    void* fn = entry->entry;
    modules_[path] = std::move(entry);
    return fn;
}

// Closes each module whose file_basename equals name, whatever its folder. The entries stay in the
// map, and get_function reopens them on demand.
void ZVXLinker::unload_by_name(const std::string& name)
{
    changed();
    for (auto& [path, entry] : modules_)
        if (file_basename(path) == name)
            entry->close();
}

void ZVXLinker::unload_all()
{
    changed();
    for (auto& [path, entry] : modules_)
        entry->close();
}

}  // namespace zelv
