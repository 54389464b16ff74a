/*
 * Builds, resizes and frees a factor whose form is given by is_supernodal and xtype, where xtype 0
 * means no values. Array lengths are worked out again from these two and the size fields when
 * memory goes back, so arrays are released first and the fields changed after. lap_new_factor
 * supplies only fill_perm and col_counts; the allocation helpers add one of the two layouts and
 * lap_factor_to_symbolic strips it off. lap_grow_column uses lap_realloc_factor and
 * lap_pack_factor when the tail is full. Simplicial columns lie in col_next order, and
 * col_start[n] is the first slot after the last one.
 */
#pragma once
// The sparse Cholesky factor and its storage: simplicial columns in a linked storage order with
// room to grow, or supernodal dense blocks. column_slack is the common's column_growth_extra.
#include <cmath>
#include <cstdint>
#include <cstring>
#include "lap_sparse.hpp"

namespace zelv::LAP {

namespace site {
// Failure places handed to lap_error, each a path and a number. The macro only shortens the common
// path and is undefined below so that it does not leak into includers.
#define ZV_LAP_FACTOR "math/modules/linear_algebra_package/src/lap_factor"
inline constexpr lap_site factor_size{ZV_LAP_FACTOR, 71};
inline constexpr lap_site factor_memory{ZV_LAP_FACTOR, 86};
inline constexpr lap_site factor_super_values{"math/modules/linear_algebra_package/src/lap_memory", 161};
inline constexpr lap_site factor_realloc_super{ZV_LAP_FACTOR, 287};
inline constexpr lap_site factor_realloc_kind{"math/modules/linear_algebra_package/src/lap_memory", 173};
inline constexpr lap_site factor_grow_kind{ZV_LAP_FACTOR, 351};
inline constexpr lap_site factor_grow_super{ZV_LAP_FACTOR, 355};
inline constexpr lap_site factor_grow_index{ZV_LAP_FACTOR, 359};
inline constexpr lap_site factor_grow_memory{ZV_LAP_FACTOR, 388};
inline constexpr lap_site change_kind{ZV_LAP_FACTOR, 512};
inline constexpr lap_site change_target{ZV_LAP_FACTOR, 516};
inline constexpr lap_site change_super_complex{ZV_LAP_FACTOR, 521};
inline constexpr lap_site change_super_symbolic{ZV_LAP_FACTOR, 540};
inline constexpr lap_site numeric_memory{ZV_LAP_FACTOR, 612};
inline constexpr lap_site numeric_size{ZV_LAP_FACTOR, 640};
inline constexpr lap_site convert_size{ZV_LAP_FACTOR, 731};
inline constexpr lap_site convert_not_posdef{ZV_LAP_FACTOR, 802};
inline constexpr lap_site to_sparse_kind{ZV_LAP_FACTOR, 940};
inline constexpr lap_site to_sparse_failed{ZV_LAP_FACTOR, 951};
#undef ZV_LAP_FACTOR
}  // namespace site

// One type serves both layouts. Simplicial columns use col_start (n + 1 entries), col_len,
// col_next and col_prev (n + 2 each); supernodal blocks use the sn_ arrays, three of them with
// super_count + 1 entries. fail_column equal to dim means that no column has failed.
template <class R> struct SparseFactor {
    long dim = 0;
    long fail_column = 0;
    long* fill_perm = nullptr;
    long* col_counts = nullptr;
    long* inv_perm = nullptr;
    // Counted in entries, not scalars: with xtype 2 an entry takes two places in vals.
    std::uint64_t capacity = 0;
    long* col_start = nullptr;
    long* row_idx = nullptr;
    R* vals = nullptr;
    R* imag_vals = nullptr;
    long* col_len = nullptr;
    long* col_next = nullptr;
    long* col_prev = nullptr;
    long super_count = 0;
    long sn_index_size = 0;
    long sn_value_size = 0;
    long max_update_size = 0;
    long max_below_rows = 0;
    long* sn_first_col = nullptr;
    long* sn_index_start = nullptr;
    long* sn_value_start = nullptr;
    long* sn_rows = nullptr;
    std::uint32_t ordering_used = 0;
    std::int32_t is_cholesky = 0;
    std::uint32_t is_supernodal = 0;
    // 1 while the storage order equals the column order; lap_grow_column clears it and
    // lap_natural_list sets it again.
    std::uint32_t cols_in_order = 1;
    // 0 is symbolic, 1 one scalar per entry, 2 real and imaginary parts side by side in vals, 3
    // imaginary parts apart in imag_vals.
    std::uint32_t xtype = 0;
};

namespace detail {
// Entries behind vals before the xtype width is applied. is_supernodal must still describe the
// arrays at the moment they are freed.
template <class R> std::uint64_t lap_value_entries(const SparseFactor<R>& L)
{
    return L.is_supernodal ? static_cast<std::uint64_t>(L.sn_value_size) : L.capacity;
}
// The width comes from xtype, so callers clear xtype only after this has run.
template <class R> void lap_free_values(lap_common<R>& c, SparseFactor<R>& L)
{
    const std::uint64_t n = lap_value_entries(L);
    if (L.vals) lap_free<R>(c, L.vals, n * lap_x_width(static_cast<std::int32_t>(L.xtype)));
    if (L.imag_vals) lap_free<R>(c, L.imag_vals, n);
    L.vals = L.imag_vals = nullptr;
}
template <class R> void lap_release(lap_common<R>& c, long*& p, std::uint64_t n)
{
    lap_free<long>(c, p, n);
    p = nullptr;
}
}  // namespace detail

// A new simplicial symbolic factor of order n: identity fill_perm, unit col_counts.
template <class R> SparseFactor<R>* lap_new_factor(lap_common<R>& c, long n)
{
    if (n < 0) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::factor_size);
    auto* L = new SparseFactor<R>;
    L->dim = n;
    L->fail_column = n;
    try {
        L->fill_perm = lap_malloc<long>(c, static_cast<std::uint64_t>(n));
        L->col_counts = lap_malloc<long>(c, static_cast<std::uint64_t>(n));
    } catch (const std::bad_alloc&) {
        // If the first allocation threw, fill_perm is still null; if the second did, fill_perm is
        // the one array to give back. lap_error must not return here, since L is already deleted.
        detail::lap_release(c, L->fill_perm, static_cast<std::uint64_t>(n));
        delete L;
        lap_error(c, LAP_OUT_OF_MEMORY, "内存不足。", site::factor_memory);
    }
    for (long k = 0; k < n; ++k) {
        L->fill_perm[k] = k;
        L->col_counts[k] = 1;
    }
    return L;
}

