#pragma once
// Vector and matrix norms: the kernels that norm, cond, null, rref and the page-wise norms share,
// and norm_impl, which reads the selector and picks one of them.
#include <complex>

#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/lapack_layer.hpp"

namespace zelv {
template <class T> class sparse_matrix;
}

namespace zelv::internal {

enum norm_kind : int { p_norm = 0, one_norm = 1, two_norm = 2, inf_norm = 3, neg_inf_norm = 4 };

// The norm of count contiguous elements and of zeros more elements that are 0 (the positions a
// sparse vector stores nothing at). p_norm with p = 0 is Inf; a NaN element gives NaN, an
// infinite one Inf (not for neg_inf_norm). The general p-norm is scaled by the largest
// magnitude (the smallest for p < 0), so it neither overflows nor underflows on the way.
template <class T>
lapack::real_t<T> vector_norm(const T* data, long count, norm_kind kind, double p, long zeros = 0);

// one_norm, two_norm (largest singular value) or inf_norm of a column-major rows x cols matrix
// with leading dimension rows; 0 for no elements and for the vector kinds.
template <class T> lapack::real_t<T> dense_matrix_norm(const T* data, long rows, long cols, norm_kind kind);

// one_norm or inf_norm of a sparse matrix; two_norm throws std::runtime_error unless a stored
// value is NaN or infinite.
template <class T> lapack::real_t<T> sparse_matrix_norm(const sparse_matrix<T>& s, norm_kind kind);

// result := the norm of a selected by p (a number, or a text among "inf", "-inf", "fro"), a real
// scalar of a's precision.
void norm_impl(const za_obj& a, const za_obj& p, za_obj& result);

#define ZV_NORM_KERNELS_EXTERN(T)                                                                        \
    extern template lapack::real_t<T> vector_norm<T>(const T*, long, norm_kind, double, long);          \
    extern template lapack::real_t<T> dense_matrix_norm<T>(const T*, long, long, norm_kind);            \
    extern template lapack::real_t<T> sparse_matrix_norm<T>(const sparse_matrix<T>&, norm_kind);
ZV_NORM_KERNELS_EXTERN(double)
ZV_NORM_KERNELS_EXTERN(float)
ZV_NORM_KERNELS_EXTERN(std::complex<double>)
ZV_NORM_KERNELS_EXTERN(std::complex<float>)
#undef ZV_NORM_KERNELS_EXTERN

}  // namespace zelv::internal
