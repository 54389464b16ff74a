#pragma once
// Forgetting the variables that hold native objects of a plug-in's classes before the plug-in is
// removed: every body on the active chain and the per-command function cache.

#include <zelvara/zv_ast_base/pcdata.hpp>

#include <vector>

namespace zelv {

// The id deciding whether an entry goes: -1 no symbol, -2 not a variable, -3 no value, -4 not an
// extern value, else the extern class id of its native object.
int extern_entry_id(const std::shared_ptr<symbol>& s);

void clear_extern_objects_in_body(pcdata* body, int id);
void clear_extern_objects_in_table(symbol_table& table, int id);

// Installed by the evaluator: the active body (null when none) and the per-command function cache.
void set_extern_release_sources(pcdata* (*active_body)(), symbol_table* (*command_cache)());

// The callback the plug-in manager calls with the removed plug-in's extern class ids.
void clear_extern_objects(const std::vector<int>& ids);

}  // namespace zelv
