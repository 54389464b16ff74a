// movmax and movmin over a monotonic queue of positions: each usable element enters once, drops
// every element behind it that it strictly beats, and leaves from the front once the window has
// passed it. The front is the earliest best element of the window, the one a scan that keeps the
// first of equal elements selects.
#include "moving_window.hpp"
#include "window_order.hpp"

namespace zelv::internal::moving {

namespace {

template <class T, CLASSNAME Kind> struct extreme_op {
    using R = T;
    static constexpr bool batched = false;
    // Under "fill" the part beyond an end takes part but can never be the result.
    static constexpr bool fill_is_nan = false;

    explicit extreme_op(const MovingWindowOptions& o) {
        if constexpr (has_nan_v<T>) {
            nothing_ = from_real<T>(o.fill_value);
            if constexpr (is_complex_v<T>) beyond_ = from_real<T>(Kind == maximum_kind ? 0.0 : INFINITY);
            else beyond_ = Kind == maximum_kind ? -INFINITY : INFINITY;
        }
    }

    void start(const T*, const line_shape& line, const nan_counts<T>&) {
        rescan_ = std::min(line.before + line.after + 1, line.n) <= short_window;
        if (rescan_) return;
        queue_.resize(static_cast<std::size_t>(line.n));
        head_ = tail_ = 0;
        next_ = 0;
    }

    // A window without usable element: the table value when it reaches past an end under "fill".
    R empty(bool fill_outside) const { return fill_outside ? beyond_ : nothing_; }

    R window(const T* x, long lo, long hi, bool skip) {
        if (rescan_) {
            // A short window is scanned again: the first usable element, then each strictly better one.
            long k = lo;
            while (skip && is_nan(x[k])) ++k;
            T best = x[k];
            for (++k; k <= hi; ++k) {
                const T v = x[k];
                best = !(skip && is_nan(v)) && window_order<Kind>::better(v, best) ? v : best;
            }
            return best;
        }
        long* q = queue_.data();
        for (; next_ <= hi; ++next_) {
            const T v = x[next_];
            if (is_nan(v)) continue;
            while (tail_ > head_ && window_order<Kind>::better(v, x[q[tail_ - 1]])) --tail_;
            q[tail_++] = next_;
        }
        while (q[head_] < lo) ++head_;
        return x[q[head_]];
    }

    // Up to this length a scan costs less than keeping the queue.
    static constexpr long short_window = 4;
    bool rescan_ = false;
    std::vector<long> queue_;
    long head_ = 0, tail_ = 0, next_ = 0;
    T nothing_{}, beyond_{};
};

}  // namespace

void moving_extreme_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt) {
    with_numeric_type(x->type(), [&]<class T>() {
        if (opt.op == moving_op::max) moving_window_slices<T, T, T, extreme_op<T, maximum_kind>>(x, out, opt);
        else moving_window_slices<T, T, T, extreme_op<T, minimum_kind>>(x, out, opt);
    });
}

}  // namespace zelv::internal::moving
