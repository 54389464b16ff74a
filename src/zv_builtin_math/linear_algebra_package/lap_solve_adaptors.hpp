#pragma once
// The glue between sparse values and the package's solver objects: the conversion of a sparse
// value into a package matrix of a chosen domain and value kind, and the QR solver object that
// the sparse left division (least squares, basic solutions) and the sparse qr builtin share.
#include <algorithm>
#include <complex>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_math/lap_translate.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "lap_qr.hpp"
#include "lap_sparse.hpp"

namespace zelv::LAP {

// A new packed, sorted, unsymmetric package matrix of domain R holding the entries of s (each
// column read up to its end, free slots skipped). Kind 1 real values, 2 interleaved complex, 3
// split complex; a real source gets zero imaginary parts, double values are rounded to float in
// the float domain. The matrix belongs to the caller.
template <class R, int Kind, class S> lap_sparse<R>* to_lap_sparse(lap_common<R>& c, const sparse_matrix<S>& s)
{
    static_assert(Kind >= 1 && Kind <= 3, "value kinds 1 to 3");
    static_assert(Kind != 1 || !lap_is_complex<S>::value, "a complex source needs a complex kind");
    const long rows = s.rows(), cols = s.cols();
    const long* jc = s.jc();
    const long* jce = s.jce();
    long nnz = 0;
    for (long j = 0; j < cols; ++j) nnz += jce[j] - jc[j];
    auto* A = new lap_sparse<R>;
    try {
        lap_allocate_sparse(c, *A, static_cast<std::uint64_t>(rows), static_cast<std::uint64_t>(cols),
                            static_cast<std::uint64_t>(nnz), 1, 1, 0, Kind);
    } catch (...) {
        delete A;
        throw;
    }
    const long* ir = s.ir();
    const S* pr = s.pr();
    long q = 0;
    for (long j = 0; j < cols; ++j) {
        A->p[j] = q;
        for (long k = jc[j]; k < jce[j]; ++k, ++q) {
            A->i[q] = ir[k];
            R re, im = 0;
            if constexpr (lap_is_complex<S>::value) {
                re = static_cast<R>(pr[k].real());
                im = static_cast<R>(pr[k].imag());
            } else {
                re = static_cast<R>(pr[k]);
            }
            if constexpr (Kind == 1) {
                A->x[q] = re;
            } else if constexpr (Kind == 2) {
                A->x[2 * q] = re;
                A->x[2 * q + 1] = im;
            } else {
                A->x[q] = re;
                A->z[q] = im;
            }
        }
    }
    A->p[cols] = q;
    return A;
}

// Releases a package matrix made by to_lap_sparse (or any heap record with counted arrays).
template <class R> void lap_delete_sparse(lap_common<R>& c, lap_sparse<R>*& A) noexcept
{
    if (!A) return;
    lap_free_sparse(c, *A);
    delete A;
    A = nullptr;
}

// The QR solver object around an m x n package matrix of kind lap_qr_type<T>(). N picks the
// column ordering of factorize: 0 and 1 keep the columns, 2 the fill-reducing order (with the
// permutation in col_perm). solve works on its own Householder factorization (fill-reducing
// order, default rank tolerance), made at the first solve and reused by every later one.
template <class T, int N> class qr {
public:
    using R = lap_qr_real_t<T>;
    using M = lap_sparse<R>;

    M* matrix = nullptr;
    T* rhs = nullptr;
    T* solution = nullptr;
    M* q_factor = nullptr;
    M* r_factor = nullptr;
    long* col_perm = nullptr;
    bool owns_matrix = false;

    // Around A, kept by the caller unless owns is set.
    qr(M* A, bool owns) : matrix(A), owns_matrix(owns) {}

    // Around a new package copy of s, which the object owns.
    // Made in the body: c_, declared below, is constructed only after the members' initialisers.
    explicit qr(const sparse_matrix<T>& s) : owns_matrix(true) { matrix = to_lap_sparse<R, lap_qr_type<T>()>(c_, s); }

    qr(const qr&) = delete;
    qr& operator=(const qr&) = delete;

    virtual ~qr()
    {
        if (owns_matrix) lap_delete_sparse(c_, matrix);
        delete[] rhs;
        delete[] solution;
        lap_delete_sparse(c_, q_factor);
        lap_delete_sparse(c_, r_factor);
        release_perm();
        release_householder();
    }

    // R (and Q when with_q) of A*E = Q*R with the full-size factors (Q m x m, R m x n); E is
    // col_perm under N = 2. Returns the rank, negative when the package gives up.
    virtual long factorize(bool with_q = true)
    {
        lap_delete_sparse(c_, q_factor);
        lap_delete_sparse(c_, r_factor);
        release_perm();
        const long m = static_cast<long>(matrix->nrow);
        // The package's column order also lists the columns of the identity it factors for Q.
        perm_count_ = static_cast<long>(matrix->ncol) + (with_q ? m : 0);
        if (with_q)
            return lap_qr_factorize<T>(c_, ordering, m, matrix, &q_factor, &r_factor, &col_perm, R(-2));
        return lap_qr_rfactor<T>(c_, ordering, m, matrix, &r_factor, &col_perm, R(-2));
    }

    // The right-hand side of the next solve: count values, which must be the matrix's rows. A
    // wrong count changes nothing.
    void set_rhs(const T* values, long count)
    {
        if (count != static_cast<long>(matrix->nrow))
            throw std::runtime_error(lap_translate("向量与矩阵的维度不兼容，列向量长度应与矩阵的列数相同"));
        if (!rhs) rhs = new T[static_cast<std::size_t>(std::max(count, 1L))]();
        std::copy(values, values + count, rhs);
    }

    // solution (n values): the least-squares solution of A x = rhs for a tall A, the basic one
    // (at most rank nonzero entries) for a wide A; columns beyond the numerical rank get zero.
    virtual void solve()
    {
        const long n = static_cast<long>(matrix->ncol);
        if (!rhs) throw std::runtime_error(lap_translate("向量与矩阵的维度不兼容，列向量长度应与矩阵的列数相同"));
        if (!solution) solution = new T[static_cast<std::size_t>(std::max(n, 1L))]();
        solve_block(rhs, static_cast<long>(matrix->nrow), 1, solution);
    }

    // The same for k right-hand sides at once: B rows x k and X n x k, column-major; one pass
    // over the factors serves all k. rows must be the matrix's rows.
    void solve_block(const T* B, long rows, long k, T* X)
    {
        const long m = static_cast<long>(matrix->nrow), n = static_cast<long>(matrix->ncol);
        if (rows != m) throw std::runtime_error(lap_translate("向量与矩阵的维度不兼容，列向量长度应与矩阵的列数相同"));
        if (!h_) factor_householder();
        // y = Q' B with the rows of B in the reflectors' numbering, k values per row.
        std::vector<T>& y = y_;
        y.assign(static_cast<std::size_t>(std::max(m, 1L) * k), T(0));
        for (long u = 0; u < k; ++u)
            for (long i = 0; i < m; ++i) y[static_cast<std::size_t>(hperm_[i] * k + u)] = B[i + u * m];
        std::vector<T> s(static_cast<std::size_t>(k));
        const T* hx = reinterpret_cast<const T*>(h_->x);
        const T* tau = reinterpret_cast<const T*>(tau_->x);
        for (std::uint64_t v = 0; v < h_->ncol; ++v) {
            std::fill(s.begin(), s.end(), T(0));
            for (long t = h_->p[v]; t < h_->p[v + 1]; ++t) {
                const T h = qr_detail::qconj(hx[t]);
                const T* row = y.data() + h_->i[t] * k;
                for (long u = 0; u < k; ++u) s[u] += h * row[u];
            }
            const T ct = qr_detail::qconj(tau[v]);
            for (long u = 0; u < k; ++u) s[u] *= ct;
            for (long t = h_->p[v]; t < h_->p[v + 1]; ++t) {
                T* row = y.data() + h_->i[t] * k;
                for (long u = 0; u < k; ++u) row[u] -= hx[t] * s[u];
            }
        }
        // R11 Z = Y(0:rank, :), column by column from the last; X(E(j), :) = Z(j, :).
        const T* rx = reinterpret_cast<const T*>(rh_->x);
        for (long j = rank_ - 1; j >= 0; --j) {
            const long end = rh_->p[j + 1];
            T* zj = y.data() + j * k;
            for (long u = 0; u < k; ++u) zj[u] /= rx[end - 1];
            for (long t = rh_->p[j]; t < end - 1; ++t) {
                T* row = y.data() + rh_->i[t] * k;
                for (long u = 0; u < k; ++u) row[u] -= rx[t] * zj[u];
            }
        }
        for (long u = 0; u < k; ++u) {
            T* x = X + u * n;
            std::fill(x, x + n, T(0));
            for (long j = 0; j < rank_; ++j) x[eh_ ? eh_[j] : j] = y[static_cast<std::size_t>(j * k + u)];
        }
    }

    lap_common<R>& common() { return c_; }

private:
    static constexpr int ordering = N == 2 ? 7 : 0;

    void release_perm() noexcept
    {
        if (col_perm) lap_free<long>(c_, col_perm, static_cast<std::uint64_t>(perm_count_));
        col_perm = nullptr;
    }

    void release_householder() noexcept
    {
        lap_delete_sparse(c_, h_);
        lap_delete_sparse(c_, rh_);
        if (tau_) {
            lap_free_dense(c_, *tau_);
            delete tau_;
            tau_ = nullptr;
        }
        const std::uint64_t m = std::max<std::uint64_t>(matrix ? matrix->nrow : 1, 1);
        if (hperm_) lap_free<long>(c_, hperm_, m);
        if (eh_) lap_free<long>(c_, eh_, static_cast<std::uint64_t>(matrix ? matrix->ncol : 0));
        hperm_ = eh_ = nullptr;
    }

    void factor_householder()
    {
        release_householder();
        const long r = lap_qr_householder<T>(c_, 7, 0, matrix, &rh_, &eh_, &h_, R(-2), &hperm_, &tau_);
        if (r < 0 || !rh_ || !h_ || !hperm_ || !tau_) {
            release_householder();
            throw std::runtime_error(lap_translate("计算失败！"));
        }
        rank_ = r;
    }

    lap_common<R> c_;
    long perm_count_ = 0;
    // The solve's factorization: R (rank leading rows used), its column order eh_ (null when
    // the columns stay), the reflectors, their coefficients and row numbering.
    M* h_ = nullptr;
    M* rh_ = nullptr;
    long* eh_ = nullptr;
    long* hperm_ = nullptr;
    DenseMatrix<R>* tau_ = nullptr;
    long rank_ = 0;
    std::vector<T> y_;
};

}  // namespace zelv::LAP
