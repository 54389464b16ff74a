#pragma once
// The row sorter: a permutation of row numbers ordered by a list of key columns.
// The whole range is sorted by the first key; every run of rows still tied is
// queued (first in, first out) and sorted by the next key; on the last key ties
// go to the smaller row number. The result is the stable lexicographic order of
// the keys, and only row numbers move.
#include <algorithm>
#include <cmath>
#include <complex>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "sort_orders.hpp"

namespace zelv::internal::sorting {

// A key order: less<NanFirst>(x, y), a strict weak order with missing values
// before (NanFirst) or after every other value, and equal(x, y), true exactly
// when less leaves x and y unordered. missing(x) tells the values that equal
// nothing when rows are compared for identity.

// x before y by value, NaN before (NanFirst) or after every number, NaNs tied.
template <bool NanFirst, class R>
inline bool nan_placed_less(R x, R y) {
    if constexpr (NanFirst) {
        if (std::isnan(y)) return false;
        if (std::isnan(x)) return true;
    } else {
        if (std::isnan(x)) return false;
        if (std::isnan(y)) return true;
    }
    return x < y;
}

// Double and single under 'auto' and 'real': by value, -0 equal to +0, NaNs tied.
template <class T>
struct real_row_order {
    template <bool NanFirst>
    static bool less(T x, T y) {
        return nan_placed_less<NanFirst>(x, y);
    }
    static bool equal(T x, T y) { return x == y || (std::isnan(x) && std::isnan(y)); }
    static bool missing(T x) { return std::isnan(x); }
};

// Integers, char (signed code units), logical and strings (unsigned bytes): no missing values.
template <class T>
struct plain_row_order {
    template <bool NanFirst>
    static bool less(const T& x, const T& y) {
        return value_order<T, true>::before(x, y);
    }
    static bool equal(const T& x, const T& y) { return x == y; }
    static bool missing(const T&) { return false; }
};

// Complex under 'auto' and 'abs': magnitude, then angle; a NaN magnitude or
// angle is missing and placed by NanFirst; NaN magnitudes are tied whatever the
// angles.
template <class C>
struct complex_abs_row_order {
    using R = typename C::value_type;
    template <bool NanFirst>
    static bool less(const C& x, const C& y) {
        const R mx = std::abs(x), my = std::abs(y);
        if (std::isnan(mx) || std::isnan(my)) return nan_placed_less<NanFirst>(mx, my);
        if (mx < my) return true;
        if (mx > my) return false;
        return nan_placed_less<NanFirst>(std::arg(x), std::arg(y));
    }
    static bool equal(const C& x, const C& y) {
        const R mx = std::abs(x), my = std::abs(y);
        if (std::isnan(mx) || std::isnan(my)) return std::isnan(mx) && std::isnan(my);
        if (!(mx == my)) return false;
        const R ax = std::arg(x), ay = std::arg(y);
        return ax == ay || (std::isnan(ax) && std::isnan(ay));
    }
    static bool missing(const C& x) { return std::isnan(x.real()) || std::isnan(x.imag()); }
};

// Double and single under 'abs': magnitude, then the value with the sign bit
// clear first (+0 before -0, 2 before -2); NaNs tied and placed by NanFirst.
template <class T>
struct abs_sign_row_order {
    template <bool NanFirst>
    static bool less(T x, T y) {
        const T mx = std::fabs(x), my = std::fabs(y);
        if (std::isnan(mx) || std::isnan(my)) return nan_placed_less<NanFirst>(mx, my);
        if (mx < my) return true;
        if (mx > my) return false;
        return !std::signbit(x) && std::signbit(y);
    }
    static bool equal(T x, T y) {
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
        return x == y && std::signbit(x) == std::signbit(y);
    }
    static bool missing(T x) { return std::isnan(x); }
};

// Signed integers and char (as signed 8-bit) under 'abs': magnitude without
// overflow (the minimum is the largest), then the non-negative value first.
template <class T>
struct signed_abs_row_order {
    using S = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
    template <bool NanFirst>
    static bool less(T x, T y) {
        const S a = static_cast<S>(x), b = static_cast<S>(y);
        const auto ma = magnitude(a), mb = magnitude(b);
        return ma < mb || (ma == mb && a >= 0 && b < 0);
    }
    static bool equal(T x, T y) { return x == y; }
    static bool missing(T) { return false; }
};

// Complex under 'real': real part, then imaginary part, each with NaN placed by
// NanFirst; parts that are equal or both NaN tie.
template <class C>
struct complex_real_row_order {
    using R = typename C::value_type;
    static bool part_equal(R a, R b) { return a == b || (std::isnan(a) && std::isnan(b)); }
    template <bool NanFirst>
    static bool less(const C& x, const C& y) {
        if (!part_equal(x.real(), y.real())) return nan_placed_less<NanFirst>(x.real(), y.real());
        return nan_placed_less<NanFirst>(x.imag(), y.imag());
    }
    static bool equal(const C& x, const C& y) {
        return part_equal(x.real(), y.real()) && part_equal(x.imag(), y.imag());
    }
    static bool missing(const C& x) { return std::isnan(x.real()) || std::isnan(x.imag()); }
};

// The order 'auto' gives each element type.
template <class T>
struct auto_row_order {
    using type = plain_row_order<T>;
};
template <>
struct auto_row_order<double> {
    using type = real_row_order<double>;
};
template <>
struct auto_row_order<float> {
    using type = real_row_order<float>;
};
template <class R>
struct auto_row_order<std::complex<R>> {
    using type = complex_abs_row_order<std::complex<R>>;
};

// Calls f with a default-constructed order for T under a 'ComparisonMethod'
// code (0 'auto', 1 'real', 2 'abs'). Unsigned integers, logical and strings
// order alike under every code.
template <class T, class F>
decltype(auto) with_row_order(int method, F&& f) {
    if constexpr (is_complex_type<T>::value) {
        if (method == 1) return f(complex_real_row_order<T>{});
        return f(complex_abs_row_order<T>{});
    } else if constexpr (std::is_floating_point_v<T>) {
        if (method == 2) return f(abs_sign_row_order<T>{});
        return f(real_row_order<T>{});
    } else if constexpr (std::is_same_v<T, char> || (std::is_integral_v<T> && std::is_signed_v<T>)) {
        if (method == 2) return f(signed_abs_row_order<T>{});
        return f(plain_row_order<T>{});
    } else {
        return f(plain_row_order<T>{});
    }
}

// One work item: order[first, last) is tied on every key before key_pos.
struct key_run {
    long first, last, key_pos;
};

template <class T, class KeyOrder>
class row_sorter {
public:
    // keys: signed 1-based column numbers in priority order, negative for a
    // descending key; each magnitude at most the number of columns, none twice.
    // missing_placement: 0 'auto', 1 'first', 2 'last'.
    row_sorter(const matrix<T>& source, const std::vector<long>& keys, int missing_placement)
        : keys_(&keys), missing_placement_(missing_placement), rows_(source.rows()) {
        if (source.is_contiguous()) {
            data_ = source.data();
        } else {
            copy_ = source.contiguous();
            data_ = copy_.data();
        }
    }

