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

namespace internal {
// Field read of a struct: one element gives its value, any other count a comma list.
value_ptr struct_field_value(const za_obj& base, const std::string& name);
// Stores a field into a scalar struct held by `target` in place; void or an empty array
// becomes a 1x1 struct first.
void store_struct_field(za_obj& target, const std::string& name, const std::shared_ptr<const za_obj>& value);
}  // namespace internal

}  // namespace zelv
