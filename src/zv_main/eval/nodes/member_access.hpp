#pragma once
// Member reads a.b, a.(expr) and member stores a.b = v, nested targets included.

#include "eval/nodes/evaluator.hpp"

namespace zelv {

// True for an array value without elements (numeric, char, logical, string, cell, struct).
bool value_is_empty(const za_obj& v);

value_ptr eval_cell_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_cell_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_struct_get(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);
value_ptr eval_struct_set(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node);

}  // namespace zelv
