#pragma once
// The matrix product A*B.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal {

void mtimes_impl(value_inputs& in, value_outputs& out);
void mtimes_dense(value_inputs& in, value_outputs& out);

// y := A*x and R := A*B on arrays already sized for the product (contiguous columns).
template <class T> void gemv_product(const matrix<T>& a, const matrix<T>& x, matrix<T>& y);
template <class T> void gemm_product(const matrix<T>& a, const matrix<T>& b, matrix<T>& r);

// The product of two 2-D arrays of one floating element type with matching inner sizes.
template <class T> matrix<T> dense_product(const matrix<T>& a, const matrix<T>& b);

#define ZV_PRODUCT_EXTERN(T)                                                                  \
    extern template void gemv_product<T>(const matrix<T>&, const matrix<T>&, matrix<T>&);   \
    extern template void gemm_product<T>(const matrix<T>&, const matrix<T>&, matrix<T>&);   \
    extern template matrix<T> dense_product<T>(const matrix<T>&, const matrix<T>&);
ZV_PRODUCT_EXTERN(double)
ZV_PRODUCT_EXTERN(float)
ZV_PRODUCT_EXTERN(std::complex<double>)
ZV_PRODUCT_EXTERN(std::complex<float>)
#undef ZV_PRODUCT_EXTERN

}  // namespace zelv::internal
