#pragma once
// The ascending before-relations of sort. Each is a strict weak order;
// "descend" runs the same relation with its operands swapped, and ties are
// broken by position in both directions. missing_high puts NaN (missing) after
// every number, missing low before it.
#include <cmath>
#include <complex>
#include <string>
#include <type_traits>

namespace zelv::internal::sorting {

template <class T>
struct is_complex_type : std::false_type {};
template <class R>
struct is_complex_type<std::complex<R>> : std::true_type {};

template <class T>
inline bool is_missing(const T& x) {
    if constexpr (std::is_floating_point_v<T>)
        return std::isnan(x);
    else
        return false;
}

// Elements in their own order: signed or unsigned integers, floating point with
// NaN as the missing value, char as signed 8-bit code units, strings by their
// unsigned bytes.
template <class T, bool MissingHigh>
struct value_order {
    static bool before(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a)) return MissingHigh ? false : !std::isnan(b);
            if (std::isnan(b)) return MissingHigh;
            return a < b;
        } else if constexpr (std::is_same_v<T, char>) {
            return static_cast<signed char>(a) < static_cast<signed char>(b);
        } else {
            return a < b;
        }
    }
};

// Magnitude of a signed integer in the unsigned type of its width: the minimum
// has magnitude 2^(w-1), above every other value.
template <class T>
inline auto magnitude(T x) {
    if constexpr (std::is_signed_v<T> && std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        return x < 0 ? static_cast<U>(U(0) - static_cast<U>(x)) : static_cast<U>(x);
    } else {
        return x;
    }
}

// Absolute values; x and -x tie, nothing breaks that tie but position.
template <class T, bool MissingHigh>
struct abs_order {
    static bool before(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a)) return MissingHigh ? false : !std::isnan(b);
            if (std::isnan(b)) return MissingHigh;
            return std::fabs(a) < std::fabs(b);
        } else {
            return magnitude(a) < magnitude(b);
        }
    }
};

// a before b for two keys where NaN is missing (used for magnitudes and
// angles).
template <class R, bool MissingHigh>
inline bool key_before(R a, R b) {
    if (std::isnan(a)) return MissingHigh ? false : !std::isnan(b);
    if (std::isnan(b)) return MissingHigh;
    return a < b;
}

// Complex: magnitude, then phase angle in [-pi, pi]. Keys are computed in the
// element's own precision; the angles only when the magnitudes are exactly
// equal.
template <class C, bool MissingHigh>
struct complex_abs_angle_order {
    static bool before(const C& a, const C& b) {
        const auto ma = std::abs(a), mb = std::abs(b);
        if (key_before<decltype(ma), MissingHigh>(ma, mb)) return true;
        if (!(ma == mb)) return false;
        return key_before<decltype(ma), MissingHigh>(std::arg(a), std::arg(b));
    }
};

// Complex: magnitude, then absolute phase angle, so z and its conjugate tie.
template <class C, bool MissingHigh>
struct complex_abs_absangle_order {
    static bool before(const C& a, const C& b) {
        const auto ma = std::abs(a), mb = std::abs(b);
        if (key_before<decltype(ma), MissingHigh>(ma, mb)) return true;
        if (!(ma == mb)) return false;
        return key_before<decltype(ma), MissingHigh>(std::fabs(std::arg(a)), std::fabs(std::arg(b)));
    }
};

// Complex: real part, then imaginary part; an element with a NaN part is
// missing.
template <class C, bool MissingHigh>
struct complex_real_imag_order {
    static bool missing(const C& z) { return std::isnan(z.real()) || std::isnan(z.imag()); }
    static bool before(const C& a, const C& b) {
        if (missing(a)) return MissingHigh ? false : !missing(b);
        if (missing(b)) return MissingHigh;
        return a.real() < b.real() || (a.real() == b.real() && a.imag() < b.imag());
    }
};

}  // namespace zelv::internal::sorting
