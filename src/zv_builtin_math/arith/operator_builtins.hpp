/*
 * Gives the elementwise operators one common signature, operands in `in` and the result in `out`,
 * so that a registration row can hold a pointer to them.
 */
#pragma once
// The registered builtins of the elementwise operators.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_plus(value_inputs& in, value_outputs& out);
void builtin_minus(value_inputs& in, value_outputs& out);
void builtin_times(value_inputs& in, value_outputs& out);
void builtin_rdivide(value_inputs& in, value_outputs& out);
void builtin_ldivide(value_inputs& in, value_outputs& out);
void builtin_mod(value_inputs& in, value_outputs& out);
void builtin_rem(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
