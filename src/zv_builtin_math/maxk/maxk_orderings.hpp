#pragma once
// The orderings of maxk (Largest) and mink: inline strict weak orderings "a goes first". NaN
// elements go last in both directions; complex keys come from the max/min comparators.
#include <cmath>
#include <complex>
#include <type_traits>

#include "../minmax/minmax_comparator.hpp"

namespace zelv::maxk {

// Char code units compare as signed bytes.
template <class T>
auto key_of(T x) {
    if constexpr (std::is_same_v<T, char>) return static_cast<signed char>(x);
    else return x;
}

template <bool Largest, class V>
bool first_of(V a, V b) {
    if constexpr (Largest) return a > b;
    else return a < b;
}

template <bool Largest>
struct by_value {
    template <class T>
    bool operator()(T a, T b) const {
        return first_of<Largest>(key_of(a), key_of(b));
    }
};

// int64 and uint64 under 'real': the nearest doubles, so neighbours beyond 2^53 tie.
template <bool Largest>
struct by_double_key {
    template <class T>
    bool operator()(T a, T b) const {
        return first_of<Largest>(static_cast<double>(a), static_cast<double>(b));
    }
};

// Signed integers under 'abs': the magnitude as an unsigned number of the element's width (the
// most negative value the largest), then the nonnegative value as the smaller.
template <bool Largest>
struct by_magnitude_then_sign {
    template <class T>
    bool operator()(T x, T y) const {
        const auto a = key_of(x), b = key_of(y);
        using U = std::make_unsigned_t<decltype(a)>;
        const U ma = a < 0 ? U(U(0) - U(a)) : U(a), mb = b < 0 ? U(U(0) - U(b)) : U(b);
        if (ma != mb) return first_of<Largest>(ma, mb);
        return Largest ? (a < 0 && b >= 0) : (a >= 0 && b < 0);
    }
};

template <bool Largest>
struct by_float_value {
    template <class T>
    bool operator()(T a, T b) const {
        if (a != a) return false;
        if (b != b) return true;
        return first_of<Largest>(a, b);
    }
};

// Magnitude with the sign bit cleared, then the sign bit (+0 below -0, x below -x).
template <bool Largest>
struct by_float_magnitude_then_sign {
    template <class T>
    bool operator()(T a, T b) const {
        if (a != a) return false;
        if (b != b) return true;
        const T ma = std::fabs(a), mb = std::fabs(b);
        if (ma != mb) return first_of<Largest>(ma, mb);
        const bool sa = std::signbit(a), sb = std::signbit(b);
        return Largest ? (sa && !sb) : (!sa && sb);
    }
};

// A complex element with a NaN part goes last; others by the max/min comparator of the method
// (magnitude then angle, or real part then imaginary part), which keeps the element's precision.
template <bool Largest, internal::CmparisonType Method>
struct by_complex {
    template <class C>
    bool operator()(const C& a, const C& b) const {
        if (is_nan(a)) return false;
        if (is_nan(b)) return true;
        return MyComparator<Largest ? maximum_kind : minimum_kind, Method>{}.complex_better(a, b);
    }

private:
    template <class C>
    static bool is_nan(const C& x) {
        return x.real() != x.real() || x.imag() != x.imag();
    }
};

template <class T> inline constexpr bool is_complex_v = minmax_is_complex<T>::value;

// The ordering of an element type under a comparison method code (0 'auto', 1 'real', 2 'abs').
template <class T, int Method, bool Largest>
auto ordering_for() {
    if constexpr (is_complex_v<T>) {
        if constexpr (Method == internal::real_method) return by_complex<Largest, internal::real_method>{};
        else return by_complex<Largest, internal::auto_method>{};
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (Method == internal::abs_method) return by_float_magnitude_then_sign<Largest>{};
        else return by_float_value<Largest>{};
    } else if constexpr (Method == internal::real_method && sizeof(T) == 8) {
        return by_double_key<Largest>{};
    } else if constexpr (Method == internal::abs_method && std::is_signed_v<decltype(key_of(T{}))>) {
        return by_magnitude_then_sign<Largest>{};
    } else {
        return by_value<Largest>{};
    }
}

template <class T, int Method, bool Largest>
using ordering_t = decltype(ordering_for<T, Method, Largest>());

}  // namespace zelv::maxk
