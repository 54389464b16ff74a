#pragma once
// Matrix division A\B and A/B, and the dense linear solve behind them.
#include <memory>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal {

void matrix_left_divide(value_inputs& in, value_outputs& out);
void matrix_right_divide(value_inputs& in, value_outputs& out);

// Left division of two dense 2-D operands (codes 1-14) into result.
void dense_divide_dispatch(const std::shared_ptr<const za_obj>& a, const std::shared_ptr<const za_obj>& b, za_obj& result);
// Element type code of a dense division, 0 for a pair outside codes 1-14.
int dense_divide_result_type(int a, int b);

// X := A\B for A (m x n) and B (m x k) of one floating element type, consumed by the call: LU for
// a square A, least squares for a tall one, a basic solution by pivoted QR for a wide one.
// Singular and rank-deficient systems write a warning and give a defined result.
template <class T> matrix<T> dense_solve(matrix<T> a, matrix<T> b);

extern template matrix<double> dense_solve<double>(matrix<double>, matrix<double>);
extern template matrix<float> dense_solve<float>(matrix<float>, matrix<float>);
extern template matrix<std::complex<double>> dense_solve<std::complex<double>>(matrix<std::complex<double>>,
                                                                               matrix<std::complex<double>>);
extern template matrix<std::complex<float>> dense_solve<std::complex<float>>(matrix<std::complex<float>>,
                                                                             matrix<std::complex<float>>);

}  // namespace zelv::internal
