// cummax and cummin: running maxima and minima. Complex elements order by magnitude, then by
// phase angle, the later of two equal elements winning.
#include <cmath>

#include "cumulative_impl.hpp"

namespace zelv::internal {

namespace cumulative {

// Supplies the running maximum or minimum to the shared cumulative driver. Each line begins at
// start, and join then chooses between the running value and the next element. The two operations
// differ only in the comparisons and start values selected by IsMax.
template <bool IsMax>
struct extreme_rule {
    template <class V> static bool beats(V x, V r) {
        if constexpr (IsMax) return x > r;
        else return x < r;
    }
    template <class V> static bool ties_win(V x, V r) {
        if constexpr (IsMax) return x >= r;
        else return x <= r;
    }

    template <class T> static T start() {
        if constexpr (is_native_int_v<T>) {
            return IsMax ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
        } else if constexpr (is_complex_v<T>) {
            const auto inf = std::numeric_limits<typename T::value_type>::infinity();
            return IsMax ? T(0, 0) : T(inf, inf);
        } else {
            return IsMax ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        }
    }

    template <bool Omit, class T, class X> static T join(T r, X in) {
        if constexpr (is_complex_v<T>) {
            if constexpr (Omit)
                if (is_nan(in)) return r;
            // With NaN included an unordered comparison lets the element in.
            const auto mx = std::abs(in), mr = std::abs(r);
            if (!Omit && __builtin_isunordered(mx, mr)) return in;
            if (beats(mx, mr)) return in;
            // Phase decides only between equal magnitudes.
            if (mx != mr) return r;
            const auto ax = std::arg(in), ar = std::arg(r);
            if (!Omit && __builtin_isunordered(ax, ar)) return in;
            // After 3, the element -3 has equal magnitude and phase pi against 0, so the maximum
            // moves to -3 and the minimum stays at 3.
            return ties_win(ax, ar) ? in : r;
        } else {
            const T x = static_cast<T>(in);
            // A real NaN then stays to the end of the line, since no later comparison with it is
            // true.
            if constexpr (std::is_floating_point_v<X> && !Omit)
                if (x != x) return x;
            return beats(x, r) ? x : r;
        }
    }
};

template <> struct rule_of<cum_op::max> { using type = extreme_rule<true>; };
template <> struct rule_of<cum_op::min> { using type = extreme_rule<false>; };

}  // namespace cumulative

// Instantiation needs the complete rule, so it must follow the rule_of specialisations.
ZV_CUMULATIVE_DRIVER(cum_op::max);
ZV_CUMULATIVE_DRIVER(cum_op::min);

}  // namespace zelv::internal
