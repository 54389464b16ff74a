/*
 * Factors a sparse matrix through one dense front at a time, gathering pivots in a block before
 * they are applied and stored. LAP_LU_numeric checks the input, allocates the LuNumeric record and
 * the LuWork scratch space and runs LAP_LU_kernel. For a pivot the kernel searches, flushes
 * pending pivots if told to, extends the front or saves it as an element and starts another,
 * assembles, then scales the pivot column. The search leaves its choice in LuWork fields that the
 * later steps read, so their order matters. LAP_LU_finish_factors comes last, because it replaces
 * the working row and column numbers by pivot positions.
 */
#pragma once
// The numeric phase of the multifrontal LU: the start of a chain's front, the pivot search with
// its row search, the pivot column scaling, the store of finished pivots as factor chunks, the
// kernel loop over the chains, the wrap-up into pivot order and the driver with its statistics.
//
// During the factorization row_perm / col_perm of LuNumeric hold the row and column degrees
// (-(k+1) once pivot k), u_start / u_count and l_start / l_count the row and column tuple lists.
//
// Factor chunks (one writer, lu_store_pivots; the readers are lu_walk_l and lu_walk_u):
//   L column k, chain start (l_start[k] < 0): l_count[k] row indices, then one value each.
//   L column k, continued (> 0): the running pattern of column k-1 loses row k (slot row_l_pos[k],
//     last entry moved in), gains the l_count[k] stored indices; one value per pattern entry.
//   U row k, chain start (u_start[k] < 0): the pattern of row k-1 (u_count[k] column indices),
//     then one value per entry of row k's own fresh pattern.
//   U row k, continued (> 0): values only; row k's pattern is that of row k-1 without column k
//     (slot col_u_pos[k], last entry moved in) plus u_count[k] new columns at its end.
//   The pattern of the last row is u_last_pattern. Singleton pivots store indices and values
//   of their own entries only, with positive starts.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "lap_lu_assemble.hpp"
#include "lap_lu_kernel_init.hpp"

