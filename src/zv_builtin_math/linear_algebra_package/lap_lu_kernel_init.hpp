/*
 * Sizes and places the singleton factors and elements in the pool from the counts in S, then fills
 * them in a sweep over the columns and packs the factors. Cursors set during the layout let the
 * sweep append entries of singleton and dense rows in place, while row_fill_count holds the room
 * left in such a row and so doubles as the check against the analysis. Order matters: row_pos is
 * inverted before the fill, L parts are divided by their pivot before small entries are dropped,
 * and packing waits until the sweep is done. A false return can leave N and W partly set.
 */
#pragma once
// First step of a multifrontal LU's numeric factorization: the matrix is checked against the
// analysed pattern, its rows are scaled, the singleton pivots are stored as factors at the head
// of the pool, every other column (and every dense row) becomes an initial element, and the
// tuple lists are built. False when the matrix does not fit the analysis or the pool is too small.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "lap_lu_memory.hpp"
#include "lap_lu_symbolic.hpp"

namespace zelv::LAP {

namespace lu_init_detail {

template <class T> using real_of_t = typename lap_value_of<T>::real;

// Magnitude for scaling and the small-pivot and drop tests: |re| + |im| for complex values.
template <class T> real_of_t<T> magnitude(const T& x)
{
    // 3 - 4i counts as 7 here, not as its modulus 5, so tolerances and pivot bounds are compared
    // with that sum.
    if constexpr (lap_is_complex<T>::value) return std::fabs(x.real()) + std::fabs(x.imag());
    else return std::fabs(x);
}
template <class T> bool is_nan(const T& x)
{
    if constexpr (lap_is_complex<T>::value) return std::isnan(x.real()) || std::isnan(x.imag());
    else return std::isnan(x);
}

// Entry q of the input: split complex parts when imag is given, interleaved pairs otherwise.
template <class T> T entry(const real_of_t<T>* values, const real_of_t<T>* imag, long q)
{
    if constexpr (lap_is_complex<T>::value)
        return imag ? T(values[q], imag[q]) : T(values[2 * q], values[2 * q + 1]);
    else
        return values[q];
}

// A division by a pivot of magnitude below 1e-12 (or NaN) leaves the zero entries zero.
template <class T> void divide(T* v, long n, const T& p)
{
    // NaN compares false with 1e-12, so it needs its own test. With a pivot of 0, an entry 0 stays
    // 0 instead of turning into NaN, while an entry 2 still becomes infinite.
    const bool small = static_cast<double>(magnitude(p)) < 1e-12 || is_nan(p);
    for (long t = 0; t < n; ++t)
        if (!small || lap_nonzero(v[t])) v[t] /= p;
}

// Pool units of 16 bytes, rounded up: three indices take (24 + 15) / 16 = 2 units. In ue the
// result depends on T: three doubles take 2 units, three complex doubles 3.
inline long ui(long n) { return (n * 8 + 15) / 16; }
template <class T> long ue(long n) { return (n * static_cast<long>(sizeof(T)) + 15) / 16; }

}  // namespace lu_init_detail

// Keeps the nonzero entries (and, with drop, those above the tolerance; NaN stays) of the stored
// vector at start (length entries: indices, then values from the next unit) and moves them to
// next_free. Returns the next free unit after them.
template <class T>
long LAP_LU_pack_singleton(long next_free, long& start, long& length, bool drop, LuUnit* pool,
                           typename lap_value_of<T>::real tolerance)
{
    using namespace lu_init_detail;
    if (length == 0) {
        start = next_free;
        return next_free;
    }
    const long* idx = reinterpret_cast<const long*>(pool + start);
    // The values are found with the length before packing. The index part may shrink below, so the
    // values can move even when start does not.
    const T* val = reinterpret_cast<const T*>(pool + start + ui(length));
    // The target may overlap the vector being read, so the survivors are gathered here first. The
    // scratch outlives the call on its thread, hence the clears.
    thread_local std::vector<long> keep_i;
    thread_local std::vector<T> keep_v;
    keep_i.clear();
    keep_v.clear();
    for (long t = 0; t < length; ++t) {
        const T x = val[t];
        if (!lap_nonzero(x)) continue;
        // An entry exactly at the tolerance is dropped too.
        if (drop && !is_nan(x) && !(magnitude(x) > tolerance)) continue;
        keep_i.push_back(idx[t]);
        keep_v.push_back(x);
    }
    const long kept = static_cast<long>(keep_i.size());
    std::copy(keep_i.begin(), keep_i.end(), reinterpret_cast<long*>(pool + next_free));
    std::copy(keep_v.begin(), keep_v.end(), reinterpret_cast<T*>(pool + next_free + ui(kept)));
    start = next_free;
    length = kept;
    return next_free + ui(kept) + ue<T>(kept);
}

// Ax holds the values (for complex T the real parts with Az the imaginary parts, or interleaved
// pairs when Az is absent).
template <class T>
bool LAP_LU_kernel_init(const long* Ap, const long* Ai, const typename lap_value_of<T>::real* Ax,
                        const typename lap_value_of<T>::real* Az, LuNumeric<T>& N, LuWork<T>& W,
                        const LuSymbolic<typename lap_value_of<T>::real>& S)
{
    using namespace lu_init_detail;
    using R = typename lap_value_of<T>::real;
    const long nrow = S.nrow, ncol = S.ncol, ns = S.singleton_count, nn = std::max(nrow, ncol);
    W.off_diag_pivots = 0;
    W.forced_flushes = 0;
    // Only the ends of Ap are tested here; the pointers between them and the row indices are
    // checked by the scaling pass or by LAP_LU_check_pattern.
    if (Ap[ncol] < 0 || Ap[0] != 0 || Ap[ncol] != S.entry_count) return false;
    LAP_LU_pool_init(N);
    W.entry_count = Ap[ncol];
    W.previous_element = -1;
    W.pivot_count = ns;
    W.next_candidate = ns;
    W.first_non_singleton = ns;
    W.front_row_count = W.front_col_count = W.front_row_capacity = W.front_col_capacity = 0;
    W.front_space_entries = W.front_row_limit = W.front_col_limit = W.front_pivot_count = W.pending_zeros = 0;
    W.lu_block = W.l_block = W.u_block = W.contrib_block = nullptr;
    W.l_pattern_len = W.u_pattern_len = 0;
    W.current_front = 0;
    std::fill(N.pivot_values, N.pivot_values + std::min(nrow, ncol), T(0));
    std::fill(N.row_l_pos, N.row_l_pos + nrow + 1, -1L);
    std::fill(N.u_count, N.u_count + nrow + 1, 0L);
    std::fill(N.col_u_pos, N.col_u_pos + ncol + 1, -1L);
    std::fill(N.l_count, N.l_count + ncol + 1, 0L);
    std::fill(W.col_pos, W.col_pos + ncol + 1, -1L);
    std::fill(W.col_mark, W.col_mark + ncol + 1, 0L);
    W.col_mark_value = 1;
    // -1 stands for a row without room set aside: the first decrement in the fill takes it below
    // zero and ends with false before the row's unset cursor is used.
    std::fill(W.row_fill_count, W.row_fill_count + nn + 1, -1L);
    W.ext_row_base = W.ext_col_base = 1;
    N.nrow = nrow;
    N.ncol = ncol;
    N.singleton_count = ns;
    N.flop_count = N.min_pivot_magnitude = N.max_pivot_magnitude = N.recip_cond_estimate = 0;
    N.pivot_count = N.nonzero_pivots = N.factor_index_count = N.l_stored_count = N.u_stored_count = 0;
    N.l_entries = N.l_entries_all = N.u_entries = N.u_entries_all = 0;
    N.max_front_size = N.max_front_rows = N.max_front_cols = 0;

    const bool scaled = N.scale_mode != 0;
    if (scaled) {
        std::fill(N.row_scale, N.row_scale + nrow, R(0));
        for (long j = 0; j < ncol; ++j) {
            if (Ap[j + 1] < Ap[j]) return false;
            long last = -1;
            for (long q = Ap[j]; q < Ap[j + 1]; ++q) {
                const long r = Ai[q];
                // Each index must exceed the one before it in the column, which rejects negative,
                // repeated and unsorted rows before row_scale is touched.
                if (r <= last || r >= nrow) return false;
                last = r;
                const R m = magnitude(entry<T>(Ax, Az, q));
                R& f = N.row_scale[r];
                // A NaN sticks to its row; the loop below then replaces it by 1, as it does the 0
                // of a row without nonzeros, so such rows stay unscaled.
                if (std::isnan(f)) continue;
                if (std::isnan(m)) f = m;
                else if (N.scale_mode == 2) f = std::max(f, m);
                else f += m;
            }
        }
        R lo = 0, hi = 0;
        for (long r = 0; r < nrow; ++r) {
            R& f = N.row_scale[r];
            if (f == 0 || std::isnan(f)) f = 1;
            lo = r == 0 ? f : std::min(lo, f);
            hi = r == 0 ? f : std::max(hi, f);
        }
        // Factors 4 and 0.5 are stored as 0.25 and 2. With a smaller minimum the factors stay as
        // they are and value divides by them. lo and hi keep the figures from before the
        // inversion.
        if (static_cast<double>(lo) >= 1e-12) {
            for (long r = 0; r < nrow; ++r) N.row_scale[r] = 1 / N.row_scale[r];
            N.scale_is_reciprocal = 1;
        } else {
            N.scale_is_reciprocal = 0;
        }
        N.row_scale_min = lo;
        N.row_scale_max = hi;
    } else {
        if (LAP_LU_check_pattern(nrow, ncol, Ap, Ai) != 0) return false;
        N.scale_is_reciprocal = 0;
        N.row_scale_min = N.row_scale_max = -1;
    }
    // The scale factors follow the input's row numbers, so callers pass Ai[q], not the pivot
    // position.
    auto value = [&](long q, long old_row) {
        T x = entry<T>(Ax, Az, q);
        if (scaled) x = N.scale_is_reciprocal ? x * N.row_scale[old_row] : x / N.row_scale[old_row];
        return x;
    };
    // Inverts the row order: with row_order {2, 0, 1}, input row 2 gets position 0, row 0 position
    // 1 and row 1 position 2.
    for (long i = 0; i < nrow; ++i) W.row_pos[S.row_order[i]] = i;
    if (S.diagonal_preferred && W.col_preferred_row && W.row_preferred_col)
        for (long k = 0; k < nn; ++k) {
            W.col_preferred_row[k] = S.col_preferred_row[k];
            W.row_preferred_col[S.col_preferred_row[k]] = k;
        }

    // Row cursors into the index and value lists that receive the row-form entries.
    const long cursor_units = ui(nrow + 1);
    const long val_block = LAP_LU_tail_alloc(N, cursor_units);
    const long idx_block = val_block ? LAP_LU_tail_alloc(N, cursor_units) : 0;
    if (!idx_block) return false;
    long* val_cursor = reinterpret_cast<long*>(N.mem_pool + val_block);
    long* idx_cursor = reinterpret_cast<long*>(N.mem_pool + idx_block);
    // Cursors are entry indices into the pool seen as longs or as T: unit 10 is word 20, and value
    // 20 for double or 10 for complex double. Both views hold only while mem_pool stays where it
    // is.
    long* words = reinterpret_cast<long*>(N.mem_pool);
    T* tv = reinterpret_cast<T*>(N.mem_pool);
    const long per_unit = 16 / static_cast<long>(sizeof(T));
    for (long k = 0; k < ns; ++k) {
        // The counts include the pivot, which goes to pivot_values instead.
        const long lnz = S.col_counts[k] - 1, unz = S.row_counts[k] - 1;
        if (lnz < 0 || unz < 0) return false;
        // One block holds L indices, L values, U indices and U values in that order. With doubles,
        // lnz = 3 and unz = 1 it takes 2 + 2 + 1 + 1 = 6 units and the U part starts at b + 4.
        const long b = LAP_LU_head_alloc(N, ui(lnz) + ue<T>(lnz) + ui(unz) + ue<T>(unz));
        if (b == 0 && ui(lnz) + ue<T>(lnz) + ui(unz) + ue<T>(unz) > 0) return false;
        N.l_entries_all += lnz;
        N.u_entries_all += unz;
        N.l_start[k] = b;
        N.l_count[k] = lnz;
        N.u_start[k] = b + ui(lnz) + ue<T>(lnz);
        N.u_count[k] = unz;
        idx_cursor[k] = 2 * N.u_start[k];
        val_cursor[k] = (N.u_start[k] + ui(unz)) * per_unit;
        W.row_fill_count[k] = unz;
        // Negative codes, -1 for the first pivot, set singletons apart from the other rows and
        // columns, which get counts or 0 later.
        N.row_perm[k] = N.col_perm[k] = -(k + 1);
    }
    W.element_start[0] = 0;
    const long first_empty = ncol - S.empty_col_count;
    auto rows_of = [&](long k) { return S.element_rows ? S.element_rows[k - ns] : S.col_counts[k]; };
    long e = 0;
    bool gaps = false;
    for (long k = ns; k < first_empty; ++k) {
        ++e;
        const long c = rows_of(k);
        if (c < 1) {
            // The slot is kept without an element so that column k stays at index k - ns + 1 for
            // the fill; the zeros are squeezed out at the end.
            W.element_start[e] = 0;
            gaps = true;
            continue;
        }
        LuElementBlock<T> b = LAP_LU_element_alloc(N, c, 1);
        if (b.position == 0) return false;
        W.element_start[e] = b.position;
        b.cols[0] = k;
    }
    const long thr = S.dense_row_threshold;
    if (S.element_rows)
        for (long i = ns; i < nrow - S.empty_row_count; ++i) {
            if (S.row_counts[i] <= thr) continue;
            LuElementBlock<T> b = LAP_LU_element_alloc(N, 1, S.row_counts[i]);
            if (b.position == 0) return false;
            W.element_start[++e] = b.position;
            b.rows[0] = i;
            // The cursors point into the element's own lists, so the fill can treat a dense row
            // just like a singleton row.
            idx_cursor[i] = b.cols - words;
            val_cursor[i] = b.values - tv;
            W.row_fill_count[i] = S.row_counts[i];
        }
    W.element_count = e;

    // Singleton columns: pivots, L parts (divided by the pivot) and the U entries of earlier rows.
    for (long k = 0; k < ns; ++k) {
        const long j = S.col_order[k], lnz = S.col_counts[k] - 1;
        long filled = 0;
        long* li = words + 2 * N.l_start[k];
        T* lv = tv + (N.l_start[k] + ui(lnz)) * per_unit;
        for (long q = Ap[j]; q < Ap[j + 1]; ++q) {
            const long r = W.row_pos[Ai[q]];
            const T x = value(q, Ai[q]);
            if (r == k) {
                N.pivot_values[k] = x;
            } else if (r < k) {
                // Room is claimed before the write, so a row with more entries than analysed is
                // refused before it overruns. As k ascends over both fill loops, each such row's
                // list ends up sorted by column.
                if (--W.row_fill_count[r] < 0) return false;
                words[idx_cursor[r]++] = k;
                tv[val_cursor[r]++] = x;
            } else {
                if (filled >= lnz) return false;
                li[filled] = r;
                lv[filled++] = x;
            }
        }
        if (filled < lnz) return false;
        if (lnz > 0) divide(lv, lnz, N.pivot_values[k]);
    }
    // The other columns: entries of singleton and dense rows go to those rows, the rest to the
    // column's element.
    for (long k = ns; k < ncol; ++k) {
        const long j = S.col_order[k];
        N.col_perm[k] = S.fixed_col_order ? 0 : S.col_counts[k];
        const long expected = k < first_empty ? rows_of(k) : 0;
        LuElementBlock<T> b;
        // Without an element b stays unset, but expected is then below 1, so the first entry meant
        // for it returns false before b is used.
        if (k < first_empty && W.element_start[k - ns + 1] != 0) b = lu_element_at(N, W.element_start[k - ns + 1]);
        long filled = 0;
        for (long q = Ap[j]; q < Ap[j + 1]; ++q) {
            const long r = W.row_pos[Ai[q]];
            const T x = value(q, Ai[q]);
            if (r < ns || S.row_counts[r] > thr) {
                if (--W.row_fill_count[r] < 0) return false;
                words[idx_cursor[r]++] = k;
                tv[val_cursor[r]++] = x;
            } else {
                if (filled >= expected) return false;
                b.rows[filled] = r;
                b.values[filled++] = x;
            }
        }
        if (filled != expected) return false;
    }
    LAP_LU_tail_free(N, val_block);
    LAP_LU_tail_free(N, idx_block);
    if (ns > 0) {
        const bool drop = N.drop_tolerance > 0;
        // Vectors are packed in their layout order, L then U for each k, so writing does not run
        // over a vector still to be read.
        long next = N.l_start[0];
        for (long k = 0; k < ns; ++k) {
            next = LAP_LU_pack_singleton<T>(next, N.l_start[k], N.l_count[k], drop, N.mem_pool, N.drop_tolerance);
            N.l_entries += N.l_count[k];
            next = LAP_LU_pack_singleton<T>(next, N.u_start[k], N.u_count[k], drop, N.mem_pool, N.drop_tolerance);
            N.u_entries += N.u_count[k];
        }
        N.head_top = next;
        // Room left over means the matrix has fewer entries in a singleton row than the analysis
        // counted.
        for (long k = 0; k < ns; ++k)
            if (W.row_fill_count[k] != 0) return false;
    }
    for (long i = ns; i < nrow; ++i) {
        N.row_perm[i] = S.row_counts[i];
        if (S.element_rows && i < nrow - S.empty_row_count && S.row_counts[i] > thr && W.row_fill_count[i] != 0)
            return false;
    }
    N.col_perm[ncol] = 0;
    if (gaps) {
        long w = 0;
        // Starts {0, 5, 0, 9} become {0, 5, 9, 9} with a count of 2; the loop after this block
        // clears the stale last slot.
        for (long t = 1; t <= W.element_count; ++t)
            if (W.element_start[t] != 0) W.element_start[++w] = W.element_start[t];
        W.element_count = w;
    }
    for (long t = W.element_count + 1; t < W.element_capacity; ++t) W.element_start[t] = 0;
    // Both arrays were scratch for the fill and go back to -1 before the tuple routines receive W.
    std::fill(W.row_pos, W.row_pos + nrow + 1, -1L);
    std::fill(W.row_fill_count, W.row_fill_count + nn + 1, -1L);
    LAP_LU_tuple_lengths(N, W);
    if (!LAP_LU_build_tuples(N, W)) return false;
    N.initial_usage = N.peak_usage;
    // Copies one boundary more than there are fronts.
    std::copy(S.front_first_row, S.front_first_row + S.front_count + 1, W.front_next_row);
    return true;
}

}  // namespace zelv::LAP
