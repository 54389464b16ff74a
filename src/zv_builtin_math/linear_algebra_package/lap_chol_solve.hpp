/*
 * Solves linear systems with an already computed factor L, for a dense B or for one sparse column.
 * lap_solve_into checks its arguments, shapes X and takes one of four paths: a plain row
 * permutation, block sweeps on a supernodal factor, column sweeps on a simplicial one, or a solve
 * limited to the rows that lap_row_pattern finds. The numeric paths copy B into the workspace W in
 * the factor's order, solve there in place and copy W out to X. The lap_common object carries the
 * status, the node marks and the dims_fit_int flag between these steps.
 */
#pragma once
// Solves with a numeric sparse Cholesky (L L') or L D L' factor: the supernodal triangular solves
// on dense blocks, the simplicial kernels, the row pattern (reach) of a sparse right-hand side and
// the driver that folds in the fill-reducing permutation and converts between value kinds.
//
// Names of the other vocabulary: lap_state / blas_dims_ok -> lap_common / dims_fit_int,
// lap_workspace_ensure -> lap_ensure_work, workspace_locked -> work_locked, mark_stamp -> mark,
// row_marks -> row_flags. The driver's handles are references to objects the caller owns.
#include <algorithm>
#include <climits>
#include <complex>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "lap_factor_convert.hpp"
#include "lap_sparse_ops.hpp"
#include "lap_super.hpp"
#include "linalg/lapack_layer.hpp"