namespace zelv::LAP {

// Writes the line of a failed step of the numeric kernel to the debug log.
void lap_log_false_step(const char* text);

namespace lu_num_detail {

using lu_init_detail::is_nan;
using lu_init_detail::magnitude;
using lu_init_detail::ue;
using lu_init_detail::ui;

// Start value for the best degree of a pivot row slot, so that the first acceptable row with a
// smaller degree takes the slot.
inline constexpr long no_degree = std::numeric_limits<long>::max();

template <class T> using real_t = typename lap_value_of<T>::real;

template <class T> double as_double(const T& x) { return static_cast<double>(x); }

}  // namespace lu_num_detail

// Sizes the front space of chain `chain` from the front size ratio: a negative ratio is an entry
// count, otherwise that share of the chain's largest front; with diagonal pivots preferred the
// front is at most square over the next candidate's likely degree. The current block is reused
// when it holds that size.
template <class T>
bool LAP_LU_start_front(lap_common<typename lap_value_of<T>::real>& c, long chain, LuNumeric<T>& N, LuWork<T>& W,
                        const LuSymbolic<typename lap_value_of<T>::real>& S)
{
    W.thin_skipped = 0;
    // The bounds of the chain are kept in W as hard limits. The search and the column lists report
    // -11 when a pattern would pass them, so they also protect the index lists sized from the
    // analysis.
    const long rmax = S.chain_row_bound[chain], cmax = S.chain_col_bound[chain], nb = W.block_size;
    W.front_row_limit = rmax;
    W.front_col_limit = cmax;
    W.next_front_rows = W.next_front_cols = 0;
    // The product covers an rmax by cmax contribution block, an L block of nb columns, a U block
    // of nb rows and the nb by nb LU block: (r + nb)(c + nb) = rc + r nb + c nb + nb nb.
    const double full = static_cast<double>(rmax + nb) * static_cast<double>(cmax + nb);
    const double ratio = static_cast<double>(N.front_size_ratio);
    // With a full size of 20000 entries a ratio of 0.5 asks for 10000, while a ratio of -5000 asks
    // for 5000 entries whatever the chain's bounds are.
    double fsize = ratio < 0 ? -ratio : ratio * full;
    if (ratio >= 0 && S.diagonal_preferred && W.next_candidate < W.ncol) {
        const long col = W.next_candidate;
        double deg = 0;
        if (N.l_start[col] != 0)
            for (long t = 0; t < N.l_count[col]; ++t) {
                // The degree is the sum of the rows left in the elements that still hold the
                // column. A row present in two elements counts twice, so this is an upper
                // estimate, which the caps below bring down.
                const LuUnit u = N.mem_pool[N.l_start[col] + t];
                if (W.element_start[u.a] == 0) continue;
                const LuElementBlock<T> b = lu_element_at(N, W.element_start[u.a]);
                if (b.cols[u.b] == -1) continue;
                deg += static_cast<double>(b.header->rows_left);
            }
        if (S.sym_max_degree > 0) deg = std::min(deg, static_cast<double>(S.sym_max_degree));
        deg = std::min(deg + 2, static_cast<double>(rmax));
        fsize = std::min(fsize, (deg + static_cast<double>(nb)) * (deg + static_cast<double>(nb)));
    }
    // This floor keeps room for the pivot blocks even when the ratio or the estimated degree is
    // tiny.
    fsize = std::max(fsize, 2.0 * static_cast<double>(nb) * static_cast<double>(nb));
    long r, cc;
    if (fsize >= full) {
        r = rmax + nb;
        cc = cmax + nb;
    } else if (rmax <= cmax) {
        // The shorter side is set first and the longer one gets what is left of fsize. With rmax
        // 100, cmax 200, nb 32 and fsize 10000, r is 100, made odd as 101, and cc is 10000 / 101 =
        // 99; the capacities become 69 rows and 67 columns.
        r = std::max(1L, static_cast<long>(std::sqrt(fsize)));
        if (r % 2 == 0) ++r;
        r = std::min(r, rmax + nb);
        cc = static_cast<long>(fsize / static_cast<double>(r));
    } else {
        cc = std::max(1L, std::min(static_cast<long>(std::sqrt(fsize)), cmax + nb));
        r = static_cast<long>(fsize / static_cast<double>(cc));
    }
    // At least nb + 1 on both sides leaves a capacity of one row and one column once nb is taken
    // off below.
    r = std::max(std::min(r, rmax + nb), nb + 1);
    cc = std::max(std::min(cc, cmax + nb), nb + 1);
    // Entry 0 of element_start belongs to the front itself, and offset 0 means that it has no
    // block yet. The product is formed in double so that large sizes cannot overflow long.
    if (W.element_start[0] == 0 || static_cast<double>(r) * static_cast<double>(cc) >
                                       static_cast<double>(W.front_space_entries)) {
        W.grow_front = 1;
        return LAP_LU_grow_front(c, N, r - nb, cc - nb, W, -1);
    }
    W.front_row_capacity = r - nb;
    W.front_col_capacity = cc - nb;
    lu_point_front(N, W);
    W.grow_front = 0;
    return true;
}

// Picks the front row and the outside row of a candidate column and builds their column lists.
// 0 done, 1 an empty column with no row left, -11 a list beyond the chain's column bound.
template <class T>
long LAP_LU_find_pivot_row(LuNumeric<T>& N, LuWork<T>& W, const LuSymbolic<typename lap_value_of<T>::real>& S,
                           long front_len, long col_len, const long* col_rows, const long* col_row_pos, long best[2],
                           long degs[2], long* front_list, long* outside_list, const long prior[2],
                           const T* values, long col, long reused[2])
{
    using namespace lu_num_detail;
    using R = real_t<T>;
    // row_perm still holds degrees at this stage; a negative value means that the row is already
    // pivotal.
    const long* row_deg = N.row_perm;
    long d = -1;
    bool displaced = false;
    if (W.col_preferred_row) {
        d = W.col_preferred_row[col];
        // A preferred row r stored as -r - 2 marks a column whose partner was changed by an
        // earlier swap in LAP_LU_pivot_search. Row 3 is stored as -5 and decodes to 5 - 2 = 3; the
        // offset of 2 keeps row 0 apart from -1.
        if (d < 0) {
            d = -d - 2;
            displaced = true;
        }
    }
    auto is_front_row = [&](long q, long r) {
        // For a column of the front the first front_len entries are the front rows in order, so
        // the index decides. Otherwise row_pos decides, and its upper bound matters: rows appended
        // for the inner candidate have positions from front_row_count on and are not in the front
        // yet.
        if (front_len > 0) return q < front_len;
        return W.row_pos[r] >= 0 && W.row_pos[r] < W.front_row_count;
    };
    R m = 0;
    bool nan = false;
    for (long q = 0; q < col_len; ++q) {
        const R a = magnitude(values[q]);
        // One NaN ends the scan and switches the threshold tests off, because comparisons with NaN
        // would reject rows at random. The fallback further down then picks a row by degree alone.
        if (std::isnan(a)) {
            nan = true;
            break;
        }
        m = std::max(m, a);
    }
    const R t = N.pivot_tolerance * m;
    // The looser diagonal tolerance applies only while the column keeps its original partner. With
    // a largest entry of 10 and tolerances 0.1 and 0.001, other rows need a magnitude of 1,
    // whereas the partner is accepted from 0.01 on.
    const R t2 = (W.col_preferred_row && !displaced) ? N.diag_pivot_tolerance * m : t;
    if (col_len > 0 && !nan && !std::isnan(t) && !std::isnan(t2)) {
        bool taken = false;
        // An acceptable partner row wins outright, without a look at the degrees of other rows.
        // Only its own side of best is filled, so the other side offers no option to the caller.
        if (S.diagonal_preferred && d >= 0) {
            const long i = col_row_pos[d];
            if (i >= 0) {
                const R a = magnitude(values[i]);
                if (a != 0 && a >= t2) {
                    const int k = is_front_row(i, d) ? 0 : 1;
                    best[k] = d;
                    degs[k] = row_deg[d];
                    taken = true;
                }
            }
        }
        if (!taken) {
            // The front side and the outside are judged separately, lowest degree first and larger
            // magnitude on a tie. Between rows of degree 4 with magnitudes 2 and 5 the second is
            // taken, while a row of degree 3 beats both if it passes the threshold.
            R best_mag[2] = {0, 0};
            for (long q = 0; q < col_len; ++q) {
                const R a = magnitude(values[q]);
                if (!(a != 0 && a >= t)) continue;
                const long r = col_rows[q];
                const int k = is_front_row(q, r) ? 0 : 1;
                const long deg = row_deg[r];
                if (deg < degs[k] || (deg == degs[k] && a > best_mag[k])) {
                    best[k] = r;
                    degs[k] = deg;
                    best_mag[k] = a;
                }
            }
        }
    }
    // No entry passed, as happens when the column is numerically zero or holds a NaN. A row is
    // still needed for the column, so the lowest degree decides and the preferred row wins a tie;
    // the pivot may then be zero.
    if (col_len > 0 && best[0] < 0 && best[1] < 0) {
        for (long q = 0; q < col_len; ++q) {
            const long r = col_rows[q];
            const int k = (W.row_pos[r] >= 0 && W.row_pos[r] < W.front_row_count) ? 0 : 1;
            const long deg = row_deg[r];
            if (deg < degs[k] || (deg == degs[k] && r == d)) {
                best[k] = r;
                degs[k] = deg;
            }
        }
    }
    if (col_len == 0) {
        // A structurally empty column can be paired with a row it does not touch. A row of the
        // front is taken first, since it needs no new row.
        if (W.front_row_count > 0) {
            best[0] = W.front_rows[0];
        } else {
            const long f = W.current_front, g = S.first_descendant_front[f];
            // Returns the first row in the range that is not pivotal and moves the cursor up to
            // it. The cursor lives in W, so rows already found pivotal are not visited again by
            // later searches. The found row itself is not skipped, as it may not become pivotal
            // after all.
            auto scan = [&](long& from, long to) {
                if (from >= to) return -1L;
                for (long r = from; r < to; ++r)
                    if (row_deg[r] >= 0) {
                        from = r;
                        return r;
                    }
                from = to;
                return -1L;
            };
            // The rows of the fronts below the current one come first, then the rows that follow
            // the last front. If both ranges are used up the column has no partner, and the caller
            // discards it.
            long r = scan(W.front_next_row[g], S.front_first_row[f + 1]);
            if (r < 0) r = scan(W.front_next_row[S.front_count], W.nrow);
            if (r < 0) return 1;
            best[1] = r;
        }
    }
    // A row's column list from its tuple list (compacted on the way); front columns are left out
    // of a front row's list.
    auto build = [&](long row, long* list, long& len, bool skip_front) {
        // A column counts as listed when its mark equals the current value. Raising the value at
        // the end invalidates the marks at once, so col_mark needs no clearing between lists.
        const long v = W.col_mark_value;
        // The pivot column goes in before the elements are read, so the list contains it even when
        // the row has no entry there, as for an empty column.
        if (W.col_pos[col] < 0 || !skip_front) {
            if (len >= W.front_col_limit) return false;
            W.col_mark[col] = v;
            list[len++] = col;
        }
        long& start = N.u_start[row];
        long& tl = N.u_count[row];
        if (start != 0) {
            // Tuples whose element is gone, or whose row was already taken out of it, are dropped
            // for good and the survivors move up. Without this, later scans of the same row would
            // read dead tuples again.
            long kept = 0;
            for (long t = 0; t < tl; ++t) {
                const LuUnit u = N.mem_pool[start + t];
                if (W.element_start[u.a] == 0) continue;
                const LuElementBlock<T> b = lu_element_at(N, W.element_start[u.a]);
                if (b.rows[u.b] == -1) continue;
                N.mem_pool[start + kept++] = u;
                for (long j = 0; j < b.header->col_count; ++j) {
                    const long cj = b.cols[j];
                    if (cj < 0 || W.col_mark[cj] == v || (skip_front && W.col_pos[cj] >= 0)) continue;
                    if (len >= W.front_col_limit) return false;
                    W.col_mark[cj] = v;
                    list[len++] = cj;
                }
            }
            tl = kept;
        }
        ++W.col_mark_value;
        return true;
    };
    if (best[0] >= 0) {
        // The list made for the inner candidate can serve again only if the column has entries:
        // its rows come from the column itself, so their lists contain it. For an empty column the
        // list would lack the pivot column and has to be built.
        if (best[0] == prior[0] && col_len > 0) {
            reused[0] = 1;
        } else {
            reused[0] = 0;
            // From here degs holds an exact list length instead of the degree bound used for the
            // choice. The length starts at the front's column count and new columns are appended
            // behind those slots, which this call leaves untouched.
            degs[0] = W.front_col_count;
            if (!build(best[0], front_list, degs[0], true)) return -11;
        }
    }
    if (best[1] >= 0) {
        if (best[1] == prior[1] && col_len > 0) {
            reused[1] = 1;
            return 0;
        }
        reused[1] = 0;
        degs[1] = 0;
        if (W.front_col_limit < 1) return -11;
        if (!build(best[1], outside_list, degs[1], false)) return -11;
    }
    return 0;
}

namespace lu_num_detail {

// Removes candidate slot s: refilled from the next column while more than 128 are left.
template <class T> void drop_candidate(LuWork<T>& W, long s, bool fixed)
{
    if (!fixed) {
        // Columns beyond the window of 128 wait at next_candidate. With 130 left, two drops refill
        // the freed slot and leave 128; from then on the last slot is moved into the gap and the
        // window shrinks with candidates_left. Clearing the last slot after the move also covers
        // the case where it is the dropped one.
        if (W.candidates_left > 128) {
            W.candidate_cols[s] = W.next_candidate++;
        } else {
            W.candidate_cols[s] = W.candidate_cols[W.candidates_left - 1];
            W.candidate_cols[W.candidates_left - 1] = -1;
            --W.candidate_count;
        }
    } else if (W.candidates_left <= 1) {
        W.candidate_count = 0;
    } else {
        W.candidate_cols[0] = W.next_candidate++;
    }
    --W.candidates_left;
}

// Assembles column c from its tuple list into values at rows/pos, appending rows from len on.
// False when the column would outgrow limit.
template <class T>
bool assemble_column(LuNumeric<T>& N, LuWork<T>& W, long c, long* rows, long* pos, T* values, long& len, long limit)
{
    // Start 0 means that the column has no tuple list. Columns that lost theirs in
    // LAP_LU_scale_column are in this state until their factor chunk is stored.
    long& start = N.l_start[c];
    if (start == 0) return true;
    long& tl = N.l_count[c];
    long kept = 0;
    for (long t = 0; t < tl; ++t) {
        const LuUnit u = N.mem_pool[start + t];
        if (W.element_start[u.a] == 0) continue;
        const LuElementBlock<T> b = lu_element_at(N, W.element_start[u.a]);
        if (b.cols[u.b] == -1) continue;
        // The surviving tuple is moved up; the new count is written only after the whole list went
        // through, since a failure ends the factorization.
        N.mem_pool[start + kept++] = u;
        const long nr = b.header->row_count;
        // Element values are stored by columns with row_count as the stride, including rows
        // already taken out, which are marked by a negative index and skipped.
        const T* v = b.values + u.b * nr;
        for (long i = 0; i < nr; ++i) {
            const long r = b.rows[i];
            if (r < 0) continue;
            // pos gives the slot of a row, or a negative value for a row not seen yet.
            // Contributions of several elements to one row are summed in that slot, so pos must be
            // correct for the rows already in the list on entry.
            if (pos[r] >= 0) {
                values[pos[r]] += v[i];
            } else {
                if (len >= limit) return false;
                pos[r] = len;
                rows[len] = r;
                values[len++] = v[i];
            }
        }
    }
    tl = kept;
    return true;
}

}  // namespace lu_num_detail

// Chooses the next pivot among the candidates of the current front (see the option table in the
// loop below): 0 chosen, 1 an empty column was discarded, -11 a pattern beyond the analysis.
template <class T>
long LAP_LU_pivot_search(LuNumeric<T>& N, LuWork<T>& W, const LuSymbolic<typename lap_value_of<T>::real>& S)
{
    using namespace lu_num_detail;
    using R = real_t<T>;
    const long Fr = W.front_row_count, Fc = W.front_col_count, p = W.front_pivot_count, z = W.pending_zeros;
    const long Cmax = W.front_row_limit, RC = W.front_row_capacity, KC = W.front_col_capacity, nb = W.block_size;
    const bool fixed = S.fixed_col_order != 0;
    // Share of the enlarged front that may be extra zeros. With diagonal pivots preferred it is 0,
    // so options 1 to 3 extend only when they add no zeros at all.
    const R x = S.diagonal_preferred ? R(0) : R(0.25);
    W.pivot_choice = -1;
    long inner = -1, outer = -1, inner_slot = -1, outer_slot = -1, inner_deg = 0, outer_deg = 0;
    for (long s = 0; s < W.candidate_count; ++s) {
        const long col = W.candidate_cols[s];
        const long deg = fixed ? -1 : N.col_perm[col];
        // One candidate inside the front and one outside it are kept, by lowest degree and then by
        // lowest column number, which makes the choice independent of the slot order. A fixed
        // column order has a single candidate, so the degree is not read.
        if (W.col_pos[col] >= 0) {
            if (inner < 0 || deg < inner_deg || (deg == inner_deg && col < inner)) {
                inner = col;
                inner_deg = deg;
                inner_slot = s;
            }
        } else if (outer < 0 || deg < outer_deg || (deg == outer_deg && col < outer)) {
            outer = col;
            outer_deg = deg;
            outer_slot = s;
        }
    }
    long best0[2] = {-1, -1}, deg0[2] = {no_degree, no_degree}, reuse0[2] = {0, 0};
    long L = Fr, nr = 0;
    bool chosen = false;
    double best_cost = 0;
    int choice = -1;
    bool ext = false, flush = false;
    long zbest = 0, nfr_best = 0, nfc_best = 0;
    auto consider = [&](int option, double cost, bool e_ext, bool e_flush, long zz, long nfr, long nfc) {
        // Only a strictly lower cost replaces the choice, so on a tie the earlier option stays,
        // with option 0 ahead of the others.
        if (chosen && !(cost < best_cost)) return;
        chosen = true;
        best_cost = cost;
        choice = option;
        ext = e_ext;
        flush = e_flush;
        zbest = zz;
        nfr_best = nfr;
        nfc_best = nfc;
    };
    // Options 1 to 3: extended when the extra zeros stay small, else a new front.
    auto option = [&](int o, double cost, double e, long col_len, long row_len, long nfr, long nfc, long fresh,
                      double size, bool may_extend) {
        // For a front of 20 by 30 after the pivot and x = 0.25 the limit is 150 zeros: 149 still
        // extend it, 150 start a new one. The zeros are then added to the cost, so extending
        // competes with the true growth.
        const bool extend =
            may_extend && (e == 0 || static_cast<R>(e) < static_cast<R>(nfr) * static_cast<R>(nfc) * x);
        if (extend) {
            // The p pending pivots have zeros in the fresh rows and columns. With p = 4, 5 fresh
            // lines and a size of 50 this is 20 / (50 * 5) = 0.08 and the pivots stay; 10 fresh
            // lines give 0.16 and they are flushed first.
            const long zz = z + p * fresh;
            const bool fl = p > 0 && static_cast<R>(zz) / static_cast<R>(size * static_cast<double>(p + 1)) > R(0.125);
            consider(o, cost + e, true, fl, zz, nfr, nfc);
        } else {
            // A new front contains just the pivot's own row and column pattern, less the pivot,
            // and starts with no zeros. Pending pivots belong to the old front and must be flushed
            // before it is saved.
            consider(o, cost, false, p > 0, 0, col_len - 1, row_len - 1);
        }
    };
    auto new_cols = [&](const long* list, long len) {
        long n = 0;
        for (long j = 0; j < len; ++j) n += W.col_pos[list[j]] < 0 ? 1 : 0;
        return n;
    };
    if (inner >= 0) {
        // col_pos is the offset of the column in the contribution block, not its number: with a
        // row capacity of 69, offset 207 is column 3.
        const long k = W.col_pos[inner] / RC;
        // The pending pivots are not applied to the contribution block yet, so this one column is
        // updated alone. Its part in the pivot rows is solved with the unit lower triangle of the
        // LU block, in the unused column p of that block. It exists because the kernel flushes
        // when the block is full, so p is below nb here.
        T* u = W.lu_block + p * nb;
        for (long i = 0; i < p; ++i) u[i] = W.u_block[i * KC + k];
        for (long j = 0; j + 1 < p; ++j) {
            const T uj = u[j];
            if (!lap_nonzero(uj)) continue;
            const T* lj = W.lu_block + j * nb;
            for (long i = j + 1; i < p; ++i) u[i] -= lj[i] * uj;
        }
        T* v = W.inner_col_values;
        // The update is done on a copy, since the contribution block must stay as it is until
        // LAP_LU_schur_update applies the pending pivots to it.
        std::copy(W.contrib_block + W.col_pos[inner], W.contrib_block + W.col_pos[inner] + Fr, v);
        for (long q = 0; q < p; ++q) {
            const T uq = u[q];
            if (!lap_nonzero(uq)) continue;
            const T* lq = W.l_block + q * RC;
            for (long a = 0; a < Fr; ++a) v[a] -= lq[a] * uq;
        }
        // Entries still waiting in older elements are added. Rows new to the front are appended to
        // front_rows behind Fr and get positions from Fr on, tentatively, while front_row_count
        // stays unchanged.
        if (!assemble_column(N, W, inner, W.front_rows, W.row_pos, v, L, Cmax)) return -11;
        nr = L - Fr;
        const long none[2] = {-1, -1};
        if (LAP_LU_find_pivot_row(N, W, S, Fr, L, W.front_rows, W.row_pos, best0, deg0, W.front_cols,
                                  W.outer_row_cols, none, v, inner, reuse0) == -11)
            return -11;
        if (best0[0] >= 0) {
            const long D0 = deg0[0];
            // Cost is the growth of the contribution block. With Fr = 10, Fc = 8, nr = 2 and D0 =
            // 9 it is 7 * 2 + 11 * 1 = 25, which equals the new 11 * 8 less the 9 * 7 left after
            // the pivot is gone.
            const double cost = static_cast<double>(Fc - 1) * static_cast<double>(nr) +
                                static_cast<double>(L - 1) * static_cast<double>(D0 - Fc);
            const long zz = z + p * (nr + D0 - Fc);
            const bool fl = p > 0 && static_cast<double>(static_cast<R>(zz) /
                                                         static_cast<R>(static_cast<double>(D0 + L) *
                                                                        static_cast<double>(p + 1))) > 0.1;
            consider(0, cost, true, fl, zz, L - 1, D0 - 1);
        }
        if (best0[1] >= 0) {
            const long D1 = deg0[1], nc = new_cols(W.outer_row_cols, D1);
            // One of the nr new rows is the pivot row itself, hence nr - 1. The zeros in e are the
            // crossings of the other new rows with front columns that the pivot row lacks.
            const double cost = static_cast<double>(Fr) * static_cast<double>(nc) +
                                static_cast<double>(nr - 1) * static_cast<double>(D1 - 1);
            const double e = static_cast<double>(Fc + nc - D1) * static_cast<double>(nr - 1);
            option(1, cost, e, L, D1, L - 1, Fc + nc - 1, nr + nc, static_cast<double>(nc + Fc + L), true);
        }
    }
    long best1[2] = {-1, -1}, deg1[2] = {no_degree, no_degree}, reuse1[2] = {0, 0};
    long Lo = 0;
    const long* list2 = W.inner_row_cols;
    const long* list3 = W.offset_work;
    // The outer column is assembled only if it can still matter. Costs are not negative, so a cost
    // of 0 cannot be beaten, and with diagonal pivots preferred an inner column with a front row
    // is taken at once.
    if (outer >= 0 && !(chosen && best_cost == 0) && !(S.diagonal_preferred && best0[0] >= 0)) {
        T* v = W.outer_col_values;
        // row_fill_count is borrowed as the position map and has to be negative for rows not yet
        // seen. The front's pending pivots need no correction here, because the column is not part
        // of the front.
        if (!assemble_column(N, W, outer, W.pattern_work, W.row_fill_count, v, Lo, Cmax)) return -11;
        const long st = LAP_LU_find_pivot_row(N, W, S, 0, Lo, W.pattern_work, W.row_fill_count, best1, deg1,
                                              W.inner_row_cols, W.offset_work, best0, v, outer, reuse1);
        if (st == -11) return -11;
        // The borrowed map is set back to -1 for the rows used, as the next outer column relies on
        // it.
        for (long i = 0; i < Lo; ++i) W.row_fill_count[W.pattern_work[i]] = -1;
        // The column is out of the race without a pivot number, so its tuple list goes and its
        // degree stays nonnegative. LAP_LU_finish_factors later places it behind the pivots.
        if (st == 1) {
            drop_candidate(W, outer_slot, fixed);
            N.l_count[outer] = 0;
            LAP_LU_tail_free(N, N.l_start[outer]);
            N.l_start[outer] = 0;
            return 1;
        }
        // The row was already listed for the inner column; that list and its length replace the
        // unset ones, because degs still holds the degree bound in this case.
        if (reuse1[0]) {
            list2 = W.front_cols;
            deg1[0] = deg0[0];
        }
        if (reuse1[1]) {
            list3 = W.outer_row_cols;
            deg1[1] = deg0[1];
        }
        bool empty = false;
        // An empty column gets one explicit zero in the chosen row, so that later steps find a
        // column of length 1. It may not extend the front, so it starts a new one.
        if (Lo == 0) {
            W.pattern_work[0] = best1[0] >= 0 ? best1[0] : best1[1];
            v[0] = T(0);
            Lo = 1;
            empty = true;
        }
        long nro = 0;
        for (long i = 0; i < Lo; ++i) {
            // Positions from Fr on are the tentative rows of the inner column, which count as new
            // rows for the outer one.
            const long rp = W.row_pos[W.pattern_work[i]];
            nro += (rp < 0 || rp >= Fr) ? 1 : 0;
        }
        if (best1[0] >= 0) {
            const long D2 = deg1[0];
            // With Fr = 10, Fc = 8, Lo = 4, nro = 1 and D2 = 10 the cost is 3 * 1 + 8 * 1 = 11 and
            // the zeros are 1 * 7 = 7. As 7 is below 10 * 9 * 0.25 = 22.5 the front is extended at
            // a total of 18, the difference between 10 * 9 and 9 * 8.
            const double cost = static_cast<double>(Lo - 1) * static_cast<double>(D2 - Fc - 1) +
                                static_cast<double>(Fc) * static_cast<double>(nro);
            const double e = static_cast<double>(D2 - Fc - 1) * static_cast<double>(Fr + nro - Lo);
            option(2, cost, e, Lo, D2, Fr + nro - 1, D2 - 1, (D2 - Fc) + nro, static_cast<double>(Fr + nro + D2),
                   !empty);
        }
        if (best1[1] >= 0) {
            const long D3 = deg1[1], nc = new_cols(list3, D3);
            const double cost = static_cast<double>(D3 - nc) * static_cast<double>(nro - 1) +
                                static_cast<double>(nc - 1) * static_cast<double>(Lo - 1);
            // Both sides bring zeros here: new columns against front rows the pivot column lacks,
            // and new rows against front columns the pivot row lacks.
            const double e = static_cast<double>(nc - 1) * static_cast<double>(Fr + nro - Lo) +
                             static_cast<double>(Fc + nc - D3) * static_cast<double>(nro - 1);
            option(3, cost, e, Lo, D3, Fr + nro - 1, Fc + nc - 1, nc + nro, static_cast<double>(nro + Fr + Fc + nc),
                   !empty);
        }
    }
    if (!chosen) {
        // A front with columns but no rows is emptied by the loop, so this is a column of the
        // front that met no row: give it up like an empty outer column.
        const long col = inner >= 0 ? inner : outer;
        const long s = inner >= 0 ? inner_slot : outer_slot;
        if (col < 0) return -11;
        drop_candidate(W, s, fixed);
        return 1;
    }
    // Options 0 and 1 take the inner column, 2 and 3 the outer one; even options take a row of
    // the front, odd ones a row outside it.
    const bool inner_col = choice < 2;
    const int k = inner_col ? choice : choice - 2;
    const long* const row_cols[4] = {W.front_cols, W.outer_row_cols, list2, list3};
    W.pivot_col = inner_col ? inner : outer;
    W.pivot_row = inner_col ? best0[k] : best1[k];
    W.front_has_pivot_col = inner_col ? 1 : 0;
    W.front_has_pivot_row = k == 0 ? 1 : 0;
    // For an inner column only the appended rows are counted, since the others are in the front
    // already; for an outer one the whole column is.
    W.pivot_col_deg = inner_col ? nr : Lo;
    W.pivot_row_cols = const_cast<long*>(row_cols[choice]);
    W.pivot_row_deg = inner_col ? deg0[k] : deg1[k];
    W.pivot_choice = choice;
    W.front_extended = ext ? 1 : 0;
    W.flush_pending = flush ? 1 : 0;
    W.pending_zeros = zbest;
    W.next_front_rows = nfr_best;
    W.next_front_cols = nfc_best;
    // The tentative rows of the rejected inner column lose their positions. Left in place, these
    // would pass for rows of the front once it grows. When the inner column wins they stay,
    // because those rows join the front.
    if (inner >= 0 && choice >= 2)
        for (long i = Fr; i < L; ++i) W.row_pos[W.front_rows[i]] = -1;
    drop_candidate(W, choice <= 1 ? inner_slot : outer_slot, fixed);
    // The sizes are those after the pivot leaves, and the pivot row and column still need a place
    // until then, hence the strict comparison. A front that must grow gives up its pending pivots
    // first, and only flushes not already planned are counted as forced.
    if (W.next_front_rows < W.front_row_capacity && W.next_front_cols < W.front_col_capacity) {
        W.grow_front = 0;
    } else {
        W.grow_front = 1;
        if (!W.flush_pending && p > 0) {
            W.flush_pending = 1;
            ++W.forced_flushes;
        }
    }
    if (W.front_extended) {
        W.assemble_new_rows = Fc > 0;
        W.assemble_new_cols = Fr > 0;
    } else {
        // A new front keeps only the side that the pivot shares with the old one, so there the
        // other flag stays off; an extended front needs both.
        W.assemble_new_rows = Fc > 0 && W.front_has_pivot_row;
        W.assemble_new_cols = Fr > 0 && W.front_has_pivot_col;
    }
    // The two maps have to stay inverse to each other. If column 4 prefers row 4 but takes row 7,
    // whose partner is column 7, then column 4 gets -9 and row 7 column 4, while column 7 gets -6
    // and row 4 column 7. The counter grows when a column with such a changed partner becomes
    // pivotal, not at the swap.
    if (S.diagonal_preferred && W.col_preferred_row) {
        long d = W.col_preferred_row[W.pivot_col];
        const long e = W.row_preferred_col[W.pivot_row];
        if (d < 0) {
            ++W.off_diag_pivots;
            d = -d - 2;
        }
        if (d != W.pivot_row) {
            W.col_preferred_row[W.pivot_col] = -W.pivot_row - 2;
            W.row_preferred_col[W.pivot_row] = W.pivot_col;
            W.col_preferred_row[e] = -d - 2;
            W.row_preferred_col[d] = e;
        }
    }
    return 0;
}

// Takes the pivot row and column out of the contribution block (the last row and column fill
// their places), divides the pivot column by the pivot and marks both pivotal.
template <class T> void LAP_LU_scale_column(LuNumeric<T>& N, LuWork<T>& W)
{
    using namespace lu_num_detail;
    const long R = W.front_row_capacity, K = W.front_col_capacity, nb = W.block_size, p = W.front_pivot_count;
    T* cb = W.contrib_block;
    {
        const long s = W.col_pos[W.pivot_col];
        const long fc = --W.front_col_count;
        // Offsets are multiples of the row capacity: with R = 69, a pivot column at 138 and 6
        // columns, column 5 at 345 is copied over column 2. The pending U rows must follow the
        // same move to stay aligned. The pivot column's own values are already in column p of the
        // L block.
        const long t = fc * R;
        if (s != t) {
            std::copy(cb + t, cb + t + W.front_row_count, cb + s);
            for (long q = 0; q < p; ++q) W.u_block[q * K + s / R] = W.u_block[q * K + fc];
            const long c2 = W.front_cols[fc];
            W.front_cols[s / R] = c2;
            W.col_pos[c2] = s;
        }
        W.col_pos[W.pivot_col] = -1;
    }
    const long fc = W.front_col_count;
    {
        const long s = W.row_pos[W.pivot_row];
        const long t = --W.front_row_count;
        T* U = W.u_block + p * K;
        // The pivot row is copied to U before the last row overwrites it; the order of the two
        // assignments matters. When it is the last row itself the copy onto itself does no harm.
        for (long b = 0; b < fc; ++b) {
            U[b] = cb[s + b * R];
            cb[s + b * R] = cb[t + b * R];
        }
        if (W.front_has_pivot_row) {
            // A row of the front has multipliers for the pending pivots. They move to the LU block
            // together with the pivot itself at q = p, and the last row fills the gap in the L
            // block.
            for (long q = 0; q <= p; ++q) {
                W.lu_block[p + q * nb] = W.l_block[s + q * R];
                W.l_block[s + q * R] = W.l_block[t + q * R];
            }
        } else {
            // A row from outside had no part in the pending pivots, so its multipliers are zero
            // and only the pivot is taken from the L block.
            for (long q = 0; q < p; ++q) {
                W.lu_block[p + q * nb] = T(0);
                W.l_block[s + q * R] = W.l_block[t + q * R];
            }
            W.lu_block[p + p * nb] = W.l_block[s + p * R];
            W.l_block[s + p * R] = W.l_block[t + p * R];
        }
        if (s != t) {
            const long r2 = W.front_rows[t];
            W.front_rows[s] = r2;
            W.row_pos[r2] = s;
        }
        W.row_pos[W.pivot_row] = -1;
    }
    const T d = W.lu_block[p + p * nb];
    T* col = W.l_block + p * R;
    const long fr = W.front_row_count;
    // With a tiny or NaN pivot zero entries are left alone. For a pivot of 0 an entry of 0 stays 0
    // instead of becoming NaN, while an entry of 3 becomes infinite.
    if (as_double(magnitude(d)) < 1e-12 || is_nan(d)) {
        for (long a = 0; a < fr; ++a)
            if (lap_nonzero(col[a])) col[a] /= d;
    } else {
        for (long a = 0; a < fr; ++a) col[a] /= d;
    }
    // The tuple lists go now because u_start and l_start of this row and column next receive the
    // positions of their factor chunks.
    LAP_LU_tail_free(N, N.u_start[W.pivot_row]);
    LAP_LU_tail_free(N, N.l_start[W.pivot_col]);
    N.u_start[W.pivot_row] = N.l_start[W.pivot_col] = 0;
    N.u_count[W.pivot_row] = N.l_count[W.pivot_col] = 0;
    // pivot_count covers the stored pivots and p the pending ones before this one. The number is
    // stored as -(k + 1), so that pivot 0 is negative too and differs from a degree of 0.
    const long k = W.pivot_count + p;
    N.row_perm[W.pivot_row] = N.col_perm[W.pivot_col] = -(k + 1);
    W.front_pivot_rows[p] = W.pivot_row;
    W.front_pivot_cols[p] = W.pivot_col;
    W.front_pivot_count = p + 1;
}

namespace lu_num_detail {

// s units from the head, growing the pool (the current front kept) when the head is full.
template <class T> long head_chunk(lap_common<real_t<T>>& c, LuNumeric<T>& N, LuWork<T>& W, long s)
{
    // Position 0 means failure. On growth the front keeps room for the chosen next size plus the
    // pivot's row and column, unless a separate enlargement is due anyway, when its present size
    // is enough.
    long pos = LAP_LU_head_alloc(N, s);
    if (pos != 0) return pos;
    const long r2 = W.grow_front ? W.front_row_count : std::max(W.front_row_count, W.next_front_rows + 1);
    const long c2 = W.grow_front ? W.front_col_count : std::max(W.front_col_count, W.next_front_cols + 1);
    if (!LAP_LU_grow_pool(c, N, W, s, r2, c2, true)) return 0;
    return LAP_LU_head_alloc(N, s);
}

template <class T> bool kept(const T& v, bool drop, real_t<T> tol)
{
    if (!lap_nonzero(v)) return false;
    // A NaN would fail the comparison with tol and vanish from the factors, so it is let through
    // explicitly.
    return !drop || is_nan(v) || magnitude(v) > tol;
}

}  // namespace lu_num_detail

// Stores the pending pivots of the front as L columns and U rows (entries at or below the drop
// tolerance left out with drop). False when the head cannot be had.
template <class T> bool lu_store_pivots(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>& N, LuWork<T>& W,
                                        bool drop)
{
    using namespace lu_num_detail;
    const long np = W.front_pivot_count, nb = W.block_size, k0 = W.pivot_count;
    const auto tol = N.drop_tolerance;
    long* lp = W.l_pattern;
    long* up = W.u_pattern;
    long& llen = W.l_pattern_len;
    long& ulen = W.u_pattern_len;
    long* lpos = N.row_l_pos;
    long* upos = N.col_u_pos;
    // Nonzero counts of the L columns, kept until the matching U rows are done, because the
    // operation count needs both lengths.
    std::vector<long> l_all(static_cast<std::size_t>(np), 0);
    for (long k = 0; k < np; ++k) {
        const long pr = W.front_pivot_rows[k], pc = W.front_pivot_cols[k];
        long p0 = lpos[pr];
        // The new pivot row leaves the running pattern. Its slot is remembered in p0 and written
        // back after the chunk is filled; until then lpos[pr] is -1, so the slot numbers refer to
        // rows in the pattern only.
        if (p0 != -1) {
            --llen;
            if (p0 < llen) {
                lp[p0] = lp[llen];
                lpos[lp[p0]] = p0;
            }
            lpos[pr] = -1;
        }
        const long R = W.front_row_capacity, fr = W.front_row_count;
        const T pivot = W.lu_block[k + k * nb];
        N.pivot_values[k0 + k] = pivot;
        long n = 0, m = 0, all = 0;
        // Visits column k below the pivot: first the rows of later pending pivots, then the rows
        // of the front. The block pointers and the capacity are read from W on each pass, since
        // head_chunk between two passes may grow the pool and move the front.
        auto each = [&](auto&& f) {
            const T* lu = W.lu_block + k * nb;
            for (long i = k + 1; i < np; ++i) f(W.front_pivot_rows[i], lu[i]);
            const T* l = W.l_block + k * W.front_row_capacity;
            for (long a = 0; a < W.front_row_count; ++a) f(W.front_rows[a], l[a]);
        };
        // The first pass only counts: n entries to keep, m of them outside the running pattern,
        // and all nonzeros including dropped ones. The chunk size has to be known before it can be
        // allocated.
        each([&](long r, const T& v) {
            all += lap_nonzero(v) ? 1 : 0;
            if (!kept(v, drop, tol)) return;
            ++n;
            m += lpos[r] == -1 ? 1 : 0;
        });
        (void)R;
        (void)fr;
        bool full = llen == 0 || !lap_nonzero(pivot);
        // The smaller layout wins, a new chain on a tie. With a running pattern of 10 rows, 6 kept
        // entries and 2 of them new, a new chain needs 6 indices and 6 values, a continued one 2
        // indices and 12 values.
        if (!full) full = ui(n) + ue<T>(n) <= ui(m) + ue<T>(llen + m);
        if (full) {
            for (long t = 0; t < llen; ++t) lpos[lp[t]] = -1;
            llen = 0;
            p0 = -1;
        }
        const long indices = full ? n : m, vals = full ? n : llen + m;
        const long pos = head_chunk(c, N, W, ui(indices) + ue<T>(vals));
        if (pos == 0) return false;
        long* idx = reinterpret_cast<long*>(N.mem_pool + pos);
        T* val = reinterpret_cast<T*>(N.mem_pool + pos + ui(indices));
        // A continued column has a value slot for rows of the pattern that it does not touch, and
        // those have to read as zero.
        std::fill(val, val + vals, T(0));
        long ni = 0;
        each([&](long r, const T& v) {
            if (!kept(v, drop, tol)) return;
            // In a new chain the positions were reset above, so a kept row is appended here; in a
            // continued one only the m new rows are. The values then follow the slots of the
            // pattern rather than the order of the visit.
            if (lpos[r] == -1) {
                lpos[r] = llen;
                lp[llen++] = r;
                idx[ni++] = r;
            }
            val[lpos[r]] = v;
        });
        N.l_stored_count += vals;
        N.l_entries += n;
        N.l_entries_all += all;
        N.factor_index_count += indices;
        // The row is pivotal now, so its entry no longer means a place in the pattern. It records
        // the slot that was vacated, which a reader needs to repeat the removal, or -1 at a chain
        // start.
        lpos[pr] = p0;
        // The sign can mark the chain start because a valid position is not 0.
        N.l_start[pc] = full ? -pos : pos;
        N.l_count[pc] = indices;
        l_all[static_cast<std::size_t>(k)] = all;
    }
    for (long k = 0; k < np; ++k) {
        const long pr = W.front_pivot_rows[k], pc = W.front_pivot_cols[k];
        long p0 = upos[pc];
        // Unlike in L, the pivot column is not removed yet: a chain start has to save the previous
        // pattern complete, all L0 columns with pc among them. L1 is the length after the removal.
        const long L0 = ulen, L1 = p0 != -1 ? L0 - 1 : L0;
        long n = 0, m = 0, all = 0;
        auto each = [&](auto&& f) {
            const T* lu = W.lu_block;
            for (long j = k + 1; j < np; ++j) f(W.front_pivot_cols[j], lu[k + j * nb]);
            const T* u = W.u_block + k * W.front_col_capacity;
            for (long b = 0; b < W.front_col_count; ++b) f(W.front_cols[b], u[b]);
        };
        each([&](long col, const T& v) {
            all += lap_nonzero(v) ? 1 : 0;
            if (!kept(v, drop, tol)) return;
            ++n;
            m += upos[col] == -1 ? 1 : 0;
        });
        bool full = L0 == 0 || !lap_nonzero(N.pivot_values[k0 + k]);
        // The test charges this row for its own n indices, although the chunk that ends its chain
        // writes them later. The size below pays for the previous pattern instead: with L0 = 5 and
        // n = 3 it holds 5 indices and 3 values.
        if (!full) full = ui(n) + ue<T>(n) <= ue<T>(L1 + m);
        const long size = full ? ui(L0) + ue<T>(n) : ue<T>(L1 + m);
        const long pos = head_chunk(c, N, W, size);
        if (pos == 0) return false;
        if (full) {
            long* idx = reinterpret_cast<long*>(N.mem_pool + pos);
            T* val = reinterpret_cast<T*>(N.mem_pool + pos + ui(L0));
            N.factor_index_count += L0;
            // The old pattern is saved and its positions are cleared in one go, so the row's own
            // columns can be numbered from 0.
            for (long t = 0; t < L0; ++t) {
                idx[t] = up[t];
                upos[up[t]] = -1;
            }
            std::fill(val, val + n, T(0));
            ulen = 0;
            each([&](long col, const T& v) {
                if (!kept(v, drop, tol)) return;
                upos[col] = ulen;
                up[ulen++] = col;
                val[upos[col]] = v;
            });
            p0 = -1;
            N.u_count[pr] = L0;
            N.u_start[pr] = -pos;
            N.u_stored_count += n;
        } else {
            // The removal is made only now that the chain goes on. The m new columns are then
            // appended, so a reader going from the last row upwards can cut them off the end and
            // put pc back at slot p0.
            if (p0 != -1) {
                --ulen;
                if (p0 < ulen) {
                    up[p0] = up[ulen];
                    upos[up[p0]] = p0;
                }
                upos[pc] = -1;
            }
            T* val = reinterpret_cast<T*>(N.mem_pool + pos);
            std::fill(val, val + L1 + m, T(0));
            each([&](long col, const T& v) {
                if (!kept(v, drop, tol)) return;
                if (upos[col] == -1) {
                    upos[col] = ulen;
                    up[ulen++] = col;
                }
                val[upos[col]] = v;
            });
            N.u_count[pr] = m;
            N.u_start[pr] = pos;
            N.u_stored_count += L1 + m;
        }
        N.u_entries += n;
        N.u_entries_all += all;
        const double nl = static_cast<double>(l_all[static_cast<std::size_t>(k)]);
        // Counts one division per L entry and a multiplication and an addition per update: 10 L
        // entries and 8 U entries give 10 + 2 * 10 * 8 = 170. Dropped entries count as well.
        N.flop_count += static_cast<real_t<T>>(nl + 2 * nl * static_cast<double>(all));
        upos[pc] = p0;
    }
    // The count moves on only after both loops, since k0 + k has to match the numbers given out in
    // LAP_LU_scale_column. Clearing front_pivot_count frees the pivot block for the next pivots.
    W.pivot_count += np;
    W.front_pivot_count = 0;
    W.pending_zeros = 0;
    return true;
}

template <class T> bool LAP_LU_store_lu(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>& N, LuWork<T>& W)
{
    return lu_store_pivots(c, N, W, false);
}

template <class T>
bool LAP_LU_store_lu_drop(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>& N, LuWork<T>& W)
{
    return lu_store_pivots(c, N, W, true);
}

// The final form of the factors: pivot statistics, the unpivoted rows and columns after the
// pivots, the per-pivot arrays and every stored index in pivot order, the permutations composed
// with the analysis's pre-ordering.
template <class T>
void LAP_LU_finish_factors(LuNumeric<T>& N, const LuSymbolic<typename lap_value_of<T>::real>& S, LuWork<T>& W)
{
    using namespace lu_num_detail;
    using R = real_t<T>;
    const long nrow = N.nrow, ncol = N.ncol, npiv = W.pivot_count, ni = std::min(nrow, ncol);
    N.pivot_count = npiv;
    N.u_last_count = W.u_pattern_len;
    N.nonzero_pivots = 0;
    bool nan = false;
    R lo = 0, hi = 0;
    for (long k = 0; k < npiv; ++k) {
        const T d = N.pivot_values[k];
        if (lap_nonzero(d)) ++N.nonzero_pivots;
        const R a = magnitude(d);
        if (std::isnan(a)) nan = true;
        if (k == 0) lo = hi = a;
        else {
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
    }
    // A single NaN pivot makes both extremes NaN. Otherwise too few nonzero pivots force the
    // smallest to 0, even if the pivots that exist are all large, so that the driver reports a
    // singular matrix.
    if (nan) {
        lo = hi = std::numeric_limits<R>::quiet_NaN();
    } else if (N.nonzero_pivots < ni) {
        lo = 0;
    }
    N.min_pivot_magnitude = lo;
    N.max_pivot_magnitude = hi;
    for (long k = npiv; k < ni; ++k) N.pivot_values[k] = T(0);
    // Position of each row and column; the unpivoted ones after the pivots in increasing order.
    std::vector<long> row_of(static_cast<std::size_t>(nrow)), col_of(static_cast<std::size_t>(ncol));
    std::vector<long> rpos(static_cast<std::size_t>(nrow)), cpos(static_cast<std::size_t>(ncol));
    auto place = [&](long n, const long* deg, std::vector<long>& at, std::vector<long>& pos) {
        long next = npiv;
        for (long i = 0; i < n; ++i) {
            // Decodes -(k + 1) to k. With two pivots and the values -2, 5, -1 the rows 0, 1 and 2
            // go to the positions 1, 2 and 0. Both directions of the map are kept, at for moving
            // arrays and pos for renumbering.
            const long k = deg[i] < 0 ? -deg[i] - 1 : next++;
            at[static_cast<std::size_t>(k)] = i;
            pos[static_cast<std::size_t>(i)] = k;
        }
    };
    place(nrow, N.row_perm, row_of, rpos);
    place(ncol, N.col_perm, col_of, cpos);
    auto permute = [&](long* a, const std::vector<long>& at, long end_mark) {
        // Works from a copy, as the entries move in no safe order in place. Only the first npiv
        // slots are rewritten and an end mark follows, so the arrays need one slot more than there
        // are rows or columns.
        std::vector<long> old(a, a + at.size());
        for (long k = 0; k < npiv; ++k) a[k] = old[static_cast<std::size_t>(at[static_cast<std::size_t>(k)])];
        a[npiv] = end_mark;
    };
    permute(N.u_count, row_of, 0);
    permute(N.u_start, row_of, -1);
    permute(N.row_l_pos, row_of, -1);
    permute(N.l_count, col_of, 0);
    permute(N.l_start, col_of, -1);
    permute(N.col_u_pos, col_of, -1);
    if (N.u_last_count > 0) {
        // The pattern array changes owner here. W's pointer is cleared so that freeing the work
        // space does not release an array that the result still uses.
        N.u_last_pattern = W.u_pattern;
        W.u_pattern = nullptr;
    }
    auto renumber = [&](long unit, long count, const std::vector<long>& pos) {
        long* idx = reinterpret_cast<long*>(N.mem_pool + unit);
        for (long t = 0; t < count; ++t) idx[t] = pos[static_cast<std::size_t>(idx[t])];
    };
    // Relies on the starts and counts being in pivot order already. A continued U row counts its
    // new columns but stores no indices, so renumbering its chunk would overwrite values;
    // singletons have positive starts and do store indices.
    for (long k = 0; k < npiv; ++k) {
        if (N.l_count[k] > 0) renumber(std::abs(N.l_start[k]), N.l_count[k], rpos);
        if (N.u_count[k] > 0 && (k < N.singleton_count || N.u_start[k] < 0))
            renumber(std::abs(N.u_start[k]), N.u_count[k], cpos);
    }
    for (long t = 0; t < N.u_last_count; ++t)
        N.u_last_pattern[t] = cpos[static_cast<std::size_t>(N.u_last_pattern[t])];
    // Comes last for these arrays, because place read the pivot numbers from them. Position k
    // leads to the working row, and that through row_order to the row of the input matrix.
    for (long k = 0; k < nrow; ++k) N.row_perm[k] = S.row_order[row_of[static_cast<std::size_t>(k)]];
    for (long k = 0; k < ncol; ++k) N.col_perm[k] = S.col_order[col_of[static_cast<std::size_t>(k)]];
    N.row_perm[nrow] = N.col_perm[ncol] = -1;
}

// The main loop over the chains. 0 done, -1 a front routine failed (its text logged), -11 the
// matrix does not fit the analysis.
template <class T>
long LAP_LU_kernel(lap_common<typename lap_value_of<T>::real>& c, const long* Ap, const long* Ai,
                   const typename lap_value_of<T>::real* Ax, const typename lap_value_of<T>::real* Az, LuNumeric<T>& N,
                   LuWork<T>& W, const LuSymbolic<typename lap_value_of<T>::real>& S)
{
    if (!LAP_LU_kernel_init<T>(Ap, Ai, Ax, Az, N, W, S)) return -11;
    const bool drop = N.drop_tolerance > 0;
    auto fail = [](const char* text) {
        lap_log_false_step(text);
        return -1L;
    };
    auto store = [&]() { return drop ? LAP_LU_store_lu_drop(c, N, W) : LAP_LU_store_lu(c, N, W); };
    const char* store_text =
        drop ? "LAP_LU_store_lu_drop(Numeric, Work)" : "(LAP_LU_store_lu<T_, Int_, StorageIndex_, Entry_>(Numeric, Work))";
    const char* update_text = "LAP_LU_update_front(Work)";
    const bool fixed = S.fixed_col_order != 0;
    // The marked new rows and columns of a front started around a pivot row or column of the
    // old one.
    std::vector<long> new_rows(static_cast<std::size_t>(W.max_rows + 1)), new_cols(static_cast<std::size_t>(W.max_cols + 1));
    W.new_rows_spare = new_rows.data();
    W.new_cols_spare = new_cols.data();
    for (long chain = 0; chain < S.chain_count; ++chain) {
        // The fronts of a chain share one dense front, which is carried from one front to the next
        // and closed only when the chain ends.
        const long first = S.chain_first_front[chain], end = S.chain_first_front[chain + 1];
        if (!LAP_LU_start_front(c, chain, N, W, S)) return fail("LAP_LU_start_front(chain, Numeric, Work, Symbolic)");
        for (W.current_front = first; W.current_front < end; ++W.current_front) {
            const long f = W.current_front;
            W.candidates_left = S.front_pivots[f];
            W.front_first_pivot_col = W.next_candidate;
            W.front_last_pivot_col = W.next_candidate + W.candidates_left - 1;
            if (fixed) {
                W.candidate_cols[0] = W.next_candidate++;
                W.candidate_count = 1;
            } else {
                // With 200 pivot columns the window takes 128 and next_candidate points to the
                // 129th; drop_candidate brings in the others one by one.
                const long k = std::min(W.candidates_left, 128L);
                for (long i = 0; i < k; ++i) W.candidate_cols[i] = W.next_candidate + i;
                if (W.candidates_left > 0) W.next_candidate += k;
                W.candidate_count = k;
            }
            while (W.candidates_left > 0) {
                const long st = LAP_LU_pivot_search(N, W, S);
                if (st == -11) return -11;
                // A discarded column has already lowered candidates_left, so the loop still comes
                // to an end.
                if (st == 1) continue;
                if (W.flush_pending) {
                    // The update has to come before the store, which sets the count of pending
                    // pivots to 0 and would leave nothing to apply.
                    if (!LAP_LU_schur_update(c, W)) return fail(update_text);
                    if (!store()) return fail(store_text);
                }
                if (W.front_extended) {
                    if (!LAP_LU_extend_front(c, N, W))
                        return fail("(LAP_LU_extend_front<T_, Int_, StorageIndex_, Entry_>(Numeric, Work))");
                } else {
                    // What remains of the old front is saved as an element before the front is set
                    // up anew around the pivot; the reverse order would lose its contributions.
                    if (!LAP_LU_create_element(c, N, W, S))
                        return fail("(LAP_LU_create_element<T_, Int_, StorageIndex_, Entry_>( Numeric, Work, Symbolic))");
                    if (!LAP_LU_init_front(c, N, W))
                        return fail("(LAP_LU_init_front<T_, Int_, StorageIndex_, Entry_>(Numeric, Work))");
                }
                if (fixed) LAP_LU_assemble_fixed(N, W);
                else LAP_LU_assemble(N, W);
                LAP_LU_scale_column(N, W);
                // Pivots are gathered until the block is full or the front runs out of rows or
                // columns. Until then updates stay pending, and the flags are cleared because the
                // next search sets them for its own pivot.
                if (W.front_row_count && W.front_col_count && W.front_pivot_count < W.block_size) {
                    W.front_has_pivot_row = W.front_has_pivot_col = 0;
                    continue;
                }
                if (!LAP_LU_schur_update(c, W)) return fail(update_text);
                if (!store()) return fail(store_text);
                W.front_has_pivot_row = W.front_has_pivot_col = 0;
                if (!W.front_row_count || !W.front_col_count) {
                    LAP_LU_create_element(c, N, W, S);
                    // With one side empty nothing is left to update, so both counts go to 0 and
                    // the next search finds an empty front.
                    W.front_row_count = W.front_col_count = 0;
                }
            }
        }
        if (!LAP_LU_schur_update(c, W)) return fail(update_text);
        if (!store()) return fail(store_text);
        // No pivot has been chosen to follow, so the next size is simply the current one. The
        // remainder then becomes an element for a later chain to assemble.
        W.next_front_rows = W.front_row_count;
        W.next_front_cols = W.front_col_count;
        if (!LAP_LU_create_element(c, N, W, S))
            return fail("(LAP_LU_create_element<T_, Int_, StorageIndex_, Entry_>(Numeric, Work, Symbolic))");
        W.front_row_count = W.front_col_count = 0;
    }
    LAP_LU_finish_factors(N, S, W);
    return 0;
}

// Numeric factorization of A (Ap, Ai, Ax and, for split complex values, Az) analysed by S.
// Returns the status (also in stats entry 0): 0, 1 numerically singular, or negative; *out
// receives the record with status 0 or 1 only.
template <class T>
long LAP_LU_numeric(lap_common<typename lap_value_of<T>::real>& c, const long* Ap, const long* Ai,
                    const typename lap_value_of<T>::real* Ax, const typename lap_value_of<T>::real* Az,
                    const LuSymbolic<typename lap_value_of<T>::real>* S, LuNumeric<T>** out,
                    const typename lap_value_of<T>::real* params, typename lap_value_of<T>::real* stats_in)
{
    using namespace lu_num_detail;
    using R = real_t<T>;
    const auto t0 = std::chrono::system_clock::now();
    // A missing array and a NaN entry both give the default, so a caller can set single parameters
    // and leave the others NaN.
    auto param = [&](int k, double def) {
        const double v = params ? static_cast<double>(params[k]) : std::numeric_limits<double>::quiet_NaN();
        return std::isnan(v) ? def : v;
    };
    double tol = param(lu_param::pivot_tolerance, 0.1);
    // Both pivot tolerances are brought into the range 0 to 1; above 1 no entry of a column could
    // pass its own threshold.
    tol = tol >= 1 ? 1 : std::max(tol, 0.0);
    double dtol = param(lu_param::diag_pivot_tolerance, 0.001);
    dtol = dtol >= 1 ? 1 : std::max(dtol, 0.0);
    double ratio = param(lu_param::pool_size_ratio, 0.7);
    const double fratio = std::min(param(lu_param::front_size_ratio, 0.5), 1.0);
    long scale = static_cast<long>(param(lu_param::scale_mode, 1));
    if (scale != 0 && scale != 2) scale = 1;
    const double droptol = std::max(param(lu_param::drop_tolerance, 0), 0.0);
    R local[lu_stat_count];
    R* stats = stats_in ? stats_in : local;
    if (stats_in) {
        // Only these ranges are reset in a caller's array; the other entries keep what they held
        // unless they are written below.
        for (int k = 40; k <= 50; ++k) stats[k] = -1;
        for (int k = 60; k <= 79; ++k) stats[k] = -1;
    } else {
        std::fill(local, local + lu_stat_count, R(-1));
    }
    if (!S || S->valid_tag != lu_symbolic_tag || !S->col_order || !S->row_order || !S->front_pivots ||
        !S->front_first_row || !S->first_descendant_front || !S->parent_front || !S->chain_first_front ||
        !S->chain_row_bound || !S->chain_col_bound || S->nrow <= 0 || S->ncol <= 0) {
        stats[0] = -4;
        return -4;
    }
    const long nrow = S->nrow, ncol = S->ncol, ni = std::min(nrow, ncol);
    // With a symmetric bound the estimate replaces the parameter: 1000 entries and a bound of 4000
    // against 20000 give 1.2 * 5000 / 20000 = 0.3. A result above 1 becomes 1.2, and a negative
    // ratio is left as it is.
    if (ratio >= 0 && S->sym_lu_bound > 0) {
        const double q = 1.2 * (static_cast<double>(S->entry_count) + static_cast<double>(S->sym_lu_bound)) /
                         static_cast<double>(S->lu_entry_bound);
        ratio = q > 1 ? 1.2 : q;
    }
    // At 16 bytes per unit the estimate must stay below 2^63 bytes. The small factor covers
    // rounding, so the check fails slightly early rather than late.
    const double bytes = 16.0 * static_cast<double>(S->numeric_init_estimate);
    if (std::isnan(bytes) || bytes * 1.00000001 > 9.223372036854775808e18) {
        stats[0] = -1;
        return -1;
    }
    stats[0] = 0;
    stats[3] = 16;
    stats[1] = static_cast<R>(nrow);
    stats[16] = static_cast<R>(ncol);
    if (!Ap || !Ai || !Ax || !out) {
        stats[0] = -5;
        return -5;
    }
    stats[2] = static_cast<R>(Ap[ncol]);
    *out = nullptr;
    LuWork<T> W;
    LuNumeric<T>* N = nullptr;
    // Frees both records on the ways out that give no result. *out is null from here on, so the
    // caller then sees no half-built record.
    auto release = [&]() {
        lu_free_work(c, &W);
        lu_free_numeric(c, &N);
    };
    long status;
    try {
        if (!LAP_LU_work_alloc(c, W, *S) || !LAP_LU_numeric_alloc(c, &N, *S, scale != 0, ratio)) {
            release();
            stats[0] = -1;
            return -1;
        }
        N->scale_mode = scale;
        N->pivot_tolerance = static_cast<R>(tol);
        N->diag_pivot_tolerance = static_cast<R>(dtol);
        N->drop_tolerance = static_cast<R>(droptol);
        N->pool_size_ratio = static_cast<R>(ratio);
        N->front_size_ratio = static_cast<R>(fratio);
        status = LAP_LU_kernel(c, Ap, Ai, Ax, Az, *N, W, *S);
        stats[0] = static_cast<R>(status);
        if (status < 0) {
            release();
            return status;
        }
        // These counters live in W and have to be read before it is freed.
        stats[74] = static_cast<R>(W.forced_flushes);
        stats[45] = static_cast<R>(N->initial_usage);
        if (S->diagonal_preferred) stats[76] = static_cast<R>(W.off_diag_pivots);
        lu_free_work(c, &W);
        const long p = N->pivot_count;
        auto trim = [&](long*& a, long from) {
            // Cuts an array of n + 1 entries down to the pivots and the end mark. With 10 rows and
            // 7 pivots 11 entries become 8; with 10 pivots nothing is done.
            if (p >= from - 1) return;
            std::uint64_t size = static_cast<std::uint64_t>(from);
            a = lap_realloc<long>(c, a, static_cast<std::uint64_t>(p + 1), size);
        };
        trim(N->row_l_pos, nrow + 1);
        trim(N->u_count, nrow + 1);
        trim(N->u_start, nrow + 1);
        trim(N->col_u_pos, ncol + 1);
        trim(N->l_count, ncol + 1);
        trim(N->l_start, ncol + 1);
        N->row_dir_len = std::min(p, nrow) + 1;
        N->col_dir_len = std::min(p, ncol) + 1;
        if (N->u_last_count > 0) {
            std::uint64_t size = static_cast<std::uint64_t>(ncol + 1);
            if (N->u_last_count < ncol)
                N->u_last_pattern = lap_realloc<long>(c, N->u_last_pattern,
                                                      static_cast<std::uint64_t>(N->u_last_count + 1), size);
        }
        if (N->pool_size > N->head_top) {
            // The pool keeps its place and only its counted size shrinks to the head.
            lap_uncount<char>(c, static_cast<std::uint64_t>(N->pool_size - N->head_top) * sizeof(LuUnit));
            N->pool_size = N->head_top;
        }
        // With elements and tuple lists no longer needed, the pool consists of factor chunks only,
        // and both ends are set to its size.
        N->head_top = N->tail_top = N->pool_size;
    } catch (...) {
        release();
        throw;
    }
    // The counters hold entries off the diagonal only, so L gets its ni unit diagonal entries
    // added and U its nonzero pivots.
    LAP_LU_stats_fill<T>(stats, *S, scale != 0, S->diagonal_preferred != 0, 0, static_cast<R>(N->peak_usage),
                         static_cast<R>(N->pool_size), N->flop_count, static_cast<R>(N->l_entries + ni),
                         static_cast<R>(N->u_entries + N->nonzero_pivots), static_cast<R>(N->max_front_size),
                         static_cast<R>(N->u_last_count), static_cast<R>(N->pivot_count),
                         static_cast<R>(N->max_front_rows), static_cast<R>(N->max_front_cols));
    N->tail_units_used = 0;
    N->largest_free = -1;
    stats[60] = static_cast<R>(N->pool_compactions);
    stats[61] = static_cast<R>(N->pool_reallocations);
    stats[62] = static_cast<R>(N->pool_costly_reallocations);
    stats[63] = static_cast<R>(N->factor_index_count);
    stats[64] = static_cast<R>(N->l_stored_count + N->u_stored_count + N->pivot_count);
    stats[66] = static_cast<R>(N->nonzero_pivots);
    stats[68] = static_cast<R>(N->scale_mode);
    stats[69] = N->row_scale_min;
    stats[70] = N->row_scale_max;
    stats[73] = static_cast<R>(ratio);
    stats[77] = static_cast<R>(N->l_entries_all + ni);
    stats[78] = static_cast<R>(N->u_entries_all + N->nonzero_pivots);
    stats[79] = static_cast<R>((N->l_entries_all - N->l_entries) + (N->u_entries_all - N->u_entries));
    const R lo = N->min_pivot_magnitude, hi = N->max_pivot_magnitude;
    // A zero or NaN extreme gives 0 instead of a division by zero or a NaN. Pivots between 0.5 and
    // 200 give 0.0025.
    N->recip_cond_estimate = (lo == 0 || hi == 0 || std::isnan(lo) || std::isnan(hi)) ? R(0) : lo / hi;
    stats[71] = lo;
    stats[72] = hi;
    stats[67] = N->recip_cond_estimate;
    // A singular matrix is not a failure: the factors are complete and still handed out, with
    // status 1 to warn the caller.
    if (std::isnan(N->recip_cond_estimate) || N->recip_cond_estimate == 0 || N->nonzero_pivots < ni) {
        status = 1;
        stats[0] = 1;
    }
    // The tag marks the record as valid and is set just before it is handed over.
    N->valid_tag = lu_numeric_tag;
    *out = N;
    const auto t1 = std::chrono::system_clock::now();
    const R secs = static_cast<R>(std::chrono::duration<double>(t1 - t0).count());
    stats[65] = stats[75] = secs;
    return status;
}

}  // namespace zelv::LAP
