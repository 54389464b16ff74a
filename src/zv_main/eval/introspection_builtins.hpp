/*
 * Declares the handlers of import and localfunctions with their help texts, which the language
 * builtin table registers side by side.
 */
#pragma once
// import and localfunctions.

#include <zelvara/zv_ast_base/symbol.hpp>

#include <string>

namespace zelv {

void builtin_import(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& import_help();
void builtin_localfunctions(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& localfunctions_help();

}  // namespace zelv
