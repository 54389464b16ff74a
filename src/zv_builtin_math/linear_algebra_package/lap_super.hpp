/*
 * Prepares and computes a Cholesky factor stored as dense column blocks. lap_super_symbolic turns
 * the elimination tree and column counts into supernodes, row lists and scratch sizes inside L,
 * and has to run first, since the numeric phase refuses an L without is_supernodal and sizes its
 * update buffer from max_update_size. lap_chol_super_numeric checks the matrices, gives L value
 * storage if it has none and selects real or complex arithmetic. The numeric loop then visits
 * supernodes from left to right, gathering A's entries, subtracting the updates of finished
 * supernodes, and factoring the block. Failures go through lap_error, which the code expects not
 * to return.
 */
#pragma once
// Supernodal Cholesky: the symbolic layout (fundamental supernodes, relaxed amalgamation, row
// patterns, workspace sizes) and the left-looking numeric factorization on dense blocks through
// the typed BLAS/LAPACK layer. Names of the other vocabulary: relax_column_limits ->
// relax_counts, relax_zero_fractions -> relax_fractions, blas_dims_ok -> dims_fit_int.
#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "lap_factor_convert.hpp"
#include "linalg/lapack_layer.hpp"

namespace zelv::LAP {

namespace site {
// The macro serves just the initializers below and is undefined after them, so it does not reach
// files that include this header.
#define ZV_LAP_PATH "math/modules/linear_algebra_package/src/"
inline constexpr lap_site super_sym_null{ZV_LAP_PATH "lap_super_symbolic_impl", 118};
inline constexpr lap_site super_sym_kind{ZV_LAP_PATH "lap_super_symbolic_impl", 126};
inline constexpr lap_site super_sym_lower{ZV_LAP_PATH "lap_super_symbolic_impl", 134};
inline constexpr lap_site super_sym_already{ZV_LAP_PATH "lap_super_symbolic_impl", 142};
inline constexpr lap_site super_sym_size{ZV_LAP_PATH "lap_super_symbolic_impl", 151};
inline constexpr lap_site super_num_null{ZV_LAP_PATH "lap_chol_super_numeric", 64};
inline constexpr lap_site super_num_kind{ZV_LAP_PATH "lap_chol_super_numeric", 70};
inline constexpr lap_site super_num_dims{ZV_LAP_PATH "lap_chol_super_numeric", 78};
inline constexpr lap_site super_num_upper{ZV_LAP_PATH "lap_chol_super_numeric", 82};
inline constexpr lap_site super_num_invalid{ZV_LAP_PATH "lap_chol_super_numeric", 97};
inline constexpr lap_site super_num_mixed{ZV_LAP_PATH "lap_chol_super_numeric", 101};
inline constexpr lap_site super_num_layout{ZV_LAP_PATH "lap_chol_super_numeric", 105};
inline constexpr lap_site super_num_complex{ZV_LAP_PATH "lap_chol_super_numeric", 112};
inline constexpr lap_site super_num_size{ZV_LAP_PATH "lap_chol_super_numeric", 129};
inline constexpr lap_site super_not_posdef{ZV_LAP_PATH "lap_super_numeric_core", 386};
inline constexpr lap_site super_too_large{ZV_LAP_PATH "lap_super_numeric_core", 402};
#undef ZV_LAP_PATH
}  // namespace site

namespace detail {
// Values of a package matrix or factor as V (R, or std::complex<R> for kinds 2 and 3).
template <class R, class V> struct lap_values {
    // The view borrows both arrays and frees neither; z is read for kind 3 alone.
    R* x;
    R* z;
    std::int32_t xtype;
    // Without an x array every entry reads as 1, which gives a pattern matrix usable values. For
    // kind 2, q = 3 combines x[6] and x[7]; real data read as complex gets a zero imaginary part.
    V get(long q) const
    {
        if constexpr (std::is_same_v<V, R>) return x ? x[q] : R(1);
        else if (xtype == 2) return V(x[2 * q], x[2 * q + 1]);
        else if (xtype == 3) return V(x[q], z[q]);
        else return V(x ? x[q] : R(1), 0);
    }
    // Unlike get, this needs real storage: x must exist, and with a complex V every kind other
    // than 2 is written in split form, so z must exist too.
    void set(long q, V v) const
    {
        if constexpr (std::is_same_v<V, R>) {
            x[q] = v;
        } else if (xtype == 2) {
            x[2 * q] = v.real();
            x[2 * q + 1] = v.imag();
        } else {
            x[q] = v.real();
            z[q] = v.imag();
        }
    }
};
// These overload pairs let one template body serve both real and complex V; overload resolution
// prefers the std::complex form where it fits.
template <class R> R lap_re(R v) { return v; }
template <class R> R lap_re(std::complex<R> v) { return v.real(); }
template <class R> R lap_im(R) { return 0; }
template <class R> R lap_im(std::complex<R> v) { return v.imag(); }
// Squared magnitude without a square root: 3 + 4i gives 25.
template <class R> R lap_abs2(R v) { return v * v; }
template <class R> R lap_abs2(std::complex<R> v) { return v.real() * v.real() + v.imag() * v.imag(); }
template <class R> R lap_conj(R v) { return v; }
template <class R> std::complex<R> lap_conj(std::complex<R> v) { return std::conj(v); }

// The supernode of each column (super_of, n entries) and each supernode's parent supernode (or
// -1), for the supernodes whose first columns are starts[0 .. count], starts[count] = n.
inline void supernode_parents(const long* parent, const std::vector<long>& starts, long count,
                              std::vector<long>& super_of, std::vector<long>& sparent)
{
    // super_of must already have n entries. It is filled completely before the second loop,
    // because a parent column lies in a later supernode.
    for (long s = 0; s < count; ++s)
        for (long j = starts[s]; j < starts[s + 1]; ++j) super_of[j] = s;
    sparent.assign(static_cast<std::size_t>(count), -1);
    for (long s = 0; s < count; ++s) {
        // The last column of a supernode is the one whose parent leads out of it. With starts {0,
        // 2, 3} and parent {1, 2, -1}, supernode 0 ends at column 1, whose parent 2 belongs to
        // supernode 1, and supernode 1 is a root.
        const long pa = parent[starts[s + 1] - 1];
        sparent[s] = pa == -1 ? -1 : super_of[pa];
    }
}

}  // namespace detail

// Supernodes of the tree parent with column counts counts (the diagonal included): the
// fundamental ones, then relaxed amalgamation by the package settings (a supernode joins its
// parent when the two are small or the explicit zeros it adds stay a small share). starts gets
// the first column of each supernode and then n; rows_of the rows of each.
template <class R>
void lap_relaxed_supernodes(const lap_common<R>& c, long n, const long* parent, const long* counts,
                            std::vector<long>& starts, std::vector<long>& rows_of)
{
    const std::size_t un = static_cast<std::size_t>(n);
    // Fundamental supernodes.
    std::vector<long> nchild(un, 0), super_of(un), first;
    for (long j = 0; j < n; ++j)
        if (parent[j] >= 0) ++nchild[parent[j]];
    // For n = 0 nothing is pushed, nf is 0 and starts ends up holding the single value 0.
    if (n > 0) first.push_back(0);
    // Column j continues the current supernode when it is the parent of j - 1, has no other child,
    // and column j - 1 has exactly one more entry. Parent {1, 2, -1} with counts {3, 2, 1}
    // therefore forms one supernode of three columns.
    for (long j = 1; j < n; ++j)
        if (parent[j - 1] != j || counts[j - 1] != counts[j] + 1 || nchild[j] > 1) first.push_back(j);
    const long nf = static_cast<long>(first.size());
    first.push_back(n);
    std::vector<long> sparent;
    detail::supernode_parents(parent, first, nf, super_of, sparent);
    // merge[s] is -1 while s stands on its own and otherwise names a supernode it was absorbed
    // into. zeros carries the explicit zeros charged to a merged group so far.
    std::vector<long> merge(static_cast<std::size_t>(nf), -1), scols(static_cast<std::size_t>(nf)),
        srows(static_cast<std::size_t>(nf)), zeros(static_cast<std::size_t>(nf), 0);
    for (long s = 0; s < nf; ++s) {
        scols[s] = first[s + 1] - first[s];
        // The first column of a fundamental supernode has the longest pattern, so its count is the
        // row count of the whole block.
        srows[s] = counts[first[s]];
    }
    // Relaxed amalgamation.
    const long lim0 = static_cast<long>(c.relax_counts[0]), lim1 = static_cast<long>(c.relax_counts[1]),
               lim2 = static_cast<long>(c.relax_counts[2]);
    // A NaN limit acts as 0, which no nonnegative share of zeros can be below.
    auto fraction = [](R v) { return std::isnan(v) ? R(0) : v; };
    const R fr0 = fraction(c.relax_fractions[0]), fr1 = fraction(c.relax_fractions[1]),
            fr2 = fraction(c.relax_fractions[2]);
    const R size_limit = std::is_same_v<R, double> ? R(1152921504606846976.0) : R(2305843009213693952.0);
    // Going downwards means that s + 1 has already taken in whatever it could absorb before s is
    // tried against it.
    for (long s = nf - 2; s >= 0; --s) {
        const long q = sparent[s];
        if (q == -1) continue;
        // Follows the merges to the surviving supernode that now contains the parent; the next
        // loop points the whole path at it, so later lookups are short.
        long r = q;
        while (merge[r] != -1) r = merge[r];
        for (long t = q; merge[t] != -1;) {
            const long next = merge[t];
            merge[t] = r;
            t = next;
        }
        // Only the group starting right after s can be joined, which keeps the columns of a
        // supernode contiguous. If the parent is 5 and 5 was merged into 4 and 4 into 3, then s =
        // 2 qualifies.
        if (r != s + 1) continue;
        const long a = scols[s], b = scols[s + 1], m = a + b;
        long z1 = zeros[s + 1];
        // Counts the zeros this join adds: each of the a columns grows from srows[s] to a +
        // srows[s + 1] rows. With a = 2, srows[s] = 4 and srows[s + 1] = 3 that is 2 * (2 + 3 - 4)
        // = 2. A result of 0 makes the join free.
        const long x = a * (a + srows[s + 1] - srows[s]);
        bool join = true;
        if (m > lim0 && x != 0) {
            // Entries in the merged block, as the rectangle below plus the triangle on top.
            // Continuing with b = 1, m is 3 and the total is 2 * 3 + 3 * 4 / 2 = 12, so with no
            // earlier zeros the share is 2 / 12, about 0.17.
            const R total = static_cast<R>(srows[s + 1] - b) * static_cast<R>(m) +
                            static_cast<R>(m) * static_cast<R>(m + 1) / 2;
            const R f = (static_cast<R>(x) + static_cast<R>(z1)) / total;
            // Narrower groups may use the limits fr0 and fr1, while fr2 applies at any width. The
            // size ceiling is tested just on this path; joins by small width or with no new zeros
            // do not reach it.
            join = ((m <= lim1 && f < fr0) || (m <= lim2 && f < fr1) || f < fr2) && total < size_limit;
            if (join) z1 += a * (srows[s + 1] + a - srows[s]);
        }
        if (join) {
            zeros[s] = z1;
            // The lower-numbered supernode survives, so first[s] remains the start of the merged
            // group.
            merge[s + 1] = s;
            srows[s] = a + srows[s + 1];
            scols[s] = m;
        }
    }
    // Compaction.
    starts.clear();
    rows_of.clear();
    // Survivors are visited in ascending order, so starts is ascending, as supernode_parents
    // needs.
    for (long s = 0; s < nf; ++s)
        if (merge[s] == -1) {
            starts.push_back(first[s]);
            rows_of.push_back(srows[s]);
        }
    starts.push_back(n);
}

// Lays out the supernodes of the simplicial symbolic factor L from the tree parent of the
// permuted matrix S (stored upper, or unsymmetric with F = S' for the factor of S*S').
template <class R>
bool lap_super_symbolic(lap_common<R>& c, int for_whom, const lap_sparse<R>* S, const lap_sparse<R>* F,
                        const long* parent, SparseFactor<R>* L)
{
    (void)for_whom;
    // A pending out-of-memory status turns these failures into a quiet false, so the first cause
    // is kept. This is why c.status is reset only after the argument checks.
    auto quiet = [&](const char* text, const lap_site& where) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, text, where);
    };
    if (!S || !L || !parent) return quiet("空指针。", site::super_sym_null);
    // The layout can be built just from a factor without values, hence the demand for xtype 0.
    if (!lap_valid_kind(*S) || L->xtype != 0) return quiet("不支持的数据类型。", site::super_sym_kind);
    if (S->stype < 0) lap_error(c, LAP_INVALID, "不支持对称下三角。", site::super_sym_lower);
    if (S->stype == 0 && !F) return quiet("空指针。", site::super_sym_null);
    if (L->is_supernodal) lap_error(c, LAP_INVALID, "输入必须是对称矩阵。", site::super_sym_already);
    c.status = LAP_OK;
    const long n = L->dim;
    if (static_cast<std::uint64_t>(n) > std::numeric_limits<std::uint64_t>::max() / 5)
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::super_sym_size);
    const long* counts = L->col_counts;
    const std::size_t un = static_cast<std::size_t>(n);
    std::vector<long> super_of(un), starts, rows_of;
    lap_relaxed_supernodes(c, n, parent, counts, starts, rows_of);
    std::vector<long> sparent;
    const long ns = static_cast<long>(starts.size()) - 1;
    detail::supernode_parents(parent, starts, ns, super_of, sparent);
    // Sizes.
    long isize = 0;
    // A long product can wrap to a value that looks valid, so the same sum is also kept in
    // floating point and compared with 2^63.
    R vsize_r = 0;
    long vsize = 0;
    for (long s = 0; s < ns; ++s) {
        const long cols = starts[s + 1] - starts[s];
        isize += rows_of[s];
        if (isize < 0) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::super_sym_size);
        vsize += cols * rows_of[s];
        vsize_r += static_cast<R>(cols) * static_cast<R>(rows_of[s]);
        if (vsize_r > R(9223372036854775808.0) || vsize < 0)
            lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::super_sym_size);
    }
    L->super_count = ns;
    // Both sizes stay at least 1, so the arrays are not requested with length zero even when n is
    // 0.
    L->sn_index_size = std::max(isize, 1L);
    L->sn_value_size = std::max(vsize, 1L);
    // The supernode count and both sizes must be set before this call, since the arrays filled
    // right below depend on them.
    if (!lap_change_factor(c, *L, 0, 1, 1, 1, 1) || c.status < 0) return false;
    long ip = 0, vp = 0;
    for (long s = 0; s <= ns; ++s) {
        L->sn_first_col[s] = starts[s];
        L->sn_index_start[s] = ip;
        L->sn_value_start[s] = vp;
        if (s < ns) {
            ip += rows_of[s];
            vp += rows_of[s] * (starts[s + 1] - starts[s]);
        }
    }
    // Row patterns: each column k enters the lists of the supernodes its row subtree passes.
    std::vector<long> wp(L->sn_index_start, L->sn_index_start + ns), mark(static_cast<std::size_t>(ns), -1);
    // wp[s] is the next free slot in the list of supernode s. There is no bounds check on it, so
    // col_counts and parent must belong to the pattern of S.
    long* rows = L->sn_rows;
    for (long s = 0; s < ns; ++s) {
        const long k1 = starts[s], k2 = starts[s + 1];
        // A supernode's own columns go first and later rows are appended in increasing k, so each
        // list is ascending. The numeric phase relies on this, both for the diagonal block on top
        // and for finding runs of rows.
        for (long k = k1; k < k2; ++k) rows[wp[s]++] = k;
        for (long k = k1; k < k2; ++k) {
            // Marking s itself first stops each walk before k is entered a second time in its own
            // supernode.
            mark[s] = k;
            auto enter = [&](long i) {
                // Climbs the supernode tree until it meets one already marked for k, so k enters
                // each list once. If supernode 0 has parent 1 and 1 leads to s, an entry in 0 adds
                // k to 0 and 1, and a later entry in 1 stops at once.
                for (long t = super_of[i]; t != -1 && mark[t] != k; t = sparent[t]) {
                    rows[wp[t]++] = k;
                    mark[t] = k;
                }
            };
            auto scan = [&](long col) {
                for (long q = S->p[col]; q < lap_col_end(*S, col); ++q) {
                    const long i = S->i[q];
                    // Rows from k1 on belong to this supernode or to the unused part. Sorted
                    // columns can stop here; unsorted ones may still have smaller rows further on.
                    if (i >= k1) {
                        if (S->sorted) break;
                        continue;
                    }
                    enter(i);
                }
            };
            if (S->stype != 0) {
                scan(k);
            } else {
                // Column k of S*S' combines the columns of S that have an entry in row k, and
                // those are the row indices in column k of F.
                for (long q = F->p[k]; q < lap_col_end(*F, k); ++q) scan(F->i[q]);
            }
        }
    }
    // Workspace sizes of the numeric factorization and the solves.
    long below = 1, update = 1;
    for (long s = 0; s < ns; ++s) {
        const long p0 = L->sn_index_start[s], cols = starts[s + 1] - starts[s];
        const long nrows = L->sn_index_start[s + 1] - p0;
        below = std::max(below, nrows - cols);
        // Splits the rows below the block into runs owned by one supernode; each run later
        // produces one update of (e - r) by (nrows - r) in the numeric buffer. With five rows
        // below, in runs of 3 and 2, the sizes are 3 * 5 = 15 and 2 * 2 = 4, so 15 is kept.
        for (long r = cols; r < nrows;) {
            const long t = super_of[rows[p0 + r]];
            long e = r + 1;
            while (e < nrows && super_of[rows[p0 + e]] == t) ++e;
            update = std::max(update, (e - r) * (nrows - r));
            r = e;
        }
    }
    L->max_below_rows = below;
    L->max_update_size = update;
    // Set last, once the layout and the scratch sizes are complete, because the numeric phase
    // takes this flag as its permission to run.
    L->is_supernodal = 1;
    return true;
}