namespace zelv::LAP {

namespace site {
#define ZV_LAP_SOLVE "math/modules/linear_algebra_package/src/lap_chol_solve"
#define ZV_LAP_SUPER_SOLVE "math/modules/linear_algebra_package/src/lap_chol_super_solve"
// Each constant is the location that a check passes to lap_error. One site can serve several
// checks: pattern_input covers a bad k, a bad shape of A and a result matrix without room for n
// rows.
inline constexpr lap_site super_solve_null{ZV_LAP_SUPER_SOLVE, 44};
inline constexpr lap_site super_solve_kind{ZV_LAP_SUPER_SOLVE, 51};
inline constexpr lap_site super_solve_mixed{ZV_LAP_SUPER_SOLVE, 63};
inline constexpr lap_site super_solve_dims{ZV_LAP_SUPER_SOLVE, 68};
inline constexpr lap_site super_solve_work{ZV_LAP_SUPER_SOLVE, 73};
inline constexpr lap_site super_solve_layout{ZV_LAP_SUPER_SOLVE, 78};
inline constexpr lap_site super_solve_large{ZV_LAP_SUPER_SOLVE, 160};
inline constexpr lap_site solve_null{ZV_LAP_SOLVE, 731};
inline constexpr lap_site solve_kind{ZV_LAP_SOLVE, 742};
inline constexpr lap_site solve_system{ZV_LAP_SOLVE, 755};
inline constexpr lap_site solve_dims{ZV_LAP_SOLVE, 760};
inline constexpr lap_site solve_column{ZV_LAP_SOLVE, 767};
inline constexpr lap_site solve_mixed{ZV_LAP_SOLVE, 772};
inline constexpr lap_site pattern_null{"math/modules/linear_algebra_package/src/lap_rowfac", 83};
inline constexpr lap_site pattern_kind{"math/modules/linear_algebra_package/src/lap_rowfac", 92};
inline constexpr lap_site pattern_lower{"math/modules/linear_algebra_package/src/lap_rowfac", 101};
inline constexpr lap_site pattern_input{"math/modules/linear_algebra_package/src/lap_rowfac", 106};
#undef ZV_LAP_SUPER_SOLVE
#undef ZV_LAP_SOLVE
}  // namespace site

// The values are compared as numbers: lap_solve_into rejects everything above system_perm_inverse,
// so that entry has to stay the largest. Of the systems that use L, system_whole alone applies the
// fill-reducing permutation; the others work in the factor's own row order.
enum lap_solve_system : std::uint32_t {
    system_whole = 0,         // A x = b
    system_factors = 1,       // L D L' x = b
    system_lower_diag = 2,    // L D x = b
    system_diag_upper = 3,    // D L' x = b
    system_lower = 4,         // L x = b
    system_upper = 5,         // L' x = b
    system_diag = 6,          // D x = b
    system_perm = 7,          // x = P b
    system_perm_inverse = 8,  // x = P' b
};

namespace detail {

// The unsigned parameter turns a negative long into a value far above INT_MAX, so a negative count
// is refused as well.
inline bool lap_fits_int(std::uint64_t v) { return v <= static_cast<std::uint64_t>(INT_MAX); }

// Kinds are 1 real, 2 complex interleaved in x, 3 complex split over x and z. Only kind 3 needs z,
// and kind 0 (no values) fails.
template <class R> bool lap_dense_ok(const DenseMatrix<R>& A)
{
    return A.xtype >= 1 && A.xtype <= 3 && A.x && (A.xtype != 3 || A.z);
}

// Kind 0 fails here too: the kernels divide by stored diagonal values, so a factor without numbers
// cannot be used.
template <class R> bool lap_factor_values_ok(const SparseFactor<R>& L)
{
    return L.xtype >= 1 && L.xtype <= 3 && L.vals && (L.xtype != 3 || L.imag_vals);
}

// Entry (i, j) of a dense matrix of any kind as a complex number, and its writer.
template <class R> std::complex<R> lap_dense_get(const DenseMatrix<R>& A, std::uint64_t i, std::uint64_t j)
{
    // Columns lie d entries apart, which may be more than nrow. With i = 1, j = 2 and d = 4, q is
    // 9, and an interleaved matrix holds the entry at positions 18 and 19.
    const std::uint64_t q = i + j * A.d;
    if (A.xtype == 1) return {A.x[q], 0};
    if (A.xtype == 2) return {A.x[2 * q], A.x[2 * q + 1]};
    return {A.x[q], A.z[q]};
}

// A real matrix keeps only the real part of v. Callers that need both parts in real storage have
// to spread them over two columns themselves, as lap_permute_rows_into does.
template <class R> void lap_dense_set(DenseMatrix<R>& A, std::uint64_t i, std::uint64_t j, std::complex<R> v)
{
    const std::uint64_t q = i + j * A.d;
    if (A.xtype == 1) {
        A.x[q] = v.real();
    } else if (A.xtype == 2) {
        A.x[2 * q] = v.real();
        A.x[2 * q + 1] = v.imag();
    } else {
        A.x[q] = v.real();
        A.z[q] = v.imag();
    }
}

// The supernodal sweeps over the blocks of L; V is R or std::complex<R> (interleaved values).
template <class R, class V>
void lap_super_sweep(lap_common<R>& c, const SparseFactor<R>& L, DenseMatrix<R>& X, DenseMatrix<R>& E, bool forward)
{
    namespace bl = zelv::internal::lapack;
    // std::complex<R> is laid out as two consecutive R values, real part first, so interleaved
    // arrays can be read through V. Split storage cannot, which is why lap_super_solve admits
    // kinds 1 and 2 only.
    V* x = reinterpret_cast<V*>(X.x);
    V* e = reinterpret_cast<V*>(E.x);
    const V* vals = reinterpret_cast<const V*>(L.vals);
    const long nrhs = static_cast<long>(X.ncol);
    const long d = static_cast<long>(X.d);
    const V one(1), minus(-1);
    const long ns = L.super_count;
    for (long step = 0; step < ns; ++step) {
        // Forward runs in ascending order, so a supernode has received the updates of all earlier
        // ones before it is solved. Backward runs in descending order, so the rows below a
        // supernode are final when they are gathered.
        const long s = forward ? step : ns - 1 - step;
        const long k1 = L.sn_first_col[s];
        const long scols = L.sn_first_col[s + 1] - k1;
        const long ip = L.sn_index_start[s];
        const long srows = L.sn_index_start[s + 1] - ip;
        // The supernode is one column-major panel with srows as its leading dimension: the
        // triangle L11 on top, L21 under it. With scols = 2 and srows = 5, L21 starts 2 entries
        // into the panel and has 3 rows.
        const long sbelow = srows - scols;
        const V* L11 = vals + L.sn_value_start[s];
        const V* L21 = L11 + scols;
        // The first scols row indices belong to the diagonal block. Its rows are contiguous in X
        // from k1 on and are reached through X1, so only the rows of L21 need the index list.
        const long* rows = L.sn_rows + ip + scols;
        V* X1 = x + k1;
        const bool base = lap_fits_int(scols) && lap_fits_int(srows);
        // BLAS needs contiguous blocks, so the scattered rows of X are packed into e with a column
        // stride of sbelow. The nrow and d of E play no part here; only its capacity matters.
        auto gather = [&] {
            for (long r = 0; r < nrhs; ++r)
                for (long t = 0; t < sbelow; ++t) e[t + r * sbelow] = x[rows[t] + r * d];
        };
        auto scatter = [&] {
            for (long r = 0; r < nrhs; ++r)
                for (long t = 0; t < sbelow; ++t) x[rows[t] + r * d] = e[t + r * sbelow];
        };
        // The flag is sticky: after one block that does not fit an int, every later BLAS call is
        // skipped as well, and lap_super_solve raises the error once the sweep is over.
        auto allowed = [&](bool fits) {
            if (!fits) c.dims_fit_int = 0;
            return c.dims_fit_int != 0;
        };
        // These casts may cut off large values. That does no harm because the results are used
        // only in calls guarded by allowed(), which tests the full-width sizes first.
        const int isc = static_cast<int>(scols), isr = static_cast<int>(srows), isb = static_cast<int>(sbelow);
        const int inr = static_cast<int>(nrhs), id = static_cast<int>(d);
        // With one right-hand side the vector routines suffice. They take neither nrhs nor the
        // leading dimension of X, so those sizes are not tested on this path.
        if (nrhs == 1) {
            gather();
            if (forward) {
                // X1 has to be solved first, since the next call subtracts L21 * X1 from the
                // packed rows. Those rows go back to X only after that update.
                if (allowed(base)) bl::trsv_lower<V>('N', isc, L11, isr, X1);
                // Testing sbelow alone is enough: if scols or srows had not fitted, the call above
                // would already have cleared the flag.
                if (allowed(lap_fits_int(sbelow))) bl::gemv_op<V>('N', isb, isc, minus, L21, isr, X1, one, e);
                scatter();
            } else {
                // The rows below are only read, so nothing is scattered back. Their contribution
                // must leave X1 before the triangular solve with the conjugate transpose of L11.
                if (allowed(base && lap_fits_int(sbelow))) bl::gemv_op<V>('C', isb, isc, minus, L21, isr, e, one, X1);
                if (allowed(base)) bl::trsv_lower<V>('C', isc, L11, isr, X1);
            }
            continue;
        }
        // The matrix routines also receive nrhs and the leading dimension of X, so both join the
        // test.
        const bool block = base && lap_fits_int(nrhs) && lap_fits_int(d);
        if (forward) {
            // A supernode without rows below has nothing to pack. Skipping it also avoids giving
            // gemm a leading dimension of 0, which BLAS rejects.
            if (sbelow > 0) gather();
            if (allowed(block)) bl::trsm_lower<V>('N', isc, inr, L11, isr, X1, id);
            if (sbelow > 0) {
                if (allowed(block && lap_fits_int(sbelow)))
                    bl::gemm_op<V>('N', isb, inr, isc, minus, L21, isr, X1, id, one, e, isb);
                scatter();
            }
        } else {
            if (sbelow > 0) {
                gather();
                if (allowed(block && lap_fits_int(sbelow)))
                    bl::gemm_op<V>('C', isc, inr, isb, minus, L21, isr, e, isb, one, X1, id);
            }
            if (allowed(block)) bl::trsm_lower<V>('C', isc, inr, L11, isr, X1, id);
        }
    }
}

template <class R>
void lap_super_solve(lap_common<R>& c, const SparseFactor<R>* L, DenseMatrix<R>* X, DenseMatrix<R>* E, bool forward)
{
    // After an earlier out-of-memory status the caller just returns without a second error.
    // Otherwise lap_error has to leave by raising, because the lambda returns no value past that
    // call.
    auto quiet = [&](const char* text, const lap_site& where) {
        if (c.status == LAP_OUT_OF_MEMORY) return true;
        lap_error(c, LAP_INVALID, text, where);
    };
    if (!L || !X || !E) {
        quiet("空指针。", site::super_solve_null);
        return;
    }
    if ((L->xtype != 1 && L->xtype != 2) || !L->vals || (X->xtype != 1 && X->xtype != 2) || !X->x ||
        (E->xtype != 1 && E->xtype != 2) || !E->x) {
        quiet("不支持的数据类型。", site::super_solve_kind);
        return;
    }
    if (X->xtype != static_cast<std::int32_t>(L->xtype) || E->xtype != static_cast<std::int32_t>(L->xtype))
        lap_error(c, LAP_INVALID, "输入矩阵必须具有相同的数据类型。", site::super_solve_mixed);
    if (X->d < X->nrow || X->nrow != static_cast<std::uint64_t>(L->dim))
        lap_error(c, LAP_INVALID, "输入矩阵维度不匹配。", site::super_solve_dims);
    // The sweep packs up to max_below_rows entries per right-hand side: 3 right-hand sides and at
    // most 10 rows below need 30 entries. The product is compared with the capacity nzmax, not
    // with the shape of E.
    if (E->nzmax < X->ncol * static_cast<std::uint64_t>(L->max_below_rows))
        lap_error(c, LAP_INVALID, forward ? "工作区空间不足。" : "工作区 E 空间不足。", site::super_solve_work);
    // The sweeps have no step for a separate D, so the factor has to be L L' as well as
    // supernodal.
    if (!L->is_supernodal || !L->is_cholesky) lap_error(c, LAP_INVALID, "非超节点形式。", site::super_solve_layout);
    // The status is reset only after the checks, because quiet still has to see an earlier
    // out-of-memory state.
    c.status = LAP_OK;
    if (X->nrow == 0 || X->ncol == 0) return;
    if (L->xtype == 1) lap_super_sweep<R, R>(c, *L, *X, *E, forward);
    else lap_super_sweep<R, std::complex<R>>(c, *L, *X, *E, forward);
    // By now X has been partly overwritten, since blocks before the oversized one were solved in
    // place. Its contents are not a solution when this is raised.
    if (!c.dims_fit_int) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::super_solve_large);
}

}  // namespace detail

