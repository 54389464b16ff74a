#pragma once
// Element rules, slice geometry and result building shared by the sum, prod and mean kernels.
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "reduction_options.hpp"

namespace zelv::internal::reduce {

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;

template <class T> struct is_complex : std::false_type {};
template <class T> struct is_complex<std::complex<T>> : std::true_type {};
template <class T> inline constexpr bool is_complex_v = is_complex<T>::value;

template <class T> inline constexpr bool is_native_int_v = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

// A complex element counts as NaN when either part is NaN; integers never are.
template <class T>
bool is_nan(const T& x) {
    if constexpr (is_complex_v<T>) return std::isnan(x.real()) || std::isnan(x.imag());
    else if constexpr (std::is_floating_point_v<T>) return std::isnan(x);
    else return false;
}

// A slice's NaN flag (0 or 1) of a real element's own type, so that a loop selecting it beside
// the element's arithmetic is one vector loop; other elements keep a byte.
template <class T> using nan_flag_t = std::conditional_t<std::is_floating_point_v<T>, T, unsigned char>;

template <class F, class T> void mark_nan(F& flag, const T& x) { flag = is_nan(x) ? F(1) : flag; }

// The default quiet NaN of R's precision (complex: NaN + 0i).
template <class R>
R quiet_nan() {
    if constexpr (is_complex_v<R>) return R(std::numeric_limits<typename R::value_type>::quiet_NaN(), 0);
    else return std::numeric_limits<R>::quiet_NaN();
}

// NaN in both parts.
template <class R>
R full_nan() {
    if constexpr (is_complex_v<R>) {
        const auto n = std::numeric_limits<typename R::value_type>::quiet_NaN();
        return R(n, n);
    } else {
        return std::numeric_limits<R>::quiet_NaN();
    }
}

// An element of A as the accumulator of R sees it: a char code unit is a signed 8-bit number.
template <class R, class T>
R widen(const T& x) {
    if constexpr (std::is_same_v<T, char>) return R(static_cast<signed char>(x));
    else if constexpr (std::is_same_v<T, bool>) return R(x ? 1 : 0);
    else if constexpr (is_complex_v<T> && is_complex_v<R>) return R(x.real(), x.imag());
    else return R(x);
}

// Integer results are exact and saturate once, at the end: native integer sums and products
// accumulate in a wider integer (64 bits for the narrow types, 128 for int64 and uint64), and
// int64 and uint64 sums given as double accumulate in 128 bits before their one rounding.
using wide_int = __int128;

template <class T, class R>
auto accumulator_of() {
    if constexpr (is_native_int_v<R>) {
        if constexpr (sizeof(R) < 8) return std::int64_t{};
        else return wide_int{};
    } else if constexpr (is_native_int_v<T> && sizeof(T) == 8 && std::is_same_v<R, double>) {
        return wide_int{};
    } else {
        return R{};
    }
}
template <class T, class R> using accumulator_t = decltype(accumulator_of<T, R>());

template <class A> inline constexpr bool is_wide_accumulator_v = std::is_same_v<A, std::int64_t> || std::is_same_v<A, wide_int>;

template <class A>
A add(A acc, A x) {
    if constexpr (std::is_same_v<A, std::int64_t>) {
        // Only a narrow type's sum lives here: beyond 2^63 it is far past any of their ranges.
        A s;
        if (__builtin_add_overflow(acc, x, &s)) return x > 0 ? std::numeric_limits<A>::max() : std::numeric_limits<A>::min();
        return s;
    } else {
        return acc + x;
    }
}

template <class A>
A multiply(A acc, A x) {
    if constexpr (is_wide_accumulator_v<A>) {
        // Past the cap a product of integers stays past every result range (only a zero brings it
        // back), so its magnitude is held at the cap and only its sign is followed.
        constexpr A cap = A(1) << (sizeof(A) * 8 - 2);
        A p;
        if (__builtin_mul_overflow(acc, x, &p) || p > cap || p < -cap) p = (acc < 0) != (x < 0) ? -cap : cap;
        return p;
    } else if constexpr (std::is_same_v<A, bool>) {
        return acc && x;
    } else {
        return acc * x;
    }
}

// The accumulated value as the result type: saturated into a native integer, rounded once into a
// double.
template <class R, class A>
R finish(A acc) {
    if constexpr (is_native_int_v<R> && is_wide_accumulator_v<A>) {
        if (acc > static_cast<A>(std::numeric_limits<R>::max())) return std::numeric_limits<R>::max();
        if (acc < static_cast<A>(std::numeric_limits<R>::min())) return std::numeric_limits<R>::min();
        return static_cast<R>(acc);
    } else {
        return static_cast<R>(acc);
    }
}

// Result code of an element type.
template <class R>
constexpr za_type code_of() {
    return matrix_elem_traits<R>::code;
}

template <class R>
std::shared_ptr<za_obj> scalar_value(R v) {
    auto* m = new matrix<R>(1, 1);
    auto value = std::make_shared<za_obj>(code_of<R>(), m);
    (*m)[0] = v;
    return value;
}

// A new zero-filled result array of the dims.
template <class R>
std::shared_ptr<za_obj> new_array(const std::vector<long>& dims, matrix<R>*& m) {
    m = new matrix<R>(dims);
    return std::make_shared<za_obj>(code_of<R>(), m);
}

struct geometry {
    std::vector<long> dims;
    long dim = 1;  // 1-based
    bool beyond = false;
    long inner = 1, n = 1, outer = 1;
    // A's dims with the reduced one set to 1.
    std::vector<long> result_dims;
};

// Walks n columns of inner elements from src (column j at src + j * inner) in order, four at a
// time: fold.template operator()<G>(c) with c the first column of a group of G, G = 4 and then
// 1 for the rest. A fold reads each running value of its row once per group, takes the group's
// columns in order and writes the value back: every slice keeps its own order of terms, and the
// row of running values is read and written a quarter as often.
template <class T, class Fold>
void column_groups(const T* src, long inner, long n, Fold&& fold) {
    constexpr long group = 4;
    long j = 0;
    for (; j + group <= n; j += group) fold.template operator()<group>(src + j * inner);
    for (; j < n; ++j) fold.template operator()<1>(src + j * inner);
}

// f(0), f(1), ..., f(g - 1) written out, so that a vector loop around it stays one.
template <long g, class F>
inline void each_of(F&& f) {
    [&]<long... q>(std::integer_sequence<long, q...>) { (f(q), ...); }(std::make_integer_sequence<long, g>{});
}

// A group of g columns from c (inner elements each) into a row of running values: for each k,
// acc[k] takes the terms c[q * inner + k] in order of q through step(acc[k], x), and in the
// second form through step(acc[k], side[k], x) with a value beside it (a NaN flag, a count).
// Each k is a lane of one vector loop.
template <long g, class T, class A, class Step>
void fold_columns(const T* c, long inner, A* acc, Step step) {
    if constexpr (std::is_arithmetic_v<A>) {
#pragma omp simd
        for (long k = 0; k < inner; ++k) {
            A v = acc[k];
            each_of<g>([&](long q) { step(v, c[q * inner + k]); });
            acc[k] = v;
        }
    } else {
        // Complex running values stay in place: a copy per lane costs more than it saves.
#pragma omp simd
        for (long k = 0; k < inner; ++k) each_of<g>([&](long q) { step(acc[k], c[q * inner + k]); });
    }
}

template <long g, class T, class A, class S, class Step>
void fold_columns(const T* c, long inner, A* acc, S* side, Step step) {
    if constexpr (std::is_arithmetic_v<A>) {
#pragma omp simd
        for (long k = 0; k < inner; ++k) {
            A v = acc[k];
            S s = side[k];
            each_of<g>([&](long q) { step(v, s, c[q * inner + k]); });
            acc[k] = v;
            side[k] = s;
        }
    } else {
#pragma omp simd
        for (long k = 0; k < inner; ++k) each_of<g>([&](long q) { step(acc[k], side[k], c[q * inner + k]); });
    }
}

// Resolves an unset dimension to the first size that is not 1 (a 0 counts), else 1.
inline geometry make_geometry(const std::vector<long>& dims, std::int64_t dim) {
    geometry g;
    g.dims = dims;
    if (dim < 0) {
        dim = 1;
        for (std::size_t k = 0; k < dims.size(); ++k)
            if (dims[k] != 1) {
                dim = static_cast<std::int64_t>(k) + 1;
                break;
            }
    }
    g.dim = static_cast<long>(dim);
    if (dim > static_cast<std::int64_t>(dims.size())) {
        g.beyond = true;
        return g;
    }
    const std::size_t d = static_cast<std::size_t>(dim - 1);
    for (std::size_t k = 0; k < d; ++k) g.inner *= dims[k];
    g.n = dims[d];
    for (std::size_t k = d + 1; k < dims.size(); ++k) g.outer *= dims[k];
    g.result_dims = dims;
    g.result_dims[d] = 1;
    return g;
}

// Reduction along a dimension beyond A's: A itself, shared when the class does not change.
template <class T, class R>
void identity_result(const inputs_t& in, outputs_t& out, const matrix<T>& a) {
    if constexpr (std::is_same_v<T, R>) {
        out[0] = std::make_shared<za_obj>(*in[0]);
    } else {
        matrix<R>* r = nullptr;
        auto value = new_array<R>(a.dim_vec(), r);
        R* dst = r->data();
        const T* src = a.data();
        for (long i = 0; i < a.size(); ++i) dst[i] = widen<R>(src[i]);
        out[0] = std::move(value);
    }
}

inline bool is_sole_empty_matrix(const inputs_t& in, const std::vector<long>& dims) {
    return in.size() == 1 && dims.size() == 2 && dims[0] == 0 && dims[1] == 0;
}

// Calls kernel.template operator()<T, R>() for a dense integer or floating input of element type
// T, with R the accumulator the outtype option picks: integers double unless native, single
// stays single unless double is asked for. Char and logical inputs are left to the caller.
template <class Kernel>
void with_numeric_types(int type, const reduction_options& opt, Kernel&& kernel) {
    const bool native = opt.outtype == outtype_native, widen_single = opt.outtype == outtype_double;
    auto integer = [&]<class T>() {
        if (native) kernel.template operator()<T, T>();
        else kernel.template operator()<T, double>();
    };
    auto floating = [&]<class T, class Wide>() {
        if (widen_single) kernel.template operator()<T, Wide>();
        else kernel.template operator()<T, T>();
    };
    switch (type) {
        case ZA_INT8: return integer.template operator()<signed char>();
        case ZA_INT16: return integer.template operator()<short>();
        case ZA_INT32: return integer.template operator()<int>();
        case ZA_INT64: return integer.template operator()<long>();
        case ZA_UINT8: return integer.template operator()<unsigned char>();
        case ZA_UINT16: return integer.template operator()<unsigned short>();
        case ZA_UINT32: return integer.template operator()<unsigned int>();
        case ZA_UINT64: return integer.template operator()<unsigned long>();
        case ZA_DOUBLE: return kernel.template operator()<double, double>();
        case ZA_SINGLE: return floating.template operator()<float, double>();
        case ZA_COMPLEX_DOUBLE: return kernel.template operator()<std::complex<double>, std::complex<double>>();
        case ZA_COMPLEX_SINGLE: return floating.template operator()<std::complex<float>, std::complex<double>>();
    }
}

}  // namespace zelv::internal::reduce
