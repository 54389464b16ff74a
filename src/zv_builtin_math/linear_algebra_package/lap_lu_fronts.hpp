#pragma once
// Fronts of the multifrontal LU's symbolic phase: the front tree of a given column order
// (LAP_LU_front_analysis) and the column approximate minimum degree ordering that records its
// fronts while it eliminates (LAP_LU_order_columns), with their shared helpers.
//
// Front arrays: npiv (pivot columns), nrows (rows assembled plus the rows the children pass on),
// ncols (columns, pivots included) and parent (-1 for a root); children come before parents.
// Names used for the same routines elsewhere: lap_front_tree -> LAP_LU_front_analysis,
// lu_colamd -> LAP_LU_order_columns.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zelv::LAP {

inline constexpr int lu_order_param_count = 20;
inline constexpr int lu_order_stat_count = 20;

// Ordering parameters: dense-row factor, dense-column factor, aggressive absorption.
namespace lu_order_param {
enum : int { dense_row = 0, dense_col = 1, aggressive = 2 };
}
// Ordering statistics.
namespace lu_order_stat {
enum : int { dense_rows = 0, dense_cols = 1, compactions = 2, status = 3, info1 = 4, info2 = 5, empty_rows = 9,
             empty_cols = 10 };
}

template <class R> void lu_default_params(R* knobs)
{
    std::fill(knobs, knobs + lu_order_param_count, R(0));
    knobs[lu_order_param::dense_row] = R(0.2);
    knobs[lu_order_param::dense_col] = R(0.2);
    knobs[lu_order_param::aggressive] = R(1);
}

// True when perm is absent, or its count entries are distinct and in 0..n-1; work (n entries)
// is cleared and serves as marks.
inline bool lap_is_permutation(const long* perm, long* work, long n, long count)
{
    if (!perm) return true;
    if (n > 0) std::fill(work, work + n, 0L);
    for (long k = 0; k < count; ++k) {
        const long j = perm[k];
        if (j < 0 || j >= n || work[j]) return false;
        work[j] = 1;
    }
    return true;
}

// Largest rows x cols front in the subtree of each front (n entries; non-fronts -1). The product
// saturates at the largest 64-bit integer, tested in the domain's precision.
template <class R>
void LAP_LU_front_sizes(long n, long* front_size, const long* nrows, const long* ncols, const long* parent,
                        const long* npiv)
{
    constexpr long top = std::numeric_limits<long>::max();
    std::fill(front_size, front_size + n, -1L);
    for (long j = 0; j < n; ++j) {
        if (npiv[j] <= 0) continue;
        const R x = static_cast<R>(nrows[j]) * static_cast<R>(ncols[j]);
        long s;
        if (std::isnan(x) || static_cast<double>(x) * 1.00000001 > 9.223372036854775808e18) s = top;
        else if (__builtin_mul_overflow(nrows[j], ncols[j], &s)) s = top;
        front_size[j] = std::max(front_size[j], s);
        if (parent[j] != -1) front_size[parent[j]] = std::max(front_size[parent[j]], front_size[j]);
    }
}

// Moves values[i] to position order[i] (order -1 drops it); the first count entries take the result.
inline void LAP_LU_reorder_fronts(long* values, const long* order, long* temp, long n, long count)
{
    for (long i = 0; i < n; ++i)
        if (order[i] != -1) temp[order[i]] = values[i];
    std::copy(temp, temp + count, values);
}

