/*
 * Turns a sparse matrix into a Cholesky factor in two steps. lap_chol_analyze tries fill-reducing
 * orderings, keeps the one with the smallest factor and returns a symbolic factor holding its
 * permutation and column counts. lap_chol_factorize then permutes the matrix the same way and
 * computes the values, through the supernodal kernel or through lap_rowfac, as the analysis
 * decided. lap_common is shared by both: settings go in through it, and status, lnz, flops and the
 * chosen method come back, so each step resets status before it relies on it.
 */
#pragma once
// Sparse Cholesky: the analysis driver (ordering selection, postorder, layout choice), the
// simplicial row factorization and the numeric driver.
//
// Names used for the same settings elsewhere in the package:
//   ordering_methods / method_count / current_method / selected_method -> methods / method_count /
//       current_method / selected_method (entry fields: lnz, flops, dense_threshold,
//       dense_threshold2 = COLAMD's dense-row knob, aggressive, ordering)
//   alt_third_ordering -> default_dissection       postorder_enabled -> postorder
//   supernodal_ratio -> supernodal_switch          keep_factor_form -> final_as_is
//   final_cholesky -> final_ll                     final_in_order -> final_monotonic
//   final_refresh -> final_resymbolic              pivot_threshold -> pivot_bound
//   small_pivots -> pivot_bound_hits               column_slack -> column_growth_extra
//   lap_factorize / lap_final_llt (the second naming of the two drivers) -> lap_chol_analyze /
//       lap_chol_factorize
#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "lap_amd.hpp"
#include "lap_chol_symbolic.hpp"
#include "lap_colamd.hpp"
#include "lap_factor_convert.hpp"
#include "lap_sparse_resymbol.hpp"
#include "lap_sparse_transpose.hpp"
#include "lap_super.hpp"

