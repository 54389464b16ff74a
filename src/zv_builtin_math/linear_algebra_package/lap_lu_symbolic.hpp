/*
 * Runs the symbolic phase in one long routine, LAP_LU_symbolic, which the other functions serve as
 * steps. It checks and counts the pattern, peels off pivots that cause no fill, and orders the
 * remaining block S by a symmetric or a column method. It then groups the columns of S into fronts
 * and chains and replays the numeric phase's memory use to obtain estimates. Scratch lives in one
 * LuAnalysisWork, whose arrays, like some arrays of the record, are reused from step to step, so
 * the order of the steps matters. The record goes to the caller at the very end, and a failed run
 * releases it together with the scratch.
 */
#pragma once
// Symbolic analysis of the multifrontal LU: from the pattern of A it builds the LuSymbolic record
// (singletons, strategy, column pre-ordering, fronts and chains, memory and work estimates).
// Parameters and statistics are numbered arrays (lu_param, lu_stat); their settings live in the
// operation's lap_common, whose ordering method list the package orderings use.
//
// Names used for the same routines elsewhere: lu_pattern_status -> LAP_LU_check_pattern,
// lu_aat -> lu_symmetry_pass, lu_set_stats -> LAP_LU_stats_fill.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include "lap_amd.hpp"
#include "lap_chol.hpp"
#include "lap_etree.hpp"
#include "lap_lu.hpp"
#include "lap_lu_fronts.hpp"

namespace zelv::LAP {

// Highest index in use is 19, so a parameter array needs 20 entries; nothing checks its length.
inline constexpr int lu_param_count = 20;
// LAP_LU_symbolic writes -1 into this many entries before it checks its arguments, so a caller's
// statistics array must have room for 90 reals even for a call that fails.
inline constexpr int lu_stat_count = 90;

namespace lu_param {
// Indices into the caller's parameter array. LAP_LU_symbolic takes a NaN entry, or an absent
// array, as unset and uses its built-in default for the settings it reads.
enum : int {
    print_level = 0,
    dense_row_ratio = 1,
    dense_col_ratio = 2,
    pivot_tolerance = 3,
    block_size = 4,
    strategy = 5,
    pool_size_ratio = 6,
    refine_steps = 7,
    ordering = 10,
    singleton_search = 11,
    fixed_col_order = 13,
    ordering_dense_ratio = 14,
    diag_pivot_tolerance = 15,
    scale_mode = 16,
    front_size_ratio = 17,
    drop_tolerance = 18,
    aggressive_absorption = 19,
};
}

namespace lu_stat {
// Indices into the statistics array. An entry that still holds -1 after the call was not computed
// on the path taken.
enum : int {
    status = 0,
    nrow = 1,
    entries = 2,
    unit_bytes = 3,
    int_bytes = 4,
    long_bytes = 5,
    pointer_bytes = 6,
    entry_bytes = 7,
    dense_rows = 8,
    empty_rows = 9,
    dense_cols = 10,
    empty_cols = 11,
    compactions = 12,
    symbolic_peak = 13,
    symbolic_size = 14,
    symbolic_time = 15,
    ncol = 16,
    symbolic_wall_time = 17,
    strategy_used = 18,
    ordering_used = 19,
    // 20 .. 30: the estimates, written at offset lu_stats_estimates.
    numeric_init = 25,
    fixed_col_order = 31,
    diagonal_preferred = 32,
    s_symmetry = 33,
    s_sym_offdiag = 34,
    s_diag_nz = 35,
    sym_lu_bound = 36,
    sym_flops = 37,
    sym_dense = 38,
    sym_max_degree = 39,
    // 40 .. 50: the numeric factorization's figures at offset 0.
    numeric_size = 40,
    peak_memory = 41,
    flops = 42,
    l_entries = 43,
    u_entries = 44,
    pool_peak = 46,
    pool_final = 47,
    largest_front = 48,
    largest_front_rows = 49,
    largest_front_cols = 50,
    col_singletons = 56,
    row_singletons = 57,
    s_size = 58,
    s_is_symmetric = 59,
};
}
// Added to the slots 40 to 50 it gives 20 to 30, so flops = 42 lands in 22 and pool_peak = 46 in
// 26. Slot 45 has no name above, which leaves 45 - 20 = 25 free for numeric_init;
// LAP_LU_stats_fill does not overwrite it.
inline constexpr int lu_stats_estimates = -20;  // the symbolic analysis's slot offset

// Statuses of the engine.
inline constexpr long lu_ok = 0;
inline constexpr long lu_out_of_memory = -1;
inline constexpr long lu_argument_missing = -5;
inline constexpr long lu_size_not_positive = -6;
inline constexpr long lu_invalid_matrix = -8;
inline constexpr long lu_invalid_order = -15;
inline constexpr long lu_ordering_failed = -18;
inline constexpr long lu_front_analysis_failed = -911;

// Auto is a request and not a result: before the record is completed it is resolved to 1 or 3. The
// value 2 is handled like an out-of-range one.
inline constexpr long lu_strategy_auto = 0;
inline constexpr long lu_strategy_unsymmetric = 1;
inline constexpr long lu_strategy_symmetric = 3;

// Ordering options (parameter lu_param::ordering).
namespace lu_ordering {
// Requests that lack their input are changed before use: given without a column order and user
// without a callback both become natural. A column order, when present, overrides whichever option
// was asked for.
enum : long { package_default = 0, minimum_degree = 1, given = 2, package_third = 3, package_list = 4, natural = 5,
              user = 6 };
}

// A caller's column ordering: (rows, cols, symmetric flag, column pointers, row indices, perm out,
// user_param, three reals of information out) -> nonzero on success.
template <class R> using lu_user_ordering = int (*)(long, long, int, const long*, const long*, long*, void*, R*);

// Scratch of one analysis.
struct LuAnalysisWork {
    // Doubles as the inverse permutation while a symmetric or package ordering is applied; the
    // front analysis fills in the real pivot counts afterwards.
    long* pivots_of_front = nullptr;         // n_col + 1
    // Also receives the permutation from the package or the user callback before it holds row
    // counts.
    long* rows_of_front = nullptr;           // n_col
    long* cols_of_front = nullptr;           // n_col
    long* parent_of_front = nullptr;         // n_col
    long* lead_col_of_front = nullptr;       // n_col
    long* front_of_row = nullptr;            // n_row
    // Reused in turn for the row form and queue links of the singleton search, the pattern handed
    // to the column ordering, the workspace of the front analysis, and the child lists of the
    // memory simulation. Nothing in it survives from one of these uses to the next.
    long* ordering_work = nullptr;           // ordering_work_size
    long* singleton_col_order = nullptr;     // n_col
    long* singleton_row_order = nullptr;     // n_row
    long* singleton_row_position = nullptr;  // n_row
    // Rows of S by column, numbered from 0 after the singletons. It also serves as the temporary
    // copy when the columns are put into postorder.
    long* s_rows = nullptr;                  // nz
    long* s_colptr = nullptr;                // n_col + 1
    // Kept with the pointers because every release needs the length its array was allocated with.
    long n_row = 0, n_col = 0, nz = 0, ordering_work_size = 0;
};

// Called from the guard's destructor in LAP_LU_symbolic, on success as well as on failure. The
// counts repeat the ones used at allocation there, so a changed array size has to be changed in
// both places.
template <class R> void lu_free_analysis_work(lap_common<R>& c, LuAnalysisWork& w) noexcept
{
    using lu_detail::release;
    release(c, w.pivots_of_front, w.n_col + 1);
    release(c, w.rows_of_front, w.n_col);
    release(c, w.cols_of_front, w.n_col);
    release(c, w.parent_of_front, w.n_col);
    release(c, w.lead_col_of_front, w.n_col);
    release(c, w.front_of_row, w.n_row);
    release(c, w.ordering_work, w.ordering_work_size);
    release(c, w.singleton_col_order, w.n_col);
    release(c, w.singleton_row_order, w.n_row);
    release(c, w.singleton_row_position, w.n_row);
    release(c, w.s_rows, w.nz);
    release(c, w.s_colptr, w.n_col + 1);
}

// 0 a valid sorted pattern, 1 valid but a column holds unsorted or repeated rows, -2 invalid.
inline long LAP_LU_check_pattern(long n_row, long n_col, const long* Ap, const long* Ai)
{
    // The end pointer is tested before the scan. The scan in turn requires nondecreasing pointers,
    // which with Ap[0] = 0 keeps the positions it reads inside 0 to Ap[n_col] - 1 as long as no
    // earlier pointer overshoots the end.
    if (n_row < 0 || n_col < 0 || !Ap || !Ai || Ap[n_col] < 0 || Ap[0] != 0) return -2;
    long result = 0;
    for (long j = 0; j < n_col; ++j) {
        if (Ap[j] > Ap[j + 1]) return -2;
        long last = -1;
        for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
            if (Ai[p] < 0 || Ai[p] >= n_row) return -2;
            // Rows 0, 2, 2 give 1 because the second 2 is not above the first. The scan goes on
            // after that, since a later row out of range must still turn the answer into -2.
            if (Ai[p] <= last) result = 1;
            last = Ai[p];
        }
    }
    return result;
}

// R = A(P, Q)' (P a row permutation, Q a list of nq columns, either absent) in row-pointer form
// Rp (n_row + 1) and Ri; R's columns are numbered by position in Q. Complex values, when Ax and
// Rx are given, are split (real parts in Ax/Rx, imaginary parts in Az/Rz) or, without Az and Rz,
// interleaved pairs; conjugate flips the imaginary parts. W holds n_row entries. With check: -5
// missing array, -6 size not positive, -15 P or Q no permutation (of 0..n_row-1, 0..nq-1), -8
// invalid or unsorted pattern; nothing is written then.
template <class R>
long lu_transpose(long n_row, long n_col, const long* Ap, const long* Ai, const R* Ax, const long* P, const long* Q,
                  long nq, long* Rp, long* Ri, R* Rx, long* W, bool check, const R* Az, R* Rz, bool conjugate)
{
    if (check) {
        // The missing-array test comes first because the tests after it read Ap and Ai and use W
        // as scratch.
        if (!Ai || !Ap || !Ri || !Rp || !W) return lu_argument_missing;
        if (n_row <= 0 || n_col <= 0) return lu_size_not_positive;
        if (!lap_is_permutation(P, W, n_row, n_row)) return lu_invalid_order;
        if (Q) {
            // Q gets marks of its own: W has n_row entries, while Q has nq, which may be larger.
            std::vector<long> marks(static_cast<std::size_t>(std::max(nq, 1L)));
            if (nq < 0 || !lap_is_permutation(Q, marks.data(), nq, nq)) return lu_invalid_order;
        }
        // Unlike the pattern check itself, this refuses result 1 as well, so unsorted or repeated
        // rows count as an invalid matrix here.
        if (LAP_LU_check_pattern(n_row, n_col, Ap, Ai) != 0) return lu_invalid_matrix;
    }
    const long ncols = Q ? nq : n_col;
    // W first counts the entries of each input row over the selected columns, so a column that Q
    // leaves out does not contribute.
    if (n_row > 0) std::fill(W, W + n_row, 0L);
    for (long k = 0; k < ncols; ++k) {
        const long j = Q ? Q[k] : k;
        for (long p = Ap[j]; p < Ap[j + 1]; ++p) ++W[Ai[p]];
    }
    // The counts become row starts, laid out in the order of P, while W stays indexed by input
    // row. With counts 2 and 1 for rows 0 and 1 and P = {1, 0}, Rp becomes 0, 1, 3, W[1] becomes 0
    // and W[0] becomes 1.
    Rp[0] = 0;
    for (long k = 0; k < n_row; ++k) {
        const long i = P ? P[k] : k;
        Rp[k + 1] = Rp[k] + W[i];
        W[i] = Rp[k];
    }
    // Values move when both Ax and Rx are given, and the split form needs both Az and Rz. Without
    // these two, Ax is read as pairs, so it must hold two reals for each entry.
    const bool values = Ax && Rx, split = Az && Rz;
    const R sign = conjugate ? R(-1) : R(1);
    // Columns are visited by rising k, so the indices of each row of R come out sorted, whatever
    // the order of Q and even if the input columns were unsorted. Later steps rely on this.
    for (long k = 0; k < ncols; ++k) {
        const long j = Q ? Q[k] : k;
        for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
            // Advancing W[i] takes the next free place of the row; at the end W[i] points just
            // past that row.
            const long q = W[Ai[p]]++;
            Ri[q] = k;
            if (!values) continue;
            if (split) {
                Rx[q] = Ax[p];
                Rz[q] = sign * Az[p];
            } else {
                Rx[2 * q] = Ax[2 * p];
                Rx[2 * q + 1] = sign * Ax[2 * p + 1];
            }
        }
    }
    return 0;
}

