#pragma once
// inv, det and rcond, and the inverse of one value that the condition number uses.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

// out := inv(a) for a value of code 9-12 ("不支持这种类型的输入。" otherwise).
void inverse_impl(const za_obj& a, za_obj& out);

}  // namespace zelv::internal