namespace zelv::LAP {

namespace site {
// The prefix is joined to each function name by literal concatenation and undefined after the
// block, so including files do not see it.
#define ZV_LAP_PATH "math/modules/linear_algebra_package/src/"
// Each constant is the location handed to lap_error beside the status and the message. One
// constant may serve several checks: rowfac_kind covers the value arrays of both A and L.
inline constexpr lap_site analyze_null{ZV_LAP_PATH "lap_chol_analyze_impl", 201};
inline constexpr lap_site analyze_kind{ZV_LAP_PATH "lap_chol_analyze_impl", 205};
inline constexpr lap_site analyze_size{ZV_LAP_PATH "lap_chol_analyze_impl", 251};
inline constexpr lap_site analyze_fset{ZV_LAP_PATH "lap_chol_analyze_impl", 263};
inline constexpr lap_site analyze_failed{ZV_LAP_PATH "lap_chol_analyze_impl", 539};
inline constexpr lap_site colamd_kind{ZV_LAP_PATH "lap_chol_colamd", 82};
inline constexpr lap_site colamd_size{ZV_LAP_PATH "lap_chol_colamd", 97};
inline constexpr lap_site rowfac_null{ZV_LAP_PATH "lap_rowfac", 301};
inline constexpr lap_site rowfac_kind{ZV_LAP_PATH "lap_rowfac", 307};
inline constexpr lap_site rowfac_mismatch{ZV_LAP_PATH "lap_rowfac", 318};
inline constexpr lap_site rowfac_super{ZV_LAP_PATH "lap_rowfac", 322};
inline constexpr lap_site rowfac_lower{ZV_LAP_PATH "lap_rowfac", 335};
inline constexpr lap_site rowfac_range{ZV_LAP_PATH "lap_rowfac", 340};
inline constexpr lap_site rowfac_dims{ZV_LAP_PATH "lap_rowfac", 344};
inline constexpr lap_site rowfac_size{ZV_LAP_PATH "lap_rowfac", 361};
inline constexpr lap_site rowfac_not_posdef{ZV_LAP_PATH "lap_rowfac_core", 412};
inline constexpr lap_site small_pivot{ZV_LAP_PATH "lap_common", 688};
#undef ZV_LAP_PATH
}  // namespace site

namespace detail {
// Owned package matrix, released with the operation's counters.
template <class R> struct lap_owned {
    // Held by reference, so the owner must not outlive c, which the release in reset() needs.
    lap_common<R>& c;
    lap_sparse<R>* m = nullptr;
    explicit lap_owned(lap_common<R>& cm, lap_sparse<R>* p = nullptr) : c(cm), m(p) {}
    lap_owned(const lap_owned&) = delete;
    lap_owned& operator=(const lap_owned&) = delete;
    ~lap_owned() { reset(); }
    // The argument is computed before the old matrix is released, so the new matrix may be built
    // from the one held. Passing the held pointer itself is not allowed: it would be deleted and
    // then stored again.
    void reset(lap_sparse<R>* p = nullptr)
    {
        if (m) {
            lap_free_sparse(c, *m);
            delete m;
        }
        m = p;
    }
};

// Pattern entries of A kept by its stype (the stored triangle), as a compact column list; for an
// unsymmetric A with fset, the columns fset[0..fsize) in that order.
template <class R>
void lap_stored_pattern(const lap_sparse<R>& A, std::vector<long>& p, std::vector<long>& i,
                        const long* fset = nullptr, std::uint64_t fsize = 0)
{
    // A column subset applies to unsymmetric matrices only; for a symmetric A the fset argument is
    // ignored and all columns are taken.
    const bool sub = A.stype == 0 && fset;
    const long n = sub ? static_cast<long>(fsize) : static_cast<long>(A.ncol);
    p.assign(static_cast<std::size_t>(n + 1), 0);
    i.clear();
    i.reserve(lap_nnz(A));
    for (long k = 0; k < n; ++k) {
        const long j = sub ? fset[k] : k;
        p[k + 1] = p[k];
        // lap_col_end gives the end of the used part of a column, which need not be the start of
        // the next one. The output has no such gaps: p[k + 1] is both the end of column k and the
        // start of the next.
        for (long q = A.p[j]; q < lap_col_end(A, j); ++q) {
            const long r = A.i[q];
            // Entries on the wrong side of the diagonal are dropped, so a symmetric matrix
            // contributes each pair once even when both triangles are present. The diagonal stays.
            if ((A.stype > 0 && r > j) || (A.stype < 0 && r < j)) continue;
            i.push_back(r);
        }
        p[k + 1] = static_cast<long>(i.size());
    }
}

// Pattern of A(p,p) stored upper, in one pass over the stored triangle of a symmetric A; the
// columns come out unsorted. p is a permutation of the analysis' own making.
template <class R> lap_sparse<R>* lap_permuted_upper(lap_common<R>& c, const lap_sparse<R>& A, const long* p)
{
    // p[k] is the old index placed at k, and inv is the opposite map. An old entry (i,j) lands at
    // inv[i], inv[j], and the larger of the two becomes its column, which puts it in the upper
    // triangle. With p = {2,0,1}, inv is {1,2,0}, so the old entry (0,2) has a = 1 and b = 0 and
    // is stored in column 1, row 0.
    const long n = static_cast<long>(A.ncol);
    std::vector<long> inv(static_cast<std::size_t>(n) + 1);
    for (long k = 0; k < n; ++k) inv[p[k]] = k;
    auto* S = new lap_sparse<R>;
    try {
        std::vector<long> count(static_cast<std::size_t>(n) + 1, 0);
        std::uint64_t nnz = 0;
        for (long j = 0; j < n; ++j)
            for (long q = A.p[j]; q < lap_col_end(A, j); ++q) {
                const long i = A.i[q];
                if (A.stype > 0 ? i > j : i < j) continue;
                // The first pass only counts, using the same triangle test and the same column
                // rule as the filling pass below. The two must stay in step, or a column would
                // receive more entries than were reserved for it.
                ++count[std::max(inv[i], inv[j])];
                ++nnz;
            }
        lap_allocate_sparse(c, *S, A.nrow, A.ncol, nnz, 0, 1, 1, 0);
        long sum = 0;
        for (long k = 0; k < n; ++k) {
            S->p[k] = sum;
            sum += count[k];
            // From here count[k] is no longer a size but the next free position of column k.
            count[k] = S->p[k];
        }
        S->p[n] = sum;
        for (long j = 0; j < n; ++j)
            for (long q = A.p[j]; q < lap_col_end(A, j); ++q) {
                const long i = A.i[q];
                if (A.stype > 0 ? i > j : i < j) continue;
                const long a = inv[i], b = inv[j];
                S->i[count[std::max(a, b)]++] = std::min(a, b);
            }
    } catch (...) {
        // S is still a raw pointer here, so a throw from an allocation has to release both its
        // arrays and the header before it goes on.
        lap_free_sparse(c, *S);
        delete S;
        throw;
    }
    return S;
}

// Checks a column subset of an unsymmetric A: entries in range, none twice.
template <class R> void lap_check_fset(lap_common<R>& c, const lap_sparse<R>& A, const long* fset, std::uint64_t fsize)
{
    // The range test comes first in the condition, so seen is indexed only by a valid column. The
    // caller's order is left alone; only repeats and out-of-range entries raise.
    std::vector<char> seen(A.ncol, 0);
    for (std::uint64_t k = 0; k < fsize; ++k) {
        const long j = fset[k];
        if (j < 0 || static_cast<std::uint64_t>(j) >= A.ncol || seen[j])
            lap_error(c, LAP_INVALID, "fset 无效。", site::analyze_fset);
        seen[j] = 1;
    }
}
}  // namespace detail

// AMD into perm (nrow entries): on the stored triangle of a symmetric A, on A*A' for an
// unsymmetric one (A(:,f)*A(:,f)' with a checked column subset f); dense control and aggressive
// absorption from methods[index] when index < 9. Sets matrix_entries to the size of the ordered
// symmetric pattern.
template <class R>
bool lap_chol_amd(lap_common<R>& c, const lap_sparse<R>& A, int index, long* perm, const long* fset = nullptr,
                  std::uint64_t fsize = 0)
{
    c.status = LAP_OK;
    const long n = static_cast<long>(A.nrow);
    std::vector<long> p, i;
    detail::lap_stored_pattern(A, p, i, fset, fsize);
    // Gives data() an element to point at. p still ends at 0, so the loops below never read this
    // entry.
    if (i.empty()) i.push_back(0);
    double control = 10;
    bool aggressive = true;
    if (index < 9) {
        control = static_cast<double>(c.methods[index].dense_threshold);
        aggressive = c.methods[index].aggressive != 0;
    }
    // A row with more entries than dense is set aside and ordered last. A negative control gives
    // dense = n, which no degree can exceed, so nothing is set aside. With control 10, n = 10000
    // gives min(9998, max(16, 1000)) = 1000, while n = 100 gives min(98, 100) = 98. For n = 1 the
    // result is -1, which is harmless because amd_quotient tests for degree 0 first.
    long dense = n;
    if (control >= 0) dense = std::min(n - 2, std::max(16L, static_cast<long>(control * std::sqrt(static_cast<double>(n)))));
    amd_graph G;
    if (A.stype != 0) {
        G = amd_graph_sym(n, p.data(), i.data());
    } else {
        // A*A' is the A'A of the transpose.
        const long m = static_cast<long>(p.size()) - 1;
        // Counting transpose: tp first collects the row sizes shifted by one, then the running sum
        // turns them into starts, and w moves along them as insertion points.
        std::vector<long> tp(static_cast<std::size_t>(n + 1), 0), ti(std::max<std::size_t>(p[m], 1));
        for (long q = 0; q < p[m]; ++q) ++tp[i[q] + 1];
        for (long r = 0; r < n; ++r) tp[r + 1] += tp[r];
        std::vector<long> w(tp.begin(), tp.end() - 1);
        for (long j = 0; j < m; ++j)
            for (long q = p[j]; q < p[j + 1]; ++q) ti[w[i[q]]++] = j;
        G = amd_graph_ata(m, n, tp.data(), ti.data(), -1);
    }
    // The graph holds every off-diagonal pair twice and no diagonal, so half its entries plus n is
    // the size of one triangle. A tridiagonal matrix with n = 4 has 6 graph entries and gives 4 +
    // 3 = 7. This must be read before amd_quotient, which gives up G.Cp.
    c.matrix_entries = static_cast<R>(n) + static_cast<R>(G.Cp[static_cast<std::size_t>(n)]) / 2;
    if (G.Ci.empty()) G.Ci.resize(1);
    // amd_quotient writes n+1 entries, the last being its collector node n, so the buffer is one
    // longer than perm and only the first n are copied.
    std::vector<long> P(static_cast<std::size_t>(n + 1));
    amd_quotient(G, dense, aggressive, P.data());
    std::copy(P.begin(), P.begin() + n, perm);
    return true;
}

// COLAMD on the pattern of A' (or A(:,f)' with a checked column subset f; rows of A ordered) into
// perm (nrow entries), with the knobs of methods[index] when index < 9.
template <class R>
bool lap_chol_colamd(lap_common<R>& c, const lap_sparse<R>& A, int index, long* perm, const long* fset = nullptr,
                     std::uint64_t fsize = 0)
{
    if (!lap_valid_kind(A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::colamd_kind);
    }
    const std::uint64_t nrow = A.nrow, ncol = A.ncol;
    // The first test keeps 4 * nrow below 2^64, so the product handed to the overflow check has
    // not wrapped already.
    if (nrow >= (std::uint64_t(1) << 62) || detail::lap_add_overflows(ncol, 4 * nrow))
        lap_error(c, LAP_TOO_LARGE, "矩阵无效或太大。", site::colamd_size);
    c.status = LAP_OK;
    std::vector<long> p, i;
    detail::lap_stored_pattern(A, p, i, fset, fsize);
    const long m = static_cast<long>(p.size()) - 1, n = static_cast<long>(nrow);
    // At: the columns of At are the rows of A.
    std::vector<long> tp(static_cast<std::size_t>(n + 1), 0), ti(std::max<std::size_t>(i.size(), 1));
    for (long q = 0; q < p[m]; ++q) ++tp[i[q] + 1];
    for (long r = 0; r < n; ++r) tp[r + 1] += tp[r];
    {
        std::vector<long> w(tp.begin(), tp.end() - 1);
        for (long j = 0; j < m; ++j)
            for (long q = p[j]; q < p[j + 1]; ++q) ti[w[i[q]]++] = j;
    }
    double knobs[20];
    lap_colamd_default_knobs(knobs);
    // Methods 0 to 8 bring their own knobs. For a higher index only the dense-row knob is changed,
    // to -1, and the others keep the defaults filled in above.
    if (index < 9) {
        knobs[0] = static_cast<double>(c.methods[index].dense_threshold2);
        knobs[1] = static_cast<double>(c.methods[index].dense_threshold);
        knobs[2] = static_cast<double>(c.methods[index].aggressive);
    } else {
        knobs[0] = -1;
    }
    std::vector<long> P(static_cast<std::size_t>(n + 1));
    long stats[20];
    // A refusal by COLAMD is reported through status and false, not raised, so the analysis can go
    // on to its next method.
    if (!lap_colamd(m, n, tp.data(), ti.data(), P.data(), knobs, stats)) {
        c.status = LAP_INVALID;
        return false;
    }
    std::copy(P.begin(), P.begin() + n, perm);
    return true;
}

// New symbolic factor of A (symmetric: A itself, either triangle; unsymmetric: A*A', or
// A(:,f)*A(:,f)' with f = fset[0..fsize)), or a raise. user_perm (nrow entries) is the permutation
// of the given-ordering methods, which are skipped without it. purpose goes to the supernodal
// analysis. parent_out, when given, receives the tree of the chosen, postordered ordering.
template <class R>
SparseFactor<R>* lap_chol_analyze(lap_common<R>& c, const lap_sparse<R>* A, const long* user_perm = nullptr,
                                  const long* fset = nullptr, std::uint64_t fsize = 0,
                                  std::vector<long>* parent_out = nullptr, int purpose = 1)
{
    if (!A) {
        // An earlier out-of-memory status is left standing and nothing is raised, so the first
        // failure is the one the caller sees.
        if (c.status == LAP_OUT_OF_MEMORY) return nullptr;
        lap_error(c, LAP_INVALID, "空指针。", site::analyze_null);
    }
    if (!lap_valid_kind(*A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return nullptr;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::analyze_kind);
    }
    c.selected_method = -1;
    c.status = LAP_OK;
    const std::uint64_t un = A->nrow;
    // Keeps sums of up to six times n within 64 bits.
    if (un > std::numeric_limits<std::uint64_t>::max() / 6) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::analyze_size);
    const long n = static_cast<long>(un);
    const bool sym = A->stype != 0;
    if (sym) {
        fset = nullptr;
        fsize = 0;
    } else if (fset) {
        detail::lap_check_fset(c, *A, fset, fsize);
    }
    // Strategy.
    int tries = 0;
    // fallback adds one AMD attempt when every listed method fails. The default strategy, used
    // when method_count is below 1, leaves it off because AMD is already its second entry; it also
    // overwrites the orderings of methods 0 to 2.
    bool fallback = false, early_stop = false;
    const int m = c.method_count;
    if (m > 8) {
        tries = 9;
        fallback = true;
    } else if (m >= 2) {
        tries = m;
        fallback = true;
    } else if (m == 1) {
        tries = 1;
        fallback = c.methods[0].ordering == 3 || c.methods[0].ordering == 4;
    } else {
        c.methods[0].ordering = 1;
        c.methods[1].ordering = 2;
        c.methods[2].ordering = c.default_dissection ? 4 : 3;
        tries = 3;
        early_stop = true;
    }
    std::unique_ptr<SparseFactor<R>, void (*)(SparseFactor<R>*)> L(nullptr, [](SparseFactor<R>*) {});
    // The factor belongs to the guard until the end of the function, so every early return and
    // every raise releases it. On success guard.f is cleared and the caller owns the factor, its
    // arrays as well as the header.
    SparseFactor<R>* made = lap_new_factor(c, n);
    struct factor_guard {
        lap_common<R>& c;
        SparseFactor<R>* f;
        ~factor_guard()
        {
            if (f) {
                lap_free_factor(c, *f);
                delete f;
            }
        }
    } guard{c, made};
    // One spare entry: an empty matrix still hands arrays to the routines.
    const std::size_t un_sz = static_cast<std::size_t>(n) + 1;
    std::vector<long> best_parent(un_sz, -1), perm(un_sz), counts(un_sz), parent(un_sz), post(un_sz), first(un_sz),
        depth(un_sz);
    std::iota(perm.begin(), perm.end(), 0L);
    c.matrix_entries = -1;
    std::int32_t worst = 0;
    bool have = false, exact_perm = false;
    R best = 0, exact_lnz = 0, exact_flops = 0;
    // Runs one ordering and keeps it if it beats the best so far. perm and the tree arrays are
    // scratch shared by all attempts; the winner is copied out to made and best_parent, so a later
    // attempt may overwrite them.
    auto try_method = [&](int index, int code) {
        c.current_method = index;
        c.lnz = -1;
        c.flops = -1;
        bool ok = false;
        switch (code) {
        case 0:
            std::iota(perm.begin(), perm.end(), 0L);
            ok = lap_chol_analyze_ordering(c, A, 0, perm.data(), fset, fsize, parent.data(), post.data(),
                                           counts.data(), first.data(), depth.data());
            break;
        case 1:
            // Skipping leaves the status, perm and exact_perm as they were, so a missing
            // permutation is not counted as a failure. If this was the only method and there is no
            // fallback, the analysis ends in the raise below with LAP_INVALID.
            if (!user_perm) return;
            std::copy(user_perm, user_perm + n, perm.begin());
            ok = lap_chol_analyze_ordering(c, A, 1, perm.data(), fset, fsize, parent.data(), post.data(),
                                           counts.data(), first.data(), depth.data());
            break;
        case 2:
        case 5:
            // COLAMD orders A*A' and so suits only an unsymmetric A; a symmetric one gets AMD for
            // code 5 as well.
            if (code == 2 || sym) ok = lap_chol_amd(c, *A, index, perm.data(), fset, fsize);
            else ok = lap_chol_colamd(c, *A, index, perm.data(), fset, fsize);
            if (ok && c.status >= 0)
                ok = lap_chol_analyze_ordering(c, A, code, perm.data(), fset, fsize, parent.data(), post.data(),
                                               counts.data(), first.data(), depth.data());
            // The exact counts replace the ordering's estimate; keep its symmetric entry count.
            break;
        case 3:
        case 4:
            // The permutation the last method left was counted exactly: the same counts again.
            if (exact_perm) {
                c.lnz = exact_lnz;
                c.flops = exact_flops;
                ok = true;
                break;
            }
            ok = lap_chol_analyze_ordering(c, A, code, perm.data(), fset, fsize, parent.data(), post.data(),
                                           counts.data(), first.data(), depth.data());
            break;
        default: c.status = LAP_INVALID; break;
        }
        // A failed method does not end the analysis. The most negative status is kept for the
        // final raise, status is cleared for the next method, and exact_perm is dropped because
        // perm may no longer match the saved counts.
        if (!ok || c.status < 0) {
            worst = std::min(worst, c.status);
            c.status = LAP_OK;
            exact_perm = false;
            return;
        }
        exact_perm = true;
        exact_lnz = c.lnz;
        exact_flops = c.flops;
        if (index < 10) {
            c.methods[index].lnz = c.lnz;
            c.methods[index].flops = c.flops;
        }
        // The comparison is strict, so of two methods with equal lnz the earlier one stays
        // selected.
        if (!have || c.lnz < best) {
            have = true;
            best = c.lnz;
            c.selected_method = index;
            made->ordering_used = static_cast<std::uint32_t>(code);
            std::copy(perm.begin(), perm.begin() + n, made->fill_perm);
            std::copy(counts.begin(), counts.begin() + n, made->col_counts);
            best_parent = parent;
        }
        // Under the default strategy a good AMD result ends the search: setting tries to 0 stops
        // the loop around this call. With matrix_entries = 10000 and lnz = 40000, lnz is below 5 *
        // 10000, so the third method is not tried. matrix_entries is the value the AMD attempt has
        // just set.
        if (early_stop && code == 2 && (c.flops < 500 * c.lnz || c.lnz < 5 * c.matrix_entries)) tries = 0;
    };
    int tried = 0;
    for (int index = 0; index < tries; ++index, ++tried) try_method(index, c.methods[index].ordering);
    // tried is the number of methods run, so the fallback takes the next slot, at most 9. In slots
    // up to 8 it uses the knobs stored there; in slot 9 lap_chol_amd uses its own defaults.
    if (!have && fallback) try_method(std::min(tried, 9), 2);
    if (!have) lap_error(c, worst < 0 ? worst : LAP_INVALID, "所有方法均失败。", site::analyze_failed);
    // c.lnz and c.flops still describe the last method tried, which need not be the selected one.
    // They are restored before the layout choice below divides one by the other.
    const lap_method<R>& chosen = c.methods[c.selected_method];
    c.lnz = chosen.lnz;
    c.flops = chosen.flops;
    if (c.postorder) {
        // Relabels the columns so that post[k] becomes column k; permutation and counts move
        // along, and parents are renamed through inv. With old parents {3,2,3,-1} and post =
        // {1,2,0,3}, inv is {2,0,1,3}: new column 0 is old column 1, whose parent 2 is now called
        // 1. If fewer than n columns were placed, the ordering stays as it was.
        if (lap_chol_postorder(c, best_parent.data(), un, made->col_counts, post.data()) == n) {
            std::vector<long> inv(un_sz), old_perm(made->fill_perm, made->fill_perm + n),
                old_counts(made->col_counts, made->col_counts + n), old_parent = best_parent;
            for (long k = 0; k < n; ++k) inv[post[k]] = k;
            for (long k = 0; k < n; ++k) {
                made->fill_perm[k] = old_perm[post[k]];
                made->col_counts[k] = old_counts[post[k]];
                const long pa = old_parent[post[k]];
                best_parent[k] = pa == -1 ? -1 : inv[pa];
            }
            // A value of 0 tells the code below and lap_chol_factorize to ignore fill_perm.
            // Postordering may have changed a natural ordering, so the value must become nonzero
            // or the permutation would not be applied.
            if (made->ordering_used == 0) made->ordering_used = 6;
        }
    }
    if (c.status < 0) return nullptr;
    best_parent.resize(static_cast<std::size_t>(n));
    // Mode 2 or more always gives the supernodal layout and mode 0 never does. Mode 1 decides by
    // work per factor entry: 8000000 flops over 100000 entries is 80, supernodal if
    // supernodal_switch is at most 80. The test lnz > 0 guards the division.
    const bool super = c.supernodal_mode >= 2 ||
                       (c.supernodal_mode == 1 && c.lnz > 0 && c.flops / c.lnz >= c.supernodal_switch);
    if (super) {
        // Pattern operands of the permuted matrix: S stored upper (or A(p,:)) and, for an
        // unsymmetric A, F = S'.
        const long* p = made->ordering_used ? made->fill_perm : nullptr;
        // S and F only borrow from these owners or from A itself, so t1 and t2 must live until
        // lap_super_symbolic has returned.
        detail::lap_owned<R> t1(c), t2(c);
        const lap_sparse<R>* S = A;
        const lap_sparse<R>* F = nullptr;
        if (A->stype != 0 && p) {
            t1.reset(detail::lap_permuted_upper(c, *A, p));
            S = t1.m;
        } else if (A->stype < 0) {
            t1.reset(lap_transpose(c, A, 0, p, nullptr, 0));
            S = t1.m;
        } else if (A->stype == 0) {
            // The transpose comes first because it applies both the row permutation and the column
            // subset. Transposing it again gives A(p,f), needed only when there is a permutation;
            // otherwise S stays A.
            t1.reset(lap_transpose(c, A, 0, p, fset, fsize));
            F = t1.m;
            if (p && t1.m) {
                t2.reset(lap_transpose(c, t1.m, 0, nullptr, nullptr, 0));
                S = t2.m;
            }
        }
        if (c.status < 0 || !S || (A->stype == 0 && !F)) return nullptr;
        if (!lap_super_symbolic(c, purpose, S, F, best_parent.data(), made) || c.status < 0) return nullptr;
    }
    // Moved out only after everything that can fail, so parent_out is left untouched when the
    // analysis fails.
    if (parent_out) *parent_out = std::move(best_parent);
    guard.f = nullptr;
    return made;
}

