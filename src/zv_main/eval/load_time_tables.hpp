#pragma once
// Constant tables the interpreter library builds at load: plug-in operator ids of the operator
// builtins, names of the symbol kinds and the plug-ins required at start-up.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelv {

// Operator builtin name -> plug-in operator id ("unknown" 0 to "ctranspose" 25).
const std::map<std::string, int>& builtin_operator_ids();
// The id of an operator builtin name; 0 ("unknown") for any other name.
int plugin_operator_id(const std::string& builtin_name);

// Indexed by symbol kind 0 to 5.
const std::vector<std::string>& symbol_kind_names();

// Loaded at start-up from the plug-in folder, in this order.
const std::set<std::string>& required_plugins();

}  // namespace zelv
