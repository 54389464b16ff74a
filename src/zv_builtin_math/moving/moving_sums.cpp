// movsum, movprod and movmean: every window combined afresh from its own elements, left to right,
// so no rounding carries from one window to the next; runs of windows inside the line are
// computed side by side (window_blocks.hpp). Integers enter as doubles.
#include "moving_window.hpp"
#include "window_blocks.hpp"

namespace zelv::internal::moving {

namespace {

template <class S> using lane_t = real_t<S>;
template <class S> inline constexpr int lanes_of = is_complex_v<S> ? 2 : 1;

template <class S, bool Product> struct sum_op {
    using R = S;
    // Complex products take the platform's multiplication with its infinity recovery, one by one.
    static constexpr bool batched = !(Product && is_complex_v<S>);
    static constexpr bool fill_is_nan = true;

    explicit sum_op(const MovingWindowOptions& o) : empty_(from_real<R>(o.empty_value)) {}
    void start(const S*, const line_shape&, const nan_counts<S>&) {}
    R empty(bool) const { return empty_; }

    R window(const S* x, long lo, long hi, bool skip) const {
        R acc = from_real<R>(Product ? 1 : 0);
        for (long k = lo; k <= hi; ++k) {
            if (skip && is_nan(x[k])) continue;
            if constexpr (Product) acc = is_complex_v<S> ? x[k] * acc : acc * x[k];
            else acc = acc + x[k];
        }
        return acc;
    }

    void batch(const S* x, long p0, long p1, long b, long a, R* out) const {
        using combine = std::conditional_t<Product, multiply_lanes, add_lanes>;
        combine_windows<lane_t<S>, lanes_of<S>, combine>(reinterpret_cast<const lane_t<S>*>(x), p0, p1, b, b + a + 1,
                                                        reinterpret_cast<lane_t<S>*>(out));
    }

    R empty_;
};

template <class S> struct mean_op {
    using R = S;
    static constexpr bool batched = true;
    static constexpr bool fill_is_nan = true;

    explicit mean_op(const MovingWindowOptions& o) : fill_(from_real<R>(o.fill_value)) {}
    void start(const S*, const line_shape&, const nan_counts<S>&) {}
    R empty(bool) const { return fill_; }

    R window(const S* x, long lo, long hi, bool skip) const {
        S sum = from_real<S>(0);
        long count = 0;
        for (long k = lo; k <= hi; ++k) {
            if (skip && is_nan(x[k])) continue;
            sum = sum + x[k];
            ++count;
        }
        return window_mean(sum, count);
    }

    void batch(const S* x, long p0, long p1, long b, long a, R* out) const {
        combine_windows<lane_t<S>, lanes_of<S>, add_lanes>(reinterpret_cast<const lane_t<S>*>(x), p0, p1, b, b + a + 1,
                                                          reinterpret_cast<lane_t<S>*>(out));
        for (long p = p0; p < p1; ++p) out[p - p0] = window_mean(out[p - p0], b + a + 1);
    }

    R fill_;
};

}  // namespace

void moving_sum_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt) {
    with_numeric_type(x->type(), [&]<class T>() {
        using S = std::conditional_t<std::is_integral_v<T>, double, T>;
        if (opt.op == moving_op::sum) moving_window_slices<T, S, S, sum_op<S, false>>(x, out, opt);
        else if (opt.op == moving_op::prod) moving_window_slices<T, S, S, sum_op<S, true>>(x, out, opt);
        else moving_window_slices<T, S, S, mean_op<S>>(x, out, opt);
    });
}

}  // namespace zelv::internal::moving
