/*
 * Builds the transpose of a compressed-column matrix, either into a result the caller has already
 * sized or into a newly allocated one. lap_transpose counts the entries, allocates F and picks a
 * kernel by A->stype; both kernels can also be called directly with a prepared F. They share
 * c.int_work as scratch, first for validating permutations and then for column positions, so its
 * earlier contents are lost. The control flow relies on lap_error not returning, while a false or
 * null result comes from a failed workspace request or an out-of-memory status that was already
 * pending.
 */
#pragma once
// Transposes of package matrices: values 0 pattern, 1 transpose, other conjugate transpose.
// Every input check runs before anything is written into the result.
#include <cstring>
#include "lap_sparse.hpp"

namespace zelv::LAP {

namespace detail {
template <class R> inline R lap_negate(R v)
{
    return -v;  // flips the sign bit, so +0 becomes -0
}

// Copies entry q of A into position t of F by the values mode.
template <class R>
inline void lap_put(const lap_sparse<R>& A, long q, lap_sparse<R>& F, long t, int values, bool conj)
{
    // Kind 1 has one value per entry, kind 2 interleaved pairs in x, and kind 3 real parts in x
    // with imaginary parts in z. For kind 2, entry q = 5 is read from x[10] and x[11]. A pattern
    // matrix falls to the default and copies nothing.
    switch (A.xtype) {
    case 1: F.x[t] = A.x[q]; break;
    case 2:
        F.x[2 * t] = A.x[2 * q];
        // The condition groups as (conj && values > 1), so a plain transpose keeps the sign even
        // where the caller passes conj as true.
        F.x[2 * t + 1] = conj && values > 1 ? lap_negate(A.x[2 * q + 1]) : A.x[2 * q + 1];
        break;
    case 3:
        F.x[t] = A.x[q];
        F.z[t] = conj && values > 1 ? lap_negate(A.z[q]) : A.z[q];
        break;
    default: break;
    }
}

template <class R>
bool lap_check_pair(lap_common<R>& c, const lap_sparse<R>* A, const lap_sparse<R>* F, const lap_site& null_site,
                    const lap_site& kind_site)
{
    // A pending out-of-memory status makes the check fail quietly, so a null matrix left by an
    // earlier failed allocation does not replace the original cause with LAP_INVALID. The
    // dereferences below depend on lap_error leaving the function.
    if (!A || !F) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "空指针。", null_site);
    }
    if (!lap_valid_kind(*A) || !lap_valid_kind(*F)) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", kind_site);
    }
    return true;
}

// Counts, column starts and the scatter of the unsymmetric transpose, after every check: F's
// columns follow perm (A's rows when null), each holding A's chosen columns in the order given.
// W has A->nrow entries. Large inputs are split over an OpenMP team with the same result.
template <class R>
void lap_transpose_fill(const lap_sparse<R>& A, const long* fset, std::uint64_t nf, const long* perm,
                        std::uint64_t total, long* W, lap_sparse<R>& F, int kind, bool conj);
extern template void lap_transpose_fill<double>(const lap_sparse<double>&, const long*, std::uint64_t, const long*,
                                                std::uint64_t, long*, lap_sparse<double>&, int, bool);
extern template void lap_transpose_fill<float>(const lap_sparse<float>&, const long*, std::uint64_t, const long*,
                                               std::uint64_t, long*, lap_sparse<float>&, int, bool);
}  // namespace detail

