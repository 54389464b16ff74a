#pragma once
// The element test of isapprox: equal values, or two finite values whose difference is within
// max(reltol * larger magnitude, abstol). Values compare as numbers whatever their classes.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>

#include "arith/element_types.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

struct approx_tolerance {
    double rel = 0, abs = 0;
};

// Only finite values meet the tolerance test: an infinite scale would make every bound infinite.
inline bool approx_within(double d, double m, const approx_tolerance& t) {
    if (!(m <= DBL_MAX)) return false;
    const double r = m * t.rel;
    return (r > t.abs ? r : t.abs) >= d;
}

inline bool approx_equal(double x, double y, const approx_tolerance& t) {
    if (x == y) return true;
    if (!(std::fabs(x) <= DBL_MAX) || !(std::fabs(y) <= DBL_MAX)) return false;
    return approx_within(std::fabs(x - y), std::max(std::fabs(x), std::fabs(y)), t);
}

inline bool approx_equal(std::complex<double> x, std::complex<double> y, const approx_tolerance& t) {
    if (x.real() == y.real() && x.imag() == y.imag()) return true;
    auto finite = [](std::complex<double> v) {
        return std::fabs(v.real()) <= DBL_MAX && std::fabs(v.imag()) <= DBL_MAX;
    };
    if (!finite(x) || !finite(y)) return false;
    return approx_within(std::abs(x - y), std::max(std::abs(x), std::abs(y)), t);
}

// Widening without loss (64-bit integers round to the nearest double, admitted up to 2^53).
template <class T> std::complex<double> as_complex_double(T v) {
    if constexpr (is_complex_elem<T>) return {static_cast<double>(v.real()), static_cast<double>(v.imag())};
    else return {static_cast<double>(v), 0.0};
}

template <class A, class B> bool approx_pair(A a, B b, const approx_tolerance& t) {
    if constexpr (is_complex_elem<A> || is_complex_elem<B>) return approx_equal(as_complex_double(a), as_complex_double(b), t);
    else return approx_equal(static_cast<double>(a), static_cast<double>(b), t);
}

// The rule the elementwise engine applies for isapprox.
struct approx_rule {
    static constexpr long parallel_threshold = 9999;
    approx_tolerance tolerance;
    template <class Out, class A, class B> Out apply(A a, B b) const { return approx_pair(a, b, tolerance); }
};

// Fills out (logical, already sized to the broadcast dims) for a dense first operand of code CA.
template <int CA> void isapprox_dense_first(const za_obj& a, const za_obj& b, za_obj& out, const approx_rule& rule);

// A pair with a sparse operand: checks the partner and makes the sparse logical result.
void isapprox_sparse(const za_obj& a, const za_obj& b, za_obj& out, const approx_tolerance& t);

}  // namespace zelv::internal
