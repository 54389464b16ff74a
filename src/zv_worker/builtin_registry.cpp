#include "printf_format.hpp"
#include "builtin_registry_internal.hpp"
#include "dynamic_library.hpp"
#include "unload_sweep.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <dlfcn.h>
#include <libintl.h>
#include <locale.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zelv {
namespace {

// Every shared builtin is also registered under this prefix.
constexpr std::string_view qualified_prefix = "builtin::";

struct library_record {
    internal::shared_object library;
    // Shared names: those registered outside any load (the "internal" record) kept sorted, those
    // of a library's load in registration order, repeats included, sorted only when listed.
    std::set<std::string> names;
    std::vector<std::string> loaded_names;
    // Tables the library registered at once while it loaded, held by reference (they live in the
    // library), with the domain their helps are translated in: each shared row's name and
    // qualified name are the library's names too.
    std::vector<std::pair<std::span<const builtin_row>, const char*>> tables;
    // What else the library registered while it loaded, withdrawn if the load fails. Helps in
    // registration order: withdrawing each (name, text) pair leaves what withdrawing the last
    // text of each name would.
    std::map<std::string, BuiltinFunction> internals;
    std::map<std::pair<std::string, std::string>, BuiltinFunction> overloads;
    std::vector<std::pair<std::string, const char*>> helps;
};

// Every shared name the record holds, each passed to fn at least once.
template <class F>
void for_each_name(const library_record& rec, F fn)
{
    for (const auto& name : rec.names)
        fn(name);
    for (const auto& name : rec.loaded_names)
        fn(name);
    std::string name, qualified(qualified_prefix);
    for (const auto& table : rec.tables)
        for (const builtin_row& row : table.first) {
            if (!row.function || row.scope != builtin_scope::shared)
                continue;
            name = row.name;
            fn(name);
            qualified.resize(qualified_prefix.size());
            qualified += name;
            fn(qualified);
        }
}

struct builtin_registry {
    std::atomic<bool> loading{false};
    library_record* current = nullptr;
    std::thread::id loader;
    std::map<std::string, library_record> libraries;
    // Hashed: start-up inserts every builtin twice (plain and qualified); listings sort.
    std::unordered_map<std::string, BuiltinFunction> shared;
    std::map<std::string, BuiltinFunction> internal;
    overload_table overloads;
    // Guards the maps; never held across a call into the loader.
    std::mutex mutex;
};

std::atomic<std::uint64_t> resolution_changes{0};
std::atomic<BuiltinFunction (*)(BuiltinFunction)> stand_in_resolver{nullptr};
std::atomic<bool> tables_kept_to_exit{false};

builtin_registry& registry()
{
    // Never destroyed: libraries closed by exit handlers still sweep it.
    static auto* instance = [] {
        auto* r = new builtin_registry;
        r->shared.reserve(2048);
        return r;
    }();
    return *instance;
}

// The record of the load in progress when the caller is the loading thread.
library_record* loading_record(builtin_registry& r)
{
    if (r.current && r.loader == std::this_thread::get_id())
        return r.current;
    return nullptr;
}

void sleep_20ms()
{
    timespec left{0, 20000000};
    while (nanosleep(&left, &left) == -1 && errno == EINTR) {
    }
}

template <class Map, class Key>
void erase_if_same(Map& map, const Key& key, typename Map::mapped_type value)
{
    auto it = map.find(key);
    if (it != map.end() && it->second == value)
        map.erase(it);
}

// Internal builtins and overloads recorded for a library, removed while still its own.
void withdraw_extras(builtin_registry& r, const library_record& rec)
{
    for (const auto& [name, fn] : rec.internals)
        erase_if_same(r.internal, name, fn);
    for (const auto& [key, fn] : rec.overloads) {
        auto it = r.overloads.find(key.first);
        if (it != r.overloads.end())
            erase_if_same(it->second, key.second, fn);
    }
}

}  // namespace

namespace internal {

void note_help_registration(const char* name, const char* text)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (library_record* rec = loading_record(r))
        rec->helps.emplace_back(name, text);
}

void note_help_registrations(const std::vector<std::pair<const char*, const char*>>& helps)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (library_record* rec = loading_record(r))
        for (const auto& [name, text] : helps)
            rec->helps.emplace_back(name, text);
}

