#pragma once
// The elementwise power A.^B, as the matrix power uses it for two scalars.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void power_impl(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal
