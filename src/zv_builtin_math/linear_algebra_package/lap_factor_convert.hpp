/*
 * Moves a factor between its forms through lap_change_factor, which looks at the present xtype and
 * is_supernodal and at the wanted form, then calls the helper for that route.
 * lap_alloc_simplicial_numeric starts from an identity, lap_simplicial_convert rearranges and
 * rescales existing columns, and lap_super_to_simplicial unpacks dense blocks. The helpers report
 * failure through c.status, which lap_change_factor turns into its result. lap_factor_to_sparse
 * first asks for packed columns in natural order, then hands those arrays to the matrix without
 * copying them.
 */
#pragma once
// Changes of kind of a factor (symbolic/numeric, simplicial/supernodal, LL'/LDL', packing and
// column order) and the factor as a package matrix. A change that cannot get memory leaves a
// symbolic factor or the factor as it was, never a half-built one.
#include <cmath>
#include "lap_factor.hpp"

namespace zelv::LAP {

namespace detail {
// A NaN would pass a test such as g < 1 as false and reach the size arithmetic; as 1 it means no
// growth.
template <class R> R lap_nan_as_one(R v) { return std::isnan(v) ? R(1) : v; }

// Value at slot q as (re, im) by kind, and writers.
template <class R> struct lap_slots {
    // Held by reference, so the accessors follow vals and imag_vals when new arrays are installed
    // after the view was made.
    SparseFactor<R>& L;
    R re(long q) const { return L.xtype == 2 ? L.vals[2 * q] : L.vals[q]; }
    // The diagonal is real, so any imaginary part in the slot is cleared along with the write.
    void set_diag(long q, R v) const
    {
        if (L.xtype == 2) {
            L.vals[2 * q] = v;
            L.vals[2 * q + 1] = 0;
        } else {
            L.vals[q] = v;
            if (L.xtype == 3) L.imag_vals[q] = 0;
        }
    }
    void scale(long q, R f) const
    {
        if (L.xtype == 2) {
            L.vals[2 * q] *= f;
            L.vals[2 * q + 1] *= f;
        } else {
            L.vals[q] *= f;
            if (L.xtype == 3) L.imag_vals[q] *= f;
        }
    }
};

// Fresh entry arrays of m slots for kind xtype; all or none.
template <class R> struct lap_entry_arrays {
    long* i = nullptr;
    R* x = nullptr;
    R* z = nullptr;
};
// out must come in empty, because the failure path frees whatever it points to. z is requested
// last and so needs no freeing there.
template <class R> bool lap_fresh_entries(lap_common<R>& c, std::uint64_t m, std::uint32_t xtype, lap_entry_arrays<R>& out)
{
    const std::uint64_t w = lap_x_width(static_cast<std::int32_t>(xtype));
    try {
        out.i = lap_malloc<long>(c, m);
        if (xtype >= 1) out.x = lap_malloc<R>(c, m * w);
        if (xtype == 3) out.z = lap_malloc<R>(c, m);
    } catch (const std::bad_alloc&) {
        lap_free<long>(c, out.i, m);
        lap_free<R>(c, out.x, m * w);
        out = {};
        c.status = LAP_OUT_OF_MEMORY;
        return false;
    }
    return true;
}
}  // namespace detail

// Simplicial symbolic -> simplicial numeric identity factor with the planned room per column.
template <class R>
void lap_alloc_simplicial_numeric(lap_common<R>& c, SparseFactor<R>& L, int to_cholesky, int to_packed,
                                  std::uint32_t xtype)
{
    const long n = L.dim;
    if (!lap_alloc_simplicial_cols(c, L)) lap_error(c, LAP_OUT_OF_MEMORY, "内存不足。", site::numeric_memory);
    std::uint64_t m = 0;
    // Gives each column its planned count, held between 1 and n - j, and no slack. Counts {3, 5,
    // 1} with n = 3 become 3, 2, 1, so the starts are 0, 3, 5 and the end is 6.
    auto tight = [&] {
        long sum = 0;
        for (long j = 0; j < n; ++j) {
            L.col_start[j] = sum;
            L.col_len[j] = 1;
            sum += std::min(std::max(L.col_counts[j], 1L), n - j);
        }
        L.col_start[n] = sum;
        m = static_cast<std::uint64_t>(sum);
    };
    // A negative to_packed takes the capacity already noted in L as the size wanted. It is then
    // cleared, as no arrays stand behind it until the new ones are installed.
    if (to_packed < 0) {
        m = std::max<std::uint64_t>(L.capacity, 1);
        L.capacity = 0;
    } else if (to_packed > 0) {
        // The identity columns hold one entry each and lie side by side, while m still covers the
        // planned counts. Counts {3, 1, 1} with n = 3 give starts 0, 1, 2 and 5 slots.
        for (long j = 0; j <= n; ++j) L.col_start[j] = j;
        for (long j = 0; j < n; ++j) {
            L.col_len[j] = 1;
            m += static_cast<std::uint64_t>(std::min(std::max(L.col_counts[j], 1L), n - j));
        }
        if (n == 0) m = 1;
    } else {
        const R g = detail::lap_nan_as_one(c.factor_growth), h = detail::lap_nan_as_one(c.column_growth);
        const long slack = static_cast<long>(c.column_growth_extra);
        if (g < 1 || h < 1 || slack <= 0) {
            tight();
        } else {
            long e = 0;
            for (long j = 0; j < n; ++j) {
                L.col_start[j] = e;
                L.col_len[j] = 1;
                const long cj = std::max(L.col_counts[j], 1L);
                // Planned count times growth plus slack, never more than n - j. With n = 10, a
                // count of 3, h = 1.5 and slack 5 this is 9.5: column 0 gets 9 slots, and column 1
                // is held to its 9 possible rows.
                const R r = static_cast<R>(std::min(n - j, cj)) * h + static_cast<R>(slack);
                if (static_cast<R>(n - j) > r) e += static_cast<long>(r);
                else e += n - j;
                if (e < 0) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::numeric_size);
            }
            L.col_start[n] = e;
            // Extra room at the tail, up to the full lower triangle, for example 55 entries for n
            // = 10. No column got more than n - j slots and g is at least 1, so the cap never
            // falls below e.
            const R cap = std::min({g * static_cast<R>(e), R(18446744073709551616.0),
                                    static_cast<R>(n) * static_cast<R>(n + 1) / 2});
            m = static_cast<std::uint64_t>(cap);
        }
    }
    m = std::max<std::uint64_t>(m, 1);
    detail::lap_entry_arrays<R> a;
    if (!detail::lap_fresh_entries(c, m, xtype, a)) {
        // The column arrays are already in L at this point; going back to symbolic releases them.
        lap_factor_to_symbolic(c, L, L.is_cholesky);
        lap_error(c, LAP_OUT_OF_MEMORY, "内存不足。", site::numeric_memory);
    }
    L.row_idx = a.i;
    L.vals = a.x;
    L.imag_vals = a.z;
    L.capacity = m;
    L.xtype = xtype;
    L.fail_column = n;
    // With a negative to_packed, col_start was not filled, so no identity can be written and the
    // columns are left to the caller.
    if (to_packed >= 0) {
        detail::lap_slots<R> v{L};
        for (long j = 0; j < n; ++j) {
            L.row_idx[L.col_start[j]] = j;
            v.set_diag(L.col_start[j], 1);
        }
    }
    // The identity reads the same as LL' and as LDL', so setting the flag is enough.
    L.is_cholesky = to_cholesky;
}

// Form change, packing and column order of a simplicial numeric factor.
template <class R>
bool lap_simplicial_convert(lap_common<R>& c, SparseFactor<R>& L, int to_cholesky, int to_packed, int to_in_order)
{
    const long n = L.dim;
    // Columns out of order cannot be slid into natural order in place, so they are copied to new
    // arrays. Columns already in order need no new memory.
    const bool copy = (to_packed || to_in_order) && !L.cols_in_order;
    const bool make_ll = to_cholesky && !L.is_cholesky;
    const bool make_ldl = !to_cholesky && L.is_cholesky;
    const R g = detail::lap_nan_as_one(c.factor_growth), h = detail::lap_nan_as_one(c.column_growth);
    const long slack = static_cast<long>(c.column_growth_extra);
    bool grow = false;
    std::uint64_t m = 0;
    detail::lap_entry_arrays<R> fresh;
    if (copy) {
        if (to_packed == 0 && g >= 1 && h >= 1 && slack > 0) {
            long t = 0;
            for (long j = 0; j < n; ++j) {
                // Must give the same room per column as the copy loop below, or the copied columns
                // could run past the m slots allocated here.
                t += std::min(static_cast<long>(static_cast<R>(L.col_len[j]) * h + static_cast<R>(slack)), n - j);
                if (t < 0) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::convert_size);
            }
            m = static_cast<std::uint64_t>(std::min({g * static_cast<R>(t), R(18446744073709551616.0),
                                                     static_cast<R>(n) * static_cast<R>(n + 1) / 2}));
            grow = true;
        } else {
            long t = 0;
            for (long j = 0; j < n; ++j) {
                t += L.col_len[j];
                if (t < 0) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::convert_size);
            }
            m = static_cast<std::uint64_t>(t);
        }
        m = std::max<std::uint64_t>(m, 1);
        // Nothing in L has changed yet, so giving up here leaves the factor usable.
        if (!detail::lap_fresh_entries(c, m, L.xtype, fresh)) return false;
    }
    // Column conversion in place at slot s; false when an LDL' diagonal is not positive.
    detail::lap_slots<R> v{L};
    L.fail_column = make_ll ? n : L.fail_column;
    auto convert = [&](long j, long s, long cnt) {
        const R d = v.re(s);
        if (make_ll) {
            // Written as a negated test so that a NaN pivot is refused too.
            if (!(d > 0)) {
                if (L.fail_column == n) L.fail_column = j;
                return false;
            }
            // The square root of D is spread over the column: a diagonal 4 with 0.5 below it
            // becomes 2 with 1 below it.
            const R r = std::sqrt(d);
            v.set_diag(s, r);
            for (long q = s + 1; q < s + cnt; ++q) v.scale(q, r);
        } else if (make_ldl && d > 0) {
            v.set_diag(s, d * d);
            for (long q = s + 1; q < s + cnt; ++q) v.scale(q, R(1) / d);
        }
        return true;
    };
    const std::size_t w = lap_x_width(static_cast<std::int32_t>(L.xtype));
    if (copy) {
        long pos = 0;
        for (long j = 0; j < n; ++j) {
            // The old start is read before it is overwritten below; the entries still come from
            // the old arrays, which are freed only after the loop.
            const long s = L.col_start[j], cnt = L.col_len[j];
            std::memcpy(fresh.i + pos, L.row_idx + s, static_cast<std::size_t>(cnt) * sizeof(long));
            std::memcpy(fresh.x + pos * w, L.vals + s * w, static_cast<std::size_t>(cnt) * w * sizeof(R));
            if (fresh.z) std::memcpy(fresh.z + pos, L.imag_vals + s, static_cast<std::size_t>(cnt) * sizeof(R));
            L.col_start[j] = pos;
            pos += grow ? std::min(static_cast<long>(static_cast<R>(slack) + static_cast<R>(cnt) * h), n - j) : cnt;
        }
        L.col_start[n] = pos;
        // The old capacity is still needed to free the old arrays, so it is replaced only after
        // them.
        lap_free<long>(c, L.row_idx, L.capacity);
        lap_free<R>(c, L.vals, L.capacity * w);
        if (L.imag_vals) lap_free<R>(c, L.imag_vals, L.capacity);
        L.row_idx = fresh.i;
        L.vals = fresh.x;
        L.imag_vals = fresh.z;
        L.capacity = m;
        lap_natural_list(L);
    } else if (to_packed) {
        // Columns are in natural order, so pos never passes a column's start and moving front to
        // back overwrites no unread entry. The capacity stays, and the room gained gathers at the
        // tail.
        long pos = 0;
        for (long j = 0; j < n; ++j) {
            const long s = L.col_start[j], cnt = L.col_len[j];
            if (s > pos) {
                detail::lap_move_entries(L, pos, s, cnt);
                L.col_start[j] = pos;
            }
            pos += cnt;
        }
        L.col_start[n] = pos;
    }
    // Runs last because it works in the final slots named by col_start, whichever way they were
    // laid out.
    for (long j = 0; j < n; ++j)
        if (!convert(j, L.col_start[j], L.col_len[j]))
            lap_error(c, LAP_NOT_POSDEF, "L 不是正定的。", site::convert_not_posdef);
    L.is_cholesky = to_cholesky ? 1 : 0;
    return true;
}