// Postorder position of every front (npiv > 0) of the tree parent into order (-1 for the other
// entries). Among the children of a front, the one whose subtree holds the largest front (the
// last such child on ties) comes last. child, sibling and stack hold n entries each.
inline void lap_postorder_by_size(long n, const long* parent, const long* npiv, const long* size, long* order,
                                  long* child, long* sibling, long* stack)
{
    std::fill(child, child + n, -1L);
    std::fill(sibling, sibling + n, -1L);
    for (long j = n - 1; j >= 0; --j)
        if (npiv[j] > 0 && parent[j] != -1) {
            sibling[j] = child[parent[j]];
            child[parent[j]] = j;
        }
    for (long j = 0; j < n; ++j) {
        if (child[j] == -1) continue;
        // Move the largest child to the end of the list.
        long best = -1, best_prev = -1, prev = -1, last = -1;
        for (long c = child[j]; c != -1; prev = c, c = sibling[c]) {
            if (best == -1 || size[c] >= size[best]) {
                best = c;
                best_prev = prev;
            }
            last = c;
        }
        if (best != last) {
            if (best_prev == -1) child[j] = sibling[best];
            else sibling[best_prev] = sibling[best];
            sibling[last] = best;
            sibling[best] = -1;
        }
    }
    std::fill(order, order + n, -1L);
    long k = 0;
    for (long r = 0; r < n; ++r) {
        if (npiv[r] <= 0 || parent[r] != -1) continue;
        long top = 0;
        stack[0] = r;
        while (top >= 0) {
            const long v = stack[top];
            const long c = child[v];
            if (c == -1) {
                --top;
                order[v] = k++;
            } else {
                child[v] = sibling[c];
                stack[++top] = c;
            }
        }
    }
}

// Front analysis of an n_row x n_col pattern in row form (row_ptr absolute positions into
// row_cols, rows sorted by their first column, each row non-empty). row_cols is also the room for
// the front patterns and, at the end, 2 n_col entries of workspace; row_ptr holds at least
// max(n_row + 1, n_col) entries. False when row_cols is too short even after a compaction.
template <class R>
bool LAP_LU_front_analysis(long n_row, long n_col, long* row_cols, long* row_ptr, long* col_order, bool keep_order,
                           long* mark, long* link, long* front_ncols, long* front_nrows, long* front_npiv,
                           long* front_parent, long* nfr_out, long* compactions_out)
{
    long nfr = 0, compactions = 0;
    if (n_col >= 1) {
        std::fill(col_order, col_order + n_col, -1L);
        std::fill(mark, mark + n_col, -1L);
        std::fill(link, link + n_col, -1L);
        std::fill(front_parent, front_parent + n_col, -1L);
        std::fill(front_npiv, front_npiv + n_col, 0L);
        std::fill(front_nrows, front_nrows + n_col, 0L);
        std::fill(front_ncols, front_ncols + n_col, 0L);
        long end = 0, row = 0, limit = row_ptr[0], prev = -1;
        long j = 0;
        while (j < n_col) {
            if (limit < (n_col - j) + end) {
                ++compactions;
                long e2 = 0;
                for (long k = 0; k < j; ++k) {
                    if (col_order[k] == -1) continue;
                    const long len = front_ncols[k] - front_npiv[k];
                    std::memmove(row_cols + e2, row_cols + col_order[k], static_cast<std::size_t>(len) * sizeof(long));
                    col_order[k] = e2;
                    e2 += len;
                }
                end = e2;
                if (limit < (n_col - j) + end) return false;
            }
            long marker, parent, thickness, plen;
            if (prev != -1 && link[j] == prev) {
                col_order[j] = col_order[prev];
                col_order[prev] = -1;
                long* pat = row_cols + col_order[j];
                plen = front_ncols[prev] - front_npiv[prev];
                // One pass finds j (the pattern's smallest column) and the smallest of the rest.
                long at = -1;
                parent = n_col;
                for (long q = 0; q < plen; ++q) {
                    const long v = pat[q];
                    if (v == j) at = q;
                    else parent = std::min(parent, v);
                }
                if (at >= 0) pat[at] = pat[plen - 1];
                --plen;
                --end;
                link[j] = link[prev];
                thickness = front_nrows[prev] - front_npiv[prev];
                marker = mark[prev];
            } else {
                col_order[j] = end;
                plen = 0;
                parent = n_col;
                thickness = 0;
                marker = j;
            }
            mark[j] = marker;
            auto add = [&](long c) {
                if (mark[c] == marker) return;
                row_cols[end++] = c;
                ++plen;
                mark[c] = marker;
                parent = std::min(parent, c);
            };
            while (row < n_row && row_cols[row_ptr[row]] == j) {
                for (long q = row_ptr[row]; q < row_ptr[row + 1]; ++q) add(row_cols[q]);
                ++thickness;
                ++row;
            }
            const long next_first = row < n_row ? row_cols[row_ptr[row]] : n_col;
            limit = row_ptr[row];
            for (long c = link[j]; c != -1; c = link[c]) {
                const long len = front_ncols[c] - front_npiv[c];
                for (long q = col_order[c]; q < col_order[c] + len; ++q) add(row_cols[q]);
                col_order[c] = -1;
                thickness += front_nrows[c] - front_npiv[c];
            }
            long l = j + 1;
            while (l < next_first && mark[l] == marker && link[l] == -1) ++l;
            const long npiv = l - j;
            if (npiv >= 2) {
                long* pat = row_cols + col_order[j];
                long w = 0;
                parent = n_col;
                for (long q = 0; q < plen; ++q)
                    if (pat[q] >= l) {
                        pat[w++] = pat[q];
                        parent = std::min(parent, pat[q]);
                    }
                end -= plen - w;
                plen = w;
            }
            if (parent == n_col) parent = -1;
            front_npiv[j] = npiv;
            front_nrows[j] = thickness;
            front_ncols[j] = npiv + plen;
            if (thickness <= npiv || plen == 0) {
                col_order[j] = -1;
                front_parent[j] = -1;
            } else {
                front_parent[j] = parent;
                if (parent != -1) {
                    link[j] = link[parent];
                    link[parent] = j;
                }
            }
            prev = j;
            j = l;
            ++nfr;
        }
        if (!keep_order) {
            LAP_LU_front_sizes<R>(n_col, row_cols + n_col, front_nrows, front_ncols, front_parent, front_npiv);
            lap_postorder_by_size(n_col, front_parent, front_npiv, row_cols + n_col, mark, row_ptr, link, row_cols);
            std::fill(row_cols, row_cols + nfr, -1L);
            for (long f = 0; f < n_col; ++f)
                if (front_npiv[f] > 0) row_cols[mark[f]] = f;
            long k = 0;
            for (long t = 0; t < nfr; ++t) {
                const long f = row_cols[t];
                for (long q = 0; q < front_npiv[f]; ++q) col_order[k++] = f + q;
            }
        } else {
            long k = 0;
            for (long f = 0; f < n_col; ++f) mark[f] = front_npiv[f] > 0 ? k++ : -1;
        }
        LAP_LU_reorder_fronts(front_npiv, mark, row_cols, n_col, nfr);
        LAP_LU_reorder_fronts(front_nrows, mark, row_cols, n_col, nfr);
        LAP_LU_reorder_fronts(front_ncols, mark, row_cols, n_col, nfr);
        LAP_LU_reorder_fronts(front_parent, mark, row_cols, n_col, nfr);
        for (long f = 0; f < nfr; ++f)
            if (front_parent[f] != -1) front_parent[f] = mark[front_parent[f]];
    }
    if (nfr_out) *nfr_out = nfr;
    if (compactions_out) *compactions_out = compactions;
    return true;
}

