#pragma once
// The relation that sort's options choose for an element type: the value or
// magnitude order, the complex orders, missing values low or high. issorted
// picks its relation here; sort's keys (sort_keys.hpp) follow the same choice.
#include <complex>
#include <type_traits>

#include "sort.hpp"
#include "sort_orders.hpp"

namespace zelv::internal::sorting {

// Calls f with a default-constructed relation for T under the method, missing
// values high or low.
template <class T, bool MissingHigh, class F>
void with_placed_order(int method, F&& f) {
    if constexpr (is_complex_type<T>::value) {
        if (method == sort_compare_auto)
            f(complex_abs_angle_order<T, MissingHigh>{});
        else if (method == sort_compare_real)
            f(complex_real_imag_order<T, MissingHigh>{});
        else
            f(complex_abs_absangle_order<T, MissingHigh>{});
    } else if constexpr (std::is_floating_point_v<T>) {
        if (method == sort_compare_abs)
            f(abs_order<T, MissingHigh>{});
        else
            f(value_order<T, MissingHigh>{});
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>) {
        // Integers have no missing values: the placement changes nothing.
        if (method == sort_compare_abs)
            f(abs_order<T, true>{});
        else
            f(value_order<T, true>{});
    } else {
        // Unsigned, logical, char and string: magnitude is the value.
        f(value_order<T, true>{});
    }
}

// Calls f with a default-constructed relation for T under the options.
template <class T, class F>
void with_order(bool low, int method, F&& f) {
    if constexpr (is_complex_type<T>::value || std::is_floating_point_v<T>) {
        if (low)
            with_placed_order<T, false>(method, f);
        else
            with_placed_order<T, true>(method, f);
    } else {
        with_placed_order<T, true>(method, f);
    }
}

}  // namespace zelv::internal::sorting