// The pattern of A(P,:)' (or A'), unchecked.
inline void lu_transpose_pattern(long n_row, long n_col, const long* Ap, const long* Ai, const long* P, long* Rp,
                                 long* Ri, long* W)
{
    // The real type does not matter here, as both value arrays are absent and no value is read or
    // written.
    lu_transpose<double>(n_row, n_col, Ap, Ai, nullptr, P, nullptr, 0, Rp, Ri, nullptr, W, false, nullptr, nullptr,
                         false);
}

// Off-diagonal entries of the pattern of A + A' (n x n, rows sorted in each column); Len gets
// each column's degree in A + A', Tp is scratch (n). info (20 reals, may be absent): 0 status,
// 1 n, 2 entries of A, 3 symmetry, 4 diagonal entries, 5 the result.
template <class R>
unsigned long lu_symmetry_pass(long n, const long* Ap, const long* Ai, long* Len, long* Tp, R* info)
{
    if (info) {
        std::fill(info, info + 20, R(-1));
        info[0] = 0;
    }
    if (n <= 0) {
        if (info) {
            info[1] = static_cast<R>(n);
            info[2] = 0;
            info[3] = Ap[n] == 0 ? R(1) : R(0);
        }
        return 0;
    }
    // Len is built up from two sides: every entry that stands for a pair (i, j) of A + A' raises
    // the degree of i and of j once, whether one or both of A(i, j) and A(j, i) exist.
    std::fill(Len, Len + n, 0L);
    const long nz = Ap[n];
    long nzdiag = 0, nzboth = 0;
    // Column k is scanned down to its diagonal only. Tp[k] then remembers where the part below the
    // diagonal begins, and later columns consume that part step by step, so each column is walked
    // once in total. This depends on sorted rows.
    for (long k = 0; k < n; ++k) {
        long p = Ap[k];
        const long p2 = Ap[k + 1];
        for (; p < p2; ++p) {
            const long j = Ai[p];
            if (j < k) {
                ++Len[j];
                ++Len[k];
                long pj = Tp[j];
                const long pj2 = Ap[j + 1];
                // Catches column j up to row k. Rows below k found here had no partner in the
                // upper part, or an earlier column would have consumed them, so they are counted
                // now. Row k itself is the mirror of the entry just counted and raises nzboth
                // instead of the degrees.
                for (; pj < pj2; ++pj) {
                    const long i = Ai[pj];
                    if (i < k) {
                        ++Len[i];
                        ++Len[j];
                    } else if (i == k) {
                        ++pj;
                        ++nzboth;
                        break;
                    } else {
                        break;
                    }
                }
                Tp[j] = pj;
            } else if (j == k) {
                ++p;
                ++nzdiag;
                break;
            } else {
                break;
            }
        }
        // For a full 2 x 2 pattern, column 0 stops at Tp[0] = 1. Column 1 meets row 0, finds row 1
        // in column 0 as its mirror, and the result is nzboth = 1, degrees 1 and 1, and a total of
        // 2.
        Tp[k] = p;
    }
    // What remains below the diagonals was reached by no later column, so these entries have no
    // mirror and are counted as pairs here.
    for (long j = 0; j < n; ++j)
        for (long pj = Tp[j]; pj < Ap[j + 1]; ++pj) {
            ++Len[Ai[pj]];
            ++Len[j];
        }
    unsigned long total = 0;
    for (long k = 0; k < n; ++k) total += static_cast<unsigned long>(Len[k]);
    // Share of off-diagonal entries that have a mirror, each matched pair counting twice: with 4
    // entries, 2 of them diagonal, and one matched pair, 2 * 1 / 2 = 1. A pattern with diagonal
    // entries alone is taken as symmetric, which also avoids dividing by zero.
    const R sym = nz == nzdiag ? R(1) : static_cast<R>(2.0 * static_cast<double>(nzboth) / static_cast<double>(nz - nzdiag));
    if (info) {
        info[1] = static_cast<R>(n);
        info[2] = static_cast<R>(nz);
        info[3] = sym;
        info[4] = static_cast<R>(nzdiag);
        info[5] = static_cast<R>(total);
    }
    return total;
}

// Memory is measured in units of 16 bytes and an index takes 8, so n indices need n / 2 units
// rounded up: 3 indices take 2 units. Working in reals keeps large sizes from overflowing.
template <class R> inline R lu_units_i(R n) { return std::ceil(n * R(8) * R(0.0625)); }

// Units of a symbolic record with its arrays.
template <class R>
R lu_symbolic_units(long n_row, long n_col, long nchains, long nfr, long esize, bool prefer_diagonal)
{
    const R object = sizeof(R) == 8 ? R(22) : R(21);
    auto U = [](long k) { return lu_units_i(static_cast<R>(k)); };
    // The terms mirror the record's arrays: two by column, two by row, three by chain, four by
    // front, then element_rows. Adding an array to the record means adding its term here.
    R s = object + 2 * U(n_col + 1) + 2 * U(n_row + 1) + 3 * U(nchains + 1) + 4 * U(nfr + 1) + U(esize);
    // Accounts for col_preferred_row, which is allocated for the diagonal-preferring case alone.
    if (prefer_diagonal) s += U(n_col + 1);
    return s;
}

// Memory, flop and entry figures into stats at slot offset w (-20 estimates, 0 actual figures).
template <class T>
void LAP_LU_stats_fill(typename lap_value_of<T>::real* stats, const LuSymbolic<typename lap_value_of<T>::real>& S,
                       bool scale, bool prefer_diagonal, int w, typename lap_value_of<T>::real max_usage,
                       typename lap_value_of<T>::real num_mem_size, typename lap_value_of<T>::real flops,
                       typename lap_value_of<T>::real lnz, typename lap_value_of<T>::real unz,
                       typename lap_value_of<T>::real maxfrsize, typename lap_value_of<T>::real ulen,
                       typename lap_value_of<T>::real npiv, typename lap_value_of<T>::real maxnrows,
                       typename lap_value_of<T>::real maxncols)
{
    using R = typename lap_value_of<T>::real;
    const R E = static_cast<R>(sizeof(T));
    auto U = [](R k) { return lu_units_i(k); };
    auto Ue = [&](R k) { return std::ceil(k * E * R(0.0625)); };
    const long n_row = S.nrow, n_col = S.ncol, s = S.singleton_count;
    const R N = sizeof(R) == 8 ? R(26) : R(24);
    const long nn = std::max(n_row, n_col), n_inner = std::min(n_row, n_col);
    // A front may grow by one block beyond its chain's bound, but never beyond the matrix, hence
    // the cap at n_row; the columns are treated alike.
    const long rows_b = std::min(S.largest_chain_rows + S.block_size, n_row);
    const long cols_b = std::min(S.largest_chain_cols + S.block_size, n_col);
    const long elen = (n_col - s) + (n_row - s) + std::min(n_col - s, n_row - s) + 1;
    const R sym_size = lu_symbolic_units<R>(n_row, n_col, S.chain_count, S.front_count, S.element_rows_count,
                                            prefer_diagonal);
    auto r = [](long v) { return static_cast<R>(v); };
    const R scaled = scale ? Ue(r(n_row)) : R(0);
    // Two sizes of the numeric record: during factorization it carries four index arrays by row
    // and four by column, afterwards one of each plus six arrays of length npiv + 1.
    const R size_during = N + Ue(r(n_inner + 1)) + 4 * U(r(n_row + 1)) + 4 * U(r(n_col + 1)) + scaled;
    const R size_after = N + Ue(r(n_inner + 1)) + U(r(n_row + 1)) + U(r(n_col + 1)) + 6 * U(npiv + 1) + scaled;
    R work = 2 * Ue(r(rows_b + 1)) + 2 * U(r(n_row + 1)) + 2 * U(r(n_col + 1)) + U(r(nn + 1)) +
             U(r(std::max(n_col, rows_b) + 1)) + 2 * U(r(rows_b + 1)) + 3 * U(r(cols_b + 1)) +
             U(r(std::max(rows_b, cols_b) + 1)) + U(r(elen)) + U(r(S.front_count + 1));
    // Square matrices are charged for two further index arrays of the matrix order.
    if (n_row == n_col) work += 2 * U(r(nn));
    // The slot names carry the positions of the actual figures, and w shifts the whole group, so
    // one routine can write either set.
    stats[lu_stat::pool_peak + w] = max_usage;
    stats[lu_stat::pool_final + w] = num_mem_size;
    stats[lu_stat::numeric_size + w] = size_after + num_mem_size + U(ulen + 1);
    stats[lu_stat::largest_front + w] = maxfrsize;
    stats[lu_stat::largest_front_rows + w] = maxnrows;
    stats[lu_stat::largest_front_cols + w] = maxncols;
    // The peak is the larger of two moments: the symbolic analysis itself, and the numeric phase,
    // during which the symbolic record, the numeric record, the work arrays and the pool exist
    // together.
    stats[lu_stat::peak_memory + w] = std::max(S.symbolic_peak_usage, sym_size + size_during + work + max_usage);
    stats[lu_stat::flops + w] = flops;
    stats[lu_stat::l_entries + w] = lnz;
    stats[lu_stat::u_entries + w] = unz;
}

