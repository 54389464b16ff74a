#pragma once
// The elementwise power A.^B and realpow.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal {

void power_impl(value_inputs& in, value_outputs& out);
void realpow_impl(value_inputs& in, value_outputs& out);

// Whether some negative base element meets a fractional exponent element under implicit
// expansion (double or single operands).
template <class B, class E> bool power_result_is_complex(const matrix<B>& base, const matrix<E>& exponent);

// The typed drivers: the general path for dense codes 1-14 and the complex-promotion path for
// double and single pairs. out is a fresh array of the result type and broadcast size.
void run_power(const za_obj& base, const za_obj& exponent, za_obj& out);
void run_promoted_power(const za_obj& base, const za_obj& exponent, za_obj& out);
// The same decision by walking every expanded pair, for operands of any number of dimensions.
template <class B, class E> bool meets_under_expansion(const matrix<B>& base, const matrix<E>& exponent);
// x.^0.5 for floating bases into out, whose class (real or complex) the caller has chosen.
void run_square_root(const za_obj& base, za_obj& out);
// x.^N for N = 0, 2, 3, 4 into out (double for char and logical bases, else the base's class).
void run_fixed_power(int n, const za_obj& base, za_obj& out);

extern template bool meets_under_expansion<double, double>(const matrix<double>&, const matrix<double>&);
extern template bool meets_under_expansion<double, float>(const matrix<double>&, const matrix<float>&);
extern template bool meets_under_expansion<float, double>(const matrix<float>&, const matrix<double>&);
extern template bool meets_under_expansion<float, float>(const matrix<float>&, const matrix<float>&);
extern template bool power_result_is_complex<double, double>(const matrix<double>&, const matrix<double>&);
extern template bool power_result_is_complex<double, float>(const matrix<double>&, const matrix<float>&);
extern template bool power_result_is_complex<float, double>(const matrix<float>&, const matrix<double>&);
extern template bool power_result_is_complex<float, float>(const matrix<float>&, const matrix<float>&);

}  // namespace zelv::internal
