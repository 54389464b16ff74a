#pragma once
// The order of the moving maximum, minimum and median: numbers by value, complex numbers by
// magnitude and then phase angle, each in the element's own precision (the comparator of max and
// min with its 'auto' method).
#include <cstring>

#include "../minmax/minmax_comparator.hpp"
#include "moving_window.hpp"

namespace zelv::internal::moving {

// better(c, r): c strictly beats r (greater for the maximum, less for the minimum).
template <CLASSNAME Kind> struct window_order {
    template <class T> static bool better(const T& c, const T& r) {
        if constexpr (is_complex_v<T>) return MyComparator<Kind, internal::auto_method>{}.better(c, r);
        else if constexpr (Kind == maximum_kind) return c > r;
        else return c < r;
    }
};

struct window_less {
    template <class T> bool operator()(const T& a, const T& b) const { return window_order<minimum_kind>::better(a, b); }
};

template <class T> bool same_bits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

}  // namespace zelv::internal::moving