// Pivot test against a positive pivot_bound.
template <class R> R lap_check_pivot(lap_common<R>& c, R v)
{
    // Only the magnitude is tested: with a bound of 1e-8, -1e-3 passes and 1e-10 is counted and
    // raised. A NaN fails every comparison, so it is tested first and returned unchanged.
    const R t = c.pivot_bound;
    if (std::isnan(v)) return v;
    if ((v >= 0 && v >= t) || (v < 0 && v <= -t)) return v;
    c.pivot_bound_hits += 1;
    lap_error(c, LAP_SMALL_PIVOT, "主元值低于临界阈值。", site::small_pivot);
}

namespace detail {
// Rows first_row .. end_row-1 of L L' (or L D L') of an upper-stored A, or of A*F.
template <class R, class V>
bool lap_rowfac_rows(lap_common<R>& c, const lap_sparse<R>& A, const lap_sparse<R>* F, R shift, long first_row,
                     long end_row, SparseFactor<R>& L)
{
    const long n = L.dim;
    // A symbolic factor is first given value arrays. A numeric one that is refactored in full
    // drops its old entries by setting each column back to its diagonal. With a partial row range
    // neither happens, and the new rows are added to the columns already there.
    if (L.xtype == 0) {
        lap_change_factor(c, L, static_cast<std::uint32_t>(A.xtype), L.is_cholesky, 0, 0, 1);
        if (c.status < 0) return false;
    } else if (first_row == 0 && end_row == n) {
        L.fail_column = n;
        for (long j = 0; j < n; ++j) L.col_len[j] = 1;
    }
    const bool sym = A.stype > 0;
    const bool ll = L.is_cholesky != 0;
    const lap_values<R, V> av{A.x, A.z, A.xtype};
    // W holds the values of row k and is all zero between rows: each position is cleared when it
    // is read out below. flag[i] == k means that i has been reached for row k, so flag needs no
    // clearing.
    std::vector<V> W(static_cast<std::size_t>(n), V(0));
    std::vector<long> flag(static_cast<std::size_t>(n), -1), path(static_cast<std::size_t>(n)),
        list(static_cast<std::size_t>(n));
    for (long k = first_row; k < end_row; ++k) {
        flag[k] = k;
        long top = n;
        // Follows the elimination tree from i towards k and puts the new nodes in front of list,
        // so every column comes before its ancestors. Suppose 0 leads to 2, 2 to 3, and 1 to 3:
        // starting at 0 gives 0,2,3, and then starting at 1 stops at the flagged 3 and gives
        // 1,0,2,3.
        auto walk = [&](long i) {
            long len = 0;
            while (flag[i] != k) {
                path[len++] = i;
                flag[i] = k;
                if (L.col_len[i] < 2) break;
                // The second entry of column i is its parent in the tree. This holds because rows
                // are appended in increasing k, so the first entry below the diagonal has the
                // smallest row. A column with fewer than two entries has no parent yet.
                i = L.row_idx[L.col_start[i] + 1];
                if (i >= k) break;
            }
            while (len > 0) list[--top] = path[--len];
        };
        if (sym) {
            for (long q = A.p[k]; q < lap_col_end(A, k); ++q) {
                const long i = A.i[q];
                // Only the upper triangle counts. In a sorted column nothing useful can follow; in
                // an unsorted one the remaining entries must still be looked at.
                if (i > k) {
                    if (A.sorted) break;
                    continue;
                }
                W[i] = av.get(q);
                if (i != k) walk(i);
            }
        } else {
            const lap_values<R, V> fv{F->x, F->z, F->xtype};
            for (long t = F->p[k]; t < lap_col_end(*F, k); ++t) {
                const long j = F->i[t];
                const V f = fv.get(t);
                for (long q = A.p[j]; q < lap_col_end(A, j); ++q) {
                    const long i = A.i[q];
                    if (i > k) {
                        if (A.sorted) break;
                        continue;
                    }
                    // Several columns j can reach the same row i, so the products are summed to
                    // form entry (i,k) of A*F.
                    W[i] += av.get(q) * f;
                    if (i != k) walk(i);
                }
            }
        }
        R d = lap_re(W[k]) + shift;
        const R im = lap_im(W[k]);
        // A symmetric operand must have a real diagonal. The negated comparison also catches a NaN
        // imaginary part.
        const bool nonreal = sym && !(im == 0);
        W[k] = V(0);
        // Sparse triangular solve, one column at a time, with the pivot d reduced as it goes. For
        // the matrix with rows 4,2 and 2,5 and k = 1, LL' has delta = 2, y = 1, d = 5 - 1 = 4 and
        // stores 1; LDL' has delta = 4, w = 2, d = 5 - 4/4 = 4 and stores 0.5.
        for (long t = top; t < n; ++t) {
            const long i = list[t];
            const V w = W[i];
            W[i] = V(0);
            const long p = L.col_start[i], cl = L.col_len[i];
            const lap_values<R, V> lv{L.vals, L.imag_vals, static_cast<std::int32_t>(L.xtype)};
            const R delta = lap_re(lv.get(p));
            V entry(0);
            // From a failed column on, or at a zero pivot, nothing is divided. A zero is still
            // stored for row k, so the pattern, and with it the parent links used by walk, stays
            // complete.
            if (!(i >= L.fail_column || delta == 0)) {
                if (ll) {
                    const V y = w / delta;
                    for (long q = p + 1; q < p + cl; ++q) W[L.row_idx[q]] -= lv.get(q) * y;
                    d -= lap_abs2(y);
                    entry = lap_conj(y);
                } else {
                    for (long q = p + 1; q < p + cl; ++q) W[L.row_idx[q]] -= lv.get(q) * w;
                    d -= lap_abs2(w) / delta;
                    entry = lap_conj(w) / delta;
                }
            }
            long slot = p + cl;
            // Column i may run up to the start of the column that follows it in storage, which is
            // col_next[i] and not necessarily i + 1. After growing, the start is read again and lw
            // is built anew, since slot and lv were taken from the old arrays.
            if (slot >= L.col_start[L.col_next[i]]) {
                bool grown = false;
                try {
                    grown = lap_grow_column(c, L, i, static_cast<std::uint64_t>(cl + 1));
                } catch (...) {
                    throw;
                }
                if (!grown) return false;
                slot = L.col_start[i] + cl;
            }
            const lap_values<R, V> lw{L.vals, L.imag_vals, static_cast<std::int32_t>(L.xtype)};
            L.row_idx[slot] = k;
            lw.set(slot, entry);
            L.col_len[i] = cl + 1;
        }
        R v = 0;
        if (k < L.fail_column) {
            // A positive pivot_bound replaces the definiteness test by the magnitude test of
            // lap_check_pivot. Otherwise LL' needs d > 0, while LDL' accepts a negative d and
            // stops only at zero.
            if (c.pivot_bound > 0) {
                v = ll ? std::sqrt(lap_check_pivot(c, std::abs(d))) : lap_check_pivot(c, d);
            } else if (ll) {
                if (d <= 0 || nonreal) {
                    // Set before the raise, so the factor records which column failed.
                    L.fail_column = k;
                    lap_error(c, LAP_NOT_POSDEF, "非正定。", site::rowfac_not_posdef);
                }
                v = std::sqrt(d);
            } else {
                if (d == 0 || nonreal) {
                    L.fail_column = k;
                    lap_error(c, LAP_NOT_POSDEF, "非正定。", site::rowfac_not_posdef);
                }
                v = d;
            }
        }
        // The diagonal, the pivot itself for LDL' or its square root for LL', occupies the first
        // slot of its column, where later rows read it as delta.
        const long p = L.col_start[k];
        L.row_idx[p] = k;
        const lap_values<R, V> lw{L.vals, L.imag_vals, static_cast<std::int32_t>(L.xtype)};
        lw.set(p, V(v));
    }
    return true;
}
}  // namespace detail

