#pragma once
// Sort keys: each element becomes unsigned 64-bit keys whose plain order is sort's relation
// under the chosen options, so that every element type sorts with the few kernels of
// sort_keys.cpp. Descending sorts complement the keys: a stable ascending sort of them is the
// stable descending sort. Missing values (NaN) take the lowest or highest key, which no number
// has, so they tie among themselves and keep their input order.
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "sort.hpp"
#include "stable_order.hpp"

namespace zelv::internal::sorting {

using key_t64 = std::uint64_t;

// One key and a tag: the element's position, and its sign in the top bit where the key lacks it.
struct key_item {
    key_t64 key;
    key_t64 tag;
};
// Two keys compared in turn (complex elements) and the position.
struct key_pair_item {
    key_t64 key, key2;
    key_t64 pos;
};

constexpr key_t64 k_sign_tag = key_t64(1) << 63;
constexpr key_t64 k_missing_high = std::numeric_limits<key_t64>::max();
constexpr key_t64 k_missing_low = 0;

// Stable ascending sorts by key (key_pair_item: by key, then key2).
void sort_key_items(key_item* first, std::size_t n);
void sort_key_pair_items(key_pair_item* first, std::size_t n);
// The elements themselves, ascending or descending: integers (char as signed 8-bit code units)
// and logical, and floating-point numbers without NaN.
void sort_numbers(signed char* first, std::size_t n, bool ascend);
void sort_numbers(short* first, std::size_t n, bool ascend);
void sort_numbers(int* first, std::size_t n, bool ascend);
void sort_numbers(long* first, std::size_t n, bool ascend);
void sort_numbers(unsigned char* first, std::size_t n, bool ascend);
void sort_numbers(unsigned short* first, std::size_t n, bool ascend);
void sort_numbers(unsigned int* first, std::size_t n, bool ascend);
void sort_numbers(unsigned long* first, std::size_t n, bool ascend);
void sort_numbers(char* first, std::size_t n, bool ascend);
void sort_numbers(bool* first, std::size_t n, bool ascend);
void sort_numbers(double* first, std::size_t n, bool ascend);
void sort_numbers(float* first, std::size_t n, bool ascend);

// The options as the key makers read them, the element type's choice made as with_order makes it.
struct key_options {
    bool magnitude = false;  // real types: by absolute value
    bool missing_high = true;
    bool descend = false;
    int complex_method = sort_compare_auto;
    constexpr key_t64 flip() const { return descend ? ~key_t64(0) : key_t64(0); }
    constexpr key_t64 missing() const { return missing_high ? k_missing_high : k_missing_low; }
};

template <class T>
constexpr bool is_signed_integer = std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>;

template <class T>
key_options options_for(bool missing_low, int method, bool ascend) {
    key_options o;
    o.descend = !ascend;
    o.missing_high = !missing_low;
    o.complex_method = method;
    // Unsigned, logical, char and string: magnitude is the value.
    o.magnitude = method == sort_compare_abs && (std::is_floating_point_v<T> || is_signed_integer<T>);
    return o;
}

// The bits of a floating-point value as an unsigned integer of its width.
template <class R>
inline auto float_bits(R x) {
    typename radix_key<R>::type bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Integers, char and logical. The key of a magnitude drops the sign, which the tag keeps.
template <class T>
struct integer_keys {
    using U = typename radix_key<T>::type;
    template <bool Magnitude, bool Descend>
    static key_t64 of(T x, key_t64 = 0) {
        constexpr key_t64 flip = Descend ? ~key_t64(0) : key_t64(0);
        if constexpr (Magnitude && is_signed_integer<T>)
            return static_cast<key_t64>(magnitude(x)) ^ flip;
        else
            return static_cast<key_t64>(radix_key<T>::of(x)) ^ flip;
    }
    static key_t64 of(T x, const key_options& o) {
        if (o.magnitude) return o.descend ? of<true, true>(x) : of<true, false>(x);
        return o.descend ? of<false, true>(x) : of<false, false>(x);
    }
    static key_t64 sign_tag(T x) {
        if constexpr (is_signed_integer<T>)
            return x < 0 ? k_sign_tag : 0;
        else
            return 0;
    }
    template <bool Magnitude, bool Descend>
    static T value(const key_item& item) {
        constexpr key_t64 flip = Descend ? ~key_t64(0) : key_t64(0);
        const key_t64 key = item.key ^ flip;
        if constexpr (Magnitude && is_signed_integer<T>) {
            using M = std::make_unsigned_t<T>;
            const M m = static_cast<M>(key);
            return static_cast<T>((item.tag & k_sign_tag) ? static_cast<M>(M(0) - m) : m);
        } else {
            return radix_key<T>::value(static_cast<U>(key));
        }
    }
};

// Floating point: keys 1 ... max - 1 for numbers (by value: -0 as +0; by magnitude: the bits of
// |x| plus one), so that both ends stay free for NaN, whose key is missing. A NaN's own bits are
// taken from the input.
template <class T>
struct floating_keys {
    using U = typename radix_key<T>::type;
    template <bool Magnitude, bool Descend>
    static key_t64 of(T x, key_t64 missing) {
        constexpr key_t64 flip = Descend ? ~key_t64(0) : key_t64(0);
        if (std::isnan(x)) return missing ^ flip;
        if constexpr (Magnitude)
            return (static_cast<key_t64>(float_bits(std::fabs(x))) + 1) ^ flip;
        else
            return static_cast<key_t64>(radix_key<T>::of(x)) ^ flip;
    }
    static key_t64 of(T x, const key_options& o) {
        if (o.magnitude) return o.descend ? of<true, true>(x, o.missing()) : of<true, false>(x, o.missing());
        return o.descend ? of<false, true>(x, o.missing()) : of<false, false>(x, o.missing());
    }
    static key_t64 sign_tag(T x) { return std::signbit(x) ? k_sign_tag : 0; }
    // The value of a number's key and tag, bit for bit.
    template <bool Magnitude, bool Descend>
    static T value(const key_item& item) {
        constexpr key_t64 flip = Descend ? ~key_t64(0) : key_t64(0);
        const key_t64 key = item.key ^ flip;
        const bool negative = (item.tag & k_sign_tag) != 0;
        if constexpr (Magnitude) {
            constexpr U sign = U(1) << (sizeof(U) * 8 - 1);
            const U bits = static_cast<U>(static_cast<U>(key - 1) | (negative ? sign : U(0)));
            T x;
            std::memcpy(&x, &bits, sizeof x);
            return x;
        } else {
            const T x = radix_key<T>::value(static_cast<U>(key));
            return negative && x == T(0) ? -T(0) : x;
        }
    }
};

// Complex: (magnitude, angle), (magnitude, |angle|) or (real, imaginary part), each part in
// the element's precision with NaN as missing; a missing first key leaves the second out.
template <class C>
struct complex_keys {
    using R = typename C::value_type;
    static key_t64 part(R x, const key_options& o) {
        return std::isnan(x) ? o.missing() : static_cast<key_t64>(radix_key<R>::of(x));
    }
    static void of(const C& z, const key_options& o, key_pair_item& item) {
        key_t64 first, second = 0;
        if (o.complex_method == sort_compare_real) {
            if (std::isnan(z.real()) || std::isnan(z.imag())) {
                first = o.missing();
            } else {
                first = part(z.real(), o);
                second = part(z.imag(), o);
            }
        } else {
            const R m = std::abs(z);
            first = part(m, o);
            if (!std::isnan(m)) {
                const R angle = std::arg(z);
                second = part(o.complex_method == sort_compare_abs ? std::fabs(angle) : angle, o);
            }
        }
        item.key = first ^ o.flip();
        item.key2 = second ^ o.flip();
    }
};

}  // namespace zelv::internal::sorting