namespace lu_order_detail {

// Per-column and per-row records, carved from the end of the workspace.
struct Col {
    long start;       // row list; -1 once ordered, -2 once absorbed into a supercolumn
    long length;
    long thickness;   // columns it stands for; negated while tagged; the principal once absorbed
    long score;       // or its position once ordered
    long prev;        // degree list; or the hash value; or a bucket head
    long next;        // degree list or hash bucket
    long chain_next;
    long chain_last;
};
// The two fields the set differences read for every row come first, in one half cache line.
struct Row {
    long mark;       // -1 dead; the saved first column during a compaction
    long degree;     // or the fill cursor while the row form is built
    long start;
    long length;
    long thickness;  // input rows it stands for; 0 once dead
    long front;      // front whose contribution it stands for, -1 for an input row
};
static_assert(sizeof(Col) == 8 * sizeof(long) && sizeof(Row) == 6 * sizeof(long));

struct State {
    long n_row, n_col;
    long* A;
    long* head;
    Col* col;
    Row* row;
};

inline void init_records(State& s, const long* p)
{
    Col* col = s.col;
    Row* row = s.row;
    long* A = s.A;
    for (long c = 0; c < s.n_col; ++c) col[c] = Col{p[c], p[c + 1] - p[c], 1, 0, -1, -1, -1, c};
    for (long r = 0; r < s.n_row; ++r) row[r] = Row{0, 0, 0, 0, 1, -1};
    const long nnz = p[s.n_col];
    for (long q = 0; q < nnz; ++q) ++row[A[q]].length;
    long at = nnz;
    for (long r = 0; r < s.n_row; ++r) {
        row[r].start = at;
        row[r].degree = at;
        at += row[r].length;
    }
    for (long c = 0; c < s.n_col; ++c)
        for (long q = p[c]; q < p[c + 1]; ++q) A[row[A[q]].degree++] = c;
    for (long r = 0; r < s.n_row; ++r) {
        row[r].mark = 0;
        row[r].degree = row[r].length;
    }
}

inline long compact(State& s, long pfree)
{
    Col* col = s.col;
    Row* row = s.row;
    long* A = s.A;
    long dest = 0;
    for (long c = 0; c < s.n_col; ++c) {
        if (col[c].start < 0) continue;
        const long from = col[c].start, len = col[c].length;
        col[c].start = dest;
        for (long q = from; q < from + len; ++q)
            if (row[A[q]].mark >= 0) A[dest++] = A[q];
        col[c].length = dest - col[c].start;
    }
    for (long r = 0; r < s.n_row; ++r) {
        if (row[r].mark < 0) continue;
        if (row[r].length == 0) {
            row[r].mark = -1;
            continue;
        }
        row[r].mark = A[row[r].start];
        A[row[r].start] = ~r;
    }
    long q = dest;
    while (q < pfree) {
        if (A[q] >= 0) {
            ++q;
            continue;
        }
        const long r = ~A[q];
        A[q] = row[r].mark;
        const long from = row[r].start, len = row[r].length;
        row[r].start = dest;
        for (long t = from; t < from + len; ++t)
            if (col[A[t]].start >= 0) A[dest++] = A[t];
        row[r].length = dest - row[r].start;
        row[r].mark = 0;
        q = from + len;
    }
    return dest;
}

// The first column of the hash bucket h, and a setter for it.
inline long bucket_first(const State& s, long h)
{
    const long hd = s.head[h];
    if (hd >= 0) return s.col[hd].prev;
    return hd < -1 ? -(hd + 2) : -1;
}
inline void bucket_set(State& s, long h, long c)
{
    const long hd = s.head[h];
    if (hd >= 0) s.col[hd].prev = c;
    else s.head[h] = c == -1 ? -1 : -(c + 2);
}

inline void find_supercolumns(State& s, long row_start, long row_length)
{
    Col* col = s.col;
    long* A = s.A;
    for (long q = row_start; q < row_start + row_length; ++q) {
        const long c = A[q];
        if (col[c].start < 0) continue;
        const long h = col[c].prev;
        for (long sc = bucket_first(s, h); sc != -1; sc = col[sc].next) {
            long before = sc;
            for (long u = col[sc].next; u != -1;) {
                bool same = col[u].length == col[sc].length && col[u].score == col[sc].score;
                for (long t = 0; same && t < col[sc].length; ++t) same = A[col[sc].start + t] == A[col[u].start + t];
                const long after = col[u].next;
                if (same) {
                    col[sc].thickness += col[u].thickness;
                    col[u].thickness = sc;
                    col[u].start = -2;
                    col[u].score = -1;
                    col[before].next = after;
                    col[col[sc].chain_last].chain_next = u;
                    col[sc].chain_last = col[u].chain_last;
                } else {
                    before = u;
                }
                u = after;
            }
        }
        bucket_set(s, h, -1);
    }
}

}  // namespace lu_order_detail

