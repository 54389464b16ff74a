#pragma once
// The typed loops of idivide, made in a unit per group of integer classes (idivide_signed.cpp,
// idivide_unsigned.cpp); builtin_idivide in idivide.cpp picks them.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

enum rounding { round_fix = 0, round_floor = 1, round_ceil = 2, round_nearest = 3 };

// z = idivide(x, y) of the operands in[0], in[1] into the prepared out[0], rounded by mode.
template <class A, class B, class Out>
void idivide_run(const value_inputs& in, value_outputs& out, int mode);

}  // namespace zelv::internal
