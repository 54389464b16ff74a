#pragma once
// input: prompts through the front-end and evaluates or returns the user's line.

#include <zelvara/zv_ast_base/symbol.hpp>

#include <string>

namespace zelv {

void builtin_input(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& input_help();
// \\ \f \n \r \t \v become their characters; any other backslash stays as it is.
std::string expand_prompt_escapes(const std::string& text);

}  // namespace zelv
