#pragma once
// bsxfun: a two-argument function applied with implicit expansion.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

void builtin_bsxfun(value_inputs& in, value_outputs& out);
extern const char* const bsxfun_help;

}  // namespace zelv::internal
