// The sine and cosine of pi times the argument, without forming the product: integers and
// half-integers give exact zeros and +-1. The real factors are Boost.Math's, under its default
// policy (a double is evaluated in long double, a single in double, and rounded back).
#include <cmath>
#include <complex>
#include <limits>

#include <boost/math/special_functions/cos_pi.hpp>
#include <boost/math/special_functions/sin_pi.hpp>

#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "unary/unary_engine_impl.hpp"

namespace zelv::internal {

namespace {

using unary::all_floating;
using unary::code_set;

// Boost reads the parity of the integer part through an int, which loses it from 2^31 on
// (cos_pi(2^31 + 1) would be +1). Both functions have period 2, and fmod(x, 2) is exact, keeps
// the sign and leaves every smaller argument alone. Non-finite arguments give NaN before the call.
template <class R> bool reduce(R& x) {
    if (!std::isfinite(x)) return false;
    if (std::fabs(x) >= R(0x1p31)) x = std::fmod(x, R(2));
    return true;
}

template <class R> R sin_pi(R x) {
    return reduce(x) ? static_cast<R>(boost::math::sin_pi(x)) : std::numeric_limits<R>::quiet_NaN();
}

template <class R> R cos_pi(R x) {
    return reduce(x) ? static_cast<R>(boost::math::cos_pi(x)) : std::numeric_limits<R>::quiet_NaN();
}

// pi rounded to the element's precision, for the hyperbolic factor's argument.
template <class R> constexpr R pi = static_cast<R>(3.141592653589793);

// The factors of cos(pi z) and sin(pi z), z = x + iy: the exact circular ones of x and the
// hyperbolic ones of the rounded product y * pi.
template <class R> struct pi_factors {
    R s, c, ch, sh;
    explicit pi_factors(std::complex<R> z) : s(sin_pi(z.real())), c(cos_pi(z.real())) {
        const R p = z.imag() * pi<R>;
        ch = std::cosh(p);
        sh = std::sinh(p);
    }
};

// cos(pi z) = cos(pi x) cosh(pi y) - i sin(pi x) sinh(pi y) and sin(pi z) = sin(pi x) cosh(pi y)
// + i cos(pi x) sinh(pi y), evaluated literally: a zero circular factor times an infinite
// hyperbolic one gives NaN in that part.
struct cospi_rule {
    template <class T> T operator()(T z) const {
        if constexpr (is_complex_elem<T>) {
            const pi_factors f(z);
            return {f.c * f.ch, f.sh * -f.s};
        } else {
            return cos_pi(z);
        }
    }
};

struct sinpi_rule {
    template <class T> T operator()(T z) const {
        if constexpr (is_complex_elem<T>) {
            const pi_factors f(z);
            return {f.s * f.ch, f.c * f.sh};
        } else {
            return sin_pi(z);
        }
    }
};

struct cospi_fn {
    static constexpr const char* name = "cospi";
    static constexpr code_set accepts = all_floating;
    using rule = cospi_rule;
};

struct sinpi_fn {
    static constexpr const char* name = "sinpi";
    static constexpr code_set accepts = all_floating;
    using rule = sinpi_rule;
};

template <class Desc> void entry(value_inputs& in, value_outputs& out) { unary::unary_map<Desc>(in, out); }

const builtin_row builtin_table[] = {
    {"cospi", entry<cospi_fn>,
     "\ncospi 准确地计算 cos(X*pi)。\n\n    Y = cospi(X) 计算 cos(X*pi) 而不显式计算 X*pi。此计算比 cos(X*pi) 更准确。尤其是:\n"
     "    对于整数 n，cospi(n) 精确为 +1 或 -1。\n    对于整数 n，cospi(n+1/2) 精确为零。\n\n示例：\n"
     "    A = [0 1/2 1 3/2 2];\n    B = cospi(A)\n"},
    {"sinpi", entry<sinpi_fn>,
     "\nsinpi 准确地计算 sin(X*pi)，以弧度为单位。\n\n    Y = sinpi(X) 计算 sin(X*pi) 而不显示计算 X*pi。此计算比 sin(X*pi) 更准确。尤其是:\n"
     "    对于整数，sinpi(n) 精确为零。\n    对于奇整数，sinpi(n/2) 为 +1 或 -1。\n\n示例：\n    A = [0 1/2 1 3/2 2];\n"
     "    B = sinpi(A)\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