// Supernodal numeric -> simplicial numeric, columns taken from the blocks (in place, or packed).
// Packed, the values are moved down and the array shrunk before the row indices are had, so the
// blocks' unused upper parts never sit beside the new index array; when the indices cannot be
// had then, the factor is left symbolic.
template <class R> bool lap_super_to_simplicial(lap_common<R>& c, SparseFactor<R>& L, int to_packed, int to_cholesky)
{
    const long n = L.dim, ns = L.super_count;
    const std::size_t w = lap_x_width(static_cast<std::int32_t>(L.xtype));
    // Column j of supernode k: its slot in the simplicial layout, walked in column order.
    auto each_column = [&](auto&& visit) {
        long pos = 0;
        for (long k = 0; k < ns; ++k) {
            const long k0 = L.sn_first_col[k], nc = L.sn_first_col[k + 1] - k0;
            const long nr = L.sn_index_start[k + 1] - L.sn_index_start[k];
            const long b = L.sn_value_start[k];
            for (long cc = 0; cc < nc; ++cc) {
                // Blocks are stored by column with nr rows each, and the part above the diagonal
                // is skipped. With b = 0, nr = 4 and nc = 2, the columns start at 0 and 5 with 4
                // and 3 entries; packed, they start at 0 and 4 and take 7 slots instead of 8.
                const long from = b + cc * nr + cc, cnt = nr - cc;
                visit(k, cc, to_packed ? pos : from, from, cnt);
                pos += cnt;
            }
        }
        return pos;
    };
    auto to_ldl = [&](long s, long cnt) {
        detail::lap_slots<R> v{L};
        const R d = v.re(s);
        if (d > 0) {
            v.set_diag(s, d * d);
            for (long q = s + 1; q < s + cnt; ++q) v.scale(q, R(1) / d);
        } else if (L.xtype == 2) {
            L.vals[2 * s + 1] = 0;
        }
    };
    std::uint64_t m = static_cast<std::uint64_t>(L.sn_value_size);
    if (to_packed) {
        const std::uint64_t old_values = m;
        // Packed slots never lie beyond their source and are filled in ascending order, so each
        // move leaves later columns unharmed. The scaling to LDL' is done in the same pass.
        m = static_cast<std::uint64_t>(each_column([&](long, long, long s, long from, long cnt) {
            if (s != from) std::memmove(L.vals + s * w, L.vals + from * w, static_cast<std::size_t>(cnt) * w * sizeof(R));
            if (!to_cholesky) to_ldl(s, cnt);
        }));
        if (m != old_values) {
            // Shrink in place: the dropped tail is uncounted and its pages go back.
            std::uint64_t size = old_values * w;
            lap_release_tail(L.vals, std::max<std::uint64_t>(m, 1) * w * sizeof(R), size * sizeof(R));
            L.vals = lap_realloc(c, L.vals, std::max<std::uint64_t>(m, 1) * w, size);
            // Has to follow the shrink, since is_supernodal is still set and a later release takes
            // the length of vals from this field.
            L.sn_value_size = static_cast<long>(std::max<std::uint64_t>(m, 1));
        }
    }
    auto lost = [&]() {
        // After packing, the values no longer match the block layout, so only the symbolic part
        // can be kept. Without packing nothing has been altered yet and the supernodal factor
        // stays whole.
        if (to_packed) lap_factor_to_symbolic(c, L, to_cholesky);
        c.status = LAP_OUT_OF_MEMORY;
        return false;
    };
    long* ri;
    try {
        ri = lap_malloc<long>(c, std::max<std::uint64_t>(m, 1));
    } catch (const std::bad_alloc&) {
        return lost();
    }
    if (!lap_alloc_simplicial_cols(c, L)) {
        // ri is not part of L yet, so it must be freed here by hand.
        lap_free<long>(c, ri, std::max<std::uint64_t>(m, 1));
        return lost();
    }
    L.row_idx = ri;
    L.capacity = std::max<std::uint64_t>(m, 1);
    L.is_cholesky = to_cholesky ? 1 : 0;
    // Repeats the first walk and so arrives at the same slots; the supernodal arrays it reads must
    // therefore stay until it ends.
    const long end = each_column([&](long k, long cc, long s, long, long cnt) {
        // The columns of a supernode share one row list, and column cc takes it from position cc
        // on. With rows {3, 4, 7, 9}, column 3 gets all four and column 4 gets {4, 7, 9}.
        const long* rows = L.sn_rows + L.sn_index_start[k] + cc;
        std::memcpy(L.row_idx + s, rows, static_cast<std::size_t>(cnt) * sizeof(long));
        const long j = L.sn_first_col[k] + cc;
        L.col_start[j] = s;
        L.col_len[j] = cnt;
        // In place, scaling waits until both allocations have succeeded; packed values were scaled
        // in the first walk and must not be scaled twice.
        if (!to_packed && !to_cholesky) to_ldl(s, cnt);
    });
    // In place, the columns keep the block positions, so the free tail starts where the last block
    // ends.
    L.col_start[n] = to_packed ? end : L.sn_value_start[ns];
    const std::uint64_t s1 = static_cast<std::uint64_t>(ns) + 1;
    detail::lap_release(c, L.sn_first_col, s1);
    detail::lap_release(c, L.sn_index_start, s1);
    detail::lap_release(c, L.sn_value_start, s1);
    detail::lap_release(c, L.sn_rows, static_cast<std::uint64_t>(L.sn_index_size));
    L.max_below_rows = 0;
    L.is_supernodal = 0;
    L.super_count = L.sn_index_size = L.sn_value_size = L.max_update_size = 0;
    return true;
}