    void order(std::vector<long>& order) const {
        order.resize(static_cast<std::size_t>(rows_));
        for (long r = 0; r < rows_; ++r) order[static_cast<std::size_t>(r)] = r;
        refine(order.data(), 0, rows_);
    }

    // Orders the row numbers o[first, last) (ascending among rows tied so far)
    // by the keys, ties on the last key by row number.
    void refine(long* o, long first, long last) const {
        const std::vector<long>& keys = *keys_;
        if (keys.empty() || last - first < 2) return;
        std::deque<key_run> queue{{first, last, 0}};
        const long last_key = static_cast<long>(keys.size()) - 1;
        while (!queue.empty()) {
            const key_run run = queue.front();
            queue.pop_front();
            const long key = keys[static_cast<std::size_t>(run.key_pos)];
            const long column = key > 0 ? key - 1 : ~key;
            const T* k = data_ + column * rows_;
            const bool is_last = run.key_pos == last_key;
            sort_key_range(k, o, run.first, run.last, key < 0 ? -1 : 1, is_last);
            if (is_last) continue;
            long start = run.first;
            for (long p = run.first + 1; p <= run.last; ++p) {
                if (p < run.last && KeyOrder::equal(k[o[p - 1]], k[o[p]])) continue;
                if (p - start > 1) queue.push_back({start, p, run.key_pos + 1});
                start = p;
            }
        }
    }

    // Sorts order[first, last) by the key column k; direction +1 ascending, -1
    // descending (the values swap, the row-number tie-break does not).
    void sort_key_range(const T* k, long* order, long first, long last, int direction, bool is_last_key) const {
        if (last - first < 2) return;
        const bool ascend = direction > 0;
        // The ascending predicate puts NaN first for 'first'; the swapped one, for 'last'.
        const bool nan_first = ascend ? missing_placement_ == 1 : missing_placement_ == 2;
        if (ascend)
            nan_first ? sort_range<true, true>(k, order, first, last, is_last_key)
                      : sort_range<true, false>(k, order, first, last, is_last_key);
        else
            nan_first ? sort_range<false, true>(k, order, first, last, is_last_key)
                      : sort_range<false, false>(k, order, first, last, is_last_key);
    }

private:
    template <bool Ascend, bool NanFirst>
    static void sort_range(const T* k, long* order, long first, long last, bool is_last_key) {
        const auto before = [k](long a, long b) {
            if constexpr (Ascend)
                return KeyOrder::template less<NanFirst>(k[a], k[b]);
            else
                return KeyOrder::template less<NanFirst>(k[b], k[a]);
        };
        if (is_last_key)
            std::sort(order + first, order + last, [&](long a, long b) {
                return before(a, b) || (a < b && KeyOrder::equal(k[a], k[b]));
            });
        else
            std::sort(order + first, order + last, before);
    }

    const T* data_ = nullptr;
    matrix<T> copy_;
    const std::vector<long>* keys_;
    int missing_placement_;
    long rows_;
};

// Ascending keys 1 ... columns.
inline std::vector<long> all_columns_ascending(long columns) {
    std::vector<long> keys(static_cast<std::size_t>(columns));
    for (long c = 0; c < columns; ++c) keys[static_cast<std::size_t>(c)] = c + 1;
    return keys;
}

}  // namespace zelv::internal::sorting
