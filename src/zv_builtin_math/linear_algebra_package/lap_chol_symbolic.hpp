#pragma once
// Elimination tree, postorder and column counts of package matrices, and one candidate ordering
// analysed end to end. Thin wrappers over the plain-array cores of lap_etree.hpp, reading only
// the pattern (column ends of unpacked matrices honoured) and working in the operation's
// workspace. Statistics: lnz (predicted factor entries), flops (sum of squared counts),
// matrix_entries (symmetric input: n plus the entries below the diagonal).
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "lap_etree.hpp"
#include "lap_sparse_transpose.hpp"

namespace zelv::LAP {

namespace site {
#define ZV_LAP_PATH "math/modules/linear_algebra_package/src/"
inline constexpr lap_site etree_null{ZV_LAP_PATH "lap_chol_etree_impl", 88};
inline constexpr lap_site etree_kind{ZV_LAP_PATH "lap_chol_etree_impl", 91};
inline constexpr lap_site etree_size{ZV_LAP_PATH "lap_chol_etree_impl", 104};
inline constexpr lap_site etree_lower{ZV_LAP_PATH "lap_chol_etree_impl", 142};
inline constexpr lap_site postorder_null{ZV_LAP_PATH "lap_chol_postorder", 97};
inline constexpr lap_site counts_null{ZV_LAP_PATH "lap_chol_rowcolcounts", 211};
inline constexpr lap_site counts_kind{ZV_LAP_PATH "lap_chol_rowcolcounts", 215};
inline constexpr lap_site counts_upper{ZV_LAP_PATH "lap_chol_rowcolcounts", 221};
inline constexpr lap_site counts_size{ZV_LAP_PATH "lap_chol_rowcolcounts", 236};
inline constexpr lap_site counts_fset{ZV_LAP_PATH "lap_chol_rowcolcounts", 287};
#undef ZV_LAP_PATH
}  // namespace site

namespace detail {
// Column ends of A: p + 1 when packed, else p[j] + nz[j] (negative counts as empty).
template <class R> std::vector<long> lap_col_ends(const lap_sparse<R>& A)
{
    std::vector<long> e(static_cast<std::size_t>(A.ncol));
    for (std::uint64_t j = 0; j < A.ncol; ++j) e[j] = A.packed ? A.p[j + 1] : A.p[j] + std::max(A.nz[j], 0L);
    return e;
}

inline bool lap_add_overflows(std::uint64_t a, std::uint64_t b) { return a > std::numeric_limits<std::uint64_t>::max() - b; }
}  // namespace detail

// Tree of an upper-stored A (entries on or below the diagonal ignored), or of A'A for an
// unsymmetric A; parent receives ncol entries.
template <class R> bool lap_chol_etree(lap_common<R>& c, const lap_sparse<R>* A, long* parent)
{
    if (!A || !parent) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "空指针。", site::etree_null);
    }
    if (!lap_valid_kind(*A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::etree_kind);
    }
    c.status = LAP_OK;
    const bool sym = A->stype != 0;
    if (!sym && detail::lap_add_overflows(A->nrow, A->ncol))
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::etree_size);
    const std::uint64_t need = sym ? A->nrow : A->nrow + A->ncol;
    if (!lap_ensure_int_work(c, need) || c.status < 0) return false;
    if (A->stype < 0) lap_error(c, LAP_INVALID, "不支持对称下三角矩阵。", site::etree_lower);
    const std::vector<long> ends = detail::lap_col_ends(*A);
    etree_pattern(static_cast<long>(A->nrow), static_cast<long>(A->ncol), A->p, ends.data(), A->i, !sym, parent,
                  c.int_work.data());
    return true;
}

// Postorder of the forest parent (n nodes), children by increasing weight when weight is given;
// returns the nodes placed (below n when some parent is neither -1 nor a node), -1 on failure.
template <class R> long lap_chol_postorder(lap_common<R>& c, const long* parent, std::uint64_t n, const long* weight,
                                           long* post)
{
    if (!parent || !post) {
        if (c.status == LAP_OUT_OF_MEMORY) return -1;
        lap_error(c, LAP_INVALID, "空指针。", site::postorder_null);
    }
    c.status = LAP_OK;
    if (n > std::numeric_limits<std::uint64_t>::max() / 2) throw std::runtime_error(lap_translate("问题规模太大。"));
    if (!lap_ensure_work(c, n, 2 * n) || c.status < 0) return -1;
    return postorder_pattern(parent, static_cast<long>(n), weight, post, c.row_heads.data(), c.int_work.data());
}

