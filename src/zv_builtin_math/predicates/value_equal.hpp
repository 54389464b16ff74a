#pragma once
// isequal and isequaln: equality of values of every kind, and the builtins over it.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// True when a and b are equal; with NanEqual two NaNs count as equal. Containers are walked
// with an explicit stack, so deeply nested data does not deepen the native stack.
template <bool NanEqual> bool values_equal(const za_obj& a, const za_obj& b);
extern template bool values_equal<false>(const za_obj&, const za_obj&);
extern template bool values_equal<true>(const za_obj&, const za_obj&);

void builtin_isequal(value_inputs& in, value_outputs& out);
void builtin_isequaln(value_inputs& in, value_outputs& out);

extern const char* const isequal_help;
extern const char* const isequaln_help;

}  // namespace zelv::internal
