#pragma once
// One element of S into one element of T, as indexed assignment and concatenation store it:
// integer and char targets round half away from zero, saturate and take NaN as 0; char counts
// as a signed 8-bit integer; logical targets take any nonzero, non-NaN value as true; complex
// sources give real targets their real part.
#include <cmath>
#include <complex>
#include <limits>
#include <type_traits>
#include <utility>

namespace zelv::internal {

template <class T> struct is_complex_elem : std::false_type {};
template <class T> struct is_complex_elem<std::complex<T>> : std::true_type {};

// Char is the signed 8-bit class in arithmetic.
template <class T> using arith_of = std::conditional_t<std::is_same_v<T, char>, signed char, T>;

template <class To, class F> inline To round_to_int(F x) {
    using L = std::numeric_limits<To>;
    if (x != x) return To(0);
    // The limits as F holds them; 2147483647 has no single form and compares as 2^31.
    if (x >= static_cast<F>(L::max())) return L::max();
    if constexpr (std::is_signed_v<To>) {
        if (x <= static_cast<F>(L::min())) return L::min();
    } else {
        if (x <= F(0)) return To(0);
    }
    if constexpr (std::is_same_v<F, float>)
        return static_cast<To>(std::roundf(x));
    else
        return static_cast<To>(std::round(x));
}

template <class To, class From> inline To clamp_int(From x) {
    using L = std::numeric_limits<To>;
    if (std::cmp_less(x, L::min())) return L::min();
    if (std::cmp_greater(x, L::max())) return L::max();
    return static_cast<To>(x);
}

template <class T, class S> inline T convert_element(const S& value) {
    if constexpr (std::is_same_v<T, S>) {
        return value;
    } else {
        using D = arith_of<T>;
        using A = arith_of<S>;
        const A x = static_cast<A>(value);
        if constexpr (is_complex_elem<A>::value) {
            if constexpr (is_complex_elem<D>::value) {
                using Q = typename D::value_type;
                return T(static_cast<Q>(x.real()), static_cast<Q>(x.imag()));
            } else if constexpr (std::is_same_v<D, bool>) {
                return x.real() != 0 || x.imag() != 0;
            } else {
                return convert_element<T, typename A::value_type>(x.real());
            }
        } else if constexpr (is_complex_elem<D>::value) {
            using Q = typename D::value_type;
            return T(convert_element<Q, S>(value), Q(0));
        } else if constexpr (std::is_same_v<D, bool>) {
            if constexpr (std::is_floating_point_v<A>)
                return !(x != x) && x != A(0);
            else
                return x != A(0);
        } else if constexpr (std::is_floating_point_v<D>) {
            return static_cast<T>(x);
        } else if constexpr (std::is_floating_point_v<A>) {
            return static_cast<T>(round_to_int<D>(x));
        } else if constexpr (std::is_same_v<A, bool>) {
            return static_cast<T>(x ? 1 : 0);
        } else {
            return static_cast<T>(clamp_int<D>(x));
        }
    }
}

}  // namespace zelv::internal
