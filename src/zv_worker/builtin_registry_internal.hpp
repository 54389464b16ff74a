#pragma once
// Hooks between the help table and the builtin-library records.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zelv::internal {

// Records a help registration against the library being loaded by the calling thread, if any.
void note_help_registration(const char* name, const char* text);
// Enters each (name, text) pair as register_help would, in order. in_place: the texts stay where
// they are for as long as their entries (a loading library's own table or their translations),
// so the table holds them there rather than a copy. domain: the texts are untranslated and are
// translated in that message domain when they are looked up (nullptr: as written).
void register_help_texts(const std::vector<std::pair<const char*, const char*>>& helps, bool in_place = false,
                         const char* domain = nullptr);
// note_help_registration of each pair, in order, under one hold of the registry.
void note_help_registrations(const std::vector<std::pair<const char*, const char*>>& helps);
// Removes the entry only while it still holds this text.
void unregister_help_if_same(const std::string& name, const char* text);

// The names each builtin library record holds, by file name ("internal" for registrations made
// outside any library load).
std::map<std::string, std::set<std::string>> builtin_library_names();

// The names a hashed table is keyed by, in ascending order, for its listings.
template <class Table>
std::vector<const std::string*> sorted_names(const Table& table)
{
    std::vector<const std::string*> names;
    names.reserve(table.size());
    for (const auto& entry : table)
        names.push_back(&entry.first);
    std::sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    return names;
}

}  // namespace zelv::internal
