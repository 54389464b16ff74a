#pragma once
// The entries of the six comparisons and their registered builtins.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

// Each entry routes its two operands: a sparse operand goes to the sparse comparison, categorical
// operands are prepared for comparison by codes or names, text facing a string array becomes
// string arrays (eq hands such pairs to strcmp), and all else goes to the operator's typed dispatch.
void compare_lt(value_inputs& in, value_outputs& out);
void compare_le(value_inputs& in, value_outputs& out);
void compare_gt(value_inputs& in, value_outputs& out);
void compare_ge(value_inputs& in, value_outputs& out);
void compare_ne(value_inputs& in, value_outputs& out);
void compare_eq(value_inputs& in, value_outputs& out);

// The registered forms: exactly one output.
void builtin_lt(value_inputs& in, value_outputs& out);
void builtin_le(value_inputs& in, value_outputs& out);
void builtin_gt(value_inputs& in, value_outputs& out);
void builtin_ge(value_inputs& in, value_outputs& out);
void builtin_ne(value_inputs& in, value_outputs& out);
void builtin_eq(value_inputs& in, value_outputs& out);

extern const char* const lt_help;
extern const char* const le_help;
extern const char* const gt_help;
extern const char* const ge_help;
extern const char* const ne_help;
extern const char* const eq_help;

}  // namespace zelv::internal