// L Y = X and L' Y = X in place on a dense X (n x nrhs), with the workspace E of at least
// nrhs * max_below_rows entries.
template <class R>
void lap_super_forward_solve(lap_common<R>& c, const SparseFactor<R>* L, DenseMatrix<R>* X, DenseMatrix<R>* E)
{
    // dims_fit_int must be nonzero on entry: the sweep can clear the flag but does not set it.
    // lap_solve_into sets it to 1 just before calling.
    detail::lap_super_solve(c, L, X, E, true);
}

// Called after lap_super_forward_solve on the same X, it completes the solve with L L'; called
// alone, it solves with L' only. For a complex factor L' is the conjugate transpose.
template <class R>
void lap_super_backward_solve(lap_common<R>& c, const SparseFactor<R>* L, DenseMatrix<R>* X, DenseMatrix<R>* E)
{
    detail::lap_super_solve(c, L, X, E, false);
}

// ---- simplicial kernels ----

namespace detail {

// The workspace W used transposed: nr right-hand sides per variable (real W), or one complex
// right-hand side, interleaved or split.
template <class R> struct lap_real_rows {
    R* x;
    long nr;
    // The right-hand sides of one variable are neighbours in memory. With nr = 4, variable 2 and
    // right-hand side 1 sit at 1 + 2 * 4 = 9.
    R get(long j, long r) const { return x[r + j * nr]; }
    void set(long j, long r, R v) const { x[r + j * nr] = v; }
};
template <class R> struct lap_complex_row {
    R* x;
    R* z;  // null: interleaved
    // The constant 1 gives this type the same interface as lap_real_rows, so the kernel's loop
    // over r runs once and the index r can be ignored.
    static constexpr long nr = 1;
    std::complex<R> get(long j, long) const { return z ? std::complex<R>(x[j], z[j]) : std::complex<R>(x[2 * j], x[2 * j + 1]); }
    void set(long j, long, std::complex<R> v) const
    {
        if (z) {
            x[j] = v.real();
            z[j] = v.imag();
        } else {
            x[2 * j] = v.real();
            x[2 * j + 1] = v.imag();
        }
    }
};

// The _ll kinds divide by the stored diagonal of L. The unit kinds belong to L D L', where L has
// an implied diagonal of ones and the slot of the diagonal holds D. backward_diag_unit and
// forward_unit_diag fold the division by D into the sweep, which saves a separate pass.
enum class lap_kernel { forward_ll, backward_ll, forward_unit, backward_diag_unit, forward_unit_diag, backward_unit, divide_diag };

template <class R, class V, class W>
void lap_simplicial_kernel(lap_kernel kind, const SparseFactor<R>& L, const W& w, const long* list, long count)
{
    const lap_values<R, V> lv{L.vals, L.imag_vals, static_cast<std::int32_t>(L.xtype)};
    const long n = list ? count : L.dim;
    const bool backward =
        kind == lap_kernel::backward_ll || kind == lap_kernel::backward_diag_unit || kind == lap_kernel::backward_unit;
    for (long step = 0; step < n; ++step) {
        // A list holds each node before its ancestors, so reading it from the front suits the
        // forward sweep and from the back the backward one. It has to contain every row that its
        // columns touch; other entries of W may be unset.
        const long t = backward ? n - 1 - step : step;
        const long j = list ? list[t] : t;
        // The diagonal is the first entry of a column and the rows below it follow. The end comes
        // from col_len and not from the next col_start, so unused room between columns does no
        // harm.
        const long s = L.col_start[j], e = s + L.col_len[j];
        const R dj = lap_re(lv.get(s));
        for (long r = 0; r < w.nr; ++r) {
            switch (kind) {
            case lap_kernel::forward_ll:
            case lap_kernel::forward_unit:
            case lap_kernel::forward_unit_diag: {
                // The forward kinds work by columns: once variable j is known, its multiple of
                // column j is subtracted from the rows below, which are visited later.
                const V y = w.get(j, r);
                if (kind == lap_kernel::forward_ll) {
                    const V xj = y / dj;
                    w.set(j, r, xj);
                    for (long p = s + 1; p < e; ++p) w.set(L.row_idx[p], r, w.get(L.row_idx[p], r) - lv.get(p) * xj);
                } else {
                    // The rows below need y before the division, since L is applied ahead of D.
                    // With y = 6, D = 2 and an entry 0.5, variable j becomes 3 while the row below
                    // loses 0.5 * 6 = 3.
                    if (kind == lap_kernel::forward_unit_diag) w.set(j, r, y / dj);
                    for (long p = s + 1; p < e; ++p) w.set(L.row_idx[p], r, w.get(L.row_idx[p], r) - lv.get(p) * y);
                }
                break;
            }
            case lap_kernel::backward_ll:
            case lap_kernel::backward_diag_unit:
            case lap_kernel::backward_unit: {
                V t0 = w.get(j, r);
                if (kind == lap_kernel::backward_diag_unit) t0 = t0 / dj;
                // The backward kinds work as a dot product: the rows below are already final, so
                // variable j gathers from them through the conjugated column of L and writes only
                // itself.
                for (long p = s + 1; p < e; ++p) t0 -= lap_conj(lv.get(p)) * w.get(L.row_idx[p], r);
                w.set(j, r, kind == lap_kernel::backward_ll ? V(t0 / dj) : t0);
                break;
            }
            case lap_kernel::divide_diag: w.set(j, r, w.get(j, r) / dj); break;
            }
        }
    }
}

// Real W with NR right-hand sides per variable: each loaded row index and factor entry serves
// every right-hand side.
template <class R, int NR>
void lap_simplicial_kernel_real(lap_kernel kind, const SparseFactor<R>& L, R* y, const long* list, long count)
{
    const long n = list ? count : L.dim;
    const long* ri = L.row_idx;
    const R* lx = L.vals;
    const bool backward =
        kind == lap_kernel::backward_ll || kind == lap_kernel::backward_diag_unit || kind == lap_kernel::backward_unit;
    for (long step = 0; step < n; ++step) {
        const long t = backward ? n - 1 - step : step;
        const long j = list ? list[t] : t;
        const long s = L.col_start[j], e = s + L.col_len[j];
        const R dj = lx[s];
        R* yj = y + j * NR;
        // The local copy lets one pass over the column update all NR values, and it keeps the
        // undivided values for forward_unit_diag. NR is a compile-time constant, so the inner
        // loops have a fixed length.
        R v[NR];
        switch (kind) {
        case lap_kernel::forward_ll:
        case lap_kernel::forward_unit:
        case lap_kernel::forward_unit_diag:
            for (int r = 0; r < NR; ++r) v[r] = yj[r];
            if (kind == lap_kernel::forward_ll) {
                for (int r = 0; r < NR; ++r) yj[r] = v[r] = v[r] / dj;
            } else if (kind == lap_kernel::forward_unit_diag) {
                // The rows below take the value before the division.
                for (int r = 0; r < NR; ++r) yj[r] = v[r] / dj;
            }
            for (long p = s + 1; p < e; ++p) {
                R* yi = y + ri[p] * NR;
                const R l = lx[p];
                for (int r = 0; r < NR; ++r) yi[r] -= l * v[r];
            }
            break;
        case lap_kernel::backward_ll:
        case lap_kernel::backward_diag_unit:
        case lap_kernel::backward_unit:
            // D is divided out before the rows below are subtracted, because those rows already
            // hold final values of x. For L L' the division by the diagonal comes last instead.
            for (int r = 0; r < NR; ++r) v[r] = kind == lap_kernel::backward_diag_unit ? yj[r] / dj : yj[r];
            for (long p = s + 1; p < e; ++p) {
                const R* yi = y + ri[p] * NR;
                const R l = lx[p];
                for (int r = 0; r < NR; ++r) v[r] -= l * yi[r];
            }
            for (int r = 0; r < NR; ++r) yj[r] = kind == lap_kernel::backward_ll ? v[r] / dj : v[r];
            break;
        case lap_kernel::divide_diag:
            for (int r = 0; r < NR; ++r) yj[r] /= dj;
            break;
        }
    }
}

template <class R, class V, class W>
void lap_simplicial_dispatch(std::uint32_t sys, const SparseFactor<R>& L, const W& w, const long* list, long count)
{
    using K = lap_kernel;
    auto run = [&](K k) {
        // Real W with one to four right-hand sides goes to the fixed-width kernel. Wider real W
        // and both complex layouts fall through to the generic one and follow the same update
        // scheme.
        if constexpr (std::is_same_v<W, lap_real_rows<R>>) {
            switch (w.nr) {
            case 1: return lap_simplicial_kernel_real<R, 1>(k, L, w.x, list, count);
            case 2: return lap_simplicial_kernel_real<R, 2>(k, L, w.x, list, count);
            case 3: return lap_simplicial_kernel_real<R, 3>(k, L, w.x, list, count);
            case 4: return lap_simplicial_kernel_real<R, 4>(k, L, w.x, list, count);
            default: break;
            }
        }
        lap_simplicial_kernel<R, V, W>(k, L, w, list, count);
    };
    const bool ll = L.is_cholesky != 0;
    switch (sys) {
    // Both systems run the same two sweeps, because the permutation that sets system_whole apart
    // is applied by lap_solve_into outside the kernels.
    case system_whole:
    case system_factors:
        run(ll ? K::forward_ll : K::forward_unit);
        run(ll ? K::backward_ll : K::backward_diag_unit);
        break;
    case system_lower_diag: run(ll ? K::forward_ll : K::forward_unit_diag); break;
    case system_diag_upper: run(ll ? K::backward_ll : K::backward_diag_unit); break;
    case system_lower: run(ll ? K::forward_ll : K::forward_unit); break;
    case system_upper: run(ll ? K::backward_ll : K::backward_unit); break;
    case system_diag:
        // An L L' factor has no separate D, so this system leaves W unchanged. For the same reason
        // the variants with and without D coincide above when ll is set.
        if (!ll) run(K::divide_diag);
        break;
    default: break;
    }
}

}  // namespace detail

