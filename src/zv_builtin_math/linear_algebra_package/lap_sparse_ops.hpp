/*
 * Resizes, builds, filters and converts compressed-column matrices, and allocates, frees and
 * reshapes dense ones. Sparse resizing and dense allocation both rest on lap_realloc_group, which
 * resizes an entry group whole or puts it back, so the recorded entry count keeps matching the
 * arrays. Triangle extraction allocates for the worst case and shrinks afterwards, while the band
 * code counts first unless it works in place. The value kind fixes the layout: 0 has no values, 1
 * one scalar per entry, 2 interleaved pairs in x, 3 separate x and z arrays.
 */
#pragma once
// Resizing, making, triangles, bands and value kinds of package matrices, and dense matrices.
#include "lap_sparse.hpp"

namespace zelv::LAP {

namespace site {
#define ZV_LAP_PATH "math/modules/linear_algebra_package/src/"
inline constexpr lap_site reallocate_kind{ZV_LAP_PATH "lap_sparse", 566};
inline constexpr lap_site nnz_kind{ZV_LAP_PATH "lap_sparse", 611};
inline constexpr lap_site nnz_null{ZV_LAP_PATH "lap_sparse", 618};
inline constexpr lap_site band_null{ZV_LAP_PATH "lap_band", 42};
inline constexpr lap_site band_kind{ZV_LAP_PATH "lap_band", 43};
inline constexpr lap_site band_unpacked{ZV_LAP_PATH "lap_band", 51};
inline constexpr lap_site dense_free_kind{ZV_LAP_PATH "lap_dense", 106};
#undef ZV_LAP_PATH
}  // namespace site

// Resizes up to two index arrays and the value arrays of kind xtype to n entries; size is the
// group's entry count. All or nothing: when an array cannot be had, the ones already resized go
// back to the old count (or are released when it was 0) and the error passes on.
template <class R>
bool lap_realloc_group(lap_common<R>& c, std::uint64_t n, int index_count, int xtype, long** I1, long** I2, R** X,
                       R** Z, std::uint64_t& size)
{
    if (static_cast<unsigned>(xtype) > 3) lap_error(c, LAP_INVALID, "不支持的数据类型。", site::group_xtype);
    if (index_count <= 0 && xtype == 0) return true;
    const std::uint64_t old = size;
    const std::uint64_t w = lap_x_width(xtype);
    // A slot holds the address of the caller's pointer, so a resize is visible to the caller at
    // once, and width is the scalars per entry. With n = 5, kind 2 asks for 10 scalars in x, while
    // kind 3 asks for 5 in x and 5 in z.
    struct Slot {
        long** i;
        R** v;
        std::uint64_t width;
    };
    Slot slots[4];
    int count = 0;
    if (index_count >= 1) slots[count++] = {I1, nullptr, 1};
    if (index_count >= 2) slots[count++] = {I2, nullptr, 1};
    if (xtype >= 1) slots[count++] = {nullptr, X, w};
    if (xtype == 3) slots[count++] = {nullptr, Z, 1};
    int done = 0;
    // Only slots below done are reverted: they are the ones that now hold n entries, which is why
    // cur starts from n and not from old.
    auto undo = [&] {
        for (int k = 0; k < done; ++k) {
            const Slot& s = slots[k];
            std::uint64_t cur = n * s.width;
            if (old) {
                if (s.i) *s.i = lap_realloc(c, *s.i, old * s.width, cur);
                else *s.v = lap_realloc(c, *s.v, old * s.width, cur);
            } else {
                if (s.i) {
                    lap_free<long>(c, *s.i, cur);
                    *s.i = nullptr;
                } else {
                    lap_free<R>(c, *s.v, cur);
                    *s.v = nullptr;
                }
            }
        }
    };
    try {
        // done moves on only after a resize has succeeded, so a throw leaves the failing slot out
        // of the undo.
        for (; done < count; ++done) {
            const Slot& s = slots[done];
            std::uint64_t cur = old * s.width;
            if (s.i) *s.i = lap_realloc(c, *s.i, n * s.width, cur);
            else *s.v = lap_realloc(c, *s.v, n * s.width, cur);
        }
    } catch (...) {
        // undo reallocates through the same context, so the status of the first failure is saved
        // and put back for the caller.
        const std::int32_t status = c.status;
        undo();
        c.status = status;
        throw;
    }
    // A group that grew from nothing gets its first entry zeroed; the values after it are left
    // unset for the caller to fill.
    if (old == 0 && n > 0) {
        if (xtype >= 1) for (std::uint64_t k = 0; k < w; ++k) (*X)[k] = 0;
        if (xtype == 3) (*Z)[0] = 0;
    }
    // A failure can also show as a negative status without a throw. In that case size keeps the
    // old count, in step with the arrays that undo restores.
    if (c.status >= 0) {
        size = n;
        return true;
    }
    undo();
    return false;
}

// nzmax becomes max(nznew, 1), keeping the entries that fit.
template <class R> bool lap_reallocate_sparse(lap_common<R>& c, lap_sparse<R>& A, std::uint64_t nznew)
{
    if (!lap_valid_kind(A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::reallocate_kind);
    }
    // The group resize ends by testing c.status, so a negative status left from earlier work would
    // make it undo a good resize.
    c.status = LAP_OK;
    std::uint64_t size = A.nzmax;
    // Stands in for the second index array, which is not touched because index_count is 1.
    long* none = nullptr;
    const bool ok = lap_realloc_group(c, std::max<std::uint64_t>(nznew, 1), 1, A.xtype, &A.i, &none, &A.x, &A.z, size);
    // On failure size still holds the old count, so this assignment is right for both outcomes.
    A.nzmax = size;
    return ok;
}

// Checked entry count; -1 quietly when the status is already -2.
template <class R> long lap_nnz_checked(lap_common<R>& c, const lap_sparse<R>& A)
{
    if (!lap_valid_kind(A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return -1;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::nnz_kind);
    }
    c.status = LAP_OK;
    // A packed matrix is counted from p, an unpacked one from nz; a missing nz is accepted only
    // when there are no columns to count.
    if (A.packed ? !A.p : (!A.nz && A.ncol)) lap_error(c, LAP_INVALID, "空指针。", site::nnz_null);
    return static_cast<long>(lap_nnz(A));
}

// A new matrix from caller arrays (which stay the caller's): max(nzmax,1) entries are copied.
template <class R>
void lap_make_sparse(lap_common<R>& c, lap_sparse<R>& A, const long* p, const long* i, const R* x, const R* z,
                     std::uint64_t nrow, std::uint64_t ncol, std::uint64_t nzmax, int sorted, int packed, int stype,
                     int xtype)
{
    lap_allocate_sparse(c, A, nrow, ncol, nzmax, sorted, packed, stype, xtype);
    std::copy(p, p + ncol + 1, A.p);
    // A.nzmax is at least 1, so i, and x and z where the kind uses them, must be readable for one
    // entry even when nzmax is 0. p must hold ncol + 1 values.
    const std::uint64_t m = A.nzmax;
    std::copy(i, i + m, A.i);
    if (xtype >= 1) std::copy(x, x + m * lap_x_width(xtype), A.x);
    if (xtype == 3) std::copy(z, z + m, A.z);
}

// True when no entry lies below the diagonal (A read as packed).
template <class R> bool lap_sparse_is_upper(const lap_sparse<R>& A)
{
    // Scans up to the first offending entry. The cast makes a negative row index huge, so it also
    // counts as lying below the diagonal.
    for (std::uint64_t j = 0; j < A.ncol; ++j)
        for (long q = A.p[j]; q < A.p[j + 1]; ++q)
            if (static_cast<std::uint64_t>(A.i[q]) > j) return false;
    return true;
}

namespace detail {
// Shared filter behind tril and triu: keep receives column - row, so 0 is the diagonal and
// positive values lie above it. The caller owns the returned matrix.
template <class R, class Keep> lap_sparse<R>* lap_triangle(lap_common<R>& c, const lap_sparse<R>& A, Keep keep)
{
    auto* T = new lap_sparse<R>;
    try {
        // A's full capacity is an upper bound for the result, so the copy loop needs no bounds
        // test; the surplus is given back once q is known.
        lap_allocate_sparse(c, *T, A.nrow, A.ncol, A.nzmax, A.sorted, A.packed, A.stype, A.xtype);
        const std::uint64_t w = lap_x_width(A.xtype);
        long q = 0;
        for (std::uint64_t j = 0; j < A.ncol; ++j) {
            T->p[j] = q;
            for (long t = A.p[j]; t < A.p[j + 1]; ++t) {
                if (!keep(static_cast<long>(j) - A.i[t])) continue;
                T->i[q] = A.i[t];
                if (A.xtype >= 1)
                    for (std::uint64_t k = 0; k < w; ++k) T->x[q * w + k] = A.x[t * w + k];
                if (A.xtype == 3) T->z[q] = A.z[t];
                ++q;
            }
        }
        T->p[A.ncol] = q;
        lap_reallocate_sparse(c, *T, static_cast<std::uint64_t>(q));
    } catch (...) {
        lap_free_sparse(c, *T);
        delete T;
        throw;
    }
    return T;
}
}  // namespace detail

// Entries with column - row <= k (tril) or >= k (triu), in A's order.
template <class R> lap_sparse<R>* lap_sparse_tril(lap_common<R>& c, const lap_sparse<R>& A, long k)
{
    // With k = 0 the entry at row 5, column 2 has d = -3 and stays, while row 2, column 5 has d =
    // 3 and is dropped.
    return detail::lap_triangle(c, A, [k](long d) { return d <= k; });
}
template <class R> lap_sparse<R>* lap_sparse_triu(lap_common<R>& c, const lap_sparse<R>& A, long k)
{
    return detail::lap_triangle(c, A, [k](long d) { return d >= k; });
}

// Entries with k1 <= column - row <= k2, in A itself or in a new matrix. mode > 0 keeps values
// (real or pattern A only); mode <= 0 keeps the pattern, mode < 0 also drops the diagonal.
template <class R>
lap_sparse<R>* lap_band_inplace(lap_common<R>& c, lap_sparse<R>* A, long k1, long k2, int mode, int inplace)
{
    if (!A) {
        if (c.status == LAP_OUT_OF_MEMORY) return nullptr;
        lap_error(c, LAP_INVALID, "空指针。", site::band_null);
    }
    if (!lap_valid_kind(*A) || (mode > 0 && A->xtype > 1)) {
        if (c.status == LAP_OUT_OF_MEMORY) return nullptr;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::band_kind);
    }
    // Working in place rewrites p but not the nz counts, so the column ends must come from p
    // alone.
    if (inplace && !A->packed) lap_error(c, LAP_INVALID, "无法对未打包矩阵进行原地操作", site::band_unpacked);
    c.status = LAP_OK;
    const long nrow = static_cast<long>(A->nrow), ncol = static_cast<long>(A->ncol);
    // A symmetric matrix stores one triangle, so the band is cut at the diagonal on the side that
    // is not stored.
    if (A->stype < 0 && k2 > 0) k2 = 0;
    if (A->stype > 0 && k1 < 0) k1 = 0;
    // Real diagonals run from 1 - nrow to ncol - 1, so clamping loses no entry and keeps nrow + k2
    // and j - k1 from overflowing.
    k1 = std::clamp(k1, -nrow, ncol);
    k2 = std::clamp(k2, -nrow, ncol);
    long first = 0, last = 0;
    // Columns outside first .. last-1 cannot meet the band. With nrow = 4, ncol = 10, k1 = 1 and
    // k2 = 2 this gives first = 1 and last = 6: column 5 still reaches diagonal 2 at row 3, column
    // 6 does not.
    if (k2 >= k1) {
        first = std::max(k1, 0L);
        last = std::min(ncol, nrow + k2);
    }
    const bool values = mode > 0 && A->xtype == 1;
    auto kept = [&](long j, long r) {
        const long d = j - r;
        return d >= k1 && d <= k2 && !(mode < 0 && d == 0);
    };
    lap_sparse<R>* T = A;
    if (!inplace) {
        std::uint64_t count = 0;
        for (long j = first; j < last; ++j)
            for (long q = A->p[j]; q < lap_col_end(*A, static_cast<std::uint64_t>(j)); ++q) {
                // Rows ascend in a sorted column, so once one lies below diagonal k1 the rest do
                // too. The fill loop stops by the same test, so it writes exactly count entries.
                if (A->sorted && A->i[q] > j - k1) break;
                if (kept(j, A->i[q])) ++count;
            }
        T = new lap_sparse<R>;
        try {
            lap_allocate_sparse(c, *T, A->nrow, A->ncol, count, A->sorted, 1, A->stype, values ? A->xtype : 0);
        } catch (...) {
            delete T;
            throw;
        }
    }
    long q = 0;
    for (long j = 0; j < first && j <= ncol; ++j) T->p[j] = 0;
    for (long j = first; j < last; ++j) {
        // Both bounds are read before p[j] is overwritten, because in place T is A. p[j + 1] still
        // has its old value here, and q never passes t, so no unread entry is lost.
        const long begin = A->p[j], end = lap_col_end(*A, static_cast<std::uint64_t>(j));
        T->p[j] = q;
        for (long t = begin; t < end; ++t) {
            const long r = A->i[t];
            if (A->sorted && r > j - k1) break;
            if (!kept(j, r)) continue;
            T->i[q] = r;
            if (values) T->x[q] = A->x[t];
            ++q;
        }
    }
    // Columns past the band are empty and start at the final count; this also sets the closing
    // p[ncol].
    for (long j = std::max(last, first); j <= ncol; ++j) T->p[j] = q;
    if (k2 < k1)
        for (long j = 0; j <= ncol; ++j) T->p[j] = 0;
    if (inplace) lap_reallocate_sparse(c, *T, static_cast<std::uint64_t>(q));
    return T;
}

