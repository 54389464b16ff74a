/*
 * Recomputes the exact pattern of each factor column from left to right and removes the stored
 * entries outside it. Column i may hold its diagonal, the rows that A contributes, and the rows
 * kept in its children, the earlier columns whose first kept row below the diagonal is i. Each
 * column is filtered before it is linked to its parent, so one pass is enough. Row marks, list
 * heads and integer work space are borrowed from c.
 */
#pragma once
// Drops the stored entries of a simplicial numeric factor that lie outside the exact pattern of
// the matrix it factorizes (A lower-stored, or A(:,f)*A(:,f)' for an unsymmetric A); optionally
// packs the columns and shrinks the storage to the entries kept.
#include <stdexcept>
#include "lap_factor.hpp"

namespace zelv::LAP {

namespace site {
inline constexpr lap_site resymbol_null{"math/modules/linear_algebra_package/src/lap_sparse_resymbol", 60};
inline constexpr lap_site resymbol_kind{"math/modules/linear_algebra_package/src/lap_sparse_resymbol", 66};
}  // namespace site

template <class R>
bool lap_resymbol(lap_common<R>& c, const lap_sparse<R>* A, const long* fset, std::uint64_t fset_len, int pack,
                  SparseFactor<R>* L)
{
    if (!A || !L) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "空指针。", site::resymbol_null);
    }
    if (!lap_valid_kind(*A) || L->xtype < 1 || L->xtype > 3 || !L->vals || (L->xtype == 3 && !L->imag_vals)) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::resymbol_kind);
    }
    if (A->stype > 0) throw std::runtime_error(lap_translate("不支持上三角对称。"));
    if (L->is_supernodal) throw std::runtime_error(lap_translate("无法对超节点格式的L矩阵执行此操作。"));
    if (static_cast<long>(A->nrow) != L->dim) throw std::runtime_error(lap_translate("输入维度不匹配。"));
    c.status = LAP_OK;
    const long n = L->dim, ncol = static_cast<long>(A->ncol);
    const bool sym = A->stype != 0;
    const std::uint64_t un = static_cast<std::uint64_t>(n);
    std::uint64_t ints = 2 * un;
    // Work space is 2n for the child lists plus one link per column of A in the unsymmetric case;
    // both sums are tested for wraparound.
    if (ints < un || (!sym && ints + A->ncol < ints)) throw std::runtime_error(lap_translate("问题规模太大。"));
    if (!sym) ints += A->ncol;
    if (!lap_ensure_work(c, un, ints) || c.status < 0) return false;
    long* W = c.int_work.data();
    long* head = W;  // first child of each column, then sibling links at head[n + c]
    long* sibling = W + n;
    long* link = W + 2 * n;
    long* lists = c.row_heads.data();
    std::int64_t* flags = c.row_flags.data();
    // Packing slides columns down over earlier space, which would overwrite unread columns if they
    // were not stored in order. In that case entries are still dropped, but the gaps stay.
    const bool packing = pack && L->cols_in_order;
    std::fill(head, head + 2 * n, -1L);
    if (!sym) {
        if (fset) {
            // -2 means not in fset and -1 means already seen, so duplicates and out-of-range
            // columns are caught before any row list is changed.
            std::fill(link, link + ncol, -2L);
            for (std::uint64_t k = 0; k < fset_len; ++k) {
                const long j = fset[k];
                if (j < 0 || j >= ncol || link[j] != -2) throw std::runtime_error(lap_translate("fset 无效。"));
                link[j] = -1;
            }
        }
        const std::uint64_t nf = fset ? fset_len : A->ncol;
        // Each column of A is filed under its smallest row. One with rows 2, 5 and 7 marks all
        // three for factor column 2; column 5 then gets row 7 through its child.
        for (std::uint64_t k = 0; k < nf; ++k) {
            const long j = fset ? fset[k] : static_cast<long>(k);
            const long begin = A->p[j], end = lap_col_end(*A, static_cast<std::uint64_t>(j));
            if (begin >= end) continue;
            long r = A->i[begin];
            if (!A->sorted)
                for (long q = begin + 1; q < end; ++q) r = std::min(r, A->i[q]);
            link[j] = lists[r];
            lists[r] = j;
        }
    }
    const std::size_t w = lap_x_width(static_cast<std::int32_t>(L->xtype));
    long pos = 0;
    for (long i = 0; i < n; ++i) {
        lap_clear_marks(c);
        const std::int64_t mark = c.mark;
        flags[i] = mark;
        if (sym) {
            for (long q = A->p[i]; q < lap_col_end(*A, static_cast<std::uint64_t>(i)); ++q)
                if (A->i[q] > i) flags[A->i[q]] = mark;
        } else {
            for (long j = lists[i]; j != -1; j = link[j])
                for (long q = A->p[j]; q < lap_col_end(*A, static_cast<std::uint64_t>(j)); ++q) flags[A->i[q]] = mark;
            // Empties the list again, since the filing step above relies on finding -1 in unused
            // heads.
            lists[i] = -1;
        }
        // Children have smaller indices, so their start and length already describe the filtered
        // column. The + 1 skips the child's diagonal, which must be stored first.
        for (long ch = head[i]; ch != -1; ch = sibling[ch])
            for (long q = L->col_start[ch] + 1; q < L->col_start[ch] + L->col_len[ch]; ++q) flags[L->row_idx[q]] = mark;
        // The old start is read before packing replaces it; out never passes q, so the copy can
        // run in place.
        const long s = L->col_start[i], cnt = L->col_len[i];
        long out = packing ? pos : s;
        if (packing) L->col_start[i] = out;
        for (long q = s; q < s + cnt; ++q) {
            if (flags[L->row_idx[q]] != mark) continue;
            L->row_idx[out] = L->row_idx[q];
            for (std::size_t k = 0; k < w; ++k) L->vals[out * w + k] = L->vals[q * w + k];
            if (L->imag_vals) L->imag_vals[out] = L->imag_vals[q];
            ++out;
        }
        const long kept = out - L->col_start[i];
        L->col_len[i] = kept;
        pos = out;
        if (kept > 1) {
            // The second kept entry is taken as the parent, which needs ascending rows: kept rows
            // 3, 6, 9 make column 3 a child of 6.
            const long parent = L->row_idx[L->col_start[i] + 1];
            sibling[i] = head[parent];
            head[parent] = i;
        }
    }
    if (packing) {
        L->col_start[n] = pos;
        lap_realloc_factor(c, *L, static_cast<std::uint64_t>(pos));
    }
    lap_clear_marks(c);
    return true;
}

}  // namespace zelv::LAP
