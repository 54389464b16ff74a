#pragma once
// Column and symmetric approximate minimum degree orderings on plain index arrays.
//
// lap_colamd is the one core: it checks the pattern (statistics and status codes below),
// sets aside dense and empty rows and columns, and orders the remaining columns by the
// quotient-graph elimination of lap_amd.hpp, the remaining rows entering as its first elements,
// with the column tie-breaks (amd_ties::column): of equal scores the lowest column goes first,
// and a column's rows and pivot rows are scanned in their order of creation.
// The knobs are its parameters:
//   knobs[0]  dense-row factor: rows with more than max(16, knobs[0] sqrt(n_col)) live entries
//             are ignored; negative: only rows with more than n_col - 1
//   knobs[1]  dense-column factor: columns with more than max(16, knobs[1] sqrt(min(n_row,
//             n_col))) entries are ordered last; negative: only those with more than n_row - 1
//   knobs[2]  aggressive absorption when not 0
// lap_symamd orders the n x n symmetric pattern given by the entries below the diagonal as
// lap_colamd with knobs {-1, knobs[0], knobs[2]} orders the pair matrix M (one row with columns
// i and j per entry (i, j), i > j); it builds the graph of M'M from the pairs directly and
// eliminates it with the same column tie-breaks.
// Placement: ordered columns first, then columns emptied by dense-row removal, then dense
// columns, then empty columns, each group in increasing column order.
//
// Statistics (20 entries): 0 rows ignored, 1 columns ordered last, 2 compactions (always 0),
// 3 status, 4..6 details. Status 0 ok; 1 ok with unsorted or repeated rows (4 column, 5 row of
// the last one, 6 their count); -1 rows missing; -2 column pointers missing; -3 n_row < 0;
// -4 n_col < 0; -5 nnz < 0; -6 p[0] != 0; -8 negative column length (4 column, 5 length);
// -9 row index out of range (4 column, 5 row, 6 n_row).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lap_amd.hpp"