// The simplicial dispatchers, one per storage kind of the factor (and of W): real W holds one to
// four right-hand sides, complex W one. list (count entries) restricts the sweep to those nodes,
// each before its ancestors; null sweeps every column.
template <class R>
void lap_simplicial_solve_real(std::uint32_t sys, const SparseFactor<R>& L, DenseMatrix<R>& W, const long* list,
                               long count)
{
    // The number of right-hand sides is read from W.nrow, and the rows must be packed without
    // gaps: the accessor uses nrow as the stride and ignores W.d.
    detail::lap_simplicial_dispatch<R, R>(sys, L, detail::lap_real_rows<R>{W.x, static_cast<long>(W.nrow)}, list,
                                          count);
}

template <class R>
void lap_simplicial_solve_complex(std::uint32_t sys, const SparseFactor<R>& L, DenseMatrix<R>& W, const long* list,
                                  long count)
{
    detail::lap_simplicial_dispatch<R, std::complex<R>>(sys, L, detail::lap_complex_row<R>{W.x, nullptr}, list, count);
}

template <class R>
void lap_simplicial_solve_split(std::uint32_t sys, const SparseFactor<R>& L, DenseMatrix<R>& W, const long* list,
                                long count)
{
    detail::lap_simplicial_dispatch<R, std::complex<R>>(sys, L, detail::lap_complex_row<R>{W.x, W.z}, list, count);
}

