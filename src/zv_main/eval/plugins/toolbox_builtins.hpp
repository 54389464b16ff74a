#pragma once
// Builtins over the toolbox registry: list_toolbox, toolbox_help, enable_toolbox, disable_toolbox.

#include <memory>
#include <string>
#include <vector>

namespace zelv {

class za_obj;

using builtin_inputs = std::vector<std::shared_ptr<const za_obj>>;
using builtin_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_list_toolbox(builtin_inputs& in, builtin_outputs& out);
void builtin_toolbox_help(builtin_inputs& in, builtin_outputs& out);
void builtin_enable_toolbox(builtin_inputs& in, builtin_outputs& out);
void builtin_disable_toolbox(builtin_inputs& in, builtin_outputs& out);
const std::string& list_toolbox_help();
const std::string& toolbox_help_help();
const std::string& enable_toolbox_help();
const std::string& disable_toolbox_help();

struct toolbox_result {
    bool readable = false;
    bool success = false;
    std::string message;
};
toolbox_result parse_toolbox_result(const std::string& text);

}  // namespace zelv
