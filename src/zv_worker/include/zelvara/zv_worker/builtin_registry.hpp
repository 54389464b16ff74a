#pragma once
// Shared, internal and overload builtins, and the builtin libraries that register them.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace zelv {

class za_obj;

using BuiltinFunction = void (*)(std::vector<std::shared_ptr<const za_obj>>& inputs,
                                 std::vector<std::shared_ptr<za_obj>>& outputs);
using overload_table = std::map<std::string, std::map<std::string, BuiltinFunction>>;

enum class builtin_scope { shared, internal, overload };

// A shared function goes under its name and "builtin::" + name, an internal one under its name
// alone, an overload under its name for class_name. The help (untranslated source text, in the
// "zelv_builtin" domain) goes under the name, for an overload under class_name + "::" + name.
// A row without a function is a help topic; a row without help registers none.
struct builtin_row {
    const char* name;
    BuiltinFunction function;
    const char* help;
    builtin_scope scope = builtin_scope::shared;
    const char* class_name = nullptr;
};

// The name a row's help is registered under.
std::string builtin_row_help_name(const builtin_row& row);

// Registers a table's rows as registering them one after the other would, each help text
// translated in help_domain first (a null domain: as written), under one hold of each table.
void register_builtin_rows(std::span<const builtin_row> rows, const char* help_domain);
// Withdraws what registering the rows registered, last row first; nothing once the tables are
// kept to the process's exit.
void withdraw_builtin_rows(std::span<const builtin_row> rows);

// What fn stands for when it is a stand-in registered for a builtin of a library opened on its
// first call: that builtin, its library opened now; fn itself for any other function, or when the
// library cannot be opened (a call of the stand-in then raises why). Stand-ins are told apart by
// the resolver their registrar sets, null to withdraw it.
BuiltinFunction builtin_behind(BuiltinFunction fn);
void set_stand_in_resolver(BuiltinFunction (*resolver)(BuiltinFunction));

void register_shared_function(const char* name, BuiltinFunction fn);
void unregister_shared_function(const char* name);
bool lookup_shared_function(const std::string& name, BuiltinFunction& fn);
bool lookup_shared_function(const char* name, BuiltinFunction& fn);
// Throws std::runtime_error when the name is not registered.
BuiltinFunction lookup_builtin_function(const std::string& name);
BuiltinFunction lookup_builtin_function(const char* name);

void register_internal_function(const char* name, BuiltinFunction fn);
void unregister_internal_function(const char* name);
BuiltinFunction lookup_internal_function(const char* name);

void register_overload_function(const char* name, const char* class_name, BuiltinFunction fn);
void unregister_overload_function(const char* name, const char* class_name);
BuiltinFunction lookup_overload_function(const char* name, const char* class_name);
const overload_table* get_overload_functions();

// Appends the shared names in ascending order, separated by ";".
void collect_shared_function_name_list(std::string& out);
void collect_shared_function_names(std::set<std::string>& out);

// Changes whenever what a function name resolves to may have changed: a shared or overload
// builtin registered or withdrawn, an extension module name registered or dropped. Callers that
// cache name resolutions compare it; owners of other name sources call note_resolution_change.
std::uint64_t resolution_generation();
void note_resolution_change();

void load_shared_library(const std::string& file);
void load_shared_library(const char* file);
void close_shared_library(const std::string& file);
void close_shared_library(const char* file);

// One entry of what a library registered while load_shared_library loaded it: a table row, or a
// function or help registered on its own. The help is the text as the library gave it (untranslated
// in the "C" message locale) and help_domain the domain it is translated in, null for a help
// registered as written.
struct registered_entry {
    std::string name;
    builtin_scope scope = builtin_scope::shared;
    std::string class_name;
    bool function = false;
    const char* help = nullptr;
    const char* help_domain = nullptr;
};

// Every entry of a loaded library, its tables' rows first in their order; empty for a file not
// loaded by load_shared_library.
std::vector<registered_entry> library_registrations(const std::string& file);

// For a process that is ending: the builtin tables stay as they are until it exits. Libraries
// closed from here on are closed as before, but they and their exit handlers leave their builtins
// registered, as nothing reads the tables again.
void keep_builtin_tables_to_exit();
bool builtin_tables_kept_to_exit();

}  // namespace zelv