// Column approximate minimum degree ordering of an n_row x n_col pattern that forms the fronts.
// A (Alen entries) holds the row indices in its first p[n_col] entries and is the workspace;
// on return p[k] is the column placed k-th, A[j] (j < n_col) the position of column j. The
// front arrays hold n_col entries, in_front n_row (the front that took each row, -1 for none).
// Always true; the pattern must be valid and A long enough.
template <class R>
bool LAP_LU_order_columns(long n_row, long n_col, long Alen, long* A, long* p, const R* knobs, long* stats,
                          long* front_npiv, long* front_nrows, long* front_ncols, long* front_parent,
                          long* front_cols, long* nfr_out, long* in_front)
{
    using namespace lu_order_detail;
    std::fill(stats, stats + lu_order_stat_count, 0L);
    stats[lu_order_stat::info1] = stats[lu_order_stat::info2] = -1;
    const bool aggressive = knobs[lu_order_param::aggressive] != 0;
    State s{n_row, n_col, A, p, nullptr, nullptr};
    s.row = reinterpret_cast<Row*>(A + Alen - 6 * (n_row + 1));
    s.col = reinterpret_cast<Col*>(A + Alen - 6 * (n_row + 1) - 8 * (n_col + 1));
    const long usable = Alen - 6 * (n_row + 1) - 8 * (n_col + 1);
    Col* col = s.col;
    Row* row = s.row;
    const long nnz = p[n_col];
    init_records(s, p);
    for (long j = 0; j < n_col; ++j) {
        front_npiv[j] = front_nrows[j] = front_ncols[j] = 0;
        front_parent[j] = front_cols[j] = -1;
    }
    long* head = p;
    // Scores: dense and emptied columns take the last positions.
    auto dim = [](long n) { return std::sqrt(static_cast<double>(static_cast<R>(n))); };
    const double dr = std::max(16.0, static_cast<double>(knobs[lu_order_param::dense_row]) * 16.0 * dim(n_col));
    const double dc = std::max(16.0, static_cast<double>(knobs[lu_order_param::dense_col]) * 16.0 * dim(n_row));
    const long dense_row = std::max(0L, std::min(dr >= 9.2e18 ? n_col : static_cast<long>(dr), n_col));
    const long dense_col = std::max(0L, std::min(dc >= 9.2e18 ? n_row : static_cast<long>(dc), n_row));
    long n_col2 = n_col, max_deg = 0, dense_rows = 0, dense_cols = 0, emptied_rows = 0, emptied_cols = 0;
    for (long c = n_col - 1; c >= 0; --c) {
        if (col[c].length <= dense_col) continue;
        col[c].score = --n_col2;
        for (long q = col[c].start; q < col[c].start + col[c].length; ++q) --row[A[q]].degree;
        col[c].start = -1;
        ++dense_cols;
    }
    for (long r = 0; r < n_row; ++r) {
        if (row[r].degree > dense_row) {
            row[r].mark = -1;
            row[r].thickness = 0;
            ++dense_rows;
        } else if (row[r].degree == 0) {
            row[r].mark = -1;
            row[r].thickness = 0;
            ++emptied_rows;
        } else {
            max_deg = std::max(max_deg, row[r].degree);
        }
    }
    for (long c = n_col - 1; c >= 0; --c) {
        if (col[c].start < 0) continue;
        long w = col[c].start, score = 0;
        for (long q = col[c].start; q < col[c].start + col[c].length; ++q) {
            const long r = A[q];
            if (row[r].mark < 0) continue;
            A[w++] = r;
            score = std::min(score + row[r].degree - 1, n_col);
        }
        const long len = w - col[c].start;
        if (len == 0) {
            col[c].score = --n_col2;
            col[c].start = -1;
            ++emptied_cols;
        } else {
            col[c].length = len;
            col[c].score = score;
        }
    }
    std::fill(head, head + n_col + 1, -1L);
    for (long c = n_col - 1; c >= 0; --c) {
        if (col[c].start < 0) continue;
        const long sc = col[c].score;
        col[c].prev = -1;
        col[c].next = head[sc];
        if (head[sc] != -1) col[head[sc]].prev = c;
        head[sc] = c;
    }

    // Elimination.
    const long n_col_ordered = n_col2;
    for (long r = 0; r < n_row; ++r) {
        if (row[r].mark >= 0) row[r].mark = 0;
        in_front[r] = -1;
    }
    long tag = 1, min_score = 0, k = 0, nfr = 0, compactions = 0, pfree = 2 * nnz;
    const long max_mark = std::numeric_limits<long>::max() - 1 - 2 * n_col;
    auto unlink_degree = [&](long c) {
        const long pv = col[c].prev, nx = col[c].next;
        if (pv == -1) head[col[c].score] = nx;
        else col[pv].next = nx;
        if (nx != -1) col[nx].prev = pv;
    };
    auto clear_marks = [&] {
        for (long r = 0; r < n_row; ++r)
            if (row[r].mark >= 0) row[r].mark = 0;
        tag = 1;
    };
    auto take_row = [&](long r, long f) {
        if (row[r].front != -1) front_parent[row[r].front] = f;
        else in_front[r] = f;
    };
    while (k < n_col_ordered) {
        while (min_score < n_col && head[min_score] == -1) ++min_score;
        const long pivot = head[min_score];
        unlink_degree(pivot);
        const long pivot_score = col[pivot].score;
        col[pivot].score = k;
        const long t = col[pivot].thickness;
        long pivot_cols = t;
        k += t;
        const long f = nfr;
        if (pfree + std::min(pivot_score, n_col - k) >= usable) {
            pfree = compact(s, pfree);
            clear_marks();
            ++compactions;
        }
        const long new_start = pfree;
        col[pivot].thickness = -t;
        long pivot_degree = 0, pivot_rows = 0;
        for (long q = col[pivot].start; q < col[pivot].start + col[pivot].length; ++q) {
            const long r = A[q];
            if (row[r].mark < 0) continue;
            pivot_rows += row[r].thickness;
            const long r_end = row[r].start + row[r].length;
            for (long u = row[r].start; u < r_end; ++u) {
                if (u + 8 < r_end) __builtin_prefetch(col + A[u + 8]);
                const long c = A[u];
                if (col[c].thickness > 0 && col[c].start >= 0) {
                    A[pfree++] = c;
                    col[c].thickness = -col[c].thickness;
                    pivot_degree -= col[c].thickness;
                }
            }
        }
        col[pivot].thickness = t;
        max_deg = std::max(max_deg, pivot_degree);
        for (long q = col[pivot].start; q < col[pivot].start + col[pivot].length; ++q) {
            const long r = A[q];
            if (row[r].mark >= 0) take_row(r, f);
            row[r].mark = -1;
            row[r].thickness = 0;
        }
        const long new_len = pfree - new_start;
        const long pivot_row = new_len > 0 ? A[col[pivot].start] : -1;
        if (new_len > 0) {
            for (long q = new_start; q < new_start + new_len; ++q) {
                const long c = A[q];
                const long tc = -col[c].thickness;
                col[c].thickness = tc;
                unlink_degree(c);
                // Dead rows leave the list here already, so that the scores below read fewer
                // rows (their pass drops the rows this loop absorbs).
                long* rows_of_c = A + col[c].start;
                const long c_len = col[c].length;
                long kept = 0;
                for (long u = 0; u < c_len; ++u) {
                    // The row records are met at random: fetch a few ahead.
                    if (u + 8 < c_len) __builtin_prefetch(row + rows_of_c[u + 8], 1);
                    const long r = rows_of_c[u];
                    if (row[r].mark < 0) continue;
                    rows_of_c[kept++] = r;
                    long d = row[r].mark - tag;
                    if (d < 0) d = row[r].degree;
                    d -= tc;
                    if (d != 0 || !aggressive) {
                        row[r].mark = d + tag;
                    } else {
                        take_row(r, f);
                        pivot_rows += row[r].thickness;
                        row[r].mark = -1;
                        row[r].thickness = 0;
                    }
                }
                col[c].length = kept;
            }
            for (long q = new_start; q < new_start + new_len; ++q) {
                const long c = A[q];
                long* rows_of_c = A + col[c].start;
                const long c_len = col[c].length;
                long w = 0, score = 0;
                unsigned long hash = 0;
                for (long u = 0; u < c_len; ++u) {
                    if (u + 8 < c_len) __builtin_prefetch(row + rows_of_c[u + 8]);
                    const long r = rows_of_c[u];
                    const long mk = row[r].mark;
                    if (mk < 0) continue;
                    rows_of_c[w++] = r;
                    hash += static_cast<unsigned long>(r);
                    score = std::min(score + mk - tag, n_col);
                }
                col[c].length = w;
                if (col[c].length == 0) {
                    col[c].start = -1;
                    col[c].score = k;
                    k += col[c].thickness;
                    pivot_cols += col[c].thickness;
                    pivot_degree -= col[c].thickness;
                    col[col[c].chain_last].chain_next = front_cols[f];
                    front_cols[f] = c;
                } else {
                    col[c].score = score;
                    const long h = static_cast<long>(hash % static_cast<unsigned long>(n_col + 1));
                    col[c].next = bucket_first(s, h);
                    bucket_set(s, h, c);
                    col[c].prev = h;
                }
            }
            find_supercolumns(s, new_start, new_len);
        }
        col[pivot].start = -1;
        col[col[pivot].chain_last].chain_next = front_cols[f];
        front_cols[f] = pivot;
        tag += max_deg + 1;
        if (tag >= max_mark) clear_marks();
        long w = new_start;
        for (long q = new_start; q < new_start + new_len; ++q) {
            const long c = A[q];
            if (col[c].start < 0) continue;
            A[w++] = c;
            A[col[c].start + col[c].length++] = pivot_row;
            long sc = std::min(col[c].score + pivot_degree - col[c].thickness, n_col - k - col[c].thickness);
            sc = std::max(sc, 0L);
            col[c].score = sc;
            col[c].prev = -1;
            col[c].next = head[sc];
            if (head[sc] != -1) col[head[sc]].prev = c;
            head[sc] = c;
            min_score = std::min(min_score, sc);
        }
        front_npiv[f] = pivot_cols;
        front_nrows[f] = pivot_rows;
        front_ncols[f] = pivot_cols + pivot_degree;
        front_parent[f] = -1;
        if (pivot_degree > 0 && pivot_rows - pivot_cols > 0) {
            row[pivot_row] = Row{0, pivot_degree, new_start, w - new_start, pivot_rows - pivot_cols, f};
        }
        pfree = new_start + new_len;
        ++nfr;
    }

    // Fronts in a postorder that puts each front's largest subtree last.
    long* child = A;
    long* sibling = A + nfr;
    long* stack = A + 2 * nfr;
    long* order = A + 3 * nfr;
    long* size = A + 4 * nfr;
    LAP_LU_front_sizes<R>(nfr, size, front_nrows, front_ncols, front_parent, front_npiv);
    lap_postorder_by_size(nfr, front_parent, front_npiv, size, order, child, sibling, stack);
    LAP_LU_reorder_fronts(front_npiv, order, A, nfr, nfr);
    LAP_LU_reorder_fronts(front_nrows, order, A, nfr, nfr);
    LAP_LU_reorder_fronts(front_ncols, order, A, nfr, nfr);
    LAP_LU_reorder_fronts(front_parent, order, A, nfr, nfr);
    LAP_LU_reorder_fronts(front_cols, order, A, nfr, nfr);
    for (long f = 0; f < nfr; ++f)
        if (front_parent[f] != -1) front_parent[f] = order[front_parent[f]];
    for (long r = 0; r < n_row; ++r)
        if (in_front[r] != -1) in_front[r] = order[in_front[r]];
    std::fill(A, A + n_col, -1L);
    long pos = 0;
    for (long f = 0; f < nfr; ++f)
        for (long c = front_cols[f]; c != -1; c = col[c].chain_next) {
            p[pos] = c;
            A[c] = pos++;
        }
    if (n_col_ordered < n_col)
        for (long c = 0; c < n_col; ++c)
            if (A[c] == -1) {
                p[col[c].score] = c;
                A[c] = col[c].score;
            }
    stats[lu_order_stat::dense_rows] = dense_rows;
    stats[lu_order_stat::dense_cols] = dense_cols;
    stats[lu_order_stat::compactions] = compactions;
    stats[lu_order_stat::empty_rows] = emptied_rows;
    stats[lu_order_stat::empty_cols] = emptied_cols;
    if (nfr_out) *nfr_out = nfr;
    return true;
}

}  // namespace zelv::LAP