// Releases every array (the object stays, with null pointers).
template <class R> void lap_free_factor(lap_common<R>& c, SparseFactor<R>& L) noexcept
{
    const std::uint64_t n = static_cast<std::uint64_t>(L.dim);
    const std::uint64_t s = static_cast<std::uint64_t>(L.super_count) + 1;
    detail::lap_release(c, L.fill_perm, n);
    detail::lap_release(c, L.inv_perm, n);
    detail::lap_release(c, L.col_counts, n);
    detail::lap_release(c, L.col_start, n + 1);
    detail::lap_release(c, L.row_idx, L.capacity);
    detail::lap_release(c, L.col_len, n);
    detail::lap_release(c, L.col_next, n + 2);
    detail::lap_release(c, L.col_prev, n + 2);
    detail::lap_release(c, L.sn_index_start, s);
    detail::lap_release(c, L.sn_value_start, s);
    detail::lap_release(c, L.sn_first_col, s);
    detail::lap_release(c, L.sn_rows, static_cast<std::uint64_t>(L.sn_index_size));
    detail::lap_free_values(c, L);
}

// Owns a heap factor and its arrays: both freed at the end of the scope.
template <class R> struct owned_factor {
    lap_common<R>& c;
    SparseFactor<R>* f = nullptr;
    ~owned_factor()
    {
        // Setting f to null before the scope ends passes the factor on to another owner.
        if (f) {
            lap_free_factor(c, *f);
            delete f;
        }
    }
};

// Links the columns as head n + 1, then 0 to n - 1, then tail n. For n = 3, col_next runs 4, 0, 1,
// 2, 3, -1 and col_prev runs the same way back.
template <class R> void lap_natural_list(SparseFactor<R>& L)
{
    const long n = L.dim;
    L.col_next[n + 1] = 0;
    L.col_prev[n + 1] = -1;
    L.col_next[n] = -1;
    L.col_prev[n] = n - 1;
    for (long j = 0; j < n; ++j) {
        L.col_next[j] = j + 1;
        L.col_prev[j] = j - 1;
    }
    // Column 0 must point back to the head, not to -1 as written above. With n = 0 this same slot
    // belongs to the tail, so the empty list comes out right too.
    L.col_prev[0] = n + 1;
    L.cols_in_order = 1;
}

