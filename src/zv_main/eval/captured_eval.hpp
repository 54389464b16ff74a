#pragma once
// Command text evaluated with its three output streams captured apart.

#include <cstdint>
#include <memory>
#include <string>

namespace zelv {

class za_obj;

// Runs the text in the workspace named by scope (1 current, 2 base, 3 caller) without assigning
// or showing ans. The result is the one value returned, or a variable list of all of them; a
// failure gives a value of type 0 and appends its message to errors. The captured texts are
// appended to output, warnings and errors. Stop words thrown as texts pass through.
void evalc_internal_impl(std::string text, int count, std::int32_t scope, std::shared_ptr<za_obj>& result,
                         std::string& output, std::string& warnings, std::string& errors);

}  // namespace zelv
