#pragma once
// One rule per (target, source) element type pair of the numeric casts: integers and char
// saturate (floating sources round half away from zero, NaN -> 0), floating targets take one
// IEEE rounding from the source, complex sources give their real part to real targets.
#include <cmath>
#include <complex>
#include <limits>
#include <type_traits>
#include <utility>

namespace zelv::internal::cast {

template <class T> struct is_complex : std::false_type {};
template <class T> struct is_complex<std::complex<T>> : std::true_type {};

// Char is a signed 8-bit class in both directions.
template <class T> using arith_t = std::conditional_t<std::is_same_v<T, char>, signed char, T>;

template <class T>
inline constexpr bool is_integer_like = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Rounds a finite x that lies strictly inside the target's range, halves away from zero.
// x - trunc(x) is exact for every double and float, so this equals round()/roundf().
template <class To, class F>
inline To round_inside(F x) {
    if constexpr (std::is_same_v<To, unsigned long>) {
        if (x >= F(9223372036854775808.0)) return static_cast<To>(x);  // already whole
    }
    const long t = static_cast<long>(x);
    const F diff = x - static_cast<F>(t);
    return static_cast<To>(t + (diff >= F(0.5)) - (diff <= F(-0.5)));
}

// Floating to integer: NaN 0, saturation at the limits written in the source's precision.
template <class To, class F>
inline To float_to_int(F x) {
    using L = std::numeric_limits<To>;
    if (x != x) return To(0);
    if (x >= static_cast<F>(L::max())) return L::max();
    if constexpr (std::is_signed_v<To>) {
        if (x <= static_cast<F>(L::min())) return L::min();
    } else {
        if (x <= F(0)) return To(0);
    }
    return round_inside<To>(x);
}

// Integer to integer: clamp, comparing each value in its own signedness.
template <class To, class From>
inline To int_to_int(From x) {
    using L = std::numeric_limits<To>;
    if (std::cmp_less(x, L::min())) return L::min();
    if (std::cmp_greater(x, L::max())) return L::max();
    return static_cast<To>(x);
}

template <class F>
inline bool float_truth(F x) { return !(x != x) && x != F(0); }

template <class To, class From>
inline To cast_element(From value) {
    using S = arith_t<From>;
    using D = arith_t<To>;
    const S x = static_cast<S>(value);
    if constexpr (is_complex<S>::value) {
        using P = typename S::value_type;
        if constexpr (is_complex<D>::value) {
            using Q = typename D::value_type;
            return To(static_cast<Q>(x.real()), static_cast<Q>(x.imag()));
        } else {
            return cast_element<To, P>(x.real());
        }
    } else if constexpr (is_complex<D>::value) {
        using Q = typename D::value_type;
        return To(cast_element<Q, From>(value), Q(0));
    } else if constexpr (std::is_same_v<D, bool>) {
        if constexpr (std::is_floating_point_v<S>)
            return float_truth(x);
        else
            return x != S(0);
    } else if constexpr (std::is_floating_point_v<D>) {
        return static_cast<To>(x);  // one rounding, from the source type itself
    } else if constexpr (std::is_floating_point_v<S>) {
        return static_cast<To>(float_to_int<D>(x));
    } else if constexpr (std::is_same_v<S, bool>) {
        return static_cast<To>(x ? 1 : 0);
    } else {
        return static_cast<To>(int_to_int<D>(x));
    }
}

// Nonzero test of a dense element before it becomes a sparse entry: NaN counts as nonzero.
template <class From>
inline bool is_stored_nonzero(From value) {
    using S = arith_t<From>;
    const S x = static_cast<S>(value);
    if constexpr (is_complex<S>::value) {
        // Magnitude nonzero or NaN: some part is nonzero or NaN (NaN compares unequal).
        return x.real() != 0 || x.imag() != 0;
    } else if constexpr (std::is_same_v<S, bool>) {
        return x;
    } else {
        return x != S(0);  // NaN compares unequal
    }
}

}  // namespace zelv::internal::cast
