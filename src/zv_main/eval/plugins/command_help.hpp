#pragma once
// The builtin help: an overview, the help of a base-workspace variable, of an encrypted script
// file, or the registered help of a builtin or plug-in function; for an unknown name the help of
// the one close known name, or the list of close names.

#include <memory>
#include <string>
#include <vector>

namespace zelv {

class za_obj;
class symbol;

void builtin_help(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& help_help();

// The help text of a name, or null; valid until the next call.
const char* find_help_text(const std::string& name);
// Prints the help of a visible variable and answers true; false (nothing printed) otherwise.
bool describe_variable_help(const symbol& s);
void report_help_not_found(const std::string& name);
void show_help_overview();

}  // namespace zelv
