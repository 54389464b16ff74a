#pragma once
// median_kernel<T, NanPolicy, Midpoint>: each slice is gathered into a reused work vector (NaN
// elements found or dropped while gathering), a quickselect finds the upper middle element and,
// for an even count, the largest element before it gives the lower middle. Slices are spread over
// the threads of one parallel region above 1000 input elements.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../minmax/slice_geometry.hpp"
#include "../minmax/work_buffer.hpp"
#include "median.hpp"

namespace zelv::median {

template <class T> struct is_complex : std::false_type {};
template <class T> struct is_complex<std::complex<T>> : std::true_type {};

template <class T>
bool is_nan(const T& x) {
    if constexpr (is_complex<T>::value) return x.real() != x.real() || x.imag() != x.imag();
    else if constexpr (std::is_floating_point_v<T>) return x != x;
    else return false;
}

// The value of a slice without elements (empty input, or only NaN under 'omitnan').
template <class T>
T missing() {
    if constexpr (is_complex<T>::value) return T(std::numeric_limits<typename T::value_type>::quiet_NaN(), 0);
    else if constexpr (std::is_floating_point_v<T>) return std::numeric_limits<T>::quiet_NaN();
    else return T(0);
}

// Chars as signed bytes, complex numbers by real part and then imaginary part.
struct median_less {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        if constexpr (std::is_same_v<T, char>) return static_cast<signed char>(a) < static_cast<signed char>(b);
        else if constexpr (is_complex<T>::value) return a.real() < b.real() || (a.real() == b.real() && a.imag() < b.imag());
        else return a < b;
    }
};

// Exact for every width: halves round up when the lower middle is positive, down otherwise.
struct integer_midpoint {
    template <class T>
    T operator()(T lo, T hi) const {
        using S = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
        using U = std::make_unsigned_t<S>;
        const S l = static_cast<S>(lo), h = static_cast<S>(hi);
        // hi - lo fits the unsigned type of the width even where it exceeds S.
        const U half = static_cast<U>(static_cast<U>(static_cast<U>(h) - static_cast<U>(l)) / 2);
        if (l > 0) return static_cast<T>(static_cast<S>(h - static_cast<S>(half)));
        return static_cast<T>(static_cast<S>(static_cast<U>(static_cast<U>(l) + half)));
    }
};

// Logical slices: true when at least half of the elements are true.
struct or_midpoint {
    unsigned char operator()(unsigned char lo, unsigned char hi) const { return lo | hi; }
};

// lo + (hi - lo) / 2 in the element's precision. Equal infinities give that infinity, one
// infinite middle gives it, -Inf with +Inf gives NaN; finite middles of opposite sign whose
// difference overflows are halved after adding, which cannot overflow for them.
struct float_midpoint {
    template <class F>
    F operator()(F lo, F hi) const {
        if constexpr (is_complex<F>::value) {
            const F m(half_way(lo.real(), hi.real()), half_way(lo.imag(), hi.imag()));
            return is_nan(m) ? missing<F>() : m;
        } else {
            return half_way(lo, hi);
        }
    }

private:
    template <class R>
    static R half_way(R lo, R hi) {
        if (std::isinf(lo) || std::isinf(hi)) {
            if (lo == hi) return lo;
            if (std::isinf(lo) && std::isinf(hi)) return std::numeric_limits<R>::quiet_NaN();
            return std::isinf(lo) ? lo : hi;
        }
        const R d = hi - lo;
        if (std::isinf(d)) return (lo + hi) * R(0.5);
        return lo + d * R(0.5);
    }
};

enum class nan_policy { none, include, omit };

// Copies n elements spaced by stride into w; returns the number kept (omit drops NaN elements),
// or -1 when include meets a NaN element.
template <nan_policy P, class T>
long gather(const T* src, long n, long stride, T* w) {
    if constexpr (P == nan_policy::none) {
        if (stride == 1) std::copy(src, src + n, w);
        else
            for (long j = 0; j < n; ++j) w[j] = src[j * stride];
        return n;
    } else if constexpr (P == nan_policy::include) {
        bool nan = false;
        for (long j = 0; j < n; ++j) {
            const T x = src[j * stride];
            w[j] = x;
            nan |= is_nan(x);
        }
        return nan ? -1 : n;
    } else {
        long m = 0;
        for (long j = 0; j < n; ++j) {
            const T x = src[j * stride];
            w[m] = x;
            m += !is_nan(x);
        }
        return m;
    }
}

// Moves the elements x of [lo, hi) with below(x) to the front, keeping no order; returns their
// end. Free of branches: each element is swapped with the first one not below.
template <class T, class Below>
T* partition_front(T* lo, T* hi, Below below) {
    T* s = lo;
    for (T* r = lo; r < hi; ++r) {
        const T x = *r;
        const bool c = below(x);
        *r = *s;
        *s = x;
        s += c;
    }
    return s;
}

