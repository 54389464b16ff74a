#pragma once
// The rounding builtins ceil, floor, fix and round.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

enum class duration_rounding { up, down, nearest };

// ceil, floor and round of a duration (first input) to whole seconds or to the time unit named by
// the second input.
za_obj round_duration_value(const value_inputs& in, duration_rounding dir);

// round(X, N) and round(X, N, type), the counts already checked.
void round_digits(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