// Simplicial row factorization of an upper-stored A (or of A*F for an unsymmetric A) plus shift
// on the diagonal, rows first_row .. end_row-1, into the simplicial factor L.
template <class R>
bool lap_rowfac(lap_common<R>& c, const lap_sparse<R>* A, const std::type_identity_t<lap_sparse<R>>* F,
                const std::type_identity_t<R>* shift, long first_row, long end_row, SparseFactor<R>* L)
{
    // Returns false without a message when memory had already run out, so that status is kept; any
    // other case raises LAP_INVALID.
    auto quiet_or = [&](const lap_site& where, const char* text) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, text, where);
    };
    if (!A || !L) return quiet_or(site::rowfac_null, "空指针。");
    if (A->xtype < 1 || A->xtype > 3 || !A->x || (A->xtype == 3 && !A->z))
        return quiet_or(site::rowfac_kind, "不支持的数据类型。");
    if (L->xtype > 3 || (L->xtype != 0 && !L->vals) || (L->xtype == 3 && !L->imag_vals))
        return quiet_or(site::rowfac_kind, "不支持的数据类型。");
    if (L->xtype != 0 && static_cast<std::int32_t>(L->xtype) != A->xtype)
        lap_error(c, LAP_INVALID, "输入模式不匹配。", site::rowfac_mismatch);
    if (L->is_supernodal) lap_error(c, LAP_INVALID, "仅支持单纯形分解。", site::rowfac_super);
    if (A->stype == 0 && !F) return quiet_or(site::rowfac_null, "空指针。");
    if (A->stype == 0 && F->xtype != A->xtype) lap_error(c, LAP_INVALID, "输入模式不匹配。", site::rowfac_mismatch);
    if (A->stype < 0) lap_error(c, LAP_INVALID, "不支持下三角对称矩阵。", site::rowfac_lower);
    // Compared as unsigned, so a negative end_row becomes a huge value and is rejected too.
    if (static_cast<std::uint64_t>(L->dim) < static_cast<std::uint64_t>(end_row))
        lap_error(c, LAP_INVALID, "输入不合法。", site::rowfac_range);
    if (static_cast<std::uint64_t>(L->dim) != A->nrow) lap_error(c, LAP_INVALID, "输入维度不匹配。", site::rowfac_dims);
    c.status = LAP_OK;
    const R s = shift ? shift[0] : R(0);
    // Type 1 is real. Types 2 and 3 share the complex kernel, with lap_values covering the
    // difference between one value array and separate real and imaginary arrays.
    if (A->xtype == 1) return detail::lap_rowfac_rows<R, R>(c, *A, F, s, first_row, end_row, *L);
    return detail::lap_rowfac_rows<R, std::complex<R>>(c, *A, F, s, first_row, end_row, *L);
}

