#pragma once
// Multifrontal sparse QR: A*E = Q*R with column singletons taken out first, a fill-reducing
// order of the rest, dense Householder fronts on the column elimination tree of A'A, and rank
// detection by tolerance on the pivot columns (a column whose remaining norm is at or below the
// tolerance is dropped). A right-hand side B is factored together with A as extra columns, so
// that C = Q'*B comes out of the same pass; Q itself is Q'*I transposed.
//
// The entry points report invalid arguments through c.status (-4) and a result of -1 or null;
// a size beyond the 32-bit BLAS limit raises "问题规模太大。" (-3).
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "lap_colamd.hpp"
#include "lap_etree.hpp"
#include "lap_memory.hpp"
#include "lap_sparse.hpp"
#include "lap_sparse_ops.hpp"
#include "lap_super.hpp"
#include "linalg/lapack_layer.hpp"

namespace zelv::LAP {

namespace site {
inline constexpr lap_site qr_too_large{"math/modules/linear_algebra_package/src/lap_qr", 41};
}

template <class T> struct lap_qr_real {
    using type = T;
};
template <class T> struct lap_qr_real<std::complex<T>> {
    using type = T;
};
template <class T> using lap_qr_real_t = typename lap_qr_real<T>::type;

// Kind code of the matrices the sparse QR takes and makes: 1 real, 2 complex (interleaved).
template <class T> constexpr int lap_qr_type() { return std::is_same_v<T, lap_qr_real_t<T>> ? 1 : 2; }

namespace qr_detail {

// Columns per panel of a front's blocked Householder QR.
inline constexpr long QR_PANEL = 32, QR_WIDE_FRONT = 1024;
// A panel wider than QR_PANEL_MIN columns ends before its block would be more than
// QR_PANEL_ZEROS zero rows under the staircase.
inline constexpr long QR_PANEL_MIN = 16;
inline constexpr double QR_PANEL_ZEROS = 0.15;
// Below this many rows times columns past one panel a front is factored without blocks.
inline constexpr double QR_SMALL_WORK = 5000;
// Multiply-adds of a front below which its BLAS calls run on one thread.
inline constexpr double QR_THREADED_WORK = 1 << 24;

template <class T> inline lap_qr_real_t<T> qabs(T v)
{
    if constexpr (std::is_same_v<T, lap_qr_real_t<T>>) return std::abs(v);
    else if constexpr (std::is_same_v<T, std::complex<float>>)
        return static_cast<float>(std::hypot(double(v.real()), double(v.imag())));
    else return std::hypot(v.real(), v.imag());
}
template <class T> inline T qconj(T v)
{
    if constexpr (std::is_same_v<T, lap_qr_real_t<T>>) return v;
    else return std::conj(v);
}
template <class T> inline bool qnonzero(T v) { return !(v == T(0)); }

template <class R> inline int fit32(lap_common<R>& c, long v)
{
    if (v < 0 || v > std::numeric_limits<int>::max()) {
        c.dims_fit_int = 0;
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::qr_too_large);
    }
    return static_cast<int>(v);
}

}  // namespace qr_detail

// Largest 2-norm of A's columns; -1 (status -4) for a null A.
template <class T, class R = lap_qr_real_t<T>> R lap_max_col_norm(lap_common<lap_qr_real_t<T>>& c, const lap_sparse<lap_qr_real_t<T>>* A)
{
    if (!A) {
        if (c.status != LAP_OUT_OF_MEMORY) c.status = LAP_INVALID;
        return -1;
    }
    const T* x = reinterpret_cast<const T*>(A->x);
    R best = 0;
    for (std::uint64_t j = 0; j < A->ncol; ++j) {
        R scale = 0, ssq = 1;
        for (long q = A->p[j]; q < lap_col_end(*A, j); ++q) {
            const R a = qr_detail::qabs(x[q]);
            if (a != 0) {
                if (scale < a) {
                    ssq = 1 + ssq * (scale / a) * (scale / a);
                    scale = a;
                } else {
                    ssq += (a / scale) * (a / scale);
                }
            }
            if (std::isnan(a)) scale = a;
        }
        const R nrm = scale * std::sqrt(ssq);
        if (!(best > nrm)) best = nrm;
    }
    return best;
}

// Default rank tolerance: 20 (m + n) eps(double) times the largest column norm, capped at the
// largest finite value (NaN gives the cap).
template <class T, class R = lap_qr_real_t<T>> R lap_qr_default_tol(lap_common<lap_qr_real_t<T>>& c, const lap_sparse<lap_qr_real_t<T>>* A)
{
    if (!A) {
        if (c.status != LAP_OUT_OF_MEMORY) c.status = LAP_INVALID;
        return -1;
    }
    const R norm = lap_max_col_norm<T>(c, A);
    if (norm < 0) return norm;
    const double t = static_cast<double>(R(double(A->nrow) + double(A->ncol)) * R(20)) * std::ldexp(1.0, -52);
    const double v = t * double(norm);
    const double cap = double(std::numeric_limits<R>::max());
    return static_cast<R>(std::isnan(v) || v > cap ? cap : v);
}
template <class T, class R = lap_qr_real_t<T>> R lap_qr_default_tolerance(lap_common<lap_qr_real_t<T>>& c, const lap_sparse<lap_qr_real_t<T>>* A)
{
    return lap_qr_default_tol<T>(c, A);
}

// Pivot rows of one front: rows row0 .. row0+live-1 of R over the front's columns cols (in A's
// numbering). Row l starts at its pivot, block column diag[l], and runs to the block's last
// column; vals holds the rows one after another, each from its pivot on (row_size(l) values),
// zeros included. After the pivot only the nonzero entries are R's.
template <class T> struct QrRowBlock {
    long row_size(long l) const { return long(cols.size()) - diag[std::size_t(l)]; }
    long row0 = 0, live = 0;
    std::vector<std::uint32_t> cols;
    std::vector<long> diag;
    std::vector<T> vals;
};

// R's compressed columns when the factor step fills them in place; freed unless taken.
template <class R> struct QrOwnedSparse {
    lap_common<R>* c = nullptr;
    lap_sparse<R>* m = nullptr;
    QrOwnedSparse() = default;
    QrOwnedSparse(const QrOwnedSparse&) = delete;
    QrOwnedSparse& operator=(const QrOwnedSparse&) = delete;
    ~QrOwnedSparse()
    {
        if (m) {
            lap_free_sparse(*c, *m);
            delete m;
        }
    }
    lap_sparse<R>* release()
    {
        lap_sparse<R>* r = m;
        m = nullptr;
        return r;
    }
};

// Result of the factor step: the rows of R (singleton rows as row lists, then the fronts' rows
// as blocks) and of C = Q'*B in a row list, the column order and the rank. Rows 0..rank-1 are the
// pivot rows (pivot column piv[k]); the rows after them carry only entries of C.
template <class T> struct QrFactorization {
    double tol = -1;
    long nrow = 0, ncol = 0, b_ncol = 0;
    long n_singleton_rows = 0, n_singleton_cols = 0;
    long rank = 0;
    int tol_pivoting = 0;
    std::vector<long> column_order;  // final: live columns by pivot row, then the dropped ones
    bool permuted = false;
    // Singleton rows of R (column of A, in A's numbering), the fronts' rows of R, and the C
    // entries (column of B) of every row. R's column numbers take 32 bits.
    std::vector<long> r_ptr;
    std::vector<std::uint32_t> r_col;
    std::vector<T> r_val;
    std::vector<QrRowBlock<T>> r_blocks;
    std::vector<long> c_ptr, c_col;
    std::vector<T> c_val;
    // With R filled in place: R in the final column order (all its rows; the row count is the
    // caller's), and no row blocks.
    QrOwnedSparse<lap_qr_real_t<T>> r_csc;
    std::vector<long> pivot;  // pivot column of each pivot row
    std::vector<char> dead;   // per column of A
    double dropped_norm = 0;
    long max_front_rows = 0, max_front_cols = 0, nfronts = 0;
    // Householder form, kept on request: vector k is h_row/h_val[h_ptr[k] .. h_ptr[k+1]) with its
    // unit head first, coefficient h_tau[k]; rows are numbered by hperm (hperm[i] is the number
    // of A's row i): the pivot rows 0 .. rank-1 in the order of R's rows, then the others in the
    // order of C's rows after the pivot rows.
    bool keep_householder = false;
    std::vector<long> h_ptr, h_row, hperm;
    std::vector<T> h_val, h_tau;
};
template <class T> using QrFactor = QrFactorization<T>;

// Column singletons, breadth first: a column with one entry in an unused row whose magnitude is
// above tol takes that row; a column that loses all its rows becomes a dead singleton. Returns
// the singleton columns in order with their rows (-1 for a dead one).
template <class T, class R = lap_qr_real_t<T>>
void lap_qr_singleton_order(const lap_sparse<lap_qr_real_t<T>>& A, lap_qr_real_t<T> tol, std::vector<long>& cols, std::vector<long>& rows,
                            std::vector<char>& row_used, std::vector<char>& col_taken)
{
    using namespace qr_detail;
    const long m = long(A.nrow), n = long(A.ncol);
    const T* x = reinterpret_cast<const T*>(A.x);
    std::vector<long> degree(std::size_t(n), 0);
    row_used.assign(std::size_t(m), 0);
    col_taken.assign(std::size_t(n), 0);
    cols.clear();
    rows.clear();
    auto above = [&](T v) {
        const R a = qabs(v);
        return a > tol;
    };
    for (long j = 0; j < n; ++j) {
        const long len = lap_col_end(A, std::uint64_t(j)) - A.p[j];
        if (len == 0) {
            cols.push_back(j);
            rows.push_back(-1);
            col_taken[j] = 1;
            degree[j] = -1;
        } else if (len == 1 && above(x[A.p[j]])) {
            cols.push_back(j);
            rows.push_back(A.i[A.p[j]]);
            col_taken[j] = 1;
            degree[j] = -1;
        } else {
            degree[j] = len;
        }
    }
    if (cols.empty() && n > 0) return;
    // Row form of the pattern.
    std::vector<long> tp(std::size_t(m) + 1, 0), ti;
    for (long j = 0; j < n; ++j)
        for (long q = A.p[j]; q < lap_col_end(A, std::uint64_t(j)); ++q) ++tp[A.i[q] + 1];
    for (long r = 0; r < m; ++r) tp[r + 1] += tp[r];
    ti.resize(std::size_t(tp[m]));
    {
        std::vector<long> w(tp.begin(), tp.end() - 1);
        for (long j = 0; j < n; ++j)
            for (long q = A.p[j]; q < lap_col_end(A, std::uint64_t(j)); ++q) ti[w[A.i[q]]++] = j;
    }
    for (std::size_t k = 0; k < cols.size(); ++k) {
        const long i = rows[k];
        if (i < 0 || row_used[i]) {
            rows[k] = -1;
            continue;
        }
        row_used[i] = 1;
        for (long t = tp[i]; t < tp[i + 1]; ++t) {
            const long j = ti[t];
            if (degree[j] < 0) continue;
            const long d = degree[j]--;
            if (d == 1) {
                cols.push_back(j);
                rows.push_back(-1);
                col_taken[j] = 1;
                degree[j] = -1;
            } else if (d == 2) {
                for (long q = A.p[j]; q < lap_col_end(A, std::uint64_t(j)); ++q)
                    if (!row_used[A.i[q]] && above(x[q])) {
                        cols.push_back(j);
                        rows.push_back(A.i[q]);
                        col_taken[j] = 1;
                        degree[j] = -1;
                        break;
                    }
            }
        }
    }
}