std::function<void()> builtin_entries_in(void* handle)
{
    const object_extent extent(handle);
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::pair<std::string, BuiltinFunction>> shared, internals;
    std::vector<std::tuple<std::string, std::string, BuiltinFunction>> overloads;
    for (auto& [name, fn] : r.shared)
        if (extent.contains(reinterpret_cast<const void*>(fn)))
            shared.emplace_back(name, fn);
    for (auto& [name, fn] : r.internal)
        if (extent.contains(reinterpret_cast<const void*>(fn)))
            internals.emplace_back(name, fn);
    for (auto& [name, classes] : r.overloads)
        for (auto& [cls, fn] : classes)
            if (extent.contains(reinterpret_cast<const void*>(fn)))
                overloads.emplace_back(name, cls, fn);
    return [shared = std::move(shared), internals = std::move(internals),
            overloads = std::move(overloads)] {
        note_resolution_change();
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        for (auto& [name, fn] : shared)
            erase_if_same(r.shared, name, fn);
        for (auto& [name, fn] : internals)
            erase_if_same(r.internal, name, fn);
        for (auto& [name, cls, fn] : overloads) {
            auto it = r.overloads.find(name);
            if (it != r.overloads.end())
                erase_if_same(it->second, cls, fn);
        }
    };
}

}  // namespace internal

std::uint64_t resolution_generation()
{
    return resolution_changes.load(std::memory_order_acquire);
}

void note_resolution_change()
{
    resolution_changes.fetch_add(1, std::memory_order_acq_rel);
}

namespace {

// register_shared_function's entry, with the registry held and the loading record looked up.
void enter_shared(builtin_registry& r, library_record* rec, const std::string& name, BuiltinFunction fn)
{
    r.shared[name] = fn;
    if (rec)
        rec->loaded_names.push_back(name);
    else
        r.libraries["internal"].names.insert(name);
}

}  // namespace

void register_builtin_rows(std::span<const builtin_row> rows, const char* help_domain)
{
    const bool any_shared = std::any_of(rows.begin(), rows.end(), [](const builtin_row& row) {
        return row.function && row.scope != builtin_scope::internal;
    });
    if (any_shared)
        note_resolution_change();
    bool in_load = false;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        library_record* rec = loading_record(r);
        in_load = rec != nullptr;
        // The load's record keeps the table itself rather than a copy of each name.
        if (rec && any_shared)
            rec->tables.emplace_back(rows, help_domain);
        std::string name, qualified(qualified_prefix);
        for (const builtin_row& row : rows) {
            if (!row.function)
                continue;
            name = row.name;
            if (row.scope == builtin_scope::shared) {
                qualified.resize(qualified_prefix.size());
                qualified += name;
                if (rec) {
                    r.shared[name] = row.function;
                    r.shared[qualified] = row.function;
                } else {
                    enter_shared(r, rec, name, row.function);
                    enter_shared(r, rec, qualified, row.function);
                }
            } else if (row.scope == builtin_scope::overload) {
                r.overloads[name][row.class_name] = row.function;
                if (rec)
                    rec->overloads[{name, row.class_name}] = row.function;
            } else {
                r.internal[name] = row.function;
                if (rec)
                    rec->internals[name] = row.function;
            }
        }
    }
    // In the "C" message locale no catalogue is looked at (nor LANGUAGE): each text is its own
    // translation, as gettext would return it.
    const bool c_messages =
        uselocale(nullptr) == LC_GLOBAL_LOCALE && std::strcmp(std::setlocale(LC_MESSAGES, nullptr), "C") == 0;
    std::vector<std::pair<const char*, const char*>> helps;
    helps.reserve(rows.size());
    // Overload help names are composed; the help table keeps its own copy of each name.
    std::vector<std::string> composed;
    composed.reserve(rows.size());
    for (const builtin_row& row : rows)
        if (row.help) {
            const char* name = row.name;
            if (row.scope == builtin_scope::overload && row.class_name)
                name = composed.emplace_back(builtin_row_help_name(row)).c_str();
            helps.emplace_back(name, row.help);
        }
    // A loading library's table stays where it is while the library is loaded (its record holds
    // it by reference): the help table points at it. Helps are translated when read.
    if (!helps.empty())
        internal::register_help_texts(helps, in_load, c_messages ? nullptr : help_domain);
}

void withdraw_builtin_rows(std::span<const builtin_row> rows)
{
    if (builtin_tables_kept_to_exit())
        return;
    std::string qualified;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->help)
            unregister_help(builtin_row_help_name(*row).c_str());
        if (!row->function)
            continue;
        if (row->scope == builtin_scope::overload) {
            unregister_overload_function(row->name, row->class_name ? row->class_name : "");
        } else if (row->scope == builtin_scope::shared) {
            unregister_shared_function(row->name);
            qualified.assign(qualified_prefix);
            qualified += row->name;
            unregister_shared_function(qualified.c_str());
        } else {
            unregister_internal_function(row->name);
        }
    }
}

