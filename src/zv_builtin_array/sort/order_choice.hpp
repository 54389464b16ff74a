#pragma once
// The relation that sort's options choose for an element type: the value or
// magnitude order, the complex orders, missing values low or high. sort and
// issorted pick theirs here.
#include <complex>
#include <type_traits>

#include "sort.hpp"
#include "sort_orders.hpp"

namespace zelv::internal::sorting {

// Calls f with a default-constructed relation for T under the options.
template <class T, class F>
void with_order(bool low, int method, F&& f) {
    if constexpr (is_complex_type<T>::value) {
        if (method == sort_compare_auto) {
            low ? f(complex_abs_angle_order<T, false>{}) : f(complex_abs_angle_order<T, true>{});
        } else if (method == sort_compare_real) {
            low ? f(complex_real_imag_order<T, false>{}) : f(complex_real_imag_order<T, true>{});
        } else {
            low ? f(complex_abs_absangle_order<T, false>{}) : f(complex_abs_absangle_order<T, true>{});
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (method == sort_compare_abs)
            low ? f(abs_order<T, false>{}) : f(abs_order<T, true>{});
        else
            low ? f(value_order<T, false>{}) : f(value_order<T, true>{});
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

}  // namespace zelv::internal::sorting