namespace qr_detail {

// Householder reflector for x (len entries): x becomes (beta, v(2:end)) with H'x = beta e1,
// H = I - tau v v'; the same convention as the LAPACK QR.
template <class T> T make_reflector(long len, T* x)
{
    using R = lap_qr_real_t<T>;
    R xnorm = 0;
    {
        R scale = 0, ssq = 1;
        for (long k = 1; k < len; ++k) {
            const R a = qabs(x[k]);
            if (a != 0) {
                if (scale < a) {
                    ssq = 1 + ssq * (scale / a) * (scale / a);
                    scale = a;
                } else {
                    ssq += (a / scale) * (a / scale);
                }
            }
        }
        xnorm = scale * std::sqrt(ssq);
    }
    const T alpha = x[0];
    R aim = 0;
    if constexpr (!std::is_same_v<T, R>) aim = alpha.imag();
    if (xnorm == 0 && aim == 0) return T(0);
    R are;
    if constexpr (std::is_same_v<T, R>) are = alpha;
    else are = alpha.real();
    R beta = std::hypot(qabs(alpha), xnorm);
    if (are >= 0) beta = -beta;
    const T tau = (T(beta) - alpha) / T(beta);
    const T s = T(1) / (alpha - T(beta));
    for (long k = 1; k < len; ++k) x[k] *= s;
    x[0] = T(beta);
    return tau;
}

// y := (I - conj(tau) v v') y for the reflector v (v(0) = 1 implied) of length len.
template <class T> void apply_reflector_h(long len, const T* v, T tau, T* y)
{
    if (tau == T(0)) return;
    T s = y[0];
    for (long k = 1; k < len; ++k) s += qconj(v[k]) * y[k];
    s *= qconj(tau);
    y[0] -= s;
    for (long k = 1; k < len; ++k) y[k] -= v[k] * s;
}

// Contribution blocks on one stack, pushed in the fronts' order and popped once every block
// above is consumed (in a postorder each parent finds its children's blocks on top). A block has
// rows x ncols values (column-major), its global columns (A part then B part) and the rows'
// numbers in the reduced problem.
template <class T> struct contribution_stack {
    struct block {
        long rows = 0, ncols = 0, v0 = 0, c0 = 0, r0 = 0;
        bool live = false;
    };
    std::vector<block> blocks;
    std::vector<long> order;  // pushed blocks, bottom to top
    std::vector<T> vals;
    std::vector<long> cols, rids;
    long held = 0;  // values of consumed blocks still under live ones
    explicit contribution_stack(long nfronts) : blocks(std::size_t(nfronts)) {}
    long rows(long f) const { return blocks[std::size_t(f)].rows; }
    long ncols(long f) const { return blocks[std::size_t(f)].ncols; }
    const long* col(long f) const { return cols.data() + blocks[std::size_t(f)].c0; }
    const long* rid(long f) const { return rids.data() + blocks[std::size_t(f)].r0; }
    const T* val(long f) const { return vals.data() + blocks[std::size_t(f)].v0; }
    void consume(long f)
    {
        block& done = blocks[std::size_t(f)];
        done.live = false;
        held += done.rows * done.ncols;
        while (!order.empty() && !blocks[std::size_t(order.back())].live) {
            const block& b = blocks[std::size_t(order.back())];
            held -= b.rows * b.ncols;
            vals.resize(std::size_t(b.v0));
            cols.resize(std::size_t(b.c0));
            rids.resize(std::size_t(b.r0));
            order.pop_back();
        }
    }
    // Fronts not in a postorder leave consumed blocks under live ones: once those hold half the
    // stack, the live blocks move down over them.
    void squeeze()
    {
        if (held <= (1 << 16) || 2 * held <= long(vals.size())) return;
        long v = 0, cc = 0, r = 0;
        std::size_t kept = 0;
        for (long g : order) {
            block& b = blocks[std::size_t(g)];
            if (!b.live) continue;
            std::memmove(vals.data() + v, vals.data() + b.v0, std::size_t(b.rows * b.ncols) * sizeof(T));
            std::memmove(cols.data() + cc, cols.data() + b.c0, std::size_t(b.ncols) * sizeof(long));
            std::memmove(rids.data() + r, rids.data() + b.r0, std::size_t(b.rows) * sizeof(long));
            b.v0 = v;
            b.c0 = cc;
            b.r0 = r;
            v += b.rows * b.ncols;
            cc += b.ncols;
            r += b.rows;
            order[kept++] = g;
        }
        order.resize(kept);
        vals.resize(std::size_t(v));
        cols.resize(std::size_t(cc));
        rids.resize(std::size_t(r));
        held = 0;
    }
    // Starts block f; the caller appends its values, columns and rows.
    void push(long f, long rows_, long ncols_)
    {
        blocks[std::size_t(f)] = {rows_, ncols_, long(vals.size()), long(cols.size()), long(rids.size()), true};
        order.push_back(f);
    }
};

}  // namespace qr_detail

// Symbolic analysis of the matrix the fronts factor (the columns left after the singletons, on
// the rows left): its column order, the column elimination tree of A'A, the row counts of R and
// the fronts over them, with the rows each front starts with.
struct QrSymbolic {
    long nrow = 0, ncol = 0;
    std::vector<long> col_order;  // column k of the analysed order is column col_order[k] given
    std::vector<long> parent;     // column elimination tree, in the analysed order
    std::vector<long> counts;     // entries of each row of R
    long nfronts = 0;
    std::vector<long> front_first;  // front f holds columns front_first[f] .. front_first[f+1]-1
    std::vector<long> front_parent, col_front;
    std::vector<std::vector<long>> front_children;
    std::vector<std::vector<long>> front_rows;  // rows whose leftmost column is in the front
    std::vector<long> empty_rows;               // rows without entries
    long r_nnz = 0;                             // sum of counts
};

// Analyses the m x n pattern (p, i). With order set the columns are put in a fill-reducing order
// and then in a postorder of their elimination tree; otherwise they stay as given.
template <class R> QrSymbolic lap_qr_symbolic(const lap_common<R>& c, long m, long n, const long* p, const long* i, bool order)
{
    using namespace qr_detail;
    QrSymbolic S;
    S.nrow = m;
    S.ncol = n;
    S.col_order.resize(std::size_t(n));
    for (long k = 0; k < n; ++k) S.col_order[k] = k;
    std::vector<long> pp(p, p + n + 1), ii(i, i + p[n]);
    auto permute = [&](const std::vector<long>& o) {
        std::vector<long> np(std::size_t(n) + 1, 0), ni(ii.size());
        for (long k = 0; k < n; ++k) {
            const long j = o[k];
            np[k + 1] = np[k] + pp[j + 1] - pp[j];
            std::copy(ii.begin() + pp[j], ii.begin() + pp[j + 1], ni.begin() + np[k]);
        }
        pp.swap(np);
        ii.swap(ni);
        std::vector<long> co(static_cast<std::size_t>(n));
        for (long k = 0; k < n; ++k) co[k] = S.col_order[o[k]];
        S.col_order.swap(co);
    };
    if (order && n > 1) {
        std::vector<long> perm(std::size_t(n) + 1);
        double knobs[20];
        long stats[20];
        lap_colamd_default_knobs(knobs);
        if (lap_colamd(m, n, pp.data(), ii.data(), perm.data(), knobs, stats)) {
            perm.resize(std::size_t(n));
            permute(perm);
        }
    }
    S.parent.resize(std::size_t(n));
    etree_pattern(m, n, pp.data(), ii.data(), true, S.parent.data());
    if (order && n > 1) {
        std::vector<long> post(static_cast<std::size_t>(n)), head(std::size_t(n), -1), work(2 * std::size_t(n));
        postorder_pattern(S.parent.data(), n, nullptr, post.data(), head.data(), work.data());
        permute(post);
        etree_pattern(m, n, pp.data(), ii.data(), true, S.parent.data());
    }
    S.counts.assign(std::size_t(n), 0);
    if (n > 0) {
        std::vector<long> ident(static_cast<std::size_t>(n));
        for (long k = 0; k < n; ++k) ident[k] = k;
        colcounts_pattern(m, n, pp.data(), ii.data(), S.parent.data(), ident.data(), true, S.counts.data());
    }
    for (long k = 0; k < n; ++k) S.r_nnz += S.counts[k];
    // Fronts: the supernodes of R's rows, relaxed by the package's amalgamation settings.
    const std::vector<long>& parent = S.parent;
    std::vector<long>& first = S.front_first;
    std::vector<long> front_rows_of;
    lap_relaxed_supernodes(c, n, parent.data(), S.counts.data(), first, front_rows_of);
    const long nf = n > 0 ? long(first.size()) - 1 : 0;
    S.nfronts = nf;
    S.col_front.resize(std::size_t(n));
    for (long f = 0; f < nf; ++f)
        for (long k = first[f]; k < first[f + 1]; ++k) S.col_front[k] = f;
    S.front_parent.assign(std::size_t(nf), -1);
    for (long f = 0; f < nf; ++f) {
        const long pc = parent[first[f + 1] - 1];
        S.front_parent[f] = pc >= 0 ? S.col_front[pc] : -1;
    }
    S.front_children.resize(std::size_t(nf));
    for (long f = 0; f < nf; ++f)
        if (S.front_parent[f] >= 0) S.front_children[S.front_parent[f]].push_back(f);
    // Each row goes to the front of its leftmost column.
    std::vector<long> leftmost(std::size_t(m), n);
    for (long k = 0; k < n; ++k)
        for (long q = pp[k]; q < pp[k + 1]; ++q) leftmost[ii[q]] = std::min(leftmost[ii[q]], k);
    S.front_rows.resize(std::size_t(nf));
    for (long r = 0; r < m; ++r) {
        if (leftmost[r] < n) S.front_rows[S.col_front[leftmost[r]]].push_back(r);
        else S.empty_rows.push_back(r);
    }
    return S;
}