// BLAS threads of one factorization's calls: one thread for a call whose m*n*k is below
// small_mnk (starting the team costs more than it saves there), the caller's count for the
// others. The caller's count is back when the object goes, however the factorization ends.
class lap_blas_threads {
public:
    static constexpr double small_mnk = 1 << 15;
    lap_blas_threads();
    ~lap_blas_threads();
    // Copying is disabled because the destructor restores the thread count, and two objects would
    // each try to do so.
    lap_blas_threads(const lap_blas_threads&) = delete;
    lap_blas_threads& operator=(const lap_blas_threads&) = delete;
    // The product is passed as a double, so multiplying three large dimensions does not overflow
    // an integer.
    void fit(double mnk);

private:
    int full_, now_;
};

namespace detail {
// BLAS and LAPACK calls here take int, so each dimension must be tested before it is narrowed.
inline bool fits_all(std::initializer_list<long> v)
{
    for (long x : v)
        if (x < 0 || x > INT_MAX) return false;
    return true;
}


template <class R, class V>
bool lap_super_numeric_run(lap_common<R>& c, const lap_sparse<R>& A, const lap_sparse<R>* F, R beta,
                           SparseFactor<R>& L)
{
    namespace lk = zelv::internal::lapack;
    const long n = L.dim, ns = L.super_count;
    // std::complex<R> has the layout of two adjacent R values, so complex factor values must be
    // interleaved; the caller refuses an L of kind 3 for this reason.
    V* vals = reinterpret_cast<V*>(L.vals);
    const long* first = L.sn_first_col;
    const long* istart = L.sn_index_start;
    const long* vstart = L.sn_value_start;
    const long* rows = L.sn_rows;
    // row_pos maps a global row to its position in the current supernode. desc_head[t] starts a
    // linked list, chained by desc_next, of finished supernodes whose next unused row falls in
    // supernode t, and desc_pos holds the offset of that row. A supernode is on at most one list
    // at a time.
    std::vector<long> row_pos(static_cast<std::size_t>(n), -1), col_to_sn(static_cast<std::size_t>(n)),
        rel_map(static_cast<std::size_t>(n) + 1), desc_head(static_cast<std::size_t>(ns), -1),
        desc_next(static_cast<std::size_t>(ns), -1), desc_pos(static_cast<std::size_t>(ns), 0);
    // Every descendant update must fit in U, which holds because the symbolic phase took the
    // maximum over the same runs of rows.
    std::vector<V> U(static_cast<std::size_t>(std::max(L.max_update_size, 1L)));
    for (long s = 0; s < ns; ++s)
        for (long j = first[s]; j < first[s + 1]; ++j) col_to_sn[j] = s;
    c.dims_fit_int = 1;
    lap_blas_threads threads;
    const lap_values<R, V> av{A.x, A.z, A.xtype};
    auto too_large = [&]() {
        c.dims_fit_int = 0;
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::super_too_large);
    };
    for (long s = 0; s < ns; ++s) {
        const long k1 = first[s], k2 = first[s + 1], scols = k2 - k1;
        const long sipos = istart[s], srows = istart[s + 1] - sipos;
        const long svpos = vstart[s];
        V* block = vals + svpos;
        // Positions without an entry in A must start at zero, since updates are subtracted into
        // them and the product form accumulates.
        std::fill(block, block + srows * scols, V(0));
        for (long k = 0; k < srows; ++k) row_pos[rows[sipos + k]] = k;
        for (long j = k1; j < k2; ++j) {
            V* col = block + (j - k1) * srows;
            // Entries above the diagonal are dropped, because just the lower triangle is factored.
            auto put = [&](long r, V v, bool add) {
                if (r < j) return;
                const long k = row_pos[r];
                if (k < 0 || k >= srows) return;
                if (add) col[k] += v;
                else col[k] = v;
            };
            if (A.stype < 0) {
                for (long q = A.p[j]; q < lap_col_end(A, j); ++q) put(A.i[q], av.get(q), false);
            } else {
                const lap_values<R, V> fv{F->x, F->z, F->xtype};
                // Forms column j of A*F as the sum of A's columns qcol, each scaled by F(qcol, j).
                // Several of these can hit the same row, so put adds here where the lower-stored
                // case assigns.
                for (long t = F->p[j]; t < lap_col_end(*F, j); ++t) {
                    const long qcol = F->i[t];
                    const V f = fv.get(t);
                    for (long q = A.p[qcol]; q < lap_col_end(A, qcol); ++q) put(A.i[q], av.get(q) * f, true);
                }
            }
        }
        // The diagonal of a column-major block with srows rows advances by srows + 1, and beta is
        // real even for complex data.
        if (beta != 0)
            for (long cc = 0; cc < scols; ++cc) block[cc + cc * srows] += V(beta);
        for (long d = desc_head[s]; d != -1;) {
            const long dipos = istart[d], diend = istart[d + 1], drows = diend - dipos;
            const long dcols = first[d + 1] - first[d];
            const long di1 = dipos + desc_pos[d];
            V* dv1 = vals + vstart[d] + desc_pos[d];
            const long dr2 = diend - di1;
            long di2 = di1;
            while (di2 < diend && rows[di2] < k2) ++di2;
            // dr1 rows of d fall in the columns of s and dr3 lie below them. If d has rows {5, 6,
            // 9} left and s covers columns 5 and 6, then dr1 = 2, dr2 = 3, dr3 = 1 and U is 3 by
            // 2.
            const long dr1 = di2 - di1, dr3 = dr2 - dr1;
            if (!fits_all({dr1, dcols, drows, dr2, dr3})) too_large();
            threads.fit(static_cast<double>(dr1) * static_cast<double>(dr2) * static_cast<double>(dcols));
            // herk fills just the lower triangle of the top dr1 by dr1 part of U, and gemm the
            // rows beneath it; both use dr2 as the leading dimension, so together they form one
            // block.
            lk::herk_ln<V>(static_cast<int>(dr1), static_cast<int>(dcols), R(1), dv1, static_cast<int>(drows), R(0),
                           U.data(), static_cast<int>(dr2));
            if (dr3 > 0)
                lk::gemm_nh<V>(static_cast<int>(dr3), static_cast<int>(dr1), static_cast<int>(dcols), V(1), dv1 + dr1,
                               static_cast<int>(drows), dv1, static_cast<int>(drows), V(0), U.data() + dr1,
                               static_cast<int>(dr2));
            for (long i = 0; i < dr2; ++i) rel_map[i] = row_pos[rows[di1 + i]];
            for (long i = 0; i < dr1; ++i) {
                // The first dr1 mapped rows are columns of s, and since the block lists its own
                // columns first, the local row number is also the local column number.
                V* target = block + rel_map[i] * srows;
                const V* u = U.data() + i * dr2;
                // Starting at i skips the upper triangle of U, which herk does not write.
                for (long jj = i; jj < dr2; ++jj) target[rel_map[jj]] -= u[jj];
            }
            // The successor is read before d is linked into another list, because that overwrites
            // desc_next[d].
            const long next = desc_next[d];
            desc_pos[d] = di2 - dipos;
            // d moves on to the supernode owning its next row, and drops out once its rows are
            // used up.
            if (di2 < diend) {
                const long t = col_to_sn[rows[di2]];
                desc_next[d] = desc_head[t];
                desc_head[t] = d;
            }
            d = next;
        }
        if (!fits_all({scols, srows})) too_large();
        threads.fit(static_cast<double>(scols) * static_cast<double>(scols) * static_cast<double>(srows));
        // Without LAPACKE's NaN scan; a NaN carried into a pivot fails there like a pivot that
        // is not positive.
        int r = lk::potrf_work<V>('L', static_cast<int>(scols), block, static_cast<int>(std::max(srows, 1L)));
        // A NaN may pass through the factorization without an error code, so the diagonal is
        // checked as well and the first NaN is reported as a 1-based position, like a failed
        // pivot.
        for (long cc = 0; r == 0 && cc < scols; ++cc)
            if (std::isnan(lap_re(block[cc + cc * srows]))) r = static_cast<int>(cc + 1);
        if (r != 0) {
            // Turns the 1-based position into a global column: k1 = 10 and r = 3 give 12. A
            // negative code names no pivot, so k1 is used.
            L.fail_column = r > 0 ? k1 + r - 1 : k1;
            // Clears this block and everything after it, leaving values just for supernodes that
            // were finished.
            std::fill(vals + svpos, vals + L.sn_value_size, V(0));
            lap_error(c, LAP_NOT_POSDEF, "输入矩阵非正定。", site::super_not_posdef);
        }
        if (srows > scols) {
            if (!fits_all({srows - scols, scols, srows})) too_large();
            // The rows below the diagonal are solved against the triangle just produced, so this
            // must follow the factorization of the block.
            lk::trsm_rlhn<V>(static_cast<int>(srows - scols), static_cast<int>(scols), block, static_cast<int>(srows),
                             block + scols, static_cast<int>(srows));
            desc_pos[s] = scols;
            // The first row below the block decides which later supernode is updated by s first. A
            // supernode with no such row updates nothing and is not queued.
            const long t = col_to_sn[rows[sipos + scols]];
            desc_next[s] = desc_head[t];
            desc_head[t] = s;
        }
        desc_head[s] = -1;
    }
    // The value n, one past the last column, records that no column failed.
    L.fail_column = n;
    return true;
}
}  // namespace detail