// Changes A's value kind in place; 1 when A has kind to_xtype, 0 when memory ran out (A as it
// was) or the status was already -2.
template <class R> int lap_change_complexity(lap_common<R>& c, lap_sparse<R>& A, int to_xtype)
{
    if (!lap_valid_kind(A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return 0;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::complexity_state);
    }
    if (static_cast<unsigned>(to_xtype) > 3) lap_error(c, LAP_INVALID, "无效的数据类型。", site::complexity_request);
    c.status = LAP_OK;
    const int from = A.xtype;
    if (from == to_xtype) return 1;
    const std::uint64_t n = A.nzmax;
    R *x = nullptr, *z = nullptr;
    // All new arrays are obtained and filled before A is touched, which is what lets a failed
    // allocation leave A as it was.
    try {
        if (to_xtype == 1 && from == 0) {
            x = lap_malloc<R>(c, n);
            std::fill(x, x + n, R(1));
        } else if (to_xtype == 2 && from != 2) {
            x = lap_malloc<R>(c, 2 * n);
            for (std::uint64_t k = 0; k < n; ++k) {
                // Pattern entries become 1 + 0i, and split values are interleaved: x = {3, 4}, z =
                // {5, 6} gives {3, 5, 4, 6}.
                x[2 * k] = from == 0 ? R(1) : A.x[k];
                x[2 * k + 1] = from == 3 ? A.z[k] : R(0);
            }
        } else if (to_xtype == 3 && from != 3) {
            // A real A keeps its x array as the real part, so only z is new; the install step
            // below makes the same distinction.
            if (from != 1) x = lap_malloc<R>(c, n);
            z = lap_malloc<R>(c, n);
            for (std::uint64_t k = 0; k < n; ++k) {
                if (from == 0) x[k] = 1;
                if (from == 2) x[k] = A.x[2 * k];
                z[k] = from == 2 ? A.x[2 * k + 1] : R(0);
            }
        }
    } catch (const std::bad_alloc&) {
        lap_free<R>(c, x, to_xtype == 2 ? 2 * n : n);
        c.status = LAP_OUT_OF_MEMORY;
        return 0;
    }
    const std::uint64_t old_x = from == 2 ? 2 * n : n;
    if (to_xtype == 0) {
        lap_free<R>(c, A.x, old_x);
        lap_free<R>(c, A.z, n);
        A.x = A.z = nullptr;
    } else if (to_xtype == 1) {
        if (from == 0) {
            A.x = x;
        } else if (from == 2) {
            // Compacting forwards in place works because slot k is written after 2k has been read
            // or is the same slot. The imaginary parts are dropped.
            for (std::uint64_t k = 0; k < n; ++k) A.x[k] = A.x[2 * k];
            std::uint64_t size = 2 * n;
            A.x = lap_realloc(c, A.x, n, size);
        } else {
            lap_free<R>(c, A.z, n);
            A.z = nullptr;
        }
    } else if (to_xtype == 2) {
        lap_free<R>(c, A.x, old_x);
        lap_free<R>(c, A.z, n);
        A.x = x;
        A.z = nullptr;
    } else {
        if (from != 1) {
            lap_free<R>(c, A.x, old_x);
            A.x = x;
        }
        A.z = z;
    }
    A.xtype = to_xtype;
    return 1;
}