// Numeric factorization of A (the matrix L was analysed from; an unsymmetric A gives A*A', or
// A(:,f)*A(:,f)' with f = fset[0..fsize)) with shift[0] on the diagonal; L is factorized in place
// and, unless final_as_is, brought to the final form.
template <class R>
bool lap_chol_factorize(lap_common<R>& c, const lap_sparse<R>* A, const std::type_identity_t<R>* shift,
                        const long* fset, std::uint64_t fsize, SparseFactor<R>* L)
{
    if (A->nrow != static_cast<std::uint64_t>(L->dim)) throw std::runtime_error(lap_translate("输入矩阵维度不匹配。"));
    if (A->stype != 0 && A->nrow != A->ncol) throw std::runtime_error(lap_translate("矩阵无效。!"));
    if (A->stype != 0) {
        fset = nullptr;
        fsize = 0;
    }
    // Must be exactly zero before the operands are built: the checks after the transposes treat
    // any nonzero status as failure, so a value left from an earlier call would stop the
    // factorization.
    c.status = LAP_OK;
    const long* p = L->ordering_used ? L->fill_perm : nullptr;
    detail::lap_owned<R> t1(c), t2(c);
    const lap_sparse<R>* A1 = A;
    const lap_sparse<R>* F = nullptr;
    if (L->is_supernodal) {
        // The supernodal kernel wants a lower-stored operand (or A(p,:) and its transpose).
        if (A->stype > 0) {
            // Each transpose swaps the stored triangle. An upper-stored A therefore needs one to
            // become lower, while a lower-stored A needs none without a permutation and two with
            // one: the first permutes and the second restores the triangle.
            t1.reset(lap_transpose(c, A, 2, p, nullptr, 0));
            A1 = t1.m;
        } else if (A->stype < 0) {
            if (p) {
                t1.reset(lap_transpose(c, A, 2, p, nullptr, 0));
                if (t1.m) t2.reset(lap_transpose(c, t1.m, 2, nullptr, nullptr, 0));
                A1 = t2.m;
            }
        } else {
            t1.reset(lap_transpose(c, A, 2, p, fset, fsize));
            F = t1.m;
            if (p) {
                if (t1.m) t2.reset(lap_transpose(c, t1.m, 2, nullptr, nullptr, 0));
                A1 = t2.m;
            }
        }
        if (c.status != 0 || !A1 || (A->stype == 0 && !F)) return false;
        lap_chol_super_numeric(c, A1, F, shift, L);
        // The status is saved because the conversion may overwrite it. A positive status still
        // lets the conversion run, and the maximum at the end keeps it: d = 1 followed by 0
        // returns with status 1 and true.
        const std::int32_t d = c.status;
        // The copies go before the conversion adds the row indices, unless the refresh reads them.
        if (!c.final_resymbolic) {
            t2.reset();
            t1.reset();
        }
        std::int32_t after = d;
        if (!c.final_as_is && d >= 0) {
            if (lap_change_factor(c, *L, L->xtype, c.final_ll, c.final_supernodal, c.final_packed,
                                  c.final_monotonic) &&
                c.final_resymbolic && !L->is_supernodal)
                lap_resymbol(c, A1, fset, fsize, c.final_packed, L);
            after = c.status;
        }
        c.status = std::max(d, after);
        return c.status >= 0;
    }
    // The row factorization wants an upper-stored operand (or A(p,:) and its transpose).
    if (A->stype > 0) {
        // The row kernel wants the opposite triangle from the supernodal one, so the counts are
        // reversed: an upper-stored A needs no transpose without a permutation and two with one, a
        // lower-stored A exactly one.
        if (p) {
            t1.reset(lap_transpose(c, A, 2, p, nullptr, 0));
            if (t1.m) t2.reset(lap_transpose(c, t1.m, 2, nullptr, nullptr, 0));
            A1 = t2.m;
        }
    } else if (A->stype < 0) {
        t1.reset(lap_transpose(c, A, 2, p, nullptr, 0));
        A1 = t1.m;
    } else {
        t1.reset(lap_transpose(c, A, 2, p, fset, fsize));
        F = t1.m;
        if (p) {
            if (t1.m) t2.reset(lap_transpose(c, t1.m, 2, nullptr, nullptr, 0));
            A1 = t2.m;
        }
    }
    if (c.status != 0 || !A1 || (A->stype == 0 && !F)) return false;
    // Set before the factorization because lap_rowfac_rows reads it to choose between LL' and
    // LDL'.
    L->is_cholesky = c.final_ll ? 1 : 0;
    // A fresh factor that will end up packed gets no spare room per column. The setting belongs to
    // the caller's lap_common, so it is put back on the normal path and when lap_rowfac raises.
    const std::uint64_t slack = c.column_growth_extra;
    if (L->xtype == 0 && c.final_packed) c.column_growth_extra = 0;
    bool ok;
    try {
        ok = lap_rowfac(c, A1, F, shift, 0, L->dim, L);
    } catch (...) {
        c.column_growth_extra = slack;
        throw;
    }
    c.column_growth_extra = slack;
    const std::int32_t d = c.status;
    // The permuted copies are no longer needed and go before the conversion, which may allocate.
    t2.reset();
    t1.reset();
    std::int32_t after = d;
    if (ok && !c.final_as_is && d >= 0) {
        lap_change_factor(c, *L, L->xtype, L->is_cholesky, 0, c.final_packed, c.final_monotonic);
        after = c.status;
    }
    c.status = std::max(d, after);
    return c.status >= 0;
}

// Shorthand for the whole matrix, without a column subset.
template <class R>
bool lap_chol_factorize(lap_common<R>& c, const lap_sparse<R>* A, const std::type_identity_t<R>* shift,
                        SparseFactor<R>* L)
{
    return lap_chol_factorize(c, A, shift, nullptr, 0, L);
}

}  // namespace zelv::LAP