// ---- row pattern ----

// k == dim: the rows of the solution of L x = A(:,0) that can be nonzero (A n x 1, unsymmetric);
// k < dim: the pattern of row k of L (symmetric A: column k; unsymmetric: the columns fset).
// The nodes go to R's first column, each before its ancestors. 1 on success.
template <class R>
int lap_row_pattern(lap_common<R>& c, const lap_sparse<R>* A, const long* fset, std::uint64_t fsize, long k,
                    const SparseFactor<R>* L, lap_sparse<R>* Rm)
{
    auto quiet = [&](const char* text, const lap_site& where) {
        if (c.status == LAP_OUT_OF_MEMORY) return 0;
        lap_error(c, LAP_INVALID, text, where);
    };
    if (!A || !Rm || !L) return quiet("空指针。", site::pattern_null);
    if (A->xtype < 0 || A->xtype > 3 || (A->xtype != 0 && (!A->x || (A->xtype == 3 && !A->z))))
        return quiet("不支持的数据类型。", site::pattern_kind);
    if (Rm->xtype < 0 || Rm->xtype > 3 || (Rm->xtype != 0 && (!Rm->x || (Rm->xtype == 3 && !Rm->z))))
        return quiet("不支持的数据类型。", site::pattern_kind);
    if (!detail::lap_factor_values_ok(*L)) return quiet("不支持的数据类型。", site::pattern_kind);
    // The scan for row k reads the entries of column k above the diagonal, and a matrix that
    // stores only its lower triangle does not have them there.
    if (A->stype < 0) lap_error(c, LAP_INVALID, "不支持下三角对称矩阵。", site::pattern_lower);
    const std::uint64_t n = A->nrow;
    if (k < 0 || static_cast<std::uint64_t>(k) > n) lap_error(c, LAP_INVALID, "输入不合法。", site::pattern_input);
    long single = -1;
    if (static_cast<std::uint64_t>(k) == n) {
        if (A->stype != 0 || A->ncol != 1) lap_error(c, LAP_INVALID, "输入不合法。", site::pattern_input);
        single = 0;
    } else if (A->stype != 0) {
        single = k;
    } else if (!fset) {
        return quiet("空指针。", site::pattern_null);
    }
    // Rm needs room for n rows even when the result is short, because its index array doubles as
    // the working stack. A supernodal factor is refused since the walk below reads simplicial
    // columns.
    if (Rm->ncol != 1 || Rm->nrow != n || Rm->nzmax < n ||
        (single >= 0 && static_cast<std::uint64_t>(single) >= A->ncol) || L->is_supernodal)
        lap_error(c, LAP_INVALID, "输入不合法。", site::pattern_input);
    c.status = LAP_OK;
    if (!lap_ensure_work(c, n, 0) || c.status < 0) return 0;
    lap_clear_marks(c);
    const std::int64_t mark = c.mark;
    std::int64_t* flags = c.row_flags.data();
    // Marking k itself stops a walk that reaches it, so the diagonal never enters the pattern.
    // With k == n there is no such node to mark.
    if (static_cast<std::uint64_t>(k) < n) flags[k] = mark;
    long* stack = Rm->i;
    // The stack has two ends: finished paths grow down from n, while the current path grows up
    // from 0. Each node is marked once and takes one place, so the two ends cannot meet with at
    // most n nodes.
    long top = static_cast<long>(n), len = 0;
    auto scan = [&](long col) {
        for (long q = A->p[col]; q < lap_col_end(*A, static_cast<std::uint64_t>(col)); ++q) {
            long i = A->i[q];
            // For row k only entries above the diagonal count. In a sorted column all later rows
            // are larger still, so the loop can stop; otherwise it must look at the rest.
            if (static_cast<std::uint64_t>(k) < n && i > k) {
                if (A->sorted) break;
                continue;
            }
            if (i == -1 || i == k) continue;
            len = 0;
            // Walks from i towards the root until it meets a marked node, whose ancestors are
            // already listed. With n = 4, parents 0 -> 2 -> 3 and 1 -> 3 and entries 0 and 1, the
            // first walk stores 0, 2, 3 at the end of the stack. The second stops at 3 and puts 1
            // in front, giving 1, 0, 2, 3.
            while (i != -1 && i < static_cast<long>(n) && flags[i] != mark &&
                   (static_cast<std::uint64_t>(k) == n || i < k)) {
                stack[len++] = i;
                flags[i] = mark;
                // The first row below the diagonal serves as the parent, so it has to be the
                // smallest row index of the column's off-diagonal entries. A column with only its
                // diagonal is a root.
                i = L->col_len[i] > 1 ? L->row_idx[L->col_start[i] + 1] : -1;
            }
            // The path, each node before its parent, just below top.
            while (len > 0) stack[--top] = stack[--len];
        }
    };
    if (single >= 0) scan(single);
    else
        for (std::uint64_t t = 0; t < fsize; ++t) scan(fset[t]);
    const long cnt = static_cast<long>(n) - top;
    // Moves the list to the front of the column. Copying upwards works although the ranges may
    // overlap, because the source is never behind the target.
    for (long t = 0; t < cnt; ++t) stack[t] = stack[top + t];
    Rm->p[0] = 0;
    Rm->p[1] = cnt;
    // The nodes are in topological order, which need not be ascending.
    Rm->sorted = 0;
    lap_clear_marks(c);
    return 1;
}

// ---- driver ----

namespace detail {

// T(i, j) = S(perm[i], j), T n x k' with leading dimension n; a real T takes a complex S as two
// columns per column (real part, imaginary part).
template <class R>
void lap_permute_rows_into(const DenseMatrix<R>& S, const long* perm, std::uint64_t k, DenseMatrix<R>& T)
{
    const std::uint64_t n = S.nrow, kk = std::min<std::uint64_t>(k, S.ncol);
    // A real factor solves the real and imaginary parts as independent right-hand sides. T then
    // needs 2 * kk columns: column 1 of S fills columns 2 and 3 of T.
    const bool split = T.xtype == 1 && S.xtype != 1;
    for (std::uint64_t j = 0; j < kk; ++j)
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint64_t src = perm ? static_cast<std::uint64_t>(perm[i]) : i;
            if (S.xtype == 1 && T.xtype == 1) {
                T.x[i + j * T.d] = S.x[src + j * S.d];
                continue;
            }
            const std::complex<R> v = lap_dense_get(S, src, j);
            if (split) {
                T.x[i + 2 * j * T.d] = v.real();
                T.x[i + (2 * j + 1) * T.d] = v.imag();
            } else {
                lap_dense_set(T, i, j, v);
            }
        }
}

