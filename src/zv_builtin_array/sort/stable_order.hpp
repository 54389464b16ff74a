#pragma once
// The stable ascending order of n values as positions 0 ... n-1: equal values
// keep their input order, and missing values (NaN) follow all others in input
// order. Integers, char, logical and floating point sort by a least-significant
// digit radix sort over order-preserving unsigned keys; every other type (and
// by the slice sort's stable sort under Order.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "sort_along_dim.hpp"

namespace zelv::internal::sorting {

// Unsigned keys that order like the values: signed integers (and char, as signed
// code units) with the sign bit flipped; floating point by its bits, negative
// values inverted, -0 read as +0.
template <class T, class = void>
struct radix_key {
    static constexpr bool available = false;
};
template <class T>
struct radix_key<T, std::enable_if_t<std::is_integral_v<T>>> {
    static constexpr bool available = true;
    using type = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>>;
    static type of(T x) {
        if constexpr (std::is_same_v<T, bool>) {
            return static_cast<type>(x);
        } else if constexpr (std::is_same_v<T, char> || std::is_signed_v<T>) {
            constexpr type sign = type(1) << (sizeof(type) * 8 - 1);
            return static_cast<type>(static_cast<type>(x) ^ sign);
        } else {
            return x;
        }
    }
    static T value(type key) {
        if constexpr (std::is_same_v<T, bool>) {
            return key != 0;
        } else if constexpr (std::is_same_v<T, char> || std::is_signed_v<T>) {
            constexpr type sign = type(1) << (sizeof(type) * 8 - 1);
            return static_cast<T>(static_cast<type>(key ^ sign));
        } else {
            return key;
        }
    }
};
template <class T>
struct radix_key<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool available = true;
    using type = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    static type of(T x) {
        type bits;
        x += T(0);  // -0 becomes +0
        std::memcpy(&bits, &x, sizeof bits);
        constexpr type sign = type(1) << (sizeof(type) * 8 - 1);
        return (bits & sign) ? static_cast<type>(~bits) : static_cast<type>(bits | sign);
    }
    // The value of a key; both zeros have the key of +0.
    static T value(type key) {
        constexpr type sign = type(1) << (sizeof(type) * 8 - 1);
        const type bits = (key & sign) ? static_cast<type>(key ^ sign) : static_cast<type>(~key);
        T x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }
};

// Sorts keys with their positions stably, one byte per pass; a byte that every
// key shares costs no pass.
template <class K, class P>
void radix_sort_pairs(std::vector<K>& keys, std::vector<P>& pos) {
    const std::size_t n = keys.size();
    constexpr int bytes = sizeof(K);
    std::vector<std::array<std::size_t, 256>> hist(bytes);
    for (auto& h : hist) h.fill(0);
    for (std::size_t i = 0; i < n; ++i)
        for (int d = 0; d < bytes; ++d) ++hist[static_cast<std::size_t>(d)][(keys[i] >> (8 * d)) & 0xFF];
    std::vector<K> key_tmp(n);
    std::vector<P> pos_tmp(n);
    for (int d = 0; d < bytes; ++d) {
        auto& h = hist[static_cast<std::size_t>(d)];
        if (n == 0 || h[(keys[0] >> (8 * d)) & 0xFF] == n) continue;
        std::size_t sum = 0;
        for (std::size_t& c : h) {
            const std::size_t here = c;
            c = sum;
            sum += here;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t to = h[(keys[i] >> (8 * d)) & 0xFF]++;
            key_tmp[to] = keys[i];
            pos_tmp[to] = pos[i];
        }
        keys.swap(key_tmp);
        pos.swap(pos_tmp);
    }
}

// The radix path: the keys of the values that are not missing, sorted with their positions,
// and the positions of the missing ones in input order.
template <class T, class P>
struct radix_sorted {
    std::vector<typename radix_key<T>::type> keys;
    std::vector<P> pos;
    std::vector<long> missing;

    radix_sorted(const T* values, long n) {
        keys.resize(static_cast<std::size_t>(n));
        pos.resize(static_cast<std::size_t>(n));
        std::size_t m = 0;
        for (long i = 0; i < n; ++i) {
            if (is_missing(values[i])) {
                missing.push_back(i);
                continue;
            }
            keys[m] = radix_key<T>::of(values[i]);
            pos[m++] = static_cast<P>(i);
        }
        keys.resize(m);
        pos.resize(m);
        radix_sort_pairs(keys, pos);
    }
};

// Calls f with the radix_sorted of the values; 32-bit positions where they reach.
template <class T, class F>
void with_radix_sorted(const T* values, long n, F&& f) {
    if (n < (1L << 32))
        f(radix_sorted<T, std::uint32_t>(values, n));
    else
        f(radix_sorted<T, std::uint64_t>(values, n));
}

template <class T, class Order>
void sort_by_slice(const T* values, long n, std::vector<long>& order);

template <class T, class Order>
std::vector<long> stable_order(const T* values, long n) {
    std::vector<long> order(static_cast<std::size_t>(n));
    if constexpr (radix_key<T>::available) {
        with_radix_sorted(values, n, [&](const auto& r) {
            std::size_t k = 0;
            for (const auto p : r.pos) order[k++] = static_cast<long>(p);
            for (long p : r.missing) order[k++] = p;
        });
    } else {
        sort_by_slice<T, Order>(values, n, order);
    }
    return order;
}

// The comparison path: the slice sort's stable sort of (value, position) pairs.
template <class T, class Order>
void sort_by_slice(const T* values, long n, std::vector<long>& order) {
    std::unique_ptr<T[]> sorted(new T[static_cast<std::size_t>(n)]);
    std::vector<double> at(static_cast<std::size_t>(n));
    slice_sorter<T, Order>().sort_slice(values, 1, n, sorted.get(), at.data(), true);
    for (long i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = static_cast<long>(at[static_cast<std::size_t>(i)]) - 1;
}

}  // namespace zelv::internal::sorting
