#pragma once
// Eigenvalues and eigenvectors of dense square matrices through LAPACKE: the symmetric or
// Hermitian driver when the matrix is exactly so, the general one otherwise, and the generalized
// driver for pairs.
#include <complex>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// A (code of T, 2-D square) unchanged; e, V, D, W overwritten as the job pair (jobvl, jobvr)
// asks: (N, N) e; (N, V) V and D; (V, V) V, D and W. The symmetric branch sets e, V, W and, with
// jobvr V, D. Real T keeps real outputs when every eigenvalue is real. A matrix holding NaN or
// Inf gives NaN results without LAPACK. Returns LAPACK's info.
template <class T> int eig_standard(const za_obj& a, za_obj& e, za_obj& v, za_obj& d, za_obj& w, char jobvl, char jobvr);

// A*V = B*V*D with the same roles; A and B of T's code.
template <class T>
int eig_generalized(const za_obj& a, const za_obj& b, za_obj& e, za_obj& v, za_obj& d, za_obj& w, char jobvl,
                    char jobvr);

#define ZV_EIGEN_EXTERN(T)                                                                                    \
    extern template int eig_standard<T>(const za_obj&, za_obj&, za_obj&, za_obj&, za_obj&, char, char);      \
    extern template int eig_generalized<T>(const za_obj&, const za_obj&, za_obj&, za_obj&, za_obj&, za_obj&, \
                                           char, char);
ZV_EIGEN_EXTERN(double)
ZV_EIGEN_EXTERN(float)
ZV_EIGEN_EXTERN(std::complex<double>)
ZV_EIGEN_EXTERN(std::complex<float>)
#undef ZV_EIGEN_EXTERN

}  // namespace zelv::internal