// L*L' = A + beta*I for a lower-stored A, or A*F + beta*I for an unsymmetric A, into the
// supernodal factor L (symbolic, or numeric of A's kind: real, or interleaved complex).
template <class R>
bool lap_chol_super_numeric(lap_common<R>& c, const lap_sparse<R>* A, const std::type_identity_t<lap_sparse<R>>* F,
                            const std::type_identity_t<R>* beta, SparseFactor<R>* L)
{
    auto quiet = [&](const char* text) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, text, site::super_num_null);
    };
    // Numeric work needs actual values, so pattern matrices are refused, as is split complex data
    // without its z array.
    auto values_ok = [](const lap_sparse<R>& M) {
        return M.xtype >= 1 && M.xtype <= 3 && M.x && (M.xtype != 3 || M.z);
    };
    if (!L || !A) return quiet("空指针。");
    if (!values_ok(*A) || L->xtype > 2 || (L->xtype != 0 && !L->vals)) {
        if (c.status == LAP_OUT_OF_MEMORY) return false;
        lap_error(c, LAP_INVALID, "不支持的数据类型。", site::super_num_kind);
    }
    const std::uint64_t dim = static_cast<std::uint64_t>(L->dim);
    if (A->stype < 0 && (A->nrow != A->ncol || A->nrow != dim))
        lap_error(c, LAP_INVALID, "维度不符合要求。", site::super_num_dims);
    // A symmetric A must be stored lower here, while lap_super_symbolic refuses lower storage and
    // takes the upper form, so the two phases need opposite triangles.
    if (A->stype > 0) lap_error(c, LAP_INVALID, "不支持上对称矩阵。", site::super_num_upper);
    if (A->stype == 0) {
        if (A->nrow != dim) lap_error(c, LAP_INVALID, "维度不符合要求。", site::super_num_dims);
        if (!F) return quiet("空指针。");
        if (!values_ok(*F)) {
            if (c.status == LAP_OUT_OF_MEMORY) return false;
            lap_error(c, LAP_INVALID, "不支持的数据类型。", site::super_num_kind);
        }
        // F must have the shape of a transpose and be unsymmetric: a 4 by 7 A needs a 7 by 4 F.
        if (F->ncol != A->nrow || F->nrow != A->ncol || F->stype != 0)
            lap_error(c, LAP_INVALID, "矩阵无效。", site::super_num_invalid);
        if (A->xtype != F->xtype) lap_error(c, LAP_INVALID, "输入矩阵数据类型必须相同。", site::super_num_mixed);
    }
    if (!L->is_supernodal) lap_error(c, LAP_INVALID, "矩阵非超节点形式。", site::super_num_layout);
    // Both complex kinds of A end up in an interleaved factor; split input is combined entry by
    // entry as it is read.
    const std::uint32_t want = A->xtype == 1 ? 1u : 2u;
    if (L->xtype != 0 && L->xtype != want) lap_error(c, LAP_INVALID, "复数类型不匹配。", site::super_num_complex);
    c.status = LAP_OK;
    if (L->super_count < 0 || L->super_count >= (long(1) << 62))
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::super_num_size);
    // A symbolic L receives its value storage here. One that already has values of the right kind
    // is reused, and its old values are overwritten.
    if (L->xtype == 0) {
        lap_change_factor(c, *L, want, 1, 1, 1, 1);
        if (c.status < 0) return false;
    }
    L->is_cholesky = 1;
    // A null beta means no shift; otherwise just its first element is used.
    const R b = beta ? beta[0] : R(0);
    if (want == 1) detail::lap_super_numeric_run<R, R>(c, *A, F, b, *L);
    else detail::lap_super_numeric_run<R, std::complex<R>>(c, *A, F, b, *L);
    return c.status >= 0;
}

}  // namespace zelv::LAP