namespace lu_symbolic_detail {

// Marks a count as used without losing it: flip(0) = -2, flip(1) = -3, and flip(flip(d)) = d.
// Flipped counts are at most -2, so the sentinel -1 cannot be confused with one.
inline long flip(long d) { return -d - 2; }

// Row form of the pattern: Rp (n_row + 1), Ri, fill pointers W (n_row).
inline void row_form(long n_row, long n_col, const long* Ap, const long* Ai, const long* row_counts, long* Rp,
                     long* Ri, long* W)
{
    // row_counts must match the pattern exactly, since the starts are sums of them and the fill
    // below has no bounds test. Walking the columns upwards leaves each row's columns sorted.
    Rp[0] = 0;
    for (long i = 0; i < n_row; ++i) {
        Rp[i + 1] = Rp[i] + row_counts[i];
        W[i] = Rp[i];
    }
    for (long j = 0; j < n_col; ++j)
        for (long p = Ap[j]; p < Ap[j + 1]; ++p) Ri[W[Ai[p]]++] = j;
}

// Works off a queue of singletons of one kind (the primary pattern Ap/Ai with counts deg);
// returns k plus the singletons taken.
inline long singleton_queue(long k, long head, long tail, long* next, long* deg, long* perm, const long* Ap,
                            const long* Ai, long* other_deg, long* other_perm, const long* Rp, const long* Ri)
{
    // The queue is a linked list through next. A taken singleton lowers the counts of others,
    // which join at the tail once they reach 1, so chains of dependent singletons are found in a
    // single sweep.
    while (head != -1) {
        const long j = head;
        head = next[j];
        if (head == -1) tail = -1;
        // The count may have dropped to 0 while the entry waited, when another singleton took the
        // row (or column) they shared.
        if (deg[j] != 1) continue;
        long i = -1;
        // With a count of 1 exactly one live partner is left; partners already used as pivots have
        // flipped, negative counts and are passed over.
        for (long p = Ap[j]; p < Ap[j + 1]; ++p)
            if (other_deg[Ai[p]] >= 0) {
                i = Ai[p];
                break;
            }
        if (i < 0) continue;
        // With column 0 = {0} and column 1 = {0, 1}, the counts are 1 and 2. Taking column 0 with
        // row 0 drops column 1 to 1 and queues it; it then skips row 0, takes row 1, and k ends at
        // 2.
        for (long p = Rp[i]; p < Rp[i + 1]; ++p) {
            const long c = Ri[p];
            if (c == j || deg[c] < 0) continue;
            if (--deg[c] == 1) {
                next[c] = -1;
                if (tail == -1) head = c;
                else next[tail] = c;
                tail = c;
            }
        }
        // Both sides are flipped, not cleared: the caller restores the counts, and the partner's
        // count still gives the length of its factor row or column for the memory estimate.
        deg[j] = flip(1);
        other_deg[i] = flip(other_deg[i]);
        // The two lists share the index k, so pivot k lies at row and column entry k of the
        // respective orders.
        perm[k] = j;
        other_perm[k] = i;
        ++k;
    }
    return k;
}

// Singletons taken as a leading run of the given column order.
inline long user_singletons(long n_row, long n_col, const long* Ap, const long* Ai, const long* order,
                            long* col_counts, long* row_counts, long* col_out, long* row_out, long* n_row_singletons,
                            long* n_col_singletons, long* Rp, long* Ri, long* W)
{
    *n_row_singletons = *n_col_singletons = 0;
    if (n_col <= 0) return 0;
    // A cheap test of the first column decides whether a run can begin at all; without one, the
    // row form need not be built.
    const long first = order[0];
    bool any = col_counts[first] == 1;
    for (long p = Ap[first]; !any && p < Ap[first + 1]; ++p) any = row_counts[Ai[p]] == 1;
    if (!any) return 0;
    row_form(n_row, n_col, Ap, Ai, row_counts, Rp, Ri, W);
    long k = 0;
    // Unlike the queue, this may not skip ahead, because the caller's order has to be kept. The
    // first column that is no singleton ends the run, even if later ones would qualify.
    for (; k < n_col; ++k) {
        const long j = order[k];
        long i = -1;
        if (col_counts[j] == 1) {
            for (long p = Ap[j]; p < Ap[j + 1]; ++p)
                if (row_counts[Ai[p]] >= 0) {
                    i = Ai[p];
                    break;
                }
            if (i < 0) break;
            // The pivot row leaves the active part, so each live column holding it loses one
            // entry. Column j is lowered as well, which has no effect, since its count is set to
            // flip(1) right after.
            for (long p = Rp[i]; p < Rp[i + 1]; ++p)
                if (col_counts[Ri[p]] >= 0) --col_counts[Ri[p]];
            col_counts[j] = flip(1);
            row_counts[i] = flip(row_counts[i]);
            ++*n_col_singletons;
        } else {
            // Otherwise look for a row whose last live entry lies in column j. Such a pivot has an
            // empty remainder of its row, so eliminating it changes no other column. A column with
            // count 0 finds no row and ends the run.
            if (col_counts[j] >= 0)
                for (long p = Ap[j]; p < Ap[j + 1]; ++p)
                    if (row_counts[Ai[p]] == 1) {
                        i = Ai[p];
                        break;
                    }
            if (i < 0) break;
            // The mirror of the case above: column j leaves the active part, so its live rows each
            // lose an entry and may become singletons for the next column in the order.
            for (long p = Ap[j]; p < Ap[j + 1]; ++p)
                if (row_counts[Ai[p]] >= 0) --row_counts[Ai[p]];
            col_counts[j] = flip(col_counts[j]);
            row_counts[i] = flip(1);
            ++*n_row_singletons;
        }
        col_out[k] = j;
        row_out[k] = i;
    }
    return k;
}

// Rounds a real up unless it is already whole at that size.
template <class R> R round_up(R x)
{
    // 2^52 for double and 2^23 for float: from that magnitude on the type has no fractional
    // digits, so the value is already whole. NaN fails the comparison and passes through
    // unchanged.
    const R big = sizeof(R) == 8 ? R(4503599627370496.0) : R(8388608.0);
    return std::fabs(x) < big ? std::ceil(x) : x;
}

// Clamps a real into the long range before converting.
template <class R> long to_long(R x)
{
    // Converting a NaN or an out-of-range real to long is undefined in C++, hence the explicit
    // results 0, the largest long and the smallest long.
    if (std::isnan(x)) return 0;
    if (x >= R(9.2e18)) return std::numeric_limits<long>::max();
    if (x <= R(-9.2e18)) return std::numeric_limits<long>::min();
    return static_cast<long>(x);
}

}  // namespace lu_symbolic_detail

// Orders an nrow x ncol pattern with the package's analysis: the method list of the option goes
// into c, the permutation to perm, the largest, sum and sum of squares of the factor's column
// counts to info. False when the package gives nothing.
template <class R>
bool LAP_LU_package_order(lap_common<R>& c, long nrow, long ncol, bool symmetric, const long* Ap, const long* Ai,
                          long* perm, long option, long* ordering_used, R* info)
{
    *ordering_used = -1;
    if (!Ap || !Ai || !perm || nrow < 0 || ncol < 0) return false;
    // Clears an earlier status. The method list and postorder flag set below stay changed in c
    // after the call, so a caller that needs its own settings must restore them.
    c.status = LAP_OK;
    auto one = [&](int code, bool post) {
        c.method_count = 1;
        c.methods[0].ordering = code;
        c.postorder = post ? 1 : 0;
    };
    const bool square = symmetric;
    // Left empty on purpose of control flow: the methods already stored in c are used as they
    // stand.
    if (option == lu_ordering::package_default) {
    } else if (option == lu_ordering::minimum_degree || option > lu_ordering::user) {
        // The symmetric case works on the pattern itself and the other case on a rectangular one,
        // which is why the method code differs. Option values above user end up here as well.
        one(square ? 2 : 5, true);
    } else if (option == lu_ordering::given || option == lu_ordering::natural || option == lu_ordering::user) {
        one(0, false);
    } else if (option == lu_ordering::package_third) {
        one(3, true);
    } else {
        // Offers three methods in one analysis; which of them was used is read back from the
        // factor afterwards.
        c.method_count = 3;
        c.methods[0].ordering = square ? 2 : 5;
        c.methods[1].ordering = 3;
        c.methods[2].ordering = 4;
        c.postorder = 1;
    }
    // A header over the caller's arrays and not a copy; M owns nothing and must not be released.
    // The constness is cast away because the header's fields are plain pointers.
    lap_sparse<R> M;
    M.nrow = static_cast<unsigned long>(nrow);
    M.ncol = static_cast<unsigned long>(ncol);
    M.nzmax = static_cast<unsigned long>(std::max(Ap[ncol], 1L));
    M.p = const_cast<long*>(Ap);
    M.i = const_cast<long*>(Ai);
    M.stype = symmetric ? 1 : 0;
    M.xtype = 0;
    // Promises that rows are sorted within each column. Both callers in LAP_LU_symbolic's path
    // deliver that: one merges sorted columns, the other maps rows through an increasing
    // numbering.
    M.sorted = 1;
    M.packed = 1;
    lap_sparse<R>* Mt = nullptr;
    const lap_sparse<R>* on = &M;
    // The columns are to be ordered, while the analysis orders the rows of a non-symmetric matrix.
    // The transpose has ncol rows, so the factor's arrays read below have ncol entries.
    if (!symmetric) {
        Mt = lap_transpose(c, &M, 0, nullptr, nullptr, 0);
        on = Mt;
    }
    SparseFactor<R>* F = nullptr;
    try {
        F = on ? lap_chol_analyze(c, on) : nullptr;
    } catch (...) {
        // Mt is held by a plain pointer, so it is released by hand before the error travels on.
        if (Mt) {
            lap_free_sparse(c, *Mt);
            delete Mt;
        }
        throw;
    }
    if (Mt) {
        lap_free_sparse(c, *Mt);
        delete Mt;
    }
    if (!F) return false;
    // Translates the package's method code into this engine's numbering: 2 and 5 become
    // minimum_degree, 3 and 4 package_third, the rest natural.
    const long used = F->ordering_used;
    *ordering_used = used == 2 || used == 5   ? long{lu_ordering::minimum_degree}
                     : used == 3 || used == 4 ? long{lu_ordering::package_third}
                                              : long{lu_ordering::natural};
    // Starting at 1 makes the reported largest count at least 1, even with no columns. The sums
    // run in double also when R is float.
    double largest = 1, sum = 0, squares = 0;
    for (long k = 0; k < ncol; ++k) {
        perm[k] = F->fill_perm[k];
        const double cc = static_cast<double>(F->col_counts[k]);
        largest = std::max(largest, cc);
        sum += cc;
        squares += cc * cc;
    }
    info[0] = static_cast<R>(largest);
    info[1] = static_cast<R>(sum);
    info[2] = static_cast<R>(squares);
    lap_free_factor(c, *F);
    delete F;
    return true;
}

