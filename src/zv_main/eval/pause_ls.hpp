#pragma once
// pause: waits a number of seconds or until an interrupt, with an on/off switch;
// ls: the system's folder listing, run with an argument vector.

#include <zelvara/zv_ast_base/symbol.hpp>

#include <string>

namespace zelv {

void builtin_pause(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& pause_help();
void builtin_ls(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& ls_help();
// Off unless the setting "enable_start_gdb" of the module "developer" is true.
void builtin_start_gdb(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& start_gdb_help();

}  // namespace zelv
