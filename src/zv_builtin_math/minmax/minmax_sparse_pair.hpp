#pragma once
// max(A, B) and min(A, B) with a sparse operand: the result is sparse, logical for two logical
// operands, otherwise complex when either operand is and single when either is single.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "minmax/minmax_comparator.hpp"

namespace zelv::internal {

// Two inputs of which at least one is sparse (double, single, complex or logical) and the other
// sparse or a dense two-dimensional array of those classes, under the calling thread's active
// comparator of kind Kind. Throws std::invalid_argument for integer, non-numeric and N-D operands
// and for shapes that do not expand, before the output is touched; writes out[0] when the result
// is complete.
template <CLASSNAME Kind> void sparse_minmax_two_input(const value_inputs& in, value_outputs& out);

extern template void sparse_minmax_two_input<maximum_kind>(const value_inputs&, value_outputs&);
extern template void sparse_minmax_two_input<minimum_kind>(const value_inputs&, value_outputs&);

}  // namespace zelv::internal
