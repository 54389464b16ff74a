#pragma once
// Incomplete LU with a drop tolerance and threshold partial pivoting, left-looking by columns.
// milu "off" discards what is dropped; "col" adds it to the pivot, so the column sums of L*U are
// those of A; "row" factors the transpose (pivoting then exchanges columns of A) and keeps the
// row sums. With droptol 0 and no zero pivot the factors are the complete LU.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

    // Takes the smallest position below limit, or returns -1 when none is left.
    long take(long limit)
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

    void reset(long start) { from_ = start; }

private:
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

// Finished columns: start offsets and (index, value) entries, appended column by column.
template <class T> struct column_store {
    std::vector<long> start{0};
    std::vector<long> index;
    std::vector<T> value;

    void push(long r, const T& v)
    {
        index.push_back(r);
        value.push_back(v);
    }
    void close() { start.push_back(static_cast<long>(index.size())); }
};

// One n x n matrix from per-column (row, value) lists, each column sorted by row.
template <class T>
CscMatrix<T>* assemble(long n, std::vector<std::vector<std::pair<long, T>>>& cols)
{
    long count = 0;
    for (auto& c : cols) count += static_cast<long>(c.size());
    auto M = std::make_unique<CscMatrix<T>>(n, n, std::max(count, 1L), 1);
    long q = 0;
    for (long j = 0; j < n; ++j) {
        auto& c = cols[j];
        std::sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        M->p[j] = q;
        for (auto& [r, v] : c) {
            M->i[q] = r;
            M->x[q++] = v;
        }
    }
    M->p[n] = q;
    return M.release();
}

inline CscMatrix<double>* permutation(long n, const std::function<long(long)>& row_of_column)
{
    auto M = std::make_unique<CscMatrix<double>>(n, n, std::max(n, 1L), 1);
    for (long j = 0; j < n; ++j) {
        M->p[j] = j;
        M->i[j] = row_of_column(j);
        M->x[j] = 1.0;
    }
    M->p[n] = n;
    return M.release();
}

}  // namespace ilutp_detail