namespace lu_symbolic_detail {

// Minimum degree order of the N2 x N2 pattern S + S' (without diagonal) with the information of
// its Cholesky factor: 9 and 10 entries, 11 and 12 multiply-subtract counts, 13 largest degree.
template <class R>
bool symmetric_order(lap_common<R>& c, long n2, const long* Sp, const long* Si, long* perm, long* inv, long option,
                     lu_user_ordering<R> user, void* user_param, long* ordering_used, R dense_ratio, bool aggressive,
                     R* info)
{
    std::fill(info, info + 20, R(-1));
    // S + S' without its diagonal: each column of S merged with the same column of S' (both
    // sorted), so that a pair present in both triangles enters once.
    std::vector<long> Tp(static_cast<std::size_t>(n2 + 1)), Ti(static_cast<std::size_t>(std::max(Sp[n2], 1L))),
        scratch(static_cast<std::size_t>(n2) + 1);
    lu_transpose_pattern(n2, n2, Sp, Si, nullptr, Tp.data(), Ti.data(), scratch.data());
    std::vector<long> Bp(static_cast<std::size_t>(n2 + 1), 0), Bi;
    Bi.reserve(static_cast<std::size_t>(2 * Sp[n2] + 1));
    std::vector<long> deg(static_cast<std::size_t>(n2), 0);
    for (long j = 0; j < n2; ++j) {
        long a = Sp[j], b = Tp[j];
        // An ordinary merge of two sorted lists: column j with rows 0, 2 in S and 2, 3 in S' gives
        // 0, 2, 3. A row equal to j is consumed but not stored, so the diagonal disappears.
        while (a < Sp[j + 1] || b < Tp[j + 1]) {
            long i;
            if (b >= Tp[j + 1] || (a < Sp[j + 1] && Si[a] < Ti[b])) i = Si[a++];
            else if (a >= Sp[j + 1] || Ti[b] < Si[a]) i = Ti[b++];
            else i = Si[a++], ++b;
            if (i != j) Bi.push_back(i);
        }
        Bp[j + 1] = static_cast<long>(Bi.size());
        deg[j] = Bp[j + 1] - Bp[j];
    }
    // Keeps the index array non-empty for the calls that take its pointer. The entry count comes
    // from Bp and does not include this filler.
    if (Bi.empty()) Bi.push_back(0);
    const long nzb = Bp[n2];
    R three[3] = {-1, -1, -1};
    if (option == lu_ordering::minimum_degree) {
        // Degree from which a row counts as dense: the ratio times the square root of n2, but at
        // least 16. Ratio 10 and n2 = 100 give 100, which the call below then caps at n2 - 2 = 98.
        const long dense = std::max(16L, static_cast<long>(static_cast<double>(dense_ratio) *
                                                           std::sqrt(static_cast<double>(n2))));
        std::unique_ptr<long[]> P(new long[static_cast<std::size_t>(n2 + 1)]());
        // Written once for both index widths; the 32-bit version is chosen when the order and the
        // enlarged index array fit, which halves the index memory.
        auto eliminate = [&](auto index) {
            using I = decltype(index);
            amd_graph_t<I> G;
            G.n = n2;
            G.Cp.assign(static_cast<std::size_t>(n2 + 1), 0);
            for (long k = 0; k <= n2; ++k) G.Cp[k] = static_cast<I>(Bp[k]);
            // Room beyond the nzb entries, a fifth of them plus 2 * n2 + 1, for lists the
            // elimination creates. The fit test below uses the same expression and has to change
            // along with it.
            G.Ci.assign(static_cast<std::size_t>(nzb + nzb / 5 + 2 * n2 + 1), 0);
            for (long q = 0; q < nzb; ++q) G.Ci[q] = static_cast<I>(Bi[q]);
            amd_quotient(G, std::min(dense, std::max(n2 - 2, 0L)), aggressive, P.get());
        };
        if (amd_fits_int32(n2 + 1, nzb + nzb / 5 + 2 * n2 + 1)) eliminate(std::int32_t{});
        else eliminate(long{});
        std::copy(P.get(), P.get() + n2, perm);
        *ordering_used = lu_ordering::minimum_degree;
    } else if (option == lu_ordering::user) {
        // The callback gets the full merged pattern with the symmetric flag set; a return of 0 is
        // its failure.
        if (!user || !user(n2, n2, 1, Bp.data(), Bi.data(), perm, user_param, three)) {
            info[0] = -2;
            return false;
        }
        *ordering_used = lu_ordering::user;
    } else {
        if (!LAP_LU_package_order(c, n2, n2, true, Bp.data(), Bi.data(), perm, option, ordering_used, three)) {
            info[0] = -2;
            return false;
        }
    }
    // Whatever produced perm is verified while it is inverted: for {0, 0} the second entry finds
    // inv[0] already set and the ordering is rejected. Without this, the indexing below could
    // leave its arrays.
    std::fill(inv, inv + n2, -1L);
    for (long k = 0; k < n2; ++k) {
        const long j = perm[k];
        if (j < 0 || j >= n2 || inv[j] != -1) return false;
        inv[j] = k;
    }
    // Exact column counts of the Cholesky factor of the ordered pattern.
    std::vector<long> Pp(static_cast<std::size_t>(n2 + 1), 0), Pi(static_cast<std::size_t>(std::max(nzb, 1L)));
    // Column k of the permuted pattern is old column perm[k], so its length is already known from
    // deg.
    for (long k = 0; k < n2; ++k) Pp[k + 1] = Pp[k] + deg[perm[k]];
    for (long k = 0; k < n2; ++k) {
        long q = Pp[k];
        const long j = perm[k];
        for (long p = Bp[j]; p < Bp[j + 1]; ++p) Pi[q++] = inv[Bi[p]];
        // Renumbering rows through inv destroys their order, so each column is sorted again before
        // the tree and count routines run.
        std::sort(Pi.begin() + Pp[k], Pi.begin() + Pp[k + 1]);
    }
    std::vector<long> parent(static_cast<std::size_t>(n2) + 1), post(static_cast<std::size_t>(n2) + 1),
        counts(static_cast<std::size_t>(n2) + 1), head(static_cast<std::size_t>(n2) + 1, -1),
        work2(2 * static_cast<std::size_t>(n2) + 2);
    // The order of the three calls is fixed: the postorder needs the parents, and the column
    // counts need both.
    etree_pattern(n2, n2, Pp.data(), Pi.data(), false, parent.data());
    postorder_pattern(parent.data(), n2, nullptr, post.data(), head.data(), work2.data());
    colcounts_pattern(n2, n2, Pp.data(), Pi.data(), parent.data(), post.data(), false, counts.data());
    double lnz = 0, nms_lu = 0, nms_ldl = 0, largest = 0;
    for (long k = 0; k < n2; ++k) {
        // The diagonal is left out. A column with 2 entries below it adds 2 entries, 4
        // multiply-subtracts for LU and 2 * 3 / 2 = 3 for LDL'.
        const double d = static_cast<double>(counts[k] - 1);
        lnz += d;
        nms_lu += d * d;
        nms_ldl += d * (d + 1) / 2;
        largest = std::max(largest, d);
    }
    info[0] = 0;
    info[1] = static_cast<R>(n2);
    info[2] = static_cast<R>(Sp[n2]);
    info[5] = static_cast<R>(nzb);
    info[6] = 0;
    info[8] = 0;
    info[9] = static_cast<R>(lnz);
    info[10] = static_cast<R>(lnz);
    info[11] = static_cast<R>(nms_ldl);
    info[12] = static_cast<R>(nms_lu);
    info[13] = static_cast<R>(largest);
    return true;
}

}  // namespace lu_symbolic_detail

