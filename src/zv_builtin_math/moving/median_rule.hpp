#pragma once
// The window median rule that movmedian and movmad share.
#include "moving_window.hpp"

namespace zelv::internal::moving {

// The mean of the two middle values: floating (a + b) * 0.5, complex (a + b) / (2 + 0i), integers
// the exact sum halved with halves rounded away from zero.
template <class T> T midpoint(const T& a, const T& b) {
    if constexpr (is_complex_v<T>) {
        return (a + b) / T(2, 0);
    } else if constexpr (std::is_floating_point_v<T>) {
        return (a + b) * T(0.5);
    } else {
        const __int128 s = static_cast<__int128>(a) + static_cast<__int128>(b);
        const __int128 h = s / 2 + (s % 2);  // s % 2 is -1, 0 or 1: away from zero
        return static_cast<T>(h);
    }
}

}  // namespace zelv::internal::moving
