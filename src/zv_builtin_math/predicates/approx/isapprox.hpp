#pragma once
// isapprox: approximate equality of dense and sparse numeric operands.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_isapprox(value_inputs& in, value_outputs& out);
extern const char* const isapprox_help;

}  // namespace zelv::internal
