#pragma once
// Exact matching across element types for the set operations. A value of one
// type matches a value of another only when both stand for the same number:
// nothing is rounded, narrowed or read as logical to compare. Each value goes
// to the other operand's element type when that type holds it exactly (and
// matches nothing when it does not), then to a search key of that type.
#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "../sort/stable_order.hpp"

namespace zelv::internal::set_match {

template <class T>
using is_complex = sorting::is_complex_type<T>;

// Element types that sparse arrays have.
template <class T>
constexpr bool has_sparse_form = std::is_same_v<T, double> || std::is_same_v<T, float> ||
                                 std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>> ||
                                 std::is_same_v<T, bool>;

// Real and imaginary part as long double, which holds every value of every
// element type exactly; char counts as a signed 8-bit code unit, logical as 0 or 1.
template <class T>
inline long double real_part(const T& x) {
    if constexpr (is_complex<T>::value)
        return static_cast<long double>(x.real());
    else if constexpr (std::is_same_v<T, char>)
        return static_cast<long double>(static_cast<signed char>(x));
    else
        return static_cast<long double>(x);
}
template <class T>
inline long double imag_part(const T& x) {
    if constexpr (is_complex<T>::value)
        return static_cast<long double>(x.imag());
    else
        return 0.0L;
}

// The real element type R holding v exactly; false when none does (NaN included).
template <class R>
inline bool real_as(long double v, R& out) {
    if (std::isnan(v)) return false;
    if constexpr (std::is_same_v<R, bool>) {
        if (v != 0.0L && v != 1.0L) return false;
        out = v != 0.0L;
    } else if constexpr (std::is_same_v<R, char>) {
        if (std::trunc(v) != v || v < -128.0L || v > 127.0L) return false;
        out = static_cast<char>(static_cast<signed char>(v));
    } else if constexpr (std::is_integral_v<R>) {
        if (std::trunc(v) != v) return false;
        if (v < static_cast<long double>(std::numeric_limits<R>::min()) ||
            v > static_cast<long double>(std::numeric_limits<R>::max()))
            return false;
        out = static_cast<R>(v);
    } else {
        if (!std::isinf(v) && std::fabs(v) > static_cast<long double>(std::numeric_limits<R>::max())) return false;
        out = static_cast<R>(v);
        if (static_cast<long double>(out) != v) return false;
    }
    return true;
}

// x as a value of To, exactly: the one match trait behind every pair of element types.
template <class To, class From>
inline bool exact_as(const From& x, To& out) {
    if constexpr (std::is_same_v<To, From>) {
        out = x;
        return true;
    } else if constexpr (std::is_same_v<To, std::string> || std::is_same_v<From, std::string>) {
        return false;
    } else if constexpr (is_complex<To>::value) {
        using R = typename To::value_type;
        R re, im;
        if (!real_as(real_part(x), re) || !real_as(imag_part(x), im)) return false;
        out = To(re, im);
        return true;
    } else {
        const long double im = imag_part(x);
        if (im != 0.0L) return false;
        return real_as(real_part(x), out);
    }
}

// Search keys: a total order in which keys are equal exactly when their values are
// (-0 and +0 alike); a value that equals nothing (NaN, a NaN part) has no key.
template <class T, class = void>
struct search_key {
    using type = typename sorting::radix_key<T>::type;
    static bool of(const T& x, type& k) {
        if (sorting::is_missing(x)) return false;
        k = sorting::radix_key<T>::of(x);
        return true;
    }
};
template <class T>
struct search_key<T, std::enable_if_t<is_complex<T>::value>> {
    using R = typename T::value_type;
    using part = typename sorting::radix_key<R>::type;
    using type = std::pair<part, part>;
    static bool of(const T& x, type& k) {
        if (std::isnan(x.real()) || std::isnan(x.imag())) return false;
        k = {sorting::radix_key<R>::of(x.real()), sorting::radix_key<R>::of(x.imag())};
        return true;
    }
};
// Texts by their bytes; the key views the text, which must outlive it.
template <>
struct search_key<std::string> {
    using type = std::string_view;
    static bool of(const std::string& x, type& k) {
        k = x;
        return true;
    }
};

// x's key among values of To: false when To holds no value equal to x.
template <class To, class From>
inline bool key_as(const From& x, typename search_key<To>::type& k) {
    if constexpr (std::is_same_v<To, From>) {
        return search_key<To>::of(x, k);
    } else {
        To v;
        return exact_as(x, v) && search_key<To>::of(v, k);
    }
}

// Zero as rows compare it: an element a sparse row need not store. Texts have none.
template <class T>
inline bool is_zero_value(const T& x) {
    if constexpr (std::is_same_v<T, std::string>)
        return false;
    else if constexpr (is_complex<T>::value)
        return x.real() == 0 && x.imag() == 0;
    else
        return x == T(0);
}

}  // namespace zelv::internal::set_match
