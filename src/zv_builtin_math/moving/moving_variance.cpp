// movvar and movstd: for every window the mean of its usable elements, then the sum of their
// squared deviations from it, both recomputed from the window's own elements; runs of windows
// inside the line without NaN go through the side-by-side lanes of window_blocks.hpp.
#include "../reductions/variance_kernel.hpp"
#include "moving_window.hpp"
#include "window_blocks.hpp"

namespace zelv::internal::moving {

namespace {

template <class S, bool Root> struct variance_op {
    using R = real_t<S>;
    static constexpr bool batched = !is_complex_v<S>;
    static constexpr bool fill_is_nan = true;

    explicit variance_op(const MovingWindowOptions& o)
        : weight_(static_cast<R>(o.normalization)), fill_(static_cast<R>(o.fill_value)) {}
    void start(const S*, const line_shape&, const nan_counts<S>&) {}
    R empty(bool) const { return fill_; }

    // S / ((N - 1) + w); with a zero denominator S itself.
    R finish(R squares, long count) const {
        const R d = (static_cast<R>(count) - R(1)) + weight_;
        const R v = d != R(0) ? squares / d : squares;
        if constexpr (Root) return std::sqrt(v);
        else return v;
    }

    R window(const S* x, long lo, long hi, bool skip) const {
        long count;
        const S mean = usable_mean(x, lo, hi, skip, count);
        R squares = 0;
        for (long k = lo; k <= hi; ++k) {
            if (skip && is_nan(x[k])) continue;
            squares = squares + variance::squared_deviation(x[k], mean);
        }
        return finish(squares, count);
    }

    void batch(const S* x, long p0, long p1, long b, long a, R* out) {
        if constexpr (!is_complex_v<S>) {
            const long w = b + a + 1;
            means_.resize(static_cast<std::size_t>(p1 - p0));
            combine_windows<S, 1, add_lanes>(x, p0, p1, b, w, means_.data());
            for (auto& m : means_) m = window_mean(m, w);
            squared_deviation_windows(x, p0, p1, b, w, means_.data(), out);
            for (long p = p0; p < p1; ++p) out[p - p0] = finish(out[p - p0], w);
        }
    }

    R weight_, fill_;
    std::vector<S> means_;
};

}  // namespace

void moving_variance_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt) {
    with_numeric_type(x->type(), [&]<class T>() {
        if constexpr (has_nan_v<T>) {
            if (opt.op == moving_op::var) moving_window_slices<T, T, real_t<T>, variance_op<T, false>>(x, out, opt);
            else moving_window_slices<T, T, real_t<T>, variance_op<T, true>>(x, out, opt);
        }
    });
}

}  // namespace zelv::internal::moving
