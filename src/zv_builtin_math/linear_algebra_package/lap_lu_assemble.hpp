/*
 * Moves the entries left in a front into a pool block, and later sums such blocks into a front
 * that covers their rows or columns, keeping the row and column degrees in step. Each element
 * carries two counters that, measured against the bases in LuWork, tell how many of its rows and
 * columns lie outside the front. Assembly counts these down over the new rows and columns, links
 * the elements that reach zero, adds them whole or in part, then takes single rows and columns
 * through the tuple lists where needed. Creation prepares this by raising the bases, clearing old
 * positions and recording previous_element.
 */
#pragma once
// Elements of the multifrontal LU: a finished front's contribution block becomes an element
// (LAP_LU_create_element), and the parts of elements that lie in the current front are added to
// it (LAP_LU_assemble; under a fixed column order LAP_LU_assemble_fixed, which keeps no column
// degrees). Elements are reached through the tuple lists of their rows and columns.
//
// Names used for the same fields elsewhere: row_tuple_start / row_tuple_len -> u_start /
// u_count, col_tuple_start / col_tuple_len -> l_start / l_count (of LuNumeric, while
// factorizing), row_deg / col_deg -> row_perm / col_perm. LAP_LU_assemble_fixed_cols ->
// LAP_LU_assemble_fixed.
#include <algorithm>
#include <limits>

#include "lap_lu_front.hpp"