// The one entry for every change of kind; true when the status is not negative afterwards.
template <class R>
bool lap_change_factor(lap_common<R>& c, SparseFactor<R>& L, std::uint32_t target_xtype, int to_cholesky,
                       int to_supernodal, int to_packed, int to_in_order)
{
    if (L.xtype > 3 || (L.xtype != 0 && !L.vals) || (L.xtype == 3 && !L.imag_vals)) {
        // Missing values after an earlier memory failure return false without a second error.
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::change_kind);
    }
    if (target_xtype > 3) lap_error(c, LAP_INVALID, "不支持的数据类型。", site::change_target);
    c.status = LAP_OK;
    if (to_supernodal && target_xtype == 3)
        lap_error(c, LAP_INVALID, "不支持超节点式复数型 L 矩阵", site::change_super_complex);
    to_cholesky = to_cholesky ? 1 : 0;
    const bool numeric = L.xtype != 0;
    const bool super = L.is_supernodal != 0;
    if (target_xtype == 0 && !to_supernodal) {
        lap_factor_to_symbolic(c, L, to_cholesky);
    } else if (target_xtype == 0) {
        // Only a simplicial symbolic factor can take this route. Dropping the values of a
        // supernodal numeric one is the other way in; the remaining two forms are refused.
        if (!super && !numeric) {
            lap_alloc_super_symbolic(c, L);
        } else if (super && numeric) {
            detail::lap_free_values(c, L);
            L.xtype = 0;
            L.fail_column = L.dim;
            L.is_cholesky = 1;
        } else {
            lap_error(c, LAP_INVALID, "无法将 L 转换为超节点符号形式。", site::change_super_symbolic);
        }
    } else if (!to_supernodal) {
        if (!numeric) {
            // The supernodal index arrays are dropped first; col_counts survives and plans the
            // simplicial columns.
            if (super) lap_factor_to_symbolic(c, L, to_cholesky);
            lap_alloc_simplicial_numeric(c, L, to_cholesky, to_packed, target_xtype);
        } else if (!super) {
            // A factor that already has values keeps its own xtype; target_xtype only decides the
            // kind when values are newly allocated.
            lap_simplicial_convert(c, L, to_cholesky, to_packed, to_in_order);
        } else {
            lap_super_to_simplicial(c, L, to_packed, to_cholesky);
        }
    } else {
        if (!numeric && !super) {
            if (lap_alloc_super_symbolic(c, L)) {
                // If the values cannot be had, the fresh index arrays go as well. The change to
                // symbolic does not touch c.status, so the failure still reaches the result.
                if (!lap_alloc_super_values(c, L, target_xtype)) lap_factor_to_symbolic(c, L, to_cholesky);
            } else {
                lap_factor_to_symbolic(c, L, to_cholesky);
            }
        } else if (!numeric) {
            return lap_alloc_super_values(c, L, target_xtype);
        } else if (!super) {
            lap_error(c, LAP_INVALID, "无法将 L 转换为超节点符号形式。", site::change_super_symbolic);
        }
    }
    // Most helper results are ignored above, so this relies on failure codes being negative.
    return c.status >= 0;
}

