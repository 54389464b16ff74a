#pragma once
// Sparse values to and from the package's compressed-column matrices, for the sparse
// factorization builtins.
#include <memory>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linear_algebra_package/lap_csc.hpp"
#include "linear_algebra_package/lap_sparse.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"

namespace zelv::internal::package_values {

template <class T> using real_of_t = typename LAP::lap_value_of<T>::real;

// The used triangle of a sparse value, read through its column ends, as a package matrix with
// split complex values; stype +1 when nothing lies below the diagonal, else -1.
template <class T>
LAP::lap_sparse<real_of_t<T>>* read_triangle(LAP::lap_common<real_of_t<T>>& c, const sparse_matrix<T>& s, bool lower)
{
    using R = real_of_t<T>;
    constexpr bool cplx = LAP::lap_is_complex<T>::value;
    const long n = s.cols();
    const long* jc = s.jc();
    const long* jce = s.jce();
    long count = 0;
    for (long j = 0; j < n; ++j)
        for (long k = jc[j]; k < jce[j]; ++k) count += lower ? s.ir()[k] >= j : s.ir()[k] <= j;
    auto* M = new LAP::lap_sparse<R>;
    try {
        LAP::lap_allocate_sparse(c, *M, static_cast<std::uint64_t>(s.rows()), static_cast<std::uint64_t>(n),
                                 static_cast<std::uint64_t>(count), 1, 1, 0, cplx ? 3 : 1);
    } catch (...) {
        delete M;
        throw;
    }
    long q = 0;
    bool below = false;
    for (long j = 0; j < n; ++j) {
        M->p[j] = q;
        for (long k = jc[j]; k < jce[j]; ++k) {
            const long i = s.ir()[k];
            if (lower ? i < j : i > j) continue;
            below |= i > j;
            M->i[q] = i;
            if constexpr (cplx) {
                M->x[q] = s.pr()[k].real();
                M->z[q] = s.pr()[k].imag();
            } else {
                M->x[q] = s.pr()[k];
            }
            ++q;
        }
    }
    M->p[n] = q;
    M->stype = below ? -1 : 1;
    return M;
}

// A packed package matrix as a new sparse value of T. Explicit zeros (those of relaxed
// supernodes, for one) are left out: a sparse value stores no zeros.
template <class T> std::shared_ptr<za_obj> to_value(const LAP::lap_sparse<real_of_t<T>>& S)
{
    const long rows = static_cast<long>(S.nrow), cols = static_cast<long>(S.ncol);
    auto value = [&](long k) -> T {
        if constexpr (LAP::lap_is_complex<T>::value)
            return S.xtype == 2 ? T(S.x[2 * k], S.x[2 * k + 1]) : T(S.x[k], S.z ? S.z[k] : 0);
        else
            return S.x[k];
    };
    long nnz = 0;
    for (long k = 0; k < S.p[cols]; ++k) nnz += LAP::lap_nonzero(value(k));
    auto* s = new sparse_matrix<T>(rows, cols, nnz);
    auto result = std::make_shared<za_obj>(csc::sparse_code<T>(), s);
    long t = 0;
    for (long j = 0; j < cols; ++j) {
        s->jc()[j] = t;
        for (long k = S.p[j]; k < S.p[j + 1]; ++k) {
            const T v = value(k);
            if (!LAP::lap_nonzero(v)) continue;
            s->ir()[t] = S.i[k];
            s->pr()[t++] = v;
        }
        s->jce()[j] = t;
    }
    s->jc()[cols] = t;
    return result;
}

// The n x n sparse double permutation whose column j holds a 1 in row perm[j] (the identity
// for a null perm), so that A*P = A(:,perm).
inline std::shared_ptr<za_obj> permutation_value(const long* perm, long n)
{
    auto* P = new sparse_matrix<double>(n, n, n);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_SPARSE_DOUBLE), P);
    for (long j = 0; j < n; ++j) {
        P->pr()[j] = 1.0;
        P->ir()[j] = perm ? perm[j] : j;
        P->jc()[j] = j;
        P->jce()[j] = j + 1;
    }
    P->jc()[n] = n;
    return result;
}

}  // namespace zelv::internal::package_values