// The four column arrays, in natural order; false (nothing kept) when memory runs out.
template <class R> bool lap_alloc_simplicial_cols(lap_common<R>& c, SparseFactor<R>& L)
{
    const std::uint64_t n = static_cast<std::uint64_t>(L.dim);
    // Held in locals until all four exist. prev is requested last, so a throw never leaves it to
    // be freed.
    long *start = nullptr, *len = nullptr, *next = nullptr, *prev = nullptr;
    try {
        start = lap_malloc<long>(c, n + 1);
        len = lap_malloc<long>(c, n);
        next = lap_malloc<long>(c, n + 2);
        prev = lap_malloc<long>(c, n + 2);
    } catch (const std::bad_alloc&) {
        lap_free<long>(c, start, n + 1);
        lap_free<long>(c, len, n);
        lap_free<long>(c, next, n + 2);
        c.status = LAP_OUT_OF_MEMORY;
        return false;
    }
    // Only the list is filled here; col_start and col_len still have to be set by the caller.
    L.col_start = start;
    L.col_len = len;
    L.col_next = next;
    L.col_prev = prev;
    lap_natural_list(L);
    return true;
}

// Makes the factor supernodal without values. super_count and sn_index_size must be set beforehand
// because they size the arrays; apart from the first row index, the arrays are left for the caller
// to fill.
template <class R> bool lap_alloc_super_symbolic(lap_common<R>& c, SparseFactor<R>& L)
{
    const std::uint64_t s = static_cast<std::uint64_t>(L.super_count) + 1;
    const std::uint64_t ni = static_cast<std::uint64_t>(L.sn_index_size);
    long *first = nullptr, *istart = nullptr, *vstart = nullptr, *rows = nullptr;
    try {
        first = lap_malloc<long>(c, s);
        istart = lap_malloc<long>(c, s);
        vstart = lap_malloc<long>(c, s);
        rows = lap_malloc<long>(c, ni);
    } catch (const std::bad_alloc&) {
        lap_free<long>(c, first, s);
        lap_free<long>(c, istart, s);
        lap_free<long>(c, vstart, s);
        c.status = LAP_OUT_OF_MEMORY;
        return false;
    }
    L.sn_first_col = first;
    L.sn_index_start = istart;
    L.sn_value_start = vstart;
    L.sn_rows = rows;
    if (ni) rows[0] = -1;
    L.max_update_size = L.max_below_rows = 0;
    L.is_cholesky = 1;
    L.is_supernodal = 1;
    L.xtype = 0;
    L.fail_column = L.dim;
    return true;
}

template <class R> bool lap_alloc_super_values(lap_common<R>& c, SparseFactor<R>& L, std::uint32_t xtype)
{
    const std::uint64_t m = static_cast<std::uint64_t>(L.sn_value_size) * lap_x_width(static_cast<std::int32_t>(xtype));
    // The bound is 2^61: that many eight-byte values would need 2^64 bytes. This case goes to
    // lap_error, while a plain lack of memory below returns false.
    if (static_cast<double>(m) >= 2305843009213693952.0)
        lap_error(c, LAP_INVALID, "问题规模太大。", site::factor_super_values);
    try {
        L.vals = lap_malloc<R>(c, m);
    } catch (const std::bad_alloc&) {
        c.status = LAP_OUT_OF_MEMORY;
        return false;
    }
    // A lone entry is cleared in full, which is two scalars for xtype 2; larger arrays are not
    // initialised here.
    if (L.sn_value_size == 1)
        for (std::uint64_t k = 0; k < m; ++k) L.vals[k] = 0;
    L.xtype = xtype;
    L.fail_column = L.dim;
    return true;
}

// Back to simplicial symbolic: layout and values released; fill_perm, col_counts, inv_perm,
// ordering_used, cols_in_order and the supernodal sizes kept.
template <class R> void lap_factor_to_symbolic(lap_common<R>& c, SparseFactor<R>& L, int to_cholesky) noexcept
{
    const std::uint64_t n = static_cast<std::uint64_t>(L.dim);
    const std::uint64_t s = static_cast<std::uint64_t>(L.super_count) + 1;
    // Must come before is_supernodal, xtype and capacity are reset, because the number of scalars
    // to free is computed from them.
    detail::lap_free_values(c, L);
    detail::lap_release(c, L.col_start, n + 1);
    detail::lap_release(c, L.row_idx, L.capacity);
    detail::lap_release(c, L.col_len, n);
    detail::lap_release(c, L.col_next, n + 2);
    detail::lap_release(c, L.col_prev, n + 2);
    detail::lap_release(c, L.sn_first_col, s);
    detail::lap_release(c, L.sn_index_start, s);
    detail::lap_release(c, L.sn_value_start, s);
    detail::lap_release(c, L.sn_rows, static_cast<std::uint64_t>(L.sn_index_size));
    L.fail_column = L.dim;
    L.capacity = 0;
    L.is_supernodal = 0;
    L.xtype = 0;
    L.is_cholesky = to_cholesky ? 1 : 0;
}

