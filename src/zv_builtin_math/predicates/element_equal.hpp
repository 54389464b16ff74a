#pragma once
// Equality of two elements of any two of the dense and sparse element types, by value: integer-like
// elements (the integer types, char as a signed byte, logical as 0 or 1) compare as integers; an
// integer-like element met by a floating one is rounded to that precision; single meets double in
// double; a real element meets a complex one in the precision of its parts, imaginary part 0.
#include <complex>
#include <type_traits>

namespace zelv::internal {

template <class T> struct elem_kind {
    static constexpr bool is_complex = false;
    static constexpr bool is_real = std::is_floating_point_v<T>;
    static constexpr bool is_intlike = !is_real;
    using part = T;
};
template <class P> struct elem_kind<std::complex<P>> {
    static constexpr bool is_complex = true;
    static constexpr bool is_real = false;
    static constexpr bool is_intlike = false;
    using part = P;
};

// An integer-like element as an exact 128-bit integer.
template <class T> constexpr __int128 exact_int(T x) {
    if constexpr (std::is_same_v<T, char>)
        return static_cast<signed char>(x);
    else if constexpr (std::is_same_v<T, bool>)
        return x ? 1 : 0;
    else
        return static_cast<__int128>(x);
}

template <bool NanEqual, class F> inline bool float_match(F x, F y) {
    if constexpr (NanEqual)
        return x == y || (x != x && y != y);
    else
        return x == y;
}

// An integer-like or real element in the floating precision F.
template <class F, class T> inline F to_float(T x) {
    if constexpr (std::is_same_v<T, char>)
        return static_cast<F>(static_cast<signed char>(x));
    else
        return static_cast<F>(x);
}

template <bool NanEqual, class X, class Y> inline bool element_equal(X x, Y y) {
    using KX = elem_kind<X>;
    using KY = elem_kind<Y>;
    if constexpr (std::is_same_v<X, Y> && !KX::is_complex && !KX::is_real) {
        return x == y;
    } else if constexpr (KX::is_intlike && KY::is_intlike) {
        return exact_int(x) == exact_int(y);
    } else if constexpr (KX::is_complex && KY::is_complex) {
        using P = std::conditional_t<std::is_same_v<typename KX::part, double> ||
                                         std::is_same_v<typename KY::part, double>,
                                     double, float>;
        return float_match<NanEqual, P>(x.real(), y.real()) && float_match<NanEqual, P>(x.imag(), y.imag());
    } else if constexpr (KY::is_complex) {
        using P = typename KY::part;
        return y.imag() == P(0) && float_match<NanEqual, P>(to_float<P>(x), y.real());
    } else if constexpr (KX::is_complex) {
        using P = typename KX::part;
        return x.imag() == P(0) && float_match<NanEqual, P>(x.real(), to_float<P>(y));
    } else if constexpr (KX::is_real && KY::is_real) {
        using P = std::conditional_t<std::is_same_v<X, double> || std::is_same_v<Y, double>, double, float>;
        return float_match<NanEqual, P>(static_cast<P>(x), static_cast<P>(y));
    } else if constexpr (KY::is_real) {
        return float_match<NanEqual, Y>(to_float<Y>(x), y);
    } else {
        return float_match<NanEqual, X>(x, to_float<X>(y));
    }
}

}  // namespace zelv::internal
