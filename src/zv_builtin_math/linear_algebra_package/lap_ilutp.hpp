#pragma once
// Incomplete LU with a drop tolerance and threshold partial pivoting, left-looking by columns.
// milu "off" discards what is dropped; "col" adds it to the pivot, so the column sums of L*U are
// those of A; "row" factors the transpose (pivoting then exchanges columns of A) and keeps the
// row sums. With droptol 0 and no zero pivot the factors are the complete LU.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/sparse_overwrite.hpp>

#include "linear_algebra_package/lap_csc.hpp"

namespace zelv::LAP {

namespace ilutp_detail {

template <class T> struct real_of { using type = T; };
template <class T> struct real_of<std::complex<T>> { using type = T; };

// 2-norm accumulated with a running scale, so neither huge nor tiny entries lose it.
class scaled_norm {
public:
    void add(double a)
    {
        if (a == 0) return;
        if (!(a <= scale_)) {
            if (std::isinf(a) || std::isnan(a)) {
                scale_ = a;
                ssq_ = 1;
                return;
            }
            ssq_ = 1 + ssq_ * (scale_ / a) * (scale_ / a);
            scale_ = a;
        } else {
            ssq_ += (a / scale_) * (a / scale_);
        }
    }
    double value() const { return scale_ == 0 ? 0.0 : scale_ * std::sqrt(ssq_); }

private:
    double scale_ = 0;
    double ssq_ = 1;
};

// Ascending set of positions for a walk that only inserts past the last position taken: one bit
// per position and one summary bit per word of them, so taking the next is a few word scans.
class position_walk {
public:
    explicit position_walk(long n) : bits_(static_cast<std::size_t>(n / 64 + 1)), summary_(static_cast<std::size_t>(n / 4096 + 1)) {}

    void insert(long j)
    {
        bits_[j >> 6] |= bit(j & 63);
        summary_[j >> 12] |= bit((j >> 6) & 63);
        from_ = std::min(from_, j);
    }

    // Takes the smallest position below limit, or returns -1 when none is left. The next position
    // in the current word is taken inline; a search across words is out of line.
    long take(long limit)
    {
        if (from_ < limit) {
            const long w = from_ >> 6;
            if (const std::uint64_t m = bits_[w] & (~std::uint64_t(0) << (from_ & 63))) {
                const long j = (w << 6) | __builtin_ctzll(m);
                if (j >= limit) {
                    from_ = limit;
                    return -1;
                }
                bits_[w] &= ~bit(j & 63);
                if (!bits_[w]) summary_[w >> 6] &= ~bit(w & 63);
                from_ = j + 1;
                return j;
            }
        }
        return take_far(limit);
    }

    void reset(long start) { from_ = start; }

private:
    [[gnu::noinline]] long take_far(long limit)
    {
        long j = find(limit);
        if (j < 0) {
            from_ = limit;
            return -1;
        }
        const long w = j >> 6;
        bits_[w] &= ~bit(j & 63);
        if (!bits_[w]) summary_[w >> 6] &= ~bit(w & 63);
        from_ = j + 1;
        return j;
    }

    static std::uint64_t bit(long b) { return std::uint64_t(1) << b; }

    long find(long limit) const
    {
        if (from_ >= limit) return -1;
        long w = from_ >> 6;
        if (const std::uint64_t m = bits_[w] & (~std::uint64_t(0) << (from_ & 63))) {
            const long j = (w << 6) | __builtin_ctzll(m);
            return j < limit ? j : -1;
        }
        const long next = w + 1, last = (limit - 1) >> 12;
        long s = next >> 6;
        if (s > last) return -1;
        std::uint64_t sm = summary_[s] & (~std::uint64_t(0) << (next & 63));
        while (!sm) {
            if (++s > last) return -1;
            sm = summary_[s];
        }
        w = (s << 6) | __builtin_ctzll(sm);
        const long j = (w << 6) | __builtin_ctzll(bits_[w]);
        return j < limit ? j : -1;
    }