// Resizes the simplicial entry storage to new_capacity entries, keeping the leading slots. The
// new arrays are all had before any is installed: a failure leaves the factor as it was.
template <class R> bool lap_realloc_factor(lap_common<R>& c, SparseFactor<R>& L, std::uint64_t new_capacity)
{
    if (L.is_supernodal) lap_error(c, LAP_INVALID, "矩阵 L 无效。", site::factor_realloc_super);
    c.status = LAP_OK;
    if (L.xtype > 3) lap_error(c, LAP_INVALID, "不支持的数据类型。", site::factor_realloc_kind);
    const std::uint64_t old = L.capacity;
    if (new_capacity == old) {
        lap_log_size_unchanged(old, new_capacity);
        return true;
    }
    const std::uint64_t w = lap_x_width(static_cast<std::int32_t>(L.xtype));
    const std::uint64_t keep = std::min(old, new_capacity);
    long* ri = nullptr;
    R *x = nullptr, *z = nullptr;
    try {
        ri = lap_malloc<long>(c, new_capacity);
        if (L.xtype >= 1) x = lap_malloc<R>(c, new_capacity * w);
        if (L.xtype == 3) z = lap_malloc<R>(c, new_capacity);
    } catch (...) {
        // z is requested last and so never needs freeing here. The exception travels on to the
        // caller, unlike in the helpers above, which return false.
        lap_free<long>(c, ri, new_capacity);
        lap_free<R>(c, x, new_capacity * w);
        throw;
    }
    // Old and new arrays exist together until the copies are done. When shrinking, entries beyond
    // new_capacity are dropped, so the columns must end before it.
    if (L.row_idx && keep) std::memcpy(ri, L.row_idx, keep * sizeof(long));
    if (x && L.vals && keep) std::memcpy(x, L.vals, keep * w * sizeof(R));
    if (z && L.imag_vals && keep) std::memcpy(z, L.imag_vals, keep * sizeof(R));
    lap_free<long>(c, L.row_idx, old);
    if (L.vals) lap_free<R>(c, L.vals, old * w);
    if (L.imag_vals) lap_free<R>(c, L.imag_vals, old);
    L.row_idx = ri;
    L.vals = x;
    L.imag_vals = z;
    // Storage grown from nothing gets a defined first entry, both of its scalars when w is 2.
    if (old == 0 && new_capacity > 0) {
        if (x) for (std::uint64_t k = 0; k < w; ++k) x[k] = 0;
        if (z) z[0] = 0;
    }
    L.capacity = new_capacity;
    return true;
}

namespace detail {
// Moves c entries of the factor's arrays from s to t (t <= s), front to back.
template <class R> void lap_move_entries(SparseFactor<R>& L, long t, long s, long cnt)
{
    if (t == s || cnt <= 0) return;
    // memmove, since a short shift makes source and target overlap. Slots become scalar offsets
    // through w: with xtype 2, slot 5 starts at vals[10].
    std::memmove(L.row_idx + t, L.row_idx + s, static_cast<std::size_t>(cnt) * sizeof(long));
    const std::size_t w = lap_x_width(static_cast<std::int32_t>(L.xtype));
    if (L.vals) std::memmove(L.vals + t * w, L.vals + s * w, static_cast<std::size_t>(cnt) * w * sizeof(R));
    if (L.imag_vals) std::memmove(L.imag_vals + t, L.imag_vals + s, static_cast<std::size_t>(cnt) * sizeof(R));
}
}  // namespace detail

// Moves the simplicial columns towards the front in list order, each keeping a bounded slack.
template <class R> bool lap_pack_factor(lap_common<R>& c, SparseFactor<R>& L)
{
    c.status = LAP_OK;
    if (L.xtype == 0 || L.is_supernodal) return true;
    const long n = L.dim;
    const long slack = static_cast<long>(c.column_growth_extra);
    long w = 0;
    // Starts at the head's successor and follows storage order, so a column moved to the front
    // lands only on slots already vacated or never used.
    for (long j = L.col_next[n + 1]; j != n && j >= 0; j = L.col_next[j]) {
        const long s = L.col_start[j], cnt = L.col_len[j];
        if (w < s) {
            detail::lap_move_entries(L, w, s, cnt);
            L.col_start[j] = w;
        }
        // The next free slot leaves cnt + slack entries for column j, but no more than its n - j
        // possible rows and never beyond the next column's start, so no column moves backwards.
        // With n = 10, j = 2, cnt = 3, slack = 5 and start 0 the limit is 8: a next column at 20
        // moves to 8, one at 6 stays.
        w = std::min(L.col_start[L.col_next[j]], L.col_start[j] + std::min(cnt + slack, n - j));
    }
    return true;
}

