#pragma once
// Parenthesis indexing of tables and timetables: T(rows,vars) reference, assignment and deletion.
#include <memory>
#include <vector>

#include "subscript_state.hpp"

namespace zelv::internal {

// The block builtin's table form: [T, rows, vars] with one output slot, or [T, rows, vars, V]
// with none. An undefined T that receives a table or timetable becomes one.
void table_block(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out, bool reference);

}  // namespace zelv::internal
