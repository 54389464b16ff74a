#pragma once
// Help texts of builtins by name; the table keeps its own copy of each text registered here.

#include <string>

namespace zelv {

void register_help(const char* name, const char* text);
void register_help(const char* name, const std::string& text);
void unregister_help(const char* name);
void unregister_help(const std::string& name);
const char* lookup_help(const std::string& name);
const char* lookup_help(const char* name);
// Appends every registered name in ascending order, each followed by a tab.
void list_builtin_help_keywords(std::string& out);

}  // namespace zelv