// Factors the m x n A together with B (b_cols columns: sparse when b_p is given, else dense with
// leading dimension b_ld) under the given ordering code and tolerance. The caller has checked
// the arguments. With r_in_place the fronts write R's columns straight into r_csc instead of
// keeping row blocks.
template <class T, class R = lap_qr_real_t<T>>
std::unique_ptr<QrFactorization<T>> lap_qr_factor(lap_common<lap_qr_real_t<T>>& c, int ordering, long b_cols,
                                                  bool keep_householder, const lap_sparse<lap_qr_real_t<T>>& A, long b_ld, const long* b_p, lap_qr_real_t<T> tol,
                                                  const long* b_i, const lap_qr_real_t<T>* b_x, bool r_in_place = false)
{
    using namespace qr_detail;
    namespace lk = zelv::internal::lapack;
    const long m = long(A.nrow), n = long(A.ncol);
    const T* ax = reinterpret_cast<const T*>(A.x);
    const T* bx = reinterpret_cast<const T*>(b_x);
    auto F = std::make_unique<QrFactorization<T>>();
    QrFactorization<T>& Q = *F;
    Q.nrow = m;
    Q.ncol = n;
    Q.b_ncol = b_cols;
    Q.keep_householder = keep_householder;
    if (std::uint64_t(n) > std::numeric_limits<std::uint32_t>::max()) {
        c.dims_fit_int = 0;
        lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::qr_too_large);
    }
    if (tol <= R(-2)) tol = lap_qr_default_tol<T>(c, &A);
    const bool detect = tol >= 0;
    Q.tol = detect ? double(tol) : -1.0;
    Q.tol_pivoting = detect ? 1 : 0;
    const bool fixed = ordering == 0 || ordering == 3;
    Q.permuted = !fixed;

    // Singletons (none when the columns stay in place).
    std::vector<long> scols, srows;
    std::vector<char> row_used(std::size_t(m), 0), col_taken(std::size_t(n), 0);
    if (!fixed) lap_qr_singleton_order<T>(A, detect ? tol : R(-1), scols, srows, row_used, col_taken);
    if (fixed) scols.clear();

    // Remaining columns and rows.
    std::vector<long> rest_cols;
    for (long j = 0; j < n; ++j)
        if (!col_taken[j]) rest_cols.push_back(j);
    const long n2 = long(rest_cols.size());
    std::vector<long> row_map(std::size_t(m), -1), rest_rows;
    for (long i = 0; i < m; ++i)
        if (!row_used[i]) {
            row_map[i] = long(rest_rows.size());
            rest_rows.push_back(i);
        }
    const long m2 = long(rest_rows.size());
    auto build_rest = [&](const std::vector<long>& order, std::vector<long>& p, std::vector<long>& ii,
                          std::vector<T>* vv) {
        p.assign(std::size_t(order.size()) + 1, 0);
        ii.clear();
        if (vv) vv->clear();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const long j = order[k];
            for (long q = A.p[j]; q < lap_col_end(A, std::uint64_t(j)); ++q) {
                const long r = row_map[A.i[q]];
                if (r < 0) continue;
                ii.push_back(r);
                if (vv) vv->push_back(ax[q]);
            }
            p[k + 1] = long(ii.size());
        }
    };
    std::vector<long> rp, ri;
    std::vector<T> rv;
    build_rest(rest_cols, rp, ri, nullptr);
    const QrSymbolic S = lap_qr_symbolic(c, m2, n2, rp.data(), ri.data(), !fixed && ordering != 1);
    {
        std::vector<long> o(static_cast<std::size_t>(n2));
        for (long k = 0; k < n2; ++k) o[k] = rest_cols[S.col_order[k]];
        rest_cols.swap(o);
    }
    build_rest(rest_cols, rp, ri, &rv);
    const long nf = S.nfronts;
    Q.nfronts = nf;
    const std::vector<long>& first = S.front_first;
    const std::vector<long>& fparent = S.front_parent;
    const std::vector<std::vector<long>>& fchildren = S.front_children;

    // Row form of the remaining matrix [A2 B2]; B's columns are n2 + jb.
    const long ncols_all = n2 + b_cols;
    std::vector<long> row_ptr(std::size_t(m2) + 1, 0);
    for (long q = 0; q < rp[n2]; ++q) ++row_ptr[ri[q] + 1];
    auto b_entries = [&](auto&& visit) {
        for (long jb = 0; jb < b_cols; ++jb) {
            if (b_p) {
                for (long q = b_p[jb]; q < b_p[jb + 1]; ++q) visit(b_i[q], jb, bx[q]);
            } else {
                for (long i = 0; i < m; ++i) {
                    const T v = bx[i + jb * b_ld];
                    if (v != T(0) || v != v) visit(i, jb, v);
                }
            }
        }
    };
    b_entries([&](long i, long, T) {
        if (row_map[i] >= 0) ++row_ptr[row_map[i] + 1];
    });
    for (long r = 0; r < m2; ++r) row_ptr[r + 1] += row_ptr[r];
    std::vector<long> row_col(static_cast<std::size_t>(row_ptr[m2]));
    std::vector<T> row_val(static_cast<std::size_t>(row_ptr[m2]));
    {
        std::vector<long> w(row_ptr.begin(), row_ptr.end() - 1);
        for (long k = 0; k < n2; ++k)
            for (long q = rp[k]; q < rp[k + 1]; ++q) {
                const long t = w[ri[q]]++;
                row_col[t] = k;
                row_val[t] = rv[q];
            }
        b_entries([&](long i, long jb, T v) {
            const long r = row_map[i];
            if (r < 0) return;
            const long t = w[r]++;
            row_col[t] = n2 + jb;
            row_val[t] = v;
        });
    }
    // The fronts read the row form only.
    std::vector<long>().swap(ri);
    std::vector<T>().swap(rv);
    const std::vector<std::vector<long>>& front_rows = S.front_rows;
    const std::vector<long>& empty_rows = S.empty_rows;

    Q.pivot.reserve(std::size_t(std::min(m, n)));
    Q.r_blocks.reserve(std::size_t(nf));
    Q.r_ptr.push_back(0);
    Q.c_ptr.push_back(0);
    Q.dead.assign(std::size_t(n), 0);
    // Singleton rows: the whole row of A, and B's entries of that row.
    std::vector<long> srow_of(std::size_t(m), -1);
    {
        long k = 0;
        for (std::size_t t = 0; t < scols.size(); ++t)
            if (srows[t] >= 0) srow_of[srows[t]] = k++;
        Q.n_singleton_rows = k;
        Q.n_singleton_cols = long(scols.size());
    }
    if (Q.n_singleton_rows > 0) {
        std::vector<long> sp(std::size_t(Q.n_singleton_rows) + 1, 0);
        for (long j = 0; j < n; ++j)
            for (long q = A.p[j]; q < lap_col_end(A, std::uint64_t(j)); ++q)
                if (srow_of[A.i[q]] >= 0) ++sp[srow_of[A.i[q]] + 1];
        std::vector<long> bp(std::size_t(Q.n_singleton_rows) + 1, 0);
        b_entries([&](long i, long, T) {
            if (srow_of[i] >= 0) ++bp[srow_of[i] + 1];
        });
        for (long k = 0; k < Q.n_singleton_rows; ++k) {
            sp[k + 1] += sp[k];
            bp[k + 1] += bp[k];
        }
        Q.r_col.resize(std::size_t(sp.back()));
        Q.r_val.resize(std::size_t(sp.back()));
        Q.c_col.resize(std::size_t(bp.back()));
        Q.c_val.resize(std::size_t(bp.back()));
        std::vector<long> w(sp.begin(), sp.end() - 1), wb(bp.begin(), bp.end() - 1);
        for (long j = 0; j < n; ++j)
            for (long q = A.p[j]; q < lap_col_end(A, std::uint64_t(j)); ++q) {
                const long k = srow_of[A.i[q]];
                if (k < 0) continue;
                Q.r_col[w[k]] = std::uint32_t(j);
                Q.r_val[w[k]++] = ax[q];
            }
        b_entries([&](long i, long jb, T v) {
            const long k = srow_of[i];
            if (k < 0) return;
            Q.c_col[wb[k]] = jb;
            Q.c_val[wb[k]++] = v;
        });
        Q.r_ptr.assign(sp.begin(), sp.end());
        Q.c_ptr.assign(bp.begin(), bp.end());
        for (std::size_t t = 0; t < scols.size(); ++t)
            if (srows[t] >= 0) Q.pivot.push_back(scols[t]);
    }
    for (std::size_t t = 0; t < scols.size(); ++t)
        if (srows[t] < 0) Q.dead[scols[t]] = 1;

    // R filled in place: its columns laid out as the live singletons, the fronts' columns, then
    // the dead singletons, each sized by a bound from the front structure (a front's t-th pivot
    // column takes at most t + 1 of its rows, a later column at most as many rows as it has
    // pivots; a child passes on all its later columns, whatever its rank), so no column grows.
    const long nls = Q.n_singleton_rows;
    T* rcx = nullptr;
    long* rci = nullptr;
    std::vector<long> rc_end;
    if (r_in_place) {
        std::vector<long> lay(std::size_t(n), -1);
        {
            long live_s = 0, dead_s = 0;
            for (std::size_t t = 0; t < scols.size(); ++t)
                lay[scols[t]] = srows[t] >= 0 ? live_s++ : nls + n2 + dead_s++;
            for (long k = 0; k < n2; ++k) lay[rest_cols[k]] = nls + k;
        }
        std::vector<long> bound(std::size_t(n) + 1, 0);
        for (long t = 0; t < Q.r_ptr[std::size_t(nls)]; ++t) ++bound[lay[Q.r_col[t]] + 1];
        {
            std::vector<std::vector<long>> later(static_cast<std::size_t>(nf));
            std::vector<long> mark(std::size_t(n2), -1), cols;
            for (long f = 0; f < nf; ++f) {
                const long k1 = first[f], k2 = first[f + 1];
                cols.clear();
                auto add = [&](long g) {
                    if (g < n2 && (g < k1 || g >= k2) && mark[g] != f) {
                        mark[g] = f;
                        cols.push_back(g);
                    }
                };
                for (long r : front_rows[f])
                    for (long t = row_ptr[r]; t < row_ptr[r + 1]; ++t) add(row_col[t]);
                for (long ch : fchildren[f]) {
                    for (long g : later[ch]) add(g);
                    std::vector<long>().swap(later[ch]);
                }
                for (long k = k1; k < k2; ++k) bound[nls + k + 1] += k - k1 + 1;
                for (long g : cols) bound[nls + g + 1] += k2 - k1;
                if (fparent[f] >= 0) later[f] = cols;
            }
        }
        for (long j = 0; j < n; ++j) bound[j + 1] += bound[j];
        auto* Rm = new lap_sparse<R>;
        try {
            lap_allocate_sparse(c, *Rm, std::uint64_t(m), std::uint64_t(n), std::uint64_t(std::max(bound[n], 1L)), 1, 1, 0,
                                lap_qr_type<T>());
        } catch (...) {
            delete Rm;
            throw;
        }
        Q.r_csc.c = &c;
        Q.r_csc.m = Rm;
        std::copy(bound.begin(), bound.end(), Rm->p);
        rcx = reinterpret_cast<T*>(Rm->x);
        rci = Rm->i;
        rc_end.assign(bound.begin(), bound.end() - 1);
        for (long k = 0; k < nls; ++k)
            for (long t = Q.r_ptr[k]; t < Q.r_ptr[k + 1]; ++t) {
                const long q = rc_end[lay[Q.r_col[t]]]++;
                rci[q] = k;
                rcx[q] = Q.r_val[t];
            }
    }

    // Left-over rows (entries of C only), emitted after the pivot rows.
    std::vector<long> lo_ptr{0}, lo_col, lo_rid, piv_rid;
    std::vector<T> lo_val;
    for (long r : empty_rows) {
        lo_rid.push_back(r);
        for (long t = row_ptr[r]; t < row_ptr[r + 1]; ++t) {
            lo_col.push_back(row_col[t] - n2);
            lo_val.push_back(row_val[t]);
        }
        lo_ptr.push_back(long(lo_col.size()));
    }

    // Numeric factorization, front by front (children have lower numbers).
    contribution_stack<T> cb(nf);
    std::vector<long> local(std::size_t(ncols_all), -1);
    std::vector<T> front, tau, vblock, tau_all;
    std::vector<long> lm, stair, rid, pos, next, panel_end, fcols, live_cols, height, col_ptr;
    // One column of a child's block: its values, the front rows they go to, and how many.
    struct ColSource {
        const T* src;
        const long* to;
        long len;
    };
    std::vector<ColSource> col_src;
    std::vector<T> tblocks, lwork;
    double dropped = 0;
    if (keep_householder) Q.h_ptr.push_back(0);
    // Keeps the reflector whose head is front row k0 and whose entries run to row k1 - 1.
    auto keep_vector = [&](const T* col, long nrows, long k0, long k1, T t) {
        if (!keep_householder || t == T(0)) return;
        Q.h_row.push_back(rid[k0]);
        Q.h_val.push_back(T(1));
        for (long k = k0 + 1; k < k1; ++k)
            if (col[k] != T(0) || col[k] != col[k]) {
                Q.h_row.push_back(rid[k]);
                Q.h_val.push_back(col[k]);
            }
        (void)nrows;
        Q.h_tau.push_back(t);
        Q.h_ptr.push_back(long(Q.h_row.size()));
    };
    const char trans = lap_qr_type<T>() == 2 ? 'C' : 'T';
    // NaN in a front is carried through like any other value, without a scan per call.
    lk::nancheck_off_scope no_scan;
    lap_blas_threads threads;
    for (long f = 0; f < nf; ++f) {
        const long k1 = first[f], k2 = first[f + 1], npiv = k2 - k1;
        fcols.clear();
        for (long k = k1; k < k2; ++k) {
            local[k] = long(fcols.size());
            fcols.push_back(k);
        }
        auto add_col = [&](long g) {
            if (local[g] < 0) {
                local[g] = 0;
                fcols.push_back(g);
            }
        };
        long nr = 0;
        for (long r : front_rows[f]) {
            for (long t = row_ptr[r]; t < row_ptr[r + 1]; ++t) add_col(row_col[t]);
            ++nr;
        }
        for (long ch : fchildren[f]) {
            const long* cc = cb.col(ch);
            for (long t = 0; t < cb.ncols(ch); ++t) add_col(cc[t]);
            nr += cb.rows(ch);
        }
        std::sort(fcols.begin() + npiv, fcols.end());
        const long nc = long(fcols.size());
        for (long t = 0; t < nc; ++t) local[fcols[t]] = t;
        const long ncA = long(std::lower_bound(fcols.begin() + npiv, fcols.end(), n2) - fcols.begin());
        Q.max_front_rows = std::max(Q.max_front_rows, nr);
        Q.max_front_cols = std::max(Q.max_front_cols, nc);
        const int inr = fit32(c, nr);
        fit32(c, nc);
        fit32(c, nr * std::max(nc, 1L));
        // Leftmost column of each row: an original row's smallest column, a contribution row's
        // diagonal column. With the staircase the rows are placed in order of it.
        lm.resize(std::size_t(nr));
        {
            long row = 0;
            for (long r : front_rows[f]) {
                long left = nc;
                for (long t = row_ptr[r]; t < row_ptr[r + 1]; ++t) left = std::min(left, local[row_col[t]]);
                lm[row++] = left;
            }
            for (long ch : fchildren[f]) {
                const long* cc = cb.col(ch);
                for (long k = 0; k < cb.rows(ch); ++k) lm[row + k] = local[cc[k]];
                row += cb.rows(ch);
            }
        }
        long live = 0;
        tau.assign(std::size_t(std::max(npiv, 1L)), T(0));
        live_cols.clear();
        long cbrows = 0;
        // Staircase path: rows sorted by their leftmost column, the A columns factored in panels
        // that touch only the rows reaching them. It needs every column up to min(ncA, nr) to
        // reach a row of its own; otherwise, or when a pivot fails the tolerance, the front is
        // factored column by column below.
        const long kmax = std::min(ncA, nr);
        bool stair_ok = false;
        if (npiv > 0 && npiv <= kmax) {
            stair.assign(std::size_t(nc) + 1, 0);
            for (long k = 0; k < nr; ++k) ++stair[lm[k] + 1];
            for (long t = 0; t < nc; ++t) stair[t + 1] += stair[t];
            stair_ok = true;
            for (long t = 0; t < kmax && stair_ok; ++t) stair_ok = stair[t + 1] >= t + 1;
        }
        pos.resize(std::size_t(nr));
        if (stair_ok) {
            next.assign(stair.begin(), stair.end() - 1);
            for (long k = 0; k < nr; ++k) pos[k] = next[lm[k]]++;
        } else {
            for (long k = 0; k < nr; ++k) pos[k] = k;
        }
        // One BLAS thread for the front unless its work is large: a team's start costs more than
        // the small updates save.
        {
            const double work = double(nr) * double(nc) * double(std::min(nr, ncA));
            threads.fit(work < QR_THREADED_WORK ? 0.0 : work);
        }
        // Wide fronts take wider panels: the update's inner dimension is the panel width.
        const long nb = nc >= QR_WIDE_FRONT ? 2 * QR_PANEL : QR_PANEL;
        // A small front takes its reflections one at a time, each over the rows that reach its
        // column, applied at once to the columns [t + 1, c1): fewer calls and no zero rows. B's
        // columns are never pivots and do not count.
        const bool small = double(nr) * double(ncA - (QR_PANEL + 4)) < QR_SMALL_WORK || nr <= QR_PANEL / 2;
        panel_end.clear();
        if (stair_ok && !small) {
            // Panels of at most nb columns, the pivot columns apart from the rest. Past
            // QR_PANEL_MIN columns a panel ends before a column whose rows would leave more than
            // QR_PANEL_ZEROS of its reflector block below the reflectors' own staircase: the
            // update pays for those zero rows as for any other.
            for (long t0 = 0; t0 < kmax;) {
                const long cap = std::min(t0 < npiv ? npiv : kmax, t0 + nb);
                long t1 = t0 + 1, reach = stair[t0 + 1];  // rows reaching each panel column, summed
                for (; t1 < cap; ++t1) {
                    const long w = t1 + 1 - t0, re = stair[t1 + 1];
                    if (w > QR_PANEL_MIN && double(w * re - reach - re) > QR_PANEL_ZEROS * double(w) * double(re - t0))
                        break;
                    reach += re;
                }
                panel_end.push_back(t1);
                t0 = t1;
            }
        }
        // On the staircase a column is read only down to the rows its panel reaches (its own
        // reach for a small front), so only those are cleared; the rest of the front keeps what
        // earlier fronts left until a pivot fails the tolerance.
        if (stair_ok) {
            height.resize(std::size_t(nc));
            if (small) {
                for (long t = 0; t < kmax; ++t) height[t] = stair[t + 1];
            } else {
                for (long t0 = 0, q = 0; t0 < kmax; t0 = panel_end[q++])
                    for (long t = t0; t < panel_end[q]; ++t) height[t] = stair[panel_end[q]];
            }
            for (long t = kmax; t < nc; ++t) height[t] = nr;
        } else {
            height.assign(std::size_t(nc), nr);
        }
        if (front.size() < std::size_t(nr * nc)) front.resize(std::size_t(nr * nc));
        rid.resize(std::size_t(nr));
        {
            // The children's block columns listed by front column, so that each front column is
            // cleared and filled while it is in cache. An A column of a block is zero below its
            // first t + 1 rows; those places are cleared or never read.
            col_ptr.assign(std::size_t(nc) + 1, 0);
            long row = long(front_rows[f].size());
            for (long ch : fchildren[f]) {
                const long* cc = cb.col(ch);
                for (long t = 0; t < cb.ncols(ch); ++t) ++col_ptr[local[cc[t]] + 1];
            }
            for (long t = 0; t < nc; ++t) col_ptr[t + 1] += col_ptr[t];
            col_src.resize(std::size_t(col_ptr[nc]));
            next.assign(col_ptr.begin(), col_ptr.end() - 1);
            for (long ch : fchildren[f]) {
                const long* to = pos.data() + row;
                const long crows = cb.rows(ch), * cc = cb.col(ch), * cr = cb.rid(ch);
                for (long t = 0; t < cb.ncols(ch); ++t) {
                    const long len = cc[t] < n2 ? std::min(crows, t + 1) : crows;
                    col_src[next[local[cc[t]]]++] = {cb.val(ch) + t * crows, to, len};
                }
                for (long k = 0; k < crows; ++k) rid[to[k]] = cr[k];
                row += crows;
            }
            for (long t = 0; t < nc; ++t) {
                T* dst = front.data() + t * nr;
                std::fill_n(dst, height[t], T(0));
                for (long q = col_ptr[t]; q < col_ptr[t + 1]; ++q) {
                    const ColSource& cs = col_src[q];
                    for (long k = 0; k < cs.len; ++k) dst[cs.to[k]] = cs.src[k];
                }
            }
            row = 0;
            for (long r : front_rows[f]) {
                const long at = pos[row++];
                rid[at] = r;
                for (long t = row_ptr[r]; t < row_ptr[r + 1]; ++t) front[at + local[row_col[t]] * nr] = row_val[t];
            }
        }
        // The pivot columns as assembled, for a front whose pivot fails the tolerance: the
        // children's blocks stay on the stack until the pivots are through.
        auto restore_pivots = [&]() {
            std::fill(front.begin(), front.begin() + nr * npiv, T(0));
            long row = 0;
            for (long r : front_rows[f]) {
                const long at = pos[row++];
                for (long t = row_ptr[r]; t < row_ptr[r + 1]; ++t)
                    if (local[row_col[t]] < npiv) front[at + local[row_col[t]] * nr] = row_val[t];
            }
            for (long ch : fchildren[f]) {
                const long* to = pos.data() + row;
                const long crows = cb.rows(ch), *cc = cb.col(ch);
                for (long t = 0; t < cb.ncols(ch); ++t) {
                    if (local[cc[t]] >= npiv) continue;
                    const T* src = cb.val(ch) + t * crows;
                    T* dst = front.data() + local[cc[t]] * nr;
                    const long len = cc[t] < n2 ? std::min(crows, t + 1) : crows;
                    for (long k = 0; k < len; ++k) dst[to[k]] = src[k];
                }
                row += crows;
            }
        };
        bool fast = false;
        if (stair_ok) {
            // A panel touches only the rows that reach its last column.
            auto rows_end = [&](long t1) { return stair[t1]; };
            tau_all.assign(std::size_t(kmax), T(0));
            tblocks.resize(std::size_t((kmax + nb) * nb));
            lwork.resize(std::size_t(std::max(nc, 1L) * nb));
            // One reflection (front column t, over the rows reaching it) applied to the columns
            // [c0, c1).
            auto apply_one = [&](long t, long c0, long c1) {
                const long len = stair[t + 1] - t;
                if (c1 <= c0 || tau_all[t] == T(0)) return;
                T* v = front.data() + t + t * nr;
                T* Y = front.data() + t + c0 * nr;
                const T head = v[0];
                v[0] = T(1);
                T* w = lwork.data();
                lk::gemv_op<T>('C', int(len), int(c1 - c0), T(1), Y, inr, v, T(0), w);
                for (long u = 0; u < c1 - c0; ++u) w[u] = qconj(tau_all[t] * w[u]);
                lk::geru_minus<T>(int(len), int(c1 - c0), v, w, Y, inr);
                v[0] = head;
            };
            // One panel: unblocked QR of its columns, and with need_t its block reflector, applied
            // to the columns [t1, c1).
            auto panel = [&](long t0, long t1, long c1, bool need_t) {
                const long re = rows_end(t1);
                T* P = front.data() + t0 + t0 * nr;
                T* Tb = tblocks.data() + t0 * nb;
                lk::geqr2_work<T>(fit32(c, re - t0), int(t1 - t0), P, inr, tau_all.data() + t0, lwork.data());
                if (!need_t && c1 <= t1) return;
                if (!need_t && t1 >= ncA && 2 * (c1 - t1) < t1 - t0) {
                    // Only a few of B's columns to the right: one reflection at a time costs
                    // less than forming the block.
                    for (long t = t0; t < t1; ++t) apply_one(t, t1, c1);
                    return;
                }
                lk::larft<T>(int(re - t0), int(t1 - t0), P, inr, tau_all.data() + t0, Tb, int(nb));
                if (c1 > t1)
                    lk::larfb_left<T>(trans, int(re - t0), int(c1 - t1), int(t1 - t0), P, inr, Tb, int(nb),
                                      front.data() + t0 + t1 * nr, inr, lwork.data(), int(c1 - t1));
            };
            auto reflect = [&](long t, long c1) {
                lk::geqr2_work<T>(int(stair[t + 1] - t), 1, front.data() + t + t * nr, inr, tau_all.data() + t,
                                  lwork.data());
                apply_one(t, t + 1, c1);
            };
            // The pivot columns first, so that a pivot failing the tolerance costs only their
            // assembly again.
            if (small) {
                for (long t = 0; t < npiv; ++t) reflect(t, npiv);
            } else {
                for (long t0 = 0, q = 0; t0 < npiv; t0 = panel_end[q++]) panel(t0, panel_end[q], npiv, nc > npiv);
            }
            fast = true;
            if (detect)
                for (long t = 0; t < npiv && fast; ++t)
                    if (!(qabs(front[t + t * nr]) > tol)) fast = false;
            if (fast && small) {
                for (long t = 0; t < npiv; ++t) apply_one(t, npiv, nc);
                for (long t = npiv; t < kmax; ++t) reflect(t, nc);
                live = npiv;
                for (long t = 0; t < npiv; ++t) live_cols.push_back(t);
                cbrows = kmax - npiv;
                for (long t = 0; t < kmax; ++t) keep_vector(front.data() + t * nr, nr, t, stair[t + 1], tau_all[t]);
            } else if (fast) {
                long q = 0;
                for (long t0 = 0; t0 < npiv; t0 = panel_end[q++]) {
                    const long t1 = panel_end[q], re = rows_end(t1);
                    if (nc > npiv)
                        lk::larfb_left<T>(trans, int(re - t0), int(nc - npiv), int(t1 - t0), front.data() + t0 + t0 * nr,
                                          inr, tblocks.data() + t0 * nb, int(nb),
                                          front.data() + t0 + npiv * nr, inr, lwork.data(), int(nc - npiv));
                }
                for (long t0 = npiv; t0 < kmax; t0 = panel_end[q++]) panel(t0, panel_end[q], nc, false);
                live = npiv;
                for (long t = 0; t < npiv; ++t) live_cols.push_back(t);
                cbrows = kmax - npiv;
                for (long t0 = 0, q2 = 0; t0 < kmax; t0 = panel_end[q2++]) {
                    const long t1 = panel_end[q2], re = rows_end(t1);
                    for (long t = t0; t < t1; ++t) keep_vector(front.data() + t * nr, nr, t, re, tau_all[t]);
                }
            } else {
                // The path below reads whole columns: the rest of each is cleared too.
                restore_pivots();
                for (long t = npiv; t < nc; ++t)
                    std::fill(front.data() + t * nr + height[t], front.data() + (t + 1) * nr, T(0));
            }
        }
        if (!fast) {
        // The remaining norm of a pivot column is |R(l,l)| of the unpivoted QR, so the blocked QR
        // of the pivot columns decides the tolerance test; only a front that drops a column is
        // redone column by column.
        bool blocked = false;
        if (nr >= npiv && npiv > 0) {
            lk::geqrf<T>(inr, int(npiv), front.data(), inr, tau.data());
            blocked = true;
            if (detect)
                for (long t = 0; t < npiv && blocked; ++t)
                    if (!(qabs(front[t + t * nr]) > tol)) blocked = false;
            if (blocked) {
                live = npiv;
                for (long t = 0; t < npiv; ++t) {
                    live_cols.push_back(t);
                    keep_vector(front.data() + t * nr, nr, t, nr, tau[t]);
                }
            } else {
                restore_pivots();
            }
        }
        if (!blocked) {
            for (long t = 0; t < npiv; ++t) {
                T* colp = front.data() + t * nr;
                const long len = nr - live;
                R nrm = 0;
                if (len > 0) {
                    R scale = 0, ssq = 1;
                    for (long k = live; k < nr; ++k) {
                        const R a = qabs(colp[k]);
                        if (a != 0) {
                            if (scale < a) {
                                ssq = 1 + ssq * (scale / a) * (scale / a);
                                scale = a;
                            } else {
                                ssq += (a / scale) * (a / scale);
                            }
                        }
                    }
                    nrm = scale * std::sqrt(ssq);
                }
                if (len <= 0 || (detect && nrm <= tol)) {
                    dropped += double(nrm) * double(nrm);
                    for (long k = live; k < nr; ++k) colp[k] = T(0);
                    Q.dead[rest_cols[k1 + t]] = 1;
                    continue;
                }
                tau[live] = make_reflector<T>(len, colp + live);
                keep_vector(colp, nr, live, nr, tau[live]);
                for (long u = t + 1; u < npiv; ++u)
                    apply_reflector_h<T>(len, colp + live, tau[live], front.data() + u * nr + live);
                live_cols.push_back(t);
                ++live;
            }
        }
        // Reflectors of the live pivots, packed as the LAPACK QR leaves them, applied to the rest.
        if (live > 0 && nc > npiv) {
            const T* V = front.data();
            bool packed = true;
            for (long l = 0; l < live; ++l)
                if (live_cols[l] != l) packed = false;
            if (!packed) {
                vblock.assign(std::size_t(nr * live), T(0));
                for (long l = 0; l < live; ++l)
                    for (long k = l; k < nr; ++k) vblock[k + l * nr] = front[k + live_cols[l] * nr];
                V = vblock.data();
            }
            lk::ormqr<T>(trans, inr, int(nc - npiv), int(live), V, inr, tau.data(), front.data() + npiv * nr, inr);
        }
        }
        // Pivot rows of R (the block from the first pivot's column on) and of C.
        if (live > 0 && r_in_place) {
            // Column t takes the rows whose pivot is at or before it: the pivot and the nonzeros.
            const long pc0 = live_cols[0], row0 = long(Q.pivot.size());
            long lim = 0;
            for (long t = pc0; t < ncA; ++t) {
                while (lim < live && live_cols[lim] <= t) ++lim;
                const long col = nls + fcols[t];
                long q = rc_end[col];
                if (q + lim > Q.r_csc.m->p[col + 1]) throw std::logic_error("sparse QR: a column of R outgrew its bound");
                const T* v = front.data() + t * nr;
                for (long l = 0; l < lim; ++l)
                    if (v[l] != T(0) || live_cols[l] == t) {
                        rci[q] = row0 + l;
                        rcx[q++] = v[l];
                    }
                rc_end[col] = q;
            }
        } else if (live > 0) {
            const long pc0 = live_cols[0], w = ncA - pc0;
            QrRowBlock<T>& blk = Q.r_blocks.emplace_back();
            blk.row0 = long(Q.pivot.size());
            blk.live = live;
            blk.cols.resize(std::size_t(w));
            for (long t = pc0; t < ncA; ++t) blk.cols[std::size_t(t - pc0)] = std::uint32_t(rest_cols[fcols[t]]);
            blk.diag.resize(std::size_t(live));
            for (long l = 0; l < live; ++l) blk.diag[std::size_t(l)] = live_cols[l] - pc0;
            long size = 0;
            for (long l = 0; l < live; ++l) size += blk.row_size(l);
            blk.vals.resize(std::size_t(size));
            // Row by row: consecutive rows read the same cache lines of the front's columns.
            T* dst = blk.vals.data();
            for (long l = 0; l < live; ++l) {
                const T* src = front.data() + l + live_cols[l] * nr;
                for (long t = live_cols[l]; t < ncA; ++t, src += nr) *dst++ = *src;
            }
        }
        for (long l = 0; l < live; ++l) {
            const long pc = live_cols[l];
            piv_rid.push_back(rid[l]);
            Q.pivot.push_back(rest_cols[k1 + pc]);
            for (long t = ncA; t < nc; ++t) {
                const T v = front[l + t * nr];
                if (v != T(0) || v != v) {
                    Q.c_col.push_back(fcols[t] - n2);
                    Q.c_val.push_back(v);
                }
            }
            Q.c_ptr.push_back(long(Q.c_col.size()));
        }
        // Contribution block: triangularize its A part; rows below that are done with A.
        const long nrem = nr - live, ncbA = ncA - npiv;
        if (!fast && nrem > 0 && ncbA > 0) {
            std::vector<T> t2(std::size_t(std::min(nrem, ncbA)));
            T* blk = front.data() + npiv * nr + live;
            const int irem = fit32(c, nrem);
            lk::geqrf<T>(irem, int(ncbA), blk, inr, t2.data());
            if (nc > ncA)
                lk::ormqr<T>(trans, irem, int(nc - ncA), int(t2.size()), blk, inr, t2.data(),
                             front.data() + ncA * nr + live, inr);
            cbrows = long(t2.size());
            for (long u = 0; u < cbrows; ++u)
                keep_vector(front.data() + (npiv + u) * nr, nr, live + u, nr, t2[std::size_t(u)]);
        }
        for (long ch : fchildren[f]) cb.consume(ch);
        cb.squeeze();
        if (fparent[f] >= 0 && cbrows > 0) {
            cb.push(f, cbrows, nc - npiv);
            cb.cols.insert(cb.cols.end(), fcols.begin() + npiv, fcols.end());
            // The A columns' upper trapezoid and zeros below it (the reflectors stay), B's columns
            // whole.
            for (long t = npiv; t < nc; ++t) {
                const T* src = front.data() + live + t * nr;
                const long keep = t >= ncA ? cbrows : std::min(cbrows, t - npiv + 1);
                cb.vals.insert(cb.vals.end(), src, src + keep);
                cb.vals.insert(cb.vals.end(), std::size_t(cbrows - keep), T(0));
            }
            cb.rids.insert(cb.rids.end(), rid.begin() + live, rid.begin() + live + cbrows);
        } else {
            cbrows = 0;
        }
        for (long k = live + cbrows; k < nr; ++k) {
            lo_rid.push_back(rid[k]);
            for (long t = ncA; t < nc; ++t) {
                const T v = front[k + t * nr];
                if (v != T(0) || v != v) {
                    lo_col.push_back(fcols[t] - n2);
                    lo_val.push_back(v);
                }
            }
            lo_ptr.push_back(long(lo_col.size()));
        }
        for (long g : fcols) local[g] = -1;
    }
    Q.dropped_norm = std::sqrt(dropped);
    Q.rank = long(Q.pivot.size());
    if (r_in_place) {
        // Packed in the final column order: with the columns permuted a dropped front column
        // moves after the dead singletons; the others keep their order, so they only move down.
        lap_sparse<R>& Rm = *Q.r_csc.m;
        long* rp_ = Rm.p;
        std::vector<long> moved;
        std::vector<long> moved_i;
        std::vector<T> moved_x;
        std::vector<long> moved_len;
        if (Q.permuted)
            for (long k = 0; k < n2; ++k)
                if (Q.dead[rest_cols[k]]) {
                    const long col = nls + k;
                    moved.push_back(col);
                    moved_len.push_back(rc_end[col] - rp_[col]);
                    moved_i.insert(moved_i.end(), rci + rp_[col], rci + rc_end[col]);
                    moved_x.insert(moved_x.end(), rcx + rp_[col], rcx + rc_end[col]);
                    rc_end[col] = -1;
                }
        long q = 0, j = 0;
        for (long col = 0; col < n; ++col) {
            if (rc_end[col] < 0) continue;
            const long b = rp_[col], len = rc_end[col] - b;
            if (q != b && len > 0) {
                std::memmove(rci + q, rci + b, std::size_t(len) * sizeof(long));
                std::memmove(rcx + q, rcx + b, std::size_t(len) * sizeof(T));
            }
            rp_[j++] = q;
            q += len;
        }
        for (std::size_t u = 0, at = 0; u < moved.size(); ++u) {
            std::copy(moved_i.begin() + long(at), moved_i.begin() + long(at) + moved_len[u], rci + q);
            std::copy(moved_x.begin() + long(at), moved_x.begin() + long(at) + moved_len[u], rcx + q);
            at += std::size_t(moved_len[u]);
            rp_[j++] = q;
            q += moved_len[u];
        }
        rp_[n] = q;
        // Shrunk to the entries: the arrays stay, the bytes past them are no longer counted.
        const std::uint64_t keep = std::uint64_t(std::max(q, 1L));
        if (keep < Rm.nzmax) {
            std::uint64_t size_i = Rm.nzmax, size_x = Rm.nzmax * lap_x_width(Rm.xtype);
            Rm.i = lap_realloc<long>(c, Rm.i, keep, size_i);
            Rm.x = lap_realloc<R>(c, Rm.x, keep * lap_x_width(Rm.xtype), size_x);
            Rm.nzmax = keep;
        }
    }
    if (keep_householder) {
        // Row numbers: singleton rows, the fronts' pivot rows, then the rows left over.
        std::vector<long> num(std::size_t(m2), -1);
        long next = Q.n_singleton_rows;
        for (long r : piv_rid) num[r] = next++;
        for (long r : lo_rid) num[r] = next++;
        Q.hperm.assign(std::size_t(m), -1);
        for (long i = 0; i < m; ++i) Q.hperm[i] = srow_of[i] >= 0 ? srow_of[i] : num[row_map[i]];
        for (long& r : Q.h_row) r = num[r];
    }
    // Rows after the pivot rows: only C entries.
    for (std::size_t k = 0; k + 1 < lo_ptr.size(); ++k) {
        for (long t = lo_ptr[k]; t < lo_ptr[k + 1]; ++t) {
            Q.c_col.push_back(lo_col[t]);
            Q.c_val.push_back(lo_val[t]);
        }
        Q.c_ptr.push_back(long(Q.c_col.size()));
    }
    // Column order: live columns by pivot row, then dropped ones (in their elimination order);
    // with fixed columns the identity.
    Q.column_order.clear();
    if (Q.permuted) {
        Q.column_order = Q.pivot;
        for (std::size_t t = 0; t < scols.size(); ++t)
            if (srows[t] < 0) Q.column_order.push_back(scols[t]);
        for (long k = 0; k < n2; ++k)
            if (Q.dead[rest_cols[k]]) Q.column_order.push_back(rest_cols[k]);
    } else {
        for (long j = 0; j < n; ++j) Q.column_order.push_back(j);
    }
    return F;
}