// F = A(perm, fset)' for an unsymmetric A; perm orders F's columns, fset picks A's columns (row
// indices of F are A's column numbers).
template <class R>
bool lap_transpose_kernel(lap_common<R>& c, const lap_sparse<R>* A, int values, const long* perm, const long* fset,
                          std::uint64_t fsize, lap_sparse<R>* F)
{
    // This check has to come before c.status is reset, because it looks at the status left by the
    // previous call.
    if (!detail::lap_check_pair(c, A, F, site::kernel_null, site::kernel_kind)) return false;
    if (A->nrow != F->ncol || A->ncol != F->nrow)
        lap_error(c, LAP_INVALID, "输入矩阵维度错误。", site::kernel_dims);
    c.status = LAP_OK;
    const std::uint64_t nrow = A->nrow, ncol = A->ncol;
    std::uint64_t need = nrow;
    if (fset) {
        // Unsigned addition wraps, so a sum smaller than one of its operands means nrow + ncol
        // does not fit.
        if (nrow + ncol < nrow) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::kernel_size);
        need = nrow + ncol;
    }
    if (!lap_ensure_int_work(c, need)) return false;
    long* W = c.int_work.data();
    const std::uint64_t nf = fset ? fsize : ncol;
    if (perm) {
        // W[r] is 1 until row r has been seen. With nrow entries that are all in range and
        // distinct, perm must be a full permutation; for nrow = 3, perm {2, 0, 2} is refused at k
        // = 2 because W[2] is already 0.
        std::fill(W, W + nrow, 1L);
        for (std::uint64_t k = 0; k < nrow; ++k) {
            const long r = perm[k];
            if (r < 0 || static_cast<std::uint64_t>(r) >= nrow || W[r] == 0)
                lap_error(c, LAP_INVALID, "置换无效。", site::kernel_perm);
            W[r] = 0;
        }
    }
    // F's row indices follow the order of fset, so its columns come out sorted only if fset
    // ascends. For fset {0, 3, 1} the step from 3 to 1 clears the flag.
    bool increasing = true;
    if (fset) {
        // The marks for perm are finished with, so the same space is reused here. fset may leave
        // columns out but may not repeat one.
        std::fill(W, W + ncol, 1L);
        for (std::uint64_t k = 0; k < fsize; ++k) {
            const long j = fset[k];
            if (j < 0 || static_cast<std::uint64_t>(j) >= ncol || W[j] == 0)
                lap_error(c, LAP_INVALID, "fset 无效。", site::kernel_fset);
            W[j] = 0;
            if (k > 0 && j <= fset[k - 1]) increasing = false;
        }
    }
    std::uint64_t total = 0;
    for (std::uint64_t k = 0; k < nf; ++k) {
        const std::uint64_t j = fset ? static_cast<std::uint64_t>(fset[k]) : k;
        // A column whose end lies before its start counts as empty, which keeps a negative length
        // from being added to the unsigned total.
        const long len = lap_col_end(*A, j) - A->p[j];
        if (len > 0) total += static_cast<std::uint64_t>(len);
    }
    if (total > F->nzmax) lap_error(c, LAP_INVALID, "F 太小。", site::kernel_small);
    // Values are moved only if the caller asks for them and F has room for them; otherwise kind 0
    // is passed on and only the pattern is built.
    const bool with_values = values != 0 && F->xtype != 0;
    if (with_values && F->xtype != A->xtype) lap_error(c, LAP_INVALID, "实复数不匹配。", site::kernel_mix);
    detail::lap_transpose_fill(*A, fset, nf, perm, total, W, *F, with_values ? A->xtype : 0, values > 1);
    F->sorted = increasing;
    return true;
}

// F = A(perm, perm)' (A' without perm) for a symmetric A, giving the other triangle.
template <class R>
bool lap_transpose_sym_kernel(lap_common<R>& c, const lap_sparse<R>* A, int values, const long* perm,
                              lap_sparse<R>* F)
{
    // Works in two passes over the stored triangle: the first counts the entries of each column of
    // F, a running sum turns the counts into starts, and the second pass places the entries.
    if (!detail::lap_check_pair(c, A, F, site::kernel_null, site::kernel_kind)) return false;
    if (A->nrow != A->ncol || A->stype == 0) lap_error(c, LAP_INVALID, "矩阵必须是对称的。", site::sym_symmetric);
    const std::uint64_t n = A->nrow;
    if (F->nrow != n || F->ncol != n) lap_error(c, LAP_INVALID, "输入矩阵维度错误。", site::sym_dims);
    c.status = LAP_OK;
    const bool upper = A->stype > 0;
    long* W;
    long* Pinv = nullptr;
    if (perm) {
        if (n + n < n) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::sym_size);
        if (!lap_ensure_int_work(c, 2 * n)) return false;
        W = c.int_work.data();
        // One buffer serves both arrays: W takes the first n entries and the inverse permutation
        // the next n.
        Pinv = W + n;
        // The value -1 marks a row not yet placed, so the inverse also detects duplicates. For
        // perm {2, 0, 1} it becomes Pinv = {1, 2, 0}.
        std::fill(Pinv, Pinv + n, -1L);
        for (std::uint64_t k = 0; k < n; ++k) {
            const long r = perm[k];
            if (r < 0 || static_cast<std::uint64_t>(r) >= n || Pinv[r] != -1)
                lap_error(c, LAP_INVALID, "置换无效。", site::sym_perm);
            Pinv[r] = static_cast<long>(k);
        }
    } else {
        if (!lap_ensure_int_work(c, n)) return false;
        W = c.int_work.data();
    }
    std::fill(W, W + n, 0L);
    // Entries in the other triangle are ignored. Both passes must use this same filter, or the
    // scatter would not match the counted column sizes.
    auto used = [upper](long r, long j) { return upper ? r <= j : r >= j; };
    for (std::uint64_t k = 0; k < n; ++k) {
        const long j = perm ? perm[k] : static_cast<long>(k);
        const long end = lap_col_end(*A, static_cast<std::uint64_t>(j));
        for (long q = A->p[j]; q < end; ++q) {
            const long r = A->i[q];
            if (!used(r, j)) continue;
            if (!perm) {
                ++W[r];
            } else {
                const long i = Pinv[r], kk = static_cast<long>(k);
                // The permuted entry must land in the triangle opposite to A's, so an upper A uses
                // the smaller index as the column. With i = 4 and kk = 1 it goes to column 1, row
                // 4.
                ++W[upper ? std::min(i, kk) : std::max(i, kk)];
            }
        }
    }
    long total = 0;
    for (std::uint64_t k = 0; k < n; ++k) {
        const long count = W[k];
        // W changes from counts to starts: counts {2, 0, 1} become {0, 2, 2} with a total of 3.
        W[k] = total;
        total += count;
    }
    if (static_cast<std::uint64_t>(total) > F->nzmax) lap_error(c, LAP_INVALID, "F 太小。", site::sym_small);
    const bool with_values = values != 0 && F->xtype != 0;
    if (with_values && F->xtype != A->xtype) lap_error(c, LAP_INVALID, "实复数不匹配。", site::sym_mix);
    // The starts are saved before the scatter, which advances W[col] with each entry placed.
    for (std::uint64_t k = 0; k < n; ++k) F->p[k] = W[k];
    F->p[n] = total;
    for (std::uint64_t k = 0; k < n; ++k) {
        const long j = perm ? perm[k] : static_cast<long>(k);
        const long end = lap_col_end(*A, static_cast<std::uint64_t>(j));
        for (long q = A->p[j]; q < end; ++q) {
            const long r = A->i[q];
            if (!used(r, j)) continue;
            long col, row;
            bool conj;
            if (!perm) {
                col = r;
                row = j;
                conj = true;
            } else {
                const long i = Pinv[r], kk = static_cast<long>(k);
                const bool swap = upper ? i < kk : kk < i;
                col = swap ? i : kk;
                row = swap ? kk : i;
                // An entry whose indices were exchanged is a true transposed element and needs
                // conjugation. One that already lies in the target triangle stands for its mirror
                // element by symmetry and is copied as it is.
                conj = swap;
            }
            const long t = W[col]++;
            F->i[t] = row;
            if (with_values) detail::lap_put(*A, q, *F, t, values, conj);
        }
    }
    F->packed = 1;
    // Without perm, the rows are the ascending column numbers j, so each column is sorted. With
    // perm, rows come from either i or kk and no order is ensured.
    F->sorted = perm ? 0 : 1;
    F->stype = upper ? -1 : 1;
    return true;
}

