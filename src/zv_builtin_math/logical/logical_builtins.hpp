#pragma once
// The registered builtins of the logical operators and their help texts.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

// The operator entries of &, | and ~ take exactly one output; xor is the entry itself.
void builtin_and(value_inputs& in, value_outputs& out);
void builtin_or(value_inputs& in, value_outputs& out);
void builtin_xor(value_inputs& in, value_outputs& out);
void builtin_not(value_inputs& in, value_outputs& out);

extern const char* const and_help;
extern const char* const or_help;
extern const char* const xor_help;
extern const char* const not_help;

}  // namespace zelv::internal