namespace qr_detail {

template <class R> lap_sparse<R>* new_sparse(lap_common<R>& c, long nrow, long ncol, long nnz, int xtype)
{
    auto* S = new lap_sparse<R>;
    try {
        lap_allocate_sparse(c, *S, std::uint64_t(nrow), std::uint64_t(ncol), std::uint64_t(std::max(nnz, 1L)), 1,
                            1, 0, xtype);
    } catch (...) {
        delete S;
        throw;
    }
    return S;
}
template <class R> DenseMatrix<R>* new_dense(lap_common<R>& c, long nrow, long ncol, int xtype)
{
    auto* D = new DenseMatrix<R>;
    try {
        lap_allocate_dense(c, *D, std::uint64_t(nrow), std::uint64_t(ncol), std::uint64_t(nrow), xtype);
    } catch (...) {
        delete D;
        throw;
    }
    return D;
}
template <class R> void drop(lap_common<R>& c, lap_sparse<R>*& S)
{
    if (S) {
        lap_free_sparse(c, *S);
        delete S;
        S = nullptr;
    }
}
template <class R> void drop(lap_common<R>& c, DenseMatrix<R>*& D)
{
    if (D) {
        lap_free_dense(c, *D);
        delete D;
        D = nullptr;
    }
}

// Sparse matrix from (row, col, value) triplets, columns ascending, rows sorted in each column.
template <class T, class R = lap_qr_real_t<T>>
lap_sparse<lap_qr_real_t<T>>* from_triplets(lap_common<lap_qr_real_t<T>>& c, long nrow, long ncol, std::vector<long>& ti, std::vector<long>& tj,
                             std::vector<T>& tv)
{
    const long nnz = long(ti.size());
    lap_sparse<R>* S = new_sparse(c, nrow, ncol, nnz, lap_qr_type<T>());
    for (long k = 0; k < nnz; ++k) ++S->p[tj[k] + 1];
    for (long j = 0; j < ncol; ++j) S->p[j + 1] += S->p[j];
    std::vector<long> w(S->p, S->p + ncol);
    T* x = reinterpret_cast<T*>(S->x);
    std::vector<long> order(static_cast<std::size_t>(nnz));
    for (long k = 0; k < nnz; ++k) order[k] = k;
    if (!std::is_sorted(ti.begin(), ti.end()))
        std::stable_sort(order.begin(), order.end(), [&](long a, long b) { return ti[a] < ti[b]; });
    for (long k : order) {
        const long q = w[tj[k]]++;
        S->i[q] = ti[k];
        x[q] = tv[k];
    }
    return S;
}

}  // namespace qr_detail