// Dense matrices (header lap_dense).
template <class R>
void lap_allocate_dense(lap_common<R>& c, DenseMatrix<R>& X, std::uint64_t nrow, std::uint64_t ncol, std::uint64_t d,
                        int xtype)
{
    if (d < nrow) lap_error(c, LAP_INVALID, "行主维度参数非法。", site::dense_lead);
    if (xtype < 1 || xtype > 3) lap_error(c, LAP_INVALID, "不支持的数据类型。", site::dense_xtype);
    const std::uint64_t half = std::uint64_t(1) << 63;
    // Dividing tests d * ncol against 2^63 - 1 without forming a product that could wrap.
    if (ncol >= half || nrow >= half || (ncol && d > (half - 1) / ncol))
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::dense_size);
    // Overwrites the pointers without releasing them, so X must own no arrays on entry;
    // lap_reshape_dense frees first for this reason.
    X = DenseMatrix<R>{};
    X.nrow = nrow;
    X.ncol = ncol;
    X.d = d;
    X.xtype = xtype;
    X.nzmax = std::max<std::uint64_t>(d * ncol, 1);
    c.status = LAP_OK;
    // Starting from size 0 makes the group resize act as a fresh allocation that releases
    // everything if one array fails.
    std::uint64_t size = 0;
    const std::uint64_t want = X.nzmax;
    if (!lap_realloc_group(c, want, 0, xtype, nullptr, nullptr, &X.x, &X.z, size))
        lap_error(c, LAP_OUT_OF_MEMORY, "内存不足。", site::dense_memory);
}

template <class R> void lap_free_dense(lap_common<R>& c, DenseMatrix<R>& X) noexcept
{
    // A null x marks an empty matrix, so a repeated call does nothing. The sizes come from nzmax
    // and xtype, which must not change while the arrays are held.
    if (!X.x) return;
    lap_free<R>(c, X.x, X.nzmax * lap_x_width(X.xtype));
    if (X.xtype == 3) lap_free<R>(c, X.z, X.nzmax);
    X.x = X.z = nullptr;
}

template <class R>
DenseMatrix<R>& lap_reshape_dense(lap_common<R>& c, DenseMatrix<R>& X, std::uint64_t nrow, std::uint64_t ncol,
                                  std::uint64_t d, int xtype)
{
    // An exact match keeps the arrays with their old values; any other shape or kind gets new
    // storage, and nothing is carried over.
    if (X.nrow == nrow && X.ncol == ncol && X.d == d && X.xtype == xtype && X.x) return X;
    lap_free_dense(c, X);
    lap_allocate_dense(c, X, nrow, ncol, d, xtype);
    return X;
}

}  // namespace zelv::LAP
