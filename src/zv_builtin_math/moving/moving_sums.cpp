// movsum, movprod and movmean: every window combined afresh from its own elements, left to right,
// so no rounding carries from one window to the next; runs of windows inside the line are
// computed side by side (window_blocks.hpp). Integers enter as doubles, except that int64 and
// uint64 sums are exact before their one rounding.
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

// Sums of int64 and uint64 windows: exact in 128 bits, rounded once to double.
template <class T> struct wide_sum_op {
    using R = double;
    static constexpr bool batched = false;
    static constexpr bool fill_is_nan = true;

    explicit wide_sum_op(const MovingWindowOptions&) {}
    void start(const T*, const line_shape&, const nan_counts<T>&) {}
    R empty(bool) const { return 0.0; }

    R window(const T* x, long lo, long hi, bool) const {
        __int128 acc = 0;
        for (long k = lo; k <= hi; ++k) acc += x[k];
        return static_cast<double>(acc);
    }
    void batch(const T*, long, long, long, long, R*) const {}
};

template <class S> struct mean_op {
    using R = S;
    static constexpr bool batched = true;
    static constexpr bool fill_is_nan = true;

    explicit mean_op(const MovingWindowOptions& o) : fill_(from_real<R>(o.fill_value)) {}
    void start(const S*, const line_shape&, const nan_counts<S>&) {}
    R empty(bool) const { return fill_; }

    R window(const S* x, long lo, long hi, bool skip) const {
        long count;
        return usable_mean(x, lo, hi, skip, count);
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
        if constexpr (std::is_integral_v<T> && sizeof(T) == 8) {
            if (opt.op == moving_op::sum) return moving_window_slices<T, T, double, wide_sum_op<T>>(x, out, opt);
        }
        if (opt.op == moving_op::sum) moving_window_slices<T, S, S, sum_op<S, false>>(x, out, opt);
        else if (opt.op == moving_op::prod) moving_window_slices<T, S, S, sum_op<S, true>>(x, out, opt);
        else moving_window_slices<T, S, S, mean_op<S>>(x, out, opt);
    });
}

}  // namespace zelv::internal::moving