std::string builtin_row_help_name(const builtin_row& row)
{
    if (row.scope == builtin_scope::overload && row.class_name)
        return std::string(row.class_name) + "::" + row.name;
    return row.name;
}

BuiltinFunction builtin_behind(BuiltinFunction fn)
{
    const auto resolver = stand_in_resolver.load(std::memory_order_acquire);
    return resolver && fn ? resolver(fn) : fn;
}

void set_stand_in_resolver(BuiltinFunction (*resolver)(BuiltinFunction))
{
    stand_in_resolver.store(resolver, std::memory_order_release);
}

void register_shared_function(const char* name, BuiltinFunction fn)
{
    note_resolution_change();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    enter_shared(r, loading_record(r), name, fn);
}

void unregister_shared_function(const char* name)
{
    note_resolution_change();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.shared.erase(name);
}

bool lookup_shared_function(const std::string& name, BuiltinFunction& fn)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.shared.find(name);
    fn = it == r.shared.end() ? nullptr : it->second;
    return it != r.shared.end();
}

bool lookup_shared_function(const char* name, BuiltinFunction& fn)
{
    return lookup_shared_function(std::string(name), fn);
}

BuiltinFunction lookup_builtin_function(const std::string& name)
{
    BuiltinFunction fn = nullptr;
    if (!lookup_shared_function(name, fn))
        throw std::runtime_error(
            internal::printf_format(worker_gettext("未能从内建函数库中找到名称 %s 所对应的函数。"), name.c_str()));
    return fn;
}

BuiltinFunction lookup_builtin_function(const char* name)
{
    return lookup_builtin_function(std::string(name));
}

void register_internal_function(const char* name, BuiltinFunction fn)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.internal[name] = fn;
    if (library_record* rec = loading_record(r))
        rec->internals[name] = fn;
}

void unregister_internal_function(const char* name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.internal.erase(name);
}

BuiltinFunction lookup_internal_function(const char* name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.internal.find(name);
    return it == r.internal.end() ? nullptr : it->second;
}

void register_overload_function(const char* name, const char* class_name, BuiltinFunction fn)
{
    note_resolution_change();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& classes = r.overloads[name];
    if (!fn)
        return;
    classes[class_name] = fn;
    if (library_record* rec = loading_record(r))
        rec->overloads[{name, class_name}] = fn;
}

void unregister_overload_function(const char* name, const char* class_name)
{
    note_resolution_change();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.overloads.find(name);
    if (it != r.overloads.end())
        it->second.erase(class_name);
}

BuiltinFunction lookup_overload_function(const char* name, const char* class_name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.overloads.find(name);
    if (it == r.overloads.end())
        return nullptr;
    auto jt = it->second.find(class_name);
    return jt == it->second.end() ? nullptr : jt->second;
}

const overload_table* get_overload_functions()
{
    return &registry().overloads;
}

void collect_shared_function_name_list(std::string& out)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (const std::string* name : internal::sorted_names(r.shared)) {
        if (!out.empty())
            out += ';';
        out += *name;
    }
}

void collect_shared_function_names(std::set<std::string>& out)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& entry : r.shared)
        out.insert(entry.first);
}

void load_shared_library(const std::string& file)
{
    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (r.libraries.count(file)) {
            std::cout << internal::printf_format(worker_gettext("共享库 [%s] 已被载入。"), file.c_str()) << std::endl;
            return;
        }
    }
    bool expected = false;
    while (!r.loading.compare_exchange_weak(expected, true)) {
        expected = false;
        sleep_20ms();
    }

    library_record* rec;
    {
        std::lock_guard lock(r.mutex);
        rec = &r.libraries[file];
        r.current = rec;
        r.loader = std::this_thread::get_id();
    }
    internal::shared_object library;
    const bool ok = library.open(file, RTLD_GLOBAL | RTLD_LAZY);
    std::vector<std::pair<std::string, const char*>> failed_helps;
    {
        std::lock_guard lock(r.mutex);
        if (ok) {
            rec->library = std::move(library);
        } else {
            std::cout << library.error() << std::endl;
            note_resolution_change();
            // Whatever the library registered before it failed goes with it.
            for_each_name(*rec, [&r](const std::string& name) { r.shared.erase(name); });
            withdraw_extras(r, *rec);
            failed_helps = std::move(rec->helps);
            r.libraries.erase(file);
        }
        r.current = nullptr;
        r.loader = {};
    }
    for (const auto& [name, text] : failed_helps)
        internal::unregister_help_if_same(name, text);
    r.loading.store(false);
}

