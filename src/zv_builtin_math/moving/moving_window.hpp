#pragma once
// Moving-window statistics: the options record, the window walk that the nine operations share and
// the slice driver that hands it every line along the operating dimension. An operation supplies
// the value of one window (window), the value of a window without usable element (empty) and,
// where it pays, the values of a run of windows that lie inside the line and hold no NaN (batch).
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../constructors/typed_result.hpp"
#include "../reductions/reduce_common.hpp"

namespace zelv::internal::moving {

using reduce::is_complex_v;
using reduce::is_nan;
using reduce::quiet_nan;

enum class moving_op { sum, prod, mean, var, std, max, min, median, mad };

inline constexpr std::int64_t endpoints_shrink = 0, endpoints_discard = 1, endpoints_fill = 2;

struct MovingWindowOptions {
    std::int64_t before = 0;
    std::int64_t after = 0;
    std::int64_t normalization = 0;
    std::int64_t dim = -1;  // -1: the first dimension whose extent is not 1
    // 0 includemissing, 1 includenan, 2 omitmissing, 3 omitnan
    std::int64_t nan_flag = 0;
    std::int64_t endpoints = endpoints_shrink;
    double fill_value = std::numeric_limits<double>::quiet_NaN();
    // The value of a sum or product window in which no element is taken.
    double empty_value = 0.0;
    std::string op_name;
    moving_op op = moving_op::sum;

    bool include_nan() const { return nan_flag < 2; }
};

// Fills before, after, normalization, dim, nan_flag and endpoints from in[1] onwards.
void parse_moving_window_args(const value_inputs& in, MovingWindowOptions& opt);

// The slice drivers of each family for the input's element type (logical already converted).
void moving_sum_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt);
void moving_variance_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt);
void moving_extreme_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt);
void moving_median_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt);
void moving_mad_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt);

template <class T> inline constexpr bool has_nan_v = std::is_floating_point_v<T> || is_complex_v<T>;

using zelv::real_of;
using zelv::real_t;

// A real number as R (complex: zero imaginary part).
template <class R> R from_real(double v) {
    if constexpr (is_complex_v<R>) return R(static_cast<typename R::value_type>(v), 0);
    else return static_cast<R>(v);
}

// One line of n elements with its extents clamped to n, so no window bound can overflow.
struct line_shape {
    long n, before, after;
    bool discard, fill, include;

    line_shape(long len, const MovingWindowOptions& o)
        : n(len),
          before(static_cast<long>(std::min<std::int64_t>(o.before, len))),
          after(static_cast<long>(std::min<std::int64_t>(o.after, len))),
          discard(o.endpoints == endpoints_discard),
          fill(o.endpoints == endpoints_fill),
          include(o.include_nan()) {}

    long first() const { return discard ? before : 0; }
    long last() const { return discard ? std::max(n - after, before) : n; }
    long produced() const { return last() - first(); }
};

// Counts of NaN elements before each position, kept only for lines that hold one.
template <class T> class nan_counts {
public:
    void scan(const T* x, long n) {
        any_ = false;
        if constexpr (has_nan_v<T>) {
            long k = 0;
            while (k < n && !is_nan(x[k])) ++k;
            if (k == n) return;
            any_ = true;
            before_.assign(static_cast<std::size_t>(n) + 1, 0);
            for (long j = 0; j < n; ++j) before_[j + 1] = before_[j] + (is_nan(x[j]) ? 1 : 0);
        }
    }
    bool any() const { return any_; }
    // NaN elements in x[lo, hi].
    long in(long lo, long hi) const { return any_ ? before_[hi + 1] - before_[lo] : 0; }

private:
    bool any_ = false;
    std::vector<long> before_;
};

// Appends the line's values to out (line.produced() of them), in position order. A window takes
// the elements of x[p - before, p + after] that lie in the line; under "fill" the part beyond an
// end stands for NaN elements where the result can hold one and the operation says so
// (Op::fill_is_nan).
template <class T, class R, class Op>
void walk_line(const T* x, const line_shape& line, const nan_counts<T>& nans, Op& op, R* out) {
    const long n = line.n, b = line.before, a = line.after, first = line.first(), last = line.last();
    op.start(x, line, nans);
    for (long p = first; p < last;) {
        const bool outside = p < b || p + a > n - 1;
        const long lo = std::max(p - b, 0L), hi = std::min(p + a, n - 1);
        const long missing = nans.in(lo, hi);
        R& r = out[p - first];
        if constexpr (Op::batched) {
            if (!outside && missing == 0) {
                // The run of windows inside the line without NaN that starts here.
                long q = p + 1;
                const long end = std::min(last, n - a);
                if (!nans.any()) q = end;
                else
                    while (q < end && nans.in(q - b, q + a) == 0) ++q;
                op.batch(x, p, q, b, a, out + (p - first));
                p = q;
                continue;
            }
        }
        if ((Op::fill_is_nan && has_nan_v<R> && outside && line.fill && line.include) || (missing && line.include))
            r = quiet_nan<R>();
        else if (missing == hi - lo + 1)
            r = op.empty(outside && line.fill);
        else
            r = op.window(x, lo, hi, missing != 0);
        ++p;
    }
}