// Column counts, first descendants and depths of the factor of a lower-stored A, or of
// A(:,f)*A(:,f)' for an unsymmetric A (f = fset, or all columns), on its tree and postorder.
template <class R>
bool lap_chol_rowcolcounts(lap_common<R>& c, const lap_sparse<R>* A, const long* fset, std::uint64_t fset_len,
                           const long* parent, const long* post, long* col_count, long* first_desc, long* depth)
{
    if (!A || !parent || !post || !col_count || !first_desc || !depth) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "空指针。", site::counts_null);
    }
    if (!lap_valid_kind(*A)) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::counts_kind);
    }
    if (A->stype > 0) lap_error(c, LAP_INVALID, "不支持对称上三角矩阵。", site::counts_upper);
    c.status = LAP_OK;
    const long n = static_cast<long>(A->nrow);
    const bool sym = A->stype != 0;
    const std::uint64_t un = A->nrow;
    if (un > std::numeric_limits<std::uint64_t>::max() / 2 || (!sym && detail::lap_add_overflows(2 * un, A->ncol)))
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::counts_size);
    std::vector<long> sel;
    if (!sym && fset) {
        std::vector<char> seen(A->ncol, 0);
        sel.reserve(fset_len);
        for (std::uint64_t k = 0; k < fset_len; ++k) {
            const long j = fset[k];
            if (j < 0 || static_cast<std::uint64_t>(j) >= A->ncol || seen[j])
                lap_error(c, LAP_INVALID, "fset 无效。", site::counts_fset);
            seen[j] = 1;
            sel.push_back(j);
        }
    }
    const std::uint64_t lists = sym ? 0 : A->ncol;
    if (!lap_ensure_work(c, un, 4 * un + 1 + lists) || c.status < 0) return false;
    const std::vector<long> ends = detail::lap_col_ends(*A);
    colcounts_core(n, static_cast<long>(A->ncol), A->p, ends.data(), A->i, parent, post, !sym,
                   sym || !fset ? nullptr : sel.data(), static_cast<long>(sel.size()), col_count, first_desc,
                   c.int_work.data());
    for (long k = n - 1; k >= 0; --k) {
        const long j = post[k];
        depth[j] = parent[j] == -1 ? 0 : depth[parent[j]] + 1;
    }
    std::fill(c.row_flags.begin(), c.row_flags.end(), -1);
    c.mark = 0;
    R lnz = 0, flops = 0;
    for (long j = 0; j < n; ++j) {
        const R cj = static_cast<R>(col_count[j]);
        lnz += cj;
        flops += cj * cj;
    }
    c.lnz = lnz;
    c.flops = flops;
    if (sym) {
        std::uint64_t below = 0;
        for (long j = 0; j < n; ++j)
            for (long q = A->p[j]; q < ends[j]; ++q) below += A->i[q] > j;
        c.matrix_entries = static_cast<R>(un + below);
    }
    return true;
}

// One candidate ordering end to end: tree and postorder of A(p,p) (symmetric A, either
// triangle) or of the rows of A (unsymmetric A, factor of A(p,f)*A(p,f)'), and its counts when
// col_count is given. ordering 0 is the natural order (perm not read).
template <class R>
bool lap_chol_analyze_ordering(lap_common<R>& c, const lap_sparse<R>* A, int ordering, const long* perm,
                               const long* fset, std::uint64_t fset_len, long* parent, long* post, long* col_count,
                               long* first_desc, long* depth)
{
    struct temp {
        lap_common<R>& c;
        lap_sparse<R>* m = nullptr;
        ~temp()
        {
            if (m) {
                lap_free_sparse(c, *m);
                delete m;
            }
        }
    };
    const long* p = ordering ? perm : nullptr;
    const bool counts = col_count != nullptr;
    temp t1{c}, t2{c};
    const lap_sparse<R>* tree_on = nullptr;
    const lap_sparse<R>* counts_on = nullptr;
    if (A && A->stype > 0) {
        if (p) {
            t1.m = lap_transpose(c, A, 0, p, nullptr, 0);  // A(p,p) lower
            if (t1.m) t2.m = lap_transpose(c, t1.m, 0, nullptr, nullptr, 0);
            tree_on = t2.m;
            counts_on = t1.m;
        } else {
            tree_on = A;
            if (counts) counts_on = t1.m = lap_transpose(c, A, 0, nullptr, nullptr, 0);
            else if (c.status != 0) return false;
        }
    } else if (A && A->stype < 0) {
        t1.m = lap_transpose(c, A, 0, p, nullptr, 0);  // upper
        tree_on = t1.m;
        if (p) {
            if (counts && t1.m) counts_on = t2.m = lap_transpose(c, t1.m, 0, nullptr, nullptr, 0);
        } else {
            counts_on = A;
        }
    } else {
        t1.m = lap_transpose(c, A, 0, p, fset, fset_len);  // ncol x nrow
        tree_on = t1.m;
        if (p) {
            if (counts && t1.m) counts_on = t2.m = lap_transpose(c, t1.m, 0, nullptr, nullptr, 0);
        } else {
            counts_on = A;
        }
    }
    if (c.status != 0 || !tree_on || (counts && !counts_on)) return false;
    if (!lap_chol_etree(c, tree_on, parent)) {
        if (c.status == 0) c.status = LAP_INVALID;
        return false;
    }
    const std::uint64_t n = A->nrow;
    if (lap_chol_postorder(c, parent, n, nullptr, post) != static_cast<long>(n)) {
        if (c.status == 0) c.status = LAP_INVALID;
        return false;
    }
    if (!counts) return true;
    // The transposed unsymmetric operand keeps only the subset's columns: its full column range
    // is the subset.
    const bool sub = A->stype == 0 && fset && !p;
    return lap_chol_rowcolcounts(c, counts_on, sub ? fset : nullptr, sub ? fset_len : 0, parent, post, col_count,
                                 first_desc, depth);
}

}  // namespace zelv::LAP
