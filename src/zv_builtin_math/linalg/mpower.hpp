#pragma once
// The matrix power A^B.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal {

void mpower_impl(value_inputs& in, value_outputs& out);

// A^p for a square dense A by repeated squaring; a negative p inverts A first (a singular A then
// gives +Inf, or 0 for complex elements, and a warning).
template <class T> matrix<T> mpower_dense_int(const matrix<T>& a, long p);

// A^b (b_is_exponent) or a^B through the eigendecomposition of the matrix operand; a and b are
// of one floating type, the scalar one 1 x 1. Fills out with a real or a complex result.
template <class T> void mpower_eig(const matrix<T>& a, const matrix<T>& b, za_obj& out);

}  // namespace zelv::internal
