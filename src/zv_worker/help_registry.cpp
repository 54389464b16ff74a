#include "builtin_registry_internal.hpp"
#include "unload_sweep.hpp"

#include <zelvara/zv_worker/help_registry.hpp>
#include <zelvara/zv_worker/path_loader.hpp>

#include <libintl.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelv {
namespace {

// The table owns a copy of each text, or, for a loading library's table, points at the text where
// it lies; the caller's pointer is also kept as an address, so that closing the library it points
// into withdraws the entry.
// A text with a domain is translated when it is read: start-up registers a help for every
// builtin, and most are never read.
struct help_entry {
    std::string copy;
    const char* in_place = nullptr;
    const char* origin = nullptr;
    const char* domain = nullptr;

    const char* text() const
    {
        const char* written = in_place ? in_place : copy.c_str();
        return domain ? dgettext(domain, written) : written;
    }
};

struct help_table {
    std::mutex mutex;
    // Hashed: start-up inserts a text for every builtin; the keyword listing sorts.
    std::unordered_map<std::string, help_entry> texts;
    // The domains of the entries, held as long as the table (a library's name for one may go
    // with the library).
    std::list<std::string> domains;

    const char* domain_named(const char* name)
    {
        if (!name)
            return nullptr;
        for (const std::string& d : domains)
            if (d == name)
                return d.c_str();
        return domains.emplace_back(name).c_str();
    }
};

help_table& table()
{
    // Never destroyed: libraries closed by exit handlers still sweep it.
    static auto* instance = [] {
        auto* t = new help_table;
        t->texts.reserve(1024);
        return t;
    }();
    return *instance;
}

const char* lookup_table(const std::string& name)
{
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.texts.find(name);
    return it == t.texts.end() ? nullptr : it->second.text();
}

// Help of a loaded toolbox plug-in function: the plug-in manager is not part of this build yet,
// so this source has no text to offer.
const char* lookup_plugin_help(const std::string&)
{
    return nullptr;
}

}  // namespace

namespace internal {

void unregister_help_if_same(const std::string& name, const char* text)
{
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.texts.find(name);
    if (it != t.texts.end() && it->second.origin == text)
        t.texts.erase(it);
}

std::function<void()> help_entries_in(void* handle)
{
    const object_extent extent(handle);
    auto& t = table();
    std::lock_guard lock(t.mutex);
    std::vector<std::pair<std::string, const char*>> found;
    for (const auto& [name, entry] : t.texts)
        if (extent.contains(entry.origin))
            found.emplace_back(name, entry.origin);
    return [found = std::move(found)] {
        for (const auto& [name, text] : found)
            unregister_help_if_same(name, text);
    };
}

}  // namespace internal

namespace internal {

void register_help_texts(const std::vector<std::pair<const char*, const char*>>& helps, bool in_place,
                         const char* domain)
{
    {
        auto& t = table();
        std::lock_guard lock(t.mutex);
        const char* held_domain = t.domain_named(domain);
        for (const auto& [name, text] : helps) {
            help_entry& entry = t.texts[name];
            if (in_place) {
                entry.copy.clear();
                entry.in_place = text ? text : "";
            } else {
                entry.copy = text ? text : "";
                entry.in_place = nullptr;
            }
            entry.origin = text;
            entry.domain = held_domain;
        }
    }
    note_help_registrations(helps);
}

}  // namespace internal

void register_help(const char* name, const char* text)
{
    {
        auto& t = table();
        std::lock_guard lock(t.mutex);
        t.texts[name] = help_entry{text ? text : "", nullptr, text};
    }
    internal::note_help_registration(name, text);
}

void register_help(const char* name, const std::string& text)
{
    register_help(name, text.c_str());
}

void unregister_help(const char* name)
{
    auto& t = table();
    std::lock_guard lock(t.mutex);
    t.texts.erase(name);
}

void unregister_help(const std::string& name)
{
    unregister_help(name.c_str());
}

const char* lookup_help(const std::string& name)
{
    static const std::string builtin_prefix = "builtin::";
    if (name.compare(0, builtin_prefix.size(), builtin_prefix) == 0)
        return lookup_table(name.substr(builtin_prefix.size()));
    if (const char* text = lookup_script_help(name))
        return text;
    if (const char* text = lookup_plugin_help(name))
        return text;
    return lookup_table(name);
}

const char* lookup_help(const char* name)
{
    return lookup_help(std::string(name));
}

void list_builtin_help_keywords(std::string& out)
{
    auto& t = table();
    std::lock_guard lock(t.mutex);
    for (const std::string* name : internal::sorted_names(t.texts)) {
        out += *name;
        out += '\t';
    }
}

}  // namespace zelv
