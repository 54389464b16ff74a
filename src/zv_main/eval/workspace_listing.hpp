#pragma once
// The workspace variable listings who and whos.

#include <zelvara/zv_ast_base/symbol.hpp>

#include <string>

namespace zelv {

void builtin_who(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_whos(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& who_help();
const std::string& whos_help();

}  // namespace zelv