namespace zelv::LAP {

namespace lu_assemble_detail {

// Undoes the marking v -> -v - 2, which keeps index 0 distinguishable: 3 is marked as -5 and 0 as
// -2. Unmarked values pass through.
inline long unmark(long v) { return v < 0 ? -v - 2 : v; }

// Appends tuple {e, f} to the list at start/len (capacity from its block header), pruning stale
// tuples or moving the list to a larger block when it is full. False when a block cannot be had.
template <class T>
bool append_tuple(LuNumeric<T>& N, LuWork<T>& W, long& start, long& len, long e, long f, bool of_rows, long nn)
{
    // Position 0 stands for "no list yet". A list's capacity is read from the header one unit
    // before its start.
    LuUnit* m = N.mem_pool;
    if (start == 0) {
        const long p = LAP_LU_tail_alloc(N, std::min(2L, nn));
        if (p == 0) return false;
        start = p;
        len = 0;
    }
    long needed = len + 1;
    if (lu_mem::size_of(m, start - 1) < needed) {
        long kept = 0;
        // A tuple is dropped when its element is gone or when its row or column was already taken
        // out of the element. With 4 tuples in a block of 4 and one of them stale, 3 remain,
        // needed becomes 4 and the list stays where it is.
        for (long t = 0; t < len; ++t) {
            const LuUnit u = m[start + t];
            if (W.element_start[u.a] == 0) continue;
            const LuElementBlock<T> b = lu_element_at(N, W.element_start[u.a]);
            if ((of_rows ? b.rows[u.b] : b.cols[u.b]) == -1) continue;
            m[start + kept++] = u;
        }
        len = kept;
        needed = kept + 1;
        if (lu_mem::size_of(m, start - 1) < needed) {
            // Asking for twice the need keeps moves rare: a full list of 4 live tuples asks for 10
            // units, capped at nn. The old block is freed only after the copy, so a failed
            // allocation leaves the pruned list usable.
            const long p = LAP_LU_tail_alloc(N, std::min(2 * needed, nn));
            if (p == 0) return false;
            m = N.mem_pool;
            std::copy(m + start, m + start + len, m + p);
            LAP_LU_tail_free(N, start);
            start = p;
        }
    }
    N.mem_pool[start + len++] = LuUnit{e, f};
    return true;
}

}  // namespace lu_assemble_detail

// Makes the rows and columns left in the current front an element and enters it in their tuple
// lists. False when the pool cannot be made to hold it.
template <class T>
bool LAP_LU_create_element(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>& N, LuWork<T>& W,
                           const LuSymbolic<typename lap_value_of<T>::real>& S)
{
    using namespace lu_assemble_detail;
    const long fr = W.front_row_count, fc = W.front_col_count;
    const long nn = std::max(W.nrow, W.ncol);
    // Keeps base + nn + 1, and a counter of base plus up to nn rows or columns, within the range
    // of long.
    const long limit = std::numeric_limits<long>::max() - 1 - 2 * nn;
    // The entries move from the front into the element, so each front column gains fr entries and
    // each front row fc. The subtractions during assembly take back these same amounts.
    if (!S.fixed_col_order)
        for (long j = 0; j < fc; ++j) N.col_perm[W.front_cols[j]] += fr;
    for (long i = 0; i < fr; ++i) N.row_perm[W.front_rows[i]] += fc;
    // Invalidates all counters of one kind without visiting the elements: a counter is at most the
    // old base + nn, hence below the new base. Only when the base nears the limit does it restart
    // at 1, and then each live element's counter is set to 0 so that it still reads as unset.
    auto raise = [&](long& base, bool cols) {
        base += nn + 1;
        if (base < limit) return;
        base = 1;
        for (long e = 1; e <= W.element_count; ++e)
            if (W.element_start[e] != 0) {
                LuElement* h = reinterpret_cast<LuElement*>(N.mem_pool + W.element_start[e]);
                (cols ? h->ext_col_deg : h->ext_row_deg) = 0;
            }
    };
    // With front_has_pivot_col set, the front's rows keep their positions, so row counts already
    // made stay valid and the base must not move. The same holds for front_has_pivot_row and the
    // columns.
    if (!W.front_has_pivot_col) raise(W.ext_col_base, true);
    if (!W.front_has_pivot_row) raise(W.ext_row_base, false);
    if (!W.front_has_pivot_row)
        for (long j = 0; j < fc; ++j) W.col_pos[W.front_cols[j]] = -1;
    if (!W.front_has_pivot_col)
        for (long i = 0; i < fr; ++i) W.row_pos[W.front_rows[i]] = -1;
    // An empty contribution block makes no element; -1 keeps the next assembly from looking for
    // one.
    if (fc <= 0 || fr <= 0) {
        W.previous_element = -1;
        return true;
    }
    // Front size to be passed on if the pool has to grow. Unless grow_front is set, it also covers
    // the next front with one line to spare: fr = 10 and next_front_rows = 12 give 13.
    const long r2 = W.grow_front ? fr : std::max(fr, W.next_front_rows + 1);
    const long c2 = W.grow_front ? fc : std::max(fc, W.next_front_cols + 1);
    const bool recompute = W.grow_front ? false : W.front_has_pivot_row != 0;
    LuElementBlock<T> b = LAP_LU_element_alloc(N, fr, fc);
    bool grown = false;
    // Position 0 means the element did not fit, with size telling what to ask of the growth. The
    // largest long there marks a request that growing cannot meet.
    if (b.position == 0) {
        if (b.size == std::numeric_limits<long>::max()) return false;
        if (!LAP_LU_grow_pool(c, N, W, b.size, r2, c2, recompute)) return false;
        b = LAP_LU_element_alloc(N, fr, fc);
        if (b.position == 0) return false;
        grown = true;
    }
    const long e = ++W.element_count;
    W.previous_element = e;
    W.element_start[e] = b.position;
    // The rows stay in the front, so the counter starts at the base itself, meaning no rows
    // outside. The later scan covers only new rows and would not count these.
    if (W.front_has_pivot_col) b.header->ext_col_deg = W.ext_col_base;
    if (W.front_has_pivot_row) b.header->ext_row_deg = W.ext_row_base;
    std::copy(W.front_rows, W.front_rows + fr, b.rows);
    std::copy(W.front_cols, W.front_cols + fc, b.cols);
    // The front's columns are front_row_capacity apart, the element's only fr, so the values are
    // packed while copying.
    for (long j = 0; j < fc; ++j)
        std::copy(W.contrib_block + j * W.front_row_capacity, W.contrib_block + j * W.front_row_capacity + fr,
                  b.values + j * fr);
    // After a growth every list was rebuilt with room for one more tuple: append without checks.
    if (grown) {
        for (long f = 0; f < fc; ++f) {
            const long col = W.front_cols[f];
            N.mem_pool[N.l_start[col] + N.l_count[col]++] = LuUnit{e, f};
        }
        for (long f = 0; f < fr; ++f) {
            const long row = W.front_rows[f];
            N.mem_pool[N.u_start[row] + N.u_count[row]++] = LuUnit{e, f};
        }
        return true;
    }
    for (long f = 0; f < fc; ++f) {
        const long col = W.front_cols[f];
        // The loop is not resumed after this growth: the element is already registered in
        // element_start with its rows and columns filled in, so the rebuilding of the lists can
        // enter its tuples.
        if (!append_tuple(N, W, N.l_start[col], N.l_count[col], e, f, false, nn))
            return LAP_LU_grow_pool(c, N, W, 0, r2, c2, recompute);
    }
    for (long f = 0; f < fr; ++f) {
        const long row = W.front_rows[f];
        if (!append_tuple(N, W, N.u_start[row], N.u_count[row], e, f, true, nn))
            return LAP_LU_grow_pool(c, N, W, 0, r2, c2, recompute);
    }
    return true;
}

namespace lu_assemble_detail {

// State and steps of one assembly. Fixed decides at compile time whether column degrees are
// touched.
template <class T, bool Fixed> struct Assembly {
    LuNumeric<T>& N;
    LuWork<T>& W;

    LuElementBlock<T> element(long e) { return lu_element_at(N, W.element_start[e]); }
    bool stale(const LuUnit& u, bool of_rows)
    {
        if (W.element_start[u.a] == 0) return true;
        const LuElementBlock<T> b = element(u.a);
        return (of_rows ? b.rows[u.b] : b.cols[u.b]) == -1;
    }
    // A counter below the base was not set for this front, so all live rows count as outside. With
    // base 101 and 5 live rows, two of them scanned, the counter goes from 106 to 104 and the
    // result is 3.
    long rows_outside(const LuElement& h) const
    {
        return h.ext_col_deg >= W.ext_col_base ? h.ext_col_deg - W.ext_col_base : h.rows_left;
    }
    long cols_outside(const LuElement& h) const
    {
        return h.ext_row_deg >= W.ext_row_base ? h.ext_row_deg - W.ext_row_base : h.cols_left;
    }
    // Must match the fixed_col_order test in LAP_LU_create_element, which decides whether these
    // degrees were raised.
    void lower_col_deg(long col, long by)
    {
        if constexpr (!Fixed) N.col_perm[col] -= by;
    }

    // Scan of the new rows (of_rows) or columns: counts the element's entries outside the front
    // and pushes the elements whose count reaches zero.
    void scan(long* list, long from, long to, bool of_rows, long& head)
    {
        for (long q = from; q < to; ++q) {
            const long x = unmark(list[q]);
            long& start = of_rows ? N.u_start[x] : N.l_start[x];
            long& len = of_rows ? N.u_count[x] : N.l_count[x];
            if (start == 0) continue;
            long kept = 0;
            for (long t = 0; t < len; ++t) {
                const LuUnit u = N.mem_pool[start + t];
                if (stale(u, of_rows)) continue;
                LuElement& h = *element(u.a).header;
                long& ext = of_rows ? h.ext_col_deg : h.ext_row_deg;
                const long base = of_rows ? W.ext_col_base : W.ext_row_base;
                // First meeting with the element under this base: start from all its live rows or
                // columns, then take off one for each found in the front.
                if (ext < base) ext = base + (of_rows ? h.rows_left : h.cols_left);
                --ext;
                // next_son is -1 only while the element is unlinked, so one that reaches zero on
                // both sides is pushed once. Element numbers start at 1, which lets 0 end the
                // list.
                if (ext == base && h.next_son == -1) {
                    h.next_son = head;
                    head = u.a;
                }
                N.mem_pool[start + kept++] = u;
            }
            len = kept;
        }
    }

    // Adds the element's live rows (only those in the front when rows_in_front) in its live
    // columns (only those in the front when cols_in_front).
    void add_son(const LuElementBlock<T>& b, bool rows_in_front, bool cols_in_front, long nrows_added,
                 long ncols_added)
    {
        // Passing false for a side requires that all live rows or columns there are in the front,
        // as their positions are then used unchecked. The two counts must equal the rows and
        // columns really added, or the degrees drift.
        const LuElement& h = *b.header;
        long k = 0;
        for (long i = 0; i < h.row_count; ++i) {
            const long r = b.rows[i];
            if (r < 0 || (rows_in_front && W.row_pos[r] < 0)) continue;
            N.row_perm[r] -= ncols_added;
            W.pattern_work[k] = W.row_pos[r];
            W.offset_work[k++] = i;
        }
        for (long j = 0; j < h.col_count; ++j) {
            const long col = b.cols[j];
            if (col < 0 || (cols_in_front && W.col_pos[col] < 0)) continue;
            lower_col_deg(col, nrows_added);
            // col_pos holds the offset of the column's first entry in contrib_block, not a column
            // number, so adding row_pos gives the entry.
            T* dst = W.contrib_block + W.col_pos[col];
            const T* src = b.values + j * h.row_count;
            for (long t = 0; t < k; ++t) dst[W.pattern_work[t]] += src[W.offset_work[t]];
        }
    }

    void sons(long head)
    {
        for (long e = head; e != 0;) {
            LuElementBlock<T> b = element(e);
            LuElement& h = *b.header;
            // The link is read and reset first, because the element may be freed below and a
            // surviving one must be linkable again.
            const long next = h.next_son;
            h.next_son = -1;
            const long ro = rows_outside(h), co = cols_outside(h);
            const long ri = h.rows_left - ro, ci = h.cols_left - co;
            // Fully covered: the whole element is added and freed. The zero in element_start makes
            // its remaining tuples stale, to be dropped when their lists are next walked.
            if (ro == 0 && co == 0) {
                add_son(b, false, false, h.rows_left, h.cols_left);
                LAP_LU_tail_free(N, W.element_start[e]);
                W.element_start[e] = 0;
            } else if (ro > 0) {
                if (ri >= 1) {
                    // Walking a long single column for a few rows is not worth it: with 100 rows,
                    // 6 in the front are skipped (96 < 100) and 7 are added (112). The flag makes
                    // run() fetch the pivot row and column separately.
                    if (16 * ri < h.row_count && h.col_count == 1) {
                        W.thin_skipped = 1;
                    } else {
                        add_son(b, true, false, ri, h.cols_left);
                        for (long i = 0; i < h.row_count; ++i)
                            if (b.rows[i] >= 0 && W.row_pos[b.rows[i]] >= 0) b.rows[i] = -1;
                        // The counter already stands at base + ro, so it agrees with the reduced
                        // element and stays usable under this base.
                        h.rows_left = ro;
                    }
                }
            } else if (ci >= 1) {
                if (16 * ci < h.col_count && h.row_count == 1) {
                    W.thin_skipped = 1;
                } else {
                    add_son(b, false, true, h.rows_left, ci);
                    for (long j = 0; j < h.col_count; ++j)
                        if (b.cols[j] >= 0 && W.col_pos[b.cols[j]] >= 0) b.cols[j] = -1;
                    h.cols_left = co;
                }
            }
            e = next;
        }
    }

    // Adds row r (of_rows) or column r from every element whose other side lies in the front.
    void line(long x, bool of_rows)
    {
        long& start = of_rows ? N.u_start[x] : N.l_start[x];
        long& len = of_rows ? N.u_count[x] : N.l_count[x];
        if (start == 0) return;
        long kept = 0;
        for (long t = 0; t < len; ++t) {
            const LuUnit u = N.mem_pool[start + t];
            if (stale(u, of_rows)) continue;
            LuElementBlock<T> b = element(u.a);
            LuElement& h = *b.header;
            // The element qualifies only if none of its live lines on the other side are outside,
            // so each position used below is valid. Otherwise the tuple is kept for a later front.
            const bool inside = of_rows ? h.ext_row_deg == W.ext_row_base : h.ext_col_deg == W.ext_col_base;
            if (!inside) {
                N.mem_pool[start + kept++] = u;
                continue;
            }
            const long f = u.b;
            if (of_rows) {
                // Marking the line as taken prevents it from being added twice. The counter needs
                // no change, since this line was already counted as inside.
                b.rows[f] = -1;
                N.row_perm[x] -= h.cols_left;
                for (long j = 0; j < h.col_count; ++j) {
                    const long col = b.cols[j];
                    if (col < 0) continue;
                    lower_col_deg(col, 1);
                    W.contrib_block[W.row_pos[x] + W.col_pos[col]] += b.values[f + j * h.row_count];
                }
                --h.rows_left;
            } else {
                b.cols[f] = -1;
                lower_col_deg(x, h.rows_left);
                for (long i = 0; i < h.row_count; ++i) {
                    const long r = b.rows[i];
                    if (r < 0) continue;
                    --N.row_perm[r];
                    W.contrib_block[W.row_pos[r] + W.col_pos[x]] += b.values[i + f * h.row_count];
                }
                --h.cols_left;
            }
        }
        len = kept;
    }

    void run()
    {
        N.max_front_rows = std::max(N.max_front_rows, W.front_row_count);
        N.max_front_cols = std::max(N.max_front_cols, W.front_col_count);
        N.max_front_size = std::max(N.max_front_size, W.front_row_count * W.front_col_count);
        long head = 0;
        // The element just made shares its rows or its columns with this front, and its counter on
        // that side was created at the base. The scans would not bring it to zero, so it is put on
        // the list by hand, with 0 as the end mark.
        if (!W.front_extended && (W.front_has_pivot_row != 0) != (W.front_has_pivot_col != 0) &&
            W.previous_element != -1) {
            head = W.previous_element;
            element(head).header->next_son = 0;
        }
        W.previous_element = -1;
        // Both scans must finish before sons(), which relies on final counts for each side.
        scan(W.scan_rows, W.row_scan_start, W.front_row_count, true, head);
        scan(W.scan_cols, W.col_scan_start, W.front_col_count, false, head);
        sons(head);
        // Elements skipped as thin may still hold parts of the pivot row or column, and these must
        // be complete in the front. The loops below leave out the pivot lines already done here.
        if (W.thin_skipped) line(W.pivot_row, true);
        if (W.assemble_new_rows)
            for (long q = W.row_scan_start; q < W.front_row_count; ++q) {
                const long r = unmark(W.scan_rows[q]);
                if (!(W.thin_skipped && r == W.pivot_row)) line(r, true);
            }
        if (W.thin_skipped) line(W.pivot_col, false);
        if (W.assemble_new_cols)
            for (long q = W.col_scan_start; q < W.front_col_count; ++q) {
                const long col = unmark(W.scan_cols[q]);
                if (!(W.thin_skipped && col == W.pivot_col)) line(col, false);
            }
    }
};

}  // namespace lu_assemble_detail

// Expects row_pos and col_pos to be set for the whole current front, new rows and columns
// included, before the call.
template <class T> void LAP_LU_assemble(LuNumeric<T>& N, LuWork<T>& W)
{
    lu_assemble_detail::Assembly<T, false>{N, W}.run();
}

// Belongs with fixed_col_order, where creation leaves col_perm alone; the other variant would
// subtract degrees that were never added.
template <class T> void LAP_LU_assemble_fixed(LuNumeric<T>& N, LuWork<T>& W)
{
    lu_assemble_detail::Assembly<T, true>{N, W}.run();
}

}  // namespace zelv::LAP