// The result for input type T: the slices go to the walk as S (integers widen to double for the
// sums), results come back as R. Along a dimension beyond the input's the input is the result.
template <class T, class S, class R, class Op>
void moving_window_slices(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt) {
    const matrix<T> in = x->payload<matrix<T>>().contiguous();
    std::vector<long> dims = in.dim_vec();
    long d = opt.dim;
    if (d < 0) {
        d = 1;
        for (std::size_t k = 0; k < dims.size(); ++k)
            if (dims[k] != 1) {
                d = static_cast<long>(k) + 1;
                break;
            }
    }
    if (d > static_cast<long>(dims.size())) {
        out[0] = std::make_shared<za_obj>(*x);
        return;
    }
    long inner = 1, outer = 1;
    for (long k = 0; k < d - 1; ++k) inner *= dims[static_cast<std::size_t>(k)];
    const long n = dims[static_cast<std::size_t>(d - 1)];
    for (std::size_t k = static_cast<std::size_t>(d); k < dims.size(); ++k) outer *= dims[k];
    const line_shape line(n, opt);
    const long m = line.produced();
    dims[static_cast<std::size_t>(d - 1)] = m;
    matrix<R>* result;
    {
        blocks_for_overwrite overwrite;  // every element is written below
        result = new matrix<R>(dims);
    }
    out[0] = std::make_shared<za_obj>(matrix_elem_traits<R>::code, result);
    if (inner == 0 || outer == 0 || m == 0) return;

    const T* src = in.data();
    R* dst = result->data();
    constexpr bool widen = !std::is_same_v<T, S>;
    std::vector<S> slice(widen || inner > 1 ? static_cast<std::size_t>(n) : 0);
    std::vector<R> values(inner > 1 ? static_cast<std::size_t>(m) : 0);
    nan_counts<S> nans;
    Op op(opt);
    for (long o = 0; o < outer; ++o)
        for (long i = 0; i < inner; ++i) {
            const T* line_src = src + o * n * inner + i;
            const S* xs;
            if constexpr (widen) {
                for (long j = 0; j < n; ++j) slice[static_cast<std::size_t>(j)] = static_cast<S>(line_src[j * inner]);
                xs = slice.data();
            } else if (inner == 1) {
                xs = line_src;
            } else {
                for (long j = 0; j < n; ++j) slice[static_cast<std::size_t>(j)] = line_src[j * inner];
                xs = slice.data();
            }
            nans.scan(xs, n);
            R* line_out = dst + o * m * inner + i;
            if (inner == 1) {
                walk_line(xs, line, nans, op, line_out);
            } else {
                walk_line(xs, line, nans, op, values.data());
                for (long k = 0; k < m; ++k) line_out[k * inner] = values[static_cast<std::size_t>(k)];
            }
        }
}

// Calls f.template operator()<T>() for the element type of a dense numeric code (1-12).
template <class F> void with_numeric_type(int type, F&& f) {
    with_dense_type(type, [&]<class T>() {
        if constexpr (!std::is_same_v<T, bool>) f.template operator()<T>();
    });
}

// The mean of a window's sum over count elements: double divides in double, single divides the
// widened sum and rounds once, complex sums are divided by (count, 0) as a full complex division.
template <class S> S window_mean(const S& sum, long count) {
    if constexpr (is_complex_v<S>) {
        using F = typename S::value_type;
        const F c = static_cast<F>(count), a = sum.real(), b = sum.imag();
        return S((a + F(0) * (b / c)) / c, (b - F(0) * (a / c)) / c);
    } else if constexpr (std::is_same_v<S, float>) {
        return static_cast<float>(static_cast<double>(sum) / static_cast<double>(count));
    } else {
        return sum / static_cast<double>(count);
    }
}

// The mean of the usable elements of x[lo, hi] (skip: leave NaN out), their number in count.
template <class S> S usable_mean(const S* x, long lo, long hi, bool skip, long& count) {
    S sum = from_real<S>(0);
    count = 0;
    for (long k = lo; k <= hi; ++k) {
        if (skip && is_nan(x[k])) continue;
        sum = sum + x[k];
        ++count;
    }
    return window_mean(sum, count);
}

}  // namespace zelv::internal::moving