void load_shared_library(const char* file)
{
    load_shared_library(std::string(file));
}

void close_shared_library(const std::string& file)
{
    auto& r = registry();
    internal::shared_object library;
    std::vector<std::pair<std::string, const char*>> helps;
    library_record extras;
    if (builtin_tables_kept_to_exit()) {
        // The library closes as it always has; its record and entries stay to the end.
        {
            std::lock_guard lock(r.mutex);
            auto it = r.libraries.find(file);
            if (it == r.libraries.end())
                return;
            library = std::move(it->second.library);
        }
        library.close();
        return;
    }
    {
        std::lock_guard lock(r.mutex);
        auto it = r.libraries.find(file);
        if (it == r.libraries.end())
            return;
        for_each_name(it->second, [&r](const std::string& name) { r.shared.erase(name); });
        library = std::move(it->second.library);
        extras.internals = std::move(it->second.internals);
        extras.overloads = std::move(it->second.overloads);
        helps = std::move(it->second.helps);
        r.libraries.erase(it);
    }
    note_resolution_change();
    // Not under the lock: the library's exit handlers unregister through this registry.
    library.close();
    {
        std::lock_guard lock(r.mutex);
        withdraw_extras(r, extras);
    }
    for (const auto& [name, text] : helps)
        internal::unregister_help_if_same(name, text);
}

void close_shared_library(const char* file)
{
    close_shared_library(std::string(file));
}

std::vector<registered_entry> library_registrations(const std::string& file)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<registered_entry> out;
    auto it = r.libraries.find(file);
    if (it == r.libraries.end())
        return out;
    const library_record& rec = it->second;
    std::set<std::string> seen_helps;
    // Tables' internals and overloads are in the record's maps as well.
    std::set<std::pair<std::string, std::string>> tabled_internals, tabled_overloads;
    for (const auto& [table, domain] : rec.tables)
        for (const builtin_row& row : table) {
            if (row.help)
                seen_helps.insert(builtin_row_help_name(row));
            const std::string class_name = row.class_name ? row.class_name : "";
            if (row.function && row.scope == builtin_scope::internal)
                tabled_internals.emplace(row.name, class_name);
            if (row.function && row.scope == builtin_scope::overload)
                tabled_overloads.emplace(row.name, class_name);
            out.push_back({row.name, row.scope, class_name, row.function != nullptr, row.help,
                           row.help ? domain : nullptr});
        }
    // One at a time: shared names (each also under its qualified name), internals and overloads.
    std::set<std::string> shared;
    for (const auto& name : rec.loaded_names)
        if (name.compare(0, qualified_prefix.size(), qualified_prefix) != 0)
            shared.insert(name);
    for (const auto& name : shared)
        out.push_back({name, builtin_scope::shared, "", true, nullptr, nullptr});
    for (const auto& [name, fn] : rec.internals)
        if (!tabled_internals.count({name, ""}))
            out.push_back({name, builtin_scope::internal, "", true, nullptr, nullptr});
    for (const auto& [key, fn] : rec.overloads)
        if (!tabled_overloads.count(key))
            out.push_back({key.first, builtin_scope::overload, key.second, true, nullptr, nullptr});
    // Helps given as written go with the entry they name, or stand as topics of their own.
    for (const auto& help : rec.helps) {
        // Named, not bound: clang 14 cannot capture a structured binding in a lambda.
        const std::string& name = help.first;
        const auto& text = help.second;
        if (!seen_helps.insert(name).second)
            continue;
        auto owner = std::find_if(out.begin(), out.end(), [&name](const registered_entry& entry) {
            return !entry.help && (entry.scope == builtin_scope::overload
                                       ? entry.class_name + "::" + entry.name == name
                                       : entry.scope == builtin_scope::shared && entry.name == name);
        });
        if (owner != out.end())
            owner->help = text;
        else
            out.push_back({name, builtin_scope::shared, "", false, text, nullptr});
    }
    return out;
}

void keep_builtin_tables_to_exit()
{
    tables_kept_to_exit.store(true, std::memory_order_release);
}

bool builtin_tables_kept_to_exit()
{
    return tables_kept_to_exit.load(std::memory_order_acquire);
}

}  // namespace zelv

namespace zelv::internal {

std::map<std::string, std::set<std::string>> builtin_library_names()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::map<std::string, std::set<std::string>> out;
    for (const auto& [file, record] : r.libraries) {
        auto& names = out.emplace(file, std::set<std::string>()).first->second;
        for_each_name(record, [&names](const std::string& name) { names.insert(name); });
    }
    return out;
}

}  // namespace zelv::internal
