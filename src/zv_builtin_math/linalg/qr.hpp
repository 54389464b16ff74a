#pragma once
// The Householder QR wrappers that qr and the least-squares solves share.
#include <complex>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

// ?geqrf in place: R above the diagonal, reflectors below; returns info.
template <class T> int lapack_geqrf(matrix<T>& a, T* tau);
// Q from the reflectors, in place: m x n when econ and m > n, else m x m (the array is resized).
template <class T> int lapack_orgqr(matrix<T>& a, const T* tau, bool econ);
// ?geqp3 in place with 1-based column pivots in jpvt (zeros on entry: every column free).
template <class T> int lapack_geqp3(matrix<T>& a, T* tau, int* jpvt);

#define ZV_QR_EXTERN(T)                                                   \
    extern template int lapack_geqrf<T>(matrix<T>&, T*);                  \
    extern template int lapack_orgqr<T>(matrix<T>&, const T*, bool);      \
    extern template int lapack_geqp3<T>(matrix<T>&, T*, int*);
ZV_QR_EXTERN(double)
ZV_QR_EXTERN(float)
ZV_QR_EXTERN(std::complex<double>)
ZV_QR_EXTERN(std::complex<float>)
#undef ZV_QR_EXTERN

}  // namespace zelv

namespace zelv::internal {

// qr of a sparse floating value (codes 26-29) with one, two or three outputs: R; Q and R with
// A = Q*R; Q, R and P with A*P = Q*R (under vector, the 1-based row with A(:,P) = Q*R). Q is m x
// m and R m x n, sparse of the input's class.
void sparse_qr(const za_obj& a, value_outputs& out, bool vector);

}  // namespace zelv::internal
