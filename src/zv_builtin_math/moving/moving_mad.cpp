// movmad: in each window the median of the usable elements and then the median of their absolute
// deviations from it, both selected afresh (quickselect) from the window's own elements.
#include "../median/median_kernel.hpp"
#include "median_rule.hpp"
#include "moving_window.hpp"
#include "window_order.hpp"

namespace zelv::internal::moving {

namespace {

// Deviations of integers are held exactly in the unsigned type of the same width.
template <class T> struct deviation { using type = T; };
template <class T> requires std::is_integral_v<T> struct deviation<T> { using type = std::make_unsigned_t<T>; };
template <class T> using deviation_t = typename deviation<T>::type;

// NaN deviations (of an infinite element from an infinite median) sort after every number.
struct deviation_less {
    template <class D> bool operator()(const D& a, const D& b) const {
        if constexpr (std::is_floating_point_v<D>) return a < b || (!std::isnan(a) && std::isnan(b));
        else return a < b;
    }
};

template <class V, class Less> V median_of(std::vector<V>& v, Less less) {
    V* first = v.data();
    const long c = static_cast<long>(v.size()), h = c / 2;
    ::zelv::median::select_nth(first, first + h, first + c, less);
    if (c % 2) return first[h];
    return midpoint(*std::max_element(first, first + h, less), first[h]);
}

template <class T> struct mad_op {
    using R = T;
    using D = deviation_t<T>;
    static constexpr bool batched = false;
    static constexpr bool fill_is_nan = true;

    explicit mad_op(const MovingWindowOptions& o) {
        if constexpr (has_nan_v<T>) fill_ = static_cast<T>(o.fill_value);
    }
    void start(const T*, const line_shape&, const nan_counts<T>&) {}
    R empty(bool) const { return fill_; }

    R window(const T* x, long lo, long hi, bool skip) {
        values_.clear();
        for (long k = lo; k <= hi; ++k)
            if (!skip || !is_nan(x[k])) values_.push_back(x[k]);
        const T c = median_of(values_, window_less{});
        deviations_.clear();
        for (const T v : values_) {
            if constexpr (std::is_integral_v<T>) deviations_.push_back(v > c ? D(D(v) - D(c)) : D(D(c) - D(v)));
            else deviations_.push_back(std::fabs(v - c));
        }
        const D m = median_of(deviations_, deviation_less{});
        if constexpr (std::is_integral_v<T>) return m > D(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max() : T(m);
        else return m;
    }

    std::vector<T> values_;
    std::vector<D> deviations_;
    T fill_{};
};

}  // namespace

void moving_mad_family(const std::shared_ptr<const za_obj>& x, value_outputs& out, const MovingWindowOptions& opt) {
    with_numeric_type(x->type(), [&]<class T>() {
        if constexpr (!is_complex_v<T>) moving_window_slices<T, T, T, mad_op<T>>(x, out, opt);
    });
}

}  // namespace zelv::internal::moving