// Puts the element of sorted position nth - first at nth, none above it before and none below it
// after. Quickselect with a median-of-three pivot over a branch-free partition; once a range lies
// above a previous pivot equal to the new one, the elements equal to it are set aside in one pass,
// so slices of mostly equal elements stay linear. Past 2 log2(n) rounds the standard library's
// selection finishes the range.
template <class T, class Less>
void select_nth(T* first, T* nth, T* last, Less less) {
    T* lo = first;
    T* hi = last;
    int budget = 8;
    for (long n = last - first; n > 1; n >>= 1) budget += 2;
    bool bounded = false;
    T bound{};
    while (hi - lo > 16) {
        if (--budget < 0) {
            std::nth_element(lo, nth, hi, less);
            return;
        }
        const T a = lo[0], b = lo[(hi - lo) / 2], c = hi[-1];
        const T p = less(a, b) ? (less(b, c) ? b : (less(a, c) ? c : a)) : (less(a, c) ? a : (less(b, c) ? c : b));
        if (bounded && !less(bound, p)) {
            // Every element of the range not above p equals it.
            T* e = partition_front(lo, hi, [&](const T& x) { return !less(p, x); });
            if (nth < e) return;
            lo = e;
            continue;
        }
        T* s = partition_front(lo, hi, [&](const T& x) { return less(x, p); });
        if (nth < s) {
            hi = s;
        } else {
            lo = s;
            bounded = true;
            bound = p;
        }
    }
    for (T* i = lo + 1; i < hi; ++i) {
        const T x = *i;
        T* j = i;
        for (; j > lo && less(x, j[-1]); --j) *j = j[-1];
        *j = x;
    }
}

// The median of w[0, n); n < 0 or n == 0 gives the missing value.
template <class T, class Midpoint>
T median_of(T* w, long n) {
    if (n <= 0) return missing<T>();
    const median_less less;
    const long h = n / 2;
    select_nth(w, w + h, w + n, less);
    if (n % 2 == 1) return w[h];
    // Everything before h is not above w[h]: the lower middle is the largest of them.
    const T lo = *std::max_element(w, w + h, less);
    return Midpoint{}(lo, w[h]);
}

template <class T, nan_policy P, class Midpoint>
void median_kernel(const matrix<T>& in, std::shared_ptr<za_obj>& out, std::vector<long>& dims, std::int64_t wd) {
    const T* src = in.data();
    const long numel = in.size();
    if (wd == 0) {
        const work_buffer<T> w(static_cast<std::size_t>(numel));
        const long m = gather<P>(src, numel, 1, w.get());
        out = std::make_shared<za_obj>(median_of<T, Midpoint>(w.get(), m));
        return;
    }
    const dim_geometry g = geometry_of(dims, static_cast<long>(wd - 1));
    dims[static_cast<std::size_t>(wd - 1)] = 1;
    {
        // Every result element is written below.
        internal::blocks_for_overwrite overwrite;
        out = std::make_shared<za_obj>(matrix_elem_traits<T>::code, new matrix<T>(dims));
    }
    T* dst = out->payload<matrix<T>>().data();
    const long inner = g.inner, len = g.extent, total = g.outer * inner;
    const auto run = [&](long first, long count) {
        const work_buffer<T> w(static_cast<std::size_t>(len));
        for (long f = first; f < first + count; ++f) {
            const long o = f / inner, i = f % inner;
            const long m = gather<P>(src + o * inner * len + i, len, inner, w.get());
            dst[f] = median_of<T, Midpoint>(w.get(), m);
        }
    };
    if (numel <= parallel_threshold || total == 1) {
        run(0, total);
        return;
    }
#pragma omp parallel
    {
        const split_range part = static_split(total, omp_get_num_threads(), omp_get_thread_num());
        if (part.count > 0) run(part.first, part.count);
    }
}

template <class T, class Midpoint>
void median_dispatch(const std::shared_ptr<const za_obj>& x, std::shared_ptr<za_obj>& out, std::vector<long>& dims,
                     std::int64_t wd, bool include_nan) {
    const matrix<T> in = x->payload<matrix<T>>().contiguous();
    if (in.is_empty()) {
        if (wd == 0) {
            out = std::make_shared<za_obj>(missing<T>());
            return;
        }
        if (wd > 0 && wd <= static_cast<std::int64_t>(dims.size())) dims[static_cast<std::size_t>(wd - 1)] = 1;
        auto* res = new matrix<T>(dims);
        std::fill(res->data(), res->data() + res->size(), missing<T>());
        out = std::make_shared<za_obj>(x->type(), res);
        return;
    }
    if (wd < 0) {
        out = std::make_shared<za_obj>(*x);
        return;
    }
    constexpr bool has_nan = std::is_floating_point_v<T> || is_complex<T>::value;
    if constexpr (!has_nan) median_kernel<T, nan_policy::none, Midpoint>(in, out, dims, wd);
    else if (include_nan) median_kernel<T, nan_policy::include, Midpoint>(in, out, dims, wd);
    else median_kernel<T, nan_policy::omit, Midpoint>(in, out, dims, wd);
}

}  // namespace zelv::median