// L as a new package matrix (caller owns it); the factor is left simplicial symbolic.
template <class R> lap_sparse<R>* lap_factor_to_sparse(lap_common<R>& c, SparseFactor<R>& L)
{
    if (L.xtype == 0 || L.xtype > 3 || !L.vals || (L.xtype == 3 && !L.imag_vals)) {
        if (c.status == LAP_OUT_OF_MEMORY) return nullptr;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::to_sparse_kind);
    }
    c.status = LAP_OK;
    // Packed and in natural order, col_start and row_idx have the form of the matrix's column
    // pointers and row indices. The LL' or LDL' form is kept; in the latter, D stands on the
    // diagonal.
    if (!lap_change_factor(c, L, L.xtype, L.is_cholesky, 0, 1, 1))
        lap_error(c, LAP_INVALID, "无法转换 L。", site::to_sparse_failed);
    auto* A = new lap_sparse<R>;
    const long n = L.dim;
    // The matrix takes over col_start, row_idx and the values; the rest of the layout goes.
    A->nrow = A->ncol = static_cast<std::uint64_t>(n);
    // May exceed the entries in use, as packing in place does not shrink the arrays.
    A->nzmax = L.capacity;
    A->p = L.col_start;
    A->i = L.row_idx;
    A->x = L.vals;
    A->z = L.imag_vals;
    A->xtype = static_cast<std::int32_t>(L.xtype);
    A->stype = 0;
    A->sorted = 1;
    A->packed = 1;
    // Cleared so that the release below cannot free what the matrix now owns. xtype must become 0
    // too, or lap_change_factor would refuse a numeric factor without values.
    L.col_start = L.row_idx = nullptr;
    L.vals = L.imag_vals = nullptr;
    L.capacity = 0;
    L.xtype = 0;
    // Releases what is left of the layout, namely col_len and the two list arrays, and clears
    // is_cholesky.
    lap_change_factor(c, L, 0, 0, 0, 1, 1);
    return A;
}

}  // namespace zelv::LAP