    std::vector<std::uint64_t> bits_;
    std::vector<std::uint64_t> summary_;
    long from_ = 0;
};

// Finished columns: start offsets and (index, value) entries, appended column by column. Room for
// a column is made once before it is written, so the writes themselves are plain stores. The
// entry arrays grow in place where the system allows (a large block is remapped, not copied) and
// their new room is not cleared.
template <class T> struct column_store {
    static_assert(std::is_trivially_copyable_v<T>);
    std::vector<long> start{0};
    long* index = nullptr;
    T* value = nullptr;
    long size = 0;

    column_store() = default;
    column_store(const column_store&) = delete;
    column_store& operator=(const column_store&) = delete;
    ~column_store()
    {
        std::free(index);
        std::free(value);
    }
    void reserve(long more)
    {
        if (size + more <= capacity_) return;
        const long grown = std::max(size + more, 2 * size + 1024);
        grow(index, grown);
        grow(value, grown);
        capacity_ = grown;
    }
    void push(long r, const T& v)
    {
        index[size] = r;
        value[size++] = v;
    }
    void close() { start.push_back(size); }

private:
    template <class E> static void grow(E*& p, long count)
    {
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(E);
        void* q = std::realloc(p, bytes);
        if (!q) throw std::bad_alloc();
        p = static_cast<E*>(q);
        if (bytes >= (std::size_t(1) << 22)) lap_advise_large(q, bytes);
    }
    long capacity_ = 0;
};

// An n x n sparse value of nnz entries whose row indices and values the caller writes, every
// column range set from starts (n + 1 of them).
template <class T> std::unique_ptr<sparse_matrix<T>> value_with_columns(long n, const long* starts)
{
    std::unique_ptr<sparse_matrix<T>> M;
    {
        const internal::sparse_columns_for_overwrite unwritten;
        M = std::make_unique<sparse_matrix<T>>(n, n, starts[n]);
    }
    long* const jc = M->jc();
    long* const jce = M->jce();
    std::copy(starts, starts + n + 1, jc);
    std::copy(starts + 1, starts + n + 1, jce);
    return M;
}

// An n x n matrix holding each entry (c, v) of store column t at row t of column column_of(c)
// (without the last entry of each store column when skip_last is 1), and diag_value(t) at row t of
// column diag_col(t): a counting transpose, so every column comes out in ascending rows.
template <class T, class ColumnOf, class DiagCol, class DiagValue>
std::unique_ptr<sparse_matrix<T>> gather_by_rows(long n, const column_store<T>& s, long skip_last, ColumnOf column_of,
                                                 DiagCol diag_col, DiagValue diag_value)
{
    std::vector<long> count(static_cast<std::size_t>(n) + 1, 0);
    for (long t = 0; t < n; ++t) {
        for (long q = s.start[t], e = s.start[t + 1] - skip_last; q < e; ++q) ++count[column_of(s.index[q]) + 1];
        ++count[diag_col(t) + 1];
    }
    for (long j = 0; j < n; ++j) count[j + 1] += count[j];
    auto M = value_with_columns<T>(n, count.data());
    long* const mi = M->ir();
    T* const mx = M->pr();
    for (long t = 0; t < n; ++t) {
        for (long q = s.start[t], e = s.start[t + 1] - skip_last; q < e; ++q) {
            const long d = count[column_of(s.index[q])]++;
            mi[d] = t;
            mx[d] = s.value[q];
        }
        const long d = count[diag_col(t)]++;
        mi[d] = t;
        mx[d] = diag_value(t);
    }
    return M;
}

// A matrix from the store's columns with each index mapped, plus one entry per column; every
// column sorted by row. A column whose mapped rows already ascend only places the extra entry.
template <class T, class RowOf, class ExtraRow>
std::unique_ptr<sparse_matrix<T>> gather_by_columns(long n, const column_store<T>& s, RowOf row_of, ExtraRow extra_row,
                                                    const T& extra)
{
    std::vector<long> starts(static_cast<std::size_t>(n) + 1);
    for (long j = 0; j <= n; ++j) starts[j] = s.start[j] + j;
    auto M = value_with_columns<T>(n, starts.data());
    long* const mi = M->ir();
    T* const mx = M->pr();
    std::vector<std::pair<long, T>> c;
    for (long j = 0; j < n; ++j) {
        long q = starts[j];
        const long b = s.start[j], e = s.start[j + 1], er = extra_row(j);
        long prev = -1;
        bool ascending = true;
        for (long t = b; t < e && ascending; ++t) {
            const long r = row_of(s.index[t]);
            ascending = r > prev;
            prev = r;
        }
        if (ascending) {
            bool placed = false;
            for (long t = b; t < e; ++t) {
                const long r = row_of(s.index[t]);
                if (!placed && er < r) {
                    mi[q] = er;
                    mx[q++] = extra;
                    placed = true;
                }
                mi[q] = r;
                mx[q++] = s.value[t];
            }
            if (!placed) {
                mi[q] = er;
                mx[q] = extra;
            }
            continue;
        }
        c.clear();
        for (long t = b; t < e; ++t) c.emplace_back(row_of(s.index[t]), s.value[t]);
        c.emplace_back(er, extra);
        std::sort(c.begin(), c.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [r, v] : c) {
            mi[q] = r;
            mx[q++] = v;
        }
    }
    return M;
}

inline std::unique_ptr<sparse_matrix<double>> permutation(long n, const std::function<long(long)>& row_of_column)
{
    std::vector<long> starts(static_cast<std::size_t>(n) + 1);
    for (long j = 0; j <= n; ++j) starts[j] = j;
    auto M = value_with_columns<double>(n, starts.data());
    long* const mi = M->ir();
    double* const mx = M->pr();
    for (long j = 0; j < n; ++j) {
        mi[j] = row_of_column(j);
        mx[j] = 1.0;
    }
    return M;
}

// The elimination update of entries t..e-1 of a finished column, two at a time where that can be
// done exactly: the same products and differences as one at a time, and the joins in the same
// order. Returns where the one-at-a-time loop goes on; only real doubles take the pairs.
template <class T, class Join>
long update_pairs(T*, const long*, const T*, long t, long, T, Join&)
{
    return t;
}

#if defined(__SSE2__)
template <class Join>
long update_pairs(double* wr, const long* rows, const double* values, long t, long e, double m, Join& join)
{
    const __m128d mm = _mm_set1_pd(m), zero = _mm_setzero_pd();
    for (; t + 1 < e; t += 2) {
        const long r0 = rows[t], r1 = rows[t + 1];
        const __m128d delta = _mm_mul_pd(mm, _mm_loadu_pd(values + t));
        const __m128d old = _mm_loadh_pd(_mm_load_sd(wr + r0), wr + r1);
        const __m128d now = _mm_sub_pd(old, delta);
        _mm_storel_pd(wr + r0, now);
        _mm_storeh_pd(wr + r1, now);
        if (const int z = _mm_movemask_pd(_mm_cmpeq_pd(old, zero))) {
            if (z & 1) join(r0);
            if (z & 2) join(r1);
        }
    }
    return t;
}
#endif

}  // namespace ilutp_detail

// outputs == 3 asks for P: P*A ~ L*U ("off", "col") or A*P ~ L*U ("row"), L unit lower and U
// upper triangular. With fewer outputs P is folded into L's rows ("off", "col") or U's columns
// ("row"). The factors are made as sparse values; the outputs are written only on success.
template <class T>
void ilutp(const CscMatrix<T>& A, std::unique_ptr<sparse_matrix<double>>& Pout, std::unique_ptr<sparse_matrix<T>>& Lout,
           std::unique_ptr<sparse_matrix<T>>& Uout, std::string milu, long outputs, double droptol, double thresh,
           double udiag)
{
    using namespace ilutp_detail;
    using R = typename real_of<T>::type;
    if (milu != "off" && milu != "row" && milu != "col") lap_invalid("milu的取值为off、row、col!");
    if (droptol < 0) lap_invalid("droptol应当不小于0!");
    if (thresh < 0 || thresh > 1) lap_invalid("thresh在[0,1]之间取值！");
    if (!(udiag == 0 || udiag == 1)) lap_invalid("udiag只能为1或0！");
    if (A.m != A.n) lap_invalid("请检查矩阵维度！");
    const bool by_row = milu == "row", by_col = milu == "col";
    const long n = A.n;
    auto mag = [](const T& v) { return static_cast<R>(std::abs(v)); };

    std::unique_ptr<CscMatrix<T>> At;
    if (by_row) At.reset(A.transpose(1));
    const CscMatrix<T>& W = by_row ? *At : A;

    // Tolerances from A's column norms, or its row norms for "row" (the columns of W).
    std::vector<double> tol(n);
    {
        std::vector<scaled_norm> acc(n);
        for (long j = 0; j < n; ++j)
            for (long t = W.p[j]; t < W.p[j + 1]; ++t) acc[j].add(static_cast<double>(mag(W.x[t])));
        for (long j = 0; j < n; ++j) tol[j] = droptol * acc[j].value();
    }

    std::vector<long> row(n), pos(n);
    for (long k = 0; k < n; ++k) row[k] = pos[k] = k;
    // The work column is indexed by row of W, so an update reaches its entry without the row's
    // position (read only when an entry joins the pattern) and a pivot exchange moves no value.
    std::vector<T> w(n, T(0));
    // The two patterns of the current column: the positions above the diagonal as a walk (the
    // diagonal is always stored, as the pivot), the rows below it as a list with a marker.
    position_walk upper(n);
    std::vector<long> in_lower(n, -1), lower_rows(n), kept_positions(n);
    column_store<T> Ls, Us;
    Ls.start.reserve(static_cast<std::size_t>(n) + 1);
    Us.start.reserve(static_cast<std::size_t>(n) + 1);
    std::vector<long> pivot_at;
    if (by_row) pivot_at.resize(n);

    // One instance per mode, so the update loop tests no mode.
    auto factor = [&]<bool ByRow, bool ByCol>() {
        T* const wr = w.data();
        long* const row_at = row.data();
        long* const pos_of = pos.data();
        long* const mark = in_lower.data();
        long* const lower = lower_rows.data();
        long* const kept = kept_positions.data();
        for (long k = 0; k < n; ++k) {
            T s(0);
            long lower_count = 0, kept_count = 0;
            upper.reset(k);
            auto add_lower = [&](long r) {
                if (mark[r] == k) return;
                mark[r] = k;
                lower[lower_count++] = r;
            };
            for (long t = W.p[k]; t < W.p[k + 1]; ++t) {
                const long r = W.i[t], p = pos_of[r];
                wr[r] = W.x[t];
                if (p > k) add_lower(r);
                else if (p < k) upper.insert(p);
            }
            // Elimination with the finished columns, in ascending position; fill joins the walk.
            for (long j; (j = upper.take(k)) >= 0;) {
                const long rj = row_at[j];
                T c = wr[rj];
                if (!lap_nonzero(c)) continue;
                T a = c;
                const T m = ByRow ? c / Us.value[pivot_at[j]] : c;
                const long* const rows = Ls.index;
                const T* const values = Ls.value;
                // An element that was zero joins its pattern (a zero it may still hold is skipped
                // later like any other).
                auto join = [&](long r) {
                    const long p = pos_of[r];
                    if (p > k) add_lower(r);
                    else if (p < k) upper.insert(p);
                };
                long t = Ls.start[j];
                const long e = Ls.start[j + 1];
                // Real double entries without compensation go two at a time.
                if constexpr (!ByRow && !ByCol) t = ilutp_detail::update_pairs(wr, rows, values, t, e, m, join);
                for (; t < e; ++t) {
                    const long r = rows[t];
                    const T old = wr[r];
                    const T delta = m * values[t];
                    if constexpr (ByRow) a += delta;
                    else if constexpr (ByCol) c += delta;
                    wr[r] = old - delta;
                    if (!lap_nonzero(old)) join(r);
                }
                if (tol[k] > static_cast<double>(mag(wr[rj]))) {
                    if constexpr (ByCol) s += c;
                    else if constexpr (ByRow) s += a;
                    wr[rj] = T(0);
                } else {
                    if constexpr (ByRow) wr[rj] = m;
                    kept[kept_count++] = j;
                }
            }
            // Threshold pivoting within the column; the largest candidate above |w[k]|/thresh wins,
            // ties to the smallest row number, NaN never.
            if (thresh > 0 && k < n - 1 && lower_count > 0) {
                R best = static_cast<R>(static_cast<double>(mag(wr[row_at[k]])) / thresh);
                long choice = -1, at = -1;
                for (long q = 0; q < lower_count; ++q) {
                    const long r = lower[q];
                    const R v = mag(wr[r]);
                    if (v > best || (choice >= 0 && v == best && r < choice)) {
                        choice = r;
                        at = q;
                        best = v;
                    }
                }
                if (choice >= 0) {
                    std::copy(lower + at + 1, lower + lower_count, lower + at);
                    --lower_count;
                    mark[choice] = -1;
                    const long old_row = row_at[k];
                    if (lap_nonzero(wr[old_row])) add_lower(old_row);
                    const long p = pos_of[choice];
                    row_at[k] = choice;
                    row_at[p] = old_row;
                    pos_of[choice] = k;
                    pos_of[old_row] = p;
                }
            }
            // Drops below the pivot, against the values before scaling.
            if (droptol > 0) {
                long q = 0;
                for (long u = 0; u < lower_count; ++u) {
                    const long r = lower[u];
                    T& v = wr[r];
                    if (tol[k] > static_cast<double>(mag(v))) {
                        if ((ByRow || ByCol)) s += v;
                        v = T(0);
                        mark[r] = -1;
                    } else {
                        lower[q++] = r;
                    }
                }
                lower_count = q;
            }
            const long rk = row_at[k];
            if ((ByRow || ByCol) && lap_nonzero(s)) wr[rk] += s;
            if (!lap_nonzero(wr[rk])) {
                // A zero pivot replaced by droptol 0 would stay zero and divide by it: refused too.
                if (udiag != 1 || droptol == 0) lap_runtime("主元为零。");
                wr[rk] = T(static_cast<R>(droptol));
            }
            if (!ByRow) {
                const T d = wr[rk];
                for (long u = 0; u < lower_count; ++u) wr[lower[u]] /= d;
            }
            Us.reserve(kept_count + 1);
            for (long u = 0; u < kept_count; ++u) {
                T& v = wr[row_at[kept[u]]];
                if (lap_nonzero(v)) Us.push(kept[u], v);
                v = T(0);
            }
            Us.push(k, wr[rk]);
            wr[rk] = T(0);
            std::sort(lower, lower + lower_count);
            Ls.reserve(lower_count);
            for (long u = 0; u < lower_count; ++u) {
                T& v = wr[lower[u]];
                if (lap_nonzero(v)) Ls.push(lower[u], v);
                v = T(0);
            }
            if constexpr (ByRow) pivot_at[k] = Us.size - 1;
            Us.close();
            Ls.close();
        }
    };
    if (by_row) factor.template operator()<true, false>();
    else if (by_col) factor.template operator()<false, true>();
    else factor.template operator()<false, false>();

    const bool folded = outputs < 3;
    std::unique_ptr<sparse_matrix<double>> P;
    std::unique_ptr<sparse_matrix<T>> L, U;
    if (!by_row) {
        // U's columns are the upper store's, already ascending (pivot last).
        U = value_with_columns<T>(n, Us.start.data());
        std::copy(Us.index, Us.index + Us.size, U->ir());
        std::copy(Us.value, Us.value + Us.size, U->pr());
        L = gather_by_columns<T>(
            n, Ls, [&](long r) { return folded ? r : pos[r]; }, [&](long k) { return folded ? row[k] : k; }, T(1));
        if (outputs == 3) P = permutation(n, [&](long j) { return pos[j]; });
    } else {
        // The upper store holds L's rows (multipliers, pivot last), the lower store U's rows.
        L = gather_by_rows<T>(
            n, Us, 1, [](long c) { return c; }, [](long t) { return t; }, [](long) { return T(1); });
        U = gather_by_rows<T>(
            n, Ls, 0, [&](long r) { return folded ? r : pos[r]; }, [&](long t) { return folded ? row[t] : t; },
            [&](long t) { return Us.value[pivot_at[t]]; });
        if (outputs == 3) P = permutation(n, [&](long j) { return row[j]; });
    }
    Lout = std::move(L);
    Uout = std::move(U);
    if (P) Pout = std::move(P);
}

}  // namespace zelv::LAP