// Makes column j able to hold need entries, moving it to the tail (and enlarging the storage)
// when its room is short.
template <class R> bool lap_grow_column(lap_common<R>& c, SparseFactor<R>& L, long j, std::uint64_t need)
{
    if (L.xtype < 1 || L.xtype > 3 || !L.vals || (L.xtype == 3 && !L.imag_vals)) {
        // An earlier memory failure may be why the values are gone, so it is passed on quietly and
        // not reported as a wrong kind.
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::factor_grow_kind);
    }
    if (L.is_supernodal) lap_error(c, LAP_INVALID, "L 必须是单纯型。", site::factor_grow_super);
    const long n = L.dim;
    if (j < 0 || j >= n || need == 0) lap_error(c, LAP_INVALID, "输入索引无效。", site::factor_grow_index);
    c.status = LAP_OK;
    const std::uint64_t left = static_cast<std::uint64_t>(n - j);
    // Column j has at most n - j rows from the diagonal down, so a larger need is cut to that.
    std::uint64_t e = std::min(need, left);
    if (c.column_growth >= 1) {
        // Asks for more than needed so that repeated growth moves the column less often. For need
        // 20, growth 1.5 and extra 5 this gives 35, cut to n - j if that is less.
        const R grown = static_cast<R>(c.column_growth_extra) + c.column_growth * static_cast<R>(e);
        e = std::min(static_cast<std::uint64_t>(std::min<R>(grown, static_cast<R>(left))), left);
    }
    // Room runs to the next column in the list, not to column j + 1, which may be stored
    // elsewhere.
    if (static_cast<std::uint64_t>(L.col_start[L.col_next[j]] - L.col_start[j]) >= e) return true;
    if (static_cast<std::uint64_t>(L.col_start[n]) + e > L.capacity) {
        // A factor_growth under 1.2, or NaN, becomes 1.2. The new size exceeds e plus the old
        // capacity, so the column fits at the tail even if packing frees nothing: capacity 100, e
        // = 9 and growth 2 give 220.
        const R g = c.factor_growth >= R(1.2) ? c.factor_growth : R(1.2);
        const R size = static_cast<R>(e + L.capacity + 1) * g;
        bool ok = size <= R(18446744073709551616.0);
        if (ok) {
            try {
                ok = lap_realloc_factor(c, L, static_cast<std::uint64_t>(size));
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
        if (!ok) {
            // lap_realloc_factor left the factor intact, but it is stripped here all the same:
            // after this failure the values are gone and only the symbolic part remains.
            lap_factor_to_symbolic(c, L, L.is_cholesky);
            lap_error(c, LAP_OUT_OF_MEMORY, "内存不足；L 现在为符号形式。", site::factor_grow_memory);
        }
        lap_pack_factor(c, L);
        c.factor_reallocations += 1;
    }
    c.column_reallocations += 1;
    long* next = L.col_next;
    long* prev = L.col_prev;
    // Unlinks j, then inserts it before the tail. prev[n] has to be read after the unlinking, or a
    // column that is already last would be linked to itself.
    next[prev[j]] = next[j];
    prev[next[j]] = prev[j];
    next[prev[n]] = j;
    prev[j] = prev[n];
    next[j] = n;
    prev[n] = j;
    L.cols_in_order = 0;
    // Read only now, since packing may have moved the column and changed its start.
    const long from = L.col_start[j];
    const long to = L.col_start[n];
    L.col_start[j] = to;
    // Reserves e slots, not just the col_len[j] in use. The old slots become spare room for the
    // column that came before j in the list.
    L.col_start[n] += static_cast<long>(e);
    const std::size_t cnt = static_cast<std::size_t>(L.col_len[j]);
    const std::size_t w = lap_x_width(static_cast<std::int32_t>(L.xtype));
    std::memcpy(L.row_idx + to, L.row_idx + from, cnt * sizeof(long));
    std::memcpy(L.vals + to * w, L.vals + from * w, cnt * w * sizeof(R));
    if (L.imag_vals) std::memcpy(L.imag_vals + to, L.imag_vals + from, cnt * sizeof(R));
    return true;
}

}  // namespace zelv::LAP