// The one routine behind the entry points. z_kind 0: Z = C = Q'*B (e x b_cols); 1: Z = C'
// (conjugate transpose); 2: Z = X solving A*X = B (least squares, zeros for dropped columns);
// other values: no Z. e = max(min(economy, m), rank). With h_out, hperm_out and tau_out all given
// it also returns the Householder form: H (m x h, one reflector per column, unit head stored),
// tau (1 x h) and hperm (m entries), such that Q'*b is y(hperm[i]) = b(i) followed by
// y -= H(:,k) * (conj(tau(k)) * (H(:,k)' * y)) for k = 1 .. h in turn. Returns the rank or -1.
template <class T, class R = lap_qr_real_t<T>>
long lap_qr_driver(lap_common<lap_qr_real_t<T>>& c, int ordering, long economy, int z_kind, const lap_sparse<lap_qr_real_t<T>>* a,
                   const lap_sparse<lap_qr_real_t<T>>* b_sparse, const DenseMatrix<lap_qr_real_t<T>>* b_dense, lap_qr_real_t<T> tol, lap_sparse<lap_qr_real_t<T>>** z_sparse,
                   DenseMatrix<lap_qr_real_t<T>>** z_dense, lap_sparse<lap_qr_real_t<T>>** r_out, long** e_out,
                   lap_sparse<lap_qr_real_t<T>>** h_out = nullptr, long** hperm_out = nullptr,
                   DenseMatrix<lap_qr_real_t<T>>** tau_out = nullptr)
{
    using namespace qr_detail;
    if (h_out) *h_out = nullptr;
    if (hperm_out) *hperm_out = nullptr;
    if (tau_out) *tau_out = nullptr;
    if (z_sparse) *z_sparse = nullptr;
    if (z_dense) *z_dense = nullptr;
    if (r_out) *r_out = nullptr;
    if (e_out) *e_out = nullptr;
    const int kind = lap_qr_type<T>();
    auto invalid = [&]() {
        if (c.status != LAP_OUT_OF_MEMORY) c.status = LAP_INVALID;
        return -1L;
    };
    if (!a) return invalid();
    if (a->xtype != kind || !a->p || (a->nzmax && !a->x)) {
        c.status = LAP_INVALID;
        return -1;
    }
    if (b_sparse && (b_sparse->xtype != kind || (b_dense && b_dense->xtype != kind))) {
        c.status = LAP_INVALID;
        return -1;
    }
    if (!b_sparse && b_dense && b_dense->xtype != kind) {
        c.status = LAP_INVALID;
        return -1;
    }
    c.status = LAP_OK;
    const long m = long(a->nrow), n = long(a->ncol);
    if ((b_sparse && long(b_sparse->nrow) != m) || (!b_sparse && b_dense && long(b_dense->nrow) != m)) {
        c.status = LAP_INVALID;
        return -1;
    }
    // Compact copy of B (free slots are not entries).
    long b_cols = 0, b_ld = 0;
    std::vector<long> bp, bi;
    std::vector<R> bxv;
    const R* bx = nullptr;
    if (b_sparse) {
        b_cols = long(b_sparse->ncol);
        const long w = long(lap_x_width(b_sparse->xtype));
        bp.push_back(0);
        for (long j = 0; j < b_cols; ++j) {
            for (long q = b_sparse->p[j]; q < lap_col_end(*b_sparse, std::uint64_t(j)); ++q) {
                bi.push_back(b_sparse->i[q]);
                for (long u = 0; u < w; ++u) bxv.push_back(b_sparse->x[q * w + u]);
            }
            bp.push_back(long(bi.size()));
        }
        bx = bxv.data();
    } else if (b_dense) {
        b_cols = long(b_dense->ncol);
        b_ld = long(b_dense->d);
        bx = b_dense->x;
    }
    const bool want_z = (z_sparse || z_dense) && z_kind >= 0 && z_kind <= 2;
    const bool transposed = want_z && z_kind == 1, solve = want_z && z_kind == 2;
    // A compact copy of A when it has free slots.
    lap_sparse<R> ac = *a;
    std::vector<long> cp, ci;
    std::vector<R> cx;
    if (!a->packed) {
        const long w = long(lap_x_width(a->xtype));
        cp.push_back(0);
        for (long j = 0; j < n; ++j) {
            for (long q = a->p[j]; q < lap_col_end(*a, std::uint64_t(j)); ++q) {
                ci.push_back(a->i[q]);
                for (long u = 0; u < w; ++u) cx.push_back(a->x[q * w + u]);
            }
            cp.push_back(long(ci.size()));
        }
        ac.p = cp.data();
        ac.i = ci.data();
        ac.x = cx.data();
        ac.nz = nullptr;
        ac.packed = 1;
        ac.nzmax = ci.size();
    }
    const bool keep_h = h_out && hperm_out && tau_out;
    // R is filled in place unless the solve reads the fronts' row blocks.
    auto QR = lap_qr_factor<T>(c, ordering, want_z ? b_cols : 0, keep_h, ac, b_ld, b_sparse ? bp.data() : nullptr, tol,
                               b_sparse ? bi.data() : nullptr, bx, r_out && !solve);
    if (c.status < 0) return -1;
    QrFactorization<T>& F = *QR;
    const long r = F.rank;
    long e = std::max(std::min(economy, m), r);
    if (solve && !r_out) e = r;
    // Position of each column of A in the final order.
    std::vector<long> pos(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) pos[F.column_order[k]] = k;
    lap_sparse<R>* Rm = nullptr;
    lap_sparse<R>* Zs = nullptr;
    lap_sparse<R>* Hm = nullptr;
    DenseMatrix<R>* Zd = nullptr;
    DenseMatrix<R>* Tau = nullptr;
    long* E = nullptr;
    long* Hp = nullptr;
    try {
        if (keep_h) {
            const long h = long(F.h_tau.size());
            Hm = new_sparse(c, m, h, long(F.h_row.size()), kind);
            T* hx = reinterpret_cast<T*>(Hm->x);
            std::vector<std::pair<long, T>> col;
            for (long k = 0; k < h; ++k) {
                col.clear();
                for (long t = F.h_ptr[k]; t < F.h_ptr[k + 1]; ++t) col.emplace_back(F.h_row[t], F.h_val[t]);
                std::sort(col.begin(), col.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                long q = F.h_ptr[k];
                Hm->p[k] = q;
                for (const auto& [i, v] : col) {
                    Hm->i[q] = i;
                    hx[q++] = v;
                }
            }
            Hm->p[h] = long(F.h_row.size());
            Tau = new_dense<R>(c, 1, h, kind);
            std::copy(F.h_tau.begin(), F.h_tau.end(), reinterpret_cast<T*>(Tau->x));
            Hp = lap_malloc<long>(c, std::uint64_t(std::max(m, 1L)));
            std::copy(F.hperm.begin(), F.hperm.end(), Hp);
        }
        if (r_out && F.r_csc.m) {
            Rm = F.r_csc.release();
            Rm->nrow = std::uint64_t(e);
        } else if (r_out) {
            // Counted per column, then filled: the singleton rows one by one, then each front's
            // rows in order, so each column's rows come out sorted.
            const long ns = long(F.r_ptr.size()) - 1;
            std::vector<long> cp(std::size_t(n) + 1, 0);
            for (long t = 0; t < F.r_ptr[ns]; ++t) ++cp[pos[F.r_col[t]] + 1];
            // visit(l, u, v) for each entry of a block: a row's pivot and its nonzeros after it.
            auto block_entries = [](const QrRowBlock<T>& B, auto&& visit) {
                const T* v = B.vals.data();
                for (long l = 0; l < B.live; ++l) {
                    const long d = B.diag[std::size_t(l)], len = B.row_size(l);
                    visit(l, d, v[0]);
                    for (long t = 1; t < len; ++t)
                        if (v[t] != T(0)) visit(l, d + t, v[t]);
                    v += len;
                }
            };
            for (const QrRowBlock<T>& B : F.r_blocks)
                block_entries(B, [&](long, long u, T) { ++cp[pos[B.cols[std::size_t(u)]] + 1]; });
            for (long j = 0; j < n; ++j) cp[j + 1] += cp[j];
            Rm = new_sparse(c, e, n, cp[n], kind);
            std::copy(cp.begin(), cp.end(), Rm->p);
            T* rx = reinterpret_cast<T*>(Rm->x);
            long* ri = Rm->i;
            for (long k = 0; k < ns; ++k)
                for (long t = F.r_ptr[k]; t < F.r_ptr[k + 1]; ++t) {
                    const long q = cp[pos[F.r_col[t]]]++;
                    ri[q] = k;
                    rx[q] = F.r_val[t];
                }
            for (const QrRowBlock<T>& B : F.r_blocks)
                block_entries(B, [&](long l, long u, T v) {
                    const long q = cp[pos[B.cols[std::size_t(u)]]]++;
                    ri[q] = B.row0 + l;
                    rx[q] = v;
                });
        }
        if (want_z) {
            // C rows: pivot rows, then the rows after them.
            const long crows = solve ? r : e;
            auto c_entry = [&](auto&& visit) {
                for (long k = 0; k < crows && k + 1 < long(F.c_ptr.size()); ++k)
                    for (long t = F.c_ptr[k]; t < F.c_ptr[k + 1]; ++t) visit(k, F.c_col[t], F.c_val[t]);
            };
            if (!solve) {
                if (z_sparse) {
                    std::vector<long> ti, tj;
                    std::vector<T> tv;
                    c_entry([&](long i, long j, T v) {
                        if (!(v != T(0) || v != v)) return;
                        ti.push_back(transposed ? j : i);
                        tj.push_back(transposed ? i : j);
                        tv.push_back(transposed ? qconj(v) : v);
                    });
                    Zs = transposed ? from_triplets<T>(c, b_cols, e, ti, tj, tv)
                                    : from_triplets<T>(c, e, b_cols, ti, tj, tv);
                } else {
                    const long zr = transposed ? b_cols : e, zc = transposed ? e : b_cols;
                    Zd = new_dense<R>(c, zr, zc, kind);
                    T* zx = reinterpret_cast<T*>(Zd->x);
                    std::fill(zx, zx + zr * zc, T(0));
                    c_entry([&](long i, long j, T v) {
                        if (transposed) zx[j + i * zr] = qconj(v);
                        else zx[i + j * zr] = v;
                    });
                }
            } else {
                // X = E * (R11 \ C(1:r,:)), in blocks of at most four columns, read from the
                // factor's singleton rows as they are and from each front's block turned into rows.
                std::vector<long> live_row(std::size_t(n), -1);
                for (long k = 0; k < r; ++k) live_row[F.pivot[k]] = k;
                const long ns = long(F.r_ptr.size()) - 1;
                std::vector<T> diag(static_cast<std::size_t>(r));
                for (long k = 0; k < ns; ++k)
                    for (long t = F.r_ptr[k]; t < F.r_ptr[k + 1]; ++t)
                        if (long(F.r_col[t]) == F.pivot[k]) diag[k] = F.r_val[t];
                for (const QrRowBlock<T>& B : F.r_blocks)
                    for (long l = 0, at = 0; l < B.live; at += B.row_size(l), ++l) diag[B.row0 + l] = B.vals[std::size_t(at)];
                std::vector<T> Cb(std::size_t(std::max(r, 1L)) * 4), bsol;
                std::vector<long> brow;
                std::vector<long> ti, tj;
                std::vector<T> tv;
                T* xd = nullptr;
                if (!z_sparse) {
                    Zd = new_dense<R>(c, n, b_cols, kind);
                    xd = reinterpret_cast<T*>(Zd->x);
                    std::fill(xd, xd + n * b_cols, T(0));
                }
                for (long j0 = 0; j0 < b_cols; j0 += 4) {
                    const long nb = std::min(4L, b_cols - j0);
                    std::fill(Cb.begin(), Cb.end(), T(0));
                    for (long k = 0; k < r; ++k)
                        for (long t = F.c_ptr[k]; t < F.c_ptr[k + 1]; ++t) {
                            const long j = F.c_col[t];
                            if (j >= j0 && j < j0 + nb) Cb[k + (j - j0) * r] = F.c_val[t];
                        }
                    // Each column's rows are solved last to first, over the block's columns copied
                    // out dense (zero for a dropped column): a row is then a plain dot product.
                    // Only where that gives NaN is the row redone skipping R's zeros and the
                    // dropped columns, so 0 * Inf counts as nothing, as an absent entry.
                    for (auto B = F.r_blocks.rbegin(); B != F.r_blocks.rend(); ++B) {
                        const long w = long(B->cols.size());
                        brow.resize(std::size_t(w));
                        for (long u = 0; u < w; ++u) brow[u] = live_row[B->cols[std::size_t(u)]];
                        bsol.resize(std::size_t(w));
                        for (long u = 0; u < nb; ++u) {
                            T* y = Cb.data() + u * r;
                            for (long t = 0; t < w; ++t) bsol[t] = brow[t] >= 0 ? y[brow[t]] : T(0);
                            const T* end = B->vals.data() + B->vals.size();
                            for (long l = B->live - 1; l >= 0; --l) {
                                const long k = B->row0 + l, len = B->row_size(l), d = B->diag[std::size_t(l)];
                                const T* v = end - len;
                                const T* ys = bsol.data() + d;
                                end = v;
                                // Four partial sums: the additions need not wait on each other.
                                T s0 = T(0), s1 = T(0), s2 = T(0), s3 = T(0);
                                long t = 1;
                                for (; t + 3 < len; t += 4) {
                                    s0 += v[t] * ys[t];
                                    s1 += v[t + 1] * ys[t + 1];
                                    s2 += v[t + 2] * ys[t + 2];
                                    s3 += v[t + 3] * ys[t + 3];
                                }
                                for (; t < len; ++t) s0 += v[t] * ys[t];
                                T s = y[k] - ((s0 + s1) + (s2 + s3));
                                if (s != s) {
                                    s = y[k];
                                    for (long u = 1; u < len; ++u)
                                        if (v[u] != T(0) && brow[d + u] >= 0) s -= v[u] * ys[u];
                                }
                                y[k] = s / diag[k];
                                bsol[d] = y[k];
                            }
                        }
                    }
                    for (long u = 0; u < nb; ++u) {
                        T* y = Cb.data() + u * r;
                        for (long k = ns - 1; k >= 0; --k) {
                            T s = y[k];
                            const long pk = F.pivot[k];
                            for (long t = F.r_ptr[k]; t < F.r_ptr[k + 1]; ++t) {
                                const long j = F.r_col[t];
                                const long l = live_row[j];
                                if (j != pk && l >= 0) s -= F.r_val[t] * y[l];
                            }
                            y[k] = s / diag[k];
                        }
                        for (long k = 0; k < r; ++k) {
                            const long row = F.pivot[k];
                            if (xd) xd[row + (j0 + u) * n] = y[k];
                            else if (y[k] != T(0) || y[k] != y[k]) {
                                ti.push_back(row);
                                tj.push_back(j0 + u);
                                tv.push_back(y[k]);
                            }
                        }
                    }
                }
                if (z_sparse) Zs = from_triplets<T>(c, n, b_cols, ti, tj, tv);
            }
        }
        if (e_out && F.permuted) {
            E = lap_malloc<long>(c, std::uint64_t(n + b_cols));
            for (long k = 0; k < n; ++k) E[k] = F.column_order[k];
            for (long k = 0; k < b_cols; ++k) E[n + k] = n + k;
        }
    } catch (...) {
        drop(c, Rm);
        drop(c, Zs);
        drop(c, Zd);
        drop(c, Hm);
        drop(c, Tau);
        if (E) lap_free<long>(c, E, std::uint64_t(n + b_cols));
        if (Hp) lap_free<long>(c, Hp, std::uint64_t(std::max(m, 1L)));
        throw;
    }
    if (keep_h) {
        *h_out = Hm;
        *tau_out = Tau;
        *hperm_out = Hp;
    }
    if (r_out) *r_out = Rm;
    if (z_sparse) *z_sparse = Zs;
    else if (Zs) drop(c, Zs);
    if (z_dense && !z_sparse) *z_dense = Zd;
    else if (Zd) drop(c, Zd);
    if (e_out) *e_out = E;
    c.status = LAP_OK;
    return r;
}

// m x m sparse identity of the given kind.
template <class R> lap_sparse<R>* lap_sparse_identity(lap_common<R>& c, long m, int xtype)
{
    lap_sparse<R>* S = qr_detail::new_sparse(c, m, m, m, xtype);
    const long w = long(lap_x_width(xtype));
    for (long k = 0; k < m; ++k) {
        S->p[k] = k;
        S->i[k] = k;
        S->x[k * w] = 1;
        if (w == 2) S->x[k * w + 1] = 0;
    }
    S->p[m] = m;
    return S;
}

template <class T, class R = lap_qr_real_t<T>>
DenseMatrix<lap_qr_real_t<T>>* lap_qr_solve_ordered(lap_common<lap_qr_real_t<T>>& c, int ordering, const lap_sparse<lap_qr_real_t<T>>* A,
                                     const DenseMatrix<lap_qr_real_t<T>>* B, lap_qr_real_t<T> tol)
{
    DenseMatrix<R>* X = nullptr;
    if (lap_qr_driver<T>(c, ordering, 0, 2, A, nullptr, B, tol, nullptr, &X, nullptr, nullptr) < 0) return nullptr;
    return X;
}
template <class T, class R = lap_qr_real_t<T>>
DenseMatrix<lap_qr_real_t<T>>* lap_qr_solve(lap_common<lap_qr_real_t<T>>& c, const lap_sparse<lap_qr_real_t<T>>* A, const DenseMatrix<lap_qr_real_t<T>>* B)
{
    return lap_qr_solve_ordered<T>(c, 7, A, B, R(-2));
}
template <class T, class R = lap_qr_real_t<T>>
lap_sparse<lap_qr_real_t<T>>* lap_qr_solve_sparse(lap_common<lap_qr_real_t<T>>& c, int ordering, const lap_sparse<lap_qr_real_t<T>>* A, const lap_sparse<lap_qr_real_t<T>>* B,
                                   lap_qr_real_t<T> tol)
{
    lap_sparse<R>* X = nullptr;
    if (lap_qr_driver<T>(c, ordering, 0, 2, A, B, nullptr, tol, &X, nullptr, nullptr, nullptr) < 0) return nullptr;
    return X;
}
// Q explicitly (m x e, sparse) from C' with B = I.
template <class T, class R = lap_qr_real_t<T>>
long lap_qr_factorize(lap_common<lap_qr_real_t<T>>& c, int ordering, long economy, const lap_sparse<lap_qr_real_t<T>>* A, lap_sparse<lap_qr_real_t<T>>** q_out,
                      lap_sparse<lap_qr_real_t<T>>** r_out, long** e_out, lap_qr_real_t<T> tol)
{
    if (q_out) *q_out = nullptr;
    if (r_out) *r_out = nullptr;
    if (e_out) *e_out = nullptr;
    if (!A) {
        if (c.status != LAP_OUT_OF_MEMORY) c.status = LAP_INVALID;
        return -1;
    }
    if (A->xtype != lap_qr_type<T>()) {
        c.status = LAP_INVALID;
        return -1;
    }
    lap_sparse<R>* I = lap_sparse_identity<R>(c, long(A->nrow), lap_qr_type<T>());
    long r;
    try {
        r = lap_qr_driver<T>(c, ordering, economy, 1, A, I, nullptr, tol, q_out, nullptr, r_out, e_out);
    } catch (...) {
        qr_detail::drop(c, I);
        throw;
    }
    qr_detail::drop(c, I);
    return r;
}
// R, E and Q in Householder form (see lap_qr_driver).
template <class T, class R = lap_qr_real_t<T>>
long lap_qr_householder(lap_common<lap_qr_real_t<T>>& c, int ordering, long economy, const lap_sparse<lap_qr_real_t<T>>* A,
                        lap_sparse<lap_qr_real_t<T>>** r_out, long** e_out, lap_sparse<lap_qr_real_t<T>>** h_out,
                        lap_qr_real_t<T> tol, long** hperm_out, DenseMatrix<lap_qr_real_t<T>>** tau_out)
{
    return lap_qr_driver<T>(c, ordering, economy, -1, A, nullptr, nullptr, tol, nullptr, nullptr, r_out, e_out, h_out,
                            hperm_out, tau_out);
}
template <class T, class R = lap_qr_real_t<T>>
long lap_qr_rfactor(lap_common<lap_qr_real_t<T>>& c, int ordering, long economy, const lap_sparse<lap_qr_real_t<T>>* A, lap_sparse<lap_qr_real_t<T>>** r_out,
                    long** e_out, lap_qr_real_t<T> tol)
{
    return lap_qr_driver<T>(c, ordering, economy, 1, A, nullptr, nullptr, tol, nullptr, nullptr, r_out, e_out);
}
template <class T, class R = lap_qr_real_t<T>>
long lap_qr_qtb(lap_common<lap_qr_real_t<T>>& c, int ordering, long economy, const lap_sparse<lap_qr_real_t<T>>* A, const DenseMatrix<lap_qr_real_t<T>>* B,
                DenseMatrix<lap_qr_real_t<T>>** c_out, lap_sparse<lap_qr_real_t<T>>** r_out, lap_qr_real_t<T> tol, long** e_out)
{
    return lap_qr_driver<T>(c, ordering, economy, 0, A, nullptr, B, tol, nullptr, c_out, r_out, e_out);
}
template <class T, class R = lap_qr_real_t<T>>
long lap_qr_qtb_sparse(lap_common<lap_qr_real_t<T>>& c, int ordering, long economy, const lap_sparse<lap_qr_real_t<T>>* A,
                       const lap_sparse<lap_qr_real_t<T>>* B, lap_sparse<lap_qr_real_t<T>>** c_out, lap_sparse<lap_qr_real_t<T>>** r_out, lap_qr_real_t<T> tol, long** e_out)
{
    return lap_qr_driver<T>(c, ordering, economy, 0, A, B, nullptr, tol, c_out, nullptr, r_out, e_out);
}

}  // namespace zelv::LAP