namespace zelv::LAP {

inline void lap_colamd_default_knobs(double* knobs)
{
    if (!knobs) return;
    std::fill(knobs, knobs + 20, 0.0);
    knobs[0] = knobs[1] = 10.0;
    knobs[2] = 1.0;
}

// perm receives n_col entries (plus one of scratch). Returns true when ordered.
inline bool lap_colamd(long n_row, long n_col, const long* p, const long* i, long* perm, const double* knobs,
                       long* stats)
{
    if (!stats) return false;
    std::fill(stats, stats + 20, 0L);
    stats[4] = stats[5] = -1;
    auto fail = [&](long status, long a = -1, long b = -1, long c = 0) {
        stats[3] = status;
        stats[4] = a;
        stats[5] = b;
        stats[6] = c;
        return false;
    };
    if (!i) return fail(-1);
    if (!p) return fail(-2);
    if (n_row < 0) return fail(-3, n_row);
    if (n_col < 0) return fail(-4, n_col);
    if (p[n_col] < 0) return fail(-5, p[n_col]);
    if (p[0] != 0) return fail(-6, p[0]);
    double def[20];
    lap_colamd_default_knobs(def);
    if (!knobs) knobs = def;
    const bool aggressive = knobs[2] != 0;

    // A pattern whose columns hold strictly increasing rows is used as given; otherwise a clean
    // copy is made: rows in range, repeats dropped, each column sorted.
    bool clean = true;
    for (long c = 0; c < n_col && clean; ++c) {
        if (p[c + 1] < p[c]) return fail(-8, c, p[c + 1] - p[c]);
        long prev = -1;
        for (long q = p[c]; q < p[c + 1]; ++q) {
            const long r = i[q];
            if (r <= prev) {
                clean = false;
                break;
            }
            if (r >= n_row) return fail(-9, c, r, n_row);
            prev = r;
        }
    }
    std::vector<long> cp, ci;
    if (!clean) {
        cp.assign(static_cast<std::size_t>(n_col + 1), 0);
        ci.reserve(static_cast<std::size_t>(p[n_col]));
        std::vector<long> stamp(static_cast<std::size_t>(n_row), -1);
        long unsorted = 0, last_col = -1, last_row = -1;
        for (long c = 0; c < n_col; ++c) {
            if (p[c + 1] < p[c]) return fail(-8, c, p[c + 1] - p[c]);
            long prev = -1;
            bool sorted = true;
            for (long q = p[c]; q < p[c + 1]; ++q) {
                const long r = i[q];
                if (r < 0 || r >= n_row) return fail(-9, c, r, n_row);
                if (r <= prev || stamp[r] == c) {
                    ++unsorted;
                    last_col = c;
                    last_row = r;
                    if (r <= prev) sorted = false;
                }
                if (stamp[r] != c) ci.push_back(r);
                stamp[r] = c;
                prev = r;
            }
            cp[c + 1] = static_cast<long>(ci.size());
            if (!sorted) std::sort(ci.begin() + cp[c], ci.end());
        }
        if (unsorted) {
            stats[3] = 1;
            stats[4] = last_col;
            stats[5] = last_row;
            stats[6] = unsorted;
        }
    }
    const long* Cp0 = clean ? p : cp.data();
    const long* Ci0 = clean ? i : ci.data();

    const long dense_row = knobs[0] < 0 ? n_col - 1
                                        : std::max(16L, static_cast<long>(knobs[0] * std::sqrt(static_cast<double>(n_col))));
    const long dense_col =
        knobs[1] < 0 ? n_row - 1
                     : std::max(16L, static_cast<long>(knobs[1] * std::sqrt(static_cast<double>(std::min(n_row, n_col)))));
    // 0 live, 1 emptied by dense rows, 2 dense, 3 empty.
    std::vector<char> col_kind(static_cast<std::size_t>(n_col), 0);
    amd_vec<long> row_deg(static_cast<std::size_t>(n_row), 0);
    bool all_live = true;
    for (long c = 0; c < n_col; ++c) {
        const long len = Cp0[c + 1] - Cp0[c];
        if (len == 0 || len > dense_col) {
            col_kind[c] = len == 0 ? 3 : 2;
            all_live = false;
        } else {
            for (long q = Cp0[c]; q < Cp0[c + 1]; ++q) ++row_deg[Ci0[q]];
        }
    }
    std::vector<long> row_new;
    long n_row2 = 0;
    for (long r = 0; r < n_row; ++r)
        if (row_deg[r] > 0 && row_deg[r] <= dense_row) ++n_row2;
    // With every row and column live the pattern needs no renumbering.
    const bool same = all_live && n_row2 == n_row;
    // Pattern of the live rows and columns, renumbered; row_deg becomes the live rows' lengths.
    std::vector<long> col_of, sp_own, si_own;
    if (!same) {
        row_new.assign(static_cast<std::size_t>(n_row), -1);
        n_row2 = 0;
        for (long r = 0; r < n_row; ++r)
            if (row_deg[r] > 0 && row_deg[r] <= dense_row) {
                row_new[r] = n_row2;
                row_deg[n_row2++] = row_deg[r];
            }
        col_of.reserve(static_cast<std::size_t>(n_col));
        sp_own.reserve(static_cast<std::size_t>(n_col) + 1);
        si_own.reserve(static_cast<std::size_t>(Cp0[n_col]));
        sp_own.push_back(0);
        for (long c = 0; c < n_col; ++c) {
            if (col_kind[c] != 0) continue;
            const std::size_t before = si_own.size();
            for (long q = Cp0[c]; q < Cp0[c + 1]; ++q)
                if (row_new[Ci0[q]] >= 0) si_own.push_back(row_new[Ci0[q]]);
            if (si_own.size() == before) {
                col_kind[c] = 1;
                continue;
            }
            col_of.push_back(c);
            sp_own.push_back(static_cast<long>(si_own.size()));
        }
    }
    const long n2 = same ? n_col : static_cast<long>(col_of.size());
    const long* sp = same ? Cp0 : sp_own.data();
    const long* si = same ? Ci0 : si_own.data();
    const long* rlen = row_deg.data();
    long k = 0;
    if (n2 > 0) {
        // Rows enter as the elements n2 .. n2+n_row2-1 of the quotient graph: A'A is not formed.
        const long nnz2 = sp[n2];
        const long N = n2 + n_row2 + 1, cap = 2 * nnz2 + (2 * nnz2) / 5 + 2 * N;
        auto eliminate = [&](auto index) {
            using I = decltype(index);
            amd_graph_t<I> G;
            G.n = n2;
            G.ne = n_row2;
            G.Cp.resize(static_cast<std::size_t>(N));
            G.Ci.resize(static_cast<std::size_t>(cap));
            G.elen0.resize(static_cast<std::size_t>(n2));
            G.degree0.resize(static_cast<std::size_t>(n2));
            I* Cp = G.Cp.data();
            I* Ci = G.Ci.data();
            for (long c = 0; c < n2; ++c) {
                Cp[c] = static_cast<I>(sp[c]);
                long score = 0;
                for (long q = sp[c]; q < sp[c + 1]; ++q) {
                    Ci[q] = static_cast<I>(n2 + si[q]);
                    score = std::min(score + rlen[si[q]] - 1, n2 - 1);
                }
                G.elen0[c] = static_cast<I>(sp[c + 1] - sp[c]);
                G.degree0[c] = static_cast<I>(score);
            }
            long q = nnz2;
            for (long r = 0; r < n_row2; ++r) {
                Cp[n2 + r] = static_cast<I>(q);
                q += rlen[r];
            }
            Cp[n2 + n_row2] = static_cast<I>(q);
            amd_vec<I> fill(G.Cp.begin() + n2, G.Cp.end() - 1);
            for (long c = 0; c < n2; ++c)
                for (long t = sp[c]; t < sp[c + 1]; ++t) Ci[fill[si[t]]++] = static_cast<I>(c);
            amd_vec<long> P(static_cast<std::size_t>(n2 + 1));
            amd_quotient(G, n2, aggressive, P.data(), amd_ties::column);
            for (long t = 0; t < n2; ++t) perm[k++] = same ? P[t] : col_of[P[t]];
        };
        if (amd_fits_int32(N, cap)) eliminate(std::int32_t{});
        else eliminate(long{});
    }
    for (char kind = 1; kind <= 3; ++kind)
        for (long c = 0; c < n_col; ++c)
            if (col_kind[c] == kind) perm[k++] = c;
    stats[0] = n_row - n_row2;
    stats[1] = n_col - n2;
    return true;
}

// perm receives n entries (plus one of scratch). Only entries below the diagonal are read.
inline bool lap_symamd(long n, const long* i, const long* p, long* perm, const double* knobs, long* stats)
{
    if (!stats) return false;
    std::fill(stats, stats + 20, 0L);
    stats[4] = stats[5] = -1;
    if (!i) return stats[3] = -1, false;
    if (!p) return stats[3] = -2, false;
    if (n < 0) return stats[3] = -4, stats[4] = n, false;
    if (p[n] < 0) return stats[3] = -5, stats[4] = p[n], false;
    if (p[0] != 0) return stats[3] = -6, stats[4] = p[0], false;
    double def[20];
    lap_colamd_default_knobs(def);
    if (!knobs) knobs = def;
    // The pair matrix M (a row per distinct pair (r, j), r > j) is not formed: the graph of
    // M'M is that of the pairs themselves, with M's dense columns (nodes) and dead rows taken
    // out as lap_colamd would.
    std::vector<long> count(static_cast<std::size_t>(n), 0), mark(static_cast<std::size_t>(n), -1);
    long pairs = 0;
    for (long j = 0; j < n; ++j) {
        if (p[j + 1] < p[j]) return stats[3] = -8, stats[4] = j, stats[5] = p[j + 1] - p[j], false;
        for (long q = p[j]; q < p[j + 1]; ++q) {
            const long r = i[q];
            if (r < 0 || r >= n) return stats[3] = -9, stats[4] = j, stats[5] = r, stats[6] = n, false;
            if (r > j && mark[r] != j) {
                ++count[r];
                ++count[j];
                ++pairs;
            }
            mark[r] = j;
        }
    }
    const long dense =
        knobs[0] < 0 ? pairs - 1
                     : std::max(16L, static_cast<long>(knobs[0] * std::sqrt(static_cast<double>(std::min(pairs, n)))));
    // 0 live, 1 left without a live pair, 2 dense, 3 without pairs.
    std::vector<char> kind(static_cast<std::size_t>(n), 0);
    for (long j = 0; j < n; ++j) kind[j] = count[j] == 0 ? 3 : count[j] > dense ? 2 : 0;
    // A pair of two live nodes is a row of degree 2, dead when n - 1 < 2; one live end leaves a
    // row of degree 1 that keeps that node alive.
    const bool two_dead = n - 1 < 2;
    std::vector<char> has_row(static_cast<std::size_t>(n), 0);
    std::vector<long> lp(static_cast<std::size_t>(n + 1), 0), li;
    std::fill(mark.begin(), mark.end(), -1);
    for (long j = 0; j < n; ++j)
        for (long q = p[j]; q < p[j + 1]; ++q) {
            const long r = i[q];
            if (r > j && mark[r] != j) {
                const bool a = kind[r] == 0, b = kind[j] == 0;
                if (a && b && !two_dead) {
                    has_row[r] = has_row[j] = 1;
                    li.push_back(r);
                    ++lp[j + 1];
                } else if (a != b) {
                    has_row[a ? r : j] = 1;
                }
            }
            mark[r] = j;
        }
    std::vector<long> renum(static_cast<std::size_t>(n), -1), node_of;
    for (long j = 0; j < n; ++j) {
        if (kind[j] == 0 && !has_row[j]) kind[j] = 1;
        if (kind[j] == 0) {
            renum[j] = static_cast<long>(node_of.size());
            node_of.push_back(j);
        }
    }
    const long n2 = static_cast<long>(node_of.size());
    // Lower pattern of the live pairs in the new numbering (columns stay in order).
    std::vector<long> gp(static_cast<std::size_t>(n2 + 1), 0), gi(li.size());
    {
        long q = 0, c = 0;
        for (long j = 0; j < n; ++j) {
            const long len = lp[j + 1];
            if (kind[j] == 0) {
                gp[c] = q;
                for (long t = 0; t < len; ++t) gi[q + t] = renum[li[q + t]];
                q += len;
                ++c;
            }
        }
        gp[n2] = q;
    }
    long k = 0;
    if (n2 > 0) {
        if (gi.empty()) gi.resize(1);
        auto eliminate = [&](auto G) {
            if (G.Ci.empty()) G.Ci.resize(1);
            std::vector<long> P(static_cast<std::size_t>(n2 + 1));
            amd_quotient(G, n2, knobs[2] != 0, P.data(), amd_ties::column);
            for (long t = 0; t < n2; ++t) perm[k++] = node_of[P[t]];
        };
        // Graph of at most 2 pairs entries plus elbow room.
        const long pairs2 = 2 * gp[n2];
        if (amd_fits_int32(n2 + 1, pairs2 + pairs2 / 5 + 2 * n2 + 1))
            eliminate(amd_graph_sym<std::int32_t>(n2, gp.data(), gi.data()));
        else
            eliminate(amd_graph_sym<long>(n2, gp.data(), gi.data()));
    }
    for (char c = 1; c <= 3; ++c)
        for (long j = 0; j < n; ++j)
            if (kind[j] == c) perm[k++] = j;
    stats[0] = stats[1] = n - n2;
    return true;
}

}  // namespace zelv::LAP