// Symbolic analysis of the n_row x n_col pattern Ap/Ai (values Ax, and Az for split complex
// values, only to count nonzero diagonal entries). Returns the status, also in stats entry 0;
// *symbolic_out receives the record on success and is left absent otherwise.
template <class T>
long LAP_LU_symbolic(lap_common<typename lap_value_of<T>::real>& c, long n_row, long n_col, const long* Ap,
                     const long* Ai, const typename lap_value_of<T>::real* Ax,
                     const typename lap_value_of<T>::real* Az, const long* column_order,
                     lu_user_ordering<typename lap_value_of<T>::real> user_ordering, void* user_param,
                     LuSymbolic<typename lap_value_of<T>::real>** symbolic_out,
                     const typename lap_value_of<T>::real* params, typename lap_value_of<T>::real* stats_in)
{
    using R = typename lap_value_of<T>::real;
    using namespace lu_symbolic_detail;
    const auto t0 = std::chrono::system_clock::now();
    R local_stats[lu_stat_count];
    // Statistics are written throughout, and later steps read some back, so a local array stands
    // in when the caller passes none.
    R* stats = stats_in ? stats_in : local_stats;
    auto param = [&](int k, R def) {
        const R v = params ? params[k] : std::numeric_limits<R>::quiet_NaN();
        return std::isnan(v) ? def : v;
    };
    const R drow = param(lu_param::dense_row_ratio, R(0.2));
    const R dcol = param(lu_param::dense_col_ratio, R(0.2));
    // Truncated, held within 2 to 64, then made even: 33 becomes 34. As 64 is even, the increment
    // cannot pass the upper limit.
    long nb = to_long(std::clamp(std::trunc(param(lu_param::block_size, R(32))), R(2), R(64)));
    if (nb % 2) ++nb;
    long strategy = to_long(std::trunc(param(lu_param::strategy, R(0))));
    const long default_ordering = column_order ? lu_ordering::given : lu_ordering::minimum_degree;
    long option = default_ordering;
    {
        const R v = params ? params[lu_param::ordering] : std::numeric_limits<R>::quiet_NaN();
        if (!std::isnan(v)) {
            const long o = to_long(std::trunc(v));
            // The unsigned comparison also rejects negative values, which turn into very large
            // ones.
            option = static_cast<unsigned long>(o) > 6 ? default_ordering : o;
        }
        if (column_order) option = lu_ordering::given;
        else if (option == lu_ordering::given) option = lu_ordering::natural;
        else if (option == lu_ordering::user && !user_ordering) option = lu_ordering::natural;
    }
    const bool singleton_search = to_long(std::trunc(param(lu_param::singleton_search, R(1)))) != 0;
    const R fixed_param = param(lu_param::fixed_col_order, R(0));
    const R sym_dense = param(lu_param::ordering_dense_ratio, R(10));
    const bool aggressive = !params || std::isnan(params[lu_param::aggressive_absorption]) ||
                            params[lu_param::aggressive_absorption] != 0;

    // Done before the argument checks, so that a failed call too leaves defined statistics with
    // the status in entry 0.
    std::fill(stats, stats + lu_stat_count, R(-1));
    stats[lu_stat::status] = 0;
    stats[lu_stat::compactions] = 0;
    stats[lu_stat::unit_bytes] = 16;
    stats[lu_stat::int_bytes] = 4;
    stats[lu_stat::long_bytes] = 8;
    stats[lu_stat::pointer_bytes] = 8;
    stats[lu_stat::entry_bytes] = static_cast<R>(sizeof(T));
    stats[lu_stat::nrow] = static_cast<R>(n_row);
    stats[lu_stat::ncol] = static_cast<R>(n_col);
    auto fail = [&](long status) {
        stats[lu_stat::status] = static_cast<R>(status);
        return status;
    };
    // Tested first because the next line writes through it. From there on every failing return
    // leaves the caller with a null record.
    if (!symbolic_out) return fail(lu_argument_missing);
    *symbolic_out = nullptr;
    if (!Ai || !Ap) return fail(lu_argument_missing);
    if (n_row <= 0 || n_col <= 0) return fail(lu_size_not_positive);
    // Reading the end pointer requires a positive n_col, so this has to follow the size test.
    const long nz = Ap[n_col];
    stats[lu_stat::entries] = static_cast<R>(nz);
    if (nz < 0) return fail(lu_invalid_matrix);
    const bool square = n_row == n_col;
    if (!square) {
        // Only a square matrix can be treated symmetrically; this also lets later code assume
        // n_row == n_col whenever the strategy is symmetric.
        strategy = lu_strategy_unsymmetric;
    } else if (static_cast<unsigned long>(strategy) > 3 || strategy == 2) {
        strategy = column_order ? lu_strategy_unsymmetric : lu_strategy_auto;
    } else if (column_order && strategy != lu_strategy_symmetric) {
        // A given column order means unsymmetric unless the symmetric strategy was requested
        // explicitly, so the automatic choice never applies together with such an order.
        strategy = lu_strategy_unsymmetric;
    }

    // Ordering work: the largest need of the orderings and the front analysis, tested in reals.
    const long nn = std::max(n_row, n_col), nmin = std::min(n_row, n_col);
    {
        const R a = R(2.4) * static_cast<R>(nz) + R(8) * static_cast<R>(nmin) + 1;
        const R b = 3 * static_cast<R>(nn) + 2 * static_cast<R>(n_col) + static_cast<R>(std::max(n_col, nz)) + 1;
        const R cc = static_cast<R>(std::max(2 * static_cast<double>(nz), 4 * static_cast<double>(n_col))) +
                     8 * static_cast<R>(n_col + 1) + 6 * static_cast<R>(n_row + 1) + static_cast<R>(n_col) +
                     static_cast<R>(nz) / 5;
        const R bytes = std::max({a, b, cc}) * 8;
        // The limit is 2^63 bytes, with a tiny margin for rounding. Passing this test first is
        // what lets the integer arithmetic on the same three sizes follow.
        if (std::isnan(bytes) || static_cast<double>(bytes) * 1.00000001 > 9.223372036854775808e18)
            return fail(lu_out_of_memory);
    }
    long Clen;
    {
        // For nz = 10 and n_row = n_col = 5 the needs are 65, 36 and 20 + 48 + 36 + 5 + 2 = 111,
        // so Clen is 111. The second need is what makes room for the layouts of the singleton
        // search and the front analysis.
        const long a = static_cast<long>(2.4 * static_cast<double>(nz) + 8.0 * static_cast<double>(nmin) + 1);
        const long b = 3 * nn + 2 * n_col + std::max(n_col, nz) + 1;
        const long cc = std::max(2 * nz, 4 * n_col) + (64 * (n_col + 1)) / 8 + (48 * (n_row + 1)) / 8 + n_col + nz / 5;
        Clen = std::max({a, b, cc});
    }
    auto Ui = [](R k) { return lu_units_i(k); };
    auto W_of = [&](R len) {
        return Ui(len) + Ui(static_cast<R>(nz)) + 4 * Ui(static_cast<R>(n_row)) + 4 * Ui(static_cast<R>(n_col)) +
               2 * Ui(static_cast<R>(n_col + 1)) + std::ceil(static_cast<R>(n_row) * static_cast<R>(sizeof(R)) / 16);
    };
    // A provisional upper figure that assumes as many fronts and chains as there are columns; it
    // is replaced once their real number is known.
    stats[lu_stat::symbolic_peak] =
        lu_symbolic_units<R>(n_row, n_col, n_col, n_col, n_col, true) + W_of(static_cast<R>(Clen));

    // The record and the work; both are released on every failure and on a raised error.
    struct guard {
        lap_common<R>& c;
        LuSymbolic<R>* S = nullptr;
        LuAnalysisWork w{};
        // Success takes the same path: g.S is set to null beforehand, so just the scratch is freed
        // then.
        ~guard()
        {
            lu_free_analysis_work(c, w);
            if (S) lu_free_symbolic(c, &S);
        }
    } g{c, nullptr, {}};
    g.S = lu_new_symbolic(c);
    LuSymbolic<R>& S = *g.S;
    S.nrow = n_row;
    S.ncol = n_col;
    S.entry_count = nz;
    S.block_size = nb;
    auto alloc = [&](long n) { return lap_malloc<long>(c, static_cast<std::uint64_t>(std::max(n, 0L))); };
    S.col_order = alloc(n_col + 1);
    S.row_order = alloc(n_row + 1);
    S.col_counts = alloc(n_col + 1);
    S.row_counts = alloc(n_row + 1);
    // The extra last entry of the order and count arrays is an end mark, -1.
    S.col_counts[n_col] = -1;
    S.row_counts[n_row] = -1;
    // col_order is borrowed as mark space; it gets its real contents much later.
    if (column_order && !lap_is_permutation(column_order, S.col_order, n_col, n_col)) return fail(lu_invalid_order);
    LuAnalysisWork& w = g.w;
    w.n_row = n_row;
    w.n_col = n_col;
    w.nz = nz;
    w.ordering_work_size = Clen;
    w.pivots_of_front = alloc(n_col + 1);
    w.rows_of_front = alloc(n_col);
    w.cols_of_front = alloc(n_col);
    w.parent_of_front = alloc(n_col);
    w.lead_col_of_front = alloc(n_col);
    w.front_of_row = alloc(n_row);
    w.ordering_work = alloc(Clen);
    w.singleton_col_order = alloc(n_col);
    w.singleton_row_order = alloc(n_row);
    w.singleton_row_position = alloc(n_row);
    w.s_rows = alloc(nz);
    w.s_colptr = alloc(n_col + 1);

    // Pattern check and counts: unsorted or repeated rows are refused, not repaired.
    long* col_counts = S.col_counts;
    long* row_counts = S.row_counts;
    if (Ap[0] != 0) return fail(lu_invalid_matrix);
    std::fill(row_counts, row_counts + n_row, 0L);
    for (long j = 0; j < n_col; ++j) {
        if (Ap[j + 1] < Ap[j]) return fail(lu_invalid_matrix);
        long last = -1;
        for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
            const long i = Ai[p];
            // Since last starts at -1, the one comparison i <= last catches negative rows as well
            // as unsorted and repeated ones.
            if (i <= last || i >= n_row) return fail(lu_invalid_matrix);
            ++row_counts[i];
            last = i;
        }
        col_counts[j] = Ap[j + 1] - Ap[j];
    }

    // Singletons.
    long* Rp = S.row_order;
    long* Ri = w.ordering_work;
    long* Wf = w.ordering_work + nz;
    long* next = w.ordering_work + nz + n_row;
    long K = 0, n_col_single = 0, n_row_single = 0;
    if (singleton_search) {
        if (!column_order) {
            long head = -1, tail = -1;
            // Pushing at the front while counting down gives a queue in ascending order: columns 1
            // and 4 come out as 1, then 4.
            for (long j = n_col - 1; j >= 0; --j)
                if (col_counts[j] == 1) {
                    next[j] = head;
                    head = j;
                    if (tail == -1) tail = j;
                }
            bool have_rows = false;
            if (head != -1) {
                row_form(n_row, n_col, Ap, Ai, row_counts, Rp, Ri, Wf);
                have_rows = true;
                K = singleton_queue(0, head, tail, next, col_counts, w.singleton_col_order, Ap, Ai, row_counts,
                                    w.singleton_row_order, Rp, Ri);
            }
            n_col_single = K;
            head = tail = -1;
            // Used rows are negative and drop out. Live rows need no update after the column pass:
            // a taken column had its pivot row as its last live one, so no live row has an entry
            // in it.
            for (long i = n_row - 1; i >= 0; --i)
                if (row_counts[i] == 1) {
                    next[i] = head;
                    head = i;
                    if (tail == -1) tail = i;
                }
            if (head != -1) {
                if (!have_rows) row_form(n_row, n_col, Ap, Ai, row_counts, Rp, Ri, Wf);
                // The same routine with the roles of rows and columns exchanged. Numbering
                // continues at K, so column singletons precede row singletons in both orders.
                K = singleton_queue(K, head, tail, next, row_counts, w.singleton_row_order, Rp, Ri, col_counts,
                                    w.singleton_col_order, Ap, Ai);
            }
            n_row_single = K - n_col_single;
        } else if (strategy == lu_strategy_unsymmetric) {
            // With a given order, singletons are sought for the unsymmetric strategy alone; under
            // the symmetric one K stays 0 and rows and columns keep the same order.
            K = user_singletons(n_row, n_col, Ap, Ai, column_order, col_counts, row_counts, w.singleton_col_order,
                                w.singleton_row_order, &n_row_single, &n_col_single, Rp, Ri, Wf);
        }
    }
    // The rest of the column and row orders: live ones appended, empty ones from the end.
    long empty_cols = 0, empty_rows = 0, max_row_degree = 0;
    {
        // With 4 columns, column 2 a singleton and column 0 empty, the order becomes 2, 1, 3, 0.
        // Empty means no entry left outside the singleton rows, so a column that had entries in A
        // can count as empty.
        long k = K, back = n_col - 1;
        for (long t = 0; t < n_col; ++t) {
            const long j = column_order ? column_order[t] : t;
            // Restores the count of a singleton, whose place in the order is already fixed.
            if (col_counts[j] < -1) col_counts[j] = flip(col_counts[j]);
            else if (col_counts[j] == 0) w.singleton_col_order[back--] = j, ++empty_cols;
            else w.singleton_col_order[k++] = j;
        }
        // Rows follow the given column order here, which keeps the diagonal of A on the diagonal
        // of S. The strategy implies a square matrix, so the order covers all rows.
        const bool given_rows = column_order && strategy == lu_strategy_symmetric;
        k = K;
        back = n_row - 1;
        for (long t = 0; t < n_row; ++t) {
            const long i = given_rows ? column_order[t] : t;
            if (row_counts[i] < -1) {
                row_counts[i] = flip(row_counts[i]);
            } else if (row_counts[i] == 0) {
                w.singleton_row_order[back--] = i;
                ++empty_rows;
            } else {
                w.singleton_row_order[k++] = i;
                max_row_degree = std::max(max_row_degree, row_counts[i]);
            }
        }
    }
    for (long k = 0; k < n_row; ++k) w.singleton_row_position[w.singleton_row_order[k]] = k;
    // Says that the rows and columns of S are the same indices in the same order, not that its
    // pattern is symmetric. One mismatched pivot, such as row 3 with column 5, is enough to make
    // it false.
    bool s_is_symmetric = square && empty_rows == empty_cols;
    for (long k = K; s_is_symmetric && k < n_col - empty_cols; ++k)
        s_is_symmetric = w.singleton_row_order[k] == w.singleton_col_order[k];
    stats[lu_stat::empty_rows] = static_cast<R>(empty_rows);
    stats[lu_stat::empty_cols] = static_cast<R>(empty_cols);
    stats[lu_stat::col_singletons] = static_cast<R>(n_col_single);
    stats[lu_stat::row_singletons] = static_cast<R>(n_row_single);
    stats[lu_stat::s_is_symmetric] = s_is_symmetric ? 1 : 0;
    stats[lu_stat::dense_rows] = 0;
    stats[lu_stat::dense_cols] = 0;
    S.singleton_count = K;
    S.empty_row_count = empty_rows;
    S.empty_col_count = empty_cols;
    S.empty_count = std::min(empty_rows, empty_cols);
    // Order of S when it is square with as many empty rows as empty columns; it is used on that
    // path.
    const long N2 = nn - K - S.empty_count;
    const long s_nrow = n_row - K - empty_rows, s_ncol = n_col - K - empty_cols;
    {
        const R root = static_cast<R>(std::sqrt(static_cast<double>(static_cast<R>(s_ncol))));
        const R t = drow * 16 * root;
        // Rows above this count are treated as dense: ratio 0.2 and 100 columns give 0.2 * 16 * 10
        // = 32, and 9 columns give 9.6, raised to 16.
        S.dense_row_threshold = t >= 16 ? to_long(t) : 16;
    }

    // Symmetry of S and the strategy.
    long diag_nz = 0;
    R symmetry = -1;
    if (s_is_symmetric && strategy != lu_strategy_unsymmetric) {
        long q = 0;
        // The loop runs over the empty columns too; their entries lie in singleton rows, so they
        // are skipped and add nothing to S.
        for (long k = K; k < nn; ++k) {
            const long j = w.singleton_col_order[k];
            w.s_colptr[k - K] = q;
            for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
                const long r = w.singleton_row_position[Ai[p]] - K;
                if (r < 0) continue;
                w.s_rows[q++] = r;
                // Without values nothing is counted, diag_nz stays 0, and the automatic choice
                // below turns to unsymmetric whenever S is not empty.
                if (r + K == k && Ax) {
                    bool nonzero;
                    if constexpr (lap_is_complex<T>::value)
                        nonzero = Az ? (Ax[p] != 0 || Az[p] != 0) : (Ax[2 * p] != 0 || Ax[2 * p + 1] != 0);
                    else
                        nonzero = Ax[p] != 0;
                    // NaN compares unequal to zero: it counts as nonzero.
                    if (nonzero) ++diag_nz;
                }
            }
        }
        w.s_colptr[nn - K] = q;
        const long* sp = w.s_colptr;
        const long* si = w.s_rows;
        if (column_order) {
            // Rows of S in the given order are not sorted: its transpose is, with the same symmetry.
            long* tp = w.ordering_work;
            long* ti = w.ordering_work + n_row + 1;
            // The transpose starts at ordering_work with its N2 + 1 pointers and then its indices;
            // row_order is scratch for the fill positions.
            lu_transpose_pattern(N2, N2, sp, si, nullptr, tp, ti, S.row_order);
            sp = tp;
            si = ti;
        }
        R info[20];
        // col_order and row_order serve as degree and position scratch, which is possible because
        // neither has final contents yet.
        const long offdiag = static_cast<long>(lu_symmetry_pass<R>(N2, sp, si, S.col_order, S.row_order, info));
        symmetry = info[3];
        S.sym_offdiag_nz = offdiag;
        S.diag_nz = diag_nz;
        S.pattern_symmetry = symmetry;
        S.sym_max_degree = -1;
        stats[lu_stat::s_size] = static_cast<R>(N2);
        stats[lu_stat::s_symmetry] = symmetry;
        stats[lu_stat::s_sym_offdiag] = static_cast<R>(offdiag);
        stats[lu_stat::s_diag_nz] = static_cast<R>(diag_nz);
        // The automatic choice needs at least half of the off-diagonal entries matched and 90
        // percent of the diagonal nonzero: for N2 = 100 that is 90 diagonal entries. An explicit
        // symmetric request skips the test.
        if (strategy != lu_strategy_symmetric)
            strategy = (static_cast<double>(symmetry) >= 0.5 && static_cast<double>(diag_nz) >= 0.9 * static_cast<double>(N2))
                           ? lu_strategy_symmetric
                           : lu_strategy_unsymmetric;
    } else {
        S.pattern_symmetry = -1;
        S.sym_max_degree = -1;
        S.sym_offdiag_nz = -1;
        S.diag_nz = -1;
        stats[lu_stat::s_symmetry] = stats[lu_stat::s_sym_offdiag] = stats[lu_stat::s_diag_nz] = -1;
        // Even a requested symmetric strategy ends here when the singletons or empty lines left S
        // with different rows and columns, as there is no common diagonal to prefer.
        strategy = lu_strategy_unsymmetric;
    }
    const bool prefer_diagonal = strategy == lu_strategy_symmetric;
    // A positive parameter keeps the column order fixed, a negative one lets it change, and zero
    // follows the strategy.
    const bool fixed = fixed_param > 0 ? true : fixed_param < 0 ? false : prefer_diagonal;
    S.strategy = strategy;
    S.fixed_col_order = fixed;
    S.diagonal_preferred = prefer_diagonal;
    stats[lu_stat::strategy_used] = static_cast<R>(strategy);
    stats[lu_stat::fixed_col_order] = fixed ? 1 : 0;
    stats[lu_stat::diagonal_preferred] = prefer_diagonal ? 1 : 0;

    // Column pre-ordering.
    bool fronts_from_ordering = false;
    long F = 0;
    long* col_order = S.col_order;
    if (column_order) {
        // The singleton order already is the caller's order with empty columns moved to the end,
        // so it is taken over whole.
        std::copy(w.singleton_col_order, w.singleton_col_order + n_col, col_order);
        S.ordering = lu_ordering::given;
    } else if (strategy == lu_strategy_symmetric) {
        if (N2 == 0) {
            S.sym_lu_bound = 0;
            S.sym_max_degree = 0;
            for (int e = lu_stat::sym_lu_bound; e <= lu_stat::sym_max_degree; ++e) stats[e] = 0;
            S.ordering = lu_ordering::natural;
        } else {
            R info[20];
            long used = -1;
            // row_order receives the permutation and pivots_of_front its inverse; the latter
            // places the columns below.
            if (!symmetric_order<R>(c, N2, w.s_colptr, w.s_rows, S.row_order, w.pivots_of_front, option,
                                    user_ordering, user_param, &used, sym_dense, aggressive, info))
                return fail(lu_ordering_failed);
            S.sym_max_degree = to_long(info[13]);
            // L and U are each bounded by the entries of the Cholesky factor below the diagonal,
            // plus one shared diagonal.
            S.sym_lu_bound = 2 * info[9] + static_cast<R>(N2);
            stats[lu_stat::sym_lu_bound] = S.sym_lu_bound;
            // Each multiply-subtract counts as two operations, and every entry below the diagonal
            // adds one division.
            stats[lu_stat::sym_flops] = 2 * info[12] + info[10];
            stats[lu_stat::sym_dense] = info[6];
            stats[lu_stat::sym_max_degree] = static_cast<R>(S.sym_max_degree);
            stats[lu_stat::compactions] += info[8];
            S.ordering = used;
            for (long k = 0; k < K; ++k) col_order[k] = w.singleton_col_order[k];
            // With K = 1, columns 5, 3, 7 and inverse {1, 0}, column 3 goes to place 2 and column
            // 7 to place 1, giving 5, 7, 3. Singletons stay in front and empty columns at the end.
            for (long k = K; k < nn - S.empty_count; ++k)
                col_order[K + w.pivots_of_front[k - K]] = w.singleton_col_order[k];
            for (long k = nn - S.empty_count; k < nn; ++k) col_order[k] = w.singleton_col_order[k];
        }
        if (N2 == 0) std::copy(w.singleton_col_order, w.singleton_col_order + n_col, col_order);
    } else {
        // S is gathered with its column pointers in col_order and its rows at the start of
        // ordering_work, the form the column ordering takes.
        long q = 0;
        for (long k = K; k < n_col; ++k) {
            const long j = w.singleton_col_order[k];
            col_order[k - K] = q;
            for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
                const long r = w.singleton_row_position[Ai[p]] - K;
                if (r >= 0) w.ordering_work[q++] = r;
            }
        }
        col_order[n_col - K] = q;
        const bool nonempty = s_nrow > 0 && s_ncol > 0;
        // The engine's own column ordering handles minimum_degree and also an S without rows or
        // columns, so the package and the callback do not see an empty matrix.
        const bool package = nonempty && (option == lu_ordering::package_third || option == lu_ordering::natural ||
                                          option == lu_ordering::user || option == lu_ordering::package_default ||
                                          option == lu_ordering::package_list);
        long* perm_out = w.rows_of_front;
        if (!package) {
            R knobs[lu_order_param_count];
            // Defaults first, then the three settings that callers can change.
            lu_default_params(knobs);
            knobs[lu_order_param::dense_row] = drow;
            knobs[lu_order_param::dense_col] = dcol;
            knobs[lu_order_param::aggressive] = aggressive ? 1 : 0;
            long ostats[lu_order_stat_count];
            LAP_LU_order_columns<R>(s_nrow, s_ncol, Clen, w.ordering_work, col_order, knobs, ostats, w.pivots_of_front,
                                    w.rows_of_front, w.cols_of_front, w.parent_of_front, w.lead_col_of_front, &F,
                                    w.front_of_row);
            S.ordering = lu_ordering::minimum_degree;
            stats[lu_stat::dense_rows] = static_cast<R>(ostats[lu_order_stat::dense_rows]);
            stats[lu_stat::dense_cols] = static_cast<R>(ostats[lu_order_stat::dense_cols]);
            stats[lu_stat::compactions] += static_cast<R>(ostats[lu_order_stat::compactions]);
            for (long k = 0; k < K; ++k) col_order[k] = w.singleton_col_order[k];
            // The ordering leaves the new position of column k of S in ordering_work[k], an
            // inverse permutation; this is why it indexes the target and not the source.
            std::copy(w.ordering_work, w.ordering_work + s_ncol, w.s_colptr);
            for (long k = K; k < n_col - empty_cols; ++k) col_order[K + w.s_colptr[k - K]] = w.singleton_col_order[k];
            for (long k = n_col - empty_cols; k < n_col; ++k) col_order[k] = w.singleton_col_order[k];
            // The fronts that came with the ordering are taken over only if it found no dense rows
            // or columns; otherwise they are computed again below for the full S.
            fronts_from_ordering = ostats[lu_order_stat::dense_rows] == 0 && ostats[lu_order_stat::dense_cols] == 0;
        } else {
            // The pattern of S with the column pointers in col_order (moved aside for the call).
            std::copy(col_order, col_order + s_ncol + 1, w.s_colptr);
            R three[3] = {-1, -1, -1};
            long used = -1;
            bool ok;
            if (option == lu_ordering::user) {
                // The callback is known to exist here, as the option user without one was changed
                // to natural at the start.
                ok = user_ordering(s_nrow, s_ncol, 0, w.s_colptr, w.ordering_work, perm_out, user_param, three) != 0;
                used = lu_ordering::user;
            } else {
                ok = LAP_LU_package_order(c, s_nrow, s_ncol, false, w.s_colptr, w.ordering_work, perm_out, option,
                                          &used, three);
            }
            if (!ok) return fail(lu_ordering_failed);
            S.ordering = used;
            long* inv = w.pivots_of_front;
            // Checks the returned order while inverting it, so a repeated or out-of-range column
            // ends in lu_ordering_failed and not in a wrong index.
            std::fill(inv, inv + s_ncol, -1L);
            for (long k = 0; k < s_ncol; ++k) {
                const long j = perm_out[k];
                if (j < 0 || j >= s_ncol || inv[j] != -1) return fail(lu_ordering_failed);
                inv[j] = k;
            }
            for (long k = 0; k < K; ++k) col_order[k] = w.singleton_col_order[k];
            for (long k = K; k < n_col - empty_cols; ++k) col_order[K + inv[k - K]] = w.singleton_col_order[k];
            for (long k = n_col - empty_cols; k < n_col; ++k) col_order[k] = w.singleton_col_order[k];
        }
    }
    stats[lu_stat::ordering_used] = static_cast<R>(S.ordering);
    col_order[n_col] = -1;

    // Fronts of the pre-ordered S, unless the ordering gave them.
    const long ns = K;
    if (!fronts_from_ordering) {
        long e = 0;
        // S is gathered again, now in the chosen column order, because the fronts depend on that
        // order.
        for (long k = ns; k < n_col; ++k) {
            const long j = col_order[k];
            w.s_colptr[k - ns] = e;
            for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
                const long q = w.singleton_row_position[Ai[p]] - ns;
                if (q >= 0) w.s_rows[e++] = q;
            }
        }
        w.s_colptr[n_col - ns] = e;
        // The last 3 * nn + n_col + 1 entries are split into row pointers (nn + 1), a row list
        // (nn), marks (nn) and the postorder (n_col).
        const long b = Clen - (3 * nn + n_col + 1);
        long* fw = w.ordering_work + b;
        long* rowptr = fw;
        long* rowlist = fw + nn + 1;
        long* markw = rowlist + nn;
        long* post = markw + nn;
        const long srows = n_row - ns;
        std::fill(markw, markw + srows, 0L);
        long u = 0;
        // Rows are listed by the first column in which they occur: columns {2} and {0, 2} give 2,
        // 0. This leaves u as the number of nonempty rows, and the empty ones are appended behind
        // them.
        for (long k = 0; k < s_ncol; ++k)
            for (long p = w.s_colptr[k]; p < w.s_colptr[k + 1]; ++p)
                if (!markw[w.s_rows[p]]) {
                    markw[w.s_rows[p]] = 1;
                    rowlist[u++] = w.s_rows[p];
                }
        {
            long t = u;
            for (long r = 0; r < srows; ++r)
                if (!markw[r]) rowlist[t++] = r;
        }
        // The row-wise pattern is placed directly below the block at the end, with at least one
        // entry reserved. The size of Clen leaves n_col or more entries free below it.
        const long base = b - std::max(1L, e);
        lu_transpose_pattern(srows, s_ncol, w.s_colptr, w.s_rows, rowlist, rowptr, w.ordering_work + base, markw);
        // The transpose counts from 0, whereas the analysis gets the whole of ordering_work, so
        // the pointers are shifted by the place of the indices.
        for (long r = 0; r <= srows; ++r) rowptr[r] += base;
        // The row pointers double as the postorder's child lists: they hold nn + 1 entries.
        long fcomp = 0;
        if (!LAP_LU_front_analysis<R>(u, s_ncol, w.ordering_work, rowptr, post, fixed, markw, rowlist,
                                      w.cols_of_front, w.rows_of_front, w.pivots_of_front, w.parent_of_front, &F,
                                      &fcomp))
            return fail(lu_front_analysis_failed);
        stats[lu_stat::compactions] += static_cast<R>(fcomp);
        if (!fixed) {
            // The columns of S are put into postorder through a copy in s_rows. It is long enough,
            // as each of the s_ncol columns has at least one entry. With a fixed order this step
            // has to be left out.
            std::copy(col_order + ns, col_order + ns + s_ncol, w.s_rows);
            for (long k = 0; k < s_ncol; ++k) col_order[ns + k] = w.s_rows[post[k]];
        }
    }
    // Freed early, before the arrays that depend on the number of fronts are allocated, which
    // lowers the peak. Nothing below may read these three.
    lu_detail::release(c, w.s_rows, w.nz);
    lu_detail::release(c, w.s_colptr, w.n_col + 1);
    lu_detail::release(c, w.singleton_col_order, w.n_col);

    long chains = 0;
    // A chain is a run in which each front's parent is the next front. Parents {1, 2, -1} form one
    // chain; a front ends its chain when its parent is anything but f + 1.
    for (long f = 0; f < F; ++f)
        if (w.parent_of_front[f] != f + 1) ++chains;
    S.front_count = F;
    S.chain_count = chains;
    // Per-column counts without the dense rows are needed only if some row of S exceeds the
    // threshold; otherwise col_counts serves.
    S.element_rows_count = S.dense_row_threshold < max_row_degree ? s_ncol : 0;
    stats[lu_stat::symbolic_size] = lu_symbolic_units<R>(n_row, n_col, chains, F, S.element_rows_count, prefer_diagonal);
    S.symbolic_peak_usage = W_of(static_cast<R>(Clen)) + stats[lu_stat::symbolic_size];
    stats[lu_stat::symbolic_peak] = S.symbolic_peak_usage;
    // The front arrays have one extra place F for the rows and columns that belong to no front.
    S.front_pivots = alloc(F + 1);
    S.parent_front = alloc(F + 1);
    S.front_first_row = alloc(F + 1);
    S.first_descendant_front = alloc(F + 1);
    S.chain_first_front = alloc(chains + 1);
    S.chain_row_bound = alloc(chains + 1);
    S.chain_col_bound = alloc(chains + 1);
    if (S.element_rows_count > 0) S.element_rows = alloc(S.element_rows_count);

    // Rows to fronts; the row counts of the fronts go to front_first_row for a moment.
    long* fof = w.front_of_row;
    long* counts = S.front_first_row;
    std::fill(counts, counts + F + 1, 0L);
    if (!fronts_from_ordering) {
        // F marks a row as not yet placed and -1 as a singleton. A row goes to the first front
        // with a pivot column that contains it, and later fronts find it taken.
        std::fill(fof, fof + n_row, F);
        for (long k = 0; k < ns; ++k) fof[w.singleton_row_order[k]] = -1;
        long p0 = ns;
        for (long f = 0; f < F; ++f) {
            for (long k = p0; k < p0 + w.pivots_of_front[f]; ++k) {
                const long j = col_order[k];
                for (long p = Ap[j]; p < Ap[j + 1]; ++p)
                    if (fof[Ai[p]] == F) {
                        fof[Ai[p]] = f;
                        ++counts[f];
                    }
            }
            p0 += w.pivots_of_front[f];
        }
        for (long r = 0; r < n_row; ++r)
            if (fof[r] == F) ++counts[F];
    } else {
        // front_of_row is indexed by the rows of S: spread it over the input rows.
        std::vector<long> by_row(static_cast<std::size_t>(n_row), F);
        for (long k = 0; k < ns; ++k) by_row[w.singleton_row_order[k]] = -1;
        for (long k = ns; k < n_row - empty_rows; ++k) {
            // A negative front number from the ordering means the row is in no front, so it moves
            // to the extra place F.
            const long f = fof[k - ns] < 0 ? F : fof[k - ns];
            by_row[w.singleton_row_order[k]] = f;
            ++counts[f];
        }
        // The empty rows already carry F from the initial fill; just their number is missing.
        counts[F] += empty_rows;
        std::copy(by_row.begin(), by_row.end(), fof);
    }
    long psum = 0;
    for (long f = 0; f < F; ++f) {
        S.front_pivots[f] = w.pivots_of_front[f];
        S.parent_front[f] = w.parent_of_front[f];
        psum += w.pivots_of_front[f];
    }
    // The extra front takes the columns outside the real fronts.
    S.front_pivots[F] = n_col - ns - psum;
    S.parent_front[F] = -1;
    for (long k = 0; k < ns; ++k) S.row_order[k] = w.singleton_row_order[k];
    {
        // Turns counts into starts within the row order: with ns = 1, counts 2, 0, 1 become 1, 3,
        // 3. An empty front thus has the same start as its successor.
        long at = ns;
        for (long f = 0; f <= F; ++f) {
            const long cnt = counts[f];
            counts[f] = at;
            at += cnt;
        }
        // The filling advances a copy, since front_first_row must keep the starts for the record.
        std::vector<long> cursor(S.front_first_row, S.front_first_row + F + 1);
        for (long r = 0; r < n_row; ++r)
            if (fof[r] != -1) S.row_order[cursor[fof[r]]++] = r;
        S.row_order[n_row] = -1;
    }
    if (prefer_diagonal) {
        S.col_preferred_row = alloc(n_col + 1);
        std::vector<long> inv(static_cast<std::size_t>(nn));
        for (long k = 0; k < nn; ++k) inv[S.row_order[k]] = k;
        // For each column position, the position of the row with the same input index, which is
        // where its diagonal entry lies. This relies on a square matrix, as the diagonal is
        // preferred for no other.
        for (long k = 0; k < nn; ++k) S.col_preferred_row[k] = inv[S.col_order[k]];
        S.col_preferred_row[n_col] = -1;
    }
    std::fill(S.first_descendant_front, S.first_descendant_front + F + 1, -1L);
    // Each front marks its ancestors until it meets one already marked, so the lowest-numbered
    // descendant wins and every front is set once. With parents {2, 2, -1}, front 0 marks 0 and 2,
    // and front 1 marks just itself.
    for (long j = 0; j < F; ++j)
        for (long f = j; f != -1 && S.first_descendant_front[f] == -1; f = S.parent_front[f])
            S.first_descendant_front[f] = j;
    R largest_area = 1;
    {
        S.chain_first_front[0] = 0;
        long r = 1, cc = 1, h = 0, big_r = 1, big_c = 1;
        for (long f = 0; f < F; ++f) {
            r = std::max(r, w.rows_of_front[f]);
            cc = std::max(cc, w.cols_of_front[f]);
            // Maxima are gathered while the chain goes on and written when its last front is
            // reached.
            if (S.parent_front[f] == f + 1) continue;
            // The row bound is made odd: 4 becomes 5, and 5 stays.
            if (r % 2 == 0) ++r;
            S.chain_row_bound[h] = r;
            S.chain_col_bound[h] = cc;
            S.chain_first_front[h + 1] = f + 1;
            big_r = std::max(big_r, r);
            big_c = std::max(big_c, cc);
            largest_area = std::max(largest_area, static_cast<R>(r) * static_cast<R>(cc));
            ++h;
            r = cc = 1;
        }
        S.chain_row_bound[chains] = S.chain_col_bound[chains] = 0;
        S.largest_chain_rows = big_r;
        S.largest_chain_cols = big_c;
        largest_area = round_up(largest_area);
    }
    if (S.element_rows) {
        // This block reads the counts by input index and so must come before they are renumbered
        // below.
        std::vector<long> inv(static_cast<std::size_t>(n_row));
        for (long k = 0; k < n_row; ++k) inv[S.row_order[k]] = k;
        for (long k = ns; k < n_col - empty_cols; ++k) {
            const long j = col_order[k];
            long cnt = col_counts[j];
            for (long p = Ap[j]; p < Ap[j + 1]; ++p) {
                const long r = Ai[p];
                // Singleton rows are excluded because they are not part of col_counts any more. A
                // column with 7 entries, 2 of them in dense rows, gets 5.
                if (inv[r] >= ns && row_counts[r] > S.dense_row_threshold) --cnt;
            }
            S.element_rows[k - ns] = cnt;
        }
    }
    {
        std::vector<long> old(col_counts, col_counts + n_col);
        // From here on both count arrays are indexed by pivot position, no longer by input row or
        // column; the estimates below depend on this.
        for (long k = 0; k < n_col; ++k) col_counts[k] = old[col_order[k]];
        std::vector<long> oldr(row_counts, row_counts + n_row);
        for (long k = 0; k < n_row; ++k) row_counts[k] = oldr[S.row_order[k]];
    }

    // Estimates: the memory of the kernel initialisation, then a simulation of the pool.
    const R E = static_cast<R>(sizeof(T));
    auto Ue = [&](R x) { return std::ceil(x * E / 16); };
    // The integer counterparts of the unit formulas: 3 indices give (24 + 15) / 16 = 2.
    auto ui_l = [](long x) { return (x * 8 + 15) / 16; };
    auto ue_l = [](long x) { return (x * static_cast<long>(sizeof(T)) + 15) / 16; };
    // Each total is kept twice, exactly in integers and approximately in reals, for two ends of
    // the pool: the head holds finished factor parts, the tail the elements and lists.
    long h_int = 1, t_int = 2 * ui_l(n_row + 1) + 4;
    R h_real = 1, t_real = 2 * Ui(static_cast<R>(n_row + 1)) + 4;
    R Lc = static_cast<R>(nmin), Uc = static_cast<R>(nmin);
    bool int_ok = true;
    auto add_int = [&](long& acc, long v) {
        // An overflow is remembered and not stopped on; the real total remains usable as the
        // estimate.
        if (__builtin_add_overflow(acc, v, &acc)) int_ok = false;
    };
    for (long k = 0; k < ns; ++k) {
        // The pivot itself is left out. A column singleton has a restored column count of 1, hence
        // no entries in L, and a row singleton likewise has none in U.
        const long lnz = col_counts[k] - 1, unz = row_counts[k] - 1;
        add_int(h_int, ui_l(lnz) + ue_l(lnz) + ui_l(unz) + ue_l(unz));
        h_real += Ui(static_cast<R>(lnz)) + Ue(static_cast<R>(lnz)) + Ui(static_cast<R>(unz)) + Ue(static_cast<R>(unz));
        Lc += static_cast<R>(lnz);
        Uc += static_cast<R>(unz);
    }
    const long thr = S.dense_row_threshold;
    // Uses the reduced counts if dense rows were split off, otherwise the plain ones.
    auto elem_e = [&](long k) { return S.element_rows ? S.element_rows[k - ns] : col_counts[k]; };
    for (long k = ns; k < n_col - empty_cols; ++k) {
        const long e = elem_e(k);
        if (e > 0) {
            add_int(t_int, ui_l(e + 1) + ue_l(e) + 5);
            t_real += Ui(static_cast<R>(e + 1)) + Ue(static_cast<R>(e)) + 5;
        }
    }
    if (S.element_rows) {
        long dense_count = 0;
        // Each dense row becomes an element of its own, while the other entries of S are stored by
        // column.
        for (long k = ns; k < n_row - empty_rows; ++k) {
            const long d = row_counts[k];
            if (d > thr) {
                add_int(t_int, ui_l(d + 1) + ue_l(d) + 5);
                t_real += Ui(static_cast<R>(d + 1)) + Ue(static_cast<R>(d)) + 5;
                ++dense_count;
            }
        }
        stats[lu_stat::dense_rows] = static_cast<R>(dense_count);
        for (long k = ns; k < n_row; ++k) {
            const long v = row_counts[k] > thr ? 5 : std::max(row_counts[k], 3L) + 2;
            add_int(t_int, v);
            t_real += static_cast<R>(v);
        }
        for (long k = ns; k < n_col - empty_cols; ++k) {
            const long e = elem_e(k);
            // The number of elements a column belongs to: one per dense row that contains it, plus
            // its own element if that is not empty. With 7 entries, 2 of them dense, it is 2 + 1 =
            // 3.
            const long x = col_counts[k] - e + (e > 0 ? 1 : 0);
            add_int(t_int, std::max(x, 3L) + 2);
            t_real += static_cast<R>(std::max(x, 3L) + 2);
        }
        add_int(t_int, 5 * empty_cols);
        t_real += static_cast<R>(5 * empty_cols);
    } else {
        for (long k = ns; k < n_row; ++k) {
            add_int(t_int, std::max(row_counts[k], 3L) + 2);
            t_real += static_cast<R>(std::max(row_counts[k], 3L) + 2);
        }
        add_int(t_int, 5 * (n_col - ns));
        t_real += static_cast<R>(5 * (n_col - ns));
    }
    long init_units = 0;
    // On overflow the integer figure is pinned to the largest long, and the estimate below takes
    // the larger of it and the real total.
    if (!int_ok || __builtin_add_overflow(h_int, t_int, &init_units)) init_units = std::numeric_limits<long>::max();
    S.numeric_init_units = init_units;
    S.numeric_init_estimate = std::max(static_cast<R>(init_units), round_up(h_real + t_real));
    stats[lu_stat::numeric_init] = S.numeric_init_estimate;

    // The simulation begins after initialization, when the two row-length index arrays counted
    // into the tail are gone; the peak begins at the initialization's own need.
    R head = h_real, tail = t_real - 2 * Ui(static_cast<R>(n_row + 1)), peak = S.numeric_init_estimate, flops = 0;
    {
        // Children of each front as linked lists, 2 * F entries in scratch. A front is entered
        // when it is finished, and parents come after their children, so a list is complete when
        // its parent reads it.
        long* son_head = w.ordering_work;
        long* son_next = w.ordering_work + F;
        std::fill(son_head, son_head + 2 * F, -1L);
        auto parts = [&](long f, R& k, R& r, R& cc) {
            // Splits a front into pivots and the remaining block: 3 pivot columns, 5 rows and 6
            // columns give k = 3, r = 2, cc = 3. Pivots cannot exceed the rows available.
            k = static_cast<R>(std::min(S.front_pivots[f], w.rows_of_front[f]));
            r = static_cast<R>(w.rows_of_front[f]) - k;
            cc = static_cast<R>(w.cols_of_front[f]) - k;
        };
        for (long ch = 0; ch < chains; ++ch) {
            // One working array serves the whole chain, sized by its bounds with a block more in
            // both directions. It is added here and given back after the chain's last front.
            const R m = Ue((static_cast<R>(S.chain_row_bound[ch]) + static_cast<R>(nb)) *
                           (static_cast<R>(S.chain_col_bound[ch]) + static_cast<R>(nb)));
            tail += m;
            peak = std::max(peak, head + tail);
            for (long f = S.chain_first_front[ch]; f < S.chain_first_front[ch + 1]; ++f) {
                R k, r, cc;
                parts(f, k, r, cc);
                for (long g = son_head[f]; g != -1; g = son_next[g]) {
                    R kg, rg, cg;
                    parts(g, kg, rg, cg);
                    // Assembling a child frees its remaining block. The expression must equal the
                    // one that added it further down, or the tail would drift.
                    tail -= Ui(rg + cg) + 4 + Ue(rg * cg) + 1 + (rg + cg);
                }
                // Operations of a dense partial elimination. For k = 2, r = 1, cc = 1 it gives 2 *
                // (2 + 2 + 1) + (1 + 2) = 13: two for each multiply-subtract, then the divisions
                // by the pivots.
                flops += 2 * (k * (k - 1) * (r + cc) / 2 + r * k * cc + (2 * k - 1) * (k - 1) * k / 6) +
                         (k * (k - 1) / 2 + r * k);
                Lc += r * k + k * (k - 1) / 2;
                Uc += k * (k - 1) / 2 + k * cc;
                // The finished columns of L and rows of U stay at the head for good, without the
                // diagonal, together with the front's index lists.
                head += Ue(r * k + k * (k - 1) / 2 + k * (k - 1) / 2 + k * cc) + Ui(k + r + cc);
                // A root has no parent to pass its remaining block to, so nothing is kept for it.
                if (S.parent_front[f] != -1) {
                    son_next[f] = son_head[S.parent_front[f]];
                    son_head[S.parent_front[f]] = f;
                    tail += Ui(r + cc) + 4 + Ue(r * cc) + 1 + (r + cc);
                }
                peak = std::max(peak, head + tail);
            }
            tail -= m;
        }
    }
    // At the end just the head is left, which makes it the final size of the pool.
    S.numeric_final_estimate = round_up(head);
    S.numeric_peak_estimate = round_up(peak);
    // Both sums began with the diagonal, so it is subtracted once.
    S.lu_entry_bound = Lc + Uc - static_cast<R>(nmin);
    // The rank is not known yet, so the largest possible one, nmin, is assumed, and a scale vector
    // is charged as well.
    LAP_LU_stats_fill<T>(stats, S, true, prefer_diagonal, lu_stats_estimates, S.numeric_peak_estimate,
                         S.numeric_final_estimate, flops, Lc, Uc, largest_area, static_cast<R>(n_col),
                         static_cast<R>(nmin), static_cast<R>(S.largest_chain_rows),
                         static_cast<R>(S.largest_chain_cols));
    // Set last, so a record carries the valid tag only when its arrays are complete.
    S.valid_tag = lu_symbolic_tag;
    *symbolic_out = g.S;
    // Ownership has passed to the caller; with the pointer cleared, the guard frees the scratch
    // alone.
    g.S = nullptr;
    const auto t1 = std::chrono::system_clock::now();
    const double ns0 = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count());
    const double ns1 = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(t1.time_since_epoch()).count());
    // Both time entries get the same figure, the elapsed system clock time in seconds; processor
    // time is not measured.
    stats[lu_stat::symbolic_time] = stats[lu_stat::symbolic_wall_time] = static_cast<R>(ns1 / 1e9 - ns0 / 1e9);
    return lu_ok;
}

}  // namespace zelv::LAP
