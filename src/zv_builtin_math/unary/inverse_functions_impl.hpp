#pragma once
// The rules of the inverse circular and hyperbolic functions and their degree forms. Functions whose real
// domain is restricted decide once per array between a real and a complex result; the reciprocal
// ones invert first, in the element's precision (complex: (1 + 0i) / z); the branch-cut fixes
// follow the libm values they correct.
#include <cmath>
#include <complex>
#include <limits>

#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "unary/inverse_functions.hpp"
#include "unary/unary_engine_impl.hpp"

namespace zelv::internal {

namespace {

using unary::all_floating;
using unary::code_set;

template <class T> using part_of = typename std::conditional_t<is_complex_elem<T>, T, std::complex<T>>::value_type;

// x + 0i for a real element, z itself for a complex one.
template <class T> std::complex<part_of<T>> as_complex(T x) {
    if constexpr (is_complex_elem<T>) return x;
    else return {x, part_of<T>(0)};
}

// 1/x in the element's precision; complex elements by the complex division, (1 + 0i) / z.
template <class T> T reciprocal(T x) {
    if constexpr (is_complex_elem<T>) return T(1, 0) / x;
    else return T(1) / x;
}

// Radians to degrees: (y * 180) / pi in double, the product first; single values widened and
// rounded back once; complex parts apart.
template <class T> T to_degrees(T y) {
    if constexpr (is_complex_elem<T>) {
        return T(to_degrees(y.real()), to_degrees(y.imag()));
    } else {
        return static_cast<T>((static_cast<double>(y) * 180.0) / 3.141592653589793);
    }
}

template <class Rule> struct in_degrees {
    template <class T> auto operator()(T x) const { return to_degrees(Rule{}(x)); }
};

// The real element on the real axis that the branch fixes look at, or false off the axis.
template <class T> bool on_real_axis(T x, part_of<T>& re) {
    if constexpr (is_complex_elem<T>) {
        re = x.real();
        return x.imag() == 0;
    } else {
        re = x;
        return true;
    }
}

// ---- sine, cosine and their reciprocals ------------------------------------------------------

// asin and acos beyond 1 on the real axis: the imaginary part of libm's value is negated.
template <bool Cosine> struct arc_complex {
    template <class T> auto operator()(T x) const {
        const auto z = as_complex(x);
        auto w = Cosine ? std::acos(z) : std::asin(z);
        part_of<T> re;
        if (on_real_axis(x, re) && re > 1) w = {w.real(), -w.imag()};
        return w;
    }
};
struct asin_real {
    template <class T> T operator()(T x) const { return std::asin(x); }
};
struct acos_real {
    template <class T> T operator()(T x) const { return std::acos(x); }
};

// acsc and asec: of the reciprocal; a real element strictly between 0 and 1 has the imaginary
// part of the complex value negated.
template <bool Cosine> struct arc_reciprocal_complex {
    template <class T> auto operator()(T x) const {
        if constexpr (is_complex_elem<T>) {
            const T q = reciprocal(x);
            return Cosine ? std::acos(q) : std::asin(q);
        } else {
            const auto z = as_complex(reciprocal(x));
            auto w = Cosine ? std::acos(z) : std::asin(z);
            if (x > 0 && x < 1) w = {w.real(), -w.imag()};
            return w;
        }
    }
};
template <bool Cosine> struct arc_reciprocal_real {
    template <class T> T operator()(T x) const { return Cosine ? std::acos(T(1) / x) : std::asin(T(1) / x); }
};

// ---- tangent and cotangent -------------------------------------------------------------------

// atan on the imaginary axis beyond +-i: pi is added below the axis and taken away above it.
struct atan_rule {
    template <class T> T operator()(T x) const {
        if constexpr (is_complex_elem<T>) {
            using P = typename T::value_type;
            constexpr P pi = static_cast<P>(3.141592653589793);
            T w = std::atan(x);
            if (x.real() == 0 && std::fabs(x.imag()) > 1) {
                if (x.imag() < 0) w = T(w.real() + pi, w.imag() + P(0));
                else w = T(w.real() - pi, w.imag());
            }
            return w;
        } else {
            return std::atan(x);
        }
    }
};
struct acot_rule {
    template <class T> T operator()(T x) const { return std::atan(reciprocal(x)); }
};

// ---- hyperbolic ------------------------------------------------------------------------------

struct acosh_real {
    template <class T> T operator()(T x) const { return std::acosh(x); }
};
// Imaginary parts below zero are negated (-0 and NaN stay).
struct acosh_complex {
    template <class T> auto operator()(T x) const {
        auto w = std::acosh(as_complex(x));
        if (w.imag() < 0) w = {w.real(), -w.imag()};
        return w;
    }
};
struct atanh_real {
    template <class T> T operator()(T x) const { return std::atanh(x); }
};
struct atanh_complex {
    template <class T> auto operator()(T x) const { return std::atanh(as_complex(x)); }
};
struct acoth_real {
    template <class T> T operator()(T x) const { return std::atanh(T(1) / x); }
};
struct acoth_complex {
    template <class T> auto operator()(T x) const { return std::atanh(reciprocal(as_complex(x))); }
};
struct acsch_rule {
    template <class T> T operator()(T x) const { return std::asinh(reciprocal(x)); }
};
struct asech_real {
    template <class T> T operator()(T x) const { return std::acosh(T(1) / x); }
};
// On the real axis a negative imaginary part is negated, and an infinite real part gets +0.
struct asech_complex {
    template <class T> auto operator()(T x) const {
        auto w = std::acosh(reciprocal(as_complex(x)));
        part_of<T> re;
        if (on_real_axis(x, re)) {
            using P = part_of<T>;
            if (w.imag() < 0) w = {w.real(), -w.imag()};
            else if (w.real() == std::numeric_limits<P>::infinity()) w = {w.real(), P(0)};
        }
        return w;
    }
};

// ---- whole-array decisions -------------------------------------------------------------------

bool is_real_code(int c) { return c == ZA_DOUBLE || c == ZA_SINGLE || c == ZA_SPARSE_DOUBLE || c == ZA_SPARSE_SINGLE; }

// No element below 1 (NaN inside); a sparse array must store every position.
bool none_below_one(const za_obj& v) {
    auto dense = [](const auto& m) {
        for (long i = 0; i < m.size(); ++i)
            if (m.data()[i] < 1) return false;
        return true;
    };
    auto sparse = [](const auto& s) {
        long stored = 0;
        for (long c = 0; c < s.cols(); ++c) {
            stored += s.jce()[c] - s.jc()[c];
            for (long p = s.jc()[c]; p < s.jce()[c]; ++p)
                if (s.pr()[p] < 1) return false;
        }
        return stored == s.rows() * s.cols();
    };
    switch (v.type()) {
    case ZA_DOUBLE: return dense(v.payload<matrix<double>>().contiguous());
    case ZA_SINGLE: return dense(v.payload<matrix<float>>().contiguous());
    case ZA_SPARSE_DOUBLE: return sparse(v.payload<sparse_matrix<double>>());
    case ZA_SPARSE_SINGLE: return sparse(v.payload<sparse_matrix<float>>());
    default: return false;
    }
}

// ---- descriptors -----------------------------------------------------------------------------

template <class Real, class Complex, bool (*Stays)(const za_obj&)> struct routed {
    static constexpr code_set accepts = all_floating;
    static constexpr long parallel_threshold = unary::libm_rule_threshold;
    static bool stays_real(const za_obj& v) { return Stays(v); }
    using real_rule = Real;
    using complex_rule = Complex;
};
template <class Rule> struct plain {
    static constexpr code_set accepts = all_floating;
    static constexpr long parallel_threshold = unary::libm_rule_threshold;
    using rule = Rule;
};

bool acoth_stays_real(const za_obj& v) { return is_real_code(v.type()) && !is_real_le_one_in_abs(v); }

// Each descriptor is the one of its function's tag.
template <inverse_fn F> struct desc_of;
#define ZV_ROUTED(fn, real, complex, stays)                  \
    struct fn##_fn : routed<real, complex, stays> {          \
        static constexpr const char* name = #fn;             \
    };                                                       \
    template <> struct desc_of<inverse_fn::fn> {             \
        using type = fn##_fn;                                \
    };
#define ZV_PLAIN(fn, rule)                                   \
    struct fn##_fn : plain<rule> {                           \
        static constexpr const char* name = #fn;             \
    };                                                       \
    template <> struct desc_of<inverse_fn::fn> {             \
        using type = fn##_fn;                                \
    };