// T(perm[i], j) = S(i, j); a real S pairs two columns into one complex column of T.
template <class R>
void lap_unpermute_rows_into(const DenseMatrix<R>& S, const long* perm, std::uint64_t k, DenseMatrix<R>& T)
{
    const std::uint64_t n = T.nrow, kk = std::min<std::uint64_t>(k, T.ncol);
    // Mirrors the split in lap_permute_rows_into: columns 2 and 3 of a real S become the real and
    // imaginary parts of column 1 of T. With perm = {2, 0, 1}, row 0 of S goes to row 2 of T,
    // where the other direction had fetched it from.
    const bool pair = S.xtype == 1 && T.xtype != 1;
    for (std::uint64_t j = 0; j < kk; ++j)
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint64_t dst = perm ? static_cast<std::uint64_t>(perm[i]) : i;
            if (S.xtype == 1 && T.xtype == 1) {
                T.x[dst + j * T.d] = S.x[i + j * S.d];
                continue;
            }
            const std::complex<R> v = pair ? std::complex<R>(S.x[i + 2 * j * S.d], S.x[i + (2 * j + 1) * S.d])
                                           : lap_dense_get(S, i, j);
            lap_dense_set(T, dst, j, v);
        }
}

template <class R> struct lap_temp_sparse {
    lap_common<R>& c;
    lap_sparse<R> m{};
    // Set only after the allocation has succeeded, so the destructor does not free a matrix whose
    // allocation raised.
    bool live = false;
    ~lap_temp_sparse()
    {
        if (live) lap_free_sparse(c, m);
    }
};

}  // namespace detail

template <class R>
void lap_permute_rows(lap_common<R>& c, const DenseMatrix<R>& S, const long* perm, std::uint64_t k, DenseMatrix<R>& T)
{
    const std::uint64_t kk = std::min<std::uint64_t>(k, S.ncol);
    // The kind of T is kept and decides the width: a real T gets two columns for each complex
    // column of S.
    const std::uint64_t cols = T.xtype == 1 && S.xtype != 1 ? 2 * kk : kk;
    lap_reshape_dense(c, T, S.nrow, cols, S.nrow, T.xtype);
    detail::lap_permute_rows_into(S, perm, k, T);
}

// T is not reshaped here, so it must already have its final size and kind; its nrow and ncol bound
// the copy.
template <class R>
void lap_unpermute_rows(lap_common<R>&, const DenseMatrix<R>& S, const long* perm, std::uint64_t k, DenseMatrix<R>& T)
{
    detail::lap_unpermute_rows_into(S, perm, k, T);
}

