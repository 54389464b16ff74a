#pragma once
// Where plug-ins are looked for, the required plug-ins loaded at start-up, loading and unloading
// by name for the query keys.

#include <cstdint>
#include <string>

namespace zelv {

// ZELV_PLUGIN_PATH when it is set and not empty (made absolute), else the installation root;
// resolved on first use and kept, so later changes of the variable or the folder do not move it.
const std::string& plugin_root();
// Resolution behind plugin_root, for a given variable value (null: unset) and installation root.
std::string resolve_plugin_root(const char* variable, const std::string& installation_root);

// A plug-in name is one folder name: not empty, no "/" or "\", not "." or "..".
bool is_safe_plugin_name(const std::string& name);

// 0 loaded, 100 already loaded, others failed. With a result text: "OK" or the manager's message,
// nothing printed. Without: failures are written to the error stream.
std::int32_t load_named_plugin(const std::string& name, std::string* result);
// The manager's code; the text becomes "OK" (0, 101), "OKFE" (6), "MAN" (103) or its message.
std::int32_t unload_named_plugin(const std::string& name, std::string* result);

void load_required_plugins();
void unload_manual_plugins();

}  // namespace zelv