// New transpose of A (caller owns it): the symmetric kernel for a symmetric A, the unsymmetric
// one (with perm and fset) otherwise. Null when the workspace cannot be had (status says why).
template <class R>
lap_sparse<R>* lap_transpose(lap_common<R>& c, const lap_sparse<R>* A, int values, const long* perm,
                             const long* fset, std::uint64_t fsize, const lap_site& null_site = site::transpose_null,
                             const lap_site& kind_site = site::transpose_kind,
                             const lap_site& failed_site = site::transpose_failed)
{
    if (!A) {
        if (c.status == LAP_OUT_OF_MEMORY) return nullptr;
        lap_error(c, LAP_INVALID, "空指针。", null_site);
    }
    if (!lap_valid_kind(*A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return nullptr;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", kind_site);
    }
    c.status = LAP_OK;
    // For a symmetric A, fset and fsize play no part; only perm is passed on.
    const bool sym = A->stype != 0;
    std::uint64_t need = sym ? (perm ? 2 * A->nrow : A->nrow) : (fset ? std::max(A->nrow, A->ncol) : A->nrow);
    if (!lap_ensure_int_work(c, need)) return nullptr;
    std::uint64_t nnz = 0;
    if (sym || !fset) {
        nnz = lap_nnz(*A);
    } else {
        for (std::uint64_t k = 0; k < fsize; ++k) {
            const long j = fset[k];
            // Out-of-range entries are skipped here just to keep the count from reading outside
            // A->p; the kernel then refuses them with an error.
            if (j < 0 || static_cast<std::uint64_t>(j) >= A->ncol) continue;
            const long len = A->packed ? A->p[j + 1] - A->p[j] : A->nz[j];
            if (len > 0) nnz += static_cast<std::uint64_t>(len);
        }
    }
    auto* F = new lap_sparse<R>;
    // From here on F is owned by this function. Errors raised by the allocation or the kernel, and
    // a kernel returning false, all pass through the handler, which frees the arrays before the
    // object and rethrows.
    try {
        lap_allocate_sparse(c, *F, A->ncol, A->nrow, nnz, 1, 1, sym ? (A->stype > 0 ? -1 : 1) : 0,
                            values ? A->xtype : 0);
        const bool ok = sym ? lap_transpose_sym_kernel(c, A, values, perm, F)
                            : lap_transpose_kernel(c, A, values, perm, fset, fsize, F);
        if (!ok) lap_error(c, LAP_TOO_LARGE, "转置失败。", failed_site);
    } catch (...) {
        lap_free_sparse(c, *F);
        delete F;
        throw;
    }
    return F;
}

// Transpose of A or of the columns fset of an unsymmetric A, without row permutation.
template <class R>
lap_sparse<R>* lap_transpose_subset(lap_common<R>& c, const lap_sparse<R>* A, int values, const long* fset,
                                    std::uint64_t fsize)
{
    return lap_transpose(c, A, values, nullptr, fset, fsize, site::subset_null, site::subset_kind,
                         site::subset_failed);
}

}  // namespace zelv::LAP