ZV_ROUTED(asin, asin_real, arc_complex<false>, is_real_le_one_in_abs)
ZV_ROUTED(asind, in_degrees<asin_real>, in_degrees<arc_complex<false>>, is_real_le_one_in_abs)
ZV_ROUTED(acos, acos_real, arc_complex<true>, is_real_le_one_in_abs)
ZV_ROUTED(acosd, in_degrees<acos_real>, in_degrees<arc_complex<true>>, is_real_le_one_in_abs)
ZV_PLAIN(atan, atan_rule)
ZV_PLAIN(atand, in_degrees<atan_rule>)
ZV_PLAIN(acot, acot_rule)
ZV_PLAIN(acotd, in_degrees<acot_rule>)
ZV_ROUTED(acsc, arc_reciprocal_real<false>, arc_reciprocal_complex<false>, is_real_ge_one_abs)
ZV_ROUTED(acscd, in_degrees<arc_reciprocal_real<false>>, in_degrees<arc_reciprocal_complex<false>>,
          is_real_ge_one_abs)
ZV_ROUTED(asec, arc_reciprocal_real<true>, arc_reciprocal_complex<true>, is_real_ge_one_abs)
ZV_ROUTED(asecd, in_degrees<arc_reciprocal_real<true>>, in_degrees<arc_reciprocal_complex<true>>,
          is_real_ge_one_abs)
ZV_ROUTED(acosh, acosh_real, acosh_complex, none_below_one)
ZV_ROUTED(atanh, atanh_real, atanh_complex, is_real_le_one_in_abs)
ZV_ROUTED(acoth, acoth_real, acoth_complex, acoth_stays_real)
ZV_PLAIN(acsch, acsch_rule)
ZV_ROUTED(asech, asech_real, asech_complex, is_real_le_one_ge_zero)

#undef ZV_ROUTED
#undef ZV_PLAIN

}  // namespace

template <inverse_fn F> void inverse_entry(value_inputs& in, value_outputs& out) {
    unary::unary_map<typename desc_of<F>::type>(in, out);
}

}  // namespace zelv::internal

// The entry of one function, made in the unit of its group.
#define ZV_INVERSE_ENTRY(fn)                                                          \
    template void zelv::internal::inverse_entry<zelv::internal::inverse_fn::fn>(     \
        zelv::internal::value_inputs&, zelv::internal::value_outputs&);