// Solves the system sys (lap_solve_system) with the numeric factor L for the dense B into X.
// With b_pattern (the pattern of B's single column) only the rows that can become nonzero are
// solved and written (the reach of b, and for a backward sweep its descendants too); x_pattern
// then lists them. W and E are workspaces kept for the next call.
// 1 on success, 0 on a failure already recorded in the status; argument errors raise.
template <class R>
int lap_solve_into(lap_common<R>& c, std::uint32_t sys, SparseFactor<R>* L, const DenseMatrix<R>* B,
                   const std::type_identity_t<lap_sparse<R>>* b_pattern, DenseMatrix<R>& X,
                   std::type_identity_t<lap_sparse<R>>** x_pattern, DenseMatrix<R>& W, DenseMatrix<R>& E)
{
    auto quiet = [&](const char* text, const lap_site& where) {
        if (c.status == LAP_OUT_OF_MEMORY) return 0;
        lap_error(c, LAP_INVALID, text, where);
    };
    if (!L || !B) return quiet("空指针。", site::solve_null);
    if (!detail::lap_factor_values_ok(*L)) return quiet("不支持的数据类型。", site::solve_kind);
    if (!detail::lap_dense_ok(*B)) return quiet("不支持的数据类型。", site::solve_kind);
    // The unsigned type of sys makes this one comparison cover every invalid value.
    if (sys > system_perm_inverse) lap_error(c, LAP_INVALID, "方程组无解。", site::solve_system);
    const std::uint64_t n = static_cast<std::uint64_t>(L->dim);
    if (B->nrow != n || B->d < n) lap_error(c, LAP_INVALID, "矩阵维度不匹配。", site::solve_dims);
    if (b_pattern) {
        if (B->ncol != 1) lap_error(c, LAP_INVALID, "要求右侧为列向量。", site::solve_column);
        // The sparse path stores B, W and X in the kind of the factor and has no split into real
        // and imaginary columns, so the kinds must agree.
        if (B->xtype != static_cast<std::int32_t>(L->xtype))
            lap_error(c, LAP_INVALID, "矩阵数据类型需匹配。", site::solve_mixed);
    }
    c.status = LAP_OK;
    const std::uint64_t k = B->ncol;
    const bool real_factor = L->xtype == 1, real_b = B->xtype == 1;
    int x_kind;
    // The sparse path keeps the factor's kind. The dense path gives a real X only if everything
    // involved is real, and split complex otherwise, even when B is interleaved. For a pure
    // permutation the factor's values do not count, so B alone decides.
    if (b_pattern) x_kind = static_cast<int>(L->xtype);
    else if (sys == system_perm || sys == system_perm_inverse) x_kind = real_b ? 1 : 3;
    else x_kind = real_factor && real_b ? 1 : 3;
    lap_reshape_dense(c, X, n, k, n, x_kind);
    if (c.status < 0) return 0;
    // A null perm means the identity. Systems with L, D or L' alone are posed in the factor's
    // order and must not be permuted.
    const long* perm = (sys == system_whole || sys == system_perm || sys == system_perm_inverse) && L->ordering_used
                           ? L->fill_perm
                           : nullptr;

    if (!b_pattern && (sys == system_perm || sys == system_perm_inverse)) {
        if (sys == system_perm) detail::lap_permute_rows_into(*B, perm, k, X);
        else detail::lap_unpermute_rows_into(*B, perm, k, X);
        return 1;
    }

    if (!b_pattern && L->is_supernodal) {
        // A real factor with complex B needs two real columns per right-hand side: 3 complex ones
        // make W 6 columns wide, and E grows by the same factor.
        const std::uint64_t h = real_factor && !real_b ? 2 : 1;
        lap_reshape_dense(c, W, n, h * k, n, static_cast<int>(L->xtype));
        const std::uint64_t below = static_cast<std::uint64_t>(L->max_below_rows);
        lap_reshape_dense(c, E, h * k, below, h * k, static_cast<int>(L->xtype));
        if (c.status < 0) return 0;
        // The sweeps only clear this flag, so it has to be set again here, or one oversized
        // problem would block all later solves.
        c.dims_fit_int = 1;
        detail::lap_permute_rows_into(*B, perm, k, W);
        // The forward sweep has to finish before the backward one starts on the same W. For
        // system_diag neither runs and W passes through, because the supernodal factor is L L'
        // without a D.
        if (sys == system_whole || sys == system_factors || sys == system_lower_diag || sys == system_lower)
            lap_super_forward_solve(c, L, &W, &E);
        if (sys == system_whole || sys == system_factors || sys == system_diag_upper || sys == system_upper)
            lap_super_backward_solve(c, L, &W, &E);
        detail::lap_unpermute_rows_into(W, perm, k, X);
        return 1;
    }

    if (!b_pattern) {
        // Right-hand sides in blocks, transposed into W: one row of W per right-hand side.
        const std::uint64_t w = real_factor && real_b ? 4 : 1;
        const std::uint64_t rows0 = real_factor ? (real_b ? std::max<std::uint64_t>(4, k) : 2) : 1;
        lap_reshape_dense(c, W, rows0, n, rows0, static_cast<int>(L->xtype));
        if (c.status < 0) return 0;
        if (k == 0) return 1;
        // With k = 6 real right-hand sides the first pass takes columns 0 to 3 and the second
        // columns 4 and 5, with q = 2.
        for (std::uint64_t j0 = 0; j0 < k; j0 += w) {
            const std::uint64_t j1 = std::min(j0 + w, k), q = j1 - j0;
            const std::uint64_t nr = real_factor && !real_b ? 2 * q : q;
            // The shape is narrowed to this block within the memory reserved above. The real
            // kernel takes its stride and count from nrow, so a short last block must not keep the
            // old value.
            W.nrow = W.d = nr;
            W.ncol = n;
            for (std::uint64_t i = 0; i < n; ++i) {
                const std::uint64_t src = perm ? static_cast<std::uint64_t>(perm[i]) : i;
                for (std::uint64_t j = j0; j < j1; ++j) {
                    const std::uint64_t r = j - j0;
                    if (real_factor && real_b) {
                        W.x[r + i * nr] = B->x[src + j * B->d];
                    } else if (real_factor) {
                        const std::complex<R> v = detail::lap_dense_get(*B, src, j);
                        W.x[2 * r + i * nr] = v.real();
                        W.x[2 * r + 1 + i * nr] = v.imag();
                    } else {
                        // With a complex factor W has a single row, so variable i is column i. The
                        // accessors also convert between interleaved and split storage when B and
                        // L differ in kind.
                        detail::lap_dense_set(W, 0, i, detail::lap_dense_get(*B, src, j));
                    }
                }
            }
            if (L->xtype == 1) lap_simplicial_solve_real(sys, *L, W, nullptr, 0);
            else if (L->xtype == 2) lap_simplicial_solve_complex(sys, *L, W, nullptr, 0);
            else lap_simplicial_solve_split(sys, *L, W, nullptr, 0);
            for (std::uint64_t i = 0; i < n; ++i) {
                // The same perm serves both ways: row perm[i] of B was loaded into variable i, so
                // variable i is written back to row perm[i] of X.
                const std::uint64_t dst = perm ? static_cast<std::uint64_t>(perm[i]) : i;
                for (std::uint64_t j = j0; j < j1; ++j) {
                    const std::uint64_t r = j - j0;
                    std::complex<R> v;
                    if (real_factor && real_b) v = W.x[r + i * nr];
                    else if (real_factor) v = {W.x[2 * r + i * nr], W.x[2 * r + 1 + i * nr]};
                    else v = detail::lap_dense_get(W, 0, i);
                    detail::lap_dense_set(X, dst, j, v);
                }
            }
        }
        return 1;
    }

    // Sparse right-hand side: one column, only the reach is solved.
    if (L->is_supernodal) {
        // The sparse path needs simplicial columns, since lap_row_pattern raises an error on a
        // supernodal factor. The change is made on the caller's factor, one reason why L is not
        // const.
        if (!lap_change_factor(c, *L, L->xtype, 1, 0, 0, 0)) return 0;
    }
    lap_reshape_dense(c, W, 1, n, 1, static_cast<int>(L->xtype));
    if (c.status < 0) return 0;
    const bool use_perm = L->ordering_used != 0;
    const long* in_perm = nullptr;
    if ((sys == system_whole || sys == system_perm) && use_perm) {
        // The inverse permutation is built on first use and kept in L for later calls. With
        // fill_perm = {2, 0, 1} it is {1, 2, 0}: row 2 of B becomes variable 0.
        if (!L->inv_perm) {
            L->inv_perm = lap_malloc<long>(c, n);
            for (std::uint64_t i = 0; i < n; ++i) L->inv_perm[L->fill_perm[i]] = static_cast<long>(i);
        }
        in_perm = L->inv_perm;
    }
    // system_perm_inverse permutes only on the way out and system_perm only on the way in, while
    // system_whole needs both.
    const long* out_perm = (sys == system_whole || sys == system_perm_inverse) && use_perm ? L->fill_perm : nullptr;
    // x_pattern must be non-null when b_pattern is given. It is not touched on the dense paths, so
    // lap_solve can pass null.
    lap_sparse<R>*& xp = *x_pattern;
    if (!xp || xp->nrow != n || xp->ncol != 1 || xp->nzmax < n) {
        if (xp) {
            lap_free_sparse(c, *xp);
            delete xp;
            // Cleared before the new allocation, so if that raises, the caller holds null and not
            // a pointer to freed memory.
            xp = nullptr;
        }
        auto* fresh = new lap_sparse<R>;
        try {
            lap_allocate_sparse(c, *fresh, n, 1, n, 0, 1, 0, 0);
        } catch (...) {
            delete fresh;
            throw;
        }
        xp = fresh;
    }
    xp->stype = 0;
    xp->sorted = 0;
    // The workspace is sized before the lock is set. While the lock is held, lap_row_pattern asks
    // for no more than this.
    if (!lap_ensure_work(c, n, 3 * n) || c.status < 0) return 0;
    // Puts back the previous value on every way out, including the early return and exceptions, so
    // a lock already held by the caller survives.
    struct lock_guard {
        std::int32_t& flag;
        std::int32_t saved;
        ~lock_guard() { flag = saved; }
    } lock{c.work_locked, c.work_locked};
    c.work_locked = 1;
    // For a packed pattern p[1] serves as the count, which presumes p[0] == 0. Q has room for n
    // rows, so the pattern may list no more than n.
    const std::uint64_t bnz =
        b_pattern->packed ? static_cast<std::uint64_t>(b_pattern->p[1]) : static_cast<std::uint64_t>(b_pattern->nz[0]);
    detail::lap_temp_sparse<R> Q{c}, Rr{c};
    lap_allocate_sparse(c, Q.m, n, 1, n, 0, 1, 0, 0);
    Q.live = true;
    for (std::uint64_t t = 0; t < bnz; ++t) {
        const long row = b_pattern->i[b_pattern->p[0] + static_cast<long>(t)];
        Q.m.i[t] = in_perm ? in_perm[row] : row;
    }
    Q.m.p[0] = 0;
    Q.m.p[1] = static_cast<long>(bnz);
    lap_allocate_sparse(c, Rr.m, n, 1, n, 0, 1, 0, 0);
    Rr.live = true;
    // D and the permutations do not spread values to other rows, so the rows of b are already the
    // whole result pattern.
    if (sys == system_diag || sys == system_perm || sys == system_perm_inverse) {
        std::copy(Q.m.i, Q.m.i + bnz, Rr.m.i);
        Rr.m.p[0] = 0;
        Rr.m.p[1] = static_cast<long>(bnz);
    } else if (!lap_row_pattern(c, &Q.m, nullptr, 0, static_cast<long>(n), L, &Rr.m)) {
        return 0;
    }
    if (sys == system_whole || sys == system_factors || sys == system_diag_upper || sys == system_upper) {
        // A backward sweep spreads the values to every descendant of the reach: those rows are
        // solved too (ascending order puts each node before its ancestors).
        std::vector<signed char> state(n, 0);
        // States are 1 for a row to solve, -1 for one that stays out and 0 for undecided. The
        // reach already contains all its ancestors, so only descendants remain to be found.
        for (long t = 0; t < Rr.m.p[1]; ++t) state[static_cast<std::size_t>(Rr.m.i[t])] = 1;
        std::vector<long> path;
        for (std::uint64_t j = 0; j < n; ++j) {
            long i = static_cast<long>(j);
            path.clear();
            // Climbs from j to the first decided node or past the root, then gives the whole path
            // that node's verdict. Each node is decided once, so the work stays linear in n. If 0
            // -> 2 -> 3 and only 3 is in the reach, starting at 0 marks both 0 and 2.
            while (i != -1 && state[static_cast<std::size_t>(i)] == 0) {
                path.push_back(i);
                i = L->col_len[i] > 1 ? L->row_idx[L->col_start[i] + 1] : -1;
            }
            const signed char v = i != -1 && state[static_cast<std::size_t>(i)] == 1 ? 1 : -1;
            for (long q : path) state[static_cast<std::size_t>(q)] = v;
        }
        long cnt = 0;
        for (std::uint64_t j = 0; j < n; ++j)
            if (state[j] == 1) Rr.m.i[cnt++] = static_cast<long>(j);
        Rr.m.p[1] = cnt;
    }
    const long rc = Rr.m.p[1];
    // The reach includes rows that b does not have, and the kernels subtract from or read them, so
    // all listed rows are zeroed before the values of b go in. The rest of W is left alone, which
    // keeps the cost tied to the reach.
    for (long t = 0; t < rc; ++t) detail::lap_dense_set(W, 0, static_cast<std::uint64_t>(Rr.m.i[t]), std::complex<R>(0));
    for (std::uint64_t t = 0; t < bnz; ++t) {
        const long row = b_pattern->i[b_pattern->p[0] + static_cast<long>(t)];
        // Q holds the row in the factor's order, while B is read at the row named by the caller's
        // pattern; both lists share the index t.
        detail::lap_dense_set(W, 0, static_cast<std::uint64_t>(Q.m.i[t]),
                              detail::lap_dense_get(*B, static_cast<std::uint64_t>(row), 0));
    }
    if (sys != system_perm && sys != system_perm_inverse) {
        if (L->xtype == 1) lap_simplicial_solve_real(sys, *L, W, Rr.m.i, rc);
        else if (L->xtype == 2) lap_simplicial_solve_complex(sys, *L, W, Rr.m.i, rc);
        else lap_simplicial_solve_split(sys, *L, W, Rr.m.i, rc);
    }
    // Rows outside this list are not written, so X is meaningful only at the rows that x_pattern
    // names. These are in the order of B's unknowns, hence xp is left marked as unsorted.
    for (long t = 0; t < rc; ++t) {
        const long i = Rr.m.i[t];
        const long o = out_perm ? out_perm[i] : i;
        detail::lap_dense_set(X, static_cast<std::uint64_t>(o), 0, detail::lap_dense_get(W, 0, static_cast<std::uint64_t>(i)));
        xp->i[t] = o;
    }
    xp->p[0] = 0;
    xp->p[1] = rc;
    return 1;
}