// outputs == 3 asks for P: P*A ~ L*U ("off", "col") or A*P ~ L*U ("row"), L unit lower and U
// upper triangular. With fewer outputs P is folded into L's rows ("off", "col") or U's columns
// ("row"). The out-pointers are written only on success.
template <class T>
void ilutp(const CscMatrix<T>& A, CscMatrix<double>*& Pout, CscMatrix<T>*& Lout, CscMatrix<T>*& Uout,
           std::string milu, long outputs, double droptol, double thresh, double udiag)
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
    std::vector<T> w(n, T(0));
    // The two patterns of the current column: the positions above the diagonal as a walk (the
    // diagonal is always stored, as the pivot), the rows below it as a list with a marker.
    position_walk upper(n);
    std::vector<long> in_lower(n, -1), lower, kept_upper;
    column_store<T> Ls, Us;
    std::vector<long> pivot_at;
    if (by_row) pivot_at.resize(n);

    // One instance per mode, so the update loop tests no mode.
    auto factor = [&]<bool ByRow, bool ByCol>() {
        for (long k = 0; k < n; ++k) {
            T s(0);
            upper.reset(k);
            auto add_lower = [&](long r) {
                if (in_lower[r] == k) return;
                in_lower[r] = k;
                lower.push_back(r);
            };
            for (long t = W.p[k]; t < W.p[k + 1]; ++t) {
                const long r = W.i[t], p = pos[r];
                w[p] = W.x[t];
                if (p > k) add_lower(r);
                else if (p < k) upper.insert(p);
            }
            // Elimination with the finished columns, in ascending position; fill joins the walk.
            kept_upper.clear();
            for (long j; (j = upper.take(k)) >= 0;) {
                T c = w[j];
                if (!lap_nonzero(w[j])) continue;
                T a = w[j];
                const T m = ByRow ? w[j] / Us.value[pivot_at[j]] : w[j];
                const long* rows = Ls.index.data();
                const T* values = Ls.value.data();
                // An element that was zero joins its pattern (a zero it may still hold is skipped
                // later like any other).
                for (long t = Ls.start[j], e = Ls.start[j + 1]; t < e; ++t) {
                    const long r = rows[t], p = pos[r];
                    const T old = w[p];
                    const T delta = m * values[t];
                    if constexpr (ByRow) a += delta;
                    else if constexpr (ByCol) c += delta;
                    w[p] = old - delta;
                    if (!lap_nonzero(old)) {
                        if (p > k) add_lower(r);
                        else if (p < k) upper.insert(p);
                    }
                }
                if (tol[k] > static_cast<double>(mag(w[j]))) {
                    if constexpr (ByCol) s += c;
                    else if constexpr (ByRow) s += a;
                    w[j] = T(0);
                } else {
                    if constexpr (ByRow) w[j] = m;
                    kept_upper.push_back(j);
                }
            }
            // Threshold pivoting within the column; the largest candidate above |w[k]|/thresh wins,
            // ties to the smallest row number, NaN never.
            if (thresh > 0 && k < n - 1 && !lower.empty()) {
                R best = static_cast<R>(static_cast<double>(mag(w[k])) / thresh);
                long choice = -1;
                for (long r : lower) {
                    const R v = mag(w[pos[r]]);
                    if (v > best || (choice >= 0 && v == best && r < choice)) {
                        choice = r;
                        best = v;
                    }
                }
                if (choice >= 0) {
                    lower.erase(std::find(lower.begin(), lower.end(), choice));
                    in_lower[choice] = -1;
                    const long old_row = row[k];
                    if (lap_nonzero(w[k])) add_lower(old_row);
                    const long p = pos[choice];
                    std::swap(w[k], w[p]);
                    row[k] = choice;
                    row[p] = old_row;
                    pos[choice] = k;
                    pos[old_row] = p;
                }
            }
            // Drops below the pivot, against the values before scaling.
            if (droptol > 0) {
                std::size_t q = 0;
                for (long r : lower) {
                    T& v = w[pos[r]];
                    if (tol[k] > static_cast<double>(mag(v))) {
                        if ((ByRow || ByCol)) s += v;
                        v = T(0);
                        in_lower[r] = -1;
                    } else {
                        lower[q++] = r;
                    }
                }
                lower.resize(q);
            }
            if ((ByRow || ByCol) && lap_nonzero(s)) w[k] += s;
            if (!lap_nonzero(w[k])) {
                // A zero pivot replaced by droptol 0 would stay zero and divide by it: refused too.
                if (udiag != 1 || droptol == 0) lap_runtime("主元为零。");
                w[k] = T(static_cast<R>(droptol));
            }
            if (!ByRow)
                for (long r : lower) w[pos[r]] /= w[k];
            for (long j : kept_upper) {
                if (lap_nonzero(w[j])) Us.push(j, w[j]);
                w[j] = T(0);
            }
            Us.push(k, w[k]);
            w[k] = T(0);
            std::sort(lower.begin(), lower.end());
            for (long r : lower) {
                T& v = w[pos[r]];
                if (lap_nonzero(v)) Ls.push(r, v);
                v = T(0);
            }
            lower.clear();
            if constexpr (ByRow) pivot_at[k] = static_cast<long>(Us.index.size()) - 1;
            Us.close();
            Ls.close();
        }
    };
    if (by_row) factor.template operator()<true, false>();
    else if (by_col) factor.template operator()<false, true>();
    else factor.template operator()<false, false>();

    using list = std::vector<std::vector<std::pair<long, T>>>;
    list lcols(n), ucols(n);
    std::unique_ptr<CscMatrix<double>> P;
    if (!by_row) {
        for (long k = 0; k < n; ++k) {
            for (long t = Us.start[k]; t < Us.start[k + 1]; ++t) ucols[k].emplace_back(Us.index[t], Us.value[t]);
            const bool folded = outputs < 3;
            for (long t = Ls.start[k]; t < Ls.start[k + 1]; ++t)
                lcols[k].emplace_back(folded ? Ls.index[t] : pos[Ls.index[t]], Ls.value[t]);
            lcols[k].emplace_back(folded ? row[k] : k, T(1));
        }
        if (outputs == 3) P.reset(permutation(n, [&](long j) { return pos[j]; }));
    } else {
        // The upper store holds L's rows (multipliers, pivot last), the lower store U's rows.
        for (long k = 0; k < n; ++k) {
            lcols[k].emplace_back(k, T(1));
            for (long t = Us.start[k]; t < Us.start[k + 1] - 1; ++t) lcols[Us.index[t]].emplace_back(k, Us.value[t]);
        }
        const bool folded = outputs < 3;
        for (long k = 0; k < n; ++k) {
            const T d = Us.value[pivot_at[k]];
            ucols[folded ? row[k] : k].emplace_back(k, d);
            for (long t = Ls.start[k]; t < Ls.start[k + 1]; ++t)
                ucols[folded ? Ls.index[t] : pos[Ls.index[t]]].emplace_back(k, Ls.value[t]);
        }
        if (outputs == 3) P.reset(permutation(n, [&](long j) { return row[j]; }));
    }
    std::unique_ptr<CscMatrix<T>> L(assemble<T>(n, lcols));
    std::unique_ptr<CscMatrix<T>> U(assemble<T>(n, ucols));
    Lout = L.release();
    Uout = U.release();
    if (P) Pout = P.release();
}

}  // namespace zelv::LAP
