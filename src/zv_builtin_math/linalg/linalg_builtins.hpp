/*
 * Declares entry points that share one signature, reading an argument list and filling an output
 * list, together with a help text for each.
 */
#pragma once
// The registered builtins of the matrix operators and the transposes.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_mtimes(value_inputs& in, value_outputs& out);
void builtin_mldivide(value_inputs& in, value_outputs& out);
void builtin_mrdivide(value_inputs& in, value_outputs& out);
void builtin_mpower(value_inputs& in, value_outputs& out);
void builtin_transpose(value_inputs& in, value_outputs& out);
void builtin_ctranspose(value_inputs& in, value_outputs& out);
void builtin_power(value_inputs& in, value_outputs& out);
void builtin_realpow(value_inputs& in, value_outputs& out);

// The extern is needed in the defining source too: without it these const pointers would be local
// to that source and fail to link elsewhere.
extern const char* const mtimes_help;
extern const char* const mldivide_help;
extern const char* const mrdivide_help;
extern const char* const mpower_help;
extern const char* const transpose_help;
extern const char* const ctranspose_help;
extern const char* const power_help;
extern const char* const realpow_help;

}  // namespace zelv::internal