// A new X (caller owns it: lap_free_dense and delete) solving sys for the dense B, or null.
template <class R> DenseMatrix<R>* lap_solve(lap_common<R>& c, std::uint32_t sys, SparseFactor<R>* L, const DenseMatrix<R>* B)
{
    auto* X = new DenseMatrix<R>;
    DenseMatrix<R> W, E;
    // Declared before the first allocation, so W and E are released on success, failure and
    // exceptions alike. lap_free_dense therefore has to accept a matrix that was not allocated
    // yet.
    struct release {
        lap_common<R>& c;
        DenseMatrix<R>& w;
        DenseMatrix<R>& e;
        ~release()
        {
            lap_free_dense(c, w);
            lap_free_dense(c, e);
        }
    } rel{c, W, E};
    int ok = 0;
    try {
        // The 1 x 1 shapes are only starting points: lap_solve_into reshapes X and whichever
        // workspaces its path uses.
        lap_allocate_dense(c, *X, 1, 1, 1, 1);
        lap_allocate_dense(c, W, 1, 1, 1, 1);
        lap_allocate_dense(c, E, 1, 1, 1, 1);
        ok = lap_solve_into(c, sys, L, B, nullptr, *X, nullptr, W, E);
    } catch (...) {
        lap_free_dense(c, *X);
        delete X;
        throw;
    }
    // A zero result means the failure is recorded in the status, so the caller gets null and
    // should look there.
    if (!ok) {
        lap_free_dense(c, *X);
        delete X;
        return nullptr;
    }
    return X;
}

}  // namespace zelv::LAP
